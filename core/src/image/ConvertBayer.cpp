// Bayer mosaics to colour or grey through Demosaic.
#include <vector>

#include "image/Conversion.h"
#include "image/Demosaic.h"
#include "image/Parallel.h"

namespace Korvantis::detail {
namespace {

// Only channels and r are looked at, so a mono target (r = -1) would come out as BGR; ConvertBayer
// calls this only for colour targets.
ColorOrder OrderOf(const Target& t) {
    if (t.channels == 4) return t.r == 0 ? ColorOrder::RGBa : ColorOrder::BGRa;
    return t.r == 0 ? ColorOrder::RGB : ColorOrder::BGR;
}

}  // namespace

void ConvertBayer(const ImageView& v, const Target& t, ColorProcessingAlgorithm algorithm, uint8_t* dst) {
    const PixelFormatInfo& info = *v.info;
    const std::size_t w = v.width, h = v.height;
    const unsigned bits = info.bitsPerSample;
    const bool colorDirect = t.channels != 1;

    // 8-bit mosaics reach an 8-bit colour target in one pass; a grey or 16-bit target goes through
    // a temporary RGB8 image that ConvertColorRows then reduces to luma or widens.
    if (info.packing == PixelPacking::Unpacked && info.bitsPerPixel == 8) {
        if (colorDirect && t.depth == 8) {
            Demosaic(v.data, v.stride, w, h, info.bayer, algorithm, dst, OrderOf(t), v.cpu);
            return;
        }
        std::vector<uint8_t> rgb(w * h * 3);
        Demosaic(v.data, v.stride, w, h, info.bayer, algorithm, rgb.data(), ColorOrder::RGB, v.cpu);
        ConvertColorRows(rgb.data(), w * 3, w, h, PixelLayout::RGB, 1, 8, t, dst, v.cpu);
        return;
    }

    // 16-bit samples: straight from the buffer when aligned, else unpacked or copied.
    std::vector<uint16_t> samples;
    const uint16_t* mosaic;
    std::size_t stride;
    // Both the start address and the stride must be even, or some row would be read as uint16_t
    // from an odd address.
    if (info.packing == PixelPacking::Unpacked && reinterpret_cast<uintptr_t>(v.data) % 2 == 0 &&
        v.stride % 2 == 0) {
        mosaic = reinterpret_cast<const uint16_t*>(v.data);
        // From here the stride counts samples, not bytes: a 1280-byte line gives 640.
        stride = v.stride / 2;
    } else {
        samples.resize(w * h);
        ParallelFor(h, 16, [&](std::size_t y0, std::size_t y1) {
            for (std::size_t y = y0; y < y1; ++y) ReadSampleRow(v, y, samples.data() + y * w);
        });
        mosaic = samples.data();
        stride = w;
    }
    const unsigned maxValue = (1u << bits) - 1;
    // Only full 16-bit samples can go straight to dst. Narrower ones still need moving to the top
    // bits, as when 12-bit 4095 becomes 65520, which ConvertColorRows does below.
    if (colorDirect && t.depth == 16 && bits == 16) {
        Demosaic(mosaic, stride, w, h, info.bayer, algorithm, reinterpret_cast<uint16_t*>(dst), OrderOf(t), maxValue,
                 v.cpu);
        return;
    }
    std::vector<uint16_t> rgb(w * h * 3);
    Demosaic(mosaic, stride, w, h, info.bayer, algorithm, rgb.data(), ColorOrder::RGB, maxValue, v.cpu);
    // A row is w * 6 bytes, three 2-byte samples a pixel.
    ConvertColorRows(reinterpret_cast<const uint8_t*>(rgb.data()), w * 6, w, h, PixelLayout::RGB, 2, bits, t, dst,
                     v.cpu);
}

}  // namespace Korvantis::detail
