#pragma once
// The frame sink of the GVSP fuzz targets: three exactly sized buffers, so that AddressSanitizer
// sees a write one byte past the end; it aborts on a frame that describes more bytes than its
// buffer holds, on a whole frame with an error status and on an impossible lost-block count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gige/GvspPacket.h"
#include "gige/GvspReassembler.h"

namespace gvspfuzz {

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

}  // namespace gvspfuzz
