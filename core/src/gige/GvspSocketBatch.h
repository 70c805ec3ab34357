#pragma once
// One batch of socket reads of a GVSP stream (recvmmsg): where each read's bytes go and what
// becomes of each datagram read.
//
// Prepare asks the reassembler where the next payload packets of the newest frame go and
// points each read's scatter list there (header | frame buffer place | spill area); the
// other reads, and all of them when no frame is open, take one gathering buffer. Each read's
// pieces hold Capacity() bytes between them: a larger datagram arrives truncated (MSG_TRUNC)
// and is rejected whole. Take hands the datagrams read to the reassembler: a payload packet
// that landed in its place is taken there, anything else (leader, trailer, out of order,
// another header size) is gathered from the pieces and placed by one copy. Only datagrams
// from the device's address (and, when known, its source port) count; the rest are dropped
// unseen.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gige/GvspReassembler.h"

namespace Korvantis::gige {

class GvspSocketBatch {
public:
    static constexpr std::size_t kMaxReads = 32;

    // packetSize: the stream's (IP + UDP + GVSP); source, sourcePort: the device, host byte
    // order, 0 for any.
    GvspSocketBatch(uint32_t packetSize, uint32_t source, uint16_t sourcePort);

    // Bytes one read takes: the stream's UDP payload, no fewer than a jumbo packet's (a device
    // may send larger packets than it was told), no more than UDP over IPv4 carries.
    static std::size_t CapacityFor(uint32_t packetSize);
    std::size_t Capacity() const { return capacity_; }

    // Points the reads at the reassembler's next places. Returns the number of reads to make
    // (at least 1); Predicted() is how many of them aim into a frame buffer.
    unsigned Prepare(GvspReassembler& reassembler);
    std::size_t Predicted() const { return predicted_; }
    mmsghdr* Headers() { return headers_.data(); }

    // The first `count` reads of the last Prepare came back (as recvmmsg filled Headers()).
    // Returns how many of them were taken where they lay.
    std::size_t Take(GvspReassembler& reassembler, std::size_t count, int64_t nowMs);

private:
    struct Read {
        uint8_t header[kGvspExtendedHeaderSize];
        std::vector<uint8_t> spill, gathered;  // Capacity() bytes each
        iovec iov[3];
        sockaddr_in from;
        GvspReassembler::Slot slot;
        bool hasSlot = false;
        bool structural = false;  // header and size say it is the slot's packet
        std::size_t gatheredSize = 0;
    };
    enum : std::size_t { kSkip = SIZE_MAX, kRejected = SIZE_MAX - 1 };

    const std::size_t capacity_;
    const uint32_t source_;      // network byte order
    const uint16_t sourcePort_;  // network byte order
    std::vector<Read> reads_;
    std::vector<mmsghdr> headers_;
    GvspReassembler::Slot slots_[kMaxReads];
    std::size_t predicted_ = 0;
    unsigned batch_ = 0;
};

}  // namespace Korvantis::gige
