// libFuzzer target of the GVSP receiver: the input is a stream of packets (each one a 16-bit
// length and its bytes) fed to the reassembler, some through the in-place path, with time
// passing between them. Nothing may be written or read outside a buffer, no frame handed
// over may describe more bytes than its buffer holds, and every buffer taken comes back once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GvspFuzzSink.h"
#include "gige/GvspReassembler.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::detail;

using gvspfuzz::Sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const gige::GvspStreamConfig config = gvspfuzz::ConfigFrom(data);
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
    gvspfuzz::Finish(r, sink);
    return 0;
}
