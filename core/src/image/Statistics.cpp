// Image statistics: one pass over the image fills a histogram per enabled channel (per thread,
// merged afterwards); range, pixel-value range, number of values and mean come from the
// histograms.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "image/ImageView.h"
#include "image/Parallel.h"
#include "korvantis/Exception.h"
#include "korvantis/ImageStatistics.h"

namespace Korvantis {

// ---- ImageStatistics -----------------------------------------------------------------------

namespace {
const char* ChannelName(StatisticsChannel c) {
    static const char* const names[] = {"grey", "red", "green", "blue", "hue", "saturation", "lightness"};
    return (c >= 0 && c < NUM_STATISTICS_CHANNELS) ? names[c] : "unknown";
}
}  // namespace

ImageStatistics::ImageStatistics() = default;
ImageStatistics::~ImageStatistics() = default;
ImageStatistics::ImageStatistics(const ImageStatistics&) = default;
ImageStatistics& ImageStatistics::operator=(const ImageStatistics&) = default;

ImageStatistics::Channel& ImageStatistics::channel(StatisticsChannel c) {
    if (c < 0 || c >= NUM_STATISTICS_CHANNELS)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unknown statistics channel " + std::to_string(int(c)));
    return channels_[c];
}

const ImageStatistics::Channel& ImageStatistics::channel(StatisticsChannel c) const {
    return const_cast<ImageStatistics*>(this)->channel(c);
}

void ImageStatistics::EnableAll() {
    for (auto& c : channels_) c.enabled = true;
}
void ImageStatistics::DisableAll() {
    for (auto& c : channels_) c.enabled = false;
}
void ImageStatistics::EnableGreyOnly() {
    DisableAll();
    channels_[GREY].enabled = true;
}
void ImageStatistics::EnableRGBOnly() {
    DisableAll();
    channels_[RED].enabled = channels_[GREEN].enabled = channels_[BLUE].enabled = true;
}
void ImageStatistics::EnableHSLOnly() {
    DisableAll();
    channels_[HUE].enabled = channels_[SATURATION].enabled = channels_[LIGHTNESS].enabled = true;
}

void ImageStatistics::GetChannelStatus(StatisticsChannel c, bool* enabled) const {
    const Channel& ch = channel(c);
    if (!enabled) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "No variable for the channel status");
    *enabled = ch.enabled;
}

void ImageStatistics::SetChannelStatus(StatisticsChannel c, bool enable) { channel(c).enabled = enable; }

namespace {
const ImageStatistics::Channel& Computed(const ImageStatistics& s, StatisticsChannel c) {
    const ImageStatistics::Channel& ch = s.channel(c);
    if (!ch.computed)
        KORV_THROW(KORV_ERR_NOT_AVAILABLE,
                   std::string("Statistics of the ") + ChannelName(c) + " channel have not been calculated");
    return ch;
}
template <class T>
void Put(T* out, const T& value) {
    if (!out) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "No variable for a statistics result");
    *out = value;
}
}  // namespace

void ImageStatistics::GetRange(StatisticsChannel c, unsigned int* min, unsigned int* max) const {
    const Channel& ch = Computed(*this, c);
    Put(min, ch.rangeMin);
    Put(max, ch.rangeMax);
}

void ImageStatistics::GetPixelValueRange(StatisticsChannel c, unsigned int* min, unsigned int* max) const {
    const Channel& ch = Computed(*this, c);
    Put(min, ch.valueMin);
    Put(max, ch.valueMax);
}

void ImageStatistics::GetNumPixelValues(StatisticsChannel c, unsigned int* count) const {
    Put(count, Computed(*this, c).numValues);
}

void ImageStatistics::GetMean(StatisticsChannel c, float* mean) const { Put(mean, Computed(*this, c).mean); }

void ImageStatistics::GetHistogram(StatisticsChannel c, int** histogram) const {
    const Channel& ch = Computed(*this, c);
    Put(histogram, const_cast<int*>(ch.histogram.data()));
}

void ImageStatistics::GetStatistics(StatisticsChannel c, unsigned int* rangeMin, unsigned int* rangeMax,
                                    unsigned int* pixelValueMin, unsigned int* pixelValueMax,
                                    unsigned int* numPixelValues, float* mean, int** histogram) const {
    const Channel& ch = Computed(*this, c);
    Put(rangeMin, ch.rangeMin);
    Put(rangeMax, ch.rangeMax);
    Put(pixelValueMin, ch.valueMin);
    Put(pixelValueMax, ch.valueMax);
    Put(numPixelValues, ch.numValues);
    Put(mean, ch.mean);
    Put(histogram, const_cast<int*>(ch.histogram.data()));
}

// ---- Calculation ---------------------------------------------------------------------------

namespace detail {
namespace {

constexpr int kHueBins = 360, kPercentBins = 101;

enum class Kind { Mono, Bayer, Color };

// Hue in degrees [0, 360), saturation and lightness in percent, rounded, of samples in
// [0, maxValue] (inverseMax = 1 / maxValue).
inline void Hsl(int ri, int gi, int bi, float inverseMax, uint32_t* hue, uint32_t* sat, uint32_t* light) {
    const int mx = std::max(ri, std::max(gi, bi)), mn = std::min(ri, std::min(gi, bi));
    const int d = mx - mn;
    const float sum = float(mx + mn) * inverseMax;  // 2L in [0, 2]
    if (light) ++light[int(sum * 50.0f + 0.5f)];
    if (d == 0) {
        if (hue) ++hue[0];
        if (sat) ++sat[0];
        return;
    }
    if (sat) {
        const float denominator = 1.0f - std::fabs(sum - 1.0f);
        const int s = denominator > 0.0f ? int(float(d) * inverseMax / denominator * 100.0f + 0.5f) : 0;
        ++sat[std::min(100, s)];
    }
    if (hue) {
        const float inverseD = 60.0f / float(d);
        float h;
        if (mx == ri) h = float(gi - bi) * inverseD;
        else if (mx == gi) h = float(bi - ri) * inverseD + 120.0f;
        else h = float(ri - gi) * inverseD + 240.0f;
        int deg = int(std::floor(h + 0.5f));
        if (deg < 0) deg += 360;
        if (deg >= 360) deg -= 360;
        ++hue[deg];
    }
}

struct Plan {
    Kind kind;
    unsigned bits;          // significant bits of a grey/colour sample
    bool want[NUM_STATISTICS_CHANNELS];
    std::size_t bins[NUM_STATISTICS_CHANNELS];
};

// Histograms of one band of rows.
struct Counts {
    std::vector<uint32_t> h[NUM_STATISTICS_CHANNELS];
    explicit Counts(const Plan& p) {
        for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c)
            if (p.want[c]) h[c].assign(p.bins[c], 0);
    }
    uint32_t* of(int c) { return h[c].empty() ? nullptr : h[c].data(); }
};

// Grey histogram of 8-bit samples in four interleaved sets of counters (against store-to-load
// stalls on runs of equal values), merged by Finish.
struct Count8 {
    uint32_t part[4][256] = {};
    void Add(const uint8_t* s, std::size_t n) {
        std::size_t x = 0;
        for (; x + 4 <= n; x += 4) {
            ++part[0][s[x]];
            ++part[1][s[x + 1]];
            ++part[2][s[x + 2]];
            ++part[3][s[x + 3]];
        }
        for (; x < n; ++x) ++part[0][s[x]];
    }
    void Finish(uint32_t* hist) const {
        for (int i = 0; i < 256; ++i) hist[i] += part[0][i] + part[1][i] + part[2][i] + part[3][i];
    }
};

void SampleRows(const ImageView& v, const Plan& p, std::size_t y0, std::size_t y1, std::size_t rowLen,
                Counts& out) {
    const PixelFormatInfo& info = *v.info;
    const bool direct8 = info.packing == PixelPacking::Unpacked && info.bitsPerPixel == 8 && p.bits == 8;
    std::vector<uint16_t> row(direct8 ? 0 : rowLen);
    uint32_t* grey = out.of(GREY);
    uint32_t* chan[3] = {out.of(RED), out.of(GREEN), out.of(BLUE)};
    const bool bayerColors = p.kind == Kind::Bayer && (chan[0] || chan[1] || chan[2]);
    // Colour of a Bayer site: 0 red, 1 green, 2 blue; by row parity and column parity.
    int site[2][2] = {{0, 1}, {1, 2}};
    switch (info.bayer) {
    case BayerPattern::GR: site[0][0] = 1; site[0][1] = 0; site[1][0] = 2; site[1][1] = 1; break;
    case BayerPattern::GB: site[0][0] = 1; site[0][1] = 2; site[1][0] = 0; site[1][1] = 1; break;
    case BayerPattern::BG: site[0][0] = 2; site[0][1] = 1; site[1][0] = 1; site[1][1] = 0; break;
    default: break;
    }
    Count8 counts8;
    for (std::size_t y = y0; y < y1; ++y) {
        if (direct8) {
            const uint8_t* s = v.row(y);
            if (grey) counts8.Add(s, rowLen);
            if (bayerColors) {
                const int* k = site[y & 1];
                for (std::size_t x = 0; x < rowLen; ++x)
                    if (uint32_t* h = chan[k[x & 1]]) ++h[s[x]];
            }
            continue;
        }
        ReadSampleRow(v, y, row.data());
        if (grey)
            for (std::size_t x = 0; x < rowLen; ++x) ++grey[row[x]];
        if (bayerColors) {
            const int* k = site[y & 1];
            for (std::size_t x = 0; x < rowLen; ++x)
                if (uint32_t* h = chan[k[x & 1]]) ++h[row[x]];
        }
    }
    if (direct8 && grey) counts8.Finish(grey);
}

// HSL of 8-bit samples by table: lightness by max + min, saturation by (max - min, max + min),
// the hue's offset from its sector base by (max - min, numerator). All rounded half up.
struct Hsl8Tables {
    uint8_t light[511];
    std::vector<uint8_t> sat;     // [d * 511 + sum]
    std::vector<int8_t> hue;      // [d * 511 + num + 255], offset in degrees, -60 .. 60
    Hsl8Tables() : sat(256 * 511), hue(256 * 511) {
        for (int sum = 0; sum < 511; ++sum) light[sum] = uint8_t((sum * 100 + 255) / 510);
        for (int d = 0; d < 256; ++d)
            for (int k = 0; k < 511; ++k) {
                const int den = 255 - std::abs(k - 255);  // 255 (1 - |2L - 1|)
                sat[std::size_t(d * 511 + k)] = den > 0 ? uint8_t(std::min(100, (200 * d + den) / (2 * den))) : 0;
                const int num = k - 255;
                // floor(60 num / d + 1/2) = floor((120 num + d) / 2d)
                const int twice = 120 * num + d;
                hue[std::size_t(d * 511 + k)] =
                    d ? int8_t(twice >= 0 ? twice / (2 * d) : -((-twice + 2 * d - 1) / (2 * d))) : 0;
            }
    }
};

const Hsl8Tables& Tables8() {
    static const Hsl8Tables tables;
    return tables;
}

// Histogram pointers of one band; two sets, filled by alternate pixels, so that runs of equal
// values (a smooth image) do not serialise on one counter.
struct ColorSinks {
    uint32_t* c[NUM_STATISTICS_CHANNELS];
};

template <class T>
void ColorPixels(const T* s, std::size_t n, int step, int ri, int bi, unsigned mask, float inverseMax,
                 Counts& even, Counts& odd) {
    ColorSinks sinks[2];
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        sinks[0].c[c] = even.of(c);
        sinks[1].c[c] = odd.of(c);
    }
    const bool hsl = sinks[0].c[HUE] || sinks[0].c[SATURATION] || sinks[0].c[LIGHTNESS];
    auto rgbGrey = [](const ColorSinks& k, unsigned rv, unsigned gv, unsigned bv) __attribute__((always_inline)) {
        if (k.c[RED]) ++k.c[RED][rv];
        if (k.c[GREEN]) ++k.c[GREEN][gv];
        if (k.c[BLUE]) ++k.c[BLUE][bv];
        if (k.c[GREY]) ++k.c[GREY][(19595u * rv + 38470u * gv + 7471u * bv + 32768u) >> 16];
    };
    if constexpr (sizeof(T) == 1) {
        if (hsl) {
            const Hsl8Tables& t = Tables8();
            auto one = [&](const ColorSinks& k, const T* p) __attribute__((always_inline)) {
                const int rv = p[ri], gv = p[1], bv = p[bi];
                rgbGrey(k, unsigned(rv), unsigned(gv), unsigned(bv));
                const int mx = std::max(rv, std::max(gv, bv)), mn = std::min(rv, std::min(gv, bv));
                const int d = mx - mn, sum = mx + mn;
                if (k.c[LIGHTNESS]) ++k.c[LIGHTNESS][t.light[sum]];
                if (k.c[SATURATION]) ++k.c[SATURATION][t.sat[std::size_t(d * 511 + sum)]];
                if (k.c[HUE]) {
                    // Sector of the largest sample, without branches (noise makes them random).
                    const bool rMax = mx == rv, gMax = !rMax && mx == gv;
                    const int num = rMax ? gv - bv : (gMax ? bv - rv : rv - gv);
                    const int base = rMax ? 0 : (gMax ? 120 : 240);
                    int deg = base + t.hue[std::size_t(d * 511 + num + 255)];
                    deg += deg < 0 ? 360 : 0;
                    deg -= deg >= 360 ? 360 : 0;
                    ++k.c[HUE][deg];
                }
            };
            std::size_t x = 0;
            for (; x + 2 <= n; x += 2, s += 2 * step) {
                one(sinks[0], s);
                one(sinks[1], s + step);
            }
            if (x < n) one(sinks[0], s);
            return;
        }
    }
    for (std::size_t x = 0; x < n; ++x, s += step) {
        const ColorSinks& k = sinks[x & 1];
        const unsigned rv = s[ri] & mask, gv = s[1] & mask, bv = s[bi] & mask;
        rgbGrey(k, rv, gv, bv);
        if (hsl) Hsl(int(rv), int(gv), int(bv), inverseMax, k.c[HUE], k.c[SATURATION], k.c[LIGHTNESS]);
    }
}

void ColorRows(const ImageView& v, const Plan& p, std::size_t y0, std::size_t y1, Counts& out, Counts& odd) {
    const PixelFormatInfo& info = *v.info;
    const float inverseMax = 1.0f / float((1u << p.bits) - 1);
    const unsigned mask = (1u << p.bits) - 1;
    if (IsYuvSource(info)) {
        std::vector<uint8_t> rgb(v.width * 3);
        for (std::size_t y = y0; y < y1; ++y) {
            YuvRowToRgb8(v, y, rgb.data());
            ColorPixels<uint8_t>(rgb.data(), v.width, 3, 0, 2, 0xFF, inverseMax, out, odd);
        }
        return;
    }
    const bool rgbOrder = info.layout == PixelLayout::RGB || info.layout == PixelLayout::RGBa;
    const int step = int(info.channels), ri = rgbOrder ? 0 : 2, bi = rgbOrder ? 2 : 0;
    if (info.bitsPerSample <= 8) {
        for (std::size_t y = y0; y < y1; ++y) ColorPixels<uint8_t>(v.row(y), v.width, step, ri, bi, mask, inverseMax, out, odd);
        return;
    }
    std::vector<uint16_t> row(v.width * info.channels);
    for (std::size_t y = y0; y < y1; ++y) {
        std::memcpy(row.data(), v.row(y), row.size() * 2);
        ColorPixels<uint16_t>(row.data(), v.width, step, ri, bi, mask, inverseMax, out, odd);
    }
}

void Summarise(const std::vector<uint32_t>& h, unsigned rangeMax, ImageStatistics::Channel& c) {
    c.computed = true;
    c.rangeMin = 0;
    c.rangeMax = rangeMax;
    c.histogram.assign(h.begin(), h.end());
    c.valueMin = c.valueMax = 0;
    c.numValues = 0;
    double sum = 0, count = 0;
    bool any = false;
    for (std::size_t i = 0; i < h.size(); ++i) {
        if (!h[i]) continue;
        if (!any) c.valueMin = unsigned(i);
        any = true;
        c.valueMax = unsigned(i);
        ++c.numValues;
        sum += double(i) * h[i];
        count += h[i];
    }
    c.mean = count > 0 ? float(sum / count) : 0.0f;
}

}  // namespace

void ComputeStatistics(const ImageView& v, ImageStatistics& statistics) {
    const PixelFormatInfo& info = *v.info;
    Plan p{};
    if (IsSampleFormat(info)) {
        p.kind = info.layout == PixelLayout::Bayer ? Kind::Bayer : Kind::Mono;
        p.bits = info.bitsPerSample;
    } else if (IsColorSource(info)) {
        p.kind = Kind::Color;
        p.bits = info.bitsPerSample;
    } else if (IsYuvSource(info)) {
        p.kind = Kind::Color;
        p.bits = 8;
    } else {
        KORV_THROW(KORV_ERR_NOT_IMPLEMENTED,
                   std::string("Unable to calculate statistics of ") + info.name + " images");
    }
    const std::size_t valueBins = std::size_t(1) << p.bits;
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        p.want[c] = statistics.channel(StatisticsChannel(c)).enabled;
        p.bins[c] = c >= HUE ? (c == HUE ? kHueBins : kPercentBins) : valueBins;
    }
    bool wanted[NUM_STATISTICS_CHANNELS];
    std::copy(std::begin(p.want), std::end(p.want), wanted);
    if (p.kind == Kind::Mono) {
        // Red, green, blue and lightness follow from the grey histogram; hue and saturation are 0.
        for (int c = RED; c < NUM_STATISTICS_CHANNELS; ++c) p.want[c] = false;
        p.want[GREY] = true;
    } else if (p.kind == Kind::Bayer) {
        p.want[HUE] = p.want[SATURATION] = p.want[LIGHTNESS] = false;
    }

    // Rows of work: a bit stream whose lines do not start on bytes is read as one long line.
    ImageView view = v;
    std::size_t rows = v.height;
    if (p.kind != Kind::Color && v.continuousBits() && (v.width * info.bitsPerPixel) % 8 != 0) {
        view.width = v.width * v.height;
        view.height = 1;
        rows = v.height ? 1 : 0;
        if (p.kind == Kind::Bayer) p.want[RED] = p.want[GREEN] = p.want[BLUE] = false;
    }

    Counts total(p);
    std::mutex merge;
    // A band's histograms are allocated, cleared and merged: give each band enough pixels to
    // outweigh that (a few bands only for 16-bit images).
    const std::size_t minRows = std::max<std::size_t>(64, valueBins * 16 / std::max<std::size_t>(view.width, 1));
    ParallelFor(rows, minRows, [&](std::size_t y0, std::size_t y1) {
        Counts local(p);
        if (p.kind == Kind::Color) {
            Counts odd(p);
            ColorRows(view, p, y0, y1, local, odd);
            for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c)
                for (std::size_t i = 0; i < odd.h[c].size(); ++i) local.h[c][i] += odd.h[c][i];
        } else {
            SampleRows(view, p, y0, y1, view.width, local);
        }
        std::lock_guard<std::mutex> lock(merge);
        for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c)
            for (std::size_t i = 0; i < local.h[c].size(); ++i) total.h[c][i] += local.h[c][i];
    });

    const unsigned valueMax = unsigned(valueBins - 1);
    if (p.kind == Kind::Mono) {
        const std::vector<uint32_t>& grey = total.h[GREY];
        for (int c = RED; c <= BLUE; ++c) total.h[c] = grey;
        uint64_t pixels = 0;
        total.h[LIGHTNESS].assign(kPercentBins, 0);
        for (std::size_t i = 0; i < grey.size(); ++i) {
            pixels += grey[i];
            total.h[LIGHTNESS][(i * 200 + valueMax) / (2 * std::size_t(valueMax))] += grey[i];
        }
        total.h[HUE].assign(kHueBins, 0);
        total.h[SATURATION].assign(kPercentBins, 0);
        total.h[HUE][0] = total.h[SATURATION][0] = uint32_t(pixels);
    }

    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        ImageStatistics::Channel& ch = statistics.channel(StatisticsChannel(c));
        ch.computed = false;
        ch.histogram.clear();
        if (!wanted[c] || total.h[c].empty()) continue;
        if (p.kind == Kind::Bayer && c >= RED && c <= BLUE && !p.want[c]) continue;
        Summarise(total.h[c], c == HUE ? kHueBins - 1 : (c > HUE ? kPercentBins - 1 : valueMax), ch);
    }
}

}  // namespace detail
}  // namespace Korvantis
