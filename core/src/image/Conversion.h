#pragma once
// What the pixel-format conversion families share: the target of a conversion, the unpacking
// of bit-packed samples and each family's entry (Convert.cpp picks the family of a source).
#include <cstddef>
#include <cstdint>

#include "image/CpuFeatures.h"
#include "image/ImageView.h"

namespace Korvantis::detail {

struct Target {
    int channels;   // 1, 3 or 4
    int depth;      // 8 or 16
    int r, b;       // channel index of red and blue (green is 1); -1 for mono
};

// n samples of a packed format starting at sample index 'first' of the stream at 'base',
// each shifted left by 'shift' bits. A pixel of a packed colour format is 3 or 4 samples of the
// stream.
void UnpackSamples(const PixelFormatInfo& info, const uint8_t* base, std::size_t first, std::size_t n,
                   uint16_t* out, unsigned shift, CpuFeatures cpu);

// Mono and raw-mosaic samples (IsSampleFormat) as grey, or grey in every colour channel.
void ConvertSamples(const ImageView& v, const Target& t, uint8_t* dst);

// One row of interleaved colour samples (1 or 2 bytes each, of the given significant bits) in
// the target's layout and depth.
using ColorRowFn = void (*)(const void*, std::size_t, void*, unsigned);
ColorRowFn PickColorRow(PixelLayout source, unsigned sampleBytes, const Target& t);

// Interleaved colour rows of 'rows' lines (rowStride bytes apart) into dst.
void ConvertColorRows(const uint8_t* src, std::size_t rowStride, std::size_t width, std::size_t rows,
                      PixelLayout layout, unsigned sampleBytes, unsigned bits, const Target& t, uint8_t* dst,
                      CpuFeatures cpu);

// Bit-packed and planar colour (IsRepackedColorSource).
void ConvertRepackedColor(const ImageView& v, const Target& t, uint8_t* dst);

// 8-bit YUV and YCbCr (IsYuvSource).
void ConvertYuv(const ImageView& v, const Target& t, uint8_t* dst);

// Bayer mosaics demosaiced with the algorithm (not NO_COLOR_PROCESSING).
void ConvertBayer(const ImageView& v, const Target& t, ColorProcessingAlgorithm algorithm, uint8_t* dst);

}  // namespace Korvantis::detail
