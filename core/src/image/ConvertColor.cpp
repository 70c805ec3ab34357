// Colour to colour or grey: channel order (RGB, BGR, with or without alpha), sample depth,
// the red-blue swap, and bit-packed and planar colour read a row at a time.
#include <cstring>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "image/Conversion.h"
#include "image/Parallel.h"
#include "korvantis/Exception.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Korvantis::detail {
namespace {

// One row from an interleaved colour layout to a target layout. SB: significant bits of the
// source samples (8 for 8-bit sources); the target depth follows TD.
template <class TS, int SC, int SR, int SB_IDX, class TD, int DC, int DR, int DB>
void ColorRow(const TS* s, std::size_t n, TD* d, unsigned srcBits) {
    constexpr bool kTo8 = sizeof(TD) == 1;
    const unsigned down = kTo8 ? srcBits - 8 : 0;
    const unsigned up = kTo8 ? 0 : 16 - srcBits;
    const unsigned mask = (1u << srcBits) - 1;
    for (std::size_t x = 0; x < n; ++x) {
        unsigned r = s[x * SC + SR], g = s[x * SC + 1], b = s[x * SC + SB_IDX];
        [[maybe_unused]] unsigned a = SC == 4 ? s[x * SC + 3] : mask;  // alpha carried over; opaque if none
        if constexpr (sizeof(TS) == 2) {
            r &= mask;
            g &= mask;
            b &= mask;
            a &= mask;
        }
        if constexpr (DC == 1) {
            const unsigned y = (19595u * r + 38470u * g + 7471u * b + 32768u) >> 16;
            d[x] = TD(kTo8 ? y >> down : y << up);
        } else {
            d[x * DC + DR] = TD(kTo8 ? r >> down : r << up);
            d[x * DC + 1] = TD(kTo8 ? g >> down : g << up);
            d[x * DC + DB] = TD(kTo8 ? b >> down : b << up);
            if constexpr (DC == 4) d[x * DC + 3] = TD(kTo8 ? a >> down : a << up);
        }
    }
}


template <class TS, int SC, int SR, int SB_IDX, class TD, int DC, int DR, int DB>
void ColorRowErased(const void* s, std::size_t n, void* d, unsigned bits) {
    ColorRow<TS, SC, SR, SB_IDX, TD, DC, DR, DB>(static_cast<const TS*>(s), n, static_cast<TD*>(d), bits);
}

template <class TS, int SC, int SR, int SB_IDX>
ColorRowFn PickTarget(const Target& t) {
    if (t.depth == 8) {
        if (t.channels == 1) return ColorRowErased<TS, SC, SR, SB_IDX, uint8_t, 1, 0, 0>;
        if (t.channels == 3)
            return t.r == 0 ? ColorRowErased<TS, SC, SR, SB_IDX, uint8_t, 3, 0, 2>
                            : ColorRowErased<TS, SC, SR, SB_IDX, uint8_t, 3, 2, 0>;
        return t.r == 0 ? ColorRowErased<TS, SC, SR, SB_IDX, uint8_t, 4, 0, 2>
                        : ColorRowErased<TS, SC, SR, SB_IDX, uint8_t, 4, 2, 0>;
    }
    if (t.channels == 1) return ColorRowErased<TS, SC, SR, SB_IDX, uint16_t, 1, 0, 0>;
    if (t.channels == 3)
        return t.r == 0 ? ColorRowErased<TS, SC, SR, SB_IDX, uint16_t, 3, 0, 2>
                        : ColorRowErased<TS, SC, SR, SB_IDX, uint16_t, 3, 2, 0>;
    return t.r == 0 ? ColorRowErased<TS, SC, SR, SB_IDX, uint16_t, 4, 0, 2>
                    : ColorRowErased<TS, SC, SR, SB_IDX, uint16_t, 4, 2, 0>;
}

template <class TS>
ColorRowFn PickColorRow(PixelLayout source, const Target& t) {
    switch (source) {
    case PixelLayout::RGB: return PickTarget<TS, 3, 0, 2>(t);
    case PixelLayout::BGR: return PickTarget<TS, 3, 2, 0>(t);
    case PixelLayout::RGBa: return PickTarget<TS, 4, 0, 2>(t);
    default: return PickTarget<TS, 4, 2, 0>(t);  // BGRa
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels (48 bytes, three vectors) a step: each output vector gathers its bytes from the
// input vectors it spans, so every byte is loaded and stored once. Returns the pixels done.
__attribute__((target("ssse3"))) std::size_t SwapRedBlueSsse3(const uint8_t* s, std::size_t n, uint8_t* d) {
    constexpr char Z = char(0x80);  // a zero byte
    // Output byte k takes input byte 3 * (k / 3) + 2 - k % 3, found in input vector (that / 16).
    const __m128i a0 = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, Z);
    const __m128i b0 = _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 1);
    const __m128i a1 = _mm_setr_epi8(Z, 15, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z);
    const __m128i b1 = _mm_setr_epi8(0, Z, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, Z, 15);
    const __m128i c1 = _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 0, Z);
    const __m128i b2 = _mm_setr_epi8(14, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z);
    const __m128i c2 = _mm_setr_epi8(Z, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    std::size_t x = 0;
    for (; x + 16 <= n; x += 16, s += 48, d += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        const __m128i o0 = _mm_or_si128(_mm_shuffle_epi8(a, a0), _mm_shuffle_epi8(b, b0));
        const __m128i o1 =
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, a1), _mm_shuffle_epi8(b, b1)), _mm_shuffle_epi8(c, c1));
        const __m128i o2 = _mm_or_si128(_mm_shuffle_epi8(b, b2), _mm_shuffle_epi8(c, c2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), o0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), o1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), o2);
    }
    return x;
}
#endif

// Swaps the first and third byte of each 3-byte pixel (RGB8 <-> BGR8).
void SwapRedBlue(const uint8_t* s, std::size_t n, uint8_t* d, [[maybe_unused]] CpuFeatures cpu) {
    std::size_t x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (cpu.ssse3) x = SwapRedBlueSsse3(s, n, d);
#endif
    for (; x < n; ++x) {
        d[3 * x] = s[3 * x + 2];
        d[3 * x + 1] = s[3 * x + 1];
        d[3 * x + 2] = s[3 * x];
    }
}

}  // namespace

ColorRowFn PickColorRow(PixelLayout source, unsigned sampleBytes, const Target& t) {
    return sampleBytes == 1 ? PickColorRow<uint8_t>(source, t) : PickColorRow<uint16_t>(source, t);
}


// Interleaved colour rows of 'rows' lines (rowStride bytes apart) into dst.
void ConvertColorRows(const uint8_t* src, std::size_t rowStride, std::size_t width, std::size_t rows,
                      PixelLayout layout, unsigned sampleBytes, unsigned bits, const Target& t, uint8_t* dst,
                      CpuFeatures cpu) {
    const ColorRowFn fn = sampleBytes == 1 ? PickColorRow<uint8_t>(layout, t) : PickColorRow<uint16_t>(layout, t);
    const std::size_t outRow = width * std::size_t(t.channels) * (t.depth / 8);
    const bool aligned = sampleBytes == 1 || (reinterpret_cast<uintptr_t>(src) % 2 == 0 && rowStride % 2 == 0);
    const std::size_t inRow = width * (layout == PixelLayout::RGB || layout == PixelLayout::BGR ? 3 : 4) * sampleBytes;
    const bool swapOnly = sampleBytes == 1 && t.depth == 8 && t.channels == 3 &&
                          ((layout == PixelLayout::RGB && t.r == 2) || (layout == PixelLayout::BGR && t.r == 0));
    if (swapOnly) {
        ParallelFor(rows, 16, [&](std::size_t y0, std::size_t y1) {
            for (std::size_t y = y0; y < y1; ++y) SwapRedBlue(src + y * rowStride, width, dst + y * outRow, cpu);
        });
        return;
    }
    ParallelFor(rows, 16, [&](std::size_t y0, std::size_t y1) {
        std::vector<uint8_t> copy(aligned ? 0 : inRow + 2);
        for (std::size_t y = y0; y < y1; ++y) {
            const uint8_t* s = src + y * rowStride;
            if (!aligned) {
                std::memcpy(copy.data(), s, inRow);
                s = copy.data();
            }
            fn(s, width, dst + y * outRow, bits);
        }
    });
}

// Bit-packed and planar colour, read a row at a time into interleaved samples:
//   RGB10p, RGB12p, BGR10p, ... RGBa12p  LSB-first bit streams of 3 or 4 samples a pixel
//   RGB10p32                           one little-endian 32-bit word a pixel, R in bits 0-9,
//                                      G in 10-19, B in 20-29
//   RGB8_Planar ... RGB16_Planar       an R, a G and a B plane one after the other, each of
//                                      height lines of a third of the image's stride
void ConvertRepackedColor(const ImageView& v, const Target& t, uint8_t* dst) {
    const PixelFormatInfo& info = *v.info;
    const std::size_t w = v.width, channels = info.channels;
    const bool planar = info.layout == PixelLayout::Planar;
    const bool eightBit = info.bitsPerSample == 8;  // RGB8_Planar
    const bool words = info.packing != PixelPacking::Unpacked && info.bitsPerPixel == 32;
    if (planar && v.stride % 3 != 0)
        KORV_THROW(KORV_ERR_NOT_IMPLEMENTED, std::string("Unable to convert from ") + info.name +
                                                 ": its line padding does not divide into three planes");
    const std::size_t planeStride = v.stride / 3, plane = planeStride * v.height;
    const PixelLayout order = planar ? PixelLayout::RGB : info.layout;
    const ColorRowFn fn = eightBit ? PickColorRow<uint8_t>(order, t) : PickColorRow<uint16_t>(order, t);
    const std::size_t outRow = w * std::size_t(t.channels) * (t.depth / 8);
    ParallelFor(v.height, 16, [&](std::size_t y0, std::size_t y1) {
        std::vector<uint16_t> row(eightBit ? 0 : w * channels);
        std::vector<uint8_t> row8(eightBit ? w * 3 : 0);
        for (std::size_t y = y0; y < y1; ++y) {
            if (planar) {
                for (std::size_t p = 0; p < 3; ++p) {
                    const uint8_t* s = v.data + p * plane + y * planeStride;
                    if (eightBit)
                        for (std::size_t x = 0; x < w; ++x) row8[3 * x + p] = s[x];
                    else
                        for (std::size_t x = 0; x < w; ++x) row[3 * x + p] = uint16_t(s[2 * x] | s[2 * x + 1] << 8);
                }
            } else if (words) {
                const uint8_t* s = v.row(y);
                for (std::size_t x = 0; x < w; ++x, s += 4) {
                    const uint32_t word = LoadLe32(s);
                    row[3 * x] = uint16_t(word & 0x3FF);
                    row[3 * x + 1] = uint16_t(word >> 10 & 0x3FF);
                    row[3 * x + 2] = uint16_t(word >> 20 & 0x3FF);
                }
            } else if (v.continuousBits()) {
                UnpackSamples(info, v.data, y * w * channels, w * channels, row.data(), 0, v.cpu);
            } else {
                UnpackSamples(info, v.row(y), 0, w * channels, row.data(), 0, v.cpu);
            }
            fn(eightBit ? static_cast<const void*>(row8.data()) : row.data(), w, dst + y * outRow, info.bitsPerSample);
        }
    });
}

}  // namespace Korvantis::detail
