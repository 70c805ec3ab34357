// The receive thread against the scripted sender on loopback, read from its socket and through
// its packet ring: zero-copy placement, loss and resend over real sockets, a flood from another
// sender, packets with bad IP or UDP headers, and the accounting of every packet.
#include <gtest/gtest.h>

#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>

#include "GvspSender.h"
#include "Sink.h"
#include "gige/GigeStreamReceiver.h"

using namespace Korvantis;
using namespace Korvantis::gige;
using gvsptest::FrameScript;

namespace {

enum class Path { Socket, Ring };

struct Loop {
    Loop(Path path, uint32_t packetSize, std::size_t bufferSize, std::size_t buffers = 8)
        : sink(buffers, bufferSize) {
        resendFd = ::socket(AF_INET, SOCK_DGRAM, 0);
        GigeStreamOptions o;
        o.localAddress = INADDR_LOOPBACK;
        o.sourceAddress = INADDR_LOOPBACK;
        o.gvsp.packetSize = packetSize;
        o.gvsp.bufferSize = bufferSize;
        o.gvsp.resendTimeoutMs = 30;
        o.gvsp.maxResendRequests = 5;
        o.packetRing = path == Path::Ring;
        o.receiveBufferBytes = 8 << 20;  // enough for the tests' frames, quick to set up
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

// Each case runs on both read paths; the ring's where the process may open a packet socket.
class Receiver : public ::testing::TestWithParam<Path> {
protected:
    std::unique_ptr<Loop> Make(uint32_t packetSize, std::size_t bufferSize, std::size_t buffers = 8) {
        auto loop = std::make_unique<Loop>(GetParam(), packetSize, bufferSize, buffers);
        ring_ = loop->receiver->UsesPacketRing();
        return loop;
    }
    void SetUp() override {
        if (GetParam() == Path::Ring && !CanOpenPacketSocket()) GTEST_SKIP() << "no CAP_NET_RAW: no packet ring";
    }
    static bool CanOpenPacketSocket() {
        const int fd = ::socket(AF_PACKET, SOCK_DGRAM, 0);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    }
    bool ring_ = false;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Paths, Receiver, ::testing::Values(Path::Socket, Path::Ring),
                         [](const auto& info) { return info.param == Path::Ring ? "Ring" : "Socket"; });

TEST_P(Receiver, UsesThePathAskedForAndReportsItsBuffer) {
    auto loop = Make(1500, 1000);
    EXPECT_EQ(ring_, GetParam() == Path::Ring);
    EXPECT_GT(loop->receiver->ReceiveBufferSize(), 0);
    EXPECT_NE(loop->receiver->LocalPort(), 0);
}

TEST_P(Receiver, FramesInSequenceArriveWholeWithEachPacketOnce) {
    struct Case {
        uint32_t packetSize;
        bool extended;
    };
    for (const Case& c : {Case{1500, false}, Case{9000, true}, Case{576, false}}) {
        SCOPED_TRACE(c.packetSize);
        auto loop = Make(c.packetSize, 320 * 240);
        const int frames = 30;
        for (int i = 0; i < frames; ++i) {
            FrameScript s;
            s.blockId = uint64_t(i + 1);
            s.width = 320;
            s.height = 240;
            s.extendedIds = c.extended;
            loop->sender->Send(s);
            // Paced like a camera at a modest frame rate, so that no socket buffer can overflow.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(loop->sink.WaitFor(frames));
        auto got = loop->sink.Frames();
        for (int i = 0; i < frames; ++i) {
            FrameScript s;
            s.blockId = uint64_t(i + 1);
            s.width = 320;
            s.height = 240;
            EXPECT_EQ(got[i].info.frameID, s.blockId);
            EXPECT_FALSE(got[i].info.incomplete);
            EXPECT_EQ(got[i].bytes, gvsptest::GvspSender::Image(s)) << "frame " << i;
        }
        const GvspCounters& cnt = loop->receiver->Counters();
        EXPECT_EQ(cnt.failed, 0u);
        EXPECT_EQ(cnt.duplicate, 0u);  // on loopback the ring also sees each packet go out
        // From the socket most payload packets are read straight into place; from the ring
        // each is copied there once.
        if (ring_) EXPECT_EQ(loop->receiver->InPlacePackets(), 0u);
        else EXPECT_GT(loop->receiver->InPlacePackets(), cnt.used / 2);
        loop->ExpectEveryPacketAccounted();
    }
}

TEST_P(Receiver, DropsDuplicatesAndReordersComeOutWholeThroughResend) {
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended IDs" : "standard IDs");
        auto loop = Make(1500, 320 * 240);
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
            loop->sender->Send(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(loop->sink.WaitFor(frames, 5000));
        auto got = loop->sink.Frames();
        for (int i = 0; i < frames; ++i) {
            EXPECT_FALSE(got[i].info.incomplete) << "frame " << i;
            EXPECT_EQ(got[i].info.frameID, script(i).blockId);
            EXPECT_EQ(got[i].bytes, gvsptest::GvspSender::Image(script(i))) << "frame " << i;
        }
        const GvspCounters& c = loop->receiver->Counters();
        EXPECT_EQ(c.failed, 0u);
        EXPECT_GE(c.resent, uint64_t(2 * frames));
        EXPECT_GE(c.resendRequests, uint64_t(frames));
        EXPECT_GE(c.duplicate, uint64_t(2 * frames));
        loop->ExpectEveryPacketAccounted();
    }
}

TEST_P(Receiver, UnansweredLossEndsIncompleteAndEveryPacketIsAccountedFor) {
    auto loop = Make(1500, 320 * 240, 16);  // every frame open at once has a buffer
    loop->sender->AnswerResends(false);
    const int frames = 10;
    std::size_t expected = 0;
    for (int i = 0; i < frames; ++i) {
        FrameScript s;
        s.blockId = uint64_t(i + 1);
        s.width = 320;
        s.height = 240;
        if (i % 2) s.drop = {3, 4, 10};
        expected += loop->sender->PacketCount(s);
        loop->sender->Send(s);
    }
    ASSERT_TRUE(loop->sink.WaitFor(frames, 5000));
    auto got = loop->sink.Frames();
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(got[i].info.incomplete, i % 2 == 1) << "frame " << i;
        if (i % 2) {
            EXPECT_EQ(got[i].info.status, IMAGE_MISSING_PACKETS);
        }
    }
    const GvspCounters& c = loop->receiver->Counters();
    EXPECT_EQ(c.failed, 3u * frames / 2);
    EXPECT_EQ(c.used + c.failed, expected);
    EXPECT_EQ(c.framesWhole + c.framesIncomplete, uint64_t(frames));
    loop->ExpectEveryPacketAccounted();
}

TEST_P(Receiver, AFloodFromAnotherSenderOnThePortIsIgnored) {
    auto loop = Make(1500, 64 * 48);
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
    to.sin_port = htons(loop->receiver->LocalPort());
    FrameScript rogue;
    rogue.blockId = 60000;
    for (int k = 0; k < 5; ++k)
        for (const auto& p : loop->sender->Build(rogue)) ::sendto(other, p.data(), p.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    std::size_t sent = 0;
    for (int i = 0; i < 5; ++i) {
        FrameScript s;
        s.blockId = uint64_t(i + 1);
        sent += loop->sender->PacketCount(s);
        loop->sender->Send(s);
    }
    ASSERT_TRUE(loop->sink.WaitFor(5));
    const auto got = loop->sink.Frames();
    ASSERT_EQ(got.size(), 5u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_FALSE(got[i].info.incomplete);
        EXPECT_EQ(got[i].info.frameID, i + 1);
    }
    // The socket reads the flood and drops it unseen; the ring's filter never lets it in.
    // Either way the stream counts the device's packets alone.
    EXPECT_EQ(loop->receiver->Counters().received, sent);
    EXPECT_EQ(loop->receiver->Counters().rejected, 0u);
    ::close(other);
    loop->ExpectEveryPacketAccounted();
}

// An IPv4 packet to the receiver's port as a device on loopback would send it, injected below
// the host's IP input so that its headers can be wrong. The kernel drops such packets before
// any UDP socket; the ring sees them and must reject them itself.
class Injector {
public:
    Injector() : fd_(::socket(AF_PACKET, SOCK_DGRAM, 0)) {}
    ~Injector() {
        if (fd_ >= 0) ::close(fd_);
    }
    static gvsptest::Bytes Datagram(uint16_t port, const gvsptest::Bytes& gvsp) {
        gvsptest::Bytes ip(28 + gvsp.size(), 0);
        ip[0] = 0x45;
        gvsptest::Put16(ip, 2, uint32_t(ip.size()));
        ip[8] = 64;
        ip[9] = IPPROTO_UDP;
        gvsptest::Put32(ip, 12, INADDR_LOOPBACK);
        gvsptest::Put32(ip, 16, INADDR_LOOPBACK);
        gvsptest::Put16(ip, 20, 40000);
        gvsptest::Put16(ip, 22, port);
        gvsptest::Put16(ip, 24, uint32_t(8 + gvsp.size()));
        std::copy(gvsp.begin(), gvsp.end(), ip.begin() + 28);
        return ip;
    }
    // The header checksum over the header length the packet states.
    static void Checksum(gvsptest::Bytes& ip) {
        gvsptest::Put16(ip, 10, 0);
        uint32_t sum = 0;
        for (std::size_t i = 0; i < std::size_t(ip[0] & 0x0F) * 4; i += 2) sum += uint32_t(ip[i] << 8 | ip[i + 1]);
        while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
        gvsptest::Put16(ip, 10, ~sum & 0xFFFF);
    }
    bool Send(const gvsptest::Bytes& ip) {
        sockaddr_ll to{};
        to.sll_family = AF_PACKET;
        to.sll_protocol = htons(ETH_P_IP);
        to.sll_ifindex = int(::if_nametoindex("lo"));
        to.sll_halen = ETH_ALEN;
        return ::sendto(fd_, ip.data(), ip.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == ssize_t(ip.size());
    }

private:
    int fd_;
};

TEST_P(Receiver, PacketsWithBadIpOrUdpHeadersNeverReachAFrame) {
    if (GetParam() != Path::Ring) GTEST_SKIP() << "the host's IP input drops them before any socket";
    auto loop = Make(1500, 64 * 48);
    ASSERT_TRUE(ring_);
    struct Case {
        const char* what;
        void (*spoil)(gvsptest::Bytes& ip);  // then the checksum is made right again, unless noted
        bool keepChecksum;
    };
    const Case cases[] = {
        {"UDP length past the datagram", [](gvsptest::Bytes& ip) { gvsptest::Put16(ip, 24, uint32_t(ip.size() - 20 + 4)); }, false},
        {"UDP length below its header", [](gvsptest::Bytes& ip) { gvsptest::Put16(ip, 24, 4); }, false},
        {"IP length past the packet", [](gvsptest::Bytes& ip) { gvsptest::Put16(ip, 2, uint32_t(ip.size() + 16)); }, false},
        {"more fragments follow", [](gvsptest::Bytes& ip) { gvsptest::Put16(ip, 6, 0x2000); }, false},
        {"a fragment's offset", [](gvsptest::Bytes& ip) { gvsptest::Put16(ip, 6, 0x0010); }, false},
        {"header checksum", [](gvsptest::Bytes& ip) { ip[10] ^= 0x01; }, true},
    };
    Injector inject;
    uint64_t block = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameScript s;
        s.blockId = ++block;
        // The frame's first payload packet, its bytes spoiled, ahead of the real frame: taken
        // into the frame, it would make the real one a duplicate and the image wrong.
        gvsptest::Bytes fake = loop->sender->Build(s)[1];
        std::fill(fake.begin() + 8, fake.end(), uint8_t(0x5A));
        gvsptest::Bytes ip = Injector::Datagram(loop->receiver->LocalPort(), fake);
        Injector::Checksum(ip);
        c.spoil(ip);
        if (!c.keepChecksum) Injector::Checksum(ip);
        const uint64_t rejected = loop->receiver->Counters().rejected;
        ASSERT_TRUE(inject.Send(ip));
        loop->sender->Send(s);
        ASSERT_TRUE(loop->sink.WaitFor(std::size_t(block)));
        const auto got = loop->sink.Frames().back();
        EXPECT_FALSE(got.info.incomplete);
        EXPECT_EQ(got.bytes, gvsptest::GvspSender::Image(s));
        EXPECT_EQ(loop->receiver->Counters().rejected, rejected + 1);
    }
    EXPECT_EQ(loop->receiver->Counters().duplicate, 0u);
    // A well-formed datagram sent the same way is taken: the cases failed on their headers alone.
    FrameScript s;
    s.blockId = ++block;
    for (const auto& p : loop->sender->Build(s)) {
        gvsptest::Bytes ip = Injector::Datagram(loop->receiver->LocalPort(), p);
        Injector::Checksum(ip);
        ASSERT_TRUE(inject.Send(ip));
    }
    ASSERT_TRUE(loop->sink.WaitFor(std::size_t(block)));
    EXPECT_FALSE(loop->sink.Frames().back().info.incomplete);
    EXPECT_EQ(loop->sink.Frames().back().bytes, gvsptest::GvspSender::Image(s));
    loop->ExpectEveryPacketAccounted();
}

// Datagrams larger than a payload packet, up to the largest UDP carries, arriving while the
// receiver aims its reads at a frame's next places: each is rejected whole, nothing is
// written past a read's pieces, and the frame around them comes out whole.
TEST_P(Receiver, OversizeDatagramsAmidAFrameAreRejectedWithoutHarm) {
    auto loop = Make(1500, 64 * 48);
    FrameScript first;
    loop->sender->Send(first);
    ASSERT_TRUE(loop->sink.WaitFor(1));
    const std::size_t sizes[] = {1473, 9300, 9301, 10752, 65507};  // a 1500-byte packet's UDP payload is 1472
    uint64_t block = 1;
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        FrameScript s;
        s.blockId = ++block;
        const auto packets = loop->sender->Build(s);
        loop->sender->SendRaw(packets[0]);  // the leader: the next reads point into the frame
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A payload packet's header of the frame handed over (a late packet, whatever its
        // size), then far too many bytes.
        gvsptest::Bytes hostile(size, 0x41);
        std::copy_n(loop->sender->Build(first)[1].begin(), 8, hostile.begin());
        loop->sender->SendRaw(hostile);
        // Read before the frame's packets follow: with a small receive buffer the largest
        // datagram would leave no room for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (std::size_t i = 1; i < packets.size(); ++i) loop->sender->SendRaw(packets[i]);
        ASSERT_TRUE(loop->sink.WaitFor(std::size_t(block)));
        const auto got = loop->sink.Frames().back();
        EXPECT_FALSE(got.info.incomplete);
        EXPECT_EQ(got.bytes, gvsptest::GvspSender::Image(s));
    }
    EXPECT_EQ(loop->receiver->Counters().rejected, std::size(sizes));
    loop->ExpectEveryPacketAccounted();
}

TEST_P(Receiver, StopHandsOverTheOpenFrameAndEndsTheThread) {
    auto loop = Make(1500, 64 * 48);
    FrameScript s;
    s.dropTrailer = true;
    loop->sender->AnswerResends(false);
    loop->sender->Send(s);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop->receiver->Stop();
    auto got = loop->sink.Frames();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].info.incomplete);
    EXPECT_EQ(got[0].info.status, IMAGE_MISSING_TRAILER);
    loop->receiver->Stop();  // twice: nothing more
}

TEST_P(Receiver, StartedAgainAfterStopItTakesTheFramesThatFollow) {
    auto loop = Make(1500, 64 * 48);
    uint64_t block = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        for (int i = 0; i < 3; ++i) {
            FrameScript s;
            s.blockId = ++block;
            loop->sender->Send(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the ring hands over a block or more
        }
        ASSERT_TRUE(loop->sink.WaitFor(std::size_t(block)));
        loop->receiver->Stop();
        loop->receiver->Start();
    }
    for (const auto& f : loop->sink.Frames()) EXPECT_FALSE(f.info.incomplete);
}

// The packet ring is sized from the stream: a few frames, with a floor and a cap, in blocks
// that hand a frame over in a few wake-ups.
TEST(PacketRing, SizeFollowsTheStreamsPayload) {
    constexpr std::size_t MiB = 1u << 20;
    const struct {
        const char* name;
        std::size_t payload;
        uint32_t packet;
        std::size_t bytesAtLeast, bytesAtMost, blockBytes;
    } cases[] = {
        {"320x240 Mono8: the floor", 320 * 240, 1500, 4 * MiB, 4 * MiB, MiB / 2},
        {"2048x2048 Mono8: four frames", 2048 * 2048, 1500, 16 * MiB, 20 * MiB, 2 * MiB},
        {"jumbo packets", 2048 * 2048, 9000, 16 * MiB, 18 * MiB, 2 * MiB},
        {"64 MiB frames: the cap", 64 * MiB, 1500, 64 * MiB, 64 * MiB, 2 * MiB},
        {"payload unknown: the buffer asked for", 0, 1500, 8 * MiB, 8 * MiB, MiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RingGeometry g = PacketRingGeometry(c.payload, c.packet, c.payload ? 64 << 20 : 8 << 20);
        EXPECT_GE(g.blocks * g.blockBytes, c.bytesAtLeast);
        EXPECT_LE(g.blocks * g.blockBytes, c.bytesAtMost);
        EXPECT_EQ(g.blockBytes, c.blockBytes);
        EXPECT_GE(g.blocks, 4u);
    }
}
