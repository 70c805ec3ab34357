// Pixel-format conversion: unpacking, widening and narrowing, channel reordering, YUV to RGB and
// (through Demosaic) Bayer to colour.
//
// Sample depth: a b-bit sample becomes 16 bits as v << (16 - b) and 8 bits as v >> (b - 8), so
// widening is exact and narrowing keeps the high bits; samples of fewer than 8 bits (Mono1p,
// Mono2p, Mono4p) are scaled to the full range. Grey from colour is the luma
// (19595 R + 38470 G + 7471 B + 32768) >> 16; grey from YUV and YCbCr is the pixel's own Y,
// expanded to full range where the format is studio range. YUV and YCbCr without a standard in
// their name are full-range BT.601 (as in JFIF); the 601 and 709 formats are studio range.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image/Demosaic.h"
#include "image/ImageState.h"
#include "image/ImageView.h"
#include "image/Parallel.h"
#include "korvantis/Exception.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Korvantis::detail {
namespace {

// ---- Targets -------------------------------------------------------------------------------

struct Target {
    int channels;   // 1, 3 or 4
    int depth;      // 8 or 16
    int r, b;       // channel index of red and blue (green is 1); -1 for mono
};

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

// ---- Unpacking -----------------------------------------------------------------------------

#if defined(__x86_64__) || defined(__i386__)
bool HaveSsse3() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

// Mono12p pairs: 8 samples (12 bytes) a step while 16 bytes can be read; returns samples done.
__attribute__((target("ssse3"))) std::size_t Unpack12pSsse3(const uint8_t* p, std::size_t n, uint16_t* out,
                                                              unsigned shift) {
    // Lane k of a pair: bytes (3j, 3j+1) for the even sample, (3j+1, 3j+2) for the odd one.
    const __m128i spread = _mm_setr_epi8(0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11);
    const __m128i lowTwelve = _mm_set1_epi32(0x00000FFF);  // even lanes (low half of each 32 bits)
    const __m128i count = _mm_cvtsi32_si128(int(shift));
    std::size_t i = 0;
    for (; i + 11 <= n; i += 8, p += 12) {
        const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), spread);
        const __m128i even = _mm_and_si128(v, lowTwelve);
        const __m128i odd = _mm_slli_epi32(_mm_srli_epi32(v, 20), 16);  // high lane >> 4, kept high
        const __m128i both = _mm_sll_epi16(_mm_or_si128(even, odd), count);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), both);
    }
    return i;
}
bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

// The AVX2 forms take two groups a step, the second one's bytes in the upper lane.
__attribute__((target("avx2"))) inline __m256i LoadTwoGroups(const uint8_t* p, std::size_t second) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + second)), 1);
}

// Mono12p: 16 samples (24 bytes) a step while 28 bytes can be read; as Unpack12pSsse3.
__attribute__((target("avx2"))) std::size_t Unpack12pAvx2(const uint8_t* p, std::size_t n, uint16_t* out,
                                                            unsigned shift) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11, 0, 1, 1, 2, 3, 4, 4,
                                            5, 6, 7, 7, 8, 9, 10, 10, 11);
    const __m256i lowTwelve = _mm256_set1_epi32(0x00000FFF);
    const __m128i count = _mm_cvtsi32_si128(int(shift));
    std::size_t i = 0;
    for (; i + 19 <= n; i += 16, p += 24) {
        const __m256i v = _mm256_shuffle_epi8(LoadTwoGroups(p, 12), spread);
        const __m256i even = _mm256_and_si256(v, lowTwelve);
        const __m256i odd = _mm256_slli_epi32(_mm256_srli_epi32(v, 20), 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_sll_epi16(_mm256_or_si256(even, odd), count));
    }
    return i;
}

// Mono10p: 16 samples (20 bytes) a step while 26 bytes can be read; as Unpack10pSsse3.
__attribute__((target("avx2"))) std::size_t Unpack10pAvx2(const uint8_t* p, std::size_t n, uint16_t* out,
                                                            unsigned shift) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 0, 1, 1, 2, 2, 3, 3, 4,
                                            5, 6, 6, 7, 7, 8, 8, 9);
    const __m256i lift = _mm256_setr_epi16(64, 16, 4, 1, 64, 16, 4, 1, 64, 16, 4, 1, 64, 16, 4, 1);
    const __m256i top = _mm256_set1_epi16(int16_t(0xFFC0));
    const __m128i count = _mm_cvtsi32_si128(int(6 - shift));
    std::size_t i = 0;
    for (; i + 21 <= n; i += 16, p += 20) {
        const __m256i v = _mm256_shuffle_epi8(LoadTwoGroups(p, 10), spread);
        __m256i s = _mm256_and_si256(_mm256_mullo_epi16(v, lift), top);
        if (shift != 6) s = _mm256_srl_epi16(s, count);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), s);
    }
    return i;
}

// Mono10p groups: 8 samples (10 bytes) a step while 16 bytes can be read; returns samples
// done. Each lane takes the two bytes its sample spans; a multiply lifts the sample to the top
// ten bits, whatever its offset in those bytes, and drops the bits above it.
__attribute__((target("ssse3"))) std::size_t Unpack10pSsse3(const uint8_t* p, std::size_t n, uint16_t* out,
                                                              unsigned shift) {
    const __m128i spread = _mm_setr_epi8(0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9);
    const __m128i lift = _mm_setr_epi16(64, 16, 4, 1, 64, 16, 4, 1);
    const __m128i top = _mm_set1_epi16(int16_t(0xFFC0));
    const __m128i count = _mm_cvtsi32_si128(int(6 - shift));
    std::size_t i = 0;
    for (; i + 13 <= n; i += 8, p += 10) {
        const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), spread);
        __m128i s = _mm_and_si128(_mm_mullo_epi16(v, lift), top);  // sample << 6
        if (shift != 6) s = _mm_srl_epi16(s, count);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
    }
    return i;
}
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

// n samples of a packed format starting at sample index 'first' of the stream at 'base',
// each shifted left by 'shift' bits. A pixel of a packed colour format is 3 or 4 samples of the
// stream.
void UnpackSamples(const PixelFormatInfo& info, const uint8_t* base, std::size_t first, std::size_t n,
                   uint16_t* out, unsigned shift = 0) {
    std::size_t i = 0;
    if (info.packing == PixelPacking::PackedGigE) {
        // Two samples in three bytes: high bits of sample 0 and 1 in bytes 0 and 2, their low
        // bits in the two nibbles of byte 1.
        const unsigned bits = info.bitsPerSample;
        const unsigned lowBits = bits - 8, mask = (1u << lowBits) - 1;
        auto sample = [&](std::size_t k) -> uint16_t {
            const uint8_t* p = base + (k >> 1) * 3;
            return (k & 1) ? uint16_t(p[2] << lowBits | ((p[1] >> 4) & mask))
                           : uint16_t(p[0] << lowBits | (p[1] & mask));
        };
        if (first & 1) out[i++] = sample(first);
        const uint8_t* p = base + ((first + i) >> 1) * 3;
        if (bits == 12) {
            for (; i + 2 <= n; i += 2, p += 3) {
                out[i] = uint16_t(p[0] << 4 | (p[1] & 0x0F));
                out[i + 1] = uint16_t(p[2] << 4 | p[1] >> 4);
            }
        } else {
            for (; i + 2 <= n; i += 2, p += 3) {
                out[i] = uint16_t(p[0] << 2 | (p[1] & 0x03));
                out[i + 1] = uint16_t(p[2] << 2 | ((p[1] >> 4) & 0x03));
            }
        }
        for (; i < n; ++i) out[i] = sample(first + i);
        if (shift)
            for (std::size_t k = 0; k < n; ++k) out[k] = uint16_t(out[k] << shift);
        return;
    }
    // LSB-first bit stream of samples.
    const unsigned bits = info.bitsPerSample;
    auto sample = [&](std::size_t k) -> uint16_t {
        const std::size_t bit = k * bits;
        const uint8_t* p = base + bit / 8;
        const unsigned shift = bit % 8;
        const unsigned need = (shift + bits + 7) / 8;
        uint32_t v = p[0];
        if (need > 1) v |= uint32_t(p[1]) << 8;
        if (need > 2) v |= uint32_t(p[2]) << 16;
        return uint16_t((v >> shift) & ((1u << bits) - 1));
    };
    if (bits == 12) {
        for (; i < n && ((first + i) & 1); ++i) out[i] = uint16_t(sample(first + i) << shift);
        const uint8_t* p = base + (first + i) / 2 * 3;
#if defined(__x86_64__) || defined(__i386__)
        if (HaveAvx2()) {
            const std::size_t done = Unpack12pAvx2(p, n - i, out + i, shift);
            i += done;
            p += done / 2 * 3;
        }
        if (HaveSsse3()) {
            const std::size_t done = Unpack12pSsse3(p, n - i, out + i, shift);
            i += done;
            p += done / 2 * 3;
        }
#endif
        const std::size_t scalarFrom = i;
        for (; i + 2 <= n; i += 2, p += 3) {
            out[i] = uint16_t(p[0] | (p[1] & 0x0F) << 8);
            out[i + 1] = uint16_t(p[1] >> 4 | p[2] << 4);
        }
        for (; i < n; ++i) out[i] = sample(first + i);
        if (shift)
            for (std::size_t k = scalarFrom; k < n; ++k) out[k] = uint16_t(out[k] << shift);
        return;
    } else if (bits == 10) {
        for (; i < n && ((first + i) & 3); ++i) out[i] = uint16_t(sample(first + i) << shift);
        const uint8_t* p = base + (first + i) / 4 * 5;
#if defined(__x86_64__) || defined(__i386__)
        if (HaveAvx2() && shift <= 6) {
            const std::size_t done = Unpack10pAvx2(p, n - i, out + i, shift);
            i += done;
            p += done / 4 * 5;
        }
        if (HaveSsse3() && shift <= 6) {
            const std::size_t done = Unpack10pSsse3(p, n - i, out + i, shift);
            i += done;
            p += done / 4 * 5;
        }
#endif
        for (; i + 4 <= n; i += 4, p += 5) {
            out[i] = uint16_t((p[0] | (p[1] & 0x03) << 8) << shift);
            out[i + 1] = uint16_t((p[1] >> 2 | (p[2] & 0x0F) << 6) << shift);
            out[i + 2] = uint16_t((p[2] >> 4 | (p[3] & 0x3F) << 4) << shift);
            out[i + 3] = uint16_t((p[3] >> 6 | p[4] << 2) << shift);
        }
        for (; i < n; ++i) out[i] = uint16_t(sample(first + i) << shift);
        return;
    }
    for (; i < n; ++i) out[i] = sample(first + i);
    if (shift)
        for (std::size_t k = 0; k < n; ++k) out[k] = uint16_t(out[k] << shift);
}

// ---- Sample depth --------------------------------------------------------------------------

inline uint16_t To16(unsigned v, unsigned bits) {
    if (bits >= 8) return uint16_t(v << (16 - bits));
    return uint16_t(v * 65535u / ((1u << bits) - 1));
}

inline uint8_t To8(unsigned v, unsigned bits) {
    if (bits >= 8) return uint8_t(v >> (bits - 8));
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

template <class TD>
void WriteGreyRow(const TD* grey, std::size_t n, const Target& t, TD* out) {
    const TD alpha = TD(t.depth == 8 ? 0xFF : 0xFFFF);
    if (t.channels == 1) std::memcpy(out, grey, n * sizeof(TD));
    else if (t.channels == 3) SpreadGrey<TD, 3>(grey, n, out, alpha);
    else SpreadGrey<TD, 4>(grey, n, out, alpha);
}

void ConvertSamples(const ImageView& v, const Target& t, uint8_t* dst) {
    const PixelFormatInfo& info = *v.info;
    const unsigned bits = info.bitsPerSample;
    const std::size_t w = v.width;
    const std::size_t outRow = w * std::size_t(t.channels) * (t.depth / 8);
    const bool eightBit = info.packing == PixelPacking::Unpacked && info.bitsPerPixel == 8 && bits == 8;

    // A bit stream whose lines do not start on bytes is converted as one line of w * h samples
    // (only possible for mono output, where lines follow each other without padding too).
    ImageView view = v;
    std::size_t rows = v.height;
    if (v.continuousBits() && (w * info.bitsPerPixel) % 8 != 0) {
        view.width = w * v.height;
        view.height = 1;
        rows = 1;
        if (t.channels != 1) {
            // Spread through a mono intermediate of the whole image.
            std::vector<uint8_t> mono(w * v.height * (t.depth / 8));
            Target m{1, t.depth, -1, -1};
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
    const std::size_t rowSamples = view.width;
    const std::size_t rowBytes = rowSamples * std::size_t(t.channels) * (t.depth / 8);

    ParallelFor(rows, 16, [&](std::size_t y0, std::size_t y1) {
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
                        const unsigned value = unsigned(s[2 * x] | s[2 * x + 1] << 8) & mask;
                        g[x] = uint8_t(value >> shift);
                    }
                } else {
                    ReadSampleRow(view, y, samples.data());
                    for (std::size_t x = 0; x < rowSamples; ++x) g[x] = To8(samples[x], bits);
                }
                if (t.channels != 1) WriteGreyRow<uint8_t>(g, rowSamples, t, out);
            } else {
                uint16_t* o16 = reinterpret_cast<uint16_t*>(out);
                uint16_t* g = t.channels == 1 ? o16 : grey16.data();
                if (eightBit) {
                    const uint8_t* s = view.row(y);
                    for (std::size_t x = 0; x < rowSamples; ++x) g[x] = uint16_t(s[x] << 8);
                } else if (info.packing != PixelPacking::Unpacked && bits >= 8) {
                    if (view.continuousBits()) UnpackSamples(info, view.data, y * view.width, view.width, g, 16 - bits);
                    else UnpackSamples(info, view.row(y), 0, view.width, g, 16 - bits);
                } else {
                    ReadSampleRow(view, y, g);
                    if (bits != 16)
                        for (std::size_t x = 0; x < rowSamples; ++x) g[x] = To16(g[x], bits);
                }
                if (t.channels != 1) WriteGreyRow<uint16_t>(g, rowSamples, t, o16);
            }
        }
    });
}

// ---- Colour sources ------------------------------------------------------------------------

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

using ColorRowFn = void (*)(const void*, std::size_t, void*, unsigned);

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

// Swaps the first and third byte of each 3-byte pixel (RGB8 <-> BGR8).
void SwapRedBlue(const uint8_t* s, std::size_t n, uint8_t* d) {
    std::size_t x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (HaveSsse3()) x = SwapRedBlueSsse3(s, n, d);
#endif
    for (; x < n; ++x) {
        d[3 * x] = s[3 * x + 2];
        d[3 * x + 1] = s[3 * x + 1];
        d[3 * x + 2] = s[3 * x];
    }
}

// Interleaved colour rows of 'rows' lines (rowStride bytes apart) into dst.
void ConvertColorRows(const uint8_t* src, std::size_t rowStride, std::size_t width, std::size_t rows,
                      PixelLayout layout, unsigned sampleBytes, unsigned bits, const Target& t, uint8_t* dst) {
    const ColorRowFn fn = sampleBytes == 1 ? PickColorRow<uint8_t>(layout, t) : PickColorRow<uint16_t>(layout, t);
    const std::size_t outRow = width * std::size_t(t.channels) * (t.depth / 8);
    const bool aligned = sampleBytes == 1 || (reinterpret_cast<uintptr_t>(src) % 2 == 0 && rowStride % 2 == 0);
    const std::size_t inRow = width * (layout == PixelLayout::RGB || layout == PixelLayout::BGR ? 3 : 4) * sampleBytes;
    const bool swapOnly = sampleBytes == 1 && t.depth == 8 && t.channels == 3 &&
                          ((layout == PixelLayout::RGB && t.r == 2) || (layout == PixelLayout::BGR && t.r == 0));
    if (swapOnly) {
        ParallelFor(rows, 16, [&](std::size_t y0, std::size_t y1) {
            for (std::size_t y = y0; y < y1; ++y) SwapRedBlue(src + y * rowStride, width, dst + y * outRow);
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
                    const uint32_t word = uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24;
                    row[3 * x] = uint16_t(word & 0x3FF);
                    row[3 * x + 1] = uint16_t(word >> 10 & 0x3FF);
                    row[3 * x + 2] = uint16_t(word >> 20 & 0x3FF);
                }
            } else if (v.continuousBits()) {
                UnpackSamples(info, v.data, y * w * channels, w * channels, row.data());
            } else {
                UnpackSamples(info, v.row(y), 0, w * channels, row.data());
            }
            fn(eightBit ? static_cast<const void*>(row8.data()) : row.data(), w, dst + y * outRow, info.bitsPerSample);
        }
    });
}

// ---- YUV sources ---------------------------------------------------------------------------

inline uint8_t Sat8(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

struct YuvCoefficients {
    int yOffset;  // 0 full range, 16 studio range
    int ky;       // Y scale, x65536
    int rv, gu, gv, bu;
    // A pixel's grey: its Y, expanded to full range for studio range (the R, G and B of a
    // pixel with neutral chroma).
    uint8_t Grey(int y) const { return Sat8(((y - yOffset) * ky + 32768) >> 16); }
};

YuvCoefficients CoefficientsOf(const PixelFormatInfo& info) {
    const std::string_view name = info.name;
    if (name.find("709") != std::string_view::npos) return {16, 76309, 117489, -13975, -34925, 138438};
    if (name.find("601") != std::string_view::npos) return {16, 76309, 104597, -25675, -53279, 132201};
    return {0, 65536, 91881, -22554, -46802, 116130};
}

struct YuvToRgb {
    YuvCoefficients c;
    void operator()(int y, int u, int v, uint8_t* rgb) const {
        const int yy = (y - c.yOffset) * c.ky + 32768;
        u -= 128;
        v -= 128;
        rgb[0] = Sat8((yy + c.rv * v) >> 16);
        rgb[1] = Sat8((yy + c.gu * u + c.gv * v) >> 16);
        rgb[2] = Sat8((yy + c.bu * u) >> 16);
    }
};

// Where the samples of one group of pixels sharing their chroma are.
struct YuvGroup {
    int pixels, bytes;
    int y[4];
    int u, v;
};

constexpr YuvGroup GroupOf(PixelLayout l) {
    switch (l) {
    case PixelLayout::YUV422: return {2, 4, {0, 2, 0, 0}, 1, 3};          // Y0 U Y1 V
    case PixelLayout::UYVY422: return {2, 4, {1, 3, 0, 0}, 0, 2};         // U Y0 V Y1
    case PixelLayout::YUV444: return {1, 3, {1, 0, 0, 0}, 0, 2};          // U Y V
    case PixelLayout::YCbCr444: return {1, 3, {0, 0, 0, 0}, 1, 2};        // Y Cb Cr
    case PixelLayout::CbYCr444: return {1, 3, {1, 0, 0, 0}, 0, 2};        // Cb Y Cr
    case PixelLayout::YUV411: return {4, 6, {1, 2, 4, 5}, 0, 3};          // U Y0 Y1 V Y2 Y3
    default: return {4, 6, {0, 1, 3, 4}, 2, 5};                           // Y0 Y1 Cb Y2 Y3 Cr
    }
}

// One row of a YUV layout: pixel(x, y, u, v) for every pixel. A partial group at the end of
// the line holds ceil(bytes * k / pixels) bytes for its k pixels; chroma it lacks is the
// previous group's (neutral on a line of one partial group). GREY: only Y is read.
template <PixelLayout L, bool GREY, class Pixel>
void YuvRowOf(const uint8_t* s, std::size_t w, Pixel&& pixel) {
    constexpr YuvGroup g = GroupOf(L);
    std::size_t x = 0;
    for (; x + g.pixels <= w; x += g.pixels, s += g.bytes)
        for (int j = 0; j < g.pixels; ++j) pixel(x + j, s[g.y[j]], GREY ? 0 : s[g.u], GREY ? 0 : s[g.v]);
    const std::size_t k = w - x;
    if (k == 0) return;
    const std::size_t avail = (std::size_t(g.bytes) * k + g.pixels - 1) / g.pixels;
    int u = 128, v = 128;
    if constexpr (!GREY) {
        if (x) u = s[g.u - g.bytes], v = s[g.v - g.bytes];
        if (std::size_t(g.u) < avail) u = s[g.u];
        if (std::size_t(g.v) < avail) v = s[g.v];
    }
    for (std::size_t j = 0; j < k; ++j) pixel(x + j, s[g.y[j]], u, v);
}

template <bool GREY, class Pixel>
void YuvRow(const uint8_t* s, std::size_t w, PixelLayout layout, Pixel&& pixel) {
    switch (layout) {
    case PixelLayout::YUV422: return YuvRowOf<PixelLayout::YUV422, GREY>(s, w, pixel);
    case PixelLayout::UYVY422: return YuvRowOf<PixelLayout::UYVY422, GREY>(s, w, pixel);
    case PixelLayout::YUV444: return YuvRowOf<PixelLayout::YUV444, GREY>(s, w, pixel);
    case PixelLayout::YCbCr444: return YuvRowOf<PixelLayout::YCbCr444, GREY>(s, w, pixel);
    case PixelLayout::CbYCr444: return YuvRowOf<PixelLayout::CbYCr444, GREY>(s, w, pixel);
    case PixelLayout::YUV411: return YuvRowOf<PixelLayout::YUV411, GREY>(s, w, pixel);
    default: return YuvRowOf<PixelLayout::YCbCr411, GREY>(s, w, pixel);
    }
}

void YuvRgbRow(const uint8_t* s, std::size_t w, PixelLayout layout, const YuvToRgb& f, uint8_t* rgb) {
    YuvRow<false>(s, w, layout, [&](std::size_t x, int y, int u, int v) { f(y, u, v, rgb + 3 * x); });
}

void YuvGreyRow(const uint8_t* s, std::size_t w, PixelLayout layout, const YuvCoefficients& c, uint8_t* grey) {
    YuvRow<true>(s, w, layout, [&](std::size_t x, int y, int, int) { grey[x] = c.Grey(y); });
}

void ConvertYuv(const ImageView& v, const Target& t, uint8_t* dst) {
    const YuvCoefficients c = CoefficientsOf(*v.info);
    const PixelLayout layout = v.info->layout;
    const std::size_t w = v.width;
    const std::size_t outRow = w * std::size_t(t.channels) * (t.depth / 8);
    if (t.channels == 1) {
        ParallelFor(v.height, 16, [&](std::size_t y0, std::size_t y1) {
            std::vector<uint8_t> grey(t.depth == 16 ? w : 0);
            for (std::size_t y = y0; y < y1; ++y) {
                uint8_t* out = dst + y * outRow;
                YuvGreyRow(v.row(y), w, layout, c, t.depth == 8 ? out : grey.data());
                if (t.depth == 16)
                    for (std::size_t x = 0; x < w; ++x) reinterpret_cast<uint16_t*>(out)[x] = uint16_t(grey[x] << 8);
            }
        });
        return;
    }
    const YuvToRgb f{c};
    const ColorRowFn fn = PickColorRow<uint8_t>(PixelLayout::RGB, t);
    ParallelFor(v.height, 16, [&](std::size_t y0, std::size_t y1) {
        std::vector<uint8_t> rgb(w * 3);
        for (std::size_t y = y0; y < y1; ++y) {
            YuvRgbRow(v.row(y), w, layout, f, rgb.data());
            fn(rgb.data(), w, dst + y * outRow, 8);
        }
    });
}

// ---- Bayer sources -------------------------------------------------------------------------

ColorOrder OrderOf(const Target& t) {
    if (t.channels == 4) return t.r == 0 ? ColorOrder::RGBa : ColorOrder::BGRa;
    return t.r == 0 ? ColorOrder::RGB : ColorOrder::BGR;
}

void ConvertBayer(const ImageView& v, const Target& t, ColorProcessingAlgorithm algorithm, uint8_t* dst) {
    const PixelFormatInfo& info = *v.info;
    const std::size_t w = v.width, h = v.height;
    const unsigned bits = info.bitsPerSample;
    const bool colorDirect = t.channels != 1;

    if (info.packing == PixelPacking::Unpacked && info.bitsPerPixel == 8) {
        if (colorDirect && t.depth == 8) {
            Demosaic(v.data, v.stride, w, h, info.bayer, algorithm, dst, OrderOf(t));
            return;
        }
        std::vector<uint8_t> rgb(w * h * 3);
        Demosaic(v.data, v.stride, w, h, info.bayer, algorithm, rgb.data(), ColorOrder::RGB);
        ConvertColorRows(rgb.data(), w * 3, w, h, PixelLayout::RGB, 1, 8, t, dst);
        return;
    }

    // 16-bit samples: straight from the buffer when aligned, else unpacked or copied.
    std::vector<uint16_t> samples;
    const uint16_t* mosaic;
    std::size_t stride;
    if (info.packing == PixelPacking::Unpacked && reinterpret_cast<uintptr_t>(v.data) % 2 == 0 &&
        v.stride % 2 == 0) {
        mosaic = reinterpret_cast<const uint16_t*>(v.data);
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
    if (colorDirect && t.depth == 16 && bits == 16) {
        Demosaic(mosaic, stride, w, h, info.bayer, algorithm, reinterpret_cast<uint16_t*>(dst), OrderOf(t), maxValue);
        return;
    }
    std::vector<uint16_t> rgb(w * h * 3);
    Demosaic(mosaic, stride, w, h, info.bayer, algorithm, rgb.data(), ColorOrder::RGB, maxValue);
    ConvertColorRows(reinterpret_cast<const uint8_t*>(rgb.data()), w * 6, w, h, PixelLayout::RGB, 2, bits, t, dst);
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

// Reads row y of a sample format as 16-bit values (masked to their bits) into out.
void ReadSampleRow(const ImageView& v, std::size_t y, uint16_t* out) {
    const PixelFormatInfo& info = *v.info;
    if (info.packing != PixelPacking::Unpacked) {
        if (v.continuousBits()) UnpackSamples(info, v.data, y * v.width, v.width, out);
        else UnpackSamples(info, v.row(y), 0, v.width, out);
        return;
    }
    const uint8_t* src = v.row(y);
    if (info.bitsPerPixel == 8) {
        const unsigned mask = (1u << std::min(info.bitsPerSample, 8u)) - 1;
        for (std::size_t x = 0; x < v.width; ++x) out[x] = uint16_t(src[x] & mask);
        return;
    }
    std::memcpy(out, src, v.width * 2);
    if (info.bitsPerSample < 16) {
        const uint16_t mask = uint16_t((1u << info.bitsPerSample) - 1);
        for (std::size_t x = 0; x < v.width; ++x) out[x] &= mask;
    }
}

void YuvRowToRgb8(const ImageView& v, std::size_t y, uint8_t* rgb) {
    YuvRgbRow(v.row(y), v.width, v.info->layout, YuvToRgb{CoefficientsOf(*v.info)}, rgb);
}

void YuvRowToGrey8(const ImageView& v, std::size_t y, uint8_t* grey) {
    YuvGreyRow(v.row(y), v.width, v.info->layout, CoefficientsOf(*v.info), grey);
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
                         info.bitsPerSample <= 8 ? 1 : 2, info.bitsPerSample, t, dst);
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
