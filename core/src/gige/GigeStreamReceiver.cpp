#include "gige/GigeStreamReceiver.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/filter.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "base/ByteOrder.h"
#include "base/LogHandOff.h"
#include "gige/GvspSocketBatch.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"

namespace Korvantis::gige {

namespace {

constexpr int kWaitMs = 10;                 // longest a socket read waits: time-outs and Stop are checked as often
constexpr int kRingIdleWaitMs = 100;
// A socket read that empties the queue while a frame is still coming waits this long before the
// next, so that one read takes the packets of that time instead of one wake-up per packet; only
// with a receive buffer that holds far more than arrives meanwhile.
constexpr auto kGatherWait = std::chrono::microseconds(1000);
constexpr int kGatherMinBuffer = 8 << 20;        // longest the ring waits while no time-out is due (Stop wakes it)

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// ---- Packet ring ----

constexpr unsigned kRingMinBlocks = 4;
constexpr unsigned kRingFrameBytes = 2048;      // the kernel's bookkeeping unit; packets may be larger
constexpr unsigned kRingBlockTimeoutMs = 4;     // a block with packets is handed over at the latest then
constexpr std::size_t kRingPayloads = 4;                 // frames the ring holds
constexpr std::size_t kRingFloorBytes = 4u << 20, kRingCapBytes = 64u << 20;
constexpr std::size_t kRingMinBlockBytes = 512u << 10, kRingMaxBlockBytes = 2u << 20;
constexpr std::size_t kRingPacketOverhead = 96;          // tpacket3_hdr, sockaddr_ll, alignment

}  // namespace

RingGeometry PacketRingGeometry(std::size_t payloadSize, uint32_t packetSize, int receiveBufferBytes) {
    const std::size_t limit = std::min(kRingCapBytes, std::size_t(std::max(receiveBufferBytes, 0)));
    std::size_t bytes = limit;
    if (payloadSize > 0) {
        // A frame's packets as the ring stores them: each in its slot with the kernel's header.
        const std::size_t stride = packetSize > kIpUdpHeaderSize + kGvspHeaderSize + 64 ? packetSize - kIpUdpHeaderSize - kGvspHeaderSize : 1436;
        const std::size_t packets = (payloadSize + stride - 1) / stride + 2;
        const std::size_t frame = packets * (std::size_t(packetSize) + kRingPacketOverhead);
        bytes = std::min(std::max(kRingPayloads * std::min(frame, kRingCapBytes), kRingFloorBytes), std::max(limit, kRingFloorBytes));
    }
    RingGeometry g;
    g.blockBytes = kRingMaxBlockBytes;
    while (g.blockBytes > kRingMinBlockBytes && bytes / g.blockBytes < 2 * kRingMinBlocks) g.blockBytes /= 2;
    g.blocks = std::max<std::size_t>(kRingMinBlocks, bytes / g.blockBytes);
    g.retireMs = kRingBlockTimeoutMs;
    return g;
}

namespace {
constexpr std::size_t kDeliverEvery = 32;       // packets between two hand-overs of done frames


// The index of the interface that holds the IPv4 address (host byte order); 0 when none does.
unsigned InterfaceOf(uint32_t address) {
    ifaddrs* list = nullptr;
    if (!address || ::getifaddrs(&list) != 0) return 0;
    unsigned index = 0;
    for (ifaddrs* a = list; a && !index; a = a->ifa_next)
        if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET &&
            ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr) == address)
            index = ::if_nametoindex(a->ifa_name);
    ::freeifaddrs(list);
    return index;
}

// Classic BPF over a packet from its IPv4 header on: IPv4 UDP from the device to our address
// and port. Every value is compared in host byte order (the loads convert).
std::vector<sock_filter> StreamFilter(uint32_t local, uint16_t port, uint32_t source, uint16_t sourcePort) {
    std::vector<sock_filter> f;
    std::vector<std::size_t> toDrop;  // conditional jumps whose false branch drops
    auto stmt = [&](uint16_t code, uint32_t k) { f.push_back(BPF_STMT(code, k)); };
    auto require = [&](uint32_t k) {  // A == k, else drop
        toDrop.push_back(f.size());
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, k, 0, 0));
    };
    stmt(BPF_LD | BPF_B | BPF_ABS, 0);
    stmt(BPF_ALU | BPF_AND | BPF_K, 0xF0);
    require(0x40);
    stmt(BPF_LD | BPF_B | BPF_ABS, 9);
    require(IPPROTO_UDP);
    if (source) {
        stmt(BPF_LD | BPF_W | BPF_ABS, 12);
        require(source);
    }
    if (local) {
        stmt(BPF_LD | BPF_W | BPF_ABS, 16);
        require(local);
    }
    stmt(BPF_LDX | BPF_B | BPF_MSH, 0);  // X = the IPv4 header's length
    stmt(BPF_LD | BPF_H | BPF_IND, 2);
    require(port);
    if (sourcePort) {
        stmt(BPF_LD | BPF_H | BPF_IND, 0);
        require(sourcePort);
    }
    stmt(BPF_RET | BPF_K, 0x40000);  // the whole packet
    const std::size_t drop = f.size();
    stmt(BPF_RET | BPF_K, 0);
    for (std::size_t at : toDrop) f[at].jf = uint8_t(drop - at - 1);
    return f;
}

bool AttachFilter(int fd, std::vector<sock_filter> program) {
    const sock_fprog fprog{uint16_t(program.size()), program.data()};
    return ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &fprog, sizeof fprog) == 0;
}

// The UDP payload of an IPv4 packet of `captured` bytes, or false when its headers are not
// those of a whole, unfragmented UDP datagram from the device to our port. Applies what the
// host's own IP and UDP input would before a socket read the datagram.
bool UdpPayload(const uint8_t* ip, std::size_t captured, uint32_t source, uint16_t sourcePort, uint16_t port,
                const uint8_t*& payload, std::size_t& size) {
    if (captured < 20 || ip[0] >> 4 != 4) return false;
    const std::size_t ihl = std::size_t(ip[0] & 0x0F) * 4;
    const std::size_t total = LoadBe16(ip + 2);
    if (ihl < 20 || total < ihl + 8 || total > captured || ip[9] != IPPROTO_UDP) return false;
    if (LoadBe16(ip + 6) & 0x3FFF) return false;  // more fragments, or a fragment's offset
    uint32_t sum = 0;
    for (std::size_t i = 0; i < ihl; i += 2) sum += LoadBe16(ip + i);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    if (sum != 0xFFFF) return false;
    if (source && LoadBe32(ip + 12) != source) return false;
    const uint8_t* udp = ip + ihl;
    const std::size_t length = LoadBe16(udp + 4);
    if ((sourcePort && LoadBe16(udp) != sourcePort) || LoadBe16(udp + 2) != port) return false;
    if (length < 8 || length > total - ihl) return false;  // shorter: the rest is padding
    payload = udp + 8;
    size = length - 8;
    return true;
}

}  // namespace

struct GigeStreamReceiver::PacketRing {
    int fd = -1;
    int wake = -1;  // Stop's wake-up
    uint8_t* map = nullptr;
    std::size_t blocks = 0;
    std::size_t blockBytes = 0;
    std::size_t next = 0;  // the block the kernel hands over next: kept from one run to the next
    ~PacketRing() {
        if (map) ::munmap(map, blocks * blockBytes);
        if (fd >= 0) ::close(fd);
        if (wake >= 0) ::close(wake);
    }
    tpacket_block_desc* Block(std::size_t i) const {
        return reinterpret_cast<tpacket_block_desc*>(map + i * blockBytes);
    }
    bool Ready(std::size_t i) const {
        return __atomic_load_n(&Block(i)->hdr.bh1.block_status, __ATOMIC_ACQUIRE) & TP_STATUS_USER;
    }
    void Release(std::size_t i) { __atomic_store_n(&Block(i)->hdr.bh1.block_status, TP_STATUS_KERNEL, __ATOMIC_RELEASE); }

    // The ring for the stream's packets, or null (why says why) when it cannot be set up.
    static std::unique_ptr<PacketRing> Open(const GigeStreamOptions& o, uint16_t port, std::string& why) {
        const unsigned index = InterfaceOf(o.localAddress);
        if (!index) {
            why = "no interface holds the stream's address";
            return nullptr;
        }
        auto ring = std::make_unique<PacketRing>();
        // Protocol 0: nothing enters before bind, after the filter is in place.
        ring->fd = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (ring->fd < 0) {
            why = Errno("no packet socket");
            return nullptr;
        }
        ring->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (ring->wake < 0) {
            why = Errno("no wake-up event");
            return nullptr;
        }
        const int version = TPACKET_V3;
        if (!AttachFilter(ring->fd, StreamFilter(o.localAddress, port, o.sourceAddress, o.sourcePort)) ||
            ::setsockopt(ring->fd, SOL_PACKET, PACKET_VERSION, &version, sizeof version) != 0) {
            why = Errno("packet socket set-up failed");
            return nullptr;
        }
        const RingGeometry geometry = PacketRingGeometry(o.gvsp.bufferSize, o.gvsp.packetSize, o.receiveBufferBytes);
        const std::size_t blockBytes = geometry.blockBytes;
        std::size_t blocks = geometry.blocks;
        for (;; blocks /= 2) {
            tpacket_req3 req{};
            req.tp_block_size = unsigned(blockBytes);
            req.tp_block_nr = unsigned(blocks);
            req.tp_frame_size = kRingFrameBytes;
            req.tp_frame_nr = unsigned(blocks * (blockBytes / kRingFrameBytes));
            req.tp_retire_blk_tov = geometry.retireMs;
            if (::setsockopt(ring->fd, SOL_PACKET, PACKET_RX_RING, &req, sizeof req) == 0) break;
            if (errno != ENOMEM || blocks / 2 < kRingMinBlocks) {
                why = Errno("no packet ring");
                return nullptr;
            }
        }
        void* map = ::mmap(nullptr, blocks * blockBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring->fd, 0);
        if (map == MAP_FAILED) {
            why = Errno("cannot map the packet ring");
            return nullptr;
        }
        ring->map = static_cast<uint8_t*>(map);
        ring->blocks = blocks;
        ring->blockBytes = blockBytes;
        sockaddr_ll at{};
        at.sll_family = AF_PACKET;
        at.sll_protocol = htons(ETH_P_IP);
        at.sll_ifindex = int(index);
        if (::bind(ring->fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
            why = Errno("cannot bind the packet socket");
            return nullptr;
        }
        return ring;
    }
};

GigeStreamReceiver::GigeStreamReceiver(detail::IFrameSink& sink, const GigeStreamOptions& options, GvspResendFn resend)
    : reassembler_(sink, options.gvsp,
                   [this, resend = std::move(resend)](uint64_t block, uint32_t first, uint32_t last, bool ext) {
                       if (resend) resend(block, first, last, ext);
                       else SendResend(block, first, last, ext);
                   }),
      options_(options) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) KORV_THROW(KORV_ERR_IO, Errno("Cannot open the stream socket"));
    // Reads block (one system call per wake-up, none to poll) for at most kWaitMs.
    const timeval wait{0, kWaitMs * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // As large a receive buffer as the process may have: frames arrive in bursts at line rate.
    const int want = options.receiveBufferBytes;
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &want, sizeof want) != 0)
        (void)::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &want, sizeof want);
    socklen_t len = sizeof receiveBuffer_;
    if (::getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, &len) != 0) receiveBuffer_ = 0;
    receiveBuffer_ /= 2;  // Linux reports twice the payload room (it counts its bookkeeping)

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(options.localAddress);
    local.sin_port = htons(options.localPort);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        const std::string message = Errno("Cannot bind the stream socket");
        ::close(fd_);
        KORV_THROW(KORV_ERR_IO, message);
    }
    socklen_t size = sizeof local;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size);
    localPort_ = ntohs(local.sin_port);
    std::string why = "not asked for";
    if (options.packetRing) ring_ = PacketRing::Open(options, localPort_, why);
    if (ring_) {
        // The ring takes the stream's packets; the socket keeps the port and sends, and drops
        // what it would queue.
        if (AttachFilter(fd_, {BPF_STMT(BPF_RET | BPF_K, 0)})) {
            uint8_t scrap[64];
            while (::recv(fd_, scrap, sizeof scrap, MSG_DONTWAIT) >= 0) {
            }
            receiveBuffer_ = int(ring_->blocks * ring_->blockBytes);
            Log::Write(LOG_LEVEL_INFO, LogCategory::kGigeStream,
                       "GigE Vision stream on port " + std::to_string(localPort_) + ", packet ring of " +
                           std::to_string(ring_->blocks) + " blocks of " + std::to_string(ring_->blockBytes) +
                           " bytes (retired after " + std::to_string(kRingBlockTimeoutMs) + " ms)");
            return;
        }
        why = Errno("cannot filter the stream socket");
        ring_.reset();
    }
    Log::Write(LOG_LEVEL_INFO, LogCategory::kGigeStream,
               "GigE Vision stream on port " + std::to_string(localPort_) + ", receive buffer " +
                   std::to_string(receiveBuffer_) + " bytes (asked for " + std::to_string(want) + "); no packet ring: " + why);
}

GigeStreamReceiver::~GigeStreamReceiver() {
    Stop();
    ::close(fd_);
}

void GigeStreamReceiver::Start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

void GigeStreamReceiver::Stop() {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stop_ = true;
    if (ring_) {
        const uint64_t one = 1;
        (void)!::write(ring_->wake, &one, sizeof one);
    }
    thread_.join();  // the ring wakes at once, a socket read ends within kWaitMs
    if (ring_) {
        uint64_t drained;
        (void)!::read(ring_->wake, &drained, sizeof drained);
    }
}

void GigeStreamReceiver::Run() {
    // Log receivers are application code, which may end this stream and so join this thread.
    const detail::LogHandOff handOff;
    if (ring_) RunRing();
    else RunSocket();
    reassembler_.Flush();
    Publish();
}

void GigeStreamReceiver::RunRing() {
    PacketRing& ring = *ring_;
    pollfd wait[2] = {{ring.fd, POLLIN, 0}, {ring.wake, POLLIN, 0}};
    std::size_t& current = ring.next;
    const uint16_t port = localPort_;
    while (!stop_.load(std::memory_order_relaxed)) {
        // Woken when the kernel hands a block over (full, or its time-out passed), when a
        // time-out of the reassembler is due, or by Stop; no wake-up while nothing happens.
        if (!ring.Ready(current)) {
            const int64_t due = reassembler_.NextTimeout(NowMs());
            if (::poll(wait, 2, due < 0 ? kRingIdleWaitMs : int(std::min<int64_t>(due, kRingIdleWaitMs))) > 0 &&
                (wait[0].revents & POLLERR)) {
                // The interface went down, say: taking the error clears it (else poll would
                // return at once, again and again); the ring resumes when the interface is up.
                int error = 0;
                socklen_t size = sizeof error;
                (void)::getsockopt(ring.fd, SOL_SOCKET, SO_ERROR, &error, &size);
            }
        }
        if (stop_.load(std::memory_order_relaxed)) break;
        const int64_t now = NowMs();
        for (std::size_t taken = 0; taken < ring.blocks && ring.Ready(current); ++taken) {
            const tpacket_block_desc* block = ring.Block(current);
            const uint8_t* at = reinterpret_cast<const uint8_t*>(block) + block->hdr.bh1.offset_to_first_pkt;
            for (uint32_t i = 0; i < block->hdr.bh1.num_pkts; ++i) {
                const auto* h = reinterpret_cast<const tpacket3_hdr*>(at);
                const auto* link = reinterpret_cast<const sockaddr_ll*>(at + TPACKET_ALIGN(sizeof(tpacket3_hdr)));
                const uint8_t* payload = nullptr;
                std::size_t size = 0;
                if (link->sll_pkttype == PACKET_OUTGOING) {
                    // The host's own copy of a packet it sends (bound to IPv4 alone, the socket
                    // should see none): the incoming one follows.
                } else if (h->tp_snaplen == h->tp_len &&
                           UdpPayload(at + h->tp_net, h->tp_snaplen, options_.sourceAddress, options_.sourcePort, port, payload, size)) {
                    reassembler_.OnPacket(payload, size, now);
                } else {
                    auto& c = reassembler_.Counters();
                    ++c.received;
                    ++c.rejected;
                }
                if ((i + 1) % kDeliverEvery == 0) reassembler_.Deliver();
                at += h->tp_next_offset;
            }
            ring.Release(current);
            current = (current + 1) % ring.blocks;
            reassembler_.Deliver();
        }
        reassembler_.Tick(now);
        reassembler_.Deliver();
        Publish();
    }
}

void GigeStreamReceiver::RunSocket() {
    GvspSocketBatch batch(options_.gvsp.packetSize, options_.sourceAddress, options_.sourcePort);
    const bool gather = receiveBuffer_ >= kGatherMinBuffer;
    uint64_t inPlace = inPlace_.load(std::memory_order_relaxed);

    while (!stop_.load(std::memory_order_relaxed)) {
        const unsigned reads = batch.Prepare(reassembler_);
        // Blocks until the first packet (or kWaitMs), then takes what else is queued.
        const int n = ::recvmmsg(fd_, batch.Headers(), reads, MSG_WAITFORONE, nullptr);
        if (stop_.load(std::memory_order_relaxed)) break;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            Log::Write(LOG_LEVEL_WARN, Errno("GigE Vision stream receive failed"));
        const int64_t now = NowMs();
        if (n > 0) inPlace += batch.Take(reassembler_, std::size_t(n), now);
        inPlace_.store(inPlace, std::memory_order_relaxed);
        reassembler_.Tick(now);
        reassembler_.Deliver();
        Publish();
        if (gather && n > 0 && unsigned(n) < reads && batch.Predicted() > 0) std::this_thread::sleep_for(kGatherWait);
    }
}

void GigeStreamReceiver::SendResend(uint64_t block, uint32_t first, uint32_t last, bool ext) {
    if (!options_.resendAddress) return;
    if (++requestId_ == 0) requestId_ = 1;  // 0 is not a request ID
    uint8_t packet[kPacketResendMaxSize];
    const std::size_t size = EncodePacketResend(packet, requestId_, 0, block, first, last, ext);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(options_.resendAddress);
    to.sin_port = htons(options_.resendPort);
    (void)::sendto(fd_, packet, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

void GigeStreamReceiver::Publish() {
    PacketCounters* out = options_.counters.get();
    if (!out) return;
    const GvspCounters& c = reassembler_.Counters();
    out->total.store(c.received, std::memory_order_relaxed);
    out->failed.store(c.failed, std::memory_order_relaxed);  // each missing packet once
    out->resent.store(c.resent, std::memory_order_relaxed);
    out->resendRequests.store(c.resendRequests, std::memory_order_relaxed);
}

}  // namespace Korvantis::gige
