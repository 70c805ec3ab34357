/*
 * Receives a GigE Vision stream on a UDP socket and feeds it to the reassembler from one thread.
 * Each turn of Run asks the reassembler for the places of the next packets, reads a batch straight
 * into them, sorts out in a first pass what landed wrongly, and hands everything over in a second.
 * Time-outs, delivery and counters follow each batch, even an empty one. The constructor prepares
 * the socket, and Start and Stop share a mutex and may alternate. The reassembler is driven from
 * the receive thread, which also sends resend requests.
 */
#include "gige/GigeStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "korvantis/Exception.h"
#include "korvantis/Logging.h"

namespace Korvantis::gige {

namespace {

constexpr std::size_t kBatch = 32;
constexpr std::size_t kSpill = 9216 + 64;   // more than a jumbo packet's payload
// Goes into tv_usec as 10 * 1000 = 10000, which must stay below a million, so this must stay under
// 1000.
constexpr int kWaitMs = 10;                 // longest a read waits: time-outs and Stop are checked as often

// Steady, so that setting the system's clock neither fires nor delays a time-out.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Call it right after the failed call, before anything else can change errno.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

GigeStreamReceiver::GigeStreamReceiver(detail::IFrameSink& sink, const GigeStreamOptions& options, GvspResendFn resend)
    : sink_(sink),
      reassembler_(sink, options.gvsp,
                   [this, resend = std::move(resend)](uint64_t block, uint32_t first, uint32_t last, bool ext) {
                       // Reads options_ and fd_, which are initialised after reassembler_, so it
                       // must not run before the constructor is done.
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
    // The forced size may pass the system's limit but needs a privilege. The fallback is capped by
    // the kernel without an error, hence the size is read back below.
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &want, sizeof want) != 0)
        (void)::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &want, sizeof want);
    socklen_t len = sizeof receiveBuffer_;
    if (::getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, &len) != 0) receiveBuffer_ = 0;
    // For example, 64 MiB granted in full reads back as 128 MiB and is halved to 64 again.
    receiveBuffer_ /= 2;  // Linux reports twice the payload room (it counts its bookkeeping)

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(options.localAddress);
    local.sin_port = htons(options.localPort);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        // Built before close, which may overwrite errno. The socket is closed by hand because the
        // destructor does not run when the constructor throws.
        const std::string message = Errno("Cannot bind the stream socket");
        ::close(fd_);
        KORV_THROW(KORV_ERR_IO, message);
    }
    // Asks for the address actually bound: with localPort 0 the kernel chose the port.
    socklen_t size = sizeof local;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size);
    localPort_ = ntohs(local.sin_port);
    Log::Write(LOG_LEVEL_INFO, "GigE Vision stream on port " + std::to_string(localPort_) + ", receive buffer " +
                                   std::to_string(receiveBuffer_) + " bytes (asked for " + std::to_string(want) + ")");
}

GigeStreamReceiver::~GigeStreamReceiver() {
    // The thread must be gone before the descriptor is closed, since it reads from it and sends on
    // it.
    Stop();
    ::close(fd_);
}

void GigeStreamReceiver::Start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    // Cleared before the thread exists; left over from an earlier Stop, it would end the new
    // thread at once.
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

// Joins while holding mutex_, so neither this nor Start may be called from the receive thread,
// which includes the resend function: the join would never return.
void GigeStreamReceiver::Stop() {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();  // within kWaitMs
}

void GigeStreamReceiver::Run() {
    struct Message {
        uint8_t header[kGvspExtendedHeaderSize];
        uint8_t spill[kSpill];
        uint8_t gathered[kGvspExtendedHeaderSize + kSpill];
        iovec iov[3];
        sockaddr_in from;
        GvspReassembler::Slot slot;
        bool hasSlot;
        bool structural;  // header and size say it is the slot's packet
        std::size_t gatheredSize;
    };
    // On the heap, as 32 messages of over 18 kB each take more than half a megabyte. Allocated
    // once and reused by each batch.
    std::vector<Message> messages(kBatch);
    std::vector<mmsghdr> headers(kBatch);
    GvspReassembler::Slot slots[kBatch];
    // Converted once to network order, to compare directly with the sender's address. 0 stays 0
    // and still means any.
    const uint32_t source = htonl(options_.sourceAddress);
    const uint16_t sourcePort = htons(options_.sourcePort);

    while (!stop_.load(std::memory_order_relaxed)) {
        {
            std::size_t predicted = 0;
            reassembler_.NextSlots(slots, kBatch, predicted);
            // A batch ends one packet past the predicted places (the trailer, say), so that the
            // next batch can aim at the next frame, once its leader opened it.
            const unsigned batch = unsigned(predicted ? std::min(kBatch, predicted + 1) : 1);
            // With 5 predicted places the batch is 6: five scattered reads and one gathered whole.
            // With none it is 1, with 32 it stays 32.
            for (std::size_t i = 0; i < batch; ++i) {
                Message& m = messages[i];
                m.hasSlot = i < predicted;
                msghdr& h = headers[i].msg_hdr;
                // Reset each time because the kernel writes the address length and flags back into
                // it.
                h = msghdr{};
                h.msg_name = &m.from;
                h.msg_namelen = sizeof m.from;
                h.msg_iov = m.iov;
                if (m.hasSlot) {
                    m.slot = slots[i];
                    // The first piece is exactly one header long, so the payload starts at its
                    // place in the frame. A packet with another header size lands shifted and is
                    // caught in the first pass.
                    m.iov[0] = {m.header, m.slot.headerSize};
                    m.iov[1] = {m.slot.data, m.slot.size};
                    m.iov[2] = {m.spill, kSpill};
                    h.msg_iovlen = 3;
                } else {
                    m.iov[0] = {m.gathered, sizeof m.gathered};
                    h.msg_iovlen = 1;
                }
            }
            // Blocks until the first packet (or kWaitMs), then takes what else is queued.
            const int n = ::recvmmsg(fd_, headers.data(), batch, MSG_WAITFORONE, nullptr);
            // The read may have waited while Stop was called. What it brought is then neither
            // placed nor counted.
            if (stop_.load(std::memory_order_relaxed)) break;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                Log::Write(LOG_LEVEL_WARN, Errno("GigE Vision stream receive failed"));
            const int64_t now = NowMs();
            // First pass: every packet that did not land where it was expected is gathered into
            // one piece before the second pass writes into any frame buffer.
            for (int i = 0; i < n; ++i) {
                Message& m = messages[i];
                const std::size_t size = headers[i].msg_len;
                const bool foreign = (source && m.from.sin_addr.s_addr != source) || (sourcePort && m.from.sin_port != sourcePort);
                // A truncated datagram has lost its end, so it is refused like one from another
                // sender.
                if (foreign || (headers[i].msg_hdr.msg_flags & MSG_TRUNC)) {
                    m.gatheredSize = SIZE_MAX;  // counted, not read
                    m.structural = false;
                    continue;
                }
                if (!m.hasSlot) {
                    m.gatheredSize = size;
                    m.structural = false;
                    continue;
                }
                GvspHeader gh;
                const std::size_t hs = m.slot.headerSize;
                // The size test comes first: it ensures a complete header and at least one payload
                // byte, and keeps size - hs from wrapping. Short headers carry only the low 16
                // bits of the block ID, so block 70000 arrives as 4464.
                m.structural = size > hs && size - hs <= m.slot.size && ParseGvspHeader(m.header, hs, gh) &&
                               gh.size == hs && gh.format == kGvspPayload && gh.packetId == m.slot.packetId &&
                               (gh.extendedIds ? gh.blockId == m.slot.blockId : gh.blockId == (m.slot.blockId & 0xFFFF));
                // Suppose packets 6 and 7 arrive swapped, each in the other's place. Writing one
                // home at once would destroy the other, so both are copied out first.
                if (!m.structural) {
                    std::size_t at = std::min(size, hs);
                    std::memcpy(m.gathered, m.header, at);
                    const std::size_t inSlot = std::min(size - at, m.slot.size);
                    std::memcpy(m.gathered + at, m.slot.data, inSlot);
                    at += inSlot;
                    const std::size_t inSpill = std::min(size - at, kSpill);
                    std::memcpy(m.gathered + at, m.spill, inSpill);
                    m.gatheredSize = at + inSpill;
                }
            }
            for (int i = 0; i < n; ++i) {
                Message& m = messages[i];
                // Structural packets leave gatheredSize untouched, so it may still hold SIZE_MAX
                // from an earlier batch; hence the second condition. The reassembler never sees
                // refused packets, so they are counted here.
                if (m.gatheredSize == SIZE_MAX && !m.structural) {
                    auto& c = reassembler_.Counters();
                    ++c.received;
                    ++c.rejected;
                    continue;
                }
                if (m.structural) {
                    GvspHeader gh;
                    // Parsed again because the first pass does not keep the header.
                    ParseGvspHeader(m.header, m.slot.headerSize, gh);
                    const std::size_t payload = headers[i].msg_len - m.slot.headerSize;
                    if (reassembler_.OnPacketInSlot(gh, m.slot, payload, now)) {
                        inPlace_.fetch_add(1, std::memory_order_relaxed);
                        continue;
                    }
                    // Not taken where it lies (a duplicate, say): hand it over whole.
                    std::memcpy(m.gathered, m.header, m.slot.headerSize);
                    std::memcpy(m.gathered + m.slot.headerSize, m.slot.data, payload);
                    m.gatheredSize = m.slot.headerSize + payload;
                }
                reassembler_.OnPacket(m.gathered, m.gatheredSize, now);
            }
        }
        // Reached after a read that timed out too, so time-outs run on a silent stream. The clock
        // is read afresh because handling the batch took time.
        reassembler_.Tick(NowMs());
        reassembler_.Deliver();
        Publish();
    }
    // Done on this thread before it ends, so that once Stop has joined it the sink gets no more
    // calls. The second Publish takes in what the flush counted.
    reassembler_.Flush();
    Publish();
}

// Runs on the receive thread, so it sends without waiting and ignores failure: a request that
// cannot go out at once is dropped.
void GigeStreamReceiver::SendResend(uint64_t block, uint32_t first, uint32_t last, bool ext) {
    if (!options_.resendAddress) return;
    // After 65535 the 16-bit counter wraps to 0 and goes on at 1.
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
    detail::PacketCounters* out = sink_.Packets();
    if (!out) return;
    const GvspCounters& c = reassembler_.Counters();
    // Running totals are stored, not added, so repeating a call is harmless. Relaxed stores are
    // not ordered among themselves: a reader may see values from two batches together.
    out->total.store(c.received, std::memory_order_relaxed);
    out->failed.store(c.failed + c.rejected, std::memory_order_relaxed);
    out->resent.store(c.resent, std::memory_order_relaxed);
    out->resendRequests.store(c.resendRequests, std::memory_order_relaxed);
    out->kept.store(true, std::memory_order_relaxed);
}

}  // namespace Korvantis::gige
