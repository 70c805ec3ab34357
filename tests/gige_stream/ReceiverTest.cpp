// The receive thread against the scripted sender on loopback: zero-copy placement, loss and
// resend over real sockets, a flood from another sender, and the accounting of every packet.
#include <gtest/gtest.h>

#include "GvspSender.h"
#include "Sink.h"
#include "gige/GigeStream.h"

using namespace Korvantis;
using namespace Korvantis::gige;
using gvsptest::FrameScript;

namespace {

struct Loop {
    Loop(uint32_t packetSize, std::size_t bufferSize, std::size_t buffers = 8)
        : sink(buffers, bufferSize) {
        resendFd = ::socket(AF_INET, SOCK_DGRAM, 0);
        GigeStreamOptions o;
        o.localAddress = INADDR_LOOPBACK;
        o.sourceAddress = INADDR_LOOPBACK;
        o.gvsp.packetSize = packetSize;
        o.gvsp.bufferSize = bufferSize;
        o.gvsp.resendTimeoutMs = 30;
        o.gvsp.maxResendRequests = 5;
        // Resend requests as the receiver encodes them, to the sender's control port.
        receiver = std::make_unique<GigeStreamReceiver>(sink, o, [this](uint64_t b, uint32_t f, uint32_t l, bool ext) {
            uint8_t packet[kPacketResendMaxSize];
            const std::size_t n = EncodePacketResend(packet, 1, 0, b, f, l, ext);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            to.sin_port = htons(sender->ControlPort());
            ::sendto(resendFd, packet, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        });
        sender = std::make_unique<gvsptest::GvspSender>(receiver->LocalPort(), packetSize);
        receiver->Start();
    }
    ~Loop() {
        receiver->Stop();
        sender.reset();
        ::close(resendFd);
    }
    void ExpectEveryPacketAccounted() {
        const GvspCounters& c = receiver->Counters();
        EXPECT_EQ(c.received.load(), c.used + c.duplicate + c.rejected);
    }
    gvsptest::TestSink sink;
    int resendFd = -1;
    std::unique_ptr<GigeStreamReceiver> receiver;
    std::unique_ptr<gvsptest::GvspSender> sender;
};

}  // namespace

TEST(Receiver, ReportsTheReceiveBufferItObtained) {
    Loop loop(1500, 1000);
    EXPECT_GT(loop.receiver->ReceiveBufferSize(), 0);
    EXPECT_NE(loop.receiver->LocalPort(), 0);
}

TEST(Receiver, FramesInSequenceLandInTheirBuffersWithoutACopy) {
    struct Case {
        uint32_t packetSize;
        bool extended;
    };
    for (const Case& c : {Case{1500, false}, Case{9000, true}, Case{576, false}}) {
        SCOPED_TRACE(c.packetSize);
        Loop loop(c.packetSize, 320 * 240);
        const int frames = 30;
        for (int i = 0; i < frames; ++i) {
            FrameScript s;
            s.blockId = uint64_t(i + 1);
            s.width = 320;
            s.height = 240;
            s.extendedIds = c.extended;
            loop.sender->Send(s);
            // Paced like a camera at a modest frame rate, so that no socket buffer can overflow.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(loop.sink.WaitFor(frames));
        auto got = loop.sink.Frames();
        for (int i = 0; i < frames; ++i) {
            FrameScript s;
            s.blockId = uint64_t(i + 1);
            s.width = 320;
            s.height = 240;
            EXPECT_EQ(got[i].info.frameID, s.blockId);
            EXPECT_FALSE(got[i].info.incomplete);
            EXPECT_EQ(got[i].bytes, gvsptest::GvspSender::Image(s)) << "frame " << i;
        }
        const GvspCounters& cnt = loop.receiver->Counters();
        EXPECT_EQ(cnt.failed, 0u);
        // Most payload packets were read straight into place.
        EXPECT_GT(loop.receiver->InPlacePackets(), cnt.used / 2);
        loop.ExpectEveryPacketAccounted();
    }
}

TEST(Receiver, DropsDuplicatesAndReordersComeOutWholeThroughResend) {
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended IDs" : "standard IDs");
        Loop loop(1500, 320 * 240);
        const int frames = 20;
        const auto script = [&](int i) {
            FrameScript s;
            s.blockId = extended ? (uint64_t(7) << 32) + uint64_t(i) : uint64_t(i + 1);
            s.extendedIds = extended;
            s.width = 320;
            s.height = 240;
            return s;
        };
        for (int i = 0; i < frames; ++i) {
            FrameScript s = script(i);
            s.drop = {uint32_t(1 + i % 7), uint32_t(20 + i)};
            s.duplicate = {5, 6};
            s.reverse = i % 3 == 0;
            s.dropTrailer = i % 5 == 4;
            loop.sender->Send(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(loop.sink.WaitFor(frames, 5000));
        auto got = loop.sink.Frames();
        for (int i = 0; i < frames; ++i) {
            EXPECT_FALSE(got[i].info.incomplete) << "frame " << i;
            EXPECT_EQ(got[i].info.frameID, script(i).blockId);
            EXPECT_EQ(got[i].bytes, gvsptest::GvspSender::Image(script(i))) << "frame " << i;
        }
        const GvspCounters& c = loop.receiver->Counters();
        EXPECT_EQ(c.failed, 0u);
        EXPECT_GE(c.resent, uint64_t(2 * frames));
        EXPECT_GE(c.resendRequests, uint64_t(frames));
        EXPECT_GE(c.duplicate, uint64_t(2 * frames));
        loop.ExpectEveryPacketAccounted();
    }
}

TEST(Receiver, UnansweredLossEndsIncompleteAndEveryPacketIsAccountedFor) {
    Loop loop(1500, 320 * 240, 16);  // every frame open at once has a buffer
    loop.sender->AnswerResends(false);
    const int frames = 10;
    std::size_t expected = 0;
    for (int i = 0; i < frames; ++i) {
        FrameScript s;
        s.blockId = uint64_t(i + 1);
        s.width = 320;
        s.height = 240;
        if (i % 2) s.drop = {3, 4, 10};
        expected += loop.sender->PacketCount(s);
        loop.sender->Send(s);
    }
    ASSERT_TRUE(loop.sink.WaitFor(frames, 5000));
    auto got = loop.sink.Frames();
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(got[i].info.incomplete, i % 2 == 1) << "frame " << i;
        if (i % 2) {
            EXPECT_EQ(got[i].info.status, IMAGE_MISSING_PACKETS);
        }
    }
    const GvspCounters& c = loop.receiver->Counters();
    EXPECT_EQ(c.failed, 3u * frames / 2);
    EXPECT_EQ(c.used + c.failed, expected);
    EXPECT_EQ(c.framesWhole + c.framesIncomplete, uint64_t(frames));
    loop.ExpectEveryPacketAccounted();
}

TEST(Receiver, AFloodFromAnotherSenderOnThePortIsIgnored) {
    Loop loop(1500, 64 * 48);
    // The receiver only takes its device's port once told; here: any port on loopback, so the
    // flood comes from another address.
    int other = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F000002);  // 127.0.0.2, a loopback address of its own
    ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(loop.receiver->LocalPort());
    FrameScript rogue;
    rogue.blockId = 60000;
    for (int k = 0; k < 5; ++k)
        for (const auto& p : loop.sender->Build(rogue)) ::sendto(other, p.data(), p.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    for (int i = 0; i < 5; ++i) {
        FrameScript s;
        s.blockId = uint64_t(i + 1);
        loop.sender->Send(s);
    }
    ASSERT_TRUE(loop.sink.WaitFor(5));
    for (const auto& f : loop.sink.Frames()) EXPECT_FALSE(f.info.incomplete);
    EXPECT_GE(loop.receiver->Counters().rejected, 5u);
    ::close(other);
    loop.ExpectEveryPacketAccounted();
}

TEST(Receiver, StopHandsOverTheOpenFrameAndEndsTheThread) {
    Loop loop(1500, 64 * 48);
    FrameScript s;
    s.dropTrailer = true;
    loop.sender->AnswerResends(false);
    loop.sender->Send(s);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop.receiver->Stop();
    auto got = loop.sink.Frames();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].info.incomplete);
    EXPECT_EQ(got[0].info.status, IMAGE_MISSING_TRAILER);
    loop.receiver->Stop();  // twice: nothing more
}
