// Image statistics: one pass over the image fills a histogram per enabled channel (per thread,
// merged afterwards); range, pixel-value range, number of values and mean come from the
// histograms.
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "image/Demosaic.h"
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
//
// Colour images go through chunks of a row: the samples are split into planes and grey, hue,
// saturation and lightness are computed for the chunk in loops the compiler vectorises; each
// enabled channel's plane is then counted into several interleaved copies of its histogram (so
// that runs of equal values do not wait on one counter), merged at the end. Mono and Bayer
// images are counted straight from their samples.

namespace detail {
namespace {

constexpr std::size_t kHueBins = 360, kPercentBins = 101;
constexpr std::size_t kChunk = 256;

// Histograms of the channels in 'used' (bit c for channel c), 'sets' interleaved copies of
// each; a band's histograms are added into the total's first copy.
struct Histograms {
    std::size_t valueBins;
    unsigned sets, used;
    std::size_t offset[NUM_STATISTICS_CHANNELS] = {};
    std::size_t bins[NUM_STATISTICS_CHANNELS] = {};
    std::size_t setSize = 0;
    std::vector<uint32_t> counts;

    Histograms(std::size_t valueBins_, unsigned sets_, unsigned used_) : valueBins(valueBins_), sets(sets_), used(used_) {
        for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
            bins[c] = c == HUE ? kHueBins : (c > HUE ? kPercentBins : valueBins);
            offset[c] = setSize;
            if (used >> c & 1) setSize += (bins[c] + 15) & ~std::size_t(15);
        }
        counts.assign(setSize * sets, 0);
    }
    uint32_t* of(int c) { return counts.data() + offset[c]; }
    void Add(const Histograms& other) {
        for (unsigned k = 0; k < other.sets; ++k)
            for (std::size_t i = 0; i < setSize; ++i) counts[i] += other.counts[k * setSize + i];
    }
};

constexpr unsigned kAllChannels = (1u << NUM_STATISTICS_CHANNELS) - 1;
constexpr unsigned kHslChannels = 1u << HUE | 1u << SATURATION | 1u << LIGHTNESS;

// Counts n values into Sets interleaved copies of a histogram (setSize apart).
template <unsigned Sets, class V>
void Count(const V* v, std::size_t n, uint32_t* h, std::size_t setSize) {
    std::size_t x = 0;
    for (; x + Sets <= n; x += Sets)
        for (unsigned k = 0; k < Sets; ++k) ++h[k * setSize + v[x + k]];
    for (; x < n; ++x) ++h[v[x]];
}

// ---- Colour --------------------------------------------------------------------------------

// One chunk of pixels as planes, in the order of StatisticsChannel.
struct Planes {
    alignas(64) uint16_t v[NUM_STATISTICS_CHANNELS][kChunk];
};

#if defined(__x86_64__) || defined(__i386__)
#define KORV_STATISTICS_AVX2 1
#endif

template <class T, unsigned CH, unsigned RI>
__attribute__((always_inline)) inline void Split(const T* s, std::size_t n, unsigned mask, Planes& p) {
    uint16_t *red = p.v[RED], *green = p.v[GREEN], *blue = p.v[BLUE];
    for (std::size_t x = 0; x < n; ++x) {
        red[x] = uint16_t(s[x * CH + RI] & mask);
        green[x] = uint16_t(s[x * CH + 1] & mask);
        blue[x] = uint16_t(s[x * CH + 2 - RI] & mask);
    }
}

__attribute__((always_inline)) inline void Luma(std::size_t n, Planes& p) {
    const uint16_t *red = p.v[RED], *green = p.v[GREEN], *blue = p.v[BLUE];
    uint16_t* grey = p.v[GREY];
    for (std::size_t x = 0; x < n; ++x)
        grey[x] = uint16_t((19595u * red[x] + 38470u * green[x] + 7471u * blue[x] + 32768u) >> 16);
}

// Hue, saturation and lightness of samples in [0, max], each rounded half up from its exact
// value. Every quotient has a positive numerator below 2^24 and lies at least 1 / (2 max) from
// the next integer, so F's division (float for 8-bit samples, double above) truncates to the
// exact floor. 8-bit samples do their integer steps in 16-bit lanes (twice the pixels a
// vector) and their lightness by a constant divisor.
template <class T>
__attribute__((always_inline)) inline void Hsl(std::size_t n, int max, Planes& p) {
    constexpr bool k8 = sizeof(T) == 1;
    using I = std::conditional_t<k8, int16_t, int>;
    using F = std::conditional_t<k8, float, double>;
    if constexpr (k8) max = 255;
    const F twiceMax = F(2 * max);
    const uint16_t *red = p.v[RED], *green = p.v[GREEN], *blue = p.v[BLUE];
    uint16_t *hue = p.v[HUE], *saturation = p.v[SATURATION], *lightness = p.v[LIGHTNESS];
    // Written without branches, so that the loop vectorises.
    for (std::size_t x = 0; x < n; ++x) {
        const I r = I(red[x]), g = I(green[x]), b = I(blue[x]);
        const I mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
        const I d = I(mx - mn), sum = I(mx + mn);
        // 100 sum / 2max
        if constexpr (k8) lightness[x] = uint16_t(uint16_t(uint16_t(sum) * 100u + 255u) / 510u);
        else lightness[x] = uint16_t(int(F(100 * sum + max) / twiceMax));
        // 1 - |2L - 1| in units of the sample: never below d, so saturation stays <= 100.
        const I den = I(max - std::abs(sum - max));
        const I dd = std::max<I>(d, 1), dn = std::max<I>(den, 1);
        const I s = I(F(200 * d + dn) / F(2 * dn));  // 100 d / den
        // Sector of the largest sample: red before green before blue.
        const I rMax = mx == r, gMax = (mx == g) & (mx != r), bMax = I(1 - rMax - gMax);
        const I num = I(rMax * (g - b) + gMax * (b - r) + bMax * (r - g));
        I h = I(gMax * 120 + bMax * 240 + I(F(120 * num + 121 * dd) / F(2 * dd)) - 60);  // 60 num / d
        h = I(h + (h < 0) * 360);
        saturation[x] = uint16_t(s * (d > 0));
        hue[x] = uint16_t(h * (d > 0));
    }
}

// Planes of one chunk of an interleaved row: the colours, and grey (the luma) and hue,
// saturation and lightness where asked for.
template <class T, unsigned CH, unsigned RI>
__attribute__((always_inline)) inline void Derive(const T* s, std::size_t n, unsigned mask, bool luma, bool hsl,
                                                  Planes& p) {
    Split<T, CH, RI>(s, n, mask, p);
    if (luma) Luma(n, p);
    if (hsl) Hsl<T>(n, int(mask), p);
}

template <class T, unsigned CH, unsigned RI>
void DerivePlain(const T* s, std::size_t n, unsigned mask, bool luma, bool hsl, Planes& p) {
    Derive<T, CH, RI>(s, n, mask, luma, hsl, p);
}

#ifdef KORV_STATISTICS_AVX2
template <class T, unsigned CH, unsigned RI>
__attribute__((target("avx2"))) void DeriveAvx2(const T* s, std::size_t n, unsigned mask, bool luma, bool hsl,
                                                Planes& p) {
    Derive<T, CH, RI>(s, n, mask, luma, hsl, p);
}
#endif

// Layout of 8-bit histograms holding the channels of Mask (as Histograms lays them out).
constexpr std::size_t PaddedBins8(int c) { return c == HUE ? 368 : (c > HUE ? 112 : 256); }
constexpr std::size_t Offset8(unsigned mask, int c) {
    std::size_t o = 0;
    for (int k = 0; k < c; ++k)
        if (mask >> k & 1) o += PaddedBins8(k);
    return o;
}

// Counts the planes of the channels in Mask into 8-bit histograms, even and odd pixels into
// two copies (setSize apart). All channels of a pixel are counted together, so that a run of
// equal values in one channel does not stall the others.
template <unsigned Mask, std::size_t... C>
__attribute__((always_inline)) inline void CountPixel8(const Planes& p, std::size_t x, uint32_t* h,
                                                       std::index_sequence<C...>) {
    ((Mask >> C & 1 ? void(++h[Offset8(Mask, int(C)) + p.v[C][x]]) : void()), ...);
}

template <unsigned Mask>
void CountPlanes8(const Planes& p, std::size_t n, uint32_t* h, std::size_t setSize) {
    constexpr auto channels = std::make_index_sequence<NUM_STATISTICS_CHANNELS>();
    std::size_t x = 0;
    for (; x + 2 <= n; x += 2) {
        CountPixel8<Mask>(p, x, h, channels);
        CountPixel8<Mask>(p, x + 1, h + setSize, channels);
    }
    if (x < n) CountPixel8<Mask>(p, x, h, channels);
}

using CountPlanesFn = void (*)(const Planes&, std::size_t, uint32_t*, std::size_t);

template <std::size_t... M>
constexpr std::array<CountPlanesFn, sizeof...(M)> CountPlanes8Table(std::index_sequence<M...>) {
    return {CountPlanes8<unsigned(M)>...};
}
constexpr auto kCountPlanes8 = CountPlanes8Table(std::make_index_sequence<1u << NUM_STATISTICS_CHANNELS>());

// What a colour pass computes and counts.
struct ColorJob {
    unsigned counted = 0;  // channels counted from the planes (bit c for channel c)
    bool luma = false, hsl = false;
    unsigned mask = 0xFF;  // significant bits of a sample
    bool avx2 = false;     // the planes may be derived with AVX2
};

// The channels 'want' asks for; grey as the luma of the colours where lumaFromRgb, else from a
// grey row the caller gives.
ColorJob MakeColorJob(const bool (&want)[NUM_STATISTICS_CHANNELS], bool lumaFromRgb, unsigned bits,
                      CpuFeatures cpu) {
    ColorJob job;
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c)
        if (want[c]) job.counted |= 1u << c;
    job.luma = want[GREY] && lumaFromRgb;
    job.hsl = want[HUE] || want[SATURATION] || want[LIGHTNESS];
    job.mask = (1u << bits) - 1;
    job.avx2 = cpu.avx2;
    return job;
}

constexpr unsigned kColorSets = 2;

// One row of interleaved colour; 'grey' (8-bit, width samples) is the row's grey where the job
// does not compute it.
template <class T, unsigned CH, unsigned RI>
void ColorRow(const T* s, std::size_t width, const ColorJob& job, Planes& planes, Histograms& h,
              const uint8_t* grey = nullptr) {
    auto derive = DerivePlain<T, CH, RI>;
#ifdef KORV_STATISTICS_AVX2
    if (job.avx2) derive = DeriveAvx2<T, CH, RI>;
#endif
    const CountPlanesFn count8 = kCountPlanes8[job.counted];
    for (std::size_t x0 = 0; x0 < width; x0 += kChunk) {
        const std::size_t n = std::min(kChunk, width - x0);
        derive(s + x0 * CH, n, job.mask, job.luma, job.hsl, planes);
        if (grey)
            for (std::size_t x = 0; x < n; ++x) planes.v[GREY][x] = grey[x0 + x];
        if constexpr (sizeof(T) == 1) {
            count8(planes, n, h.counts.data(), h.setSize);
        } else {
            for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c)
                if (job.counted >> c & 1) Count<1>(planes.v[c], n, h.of(c), h.setSize);
        }
    }
}

using ColorRowFn = void (*)(const void*, std::size_t, const ColorJob&, Planes&, Histograms&);

template <class T, unsigned CH, unsigned RI>
void ColorRowErased(const void* s, std::size_t width, const ColorJob& job, Planes& planes, Histograms& h) {
    ColorRow<T, CH, RI>(static_cast<const T*>(s), width, job, planes, h);
}

// Row function of an interleaved layout (RGB, BGR, RGBa, BGRa) of 8-bit or 16-bit samples.
ColorRowFn PickColorRow(PixelLayout layout, bool wide) {
    switch (layout) {
    case PixelLayout::RGB: return wide ? ColorRowErased<uint16_t, 3, 0> : ColorRowErased<uint8_t, 3, 0>;
    case PixelLayout::BGR: return wide ? ColorRowErased<uint16_t, 3, 2> : ColorRowErased<uint8_t, 3, 2>;
    case PixelLayout::RGBa: return wide ? ColorRowErased<uint16_t, 4, 0> : ColorRowErased<uint8_t, 4, 0>;
    default: return wide ? ColorRowErased<uint16_t, 4, 2> : ColorRowErased<uint8_t, 4, 2>;
    }
}

// ---- Mono and Bayer samples ----------------------------------------------------------------

// Histogram of 8-bit samples. Small runs: four interleaved copies of 256 counters. Runs of a
// million samples and more: pairs of neighbouring samples counted in one table of 65536, so
// that each increment counts two samples (the table's clearing and its two margins cost about
// as much as 100000 samples).
class Count8 {
public:
    explicit Count8(std::size_t samples) : pairs_(samples >= (std::size_t(1) << 20) ? 65536 : 0) {}
    void Add(const uint8_t* s, std::size_t n) {
        std::size_t x = 0;
        if (!pairs_.empty()) {
            uint32_t* t = pairs_.data();
            for (; x + 8 <= n; x += 8) {
                uint64_t w;
                std::memcpy(&w, s + x, 8);
                ++t[w & 0xFFFF];
                ++t[(w >> 16) & 0xFFFF];
                ++t[(w >> 32) & 0xFFFF];
                ++t[w >> 48];
            }
        }
        for (; x + 4 <= n; x += 4) {
            ++part_[0][s[x]];
            ++part_[1][s[x + 1]];
            ++part_[2][s[x + 2]];
            ++part_[3][s[x + 3]];
        }
        for (; x < n; ++x) ++part_[0][s[x]];
    }
    void Finish(uint32_t* h) const {
        for (int i = 0; i < 256; ++i) h[i] += part_[0][i] + part_[1][i] + part_[2][i] + part_[3][i];
        if (pairs_.empty()) return;
        // Entry (high << 8 | low) counts 'low' then 'high' (little-endian words).
        for (std::size_t high = 0; high < 256; ++high) {
            const uint32_t* row = pairs_.data() + high * 256;
            uint32_t sum = 0;
            for (std::size_t low = 0; low < 256; ++low) {
                sum += row[low];
                h[low] += row[low];
            }
            h[high] += sum;
        }
    }

private:
    uint32_t part_[4][256] = {};
    std::vector<uint32_t> pairs_;
};

// Row y of a sample format counted into h: mono into GREY; Bayer into the four sites, site
// (y & 1) * 2 + (x & 1) at channel GREY + site (summed into colours afterwards).
void SampleRows(const ImageView& v, bool bayer, std::size_t y0, std::size_t y1, Histograms& h) {
    const PixelFormatInfo& info = *v.info;
    const bool direct8 = info.packing == PixelPacking::Unpacked && info.bitsPerPixel == 8 && info.bitsPerSample == 8;
    std::vector<uint16_t> row(direct8 ? 0 : v.width);
    if (direct8 && !bayer) {
        Count8 count((y1 - y0) * v.width);
        for (std::size_t y = y0; y < y1; ++y) count.Add(v.row(y), v.width);
        count.Finish(h.of(GREY));
        return;
    }
    for (std::size_t y = y0; y < y1; ++y) {
        if (direct8) {
            const uint8_t* s = v.row(y);
            uint32_t* even = h.of(GREY + int(y & 1) * 2);
            uint32_t* odd = h.of(GREY + int(y & 1) * 2 + 1);
            std::size_t x = 0;
            for (; x + 2 <= v.width; x += 2) {
                ++even[s[x]];
                ++odd[s[x + 1]];
            }
            if (x < v.width) ++even[s[x]];
            continue;
        }
        ReadSampleRow(v, y, row.data());
        if (!bayer) {
            Count<2>(row.data(), v.width, h.of(GREY), h.setSize);
            continue;
        }
        uint32_t* even = h.of(GREY + int(y & 1) * 2);
        uint32_t* odd = h.of(GREY + int(y & 1) * 2 + 1);
        std::size_t x = 0;
        for (; x + 2 <= v.width; x += 2) {
            ++even[row[x]];
            ++odd[row[x + 1]];
        }
        if (x < v.width) ++even[row[x]];
    }
}

// Colour (0 red, 1 green, 2 blue) of Bayer site (y & 1) * 2 + (x & 1).
void SiteColors(BayerPattern pattern, int (&color)[4]) {
    static const int kRG[4] = {0, 1, 1, 2}, kGR[4] = {1, 0, 2, 1}, kGB[4] = {1, 2, 0, 1}, kBG[4] = {2, 1, 1, 0};
    const int* c = pattern == BayerPattern::GR ? kGR : pattern == BayerPattern::GB ? kGB : pattern == BayerPattern::BG ? kBG : kRG;
    std::copy(c, c + 4, color);
}

// ---- Results -------------------------------------------------------------------------------

void Summarise(const uint32_t* h, std::size_t bins, ImageStatistics::Channel& c) {
    c.computed = true;
    c.rangeMin = 0;
    c.rangeMax = unsigned(bins - 1);
    c.histogram.assign(h, h + bins);
    c.valueMin = c.valueMax = 0;
    c.numValues = 0;
    double sum = 0, count = 0;
    bool any = false;
    for (std::size_t i = 0; i < bins; ++i) {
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

// Lightness of grey values 0 .. max (hue and saturation of grey are 0).
void GreyHsl(const uint32_t* grey, std::size_t max, Histograms& out) {
    uint64_t pixels = 0;
    for (std::size_t i = 0; i <= max; ++i) {
        pixels += grey[i];
        out.of(LIGHTNESS)[(i * 200 + max) / (2 * max)] += grey[i];
    }
    out.of(HUE)[0] = out.of(SATURATION)[0] = uint32_t(pixels);
}

// Counts rows of the image in bands on the worker threads: body(histograms, y0, y1) fills a
// band's histograms (laid out as total's, 'sets' copies), which are then added into total.
template <class Body>
void Bands(std::size_t rows, std::size_t width, unsigned sets, Histograms& total, const Body& body) {
    std::mutex merge;
    // A band's histograms are allocated, cleared and merged: give each band enough pixels to
    // outweigh that (a few bands only for 16-bit images).
    const std::size_t minRows =
        std::max<std::size_t>(64, total.valueBins * 16 / std::max<std::size_t>(width, 1));
    ParallelFor(rows, minRows, [&](std::size_t y0, std::size_t y1) {
        Histograms local(total.valueBins, sets, total.used);
        body(local, y0, y1);
        std::lock_guard<std::mutex> lock(merge);
        total.Add(local);
    });
}

// Colour statistics of interleaved rows (RGB, BGR, RGBa or BGRa of 'bits'-bit samples in 8 or
// 16-bit containers) into total.
void ColorStatistics(const uint8_t* data, std::size_t stride, std::size_t width, std::size_t height,
                     PixelLayout layout, unsigned bits, const ColorJob& job, Histograms& total) {
    const bool wide = bits > 8;
    const ColorRowFn row = PickColorRow(layout, wide);
    const unsigned channels = layout == PixelLayout::RGB || layout == PixelLayout::BGR ? 3 : 4;
    const bool aligned = !wide || (reinterpret_cast<uintptr_t>(data) % 2 == 0 && stride % 2 == 0);
    Bands(height, width, wide ? 1 : kColorSets, total, [&](Histograms& h, std::size_t y0, std::size_t y1) {
        Planes planes;
        std::vector<uint16_t> copy(aligned ? 0 : width * channels);
        for (std::size_t y = y0; y < y1; ++y) {
            const void* s = data + y * stride;
            if (!aligned) {
                std::memcpy(copy.data(), s, copy.size() * 2);
                s = copy.data();
            }
            row(s, width, job, planes, h);
        }
    });
}

// Hue, saturation and lightness of a Bayer image: those of its colour demosaiced with
// 'algorithm', in the range of its samples.
void BayerHsl(const ImageView& v, ColorProcessingAlgorithm algorithm, const bool (&want)[NUM_STATISTICS_CHANNELS],
              Histograms& total) {
    const PixelFormatInfo& info = *v.info;
    const std::size_t w = v.width, h = v.height;
    const unsigned bits = info.bitsPerSample;
    bool hsl[NUM_STATISTICS_CHANNELS] = {};
    for (int c = HUE; c < NUM_STATISTICS_CHANNELS; ++c) hsl[c] = want[c];
    const ColorJob job = MakeColorJob(hsl, false, bits, v.cpu);
    Histograms colour(total.valueBins, 1, job.counted);
    if (info.packing == PixelPacking::Unpacked && info.bitsPerPixel == 8 && bits == 8) {
        std::vector<uint8_t> rgb(w * h * 3);
        Demosaic(v.data, v.stride, w, h, info.bayer, algorithm, rgb.data(), ColorOrder::RGB, v.cpu);
        ColorStatistics(rgb.data(), w * 3, w, h, PixelLayout::RGB, 8, job, colour);
    } else {
        std::vector<uint16_t> samples(w * h), rgb(w * h * 3);
        ParallelFor(h, 16, [&](std::size_t y0, std::size_t y1) {
            for (std::size_t y = y0; y < y1; ++y) ReadSampleRow(v, y, samples.data() + y * w);
        });
        Demosaic(samples.data(), w, w, h, info.bayer, algorithm, rgb.data(), ColorOrder::RGB, (1u << bits) - 1,
                 v.cpu);
        ColorStatistics(reinterpret_cast<const uint8_t*>(rgb.data()), w * 6, w, h, PixelLayout::RGB, bits, job, colour);
    }
    for (int c = HUE; c < NUM_STATISTICS_CHANNELS; ++c)
        if (want[c]) std::copy(colour.of(c), colour.of(c) + colour.bins[c], total.of(c));
}

}  // namespace

void ComputeStatistics(const ImageView& v, ImageStatistics& statistics) {
    const PixelFormatInfo& info = *v.info;
    enum class Kind { Mono, Bayer, Color, Yuv } kind;
    unsigned bits = info.bitsPerSample;
    if (IsSampleFormat(info)) {
        kind = info.layout == PixelLayout::Bayer ? Kind::Bayer : Kind::Mono;
    } else if (IsColorSource(info)) {
        kind = Kind::Color;
    } else if (IsYuvSource(info)) {
        kind = Kind::Yuv;
        bits = 8;
    } else {
        KORV_THROW(KORV_ERR_NOT_IMPLEMENTED,
                   std::string("Unable to calculate statistics of ") + info.name + " images");
    }
    bool want[NUM_STATISTICS_CHANNELS];
    unsigned wanted = 0;
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        want[c] = statistics.channel(StatisticsChannel(c)).enabled;
        wanted |= unsigned(want[c]) << c;
    }
    const std::size_t valueBins = std::size_t(1) << bits;

    Histograms total(valueBins, 1, kAllChannels);
    if (kind == Kind::Color || kind == Kind::Yuv) {
        const ColorJob job = MakeColorJob(want, kind == Kind::Color, bits, v.cpu);
        Histograms counted(valueBins, 1, job.counted);
        if (kind == Kind::Color) {
            ColorStatistics(v.data, v.stride, v.width, v.height, info.layout, bits, job, counted);
        } else {
            // Grey is the pixel's own Y (range-expanded), as in conversion to mono.
            Bands(v.height, v.width, kColorSets, counted, [&](Histograms& h, std::size_t y0, std::size_t y1) {
                Planes planes;
                std::vector<uint8_t> rgb(v.width * 3), grey(want[GREY] ? v.width : 0);
                for (std::size_t y = y0; y < y1; ++y) {
                    YuvRowToRgb8(v, y, rgb.data());
                    if (want[GREY]) YuvRowToGrey8(v, y, grey.data());
                    ColorRow<uint8_t, 3, 0>(rgb.data(), v.width, job, planes, h, want[GREY] ? grey.data() : nullptr);
                }
            });
        }
        for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c)
            if (want[c]) std::copy(counted.of(c), counted.of(c) + counted.bins[c], total.of(c));
    } else {
        // Mono: the grey histogram gives every channel. Bayer: the histograms of the four sites
        // (at GREY .. BLUE) give grey and the colours; hue, saturation and lightness come from
        // the demosaiced image.
        const bool bayer = kind == Kind::Bayer;
        Histograms sites(valueBins, 1, bayer ? 0xFu : 1u << GREY);
        Bands(v.height, v.width, bayer || bits <= 8 ? 1 : 2, sites,
              [&](Histograms& h, std::size_t y0, std::size_t y1) { SampleRows(v, bayer, y0, y1, h); });
        uint32_t* grey = total.of(GREY);
        if (bayer) {
            int color[4];
            SiteColors(info.bayer, color);
            for (int site = 0; site < 4; ++site)
                for (std::size_t i = 0; i < valueBins; ++i) {
                    const uint32_t n = sites.of(GREY + site)[i];
                    grey[i] += n;
                    total.of(RED + color[site])[i] += n;
                }
        } else {
            std::copy(sites.of(GREY), sites.of(GREY) + valueBins, grey);
            for (int c = RED; c <= BLUE; ++c) std::copy(grey, grey + valueBins, total.of(c));
        }
        if (wanted & kHslChannels) {
            const ColorProcessingAlgorithm algorithm = Image::GetDefaultColorProcessing();
            if (bayer && algorithm != NO_COLOR_PROCESSING && v.width && v.height) BayerHsl(v, algorithm, want, total);
            else GreyHsl(grey, valueBins - 1, total);
        }
    }

    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        ImageStatistics::Channel& ch = statistics.channel(StatisticsChannel(c));
        ch.computed = false;
        ch.histogram.clear();
        if (want[c]) Summarise(total.of(c), total.bins[c], ch);
    }
}

}  // namespace detail
}  // namespace Korvantis
