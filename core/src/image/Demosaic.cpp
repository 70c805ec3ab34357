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

// The kernels are written once over a value type: int for one pixel, or (below) a vector of
// eight pixels of the same Bayer site. Selections are branch-free.
[[gnu::always_inline]] inline int Abs(int v) { return v < 0 ? -v : v; }
[[gnu::always_inline]] inline bool Less(int a, int b) { return a < b; }
[[gnu::always_inline]] inline int Select(bool m, int a, int b) { return m ? a : b; }
[[gnu::always_inline]] inline int Clamp(int v, int maxValue) { return v < 0 ? 0 : (v > maxValue ? maxValue : v); }

#if defined(__x86_64__) || defined(__i386__)
#define KORV_DEMOSAIC_SSSE3 1

// Eight signed 16-bit lanes (SSE2 only, so that the kernels inline anywhere).
struct V16 {
    __m128i v;
};
[[gnu::always_inline]] inline V16 operator+(V16 a, V16 b) { return {_mm_add_epi16(a.v, b.v)}; }
[[gnu::always_inline]] inline V16 operator-(V16 a, V16 b) { return {_mm_sub_epi16(a.v, b.v)}; }
[[gnu::always_inline]] inline V16 operator+(V16 a, int k) { return {_mm_add_epi16(a.v, _mm_set1_epi16(short(k)))}; }
[[gnu::always_inline]] inline V16 operator*(int k, V16 a) {
    if (k == 2) return {_mm_add_epi16(a.v, a.v)};
    return {_mm_mullo_epi16(a.v, _mm_set1_epi16(short(k)))};
}
[[gnu::always_inline]] inline V16 operator>>(V16 a, int n) { return {_mm_srai_epi16(a.v, n)}; }
[[gnu::always_inline]] inline V16 Abs(V16 a) { return {_mm_max_epi16(a.v, _mm_sub_epi16(_mm_setzero_si128(), a.v))}; }
[[gnu::always_inline]] inline V16 Less(V16 a, V16 b) { return {_mm_cmplt_epi16(a.v, b.v)}; }
[[gnu::always_inline]] inline V16 Select(V16 m, V16 a, V16 b) {
    return {_mm_or_si128(_mm_and_si128(m.v, a.v), _mm_andnot_si128(m.v, b.v))};
}
[[gnu::always_inline]] inline V16 Clamp(V16 v, int maxValue) {
    return {_mm_min_epi16(_mm_max_epi16(v.v, _mm_setzero_si128()), _mm_set1_epi16(short(maxValue)))};
}

// Around for 16 pixels [x, x + 16) of an 8-bit mosaic, x even, seen as the eight pixels of
// one parity (ODD: x + 1, x + 3, ...): the byte at offset dx of each, widened to 16 bits.
template <bool ODD>
struct AroundV16 {
    const uint8_t* const* rows;
    const uint8_t* const* green;
    Index x;
    [[gnu::always_inline]] static V16 Split(const uint8_t* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return {ODD ? _mm_srli_epi16(v, 8) : _mm_and_si128(v, _mm_set1_epi16(0x00FF))};
    }
    [[gnu::always_inline]] V16 operator()(int dx, int dy) const { return Split(rows[dy + 2] + x + dx); }
    [[gnu::always_inline]] V16 g(int dx, int dy) const { return Split(green[dy + 2] + x + dx); }
};

// 16 bytes from the even and odd pixels' values, saturated to [0, 255].
[[gnu::always_inline]] inline __m128i Join(V16 even, V16 odd) {
    return _mm_unpacklo_epi8(_mm_packus_epi16(even.v, even.v), _mm_packus_epi16(odd.v, odd.v));
}
#endif

// One output pixel: x is the colour of the current row (red on red rows), y the other one.
template <class V>
struct Px {
    V x, g, y;
};

// ---- Kernels. XS: the pixel is a red/blue site (else green). dxo: +1 at even x, -1 at odd x
// (towards the other column of the pixel's 2x2 cell); dyc likewise for rows. kRadius: how far
// the kernel reaches horizontally.

struct Nearest {
    static constexpr int kRadius = 1;
    int dyc = 1;
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] auto px(const A& a, int dxo) const {
        using V = decltype(a(0, 0));
        if constexpr (XS) return Px<V>{a(0, 0), (a(dxo, 0) + a(0, dyc) + 1) >> 1, a(dxo, dyc)};
        else return Px<V>{a(dxo, 0), a(0, 0), a(0, dyc)};
    }
};

struct Bilinear {
    static constexpr int kRadius = 1;
    int dyc = 1;
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] auto px(const A& a, int) const {
        using V = decltype(a(0, 0));
        if constexpr (XS)
            return Px<V>{a(0, 0), (a(0, -1) + a(0, 1) + a(-1, 0) + a(1, 0) + 2) >> 2,
                         (a(-1, -1) + a(1, -1) + a(-1, 1) + a(1, 1) + 2) >> 2};
        else return Px<V>{(a(-1, 0) + a(1, 0) + 1) >> 1, a(0, 0), (a(0, -1) + a(0, 1) + 1) >> 1};
    }
};

// Gradient-corrected linear interpolation (5x5 kernels).
struct HighQualityLinear {
    static constexpr int kRadius = 2;
    int dyc = 1;
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] auto px(const A& a, int) const {
        using V = decltype(a(0, 0));
        const V c = a(0, 0);
        const V diag = a(-1, -1) + a(1, -1) + a(-1, 1) + a(1, 1);
        const V ew = a(-2, 0) + a(2, 0), ns = a(0, -2) + a(0, 2);
        if constexpr (XS) {
            const V far4 = ew + ns;
            const V cross = a(0, -1) + a(0, 1) + a(-1, 0) + a(1, 0);
            return Px<V>{c, Clamp((4 * c + 2 * cross - far4 + 4) >> 3, maxValue),
                         Clamp((12 * c + 4 * diag - 3 * far4 + 8) >> 4, maxValue)};
        } else {
            const V common = 10 * c - 2 * diag + 8;
            const V h = (common + 8 * (a(-1, 0) + a(1, 0)) - 2 * ew + ns) >> 4;
            const V v = (common + 8 * (a(0, -1) + a(0, 1)) - 2 * ns + ew) >> 4;
            return Px<V>{Clamp(h, maxValue), c, Clamp(v, maxValue)};
        }
    }
};

// Second pass of the two-pass algorithms: red and blue from the colour differences to the
// interpolated green plane.
struct ColorDifference {
    static constexpr int kRadius = 1;
    int maxValue = 255;
    template <bool XS, class A>
    [[gnu::always_inline]] auto px(const A& a, int) const {
        using V = decltype(a(0, 0));
        const V g = a.g(0, 0);
        if constexpr (XS) {
            const V d = (a(-1, -1) - a.g(-1, -1)) + (a(1, -1) - a.g(1, -1)) + (a(-1, 1) - a.g(-1, 1)) +
                        (a(1, 1) - a.g(1, 1));
            return Px<V>{a(0, 0), g, Clamp((4 * g + d + 2) >> 2, maxValue)};
        } else {
            const V h = (a(-1, 0) - a.g(-1, 0)) + (a(1, 0) - a.g(1, 0));
            const V v = (a(0, -1) - a.g(0, -1)) + (a(0, 1) - a.g(0, 1));
            return Px<V>{Clamp((2 * g + h + 1) >> 1, maxValue), g, Clamp((2 * g + v + 1) >> 1, maxValue)};
        }
    }
};

// Green at a red/blue site, interpolated along the smoother direction.
struct EdgeSensingGreen {
    static constexpr int kRadius = 1;
    int maxValue = 255;
    template <class A>
    [[gnu::always_inline]] auto green(const A& a) const {
        const auto w = a(-1, 0), e = a(1, 0), n = a(0, -1), s = a(0, 1);
        const auto dh = Abs(w - e), dv = Abs(n - s);
        return Select(Less(dh, dv), (w + e + 1) >> 1, Select(Less(dv, dh), (n + s + 1) >> 1, (w + e + n + s + 2) >> 2));
    }
};

// Green at a red/blue site along the direction of the smaller gradient plus
// Laplacian of the site's own colour, with the Laplacian correction applied.
struct DirectionalGreen {
    static constexpr int kRadius = 2;
    int maxValue = 255;
    template <class A>
    [[gnu::always_inline]] auto green(const A& a) const {
        const auto c2 = 2 * a(0, 0);
        const auto w = a(-1, 0), e = a(1, 0), n = a(0, -1), s = a(0, 1);
        const auto lh = c2 - a(-2, 0) - a(2, 0), lv = c2 - a(0, -2) - a(0, 2);
        const auto gh = Abs(w - e) + Abs(lh), gv = Abs(n - s) + Abs(lv);
        const auto vh = 2 * (w + e) + lh, vv = 2 * (n + s) + lv;  // 4x the estimates
        return Clamp(Select(Less(gh, gv), (vh + 2) >> 2, Select(Less(gv, gh), (vv + 2) >> 2, (vh + vv + 4) >> 3)),
                     maxValue);
    }
};

// ---- Vectorised interiors for 8-bit mosaics (SSSE3), 16 pixels a step.

#ifdef KORV_DEMOSAIC_SSSE3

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

// Stores 16 pixels from the planes of the row's colour (xv), green and the other colour.
template <int CH, int RI, bool RED>
[[gnu::always_inline]] __attribute__((target("ssse3"))) inline void StoreColor(uint8_t* o, __m128i xv, __m128i gv,
                                                                               __m128i yv) {
    const __m128i r = RED ? xv : yv, b = RED ? yv : xv;
    const __m128i p0 = RI == 0 ? r : b, p2 = RI == 0 ? b : r;
    if constexpr (CH == 3) {
        for (int j = 0; j < 3; ++j) {
            auto mask = [&](int p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(kInterleave3.mask[j][p])); };
            const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(p0, mask(0)), _mm_shuffle_epi8(gv, mask(1))),
                                           _mm_shuffle_epi8(p2, mask(2)));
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

// Bilinear, in 8-bit arithmetic (byte averages), for pixels [x, x + 16) from x (even) while
// x + 17 <= width; returns the first pixel not done. Computes exactly what Bilinear::px does.
template <int CH, int RI, bool RED, bool STARTG>
__attribute__((target("ssse3"))) Index BilinearRowSsse3(const uint8_t* const* rows, Index x, Index width,
                                                        uint8_t* out) {
    const uint8_t* u = rows[1];
    const uint8_t* c = rows[2];
    const uint8_t* d = rows[3];
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    const __m128i two = _mm_set1_epi16(2);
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
        StoreColor<CH, RI, RED>(out + x * CH, xv, gv, yv);
    }
    return x;
}

// Any single-pass kernel (or the colour-difference pass) over pixels [x, x + 16) from x (even)
// while the kernel's reach stays inside the row; returns the first pixel not done.
template <int CH, int RI, bool RED, bool STARTG, class K>
__attribute__((target("ssse3"))) Index ColorRowSsse3(const uint8_t* const* rows, const uint8_t* const* green, Index x,
                                                     Index width, uint8_t* out, const K& k) {
    for (; x + 16 + K::kRadius <= width; x += 16) {
        const auto e = k.template px<!STARTG>(AroundV16<false>{rows, green, x}, 1);
        const auto o = k.template px<STARTG>(AroundV16<true>{rows, green, x}, -1);
        StoreColor<CH, RI, RED>(out + x * CH, Join(e.x, o.x), Join(e.g, o.g), Join(e.y, o.y));
    }
    return x;
}

// The green plane of a two-pass algorithm over pixels [x, x + 16), as ColorRowSsse3.
template <bool STARTG, class K>
__attribute__((target("ssse3"))) Index GreenRowSsse3(const uint8_t* const* rows, Index x, Index width, uint8_t* out,
                                                     const K& k) {
    for (; x + 16 + K::kRadius <= width; x += 16) {
        const AroundV16<false> e{rows, nullptr, x};
        const AroundV16<true> o{rows, nullptr, x};
        const __m128i v = STARTG ? Join(e(0, 0), k.green(o)) : Join(k.green(e), o(0, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), v);
    }
    return x;
}
#endif

// ---- Row drivers.

template <class T, int CH, int RI, int BI, bool RED>
[[gnu::always_inline]] inline void Put(T* __restrict o, const Px<int>& p, T alpha) {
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
        const Px<int> p = (even != STARTG) ? k.template px<true>(a, dxo) : k.template px<false>(a, dxo);
        Put<T, CH, RI, BI, RED>(out + x * CH, p, alpha);
    };
    Index x = 0;
    for (; x < std::min<Index>(2, width); ++x) edge(x);
#ifdef KORV_DEMOSAIC_SSSE3
    if constexpr (std::is_same_v<T, uint8_t>) {
        if (HaveSsse3()) {
            if constexpr (std::is_same_v<K, Bilinear>) x = BilinearRowSsse3<CH, RI, RED, STARTG>(rows, x, width, out);
            else x = ColorRowSsse3<CH, RI, RED, STARTG>(rows, green, x, width, out, k);
        }
    }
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
#ifdef KORV_DEMOSAIC_SSSE3
    if constexpr (std::is_same_v<T, uint8_t>)
        if (HaveSsse3()) x = GreenRowSsse3<STARTG>(rows, x, width, out, k);
#endif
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

// Output row y from the mosaic rows around it (and the green rows, two-pass algorithms).
template <class T, int CH, int RI, int BI, class K>
void ColorRowAt(const Plane<T>& m, const T* const* green, BayerPattern p, Index y, T* dst, T alpha, K k) {
    const T* rows[5];
    for (int d = -2; d <= 2; ++d) rows[d + 2] = m.row(y + d);
    bool red, startG;
    RowKind(p, y, red, startG);
    if constexpr (requires { k.dyc; }) k.dyc = (y & 1) == 0 ? 1 : -1;
    T* out = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width) * CH;
    if (red && startG) ColorRow<T, CH, RI, BI, true, true>(rows, green, m.width, out, alpha, k);
    else if (red) ColorRow<T, CH, RI, BI, true, false>(rows, green, m.width, out, alpha, k);
    else if (startG) ColorRow<T, CH, RI, BI, false, true>(rows, green, m.width, out, alpha, k);
    else ColorRow<T, CH, RI, BI, false, false>(rows, green, m.width, out, alpha, k);
}

constexpr std::size_t kRowsPerBand = 32;

template <class T, int CH, int RI, int BI, class K>
void RunSinglePass(const Plane<T>& m, BayerPattern p, T* dst, T alpha, K k) {
    ParallelFor(static_cast<std::size_t>(m.height), kRowsPerBand, [&](std::size_t y0, std::size_t y1) {
        for (Index y = Index(y0); y < Index(y1); ++y) ColorRowAt<T, CH, RI, BI>(m, nullptr, p, y, dst, alpha, k);
    });
}

// Two passes per band of rows: the green rows run one row ahead of the colour rows, in a ring
// of three, so the green plane never leaves the cache.
template <class T, int CH, int RI, int BI, class G>
void RunTwoPass(const Plane<T>& m, BayerPattern p, T* dst, T alpha, G greenKernel) {
    const std::size_t w = static_cast<std::size_t>(m.width);
    ColorDifference diff;
    diff.maxValue = greenKernel.maxValue;
    ParallelFor(static_cast<std::size_t>(m.height), kRowsPerBand, [&](std::size_t b0, std::size_t b1) {
        const Index y0 = Index(b0), y1 = Index(b1);
        std::unique_ptr<T[]> ring(new T[3 * w]);
        auto slot = [&](Index y) { return ring.get() + static_cast<std::size_t>((y - y0 + 1) % 3) * w; };
        auto makeGreen = [&](Index y) {  // green of row y (reflected rows have their row's green)
            const Index r = Mirror(y, m.height);
            const T* rows[5];
            for (int d = -2; d <= 2; ++d) rows[d + 2] = m.row(r + d);
            bool red, startG;
            RowKind(p, r, red, startG);
            if (startG) GreenRow<T, true>(rows, m.width, slot(y), greenKernel);
            else GreenRow<T, false>(rows, m.width, slot(y), greenKernel);
        };
        makeGreen(y0 - 1);
        makeGreen(y0);
        for (Index y = y0; y < y1; ++y) {
            makeGreen(y + 1);
            const T* green[5] = {nullptr, slot(y - 1), slot(y), slot(y + 1), nullptr};
            ColorRowAt<T, CH, RI, BI>(m, green, p, y, dst, alpha, diff);
        }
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
