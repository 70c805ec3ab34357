#include "image/Demosaic.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "image/Parallel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include "korvantis/Exception.h"

namespace Korvantis::detail {
namespace {

using Index = std::ptrdiff_t;

// Reflects an index into [0, n): -1 -> 1, n -> n - 2 (clamped for n < 3).
inline Index Mirror(Index i, Index n) {
    if (n <= 1) return 0;
    while (i < 0 || i >= n) {
        if (i < 0) i = -i;
        if (i >= n) i = 2 * n - 2 - i;
    }
    return i;
}

template <class T>
struct Plane {
    const T* base;
    std::size_t stride;  // samples
    Index width, height;
    const T* row(Index y) const { return base + static_cast<std::size_t>(Mirror(y, height)) * stride; }
};

// Samples around the current pixel: rows[dy + 2][x + dx] of the mosaic, green[dy + 2][...] of
// the green plane (two-pass algorithms). EDGE reflects x at the left and right borders.
template <class T, bool EDGE>
struct Around {
    const T* const* rows;
    const T* const* green;
    Index x, width;
    [[gnu::always_inline]] Index at(int dx) const { return EDGE ? Mirror(x + dx, width) : x + dx; }
    [[gnu::always_inline]] int operator()(int dx, int dy) const { return rows[dy + 2][at(dx)]; }
    [[gnu::always_inline]] int g(int dx, int dy) const { return green[dy + 2][at(dx)]; }
};

// One output pixel: x is the colour of the current row (red on red rows), y the other one.
struct Px {
    int x, g, y;
};

inline int Clamp(int v, int maxValue) { return v < 0 ? 0 : (v > maxValue ? maxValue : v); }

// ---- Kernels. XS: the pixel is a red/blue site (else green). dxo: +1 at even x, -1 at odd x
// (towards the other column of the pixel's 2x2 cell); dyc likewise for rows.

struct Nearest {
    static constexpr bool kTwoPass = false;
    int dyc = 1;
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] Px px(const A& a, int dxo) const {
        if constexpr (XS) return {a(0, 0), (a(dxo, 0) + a(0, dyc) + 1) >> 1, a(dxo, dyc)};
        else return {a(dxo, 0), a(0, 0), a(0, dyc)};
    }
};

struct Bilinear {
    static constexpr bool kTwoPass = false;
    int dyc = 1;
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] Px px(const A& a, int) const {
        if constexpr (XS)
            return {a(0, 0), (a(0, -1) + a(0, 1) + a(-1, 0) + a(1, 0) + 2) >> 2,
                    (a(-1, -1) + a(1, -1) + a(-1, 1) + a(1, 1) + 2) >> 2};
        else return {(a(-1, 0) + a(1, 0) + 1) >> 1, a(0, 0), (a(0, -1) + a(0, 1) + 1) >> 1};
    }
};

// Gradient-corrected linear interpolation (5x5 kernels).
struct HighQualityLinear {
    static constexpr bool kTwoPass = false;
    int dyc = 1;
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] Px px(const A& a, int) const {
        const int c = a(0, 0);
        const int far4 = a(0, -2) + a(0, 2) + a(-2, 0) + a(2, 0);
        const int diag = a(-1, -1) + a(1, -1) + a(-1, 1) + a(1, 1);
        if constexpr (XS) {
            const int cross = a(0, -1) + a(0, 1) + a(-1, 0) + a(1, 0);
            return {c, Clamp((4 * c + 2 * cross - far4 + 4) >> 3, maxValue),
                    Clamp((12 * c + 4 * diag - 3 * far4 + 8) >> 4, maxValue)};
        } else {
            const int ew = a(-2, 0) + a(2, 0), ns = a(0, -2) + a(0, 2);
            const int h = (10 * c + 8 * (a(-1, 0) + a(1, 0)) - 2 * diag - 2 * ew + ns + 8) >> 4;
            const int v = (10 * c + 8 * (a(0, -1) + a(0, 1)) - 2 * diag - 2 * ns + ew + 8) >> 4;
            return {Clamp(h, maxValue), c, Clamp(v, maxValue)};
        }
    }
};

// Second pass of the two-pass algorithms: red and blue from the colour differences to the
// interpolated green plane.
struct ColorDifference {
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] Px px(const A& a, int) const {
        const int g = a.g(0, 0);
        if constexpr (XS) {
            const int d = (a(-1, -1) - a.g(-1, -1)) + (a(1, -1) - a.g(1, -1)) + (a(-1, 1) - a.g(-1, 1)) +
                          (a(1, 1) - a.g(1, 1));
            return {a(0, 0), g, Clamp(g + ((d + 2) >> 2), maxValue)};
        } else {
            const int h = (a(-1, 0) - a.g(-1, 0)) + (a(1, 0) - a.g(1, 0));
            const int v = (a(0, -1) - a.g(0, -1)) + (a(0, 1) - a.g(0, 1));
            return {Clamp(g + ((h + 1) >> 1), maxValue), g, Clamp(g + ((v + 1) >> 1), maxValue)};
        }
    }
};

// Green at a red/blue site, interpolated along the smoother direction.
struct EdgeSensingGreen {
    static constexpr bool kTwoPass = true;
    int maxValue = 255;
    template <class A>
    [[gnu::always_inline]] int green(const A& a) const {
        const int w = a(-1, 0), e = a(1, 0), n = a(0, -1), s = a(0, 1);
        const int dh = std::abs(w - e), dv = std::abs(n - s);
        if (dh < dv) return (w + e + 1) >> 1;
        if (dv < dh) return (n + s + 1) >> 1;
        return (w + e + n + s + 2) >> 2;
    }
};

// Green at a red/blue site along the direction of the smaller gradient plus
// Laplacian of the site's own colour, with the Laplacian correction applied.
struct DirectionalGreen {
    static constexpr bool kTwoPass = true;
    int maxValue = 255;
    template <class A>
    [[gnu::always_inline]] int green(const A& a) const {
        const int c2 = 2 * a(0, 0);
        const int w = a(-1, 0), e = a(1, 0), n = a(0, -1), s = a(0, 1);
        const int lh = c2 - a(-2, 0) - a(2, 0), lv = c2 - a(0, -2) - a(0, 2);
        const int gh = std::abs(w - e) + std::abs(lh), gv = std::abs(n - s) + std::abs(lv);
        const int vh = 2 * (w + e) + lh, vv = 2 * (n + s) + lv;  // 4x the estimates
        int v;
        if (gh < gv) v = (vh + 2) >> 2;
        else if (gv < gh) v = (vv + 2) >> 2;
        else v = (vh + vv + 4) >> 3;
        return Clamp(v, maxValue);
    }
};

// ---- Vectorised bilinear interior for 8-bit mosaics (SSSE3), 16 pixels a step. It computes
// exactly what Bilinear::px does.

#if defined(__x86_64__) || defined(__i386__)
#define KORV_DEMOSAIC_SSSE3 1

bool HaveSsse3() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

// Byte shuffles that interleave three planes into three 16-byte outputs.
struct Interleave3 {
    alignas(16) uint8_t mask[3][3][16];  // [output][plane][byte]
    constexpr Interleave3() : mask{} {
        for (int j = 0; j < 3; ++j)
            for (int p = 0; p < 3; ++p)
                for (int b = 0; b < 16; ++b) {
                    const int k = 16 * j + b;
                    mask[j][p][b] = uint8_t(k % 3 == p ? k / 3 : 0x80);
                }
    }
};
constexpr Interleave3 kInterleave3;

// Pixels [x, x + 16) for x from 'x' while x + 17 <= width; returns the first pixel not done.
template <int CH, int RI, int BI, bool RED, bool STARTG>
__attribute__((target("ssse3"))) Index BilinearRowSsse3(const uint8_t* const* rows, Index x, Index width,
                                                        uint8_t* out) {
    const uint8_t* u = rows[1];
    const uint8_t* c = rows[2];
    const uint8_t* d = rows[3];
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    const __m128i two = _mm_set1_epi16(2);
    __m128i shuffle[3][3];
    for (int j = 0; j < 3; ++j)
        for (int p = 0; p < 3; ++p)
            shuffle[j][p] = _mm_load_si128(reinterpret_cast<const __m128i*>(kInterleave3.mask[j][p]));
    auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // The site bytes (red/blue sites) of a vector in the low byte of each 16-bit lane.
    auto sites = [&](__m128i v) { return STARTG ? _mm_srli_epi16(v, 8) : _mm_and_si128(v, lowByte); };
    for (; x + 17 <= width; x += 16) {
        const __m128i c0 = load(c + x), cl = load(c + x - 1), cr = load(c + x + 1);
        const __m128i u0 = load(u + x), ul = load(u + x - 1), ur = load(u + x + 1);
        const __m128i d0 = load(d + x), dl = load(d + x - 1), dr = load(d + x + 1);
        // Green sites: means of the two horizontal and the two vertical neighbours.
        const __m128i h2 = _mm_avg_epu8(cl, cr);
        const __m128i v2 = _mm_avg_epu8(u0, d0);
        // Red/blue sites: means of the four cross and the four diagonal neighbours.
        __m128i cross = _mm_add_epi16(_mm_add_epi16(sites(u0), sites(d0)), _mm_add_epi16(sites(cl), sites(cr)));
        __m128i diag = _mm_add_epi16(_mm_add_epi16(sites(ul), sites(ur)), _mm_add_epi16(sites(dl), sites(dr)));
        cross = _mm_srli_epi16(_mm_add_epi16(cross, two), 2);
        diag = _mm_srli_epi16(_mm_add_epi16(diag, two), 2);
        __m128i siteMask = lowByte;  // bytes of the red/blue sites
        if (STARTG) {
            cross = _mm_slli_epi16(cross, 8);
            diag = _mm_slli_epi16(diag, 8);
            siteMask = _mm_slli_epi16(lowByte, 8);
        }
        const __m128i xv = _mm_or_si128(_mm_and_si128(siteMask, c0), _mm_andnot_si128(siteMask, h2));
        const __m128i gv = _mm_or_si128(cross, _mm_andnot_si128(siteMask, c0));
        const __m128i yv = _mm_or_si128(diag, _mm_andnot_si128(siteMask, v2));
        const __m128i r = RED ? xv : yv, b = RED ? yv : xv;
        const __m128i p0 = RI == 0 ? r : b, p2 = RI == 0 ? b : r;
        uint8_t* o = out + x * CH;
        if constexpr (CH == 3) {
            for (int j = 0; j < 3; ++j) {
                const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(p0, shuffle[j][0]),
                                                            _mm_shuffle_epi8(gv, shuffle[j][1])),
                                               _mm_shuffle_epi8(p2, shuffle[j][2]));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16 * j), v);
            }
        } else {
            const __m128i alpha = _mm_set1_epi8(char(0xFF));
            const __m128i lo01 = _mm_unpacklo_epi8(p0, gv), hi01 = _mm_unpackhi_epi8(p0, gv);
            const __m128i lo23 = _mm_unpacklo_epi8(p2, alpha), hi23 = _mm_unpackhi_epi8(p2, alpha);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi16(lo01, lo23));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), _mm_unpackhi_epi16(lo01, lo23));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 32), _mm_unpacklo_epi16(hi01, hi23));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 48), _mm_unpackhi_epi16(hi01, hi23));
        }
    }
    return x;
}
#endif

// ---- Row drivers.

template <class T, int CH, int RI, int BI, bool RED>
[[gnu::always_inline]] inline void Put(T* __restrict o, const Px& p, T alpha) {
    o[RED ? RI : BI] = static_cast<T>(p.x);
    o[1] = static_cast<T>(p.g);
    o[RED ? BI : RI] = static_cast<T>(p.y);
    if constexpr (CH == 4) o[3] = alpha;
}

// One output row. STARTG: the row's pixel 0 is green.
template <class T, int CH, int RI, int BI, bool RED, bool STARTG, class K>
void ColorRow(const T* const* rows, const T* const* green, Index width, T* __restrict out, T alpha, const K& k) {
    auto edge = [&](Index x) {
        const Around<T, true> a{rows, green, x, width};
        const bool even = (x & 1) == 0;
        const int dxo = even ? 1 : -1;
        const Px p = (even != STARTG) ? k.template px<true>(a, dxo) : k.template px<false>(a, dxo);
        Put<T, CH, RI, BI, RED>(out + x * CH, p, alpha);
    };
    Index x = 0;
    for (; x < std::min<Index>(2, width); ++x) edge(x);
#ifdef KORV_DEMOSAIC_SSSE3
    if constexpr (std::is_same_v<T, uint8_t> && std::is_same_v<K, Bilinear>)
        if (HaveSsse3()) x = BilinearRowSsse3<CH, RI, BI, RED, STARTG>(rows, x, width, out);
#endif
    for (; x + 4 <= width; x += 2) {
        const Around<T, false> a0{rows, green, x, width};
        const Around<T, false> a1{rows, green, x + 1, width};
        Put<T, CH, RI, BI, RED>(out + x * CH, k.template px<!STARTG>(a0, 1), alpha);
        Put<T, CH, RI, BI, RED>(out + (x + 1) * CH, k.template px<STARTG>(a1, -1), alpha);
    }
    for (; x < width; ++x) edge(x);
}

// One row of the green plane of the two-pass algorithms.
template <class T, bool STARTG, class K>
void GreenRow(const T* const* rows, Index width, T* __restrict out, const K& k) {
    auto one = [&](Index x, auto a) {
        const bool greenSite = ((x & 1) == 0) == STARTG;
        out[x] = static_cast<T>(greenSite ? a(0, 0) : k.green(a));
    };
    Index x = 0;
    for (; x < std::min<Index>(2, width); ++x) one(x, Around<T, true>{rows, nullptr, x, width});
    for (; x + 2 < width; ++x) one(x, Around<T, false>{rows, nullptr, x, width});
    for (; x < width; ++x) one(x, Around<T, true>{rows, nullptr, x, width});
}

// Row y's colour (red row?) and phase (green first?).
inline void RowKind(BayerPattern p, Index y, bool& red, bool& startGreen) {
    const bool even = (y & 1) == 0;
    switch (p) {
    case BayerPattern::RG: red = even; startGreen = !even; break;
    case BayerPattern::GR: red = even; startGreen = even; break;
    case BayerPattern::GB: red = !even; startGreen = even; break;
    default: red = !even; startGreen = !even; break;  // BG
    }
}

template <class T, int CH, int RI, int BI, class K>
void ColorRows(const Plane<T>& m, const Plane<T>* g, BayerPattern p, Index y0, Index y1, T* dst,
               T alpha, K k) {
    const T* rows[5];
    const T* green[5] = {};
    for (Index y = y0; y < y1; ++y) {
        for (int d = -2; d <= 2; ++d) {
            rows[d + 2] = m.row(y + d);
            if (g) green[d + 2] = g->row(y + d);
        }
        bool red, startG;
        RowKind(p, y, red, startG);
        if constexpr (requires { k.dyc; }) k.dyc = (y & 1) == 0 ? 1 : -1;
        T* out = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width) * CH;
        if (red && startG) ColorRow<T, CH, RI, BI, true, true>(rows, green, m.width, out, alpha, k);
        else if (red) ColorRow<T, CH, RI, BI, true, false>(rows, green, m.width, out, alpha, k);
        else if (startG) ColorRow<T, CH, RI, BI, false, true>(rows, green, m.width, out, alpha, k);
        else ColorRow<T, CH, RI, BI, false, false>(rows, green, m.width, out, alpha, k);
    }
}

constexpr std::size_t kRowsPerBand = 32;

template <class T, int CH, int RI, int BI, class K>
void RunSinglePass(const Plane<T>& m, BayerPattern p, T* dst, T alpha, K k) {
    ParallelFor(static_cast<std::size_t>(m.height), kRowsPerBand, [&](std::size_t y0, std::size_t y1) {
        ColorRows<T, CH, RI, BI>(m, nullptr, p, Index(y0), Index(y1), dst, alpha, k);
    });
}

template <class T, int CH, int RI, int BI, class G>
void RunTwoPass(const Plane<T>& m, BayerPattern p, T* dst, T alpha, G greenKernel) {
    const std::size_t w = static_cast<std::size_t>(m.width);
    std::unique_ptr<T[]> greenPlane(new T[w * static_cast<std::size_t>(m.height)]);
    ParallelFor(static_cast<std::size_t>(m.height), kRowsPerBand, [&](std::size_t y0, std::size_t y1) {
        const T* rows[5];
        for (Index y = Index(y0); y < Index(y1); ++y) {
            for (int d = -2; d <= 2; ++d) rows[d + 2] = m.row(y + d);
            bool red, startG;
            RowKind(p, y, red, startG);
            T* out = greenPlane.get() + static_cast<std::size_t>(y) * w;
            if (startG) GreenRow<T, true>(rows, m.width, out, greenKernel);
            else GreenRow<T, false>(rows, m.width, out, greenKernel);
        }
    });
    const Plane<T> g{greenPlane.get(), w, m.width, m.height};
    ColorDifference diff;
    diff.maxValue = greenKernel.maxValue;
    ParallelFor(static_cast<std::size_t>(m.height), kRowsPerBand, [&](std::size_t y0, std::size_t y1) {
        ColorRows<T, CH, RI, BI>(m, &g, p, Index(y0), Index(y1), dst, alpha, diff);
    });
}

template <class T, int CH, int RI, int BI>
void RunAlgorithm(const Plane<T>& m, BayerPattern p, ColorProcessingAlgorithm algorithm, T* dst,
                  int maxValue) {
    const T alpha = static_cast<T>(maxValue);
    switch (algorithm) {
    case NEAREST_NEIGHBOR: {
        Nearest k;
        k.maxValue = maxValue;
        return RunSinglePass<T, CH, RI, BI>(m, p, dst, alpha, k);
    }
    case BILINEAR: {
        Bilinear k;
        k.maxValue = maxValue;
        return RunSinglePass<T, CH, RI, BI>(m, p, dst, alpha, k);
    }
    case HQ_LINEAR: {
        HighQualityLinear k;
        k.maxValue = maxValue;
        return RunSinglePass<T, CH, RI, BI>(m, p, dst, alpha, k);
    }
    case EDGE_SENSING: {
        EdgeSensingGreen k;
        k.maxValue = maxValue;
        return RunTwoPass<T, CH, RI, BI>(m, p, dst, alpha, k);
    }
    case DIRECTIONAL_FILTER: {
        DirectionalGreen k;
        k.maxValue = maxValue;
        return RunTwoPass<T, CH, RI, BI>(m, p, dst, alpha, k);
    }
    default:
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   "Colour processing algorithm " + std::to_string(int(algorithm)) + " does not demosaic");
    }
}

// The least all-ones mask that covers v.
constexpr unsigned BitMask(unsigned v) {
    unsigned m = 0;
    while (m < v) m = m << 1 | 1;
    return m;
}

template <class T>
void DemosaicAny(const T* src, std::size_t srcStride, std::size_t width, std::size_t height,
                 BayerPattern pattern, ColorProcessingAlgorithm algorithm, T* dst, ColorOrder order,
                 int maxValue) {
    if (pattern == BayerPattern::None) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "The image is not a Bayer mosaic");
    if (width == 0 || height == 0) return;
    // Samples narrower than T carry whatever the unused high bits hold: mask them first.
    std::unique_ptr<T[]> masked;
    const unsigned mask = BitMask(unsigned(maxValue));
    if (mask != (1u << (8 * sizeof(T))) - 1) {
        masked.reset(new T[width * height]);
        ParallelFor(height, kRowsPerBand, [&](std::size_t y0, std::size_t y1) {
            for (std::size_t y = y0; y < y1; ++y) {
                const T* s = src + y * srcStride;
                T* d = masked.get() + y * width;
                for (std::size_t x = 0; x < width; ++x) d[x] = static_cast<T>(s[x] & mask);
            }
        });
        src = masked.get();
        srcStride = width;
    }
    const Plane<T> m{src, srcStride, Index(width), Index(height)};
    switch (order) {
    case ColorOrder::RGB: return RunAlgorithm<T, 3, 0, 2>(m, pattern, algorithm, dst, maxValue);
    case ColorOrder::BGR: return RunAlgorithm<T, 3, 2, 0>(m, pattern, algorithm, dst, maxValue);
    case ColorOrder::RGBa: return RunAlgorithm<T, 4, 0, 2>(m, pattern, algorithm, dst, maxValue);
    case ColorOrder::BGRa: return RunAlgorithm<T, 4, 2, 0>(m, pattern, algorithm, dst, maxValue);
    }
}

}  // namespace

void Demosaic(const uint8_t* src, std::size_t srcStride, std::size_t width, std::size_t height,
              BayerPattern pattern, ColorProcessingAlgorithm algorithm, uint8_t* dst, ColorOrder order) {
    DemosaicAny<uint8_t>(src, srcStride, width, height, pattern, algorithm, dst, order, 255);
}

void Demosaic(const uint16_t* src, std::size_t srcStride, std::size_t width, std::size_t height,
              BayerPattern pattern, ColorProcessingAlgorithm algorithm, uint16_t* dst, ColorOrder order,
              unsigned maxValue) {
    DemosaicAny<uint16_t>(src, srcStride, width, height, pattern, algorithm, dst, order,
                          static_cast<int>(std::min(maxValue, 65535u)));
}

}  // namespace Korvantis::detail
