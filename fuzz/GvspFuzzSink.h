#pragma once
// What the GVSP fuzz targets share: the stream settings an input chooses, and a frame sink of
// three exactly sized buffers (AddressSanitizer sees a write one byte past the end) that aborts
// on a frame describing more bytes than its buffer holds, on a whole frame with an error status
// and on an impossible lost-block count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gige/GvspPacket.h"
#include "gige/GvspReassembler.h"

namespace gvspfuzz {

// The stream's settings from the input's first three bytes.
inline Korvantis::gige::GvspStreamConfig ConfigFrom(const uint8_t* data) {
    Korvantis::gige::GvspStreamConfig config;
    config.packetSize = 60 + data[0] * 4;  // 60 .. 1080
    config.bufferSize = 1 + data[1] * 37;  // 1 .. 9436
    config.resend = data[2] & 1;
    config.maxResendBuffers = 1 + (data[2] >> 1 & 3);
    config.maxResendRequests = 2;
    config.resendTimeoutMs = 5;
    return config;
}

class Sink final : public Korvantis::detail::IFrameSink {
public:
    explicit Sink(std::size_t size) {
        for (auto& b : pool_) b.resize(size);
        for (auto& b : pool_) free_.push_back(&b);
    }
    bool BeginFrame(std::size_t, Korvantis::detail::FrameBuffer& buffer) override {
        if (free_.empty()) return false;
        ++taken;
        auto* b = free_.back();
        free_.pop_back();
        buffer.data = b->data();
        buffer.size = b->size();
        buffer.token = b;
        return true;
    }
    void CompleteFrame(const Korvantis::detail::FrameBuffer& buffer, const Korvantis::detail::StreamBufferInfo& info) override {
        if (info.payloadSize > buffer.size) std::abort();
        Korvantis::gige::GvspLeader geometry;
        geometry.pixelFormat = uint32_t(info.tlPixelFormat);
        geometry.width = uint32_t(info.width);
        geometry.paddingX = uint16_t(info.paddingX);
        geometry.paddingY = uint16_t(info.paddingY);
        if (info.height && Korvantis::gige::GvspImageBytes(geometry, uint32_t(info.height)) > buffer.size) std::abort();
        if (!info.incomplete && info.status != Korvantis::IMAGE_NO_ERROR) std::abort();
        free_.push_back(static_cast<std::vector<uint8_t>*>(buffer.token));
        ++completed;
    }
    void FramesLost(uint64_t count) override {
        if (count == 0 || count > Korvantis::gige::GvspReassembler::kMaxLostBlocks) std::abort();
    }
    uint64_t taken = 0, completed = 0;

private:
    std::vector<uint8_t> pool_[3];
    std::vector<std::vector<uint8_t>*> free_;
};

// Ends the input: every frame still held is handed over, every packet received is accounted
// for once, and every buffer taken came back as a frame the counters know.
inline void Finish(Korvantis::gige::GvspReassembler& r, const Sink& sink) {
    r.Flush();
    const auto& c = r.Counters();
    if (c.received != c.used + c.duplicate + c.rejected + c.noBuffer) std::abort();
    if (sink.taken != sink.completed || c.framesWhole + c.framesIncomplete != sink.completed) std::abort();
}

}  // namespace gvspfuzz
