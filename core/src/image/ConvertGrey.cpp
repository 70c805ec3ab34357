// Mono and raw-mosaic samples to grey, or to grey in every channel of a colour target.
#include <cstring>
#include <vector>

#include "image/Conversion.h"
#include "image/Parallel.h"

namespace Korvantis::detail {
namespace {

// ---- Sample depth --------------------------------------------------------------------------

inline uint16_t To16(unsigned v, unsigned bits) {
    // The shift leaves the low bits zero, so 12-bit 4095 becomes 65520, not 65535.
    if (bits >= 8) return uint16_t(v << (16 - bits));
    // Scaling makes the largest sample full white: for 2 bits, 1 becomes 21845 and 3 becomes
    // 65535. IsSampleFormat rejects 0 bits, which would divide by zero here.
    return uint16_t(v * 65535u / ((1u << bits) - 1));
}

inline uint8_t To8(unsigned v, unsigned bits) {
    if (bits >= 8) return uint8_t(v >> (bits - 8));
    // A 4-bit 5 becomes 5 * 255 / 15 = 85.
    return uint8_t(v * 255u / ((1u << bits) - 1));
}

// ---- Mono and raw-mosaic sources -----------------------------------------------------------

template <class TD, int CH>
void SpreadGrey(const TD* grey, std::size_t n, TD* out, TD alpha) {
    for (std::size_t x = 0; x < n; ++x) {
        out[x * CH] = grey[x];
        out[x * CH + 1] = grey[x];
        out[x * CH + 2] = grey[x];
        if constexpr (CH == 4) out[x * CH + 3] = alpha;
    }
}

// TD has to match t.depth, since it sets both the bytes copied and the width of the alpha value.
template <class TD>
void WriteGreyRow(const TD* grey, std::size_t n, const Target& t, TD* out) {
    const TD alpha = TD(t.depth == 8 ? 0xFF : 0xFFFF);
    if (t.channels == 1) std::memcpy(out, grey, n * sizeof(TD));
    else if (t.channels == 3) SpreadGrey<TD, 3>(grey, n, out, alpha);
    else SpreadGrey<TD, 4>(grey, n, out, alpha);
}

}  // namespace

// Each row is brought to grey at the target depth, directly in dst for mono targets, otherwise in
// a scratch row that WriteGreyRow spreads over the channels. Output rows follow each other without
// padding.
void ConvertSamples(const ImageView& v, const Target& t, uint8_t* dst) {
    const PixelFormatInfo& info = *v.info;
    const unsigned bits = info.bitsPerSample;
    const std::size_t w = v.width;
    const std::size_t outRow = w * std::size_t(t.channels) * (t.depth / 8);
    // An 8-bit container with fewer significant bits fails this test, so its samples are masked
    // and scaled instead of copied.
    const bool eightBit = info.packing == PixelPacking::Unpacked && info.bitsPerPixel == 8 && bits == 8;

    // A bit stream whose lines do not start on bytes is converted as one line of w * h samples
    // (only possible for mono output, where lines follow each other without padding too).
    ImageView view = v;
    std::size_t rows = v.height;
    // With 10-bit samples and a width of 3, a line is 30 bits and the second one starts inside
    // byte 3.
    if (v.continuousBits() && (w * info.bitsPerPixel) % 8 != 0) {
        view.width = w * v.height;
        view.height = 1;
        rows = 1;
        if (t.channels != 1) {
            // Spread through a mono intermediate of the whole image.
            std::vector<uint8_t> mono(w * v.height * (t.depth / 8));
            Target m{1, t.depth, -1, -1};
            // The recursion ends after one level, because m has a single channel and so skips this
            // branch.
            ConvertSamples(view, m, mono.data());
            for (std::size_t y = 0; y < v.height; ++y) {
                if (t.depth == 8) WriteGreyRow<uint8_t>(mono.data() + y * w, w, t, dst + y * outRow);
                else
                    WriteGreyRow<uint16_t>(reinterpret_cast<const uint16_t*>(mono.data()) + y * w, w, t,
                                           reinterpret_cast<uint16_t*>(dst + y * outRow));
            }
            return;
        }
    }
    // For a merged stream these cover the whole image as one row; outRow keeps the size of a real
    // line.
    const std::size_t rowSamples = view.width;
    const std::size_t rowBytes = rowSamples * std::size_t(t.channels) * (t.depth / 8);

    ParallelFor(rows, 16, [&](std::size_t y0, std::size_t y1) {
        // Scratch rows belong to one call of the lambda, so parallel bands share none, and those
        // the chosen path does not use stay empty.
        std::vector<uint16_t> samples(eightBit ? 0 : rowSamples);
        std::vector<uint8_t> grey8(t.depth == 8 && t.channels != 1 ? rowSamples : 0);
        std::vector<uint16_t> grey16(t.depth == 16 && t.channels != 1 ? rowSamples : 0);
        for (std::size_t y = y0; y < y1; ++y) {
            uint8_t* out = dst + y * rowBytes;
            if (t.depth == 8) {
                uint8_t* g = t.channels == 1 ? out : grey8.data();
                if (eightBit) {
                    std::memcpy(g, view.row(y), rowSamples);
                } else if (info.packing == PixelPacking::Unpacked && bits >= 8) {
                    // 16-bit containers: high byte of the significant bits, straight from the row.
                    const uint8_t* s = view.row(y);
                    const unsigned shift = bits - 8;
                    const unsigned mask = (1u << bits) - 1;
                    for (std::size_t x = 0; x < rowSamples; ++x) {
                        // Joining the bytes by hand reads little-endian samples at any alignment.
                        // The mask drops bits above the significant ones, which would otherwise
                        // spill into the result: 12-bit 0x0ABC gives 0xAB.
                        const unsigned value = unsigned(s[2 * x] | s[2 * x + 1] << 8) & mask;
                        g[x] = uint8_t(value >> shift);
                    }
                } else {
                    // Bit-packed samples and those under 8 bits end up here.
                    ReadSampleRow(view, y, samples.data());
                    for (std::size_t x = 0; x < rowSamples; ++x) g[x] = To8(samples[x], bits);
                }
                if (t.channels != 1) WriteGreyRow<uint8_t>(g, rowSamples, t, out);
            } else {
                uint16_t* o16 = reinterpret_cast<uint16_t*>(out);
                uint16_t* g = t.channels == 1 ? o16 : grey16.data();
                if (eightBit) {
                    const uint8_t* s = view.row(y);
                    // Same result as To16 for 8 bits: 0xFF becomes 0xFF00.
                    for (std::size_t x = 0; x < rowSamples; ++x) g[x] = uint16_t(s[x] << 8);
                } else if (info.packing != PixelPacking::Unpacked && bits >= 8) {
                    // UnpackSamples applies To16's shift while unpacking, 6 for 10-bit samples,
                    // which saves a second pass. In a continuous stream the row is found by its
                    // sample index, not by a byte offset.
                    if (view.continuousBits())
                        UnpackSamples(info, view.data, y * view.width, view.width, g, 16 - bits, view.cpu);
                    else
                        UnpackSamples(info, view.row(y), 0, view.width, g, 16 - bits, view.cpu);
                } else {
                    // The row is read into its final place and widened there, one element at a
                    // time; 16-bit samples are already final.
                    ReadSampleRow(view, y, g);
                    if (bits != 16)
                        for (std::size_t x = 0; x < rowSamples; ++x) g[x] = To16(g[x], bits);
                }
                if (t.channels != 1) WriteGreyRow<uint16_t>(g, rowSamples, t, o16);
            }
        }
    });
}

}  // namespace Korvantis::detail
