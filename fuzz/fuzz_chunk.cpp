// libFuzzer target of the chunk-data parser: any payload parses without reading outside it, and
// what a valid parse reports lies inside the payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "korvantis/ChunkData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A copy of exactly 'size' bytes, so that AddressSanitizer sees any read past the payload.
    std::vector<uint8_t> payload(data, data + size);
    const Korvantis::ChunkData d = Korvantis::ChunkData::Parse(payload.data(), payload.size());
    if (!d.IsValid()) {
        if (d.GetFrameID() != 0 || d.GetGain() != 0.0 || d.HasCRC() || d.Has(Korvantis::CHUNK_ID_WIDTH)) std::abort();
        return 0;
    }
    if (d.GetImageSize() + Korvantis::kChunkTagSize > size) std::abort();
    if (d.HasCRC() && d.GetCRCCoveredSize() + 4 + Korvantis::kChunkTagSize > size) std::abort();
    if (d.GetSerialDataOffset() + d.GetSerialDataSize() > size) std::abort();
    volatile uint64_t sink = uint64_t(d.GetFrameID()) + uint64_t(d.GetWidth()) + uint64_t(d.GetTimestamp()) +
                             uint64_t(d.GetEncoderValue());
    volatile double fsink = d.GetExposureTime() + d.GetScan3dTransformValue();
    (void)sink;
    (void)fsink;
    return 0;
}
