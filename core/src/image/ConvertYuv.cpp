// 8-bit YUV and YCbCr (4:4:4, 4:2:2, 4:1:1) to RGB, BGR or grey.
#include <string>
#include <string_view>
#include <vector>

#include "image/Conversion.h"
#include "image/Parallel.h"

namespace Korvantis::detail {
namespace {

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

}  // namespace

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
    const ColorRowFn fn = PickColorRow(PixelLayout::RGB, 1, t);
    ParallelFor(v.height, 16, [&](std::size_t y0, std::size_t y1) {
        std::vector<uint8_t> rgb(w * 3);
        for (std::size_t y = y0; y < y1; ++y) {
            YuvRgbRow(v.row(y), w, layout, f, rgb.data());
            fn(rgb.data(), w, dst + y * outRow, 8);
        }
    });
}

void YuvRowToRgb8(const ImageView& v, std::size_t y, uint8_t* rgb) {
    YuvRgbRow(v.row(y), v.width, v.info->layout, YuvToRgb{CoefficientsOf(*v.info)}, rgb);
}

void YuvRowToGrey8(const ImageView& v, std::size_t y, uint8_t* grey) {
    YuvGreyRow(v.row(y), v.width, v.info->layout, CoefficientsOf(*v.info), grey);
}

}  // namespace Korvantis::detail
