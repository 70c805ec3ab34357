// Unpacking of bit-packed samples: LSB-first bit streams (Mono10p, Mono12p, RGB10p, ...) and
// the two-samples-in-three-bytes GigE Vision packing (Mono12Packed, ...), into 16-bit values.
#include <algorithm>
#include <cstring>

#include "image/Conversion.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Korvantis::detail {
namespace {

#if defined(__x86_64__) || defined(__i386__)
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
#endif

}  // namespace

void UnpackSamples(const PixelFormatInfo& info, const uint8_t* base, std::size_t first, std::size_t n,
                   uint16_t* out, unsigned shift, [[maybe_unused]] CpuFeatures cpu) {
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
        if (cpu.avx2) {
            const std::size_t done = Unpack12pAvx2(p, n - i, out + i, shift);
            i += done;
            p += done / 2 * 3;
        }
        if (cpu.ssse3) {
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
        if (cpu.avx2 && shift <= 6) {
            const std::size_t done = Unpack10pAvx2(p, n - i, out + i, shift);
            i += done;
            p += done / 4 * 5;
        }
        if (cpu.ssse3 && shift <= 6) {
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

// Reads row y of a sample format as 16-bit values (masked to their bits) into out.
void ReadSampleRow(const ImageView& v, std::size_t y, uint16_t* out) {
    const PixelFormatInfo& info = *v.info;
    if (info.packing != PixelPacking::Unpacked) {
        if (v.continuousBits()) UnpackSamples(info, v.data, y * v.width, v.width, out, 0, v.cpu);
        else UnpackSamples(info, v.row(y), 0, v.width, out, 0, v.cpu);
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

}  // namespace Korvantis::detail
