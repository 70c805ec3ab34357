#pragma once
// Reassembly of GVSP blocks into a stream's frame buffers.
//
// A block takes a buffer from the sink (IFrameSink::BeginFrame) when its first packet arrives;
// each payload packet is written at its place in that buffer, by the caller straight into the
// place Slot() names (the receive thread points its socket reads there) or, for a packet that
// arrived elsewhere, copied there by OnPacket. Nothing is written outside the buffer, whatever
// the packets say.
//
// Frames are handed over (IFrameSink::CompleteFrame) in order of block ID, by Deliver():
//   - whole, when the leader, every payload packet and the trailer came;
//   - incomplete with their status once nothing more is to be waited for (below), when a new
//     frame would make more frames held at once than allowed (whole ones waiting behind an
//     older frame count: the oldest waiting frame goes), or at Flush.
// A frame that completes while an older one still waits for resends is held until that one
// is handed over, and goes out with it.
//
// Payload types: images (with or without chunks), raw data, file, chunk data, JPEG, JPEG 2000,
// H.264 (the stream's bytes, typed, no pixel decoding; the timestamp from its payload packets)
// and multi-part (extended IDs). A multi-part block is handed over whole, every part where the
// device placed it; when its first part is an image, that part's geometry is the image's and
// imageDataSize its end, otherwise the block has no geometry (an image that does not start the
// buffer cannot be described by it). All-in packets (a whole block in one) are taken for every
// type but multi-part, which has no all-in form; an all-in image with fewer bytes than its
// geometry is incomplete (IMAGE_DATA_INCOMPLETE). Multi-zone blocks are refused. An image
// whose leader names a pixel format that is not known here (none, or a code of no known
// format) is handed over incomplete with IMAGE_INFO_INCONSISTENT; one larger than its buffer
// with IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT, its lines cut to what the buffer holds.
//
// Resend: a gap in the packet IDs of a block, or a block that a newer block overtook without
// its trailer, asks for the missing ranges through the resend callback (one PACKETRESEND_CMD
// per contiguous range): the first round. A round is answered when a resent packet of that
// frame arrives within the resend timeout; after an answered round the ranges still missing
// are asked for again, up to kResendRounds rounds and maxResendRequests ranges per frame.
// A frame whose device sent it all (its trailer came, a newer block overtook it, or nothing
// came for a resend timeout) is handed over incomplete as soon as:
//   - resend is off (GevPacketResendMode, or the device lacks the capability): at once;
//   - a round brought nothing, the device answered with an error, or the rounds or requests
//     are spent and the last round's timeout passed;
//   - it was held HoldBoundMs() since it was sent, whatever is still pending:
//       min(kResendRounds x resend timeout, max(resend timeout, kHoldPeriods x frame period),
//           kHoldCapMs)
//     with the frame period measured from the blocks' arrival (unknown: that term is left
//     out). At 25 fps with a 100 ms timeout, 160 ms.
// Frames held at once (open ones and whole ones waiting behind them): at most
// maxResendBuffers, and no more than the buffer pool can spare (half its buffers, at least
// one) so that a new frame still finds a buffer.
//
// Block IDs: 64-bit IDs are taken as they come; 16-bit ones are unwrapped into a rising
// 64-bit frame ID whose low 16 bits are the block ID. A packet of a block older than every
// frame still open is late and dropped, except a leader more than 1024 blocks behind (or
// before the start of the unwrapped count): the device counts afresh, and the receiver follows.
//
// Lost blocks: a block of which no packet came at all (a gap in the block IDs between blocks
// that did arrive) is a frame started and lost: IFrameSink::FramesLost counts it, once the
// newer block opens. 16-bit IDs skip 0 when they wrap (GigE Vision 1.x devices never send it),
// so a wrap is no gap; at most kMaxLostBlocks are counted for one gap, so a packet with a wild
// 64-bit ID cannot make the count huge. Such blocks are not asked for again: a whole-block
// resend (packets 0 to the all-ones ID) is an optional feature of GigE Vision 2.x devices, a
// device that dropped a block did so for want of room (it has nothing left to send), and
// waiting for a whole frame would hold every newer one back behind it. A packet of a lost
// block that comes after the newer block opened is late and rejected.
//
// Chunk data: an image with chunks keeps them after the image bytes (imageDataSize, the
// trailer's chunk layout ID) and is handed over with hasChunkData and deviceChunkIDs set: its
// big-endian tags carry the device's own chunk IDs, which the stream reads through the device
// node map.
//
// Counters, for every frame handed over: packets expected (leader + payload + trailer, no more
// than its buffer could hold) = packets used + packets failed (each missing packet counts once,
// when its frame is handed over); for every packet received: received = used + duplicate +
// rejected + noBuffer. Not thread-safe: one receive thread drives it (the counters may be read from
// any thread).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/LogRate.h"
#include "gige/GvspPacket.h"
#include "system/Transport.h"

namespace Korvantis::gige {

struct GvspCounters {
    std::atomic<uint64_t> received{0};        // packets taken from the socket from the device
    std::atomic<uint64_t> used{0};            // written into (or parsed for) a frame
    std::atomic<uint64_t> duplicate{0};       // a packet of a frame that had it already
    std::atomic<uint64_t> rejected{0};        // malformed, outside its frame, or of no open frame
    std::atomic<uint64_t> failed{0};          // expected in a frame handed over, never came
    std::atomic<uint64_t> resent{0};          // received in answer to a resend request
    std::atomic<uint64_t> resendRequests{0};  // PACKETRESEND_CMD ranges asked for
    std::atomic<uint64_t> framesWhole{0};
    std::atomic<uint64_t> framesIncomplete{0};
    std::atomic<uint64_t> framesWithoutBuffer{0};  // the sink had no buffer: the block is dropped
    std::atomic<uint64_t> noBuffer{0};             // packets of such blocks, dropped
    std::atomic<uint64_t> framesLost{0};           // blocks of which no packet arrived
};

struct GvspStreamConfig {
    uint32_t packetSize = 1500;       // stream channel packet size (SCPS): IP + UDP + GVSP
    std::size_t bufferSize = 0;       // bytes of each frame buffer the sink hands out
    bool resend = true;               // GevPacketResendMode
    unsigned maxResendRequests = 100; // GevMaximumNumberResendRequests, per frame
    unsigned resendTimeoutMs = 100;   // GevPacketResendTimeout
    unsigned maxResendBuffers = 25;   // GevMaximumNumberResendBuffers: frames held at once
    unsigned bufferCount = 0;         // buffers of the sink's pool (0: unknown, no bound from it)
    uint64_t tickFrequency = 0;       // GevTimestampTickFrequency (Hz); 0: time stamps as sent
};

// Resend request for packets first..last of a block.
using GvspResendFn = std::function<void(uint64_t blockId, uint32_t first, uint32_t last, bool extendedIds)>;

class GvspReassembler {
public:
    // Most blocks one gap in the block IDs counts as lost.
    static constexpr uint64_t kMaxLostBlocks = 1024;
    // Resend rounds per frame, frame periods and the fixed cap that bound a frame's holding.
    static constexpr unsigned kResendRounds = 3;
    static constexpr int64_t kHoldPeriods = 4;
    static constexpr int64_t kHoldCapMs = 1000;

    GvspReassembler(detail::IFrameSink& sink, const GvspStreamConfig& config, GvspResendFn resend);
    ~GvspReassembler();
    GvspReassembler(const GvspReassembler&) = delete;
    GvspReassembler& operator=(const GvspReassembler&) = delete;

    // One whole packet (header included), received anywhere; nowMs: a steady clock.
    void OnPacket(const uint8_t* packet, std::size_t size, int64_t nowMs);

    // Where the payload of the next packet of the newest frame would go, k packets ahead
    // (k = 0: the first one not yet received): the buffer place and its length, the packet
    // ID and the header size such a packet has. False when there is no such place.
    struct Slot {
        uint8_t* data = nullptr;
        std::size_t size = 0;
        uint64_t blockId = 0;
        uint32_t packetId = 0;
        uint8_t headerSize = 0;
    };
    bool NextSlots(Slot* slots, std::size_t count, std::size_t& filled);
    // A payload packet whose header is header and whose payloadSize bytes arrived in slot
    // (header.blockId / packetId must match the slot's). Returns false (and does nothing)
    // when the packet does not belong there; the caller then passes it whole to OnPacket.
    bool OnPacketInSlot(const GvspHeader& header, const Slot& slot, std::size_t payloadSize, int64_t nowMs);

    // Time-outs: resend again, or give frames up.
    void Tick(int64_t nowMs);
    // Hands the frames that are done to the sink, in order of block ID.
    void Deliver();
    // Every open frame is handed over as it stands (incomplete where it is).
    void Flush();
    // Milliseconds until the next time-out from nowMs (-1: none pending).
    int64_t NextTimeout(int64_t nowMs) const;

    // Frame records held (open or kept for reuse): at most maxResendBuffers + the packets of
    // one batch between two Deliver calls.
    std::size_t FramesHeld() const { return open_.size() + spare_.size(); }
    // How long a frame that the device sent may wait for resends (see above).
    int64_t HoldBoundMs() const;
    // Most frames held at once.
    std::size_t HoldLimit() const;
    // The frame period measured so far, ms (0: unknown).
    int64_t FramePeriodMs() const { return period_; }
    const GvspCounters& Counters() const { return counters_; }
    GvspCounters& Counters() { return counters_; }
    void SetConfig(const GvspStreamConfig& config);

private:
    struct Frame;
    Frame* Find(uint64_t blockId);
    Frame* Open(uint64_t blockId, bool extendedIds, int64_t nowMs);
    uint64_t Unwrap(const GvspHeader& header, bool& late);
    void Payload(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size, int64_t nowMs);
    void Leader(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size);
    void Trailer(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size, int64_t nowMs);
    void AllIn(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size);
    bool Mark(Frame& f, uint32_t packetId);
    bool Has(const Frame& f, uint32_t packetId) const;
    void CheckDone(Frame& f, int64_t nowMs);
    void RequestMissing(Frame& f, uint32_t from, uint32_t to, int64_t nowMs);
    uint32_t LastExpected(const Frame& f) const;
    // The last packet ID that counts: a trailer claiming an ID past what the buffer can hold
    // asks for no packets and counts none beyond it.
    uint32_t LastCounted(const Frame& f) const;
    // Hands the frame over as it stands; why: for the log when it is incomplete.
    void Close(Frame& f, const char* why = nullptr);
    void Ended(Frame& f, int64_t nowMs);  // the device sent all of it that it will send
    void Settle(Frame& f, int64_t nowMs);  // hands an ended frame over once nothing is to wait for
    // Asks for every missing range (below the highest packet received unless the frame
    // ended); the ranges asked for.
    unsigned RequestRound(Frame& f, int64_t nowMs);
    // Payload bytes a full payload packet of that format carries.
    std::size_t Stride(bool extendedIds, uint8_t format = kGvspPayload) const;

    detail::IFrameSink& sink_;
    GvspStreamConfig config_;
    GvspResendFn resend_;
    GvspCounters counters_;
    std::vector<Frame*> open_;   // by rising block ID
    std::vector<Frame*> spare_;  // frames to reuse: memory stays flat
    bool started_ = false;
    uint64_t newest_ = 0;        // newest block ID seen (unwrapped)
    bool dropped_ = false;       // the newest block found no buffer: its packets count as noBuffer
    int64_t lastOpen_ = -1;      // when the newest block opened
    int64_t period_ = 0;         // frame period, ms (a running average of block arrivals)
    LogRate resendRate_{20}, incompleteRate_{10}, underrunRate_{5};
};

}  // namespace Korvantis::gige
