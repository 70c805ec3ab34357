// The reassembler fed packet by packet, no sockets: placement, order, resend requests,
// hand-over of incomplete frames, and packets that lie.
#include <gtest/gtest.h>

#include <algorithm>

#include "GvspSender.h"
#include "Sink.h"
#include "gige/GvspReassembler.h"

using namespace Korvantis;
using namespace Korvantis::gige;
using gvsptest::Bytes;
using gvsptest::FrameScript;

namespace {

// A generic packet carries 576 - 28 - 8 = 540 bytes: 28 go to the IP and UDP headers, 8 to the
// GVSP header. The default 64 x 48 Mono8 image of 3072 bytes so takes six payload packets, five
// full ones and one of 372 bytes. With the leader as ID 0 and the trailer as ID 7 a default frame
// is eight packets, and the packet numbers in the tests below rest on that.
constexpr uint32_t kPacket = 576;  // small packets: many per frame

// One resend request as the reassembler issued it; first and last are both part of the range, so a
// single missing packet has first == last.
struct Request {
    uint64_t block;
    uint32_t first, last;
};

// Wires a reassembler to a recording sink and a clock the test moves by hand. The request callback
// holds this and the reassembler is built on the rig's own sink, so a Rig must stay where it was
// constructed: don't copy or move it.
struct Rig {
    // By default a buffer holds exactly one default image, 3072 bytes, with nothing to spare.
    // Tests with chunks or several parts have to ask for more.
    explicit Rig(std::size_t buffers = 4, std::size_t bufferSize = 64 * 48, bool resend = true, unsigned timeoutMs = 10)
        : sink(buffers, bufferSize), builder(0, kPacket) {
        config.packetSize = kPacket;
        config.bufferSize = bufferSize;
        config.resend = resend;
        config.resendTimeoutMs = timeoutMs;
        config.maxResendRequests = 3;
        config.maxResendBuffers = 4;
        // Requests are only written down, nothing answers them. A test that wants a resend feeds
        // the packet itself, which lets it choose when, in which order and whether the answer
        // comes.
        r = std::make_unique<GvspReassembler>(sink, config, [this](uint64_t b, uint32_t f, uint32_t l, bool) {
            requests.push_back({b, f, l});
        });
    }
    // Delivering after each packet makes the sink show a frame at the very packet that released
    // it. Tests use this to tell a hand-over caused by a packet from one caused by time.
    void Feed(const Bytes& p) {
        r->OnPacket(p.data(), p.size(), now);
        r->Deliver();
    }
    void FeedAll(const std::vector<Bytes>& packets) {
        for (const Bytes& p : packets) Feed(p);
    }
    // The only place where the clock moves. Packets fed without an Advance between them arrive in
    // the same millisecond, so no time-out can run out among them.
    void Advance(int64_t ms) {
        now += ms;
        r->Tick(now);
        r->Deliver();
    }
    // Each packet received must end in exactly one of the four counters. A new way to drop a
    // packet has to count it in one of them, or the tests that call this fail.
    void ExpectBalanced() {
        const GvspCounters& c = r->Counters();
        EXPECT_EQ(c.received.load(), c.used + c.duplicate + c.rejected + c.noBuffer);
    }
    gvsptest::TestSink sink;
    gvsptest::GvspSender builder;  // only builds packets here
    GvspStreamConfig config;
    std::unique_ptr<GvspReassembler> r;
    std::vector<Request> requests;
    // Milliseconds, passed to OnPacket, OnPacketInSlot and Tick alike, so that arrival times and
    // time-outs are measured on one clock.
    int64_t now = 1000;
};

// The size is compared first, at one byte per pixel with the line padding included, so a wrong
// length is reported as such. The ASSERT leaves only this helper; the calling test goes on.
void ExpectPattern(const gvsptest::Delivered& d, const FrameScript& s) {
    ASSERT_EQ(d.bytes.size(), std::size_t(s.width + s.paddingX) * s.height);
    EXPECT_EQ(d.bytes, gvsptest::GvspSender::Image(s));
}

// Part bytes of a multi-part script: a counting pattern of its own per part.
Bytes PartBytes(std::size_t n, uint8_t seed) {
    // The step of 7 is odd, so the values repeat only after 256 bytes, and the seed shifts the
    // start: seed 40 gives 40, 47, 54. A part or packet written to the wrong place therefore shows
    // up in a byte comparison.
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 7);
    return b;
}

// Builds a script with one part per entry of types. Type 1 gets the 32 x 20 image, any other type
// gets 700 + 90 * i bytes. For {1, 0x000A, 9} that makes parts of 640, 790 and 880 bytes, 2310 in
// all.
FrameScript MultiPart(std::vector<uint16_t> types) {
    FrameScript s;
    s.extendedIds = true;
    // The size has to be set before the loop, because Image(s) reads it to make the bytes of an
    // image part.
    s.width = 32;
    s.height = 20;
    for (std::size_t i = 0; i < types.size(); ++i)
        s.parts.push_back({types[i], types[i] == 1 ? gvsptest::GvspSender::Image(s) : PartBytes(700 + 90 * i, uint8_t(i * 40))});
    return s;
}


}  // namespace

TEST(Reassembler, WholeFramesCarryTheirLeaderAndLandInOrder) {
    Rig rig;
    for (uint64_t block = 1; block <= 3; ++block) {
        FrameScript s;
        s.blockId = block;
        s.timestamp = 5000 + block;
        rig.FeedAll(rig.builder.Build(s));
    }
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), 3u);
    for (uint64_t i = 0; i < 3; ++i) {
        const auto& info = frames[i].info;
        EXPECT_EQ(info.frameID, i + 1);
        EXPECT_FALSE(info.incomplete);
        EXPECT_EQ(info.status, IMAGE_NO_ERROR);
        EXPECT_EQ(info.width, 64u);
        EXPECT_EQ(info.height, 48u);
        EXPECT_EQ(info.pixelFormat, PixelFormat_Mono8);
        // Frame i carries block i + 1, stamped 5000 + block: frame 0 has 5001, frame 2 has 5003.
        EXPECT_EQ(info.timestamp, 5001 + i);
        EXPECT_EQ(info.payloadType, PAYLOAD_TYPE_IMAGE);
        FrameScript s;
        s.blockId = i + 1;
        ExpectPattern(frames[i], s);
    }
    EXPECT_TRUE(rig.requests.empty());
    EXPECT_EQ(rig.r->Counters().failed, 0u);
    rig.ExpectBalanced();
}

TEST(Reassembler, GapsAskForResendAndResentPacketsCompleteTheFrame) {
    Rig rig;
    FrameScript s;
    s.blockId = 9;
    auto packets = rig.builder.Build(s);
    // Eight packets here, so the loop leaves out 2, 3 and 6. Neighbouring losses share a range,
    // which is why three lost packets make two requests.
    const std::size_t n = packets.size();
    for (std::size_t i = 0; i < n; ++i)
        if (i != 2 && i != 3 && i != n - 2) rig.Feed(packets[i]);
    // 2..3 missed when 4 came; n-2 when the trailer came.
    ASSERT_EQ(rig.requests.size(), 2u);
    EXPECT_EQ(rig.requests[0].first, 2u);
    EXPECT_EQ(rig.requests[0].last, 3u);
    EXPECT_EQ(rig.requests[1].first, n - 2);
    EXPECT_EQ(rig.requests[1].last, n - 2);
    EXPECT_TRUE(rig.sink.Frames().empty());
    // The answers come in another order than they were asked for. Packet 2, fed last, closes the
    // final hole, so the frame must stay open through the first two.
    for (std::size_t i : {std::size_t(3), n - 2, std::size_t(2)}) {
        Bytes again = packets[i];
        again[0] = 0x01;  // status 0x0100: resent
        rig.Feed(again);
    }
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].info.incomplete);
    ExpectPattern(frames[0], s);
    EXPECT_EQ(rig.r->Counters().resent, 3u);
    EXPECT_EQ(rig.r->Counters().resendRequests, 2u);
}

// A sent frame waits for resend rounds only while they bring something: a round without an
// answer hands it over at once, answered rounds go on up to the round limit.
TEST(Reassembler, ResendRoundsGoOnOnlyWhileTheyAreAnswered) {
    // Packets 1, 3, 5 and 6 are lost, which makes the ranges 1, 3 and 5..6. With one answered
    // round, packet 1 comes back, round two asks for 3 and 5..6 (3 + 2 = 5 requests) and the frame
    // goes at 20 ms. With three answered rounds the requests are 3 + 2 + 1 = 6, packet 6 is still
    // missing, and the frame goes at 30 ms.
    struct Case {
        const char* name;
        unsigned answeredRounds;  // rounds the device answers with one of the missing packets
        std::size_t requests;     // ranges asked for in all
        int64_t handedAfterMs;    // since the trailer
    };
    const Case cases[] = {
        {"never answered", 0, 3, 10},      // one round: three ranges, none resent
        {"answered once", 1, 5, 20},       // round 2 asks for the two still missing; nothing
        {"always answered", 3, 6, 30},     // three rounds, then the rounds are spent, one packet short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // The rig's limit of three requests would get in the way of the cases that expect five and
        // six. Raised to 100, it leaves the number of rounds and their answers as what ends the
        // frame.
        rig.config.maxResendRequests = 100;
        rig.r->SetConfig(rig.config);
        FrameScript s;
        auto packets = rig.builder.Build(s);
        const std::vector<std::size_t> lost = {1, 3, 5, 6};  // of 6 payload packets: three ranges
        for (std::size_t i = 0; i < packets.size(); ++i)
            if (std::find(lost.begin(), lost.end(), i) == lost.end()) rig.Feed(packets[i]);
        // The trailer was fed at this time, since feeding doesn't move the clock; the hand-over is
        // measured from here.
        const int64_t sent = rig.now;
        // The answer is fed before the clock moves, so it counts for the round that asked for it.
        // The second condition keeps the index inside lost if a case names more rounds than there
        // are lost packets.
        for (unsigned round = 0; round < c.answeredRounds && round < lost.size(); ++round) {
            Bytes again = packets[lost[round]];
            again[0] = 0x01;  // resent
            rig.Feed(again);
            rig.Advance(10);
        }
        while (rig.sink.Frames().empty() && rig.now - sent < 1000) rig.Advance(1);
        ASSERT_EQ(rig.sink.Frames().size(), 1u);
        EXPECT_TRUE(rig.sink.Frames()[0].info.incomplete);
        EXPECT_EQ(rig.requests.size(), c.requests);
        EXPECT_EQ(rig.now - sent, c.handedAfterMs);
        const GvspCounters& k = rig.r->Counters();
        // One packet comes back per answered round, so 0, 1 and 3 rounds leave 4, 3 and 1 packets
        // failed. Together with the used ones they must add up to the eight packets of the frame.
        EXPECT_EQ(k.failed, lost.size() - std::min<std::size_t>(c.answeredRounds, lost.size()));
        EXPECT_EQ(k.used + k.failed, packets.size());
        rig.ExpectBalanced();
    }
}

// However the rounds go, a frame is held no longer than a few frame periods once it was sent.
TEST(Reassembler, AFrameIsHeldNoLongerThanAFewFramePeriods) {
    // The 100 ms time-out is longer than the 40 ms between frames, so the bound taken from the
    // frame period is what ends the wait here, not an unanswered round.
    Rig rig(8, 64 * 48, true, 100);
    rig.config.maxResendRequests = 100;
    rig.r->SetConfig(rig.config);
    // Frames every 40 ms set the period; block 4 then misses packets the device keeps resending one by one.
    for (uint64_t block = 1; block <= 3; ++block) {
        FrameScript s;
        s.blockId = block;
        rig.FeedAll(rig.builder.Build(s));
        rig.Advance(40);
    }
    EXPECT_EQ(rig.r->FramePeriodMs(), 40);
    EXPECT_EQ(rig.r->HoldBoundMs(), 160);  // min(3 x 100, max(100, 4 x 40), 1000)
    FrameScript s;
    s.blockId = 4;
    auto packets = rig.builder.Build(s);
    const std::vector<std::size_t> lost = {1, 3, 5};
    for (std::size_t i = 0; i < packets.size(); ++i)
        if (std::find(lost.begin(), lost.end(), i) == lost.end()) rig.Feed(packets[i]);
    const int64_t sent = rig.now;
    // The first round is answered 50 ms on, so a second round (due at 200 ms) is asked for at 100 ms.
    while (rig.sink.Frames().size() < 4 && rig.now - sent < 2000) {
        // Packet 1 comes back inside the first round and earns the frame a second one. Without
        // this answer the frame would be handed over at 100 ms and the bound of 160 ms would not
        // be reached.
        if (rig.now - sent == 50) {
            Bytes again = packets[lost[0]];
            again[0] = 0x01;
            rig.Feed(again);
        }
        rig.Advance(1);
    }
    ASSERT_EQ(rig.sink.Frames().size(), 4u);
    EXPECT_TRUE(rig.sink.Frames()[3].info.incomplete);
    // Three single-packet ranges in the first round, then 3 and 5 again at 100 ms. The second
    // round would run until 200 ms, but the bound cuts it off at 160.
    EXPECT_EQ(rig.requests.size(), 5u);
    EXPECT_EQ(rig.now - sent, 160);
}

TEST(Reassembler, WithoutResendAGapEndsTheFrameAfterTheTimeout) {
    // Looks for the frame only after the full time-out, so it doesn't show when the frame left.
    // WithoutResendAFrameMissingPacketsGoesOutWithItsTrailer below pins that down to the trailer.
    Rig rig(4, 64 * 48, false);
    FrameScript s;
    auto packets = rig.builder.Build(s);
    packets.erase(packets.begin() + 3);
    rig.FeedAll(packets);
    EXPECT_TRUE(rig.requests.empty());
    rig.Advance(10);
    ASSERT_EQ(rig.sink.Frames().size(), 1u);
    EXPECT_EQ(rig.sink.Frames()[0].info.status, IMAGE_MISSING_PACKETS);
}

TEST(Reassembler, AFrameWaitingForResendHoldsBackTheNewerOnes) {
    Rig rig;
    FrameScript a, b;
    a.blockId = 1;
    b.blockId = 2;
    auto pa = rig.builder.Build(a);
    // Taken out before the erase, which moves the later packets down by one.
    const Bytes lost = pa[4];
    pa.erase(pa.begin() + 4);
    rig.FeedAll(pa);
    rig.FeedAll(rig.builder.Build(b));
    EXPECT_TRUE(rig.sink.Frames().empty());  // 2 is whole but 1 comes first
    // The clock has not moved since the first packet, so only this packet can release frame 1, and
    // frame 2 has to follow in the same delivery.
    rig.Feed(lost);
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].info.frameID, 1u);
    EXPECT_EQ(frames[1].info.frameID, 2u);
    EXPECT_FALSE(frames[0].info.incomplete);
}

// A frame waiting for resends may not take the buffers new frames need: with a pool of four,
// two frames are held at most, and complete frames behind the waiting one go out with it.
TEST(Reassembler, HeldFramesLeaveBuffersForNewOnes) {
    // The time-out is 100 ms and the test doesn't advance the clock, so frame 1 can only go out
    // because too many frames are held.
    Rig rig(4, 64 * 48, true, 100);
    rig.config.bufferCount = 4;
    rig.r->SetConfig(rig.config);
    auto first = [&] {
        FrameScript a;
        a.blockId = 1;
        auto p = rig.builder.Build(a);
        p.erase(p.begin() + 4);
        return p;
    }();
    rig.FeedAll(first);
    for (uint64_t block = 2; block <= 3; ++block) {
        FrameScript s;
        s.blockId = block;
        rig.FeedAll(rig.builder.Build(s));
    }
    auto frames = rig.sink.Frames();
    // Frame 1 waits for its packet 4 and the whole frame 2 waits behind it, which reaches the
    // limit of two. Frames 1 and 2 leave in order when block 3 opens, and frame 3 follows once it
    // is whole.
    ASSERT_EQ(frames.size(), 3u);  // 3's leader gave 1 up; 2 and 3 went out behind it
    EXPECT_TRUE(frames[0].info.incomplete);
    EXPECT_FALSE(frames[1].info.incomplete);
    EXPECT_FALSE(frames[2].info.incomplete);
    EXPECT_EQ(rig.r->Counters().framesWithoutBuffer, 0u);
    EXPECT_EQ(rig.r->HoldLimit(), 2u);
}

// Without resend a frame missing packets is handed over as soon as the device sent it.
TEST(Reassembler, WithoutResendAFrameMissingPacketsGoesOutWithItsTrailer) {
    // With a time-out of 100 ms and a clock that stands still, a frame found in the sink can't
    // have been released by time.
    Rig rig(4, 64 * 48, false, 100);
    FrameScript s;
    auto packets = rig.builder.Build(s);
    packets.erase(packets.begin() + 3);
    rig.FeedAll(packets);
    ASSERT_EQ(rig.sink.Frames().size(), 1u);
    EXPECT_TRUE(rig.sink.Frames()[0].info.incomplete);
    EXPECT_TRUE(rig.requests.empty());
}

TEST(Reassembler, LostLeaderOrTrailerIsAskedForAndNamedInTheStatus) {
    struct Case {
        const char* name;
        bool dropLeader, dropTrailer;
        ImageStatus status;
    };
    for (const Case& c : {Case{"leader", true, false, IMAGE_MISSING_LEADER}, Case{"trailer", false, true, IMAGE_MISSING_TRAILER}}) {
        SCOPED_TRACE(c.name);
        Rig rig;
        FrameScript s;
        auto packets = rig.builder.Build(s);
        // Read before a packet is taken out, while the last index is still the trailer's ID, 7 for
        // the default frame.
        const std::size_t trailerId = packets.size() - 1;
        if (c.dropTrailer) packets.pop_back();
        if (c.dropLeader) packets.erase(packets.begin());
        rig.FeedAll(packets);
        rig.Advance(10);
        // Guards the back() below, which is undefined on an empty vector.
        ASSERT_FALSE(rig.requests.empty());
        const Request& q = rig.requests.back();
        if (c.dropLeader) {
            EXPECT_EQ(q.first, 0u);
        }
        // A lost leader shows as soon as packet 1 comes, as a gap before it. After a lost trailer
        // no packet follows to reveal the gap, so the request is looked for after the time-out,
        // and it may reach past the trailer's ID.
        if (c.dropTrailer) {
            EXPECT_GE(q.last, trailerId);
        }
        rig.Advance(10);
        rig.Advance(10);
        rig.Advance(10);
        auto frames = rig.sink.Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_TRUE(frames[0].info.incomplete);
        EXPECT_EQ(frames[0].info.status, c.status);
        EXPECT_EQ(rig.r->Counters().failed, 1u);
    }
}

TEST(Reassembler, OutOfOrderAndDuplicatedPacketsStillMakeAWholeFrame) {
    Rig rig;
    FrameScript s;
    auto packets = rig.builder.Build(s);
    // Reversed, the order is 7 down to 0. With the two extra packets it becomes 7, 6, 1, 5, 4, 3,
    // 2, 1, 0, 3: packet 1 repeats while the frame is still open, packet 3 after its last missing
    // packet came.
    std::vector<Bytes> shuffled(packets.rbegin(), packets.rend());  // trailer first, leader last
    shuffled.push_back(packets[3]);
    shuffled.insert(shuffled.begin() + 2, packets[1]);
    // Goes round Feed on purpose of order: with a delivery after every packet, the frame would
    // leave at packet 0, before the last copy of packet 3 arrives.
    for (const Bytes& p : shuffled) rig.r->OnPacket(p.data(), p.size(), rig.now);
    rig.r->Deliver();
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].info.incomplete);
    ExpectPattern(frames[0], s);
    // The last packet may come before the others: only a packet that is short in the middle is wrong.
    EXPECT_GE(rig.r->Counters().duplicate, 1u);
}

TEST(Reassembler, ExtendedIdsTakeSixtyFourBitBlocksAndThirtyTwoBitPackets) {
    Rig rig;
    FrameScript s;
    s.extendedIds = true;
    // Too large for a 16-bit or a 32-bit field, so an ID cut short anywhere on the way would not
    // compare equal.
    s.blockId = (uint64_t(1) << 40) + 5;
    rig.FeedAll(rig.builder.Build(s));
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].info.frameID, s.blockId);
    EXPECT_FALSE(frames[0].info.incomplete);
    ExpectPattern(frames[0], s);
}

TEST(Reassembler, SixteenBitBlockIdsUnwrapIntoRisingFrameIds) {
    Rig rig;
    // After 65535 the IDs have to go on upwards with the same low 16 bits. Block 1 may become
    // 65537, for example, as 65537 & 0xFFFF is 1.
    std::vector<uint64_t> sent = {65533, 65534, 65535, 1, 2};  // the camera skips 0
    for (uint64_t b : sent) {
        FrameScript s;
        s.blockId = b;
        rig.FeedAll(rig.builder.Build(s));
    }
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), sent.size());
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GT(frames[i].info.frameID, frames[i - 1].info.frameID);
        EXPECT_EQ(frames[i].info.frameID & 0xFFFF, sent[i]);
        EXPECT_FALSE(frames[i].info.incomplete);
    }
}

// Blocks of which no packet came are frames started and lost: started = delivered + lost.
TEST(Reassembler, BlocksThatNeverCameAreCountedLost) {
    // A block is known to be lost only when a later one opens: 5 after 2 makes 3 and 4 lost. With
    // 16-bit IDs the 0 at the wrap is not counted as a loss, whether the camera sends it or skips
    // it. With extended IDs a wild jump, 7 to 2^40, adds no more than kMaxLostBlocks.
    struct Case {
        const char* name;
        bool extendedIds;
        std::vector<uint64_t> sent;
        uint64_t lost;
    };
    const uint64_t far = uint64_t(1) << 40;
    const Case cases[] = {
        {"one gap", false, {1, 2, 5, 6}, 2},
        {"wrap skips 0", false, {65534, 65535, 1, 2}, 0},
        {"wrap with 0 sent", false, {65535, 0, 1}, 0},
        {"gap across the wrap", false, {65533, 2}, 3},  // 65534, 65535, 1
        {"extended IDs", true, {far, far + 3}, 2},
        {"wild extended ID is bounded", true, {7, far}, GvspReassembler::kMaxLostBlocks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        for (uint64_t b : c.sent) {
            FrameScript s;
            s.blockId = b;
            s.extendedIds = c.extendedIds;
            rig.FeedAll(rig.builder.Build(s));
        }
        EXPECT_EQ(rig.sink.Frames().size(), c.sent.size());
        EXPECT_EQ(rig.r->Counters().framesLost, c.lost);
        EXPECT_EQ(rig.sink.Lost(), c.lost);
        // The sink is told of a lost block as a frame started and lost. For the first case that is
        // 4 delivered + 2 lost = 6 started.
        EXPECT_EQ(rig.sink.Started(), rig.sink.Frames().size() + rig.sink.Lost());
        EXPECT_TRUE(rig.requests.empty());  // a whole block is not asked for
    }
}

TEST(Reassembler, LatePacketsOfALostBlockDoNotReopenIt) {
    Rig rig;
    FrameScript a, b, c;
    a.blockId = 1;
    b.blockId = 2;
    c.blockId = 3;
    rig.FeedAll(rig.builder.Build(a));
    // Opening block 3 settles block 2 as lost. Were its late packets to open it again, it would be
    // counted twice and come out after frame 3.
    rig.FeedAll(rig.builder.Build(c));
    rig.FeedAll(rig.builder.Build(b));  // after 3 opened: late
    ASSERT_EQ(rig.sink.Frames().size(), 2u);
    EXPECT_EQ(rig.sink.Lost(), 1u);
    EXPECT_EQ(rig.sink.Started(), 3u);
    EXPECT_EQ(rig.r->Counters().rejected, rig.builder.PacketCount(b));
    rig.ExpectBalanced();
}

TEST(Reassembler, ChunkPayloadKeepsImageAndChunksApart) {
    // 64 spare bytes behind the image leave room for the 24 chunk bytes, for a payload of 3072 +
    // 24 = 3096.
    Rig rig(2, 64 * 48 + 64);
    FrameScript s;
    s.chunks = true;
    s.chunkTail = Bytes(24, 0x5A);
    rig.FeedAll(rig.builder.Build(s));
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), 1u);
    const auto& info = frames[0].info;
    EXPECT_FALSE(info.incomplete);
    EXPECT_EQ(info.payloadType, PAYLOAD_TYPE_CHUNK_DATA);
    EXPECT_EQ(info.imageDataSize, 64u * 48);
    EXPECT_EQ(info.payloadSize, 64u * 48 + 24);
    EXPECT_EQ(info.chunkLayoutID, 7u);
    EXPECT_EQ(frames[0].bytes.back(), 0x5A);
}

TEST(Reassembler, TrailerHeightShortensAVariableSizeFrame) {
    Rig rig;
    FrameScript s;
    s.height = 48;
    // The leader announces 48 lines and the trailer 20. The frame takes the trailer's height and
    // is still whole.
    s.trailerHeight = 20;
    rig.FeedAll(rig.builder.Build(s));
    ASSERT_EQ(rig.sink.Frames().size(), 1u);
    EXPECT_EQ(rig.sink.Frames()[0].info.height, 20u);
    EXPECT_FALSE(rig.sink.Frames()[0].info.incomplete);
}

TEST(Reassembler, FrameWithoutAFreeBufferIsDroppedWithAllItsPackets) {
    Rig rig(1);
    // The sink keeps the buffer of the frame it was given, so with a pool of one the second block
    // finds none.
    rig.sink.HoldBuffers(true);
    for (uint64_t block = 1; block <= 2; ++block) {
        FrameScript s;
        s.blockId = block;
        rig.FeedAll(rig.builder.Build(s));
    }
    EXPECT_EQ(rig.sink.Frames().size(), 1u);
    EXPECT_EQ(rig.r->Counters().framesWithoutBuffer, 1u);
    // Its packets count as dropped for want of a buffer, not as rejected or missing.
    FrameScript s;
    // The script here has another block ID than the dropped frame but the same size, so it gives
    // the same number of packets.
    EXPECT_EQ(rig.r->Counters().noBuffer, rig.builder.Build(s).size());
    EXPECT_EQ(rig.r->Counters().rejected, 0u);
    EXPECT_EQ(rig.r->Counters().failed, 0u);
    rig.ExpectBalanced();
}

// Packets that lie: none may write outside the buffer, crash, or end a frame as whole.
TEST(Reassembler, LyingPacketsAreRejectedAndNeverPassAsWhole) {
    const std::size_t bufferSize = 64 * 48;
    // Each case builds a correct frame and then spoils it through edit. The one frame that comes
    // out must be marked incomplete and name the status that fits the lie.
    struct Case {
        const char* name;
        FrameScript script;
        std::function<void(std::vector<Bytes>&)> edit;
        ImageStatus status;  // of the frame handed over
    };
    const FrameScript image;
    FrameScript h264;
    h264.h264 = true;
    FrameScript allIn;
    // 16 x 8 = 128 bytes, so that leader, trailer and image fit into one packet.
    allIn.width = 16;
    allIn.height = 8;
    allIn.allIn = true;
    FrameScript mp = MultiPart({1, 0x000A});
    // The edits write at raw offsets. A standard header is 8 bytes, its word at offset 4 being the
    // packet format in the top byte and the packet ID in the low 24 bits; an extended header, used
    // by the multi-part script, is 20 bytes. So 8 + 12 is the leader's pixel format, 8 + 16 its
    // width and 8 + 20 its height. A height of 49 is one line too many: 49 x 64 = 3136 bytes
    // against a buffer of 3072.
    const Case cases[] = {
        {"payload longer than a packet's share", image,
         [](std::vector<Bytes>& p) { p[2].resize(p[2].size() + 40, 0); }, IMAGE_PACKETID_INCONSISTENT},
        {"packet ID past the buffer", image,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[2], 4, (3u << 24) | 5000); }, IMAGE_DATA_OVERFLOW},
        {"leader naming no pixel format", image,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[0], 8 + 12, 0); }, IMAGE_INFO_INCONSISTENT},
        {"leader naming a pixel format of no bits", image,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[0], 8 + 12, 0x01000001); }, IMAGE_INFO_INCONSISTENT},
        {"leader naming an unknown 8-bit pixel format", image,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[0], 8 + 12, 0x0108FFFF); }, IMAGE_INFO_INCONSISTENT},
        {"leader with more lines than the buffer", image,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[0], 8 + 20, 49); }, IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT},
        {"leader with a width times height past 64 bits", image,
         [](std::vector<Bytes>& p) {
             // 0xFFFFFFFF squared still fits into 64 bits; the 0xFFFF of line padding takes the
             // product past 2^64. A size worked out by plain multiplication would wrap before it
             // is compared with the buffer.
             gvsptest::Put32(p[0], 8 + 16, 0xFFFFFFFF);
             gvsptest::Put32(p[0], 8 + 20, 0xFFFFFFFF);
             gvsptest::Put16(p[0], 8 + 32, 0xFFFF);
         },
         IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT},
        {"leader larger than the buffer", image,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[0], 8 + 20, 4000); }, IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT},
        {"trailer ID before the last payload packet", image,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p.back(), 4, (2u << 24) | 3); }, IMAGE_PACKETID_INCONSISTENT},
        {"truncated leader", image, [](std::vector<Bytes>& p) { p[0].resize(20); }, IMAGE_MISSING_LEADER},
        {"header only", image, [](std::vector<Bytes>& p) { p[3].resize(8); }, IMAGE_PACKETID_INCONSISTENT},
        {"short packet in the middle", image,
         [](std::vector<Bytes>& p) { p[2].erase(p[2].end() - 10, p[2].end()); }, IMAGE_PACKETID_INCONSISTENT},
        {"H.264 packet longer than its share", h264,
         [](std::vector<Bytes>& p) { p[2].resize(p[2].size() + 8, 0); }, IMAGE_PACKETID_INCONSISTENT},
        {"H.264 block of generic payload packets", h264,
         [](std::vector<Bytes>& p) { p[2][4] = 3; }, IMAGE_PACKETID_INCONSISTENT},
        {"multi-part offset past the buffer", mp,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[2], 20 + 4, 64 * 48 - 10); }, IMAGE_DATA_OVERFLOW},
        {"multi-part offset at 2^47", mp,
         [](std::vector<Bytes>& p) { gvsptest::Put16(p[2], 20 + 2, 0x8000); }, IMAGE_DATA_OVERFLOW},
        {"multi-part parts larger than the buffer", mp,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[0], 20 + 12 + 48 + 4, 1 << 20); }, IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT},
        {"multi-part leader naming more parts than it holds", mp,
         [](std::vector<Bytes>& p) { p[0][7] = 3; }, IMAGE_MISSING_LEADER},
        {"trailer right after fewer payload packets than the image needs", image,
         [](std::vector<Bytes>& p) {
             // Takes out the last payload packet, and the trailer is renumbered from 7 to 6 to
             // close the gap. No ID is missing then, and only the byte count, 2700 of 3072, tells
             // that the image is short.
             p.erase(p.end() - 2);
             gvsptest::Put32(p.back(), 4, (2u << 24) | uint32_t(p.size() - 1));
         },
         IMAGE_DATA_INCOMPLETE},
        {"all-in with fewer bytes than its image", allIn,
         [](std::vector<Bytes>& p) { p[0].erase(p[0].end() - 5, p[0].end()); }, IMAGE_DATA_INCOMPLETE},
        {"all-in image larger than the buffer", allIn,
         [](std::vector<Bytes>& p) { gvsptest::Put32(p[0], 8 + 20, 4000); }, IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT},
        {"all-in with more bytes than the buffer", allIn,
         [](std::vector<Bytes>& p) { p[0].resize(8 + 36 + 8 + bufferSize + 1, 1); }, IMAGE_DATA_OVERFLOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(2, bufferSize);
        auto packets = rig.builder.Build(c.script);
        c.edit(packets);
        rig.FeedAll(packets);
        // 50 ms is more than three resend rounds of 10 ms, so a frame that waits for packets has
        // been given up by then.
        for (int i = 0; i < 5; ++i) rig.Advance(10);
        auto frames = rig.sink.Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_TRUE(frames[0].info.incomplete);
        EXPECT_EQ(frames[0].info.status, c.status);
        // Whatever the packets claimed, the geometry handed over must describe no more bytes than
        // the buffer has, since a reader of the image goes by these fields.
        EXPECT_LE(std::size_t(frames[0].info.width + frames[0].info.paddingX) * frames[0].info.height, bufferSize);
        EXPECT_LE(frames[0].info.payloadSize, bufferSize);
        rig.ExpectBalanced();
    }
}

TEST(Reassembler, PacketsOfNoOpenFrameAreRejected) {
    Rig rig;
    FrameScript s;
    s.blockId = 100;
    rig.FeedAll(rig.builder.Build(s));
    FrameScript old;
    old.blockId = 99;  // after 100: late
    auto late = rig.builder.Build(old);
    // Block 99 comes after 100 was delivered and must be taken as late, not as an ID that has
    // wrapped round. Its trailer and a payload packet, the three bytes that are shorter than a
    // header, and the all-in packet make the four rejected.
    rig.Feed(late.back());
    rig.Feed(late[1]);
    Bytes tiny = {1, 2, 3};
    rig.Feed(tiny);
    Bytes allIn(40, 0);
    allIn[4] = 4;  // an all-in packet of block 0, before the newest: late
    rig.Feed(allIn);
    EXPECT_EQ(rig.sink.Frames().size(), 1u);
    EXPECT_EQ(rig.r->Counters().rejected, 4u);
    rig.ExpectBalanced();
}

TEST(Reassembler, SlotsNameThePlaceOfTheNextPacketsInTheNewestFrame) {
    Rig rig;
    FrameScript s;
    auto packets = rig.builder.Build(s);
    rig.Feed(packets[0]);
    rig.Feed(packets[1]);
    GvspReassembler::Slot slots[4];
    std::size_t n = 0;
    // Packets 0 and 1 have been fed, so the four slots stand for packets 2 to 5. All of them are
    // full packets, so they lie exactly one stride of 540 bytes apart.
    ASSERT_TRUE(rig.r->NextSlots(slots, 4, n));
    ASSERT_EQ(n, 4u);
    const std::size_t stride = kPacket - 28 - 8;
    for (std::size_t k = 0; k < n; ++k) {
        EXPECT_EQ(slots[k].packetId, 2 + k);
        EXPECT_EQ(slots[k].data, slots[0].data + k * stride);
        // The receive thread reads packet 2 + k into slot k: the bytes are already in place.
        const Bytes& p = packets[2 + k];
        // Only the payload goes into the slot. The header is parsed on its own and passed along,
        // and the size given to OnPacketInSlot leaves out its 8 bytes.
        std::memcpy(slots[k].data, p.data() + 8, p.size() - 8);
        GvspHeader h;
        ASSERT_TRUE(ParseGvspHeader(p.data(), 8, h));
        EXPECT_TRUE(rig.r->OnPacketInSlot(h, slots[k], p.size() - 8, rig.now));
        EXPECT_FALSE(rig.r->OnPacketInSlot(h, slots[k], p.size() - 8, rig.now));  // had it
    }
    // Packets 2 to 5 came in through the slots; the short last payload packet and the trailer take
    // the usual way and complete the same frame.
    for (std::size_t i = 6; i < packets.size(); ++i) rig.Feed(packets[i]);
    ASSERT_EQ(rig.sink.Frames().size(), 1u);
    ExpectPattern(rig.sink.Frames()[0], s);
}

TEST(Reassembler, MemoryStaysFlatOverManyLossyFrames) {
    Rig rig(6);
    std::size_t most = 0;
    for (uint64_t block = 1; block <= 400; ++block) {
        FrameScript s;
        s.blockId = block;
        auto packets = rig.builder.Build(s);
        // Every third frame waits out its 10 ms round while new ones arrive each 4 ms, so whole
        // frames pile up behind it. That is the load under which the number held must stay
        // bounded.
        if (block % 3 == 0) packets.erase(packets.begin() + 2);  // never answered
        rig.FeedAll(packets);
        rig.Advance(4);
        most = std::max(most, rig.r->FramesHeld());
    }
    // Block 399 lost a packet and block 400 waits behind it, so the clock has to run on before all
    // 400 frames are out.
    for (int i = 0; i < 10; ++i) rig.Advance(10);
    EXPECT_EQ(rig.sink.Frames().size(), 400u);
    // maxResendBuffers is 4 in the rig, so at most five frames may be held at any of the points
    // measured.
    EXPECT_LE(most, rig.config.maxResendBuffers + 1u);
    rig.ExpectBalanced();
}


// H.264, multi-part and all-in blocks: the payload lands as sent, typed, with the geometry a
// multi-part block's leading image part gives.
TEST(Reassembler, OtherPayloadTypesArriveWholeAndTyped) {
    // Width and image size stay 0 for H.264 and for a multi-part block that doesn't start with its
    // image. An all-in image does give its width, but its imageDataSize is 0.
    struct Case {
        const char* name;
        FrameScript script;
        PayloadTypeInfoIDs type;
        std::size_t width, imageBytes;
    };
    FrameScript h264;
    h264.h264 = true;
    FrameScript h264Ext = h264;
    h264Ext.extendedIds = true;
    FrameScript allIn;
    allIn.width = 16;
    allIn.height = 8;
    allIn.allIn = true;
    FrameScript allInH264 = allIn;
    allInH264.h264 = true;
    FrameScript allInExt = allIn;
    allInExt.extendedIds = true;
    const Case cases[] = {
        {"H.264", h264, PAYLOAD_TYPE_H264, 0, 0},
        {"H.264, extended IDs", h264Ext, PAYLOAD_TYPE_H264, 0, 0},
        {"multi-part, image first", MultiPart({1, 0x000A, 9}), PAYLOAD_TYPE_MULTI_PART, 32, 32 * 20},
        {"multi-part, image second", MultiPart({0x000A, 1}), PAYLOAD_TYPE_MULTI_PART, 0, 0},
        {"all-in image", allIn, PAYLOAD_TYPE_IMAGE, 16, 0},
        {"all-in image, extended IDs", allInExt, PAYLOAD_TYPE_IMAGE, 16, 0},
        {"all-in H.264", allInH264, PAYLOAD_TYPE_H264, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The added 4096 bytes make room for the multi-part payloads, the largest being 2310
        // bytes, and for all the other scripts.
        Rig rig(2, 64 * 48 + 4096);
        FrameScript s = c.script;
        s.timestamp = 777;
        auto packets = rig.builder.Build(s);
        // Checks the script as much as the result: an all-in block is exactly one packet, and no
        // other case may shrink to one.
        EXPECT_EQ(packets.size() == 1, s.allIn);
        rig.FeedAll(packets);
        auto frames = rig.sink.Frames();
        ASSERT_EQ(frames.size(), 1u);
        const auto& info = frames[0].info;
        EXPECT_FALSE(info.incomplete);
        EXPECT_EQ(info.status, IMAGE_NO_ERROR);
        EXPECT_EQ(info.payloadType, c.type);
        EXPECT_EQ(info.timestamp, 777u);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.imageDataSize, c.imageBytes);
        EXPECT_EQ(frames[0].bytes, s.parts.empty() ? gvsptest::GvspSender::Image(s) : gvsptest::GvspSender::Parts(s));
        const GvspCounters& counters = rig.r->Counters();
        EXPECT_EQ(counters.used, packets.size());
        EXPECT_EQ(counters.failed, 0u);
        rig.ExpectBalanced();
    }
}

// Payload packets of H.264 and multi-part blocks hold less than a generic one: a lost one is
// asked for by its own ID and, resent, fills its own place.
TEST(Reassembler, LostPacketsOfOtherPayloadTypesAreResentIntoPlace) {
    for (FrameScript s : {[] { FrameScript h; h.h264 = true; return h; }(), MultiPart({1, 5, 0x000A})}) {
        SCOPED_TRACE(s.h264 ? "H.264" : "multi-part");
        Rig rig(2, 64 * 48 + 4096);
        auto packets = rig.builder.Build(s);
        ASSERT_GT(packets.size(), 6u);
        for (std::size_t i = 0; i < packets.size(); ++i)
            if (i != 3) rig.Feed(packets[i]);
        // The gap shows when packet 4 arrives. One request for 3..3 proves that the smaller
        // packets of these types are not mistaken for further gaps.
        ASSERT_EQ(rig.requests.size(), 1u);
        EXPECT_EQ(rig.requests[0].first, 3u);
        EXPECT_EQ(rig.requests[0].last, 3u);
        // Fed without the resent status, so the packet must find its place by its ID alone.
        rig.Feed(packets[3]);
        auto frames = rig.sink.Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_FALSE(frames[0].info.incomplete);
        // Compares the whole payload, so packet 3 written at the place a generic 540-byte stride
        // would give it doesn't pass.
        EXPECT_EQ(frames[0].bytes, s.parts.empty() ? gvsptest::GvspSender::Image(s) : gvsptest::GvspSender::Parts(s));
    }
}

TEST(Reassembler, AllInPacketsTooShortForTheirFieldsAreRejected) {
    Rig rig;
    FrameScript s;
    s.width = 16;
    s.height = 8;
    s.allIn = true;
    Bytes p = rig.builder.Build(s)[0];
    // An all-in packet is 8 bytes of header, 36 of leader, 8 of trailer and then the data. A cut
    // at 28 bytes ends inside the leader, one at 48 halfway through the trailer.
    for (std::size_t size : {std::size_t(8 + 20), std::size_t(8 + 36 + 4)}) {  // no room for the trailer's height
        Bytes cut(p.begin(), p.begin() + size);
        rig.Feed(cut);
    }
    EXPECT_EQ(rig.r->Counters().rejected, 2u);
    // The cut packets have the same block ID as this one, so a rejected packet must not have
    // opened or closed the block.
    rig.Feed(p);  // the whole packet still makes the frame
    ASSERT_EQ(rig.sink.Frames().size(), 1u);
    EXPECT_FALSE(rig.sink.Frames()[0].info.incomplete);
    rig.ExpectBalanced();
}

// A trailer whose ID lies far past what the buffer holds: the frame ends incomplete, asking and
// counting only for the packets that could have fit (not four billion of them).
TEST(Reassembler, TrailerFarPastTheBufferAsksAndCountsOnlyWhatFits) {
    Rig rig;
    FrameScript s;
    s.extendedIds = true;
    auto packets = rig.builder.Build(s);
    const std::size_t n = packets.size();
    // Offset 16 holds the 32-bit packet ID of the 20-byte extended header.
    gvsptest::Put32(packets.back(), 16, 0xFFFFFFF0u);
    packets.erase(packets.begin() + 2);
    rig.FeedAll(packets);
    for (int i = 0; i < 5; ++i) rig.Advance(10);
    auto frames = rig.sink.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].info.incomplete);
    EXPECT_EQ(frames[0].info.status, IMAGE_DATA_OVERFLOW);
    // The 3072-byte buffer takes only a handful of packets, so 1024 is a loose ceiling. A range or
    // a count that followed the trailer's ID would be far above it.
    for (const Request& q : rig.requests) EXPECT_LT(q.last, 1024u);
    const GvspCounters& c = rig.r->Counters();
    EXPECT_GE(c.failed, 1u);
    EXPECT_LT(c.failed + c.used, 1024u);
    // Every packet fed counts as used, the trailer with the false ID included; only packet 2 was
    // held back.
    EXPECT_EQ(c.used, n - 1);
    rig.ExpectBalanced();
}
