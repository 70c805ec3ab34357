// Pixel-format conversion: the target and the source family of a conversion. The families:
// ConvertGrey (mono and raw samples), ConvertColor (interleaved, bit-packed and planar colour),
// ConvertYuv, ConvertBayer (through Demosaic); ConvertUnpack unpacks bit-packed samples.
//
// Sample depth: a b-bit sample becomes 16 bits as v << (16 - b) and 8 bits as v >> (b - 8), so
// widening is exact and narrowing keeps the high bits; samples of fewer than 8 bits (Mono1p,
// Mono2p, Mono4p) are scaled to the full range. Grey from colour is the luma
// (19595 R + 38470 G + 7471 B + 32768) >> 16; grey from YUV and YCbCr is the pixel's own Y,
// expanded to full range where the format is studio range. YUV and YCbCr without a standard in
// their name are full-range BT.601 (as in JFIF); the 601 and 709 formats are studio range.
#include <cstring>
#include <string>

#include "image/Conversion.h"
#include "image/ImageState.h"
#include "korvantis/Exception.h"

namespace Korvantis::detail {
namespace {

bool TargetOf(PixelFormatEnums f, Target& t) {
    switch (f) {
    case PixelFormat_Mono8: t = {1, 8, -1, -1}; return true;
    case PixelFormat_Mono16: t = {1, 16, -1, -1}; return true;
    case PixelFormat_RGB8:
    case PixelFormat_RGB8Packed: t = {3, 8, 0, 2}; return true;
    case PixelFormat_BGR8: t = {3, 8, 2, 0}; return true;
    case PixelFormat_RGBa8: t = {4, 8, 0, 2}; return true;
    case PixelFormat_BGRa8: t = {4, 8, 2, 0}; return true;
    case PixelFormat_RGB16: t = {3, 16, 0, 2}; return true;
    case PixelFormat_BGR16: t = {3, 16, 2, 0}; return true;
    default: return false;
    }
}

// ---- Source classes ------------------------------------------------------------------------

bool IsYUV(PixelLayout l) {
    return l == PixelLayout::YUV422 || l == PixelLayout::UYVY422 || l == PixelLayout::YUV444 ||
           l == PixelLayout::YCbCr444 || l == PixelLayout::CbYCr444 || l == PixelLayout::YUV411 ||
           l == PixelLayout::YCbCr411;
}

bool IsColorLayout(PixelLayout l) {
    return l == PixelLayout::RGB || l == PixelLayout::BGR || l == PixelLayout::RGBa || l == PixelLayout::BGRa;
}

[[noreturn]] void Unsupported(const PixelFormatInfo& from, PixelFormatEnums to) {
    KORV_THROW(KORV_ERR_NOT_IMPLEMENTED, std::string("Unable to convert from ") + from.name + " to " +
                                             GetPixelFormatName(to) + ": conversion not supported");
}

}  // namespace

// Mono-like: one sample per pixel, up to 16 bits, unpacked in 8/16 bits or bit-packed.
bool IsSampleFormat(const PixelFormatInfo& i) {
    if (i.layout != PixelLayout::Mono && i.layout != PixelLayout::Bayer) return false;
    if (i.bitsPerSample == 0 || i.bitsPerSample > 16) return false;
    if (i.packing == PixelPacking::Unpacked) return i.bitsPerPixel == 8 || i.bitsPerPixel == 16;
    if (i.packing == PixelPacking::PackedGigE) return i.bitsPerSample == 10 || i.bitsPerSample == 12;
    return i.bitsPerPixel == i.bitsPerSample;
}

bool IsColorSource(const PixelFormatInfo& i) {
    return IsColorLayout(i.layout) && i.packing == PixelPacking::Unpacked &&
           i.bitsPerPixel == i.channels * (i.bitsPerSample <= 8 ? 8u : 16u) && i.bitsPerSample >= 8;
}

bool IsRepackedColorSource(const PixelFormatInfo& i) {
    if (i.layout == PixelLayout::Planar)
        return i.packing == PixelPacking::Unpacked && i.channels == 3 && i.bitsPerSample >= 8 &&
               i.bitsPerSample <= 16 && i.bitsPerPixel == 3 * (i.bitsPerSample == 8 ? 8u : 16u);
    if (!IsColorLayout(i.layout) || i.packing != PixelPacking::PackedLsb) return false;
    if (i.bitsPerPixel == 32) return i.channels == 3 && i.bitsPerSample == 10;  // RGB10p32
    return (i.bitsPerSample == 10 || i.bitsPerSample == 12) && i.bitsPerPixel == i.channels * i.bitsPerSample;
}

bool IsYuvSource(const PixelFormatInfo& i) {
    return IsYUV(i.layout) && i.bitsPerSample == 8 && i.packing == PixelPacking::Unpacked;
}

bool CanConvert(PixelFormatEnums source, PixelFormatEnums target) {
    const PixelFormatInfo* s = GetPixelFormatInfo(source);
    Target t;
    if (!s || !GetPixelFormatInfo(target)) return false;
    if (source == target) return true;
    if (!TargetOf(target, t)) return false;
    return IsSampleFormat(*s) || IsColorSource(*s) || IsRepackedColorSource(*s) || IsYuvSource(*s);
}

void ConvertPixels(const ImageView& src, PixelFormatEnums target, ColorProcessingAlgorithm algorithm,
                   uint8_t* dst) {
    const PixelFormatInfo& info = *src.info;
    if (src.format == target) {
        // Same format: the bytes, without line padding.
        const std::size_t size = ComputeImageSize(target, src.width, src.height, 0);
        if (src.paddingX == 0) {
            std::memcpy(dst, src.data, size);
        } else {
            const std::size_t line = ComputeStride(target, src.width, 0);
            for (std::size_t y = 0; y < src.height; ++y) std::memcpy(dst + y * line, src.row(y), line);
        }
        return;
    }
    Target t;
    if (!TargetOf(target, t)) Unsupported(info, target);
    if (src.width == 0 || src.height == 0) return;

    if (IsSampleFormat(info)) {
        if (info.layout == PixelLayout::Bayer && algorithm != NO_COLOR_PROCESSING)
            ConvertBayer(src, t, algorithm, dst);
        else
            ConvertSamples(src, t, dst);
        return;
    }
    if (IsColorSource(info)) {
        ConvertColorRows(src.data, src.stride, src.width, src.height, info.layout,
                         info.bitsPerSample <= 8 ? 1 : 2, info.bitsPerSample, t, dst, src.cpu);
        return;
    }
    if (IsRepackedColorSource(info)) {
        ConvertRepackedColor(src, t, dst);
        return;
    }
    if (IsYuvSource(info)) {
        ConvertYuv(src, t, dst);
        return;
    }
    Unsupported(info, target);
}

}  // namespace Korvantis::detail
