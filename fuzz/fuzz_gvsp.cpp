// libFuzzer target of the GVSP receiver: the input is a stream of packets (each one a 16-bit
// length and its bytes) fed to the reassembler, some through the in-place path, with time
// passing between them. Nothing may be written or read outside a buffer, no frame handed
// over may describe more bytes than its buffer holds, and every buffer taken comes back once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gige/GvspReassembler.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::detail;
using namespace Korvantis;

class Sink final : public IFrameSink {
public:
    explicit Sink(std::size_t size) {
        for (auto& b : pool_) b.resize(size);
        for (auto& b : pool_) free_.push_back(&b);
    }
    bool BeginFrame(std::size_t, FrameBuffer& buffer) override {
        if (free_.empty()) return false;
        ++taken;
        auto* b = free_.back();
        free_.pop_back();
        // Exactly sized buffers: AddressSanitizer sees a write one byte past the end.
        buffer.data = b->data();
        buffer.size = b->size();
        buffer.token = b;
        return true;
    }
    void CompleteFrame(const FrameBuffer& buffer, const StreamBufferInfo& info) override {
        if (info.payloadSize > buffer.size) std::abort();
        gige::GvspLeader geometry;
        geometry.pixelFormat = uint32_t(info.tlPixelFormat);
        geometry.width = uint32_t(info.width);
        geometry.paddingX = uint16_t(info.paddingX);
        geometry.paddingY = uint16_t(info.paddingY);
        if (info.height && gige::GvspImageBytes(geometry, uint32_t(info.height)) > buffer.size) std::abort();
        if (!info.incomplete && info.status != IMAGE_NO_ERROR) std::abort();
        free_.push_back(static_cast<std::vector<uint8_t>*>(buffer.token));
        ++completed;
    }
    void FramesLost(uint64_t count) override {
        if (count == 0 || count > gige::GvspReassembler::kMaxLostBlocks) std::abort();
    }
    uint64_t taken = 0, completed = 0;

private:
    std::vector<uint8_t> pool_[3];
    std::vector<std::vector<uint8_t>*> free_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    gige::GvspStreamConfig config;
    config.packetSize = 60 + data[0] * 4;        // 60 .. 1080
    config.bufferSize = 1 + data[1] * 37;        // 1 .. 9436
    config.resend = data[2] & 1;
    config.maxResendBuffers = 1 + (data[2] >> 1 & 3);
    config.maxResendRequests = 2;
    config.resendTimeoutMs = 5;
    Sink sink(config.bufferSize);
    gige::GvspReassembler r(sink, config, [](uint64_t, uint32_t first, uint32_t last, bool) {
        if (first > last) std::abort();
    });
    int64_t now = 0;
    std::size_t at = 3;
    std::vector<uint8_t> packet;
    while (at + 2 <= size) {
        const std::size_t n = std::min<std::size_t>((data[at] << 8 | data[at + 1]) & 0x3FFF, size - at - 2);
        const bool inPlace = data[at] & 0x80, tick = data[at] & 0x40;
        packet.assign(data + at + 2, data + at + 2 + n);
        at += 2 + n;
        gige::GvspHeader h;
        gige::GvspReassembler::Slot slot;
        std::size_t filled = 0;
        if (inPlace && gige::ParseGvspHeader(packet.data(), n, h) && r.NextSlots(&slot, 1, filled) &&
            n - h.size <= slot.size) {
            std::memcpy(slot.data, packet.data() + h.size, n - h.size);
            if (!r.OnPacketInSlot(h, slot, n - h.size, now)) r.OnPacket(packet.data(), n, now);
        } else {
            r.OnPacket(packet.data(), n, now);
        }
        if (tick) {
            now += 5;
            r.Tick(now);
        }
        r.Deliver();
    }
    r.Flush();
    const auto& c = r.Counters();
    if (c.received != c.used + c.duplicate + c.rejected + c.noBuffer) std::abort();
    if (sink.taken != sink.completed || c.framesWhole + c.framesIncomplete != sink.completed) std::abort();
    return 0;
}
