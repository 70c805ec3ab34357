#pragma once
// The receiving end of a GigE Vision stream channel: a UDP socket and one thread that reads it
// in recvmmsg batches and feeds a GvspReassembler.
//
// Zero copy: before each batch the thread asks the reassembler where the next payload packets
// of the newest frame go and points each read's scatter list there (header | frame buffer
// place | spill area), so a payload packet in sequence lands in the frame buffer directly.
// Anything else (leader, trailer, a packet out of order, another header size) is gathered
// from the pieces and placed by one copy.
//
// Only packets from the device's address (and, when known, its source port) are read as
// GVSP; the rest are counted as rejected. The socket asks for a large receive buffer
// (SO_RCVBUFFORCE where the process may, else SO_RCVBUF up to the system's limit);
// ReceiveBufferSize() reports what the kernel granted. After each batch the packet counters go
// to the sink's PacketCounters: failed there counts the packets that never came and those
// that came unusable.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "gige/GvspReassembler.h"

namespace Korvantis::gige {

struct GigeStreamOptions {
    uint32_t localAddress = 0;     // IPv4, host byte order; 0: every interface
    uint16_t localPort = 0;        // 0: any free port
    uint32_t sourceAddress = 0;    // the device; 0: any sender
    uint16_t sourcePort = 0;       // the device's stream source port; 0: any
    int receiveBufferBytes = 64 << 20;
    // Where resend requests go from the stream socket when no resend function is given:
    // the device's control port.
    uint32_t resendAddress = 0;
    uint16_t resendPort = 0;
    GvspStreamConfig gvsp;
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

    // Starts the receive thread. Stop ends it (within 10 ms), hands the frames still open
    // over as they stand and returns once the sink is no longer called. Both may be called
    // more than once.
    void Start();
    void Stop();

    const GvspCounters& Counters() const { return reassembler_.Counters(); }
    // Packets read and placed without a copy (for the benchmarks).
    uint64_t InPlacePackets() const { return inPlace_.load(std::memory_order_relaxed); }

private:
    void Run();
    void Publish();  // the counters to the sink's, for the stream's node map
    void SendResend(uint64_t blockId, uint32_t first, uint32_t last, bool extendedIds);

    detail::IFrameSink& sink_;
    GvspReassembler reassembler_;
    GigeStreamOptions options_;
    int fd_ = -1;
    uint16_t localPort_ = 0;
    int receiveBuffer_ = 0;
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> inPlace_{0};
    uint16_t requestId_ = 0;
};

}  // namespace Korvantis::gige
