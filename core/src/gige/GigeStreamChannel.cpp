/*
 * Opens, closes and measures a device's stream channel through GVCP register accesses. The
 * constructor settles the packet size, gathers the receiver's options from registers, the sink's
 * pool and the resend settings, then binds the receiver, points the device at it and starts it, in
 * that order. Stop ends the receive thread first and closes the channel after.
 * DiscoverGvspPacketSize uses a socket of its own but the same channel registers, so it measures
 * only while the channel is closed, and it returns a size without applying it. Both take their
 * upper limit from InterfaceMtu.
 */
#include "gige/GigeStreamChannel.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "gige/Gvcp.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"

namespace Korvantis::gige {

namespace {

// Stream channel 0 and the time stamp clock, beside the bootstrap registers of Gvcp.h.
constexpr uint32_t kScpd0 = 0x0D08, kScsp0 = 0x0D1C;
constexpr uint32_t kTickFrequencyHigh = 0x093C, kTickFrequencyLow = 0x0940;
// Flag bits in the same register as the packet size, which fills the low 16 bits; sizes are capped
// at 0xFFFF so that they cannot spill into the flags.
constexpr uint32_t kScpsFireTest = 0x80000000u, kScpsDoNotFragment = 0x40000000u;
constexpr uint32_t kMinPacket = 576;
constexpr const char* kLog = LogCategory::kGigeStream;
// Packet size discovery: each test packet is awaited this long, among at most kMaxStrayPackets
// other datagrams; at most kMaxTestPackets are asked for (two probes and a binary search over
// 576 .. 65535 bytes take 16), all within kDiscoveryBudget.
constexpr auto kTestPacketWait = std::chrono::milliseconds(200);
constexpr unsigned kMaxStrayPackets = 64;
constexpr unsigned kMaxTestPackets = 24;
constexpr auto kDiscoveryBudget = std::chrono::seconds(5);

// Any Exception gives the fallback, whatever its cause, so this suits only registers the stream
// can do without; SCPS is read with ReadReg, which lets the failure through.
uint32_t ReadOr(GvcpClient& client, uint32_t address, uint32_t fallback) {
    try {
        return client.ReadReg(address);
    } catch (const Exception&) {
        return fallback;  // an optional register the device lacks
    }
}

}  // namespace

// Walks the host's IPv4 addresses and asks the kernel for the MTU of the first interface that
// holds ip. If the list, the socket or the query fails, or no address matches, the initial 1500
// stands.
uint32_t InterfaceMtu(uint32_t ip) {
    uint32_t mtu = 1500;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return mtu;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        if (ntohl(reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr) != ip) continue;
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq req{};
        // req is zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
        // terminated.
        std::strncpy(req.ifr_name, a->ifa_name, IFNAMSIZ - 1);
        if (fd >= 0 && ::ioctl(fd, SIOCGIFMTU, &req) == 0 && req.ifr_mtu > 0) mtu = uint32_t(req.ifr_mtu);
        if (fd >= 0) ::close(fd);
        break;
    }
    ::freeifaddrs(list);
    return mtu;
}

// client is kept by reference and Stop writes to it again, from the destructor too, so it must
// outlive this object.
GigeStreamChannel::GigeStreamChannel(GvcpClient& client, std::shared_ptr<detail::IFrameSink> sink,
                                     const ResendSettings& resend, bool deviceResends,
                                     std::shared_ptr<PacketCounters> counters)
    : client_(client), sink_(std::move(sink)) {
    GigeStreamOptions o;
    o.localAddress = client.LocalIp();
    o.sourceAddress = client.PeerIp();
    // 0, also the result when the register cannot be read, leaves the sender's port open: the
    // receiver's packet filter then omits its source port check.
    o.sourcePort = uint16_t(ReadOr(client, kScsp0, 0) & 0xFFFF);
    const uint32_t scps = client.ReadReg(reg::Scps0);
    uint32_t packet = scps & 0xFFFF;
    // Capped to what the 16-bit size field can hold: a loopback MTU of 65536 becomes 65535.
    const uint32_t mtu = std::min<uint32_t>(InterfaceMtu(o.localAddress), 0xFFFF);
    if (packet == 0 || packet > mtu) {
        // A packet the interface cannot carry would never arrive whole: start with one that fits.
        packet = std::max(kMinPacket, std::min(packet ? packet : 1500, mtu));
        // Keeps the device's other flags but clears the fire-test bit. With an MTU of 1500,
        // 0x40002328 (9000 bytes, do not fragment) becomes 0x400005DC.
        client.WriteReg(reg::Scps0, (scps & 0xFFFF0000u & ~kScpsFireTest) | packet);
        Log::Write(LOG_LEVEL_INFO, kLog,
                   "Stream channel of " + IpText(client.PeerIp()) + ": the device's packet size (" +
                       std::to_string(scps & 0xFFFF) + " bytes) does not fit the interface's MTU of " +
                       std::to_string(mtu) + " bytes; set to " + std::to_string(packet));
    }
    o.gvsp.packetSize = packet;
    // Two 32-bit registers form one 64-bit frequency; a half that cannot be read counts as 0.
    o.gvsp.tickFrequency = (uint64_t(ReadOr(client, kTickFrequencyHigh, 0)) << 32) | ReadOr(client, kTickFrequencyLow, 0);
    const detail::BufferPoolInfo pool = sink_->Pool();
    o.gvsp.bufferCount = unsigned(std::min<std::size_t>(pool.count, std::numeric_limits<unsigned>::max()));
    o.gvsp.bufferSize = pool.bufferSize;
    o.gvsp.resend = resend.resend && deviceResends;
    if (resend.resend && !deviceResends)
        Log::Write(LOG_LEVEL_INFO, LogCategory::kGigeStream,
                   "GigE Vision stream: the device cannot resend packets (GVCP capability); lost packets are not asked for");
    o.gvsp.maxResendRequests = resend.maxResendRequests;
    o.gvsp.resendTimeoutMs = resend.resendTimeoutMs;
    o.gvsp.maxResendBuffers = resend.maxResendBuffers;
    o.resendAddress = client.PeerIp();
    o.resendPort = client.PeerPort();
    o.counters = std::move(counters);
    // KORVANTIS_GEV_STREAM=socket reads the stream from its UDP socket, never a packet ring.
    const char* read = std::getenv("KORVANTIS_GEV_STREAM");
    o.packetRing = !(read && std::strcmp(read, "socket") == 0);
    // Construction binds the socket, so LocalPort is known before the device is told of it. The
    // null resend function makes the receiver send its requests itself, to resendAddress and
    // resendPort.
    receiver_ = std::make_unique<GigeStreamReceiver>(*sink_, o, nullptr);
    // The address goes before the port: a non-zero port opens the channel, and the destination
    // must be set by then.
    client.WriteReg(reg::Scda0, o.localAddress);
    client.WriteReg(reg::Scp0, receiver_->LocalPort());
    // The receiver is already bound, so packets that come before its thread runs wait in the
    // socket's queue or the ring.
    receiver_->Start();
    Log::Write(LOG_LEVEL_INFO, kLog,
               "Stream channel of " + IpText(client.PeerIp()) + " to " + IpText(o.localAddress) + ":" +
                   std::to_string(receiver_->LocalPort()) + ": packets of " + std::to_string(packet) +
                   " bytes (interface MTU " + std::to_string(mtu) + "), delay " +
                   std::to_string(ReadOr(client, kScpd0, 0)) + " ticks, timestamp clock " +
                   std::to_string(o.gvsp.tickFrequency) + " Hz, " + (o.packetRing ? "packet ring" : "socket") +
                   " read path asked for, resend " +
                   (o.gvsp.resend ? "on (up to " + std::to_string(o.gvsp.maxResendRequests) + " requests, " +
                                        std::to_string(o.gvsp.resendTimeoutMs) + " ms)"
                                  : std::string("off")));
}

GigeStreamChannel::~GigeStreamChannel() {
    try {
        Stop();
    } catch (...) {
    }
}

void GigeStreamChannel::Stop(bool deviceReachable) {
    if (stopped_) return;
    // Set before the work, so a later call, such as the destructor's, neither repeats the register
    // write nor touches a device reported gone.
    stopped_ = true;
    // Joins the receive thread, which flushes the reassembler and publishes the last counters
    // before it ends.
    receiver_->Stop();
    if (!deviceReachable) {
        Log::Write(LOG_LEVEL_DEBUG, kLog, "Stream channel of " + IpText(client_.PeerIp()) + " left as it is: the device is gone");
        return;
    }
    try {
        client_.WriteReg(reg::Scp0, 0);  // closes the channel
        Log::Write(LOG_LEVEL_DEBUG, kLog, "Stream channel of " + IpText(client_.PeerIp()) + " closed");
    } catch (const Exception& e) {
        Log::Write(LOG_LEVEL_WARN, kLog, std::string("Closing the stream channel failed: ") + e.GetErrorMessage());
    }
}

// Tries the largest size first, then the smallest, and searches between them only if the first
// fails and the second passes.
uint32_t DiscoverGvspPacketSize(GvcpClient& client) {
    const uint32_t local = client.LocalIp();
    const uint32_t mtu = std::min<uint32_t>(InterfaceMtu(local), 0xFFFF);
    const uint32_t scps = client.ReadReg(reg::Scps0);
    const uint32_t current = scps & 0xFFFF;
    if (client.ReadReg(reg::Scp0) & 0xFFFF) {  // the channel streams: leave it be
        Log::Write(LOG_LEVEL_INFO, kLog, "Packet size of " + IpText(client.PeerIp()) + " not measured: its channel streams");
        return std::min(current, mtu);
    }

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) KORV_THROW(KORV_ERR_IO, "Cannot open a socket for test packets");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(local);
    socklen_t len = sizeof a;
    // The port is left 0 for the kernel to choose; getsockname writes the choice back into a, from
    // where it goes to SCP below.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        KORV_THROW(KORV_ERR_IO, "Cannot bind a socket for test packets");
    }
    // One test packet of `size` bytes (IP + UDP + GVSP) within kTestPacketWait; false also
    // once the attempts or the time are spent.
    using Clock = std::chrono::steady_clock;
    const auto budgetEnd = Clock::now() + kDiscoveryBudget;
    unsigned asked = 0;
    bool spent = false;
    // Larger than any UDP datagram, so recv reports the true length, on which the size check
    // relies.
    std::vector<uint8_t> buffer(0x10000);
    const auto fires = [&](uint32_t size) {
        if (asked == kMaxTestPackets || Clock::now() >= budgetEnd) {
            spent = true;
            return false;
        }
        ++asked;
        uint8_t drain[16];
        // Empties the queue of late packets from earlier tests. The short buffer is enough, since
        // recv discards the rest of a datagram; the count keeps a steady sender from holding the
        // loop.
        for (unsigned i = 0; i < kMaxStrayPackets && ::recv(fd, drain, sizeof drain, MSG_DONTWAIT) >= 0; ++i) {
        }
        client.WriteReg(reg::Scps0, kScpsFireTest | kScpsDoNotFragment | size);
        const auto deadline = std::min(Clock::now() + kTestPacketWait, budgetEnd);
        bool arrived = false;
        for (unsigned stray = 0; !arrived && stray <= kMaxStrayPackets; ++stray) {
            // Rounded up, so that a last 0.3 ms waits 1 ms instead of turning into a poll that
            // does not wait.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd p{fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) break;
            const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            // Only the exact size counts: a late packet of another test, or any other datagram, is
            // a stray and the wait goes on. The n >= 0 test keeps a failed recv from wrapping
            // around in the cast.
            arrived = n >= 0 && std::size_t(n) + kIpUdpHeaderSize == size;
        }
        if (Log::Passes(LOG_LEVEL_DEBUG, kLog))
            Log::Write(LOG_LEVEL_DEBUG, kLog, "Test packet of " + std::to_string(size) + " bytes from " +
                                                  IpText(client.PeerIp()) + (arrived ? ": arrived" : ": did not arrive"));
        return arrived;
    };
    uint32_t best = 0;
    try {
        client.WriteReg(reg::Scda0, local);
        client.WriteReg(reg::Scp0, ntohs(a.sin_port));
        // Sizes are kept to multiples of 4, so an MTU of 65535 is tried as 65532. When this one
        // passes, a single test packet settles the matter.
        if (fires(mtu & ~3u)) {
            best = mtu & ~3u;
        } else if (fires(kMinPacket)) {
            uint32_t lo = kMinPacket, hi = mtu & ~3u;  // lo passes, hi fails
            // Both ends are multiples of 4, so the loop stops when they are neighbours. While they
            // are at least 8 apart, mid lies strictly between them and each round narrows the
            // range: 576 and 1500 give 1038, rounded down to 1036.
            while (hi - lo > 4) {
                const uint32_t mid = (lo + (hi - lo) / 2) & ~3u;
                (fires(mid) ? lo : hi) = mid;
            }
            best = lo;
        }
        // Closes the channel, then puts back the size and flags the device had, without the
        // fire-test bit; applying the result is left to the caller.
        client.WriteReg(reg::Scp0, 0);
        client.WriteReg(reg::Scps0, scps & ~kScpsFireTest);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    // spent is set only when a test was refused. Refused tests count as failures, so the search
    // runs out quickly and best still holds the largest size that arrived, or 0.
    if (spent)
        Log::Write(LOG_LEVEL_WARN, kLog, "Packet size discovery stopped after " + std::to_string(asked) +
                                       " test packets: the device's test packets do not come as asked");
    if (best == 0) {  // no test packets: what the device has, if it fits
        Log::Write(LOG_LEVEL_INFO, kLog,
                   "Packet size of " + IpText(client.PeerIp()) + ": no test packet arrived; keeps " +
                       std::to_string(std::min(current, mtu)) + " bytes");
        return std::min(current, mtu);
    }
    Log::Write(LOG_LEVEL_INFO, kLog,
               "Packet size of " + IpText(client.PeerIp()) + ": " + std::to_string(best) +
                   " bytes pass (interface MTU " + std::to_string(mtu) + ")");
    return best;
}

}  // namespace Korvantis::gige
