// Demosaicing: what does not depend on the algorithm's formulas (those are checked against
// a per-pixel reference in ConvertTest).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support.h"

using namespace imagetest;

namespace {

const ColorProcessingAlgorithm kAlgorithms[] = {NEAREST_NEIGHBOR, BILINEAR, EDGE_SENSING, HQ_LINEAR, DIRECTIONAL_FILTER};

// An image viewing bytes at the given offset of its own buffer: odd offsets put 16-bit
// samples at odd addresses.
struct Shifted {
    std::vector<uint8_t> storage;
    ImagePtr image;
    Shifted(const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t w, std::size_t h, PixelFormatEnums f)
        : storage(bytes.size() + offset) {
        std::copy(bytes.begin(), bytes.end(), storage.begin() + std::ptrdiff_t(offset));
        detail::StreamBufferInfo info;
        info.buffer = storage.data() + offset;
        info.bufferSize = info.payloadSize = bytes.size();
        info.width = w;
        info.height = h;
        info.pixelFormat = f;
        image = detail::MakeStreamImage(info, [] {});
    }
};

// 16-bit samples as the bytes of an image (host order, as Pixels reads them back).
std::vector<uint8_t> Bytes(const std::vector<uint16_t>& s) {
    std::vector<uint8_t> b(s.size() * 2);
    std::memcpy(b.data(), s.data(), b.size());
    return b;
}

// Junk in the unused high bits of 10/12-bit samples changes nothing, wherever the buffer lies.
TEST(Demosaic, UnusedHighBitsAreIgnoredAtAnyAlignment) {
    const std::size_t w = 37, h = 11;
    for (auto [fmt, bits] : {std::pair{PixelFormat_BayerRG10, 10u}, std::pair{PixelFormat_BayerGB12, 12u}}) {
        const auto clean = RandomSamples(w * h, bits, bits);
        auto dirty = clean;
        const auto junk = RandomSamples(w * h, 16, 7);
        for (std::size_t i = 0; i < dirty.size(); ++i) dirty[i] = uint16_t(dirty[i] | (junk[i] & ~((1u << bits) - 1)));
        ImagePtr reference = Make(fmt, w, h, Bytes(clean).data());
        for (ColorProcessingAlgorithm a : kAlgorithms)
            for (PixelFormatEnums t : {PixelFormat_RGB16, PixelFormat_BGRa8, PixelFormat_Mono16}) {
                const auto expected = Pixels<uint8_t>(reference->Convert(t, a));
                for (std::size_t offset : {0u, 1u, 2u}) {
                    Shifted shifted(Bytes(dirty), offset, w, h, fmt);
                    EXPECT_EQ(Pixels<uint8_t>(shifted.image->Convert(t, a)), expected)
                        << GetPixelFormatName(fmt) << " algorithm " << a << " -> " << GetPixelFormatName(t)
                        << " at offset " << offset;
                }
            }
    }
}

}  // namespace
