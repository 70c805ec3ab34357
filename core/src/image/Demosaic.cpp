#include "image/Demosaic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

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
// 16-bit lanes holding pixels of the same Bayer site. Selections are branch-free.
[[gnu::always_inline]] inline int Abs(int v) { return v < 0 ? -v : v; }
[[gnu::always_inline]] inline bool Less(int a, int b) { return a < b; }
[[gnu::always_inline]] inline int Select(bool m, int a, int b) { return m ? a : b; }
[[gnu::always_inline]] inline int Clamp(int v, int maxValue) { return v < 0 ? 0 : (v > maxValue ? maxValue : v); }

#if defined(__x86_64__) || defined(__i386__)
#define KORV_DEMOSAIC_SIMD 1

// The vector helpers are always inlined into functions built for the instruction set that
// runs them, so the calling convention that -Wpsabi warns about never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

// Signed 16-bit lanes in the compiler's generic vectors: the kernels' arithmetic compiles to
// whatever instruction set the function it is inlined into is built for.
typedef short I16x8 __attribute__((vector_size(16)));
typedef short I16x16 __attribute__((vector_size(32)));
typedef unsigned short U16x8 __attribute__((vector_size(16)));
typedef unsigned short U16x16 __attribute__((vector_size(32)));

template <class V>
concept Lanes = std::is_same_v<V, I16x8> || std::is_same_v<V, I16x16>;
template <class V>
using UnsignedLanes = std::conditional_t<std::is_same_v<V, I16x8>, U16x8, U16x16>;

template <Lanes V>
[[gnu::always_inline]] inline V Abs(V v) {
    return v < 0 ? -v : v;
}
template <Lanes V>
[[gnu::always_inline]] inline V Less(V a, V b) {
    return a < b;
}
template <Lanes V>
[[gnu::always_inline]] inline V Select(V m, V a, V b) {
    return m ? a : b;
}
template <Lanes V>
[[gnu::always_inline]] inline V Clamp(V v, int maxValue) {
    const V zero = {}, top = zero + short(maxValue);
    const V low = v < zero ? zero : v;
    return low > top ? top : low;
}

// Around for pixels [x, x + 2 * lanes) of an 8-bit mosaic, x even, seen as the pixels of one
// parity (ODD: x + 1, x + 3, ...): the byte at offset dx of each, widened to 16 bits.
template <Lanes V, bool ODD>
struct AroundV {
    const uint8_t* const* rows;
    const uint8_t* const* green;
    Index x;
    [[gnu::always_inline]] static V Split(const uint8_t* p) {
        UnsignedLanes<V> u;
        std::memcpy(&u, p, sizeof u);
        return V(ODD ? u >> 8 : u & 0xFF);
    }
    [[gnu::always_inline]] V operator()(int dx, int dy) const { return Split(rows[dy + 2] + x + dx); }
    [[gnu::always_inline]] V g(int dx, int dy) const { return Split(green[dy + 2] + x + dx); }
};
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
    // Rows y - 1, y, y + 1 as mosaic minus green at their red/blue sites only (entry i: the
    // row's i-th site), or null. Green sites differ by 0, so these are all the differences.
    const int16_t* sites[3] = {};

#ifdef KORV_DEMOSAIC_SIMD
    // Both parities of the pixels [x, x + 2 * lanes) of row y from the site differences:
    // {even pixels, odd pixels}. Rows y - 1 and y + 1 have their sites in the other columns.
    template <bool STARTG, class V>
    [[gnu::always_inline]] std::pair<Px<V>, Px<V>> fromSites(const uint8_t* row, Index x) const {
        auto load = [&](int r, Index i) {
            V v;
            std::memcpy(&v, sites[r] + i, sizeof v);
            return v;
        };
        const Index i = x / 2;
        const V even = AroundV<V, false>::Split(row + x), odd = AroundV<V, true>::Split(row + x);
        // Lane i holds site i of this row (pixel 2i + S, S = 1 when the sites are the odd
        // pixels) and the green pixel beside it (2i + 1 - S). The site's diagonal neighbours
        // are sites i - 1 + S and i + S of the rows around; the green pixel's horizontal ones
        // are this row's sites i and i + 1 - 2S, its vertical ones the sites below and above
        // it in the same column.
        constexpr Index S = STARTG ? 1 : 0;
        const V here = load(1, i), beside = load(1, i + 1 - 2 * S), up0 = load(0, i - 1 + S), up1 = load(0, i + S);
        const V down0 = load(2, i - 1 + S), down1 = load(2, i + S);
        const V m = STARTG ? odd : even, gm = STARTG ? even : odd;
        const V gs = m - here;
        const Px<V> site{m, gs, Clamp((4 * gs + up0 + up1 + down0 + down1 + 2) >> 2, maxValue)};
        const V vert = STARTG ? up0 + down0 : up1 + down1;
        const Px<V> green{Clamp((2 * gm + here + beside + 1) >> 1, maxValue), gm, Clamp((2 * gm + vert + 1) >> 1, maxValue)};
        if constexpr (STARTG) return {green, site};
        else return {site, green};
    }
#endif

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

// ---- Vectorised interiors for 8-bit mosaics: 16 pixels a step (SSSE3) or 32 (AVX2).

#ifdef KORV_DEMOSAIC_SIMD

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

// Bytes of the even and odd pixels' values interleaved, saturated to [0, 255].
[[gnu::always_inline]] __attribute__((target("ssse3"))) inline __m128i Join(I16x8 even, I16x8 odd) {
    const __m128i e = std::bit_cast<__m128i>(even), o = std::bit_cast<__m128i>(odd);
    return _mm_unpacklo_epi8(_mm_packus_epi16(e, e), _mm_packus_epi16(o, o));
}
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256i Join(I16x16 even, I16x16 odd) {
    const __m256i e = std::bit_cast<__m256i>(even), o = std::bit_cast<__m256i>(odd);
    return _mm256_unpacklo_epi8(_mm256_packus_epi16(e, e), _mm256_packus_epi16(o, o));  // in-lane: in order
}

// The even and odd pixels of [x, x + 2 * lanes), x even.
template <bool STARTG, class V, class K>
[[gnu::always_inline]] inline std::pair<Px<V>, Px<V>> Pixels(const K& k, const uint8_t* const* rows,
                                                             const uint8_t* const* green, Index x) {
    if constexpr (requires { k.sites; })
        if (k.sites[1]) return k.template fromSites<STARTG, V>(rows[2], x);
    return {k.template px<!STARTG>(AroundV<V, false>{rows, green, x}, 1),
            k.template px<STARTG>(AroundV<V, true>{rows, green, x}, -1)};
}

// The site differences of a green row (see ColorDifference::sites): pixels [x, x + 2 * lanes).
template <class V>
[[gnu::always_inline]] inline void StoreSites(int16_t* sites, Index x, V mosaic, V green) {
    if (!sites) return;
    const V d = mosaic - green;
    std::memcpy(sites + x / 2, &d, sizeof d);
}

// Any single-pass kernel (or the colour-difference pass) over pixels [x, x + 16) (SSSE3) or
// [x, x + 32) (AVX2) from x (even) while the kernel's reach stays inside the row; returns the
// first pixel not done. The green plane of the two-pass algorithms likewise.
template <int CH, int RI, bool RED, bool STARTG, class K>
__attribute__((target("ssse3"))) Index ColorRowSsse3(const uint8_t* const* rows, const uint8_t* const* green, Index x,
                                                     Index width, uint8_t* out, const K& k) {
    for (; x + 16 + K::kRadius <= width; x += 16) {
        const auto [e, o] = Pixels<STARTG, I16x8>(k, rows, green, x);
        StoreColor<CH, RI, RED>(out + x * CH, Join(e.x, o.x), Join(e.g, o.g), Join(e.y, o.y));
    }
    return x;
}

template <int CH, int RI, bool RED, bool STARTG, class K>
__attribute__((target("avx2"))) Index ColorRowAvx2(const uint8_t* const* rows, const uint8_t* const* green, Index x,
                                                   Index width, uint8_t* out, const K& k) {
    for (; x + 32 + K::kRadius <= width; x += 32) {
        const auto [e, o] = Pixels<STARTG, I16x16>(k, rows, green, x);
        const __m256i xv = Join(e.x, o.x), gv = Join(e.g, o.g), yv = Join(e.y, o.y);
        StoreColor<CH, RI, RED>(out + x * CH, _mm256_castsi256_si128(xv), _mm256_castsi256_si128(gv),
                                _mm256_castsi256_si128(yv));
        StoreColor<CH, RI, RED>(out + (x + 16) * CH, _mm256_extracti128_si256(xv, 1), _mm256_extracti128_si256(gv, 1),
                                _mm256_extracti128_si256(yv, 1));
    }
    return x;
}

template <bool STARTG, class K>
__attribute__((target("ssse3"))) Index GreenRowSsse3(const uint8_t* const* rows, Index x, Index width, uint8_t* out, int16_t* sites,
                                                     const K& k) {
    for (; x + 16 + K::kRadius <= width; x += 16) {
        const AroundV<I16x8, false> e{rows, nullptr, x};
        const AroundV<I16x8, true> o{rows, nullptr, x};
        const I16x8 m = STARTG ? o(0, 0) : e(0, 0);
        const I16x8 g = STARTG ? k.green(o) : k.green(e);
        const __m128i v = STARTG ? Join(e(0, 0), g) : Join(g, o(0, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), v);
        StoreSites(sites, x, m, g);
    }
    return x;
}

template <bool STARTG, class K>
__attribute__((target("avx2"))) Index GreenRowAvx2(const uint8_t* const* rows, Index x, Index width, uint8_t* out, int16_t* sites,
                                                   const K& k) {
    for (; x + 32 + K::kRadius <= width; x += 32) {
        const AroundV<I16x16, false> e{rows, nullptr, x};
        const AroundV<I16x16, true> o{rows, nullptr, x};
        const I16x16 m = STARTG ? o(0, 0) : e(0, 0);
        const I16x16 g = STARTG ? k.green(o) : k.green(e);
        const __m256i v = STARTG ? Join(e(0, 0), g) : Join(g, o(0, 0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), v);
        StoreSites(sites, x, m, g);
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
void ColorRow(const T* const* rows, const T* const* green, Index width, T* __restrict out, T alpha, const K& k,
              [[maybe_unused]] CpuFeatures cpu) {
    auto edge = [&](Index x) {
        const Around<T, true> a{rows, green, x, width};
        const bool even = (x & 1) == 0;
        const int dxo = even ? 1 : -1;
        const Px<int> p = (even != STARTG) ? k.template px<true>(a, dxo) : k.template px<false>(a, dxo);
        Put<T, CH, RI, BI, RED>(out + x * CH, p, alpha);
    };
    Index x = 0;
    for (; x < std::min<Index>(2, width); ++x) edge(x);
#ifdef KORV_DEMOSAIC_SIMD
    if constexpr (std::is_same_v<T, uint8_t>) {
        if (cpu.avx2) x = ColorRowAvx2<CH, RI, RED, STARTG>(rows, green, x, width, out, k);
        if (cpu.ssse3) x = ColorRowSsse3<CH, RI, RED, STARTG>(rows, green, x, width, out, k);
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

// One row of the green plane of the two-pass algorithms, and its site differences if sites.
template <class T, bool STARTG, class K>
void GreenRow(const T* const* rows, Index width, T* __restrict out, int16_t* sites, const K& k,
              [[maybe_unused]] CpuFeatures cpu) {
    auto one = [&](Index x, auto a) {
        const bool greenSite = ((x & 1) == 0) == STARTG;
        if (greenSite) {
            out[x] = static_cast<T>(a(0, 0));
            return;
        }
        const int g = k.green(a);
        out[x] = static_cast<T>(g);
        if (sites) sites[x / 2] = static_cast<int16_t>(a(0, 0) - g);
    };
    Index x = 0;
    for (; x < std::min<Index>(2, width); ++x) one(x, Around<T, true>{rows, nullptr, x, width});
#ifdef KORV_DEMOSAIC_SIMD
    if constexpr (std::is_same_v<T, uint8_t>) {
        if (cpu.avx2) x = GreenRowAvx2<STARTG>(rows, x, width, out, sites, k);
        if (cpu.ssse3) x = GreenRowSsse3<STARTG>(rows, x, width, out, sites, k);
    }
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
void ColorRowAt(const Plane<T>& m, const T* const* green, BayerPattern p, Index y, T* dst, T alpha, K k,
                CpuFeatures cpu) {
    const T* rows[5];
    for (int d = -2; d <= 2; ++d) rows[d + 2] = m.row(y + d);
    bool red, startG;
    RowKind(p, y, red, startG);
    if constexpr (requires { k.dyc; }) k.dyc = (y & 1) == 0 ? 1 : -1;
    T* out = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width) * CH;
    if (red && startG) ColorRow<T, CH, RI, BI, true, true>(rows, green, m.width, out, alpha, k, cpu);
    else if (red) ColorRow<T, CH, RI, BI, true, false>(rows, green, m.width, out, alpha, k, cpu);
    else if (startG) ColorRow<T, CH, RI, BI, false, true>(rows, green, m.width, out, alpha, k, cpu);
    else ColorRow<T, CH, RI, BI, false, false>(rows, green, m.width, out, alpha, k, cpu);
}

constexpr std::size_t kRowsPerBand = 32;

template <class T, int CH, int RI, int BI, class K>
void RunSinglePass(const Plane<T>& m, BayerPattern p, T* dst, T alpha, K k, CpuFeatures cpu) {
    ParallelFor(static_cast<std::size_t>(m.height), kRowsPerBand, [&](std::size_t y0, std::size_t y1) {
        for (Index y = Index(y0); y < Index(y1); ++y) ColorRowAt<T, CH, RI, BI>(m, nullptr, p, y, dst, alpha, k, cpu);
    });
}

// Two passes per band of rows: the green rows run one row ahead of the colour rows, in a ring
// of three, so the green plane never leaves the cache. Vectorised 8-bit colour rows take the
// site differences the green rows leave beside them.
template <class T, int CH, int RI, int BI, class G>
void RunTwoPass(const Plane<T>& m, BayerPattern p, T* dst, T alpha, G greenKernel, CpuFeatures cpu) {
    const std::size_t w = static_cast<std::size_t>(m.width);
    const std::size_t sitesPerRow = w / 2 + 1;
    bool useSites = false;  // the rows around a row have their sites in the other columns
#ifdef KORV_DEMOSAIC_SIMD
    useSites = std::is_same_v<T, uint8_t> && cpu.ssse3 && m.height > 1;
#endif
    ParallelFor(static_cast<std::size_t>(m.height), kRowsPerBand, [&](std::size_t b0, std::size_t b1) {
        const Index y0 = Index(b0), y1 = Index(b1);
        std::unique_ptr<T[]> ring(new T[3 * w]);
        std::unique_ptr<int16_t[]> siteRing(useSites ? new int16_t[3 * sitesPerRow] : nullptr);
        auto at = [&](Index y) { return static_cast<std::size_t>((y - y0 + 1) % 3); };
        auto green = [&](Index y) { return ring.get() + at(y) * w; };
        auto sites = [&](Index y) { return siteRing ? siteRing.get() + at(y) * sitesPerRow : nullptr; };
        auto makeGreen = [&](Index y) {  // green of row y (reflected rows have their row's green)
            const Index r = Mirror(y, m.height);
            const T* rows[5];
            for (int d = -2; d <= 2; ++d) rows[d + 2] = m.row(r + d);
            bool red, startG;
            RowKind(p, r, red, startG);
            if (startG) GreenRow<T, true>(rows, m.width, green(y), sites(y), greenKernel, cpu);
            else GreenRow<T, false>(rows, m.width, green(y), sites(y), greenKernel, cpu);
        };
        ColorDifference diff;
        diff.maxValue = greenKernel.maxValue;
        makeGreen(y0 - 1);
        makeGreen(y0);
        for (Index y = y0; y < y1; ++y) {
            makeGreen(y + 1);
            const T* greens[5] = {nullptr, green(y - 1), green(y), green(y + 1), nullptr};
            diff.sites[0] = sites(y - 1);
            diff.sites[1] = sites(y);
            diff.sites[2] = sites(y + 1);
            ColorRowAt<T, CH, RI, BI>(m, greens, p, y, dst, alpha, diff, cpu);
        }
    });
}

template <class T, int CH, int RI, int BI>
void RunAlgorithm(const Plane<T>& m, BayerPattern p, ColorProcessingAlgorithm algorithm, T* dst,
                  int maxValue, CpuFeatures cpu) {
    const T alpha = static_cast<T>(maxValue);
    switch (algorithm) {
    case NEAREST_NEIGHBOR: {
        Nearest k;
        k.maxValue = maxValue;
        return RunSinglePass<T, CH, RI, BI>(m, p, dst, alpha, k, cpu);
    }
    case BILINEAR: {
        Bilinear k;
        k.maxValue = maxValue;
        return RunSinglePass<T, CH, RI, BI>(m, p, dst, alpha, k, cpu);
    }
    case HQ_LINEAR: {
        HighQualityLinear k;
        k.maxValue = maxValue;
        return RunSinglePass<T, CH, RI, BI>(m, p, dst, alpha, k, cpu);
    }
    case EDGE_SENSING: {
        EdgeSensingGreen k;
        k.maxValue = maxValue;
        return RunTwoPass<T, CH, RI, BI>(m, p, dst, alpha, k, cpu);
    }
    case DIRECTIONAL_FILTER: {
        DirectionalGreen k;
        k.maxValue = maxValue;
        return RunTwoPass<T, CH, RI, BI>(m, p, dst, alpha, k, cpu);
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
                 int maxValue, CpuFeatures cpu) {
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
    case ColorOrder::RGB: return RunAlgorithm<T, 3, 0, 2>(m, pattern, algorithm, dst, maxValue, cpu);
    case ColorOrder::BGR: return RunAlgorithm<T, 3, 2, 0>(m, pattern, algorithm, dst, maxValue, cpu);
    case ColorOrder::RGBa: return RunAlgorithm<T, 4, 0, 2>(m, pattern, algorithm, dst, maxValue, cpu);
    case ColorOrder::BGRa: return RunAlgorithm<T, 4, 2, 0>(m, pattern, algorithm, dst, maxValue, cpu);
    }
}

}  // namespace

void Demosaic(const uint8_t* src, std::size_t srcStride, std::size_t width, std::size_t height,
              BayerPattern pattern, ColorProcessingAlgorithm algorithm, uint8_t* dst, ColorOrder order,
              CpuFeatures cpu) {
    DemosaicAny<uint8_t>(src, srcStride, width, height, pattern, algorithm, dst, order, 255, cpu);
}

void Demosaic(const uint16_t* src, std::size_t srcStride, std::size_t width, std::size_t height,
              BayerPattern pattern, ColorProcessingAlgorithm algorithm, uint16_t* dst, ColorOrder order,
              unsigned maxValue, CpuFeatures cpu) {
    DemosaicAny<uint16_t>(src, srcStride, width, height, pattern, algorithm, dst, order,
                          static_cast<int>(std::min(maxValue, 65535u)), cpu);
}

}  // namespace Korvantis::detail
