#pragma once
#include <cstddef>
#include <cstdint>

#include "image/CpuFeatures.h"
#include "korvantis/Image.h"

namespace Korvantis::detail {

// Interleaved colour output of demosaicing.
enum class ColorOrder : uint8_t { RGB, BGR, RGBa, BGRa };

// Demosaics a Bayer mosaic (srcStride in samples) into width x height interleaved pixels of
// the given order (no line padding), samples of the source's range [0, maxValue]. Source
// samples are masked to the bits of maxValue (a 12-bit mosaic in 16-bit words ignores the top
// four bits, wherever the buffer lies). Borders are reflected (pixel -1 is pixel 1), which
// keeps the mosaic's phase. Every interpolated sample is the exact value of its algorithm's
// formula rounded to nearest, halves up, and clamped to [0, maxValue]. algorithm is one of
// NEAREST_NEIGHBOR .. DIRECTIONAL_FILTER. Large images run on several threads; 8-bit mosaics
// take the vector kernels that cpu allows.
void Demosaic(const uint8_t* src, std::size_t srcStride, std::size_t width, std::size_t height,
              BayerPattern pattern, ColorProcessingAlgorithm algorithm, uint8_t* dst, ColorOrder order,
              CpuFeatures cpu);
void Demosaic(const uint16_t* src, std::size_t srcStride, std::size_t width, std::size_t height,
              BayerPattern pattern, ColorProcessingAlgorithm algorithm, uint16_t* dst, ColorOrder order,
              unsigned maxValue, CpuFeatures cpu);

}  // namespace Korvantis::detail
