#pragma once
// The receiving end of a GigE Vision stream channel: a UDP socket that owns the stream port,
// and one thread that reads the stream's packets and feeds a GvspReassembler. It reads them
// one of two ways.
//
// Packet ring (used when options.packetRing is set, the process may open a packet socket,
// i.e. has CAP_NET_RAW, and the local address belongs to an interface): an AF_PACKET socket
// bound to that interface and to IPv4 alone (so it sees the packets coming in, not the host's
// own going out, which loopback would show too) with a TPACKET_V3 receive ring sized from
// the stream (PacketRingGeometry: a few payloads, fewer where the kernel grants less). A classic BPF filter lets only UDP
// packets from the device's address (and, when known, its source port) to the stream's
// address and port into the ring; anything else, a flood from another sender say, never
// reaches the thread and is not counted. The kernel hands the ring over block by block, when
// a block is full or 4 ms after it took its first packet, so the thread wakes a few times per
// frame rather than once or twice per packet, which is where the socket path spends most of
// its CPU time at a camera's pace; it sleeps while nothing is due (Stop wakes it). Each
// packet's IPv4 and UDP headers are checked as the host's IP input would before its GVSP
// packet goes to the reassembler (IPv4, header checksum, no fragment, lengths consistent
// with what was captured); the rest are counted as rejected. The payload is copied once from
// the ring into the frame buffer: the kernel's copy into the ring replaces its copy into a
// socket read's buffer, so a frame buffer still receives exactly one copy of each byte. The
// UDP socket stays bound (the host then answers no packet with ICMP port unreachable, and
// resend requests go out from it), but a filter that drops everything keeps its queue empty.
// ReceiveBufferSize() is the ring's size; its pages are taken (and cleared by the kernel)
// when the receiver is made, which adds about 10 ms per 4 MiB to a stream's start. The last
// packets of a frame reach the reassembler up to 4 ms after they arrived.
//
// Socket (otherwise, on any failure to set the ring up, or forced: KORVANTIS_GEV_STREAM=socket
// for a camera's stream, options.packetRing = false here): recvmmsg batches on the UDP socket
// (GvspSocketBatch). Zero copy: before each batch the thread asks the reassembler where the
// next payload packets of the newest frame go and points each read's scatter list there
// (header | frame buffer place | spill area), so a payload packet in sequence lands in the
// frame buffer directly. Anything else (leader, trailer, a packet out of order, another
// header size) is gathered from the pieces and placed by one copy. A read's pieces hold the
// stream's packet size (and no less than 9,300 bytes) between them: a larger datagram arrives
// truncated and is rejected. Only datagrams from the device's address (and, when known, its
// source port) are read as GVSP; the rest are dropped and counted nowhere. The socket asks
// for a large receive buffer (SO_RCVBUFFORCE where the process may, else SO_RCVBUF up to the
// system's limit); ReceiveBufferSize() reports what the kernel granted. With 8 MiB or more,
// a read that empties the queue while the newest frame still lacks packets is followed by a
// 1 ms pause, so that the next read takes the packets of that time at once instead of waking
// for each (the frame's last packets then wait up to 1 ms); with less, the
// buffer might overflow meanwhile, and each read follows the last at once.
//
// After each batch (or ring block) the packet counters go to options.counters (PacketCounters):
// failed there counts the packets that never came and those that came unusable.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "gige/GvspReassembler.h"

namespace Korvantis::gige {

// The packet ring for a stream: kRingPayloads frames of payloadSize in packetSize packets as
// the ring stores them, at least 4 MiB and at most 64 MiB (and receiveBufferBytes); blocks of
// 512 KiB to 2 MiB, at least eight where the size allows; a block with packets is handed over
// at the latest retireMs after its first. Payload size 0 (unknown): receiveBufferBytes.
struct RingGeometry {
    std::size_t blockBytes = 0, blocks = 0;
    unsigned retireMs = 0;
};
RingGeometry PacketRingGeometry(std::size_t payloadSize, uint32_t packetSize, int receiveBufferBytes);

// The packet counters of a stream, for its transport-layer node map: total = packets received
// from the device; failed = packets expected in a frame that never came, plus packets received
// that could not be used (malformed, outside their frame, late); resent = packets received in
// answer to a resend request; resendRequests = ranges asked for.
struct PacketCounters {
    std::atomic<uint64_t> total{0}, failed{0}, resent{0}, resendRequests{0};
    void Reset() { total = failed = resent = resendRequests = 0; }
};

struct GigeStreamOptions {
    uint32_t localAddress = 0;     // IPv4, host byte order; 0: every interface
    uint16_t localPort = 0;        // 0: any free port
    uint32_t sourceAddress = 0;    // the device; 0: any sender
    uint16_t sourcePort = 0;       // the device's stream source port; 0: any
    int receiveBufferBytes = 64 << 20;  // socket receive buffer, or packet ring
    bool packetRing = true;             // through a packet ring where the process may
    // Where resend requests go from the stream socket when no resend function is given:
    // the device's control port.
    uint32_t resendAddress = 0;
    uint16_t resendPort = 0;
    GvspStreamConfig gvsp;
    std::shared_ptr<PacketCounters> counters;  // null: kept by the receiver alone
};

class GigeStreamReceiver {
public:
    // Opens and binds the socket (KORV_ERR_IO when it cannot). The sink must outlive Stop().
    // resend (may be empty) runs on the receive thread for each range to ask for again.
    GigeStreamReceiver(detail::IFrameSink& sink, const GigeStreamOptions& options, GvspResendFn resend);
    ~GigeStreamReceiver();
    GigeStreamReceiver(const GigeStreamReceiver&) = delete;
    GigeStreamReceiver& operator=(const GigeStreamReceiver&) = delete;

    uint16_t LocalPort() const { return localPort_; }
    int ReceiveBufferSize() const { return receiveBuffer_; }
    int Socket() const { return fd_; }
    bool UsesPacketRing() const { return ring_ != nullptr; }

    // Starts the receive thread. Stop ends it (within 10 ms), hands the frames still open
    // over as they stand and returns once the sink is no longer called. Both may be called
    // more than once.
    void Start();
    void Stop();

    const GvspCounters& Counters() const { return reassembler_.Counters(); }
    // Packets read and placed without a copy (for the benchmarks).
    uint64_t InPlacePackets() const { return inPlace_.load(std::memory_order_relaxed); }

private:
    struct PacketRing;
    void Run();
    void RunSocket();
    void RunRing();
    void Publish();  // the counters to options_.counters, for the stream's node map
    void SendResend(uint64_t blockId, uint32_t first, uint32_t last, bool extendedIds);

    GvspReassembler reassembler_;
    GigeStreamOptions options_;
    int fd_ = -1;
    std::unique_ptr<PacketRing> ring_;
    uint16_t localPort_ = 0;
    int receiveBuffer_ = 0;
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> inPlace_{0};
    uint16_t requestId_ = 0;
};

}  // namespace Korvantis::gige
