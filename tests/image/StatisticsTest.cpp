/*
 * Checks per-channel image statistics in two ways: small images with hand-worked answers, and
 * random images against a slow reference count. In the second group a test fills reference
 * histograms pixel by pixel from the same samples it packs into the image, and one comparison
 * helper derives minimum, maximum, mean and number of distinct values from those histograms. Bayer
 * and luma-chroma images are instead compared with the statistics of their converted images. Some
 * tests change library-wide settings, the thread count and the default demosaicing algorithm, and
 * put them back to 0 and DEFAULT when they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "Support.h"

using namespace imagetest;

namespace {

// Figures of one channel. The histogram is an own copy indexed by sample value, so it stays usable
// after the statistics object is calculated again.
struct Result {
    unsigned rangeMin, rangeMax, valueMin, valueMax, numValues;
    float mean;
    std::vector<int> histogram;
};

// Reads all figures of a channel in one call and copies the histogram out through the borrowed
// pointer h, which is not freed here.
Result Get(const ImageStatistics& s, StatisticsChannel c) {
    Result r{};
    int* h = nullptr;
    s.GetStatistics(c, &r.rangeMin, &r.rangeMax, &r.valueMin, &r.valueMax, &r.numValues, &r.mean, &h);
    // Both ends of the range have a bin, hence the + 1: rangeMax 255 gives 256 bins, hue's 359
    // gives 360. The bins are taken to start at value 0.
    r.histogram.assign(h, h + r.rangeMax + 1);
    return r;
}

TEST(Statistics, Mono8KnownAnswers) {
    // 4 x 3: values 10 (x6), 20 (x3), 250 (x3)
    const uint8_t px[] = {10, 10, 20, 250, 10, 10, 20, 250, 10, 10, 20, 250};
    ImageStatistics s;
    Make(PixelFormat_Mono8, 4, 3, px)->CalculateStatistics(s);
    const Result g = Get(s, GREY);
    EXPECT_EQ(g.rangeMin, 0u);
    EXPECT_EQ(g.rangeMax, 255u);
    EXPECT_EQ(g.valueMin, 10u);
    EXPECT_EQ(g.valueMax, 250u);
    EXPECT_EQ(g.numValues, 3u);
    // The mean weights each value by its count: (60 + 60 + 750) / 12 = 72.5.
    EXPECT_FLOAT_EQ(g.mean, (6 * 10 + 3 * 20 + 3 * 250) / 12.0f);
    EXPECT_EQ(g.histogram[10], 6);
    EXPECT_EQ(g.histogram[20], 3);
    EXPECT_EQ(g.histogram[250], 3);
    // The three bins above already hold 6 + 3 + 3 = 12 pixels, so a total of 12 shows that no
    // pixel landed in another bin.
    EXPECT_EQ(std::accumulate(g.histogram.begin(), g.histogram.end(), 0), 12);
    // Colour channels of a grey image are the grey; hue and saturation 0; lightness in percent.
    EXPECT_EQ(Get(s, RED).histogram, g.histogram);
    EXPECT_EQ(Get(s, BLUE).histogram, g.histogram);
    const Result hue = Get(s, HUE), light = Get(s, LIGHTNESS);
    EXPECT_EQ(hue.rangeMax, 359u);
    EXPECT_EQ(hue.histogram[0], 12);
    EXPECT_EQ(light.rangeMax, 100u);
    EXPECT_EQ(light.histogram[4], 6);   // 10/255 = 3.9 %
    EXPECT_EQ(light.histogram[8], 3);   // 20/255 = 7.8 %
    EXPECT_EQ(light.histogram[98], 3);  // 250/255 = 98.0 %
}

TEST(Statistics, SixteenBitAndPackedMono) {
    const uint16_t px[] = {0, 4095, 4095, 100};
    ImageStatistics s;
    Make(PixelFormat_Mono12, 2, 2, px)->CalculateStatistics(s);
    Result g = Get(s, GREY);
    EXPECT_EQ(g.rangeMax, 4095u);
    EXPECT_EQ(g.valueMax, 4095u);
    EXPECT_EQ(g.histogram[4095], 2);
    EXPECT_FLOAT_EQ(g.mean, (2 * 4095 + 100) / 4.0f);

    const std::vector<uint16_t> samples = {1, 2, 3, 4000, 4000};
    const auto packed = PackLsb(samples, 12);
    // The same object is used again on purpose: left-over counts of 0, 100 and 4095 would raise
    // numValues from 4 to 7. Five samples of 12 bits take 60 bits, so the line ends inside a byte.
    Make(PixelFormat_Mono12p, 5, 1, packed.data())->CalculateStatistics(s);
    g = Get(s, GREY);
    EXPECT_EQ(g.numValues, 4u);
    EXPECT_EQ(g.histogram[4000], 2);
}

TEST(Statistics, ColorChannelsAndHsl) {
    // red, green, blue, white, grey 128, and an orange (255, 128, 0)
    const uint8_t px[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 128, 128, 128, 255, 128, 0};
    for (PixelFormatEnums f : {PixelFormat_RGB8, PixelFormat_BGR8}) {
        std::vector<uint8_t> data(px, px + sizeof px);
        // Exchanging the first and third byte of each pixel gives the same six colours in BGR
        // order, so one set of expectations serves both formats.
        if (f == PixelFormat_BGR8)
            for (std::size_t i = 0; i < data.size(); i += 3) std::swap(data[i], data[i + 2]);
        ImageStatistics s;
        Make(f, 6, 1, data.data())->CalculateStatistics(s);
        const Result r = Get(s, RED), hue = Get(s, HUE), sat = Get(s, SATURATION), light = Get(s, LIGHTNESS);
        // Red, white and orange have red 255, green and blue have 0, and only the grey has 128.
        EXPECT_EQ(r.histogram[255], 3);
        EXPECT_EQ(r.histogram[0], 2);
        EXPECT_EQ(r.histogram[128], 1);
        EXPECT_EQ(hue.histogram[0], 3);    // red, white, grey
        EXPECT_EQ(hue.histogram[120], 1);
        EXPECT_EQ(hue.histogram[240], 1);
        EXPECT_EQ(hue.histogram[30], 1);   // orange: 60 * 128 / 255 = 30.1
        // Orange counts as fully saturated too: its smallest sample is 0, so the spread 255 equals
        // the divisor 255 - |255 - 255|. White and grey have no spread and give 0.
        EXPECT_EQ(sat.histogram[100], 4);
        EXPECT_EQ(sat.histogram[0], 2);
        EXPECT_EQ(light.histogram[50], 5);  // the four saturated colours and grey 128 (50.2 %)
        EXPECT_EQ(light.histogram[100], 1);
        const Result g = Get(s, GREY);
        EXPECT_EQ(g.histogram[76], 1);   // luma of red: 0.299 * 255
        EXPECT_EQ(g.histogram[150], 1);  // green
        EXPECT_EQ(g.histogram[29], 1);   // blue
        EXPECT_EQ(g.histogram[255], 1);
    }
}

TEST(Statistics, SixteenBitColor) {
    // red, a mid grey, and cyan at half intensity
    const uint16_t px[] = {65535, 0, 0, 32768, 32768, 32768, 0, 32768, 32768};
    ImageStatistics s;
    Make(PixelFormat_RGB16, 3, 1, px)->CalculateStatistics(s);
    const Result r = Get(s, RED), hue = Get(s, HUE), sat = Get(s, SATURATION), light = Get(s, LIGHTNESS);
    EXPECT_EQ(r.rangeMax, 65535u);
    EXPECT_EQ(r.histogram[65535], 1);
    EXPECT_EQ(r.numValues, 3u);
    EXPECT_EQ(hue.histogram[0], 2);
    // Green and blue tie as largest in the cyan. Taken from green, the hue is 120 + 60 * (32768 -
    // 0) / 32768 = 180.
    EXPECT_EQ(hue.histogram[180], 1);
    // Half-intensity cyan is still fully saturated: 32768 / (65535 - |32768 - 65535|) = 32768 /
    // 32768.
    EXPECT_EQ(sat.histogram[100], 2);
    EXPECT_EQ(sat.histogram[0], 1);
    EXPECT_EQ(light.histogram[50], 2);  // red; grey 32768 is 50.0008 %
    EXPECT_EQ(light.histogram[25], 1);  // cyan at half: (32768 + 0) / 2 / 65535
}

TEST(Statistics, BayerSitesAndChannelSelection) {
    // RG mosaic 2 x 2: R=10, G=20, G=30, B=40
    const uint8_t px[] = {10, 20, 30, 40};
    ImageStatistics s;
    s.EnableRGBOnly();
    // Starts as true so that the false expected below can only come from the call.
    bool on = true;
    s.GetChannelStatus(GREY, &on);
    EXPECT_FALSE(on);
    Make(PixelFormat_BayerRG8, 2, 2, px)->CalculateStatistics(s);
    EXPECT_EQ(Get(s, RED).histogram[10], 1);
    EXPECT_EQ(Get(s, GREEN).numValues, 2u);
    EXPECT_EQ(Get(s, BLUE).valueMin, 40u);
    float mean = 0;
    EXPECT_THROW(s.GetMean(GREY, &mean), Korvantis::Exception);  // not computed
    s.EnableAll();
    // Enabling a channel yields no figures by itself; the image has to be measured again before
    // grey can be read.
    Make(PixelFormat_BayerRG8, 2, 2, px)->CalculateStatistics(s);
    s.GetMean(GREY, &mean);
    // Grey of a mosaic is taken from the raw samples, whatever their colour: (10 + 20 + 30 + 40) /
    // 4 = 25.
    EXPECT_FLOAT_EQ(mean, 25.0f);
    // No value is compared here; the test only requires that hue can be read without an exception.
    s.GetMean(HUE, &mean);  // from the demosaiced colour
    try {
        // A try block is used instead of EXPECT_THROW because the error code is checked as well;
        // ADD_FAILURE reports the case where nothing is thrown.
        s.SetChannelStatus(StatisticsChannel(9), true);
        ADD_FAILURE();
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_INVALID_PARAMETER);
    }
    s.EnableHSLOnly();
    s.GetChannelStatus(SATURATION, &on);
    EXPECT_TRUE(on);
    s.EnableGreyOnly();
    s.GetChannelStatus(SATURATION, &on);
    EXPECT_FALSE(on);
}

TEST(Statistics, LargeImageThreadedEqualsSingle) {
    const std::size_t w = 640, h = 480;
    const auto px = RandomBytes(w * h * 3, 21);
    ImagePtr image = Make(PixelFormat_RGB8, w, h, px.data());
    ImageStatistics a, b;
    detail::SetImageProcessingThreads(1);
    image->CalculateStatistics(a);
    // 0 stands for all threads. Measuring with it last also leaves that setting in place for the
    // tests that follow.
    detail::SetImageProcessingThreads(0);
    image->CalculateStatistics(b);
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        EXPECT_EQ(Get(a, StatisticsChannel(c)).histogram, Get(b, StatisticsChannel(c)).histogram);
        // Compared without tolerance: dividing the image among threads must not change even the
        // last bit of the mean.
        EXPECT_EQ(Get(a, StatisticsChannel(c)).mean, Get(b, StatisticsChannel(c)).mean);
    }
    // The red histogram counts every pixel once.
    const Result r = Get(b, RED);
    EXPECT_EQ(std::accumulate(r.histogram.begin(), r.histogram.end(), 0LL), static_cast<long long>(w * h));
}

TEST(Statistics, UnmeasurableFormatFails) {
    ImageStatistics s;
    try {
        // Only the refusal of the format is tested, so no pixel data is supplied.
        Make(PixelFormat_Coord3D_ABC32f, 2, 2, nullptr)->CalculateStatistics(s);
        ADD_FAILURE();
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_NOT_IMPLEMENTED);
    }
}

}  // namespace

// ---- The kernels against a straightforward count -------------------------------------------

namespace {

// Round half up of a / b (b > 0), exactly.
int64_t RoundHalfUp(int64_t a, int64_t b) {
    // a / b + 1 / 2 equals (2a + b) / (2b), so the rounding becomes a floor division in whole
    // numbers with no floating point error.
    const int64_t n = 2 * a + b, d = 2 * b;
    // C++ division truncates towards zero, so a negative numerator needs its own branch to get the
    // floor. For -3 / 2, n = -4 and d = 4 give -((4 + 3) / 4) = -1, which is -1.5 rounded half up.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// Histograms counted one pixel at a time from the definitions in ImageStatistics.h.
struct Reference {
    std::vector<int> h[NUM_STATISTICS_CHANNELS];
    explicit Reference(unsigned bits) {
        // Relies on the channel order: grey, red, green and blue come before HUE, saturation and
        // lightness after it. Hue gets a bin per degree, the percentages 0 to 100 get 101, and
        // samples get 2^bits, for example 4096 for 12 bits.
        for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) h[c].assign(c == HUE ? 360 : (c > HUE ? 101 : 1u << bits), 0);
    }
    // Counts one colour whose samples run from 0 to max, using whole numbers only, so that every
    // rounding is exact and can be compared bin for bin.
    void Hsl(int r, int g, int b, int max) {
        const int mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        ++h[LIGHTNESS][RoundHalfUp(100 * int64_t(mx + mn), 2 * int64_t(max))];
        // Greys must leave here: the hue below divides by d, and the saturation divisor is 0 for
        // black and for white.
        if (d == 0) {
            ++h[HUE][0];
            ++h[SATURATION][0];
            return;
        }
        // With d > 0 the sum mx + mn lies strictly between 0 and 2 * max, so the divisor is
        // positive. For (200, 100, 50) at max 255: 100 * 150 / (255 - |250 - 255|) = 60.
        ++h[SATURATION][RoundHalfUp(100 * int64_t(d), max - std::abs(mx + mn - max))];
        // When two samples tie for largest, the first match wins, but either choice gives the same
        // hue: yellow (255, 255, 0) is 0 + 60 from red and 120 - 60 from green.
        const int num = mx == r ? g - b : (mx == g ? b - r : r - g);
        const int base = mx == r ? 0 : (mx == g ? 120 : 240);
        // Adding 360 before the remainder brings negative hues into range: (255, 0, 128) gives -30
        // and so bin 330. The remainder also turns a full 360 into bin 0.
        ++h[HUE][(base + RoundHalfUp(60 * int64_t(num), d) + 360) % 360];
    }
    void Color(int r, int g, int b, int max) {
        ++h[RED][r];
        ++h[GREEN][g];
        ++h[BLUE][b];
        // Luma in 16-bit fixed point, with 32768 as the rounding half. The weights add up to
        // 65536, so a grey keeps its value, and even white at 65535 gives 4294934528, which still
        // fits 32 unsigned bits.
        ++h[GREY][(19595u * r + 38470u * g + 7471u * b + 32768u) >> 16];
        Hsl(r, g, b, max);
    }
};

// The enabled channels of s equal the reference; the others are not available.
void ExpectEqual(const ImageStatistics& s, const Reference& ref, unsigned enabled, const std::string& what) {
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        const auto channel = StatisticsChannel(c);
        // Bit c of the mask stands for channel c, so 0xF selects grey, red, green and blue.
        if (!(enabled >> c & 1)) {
            float mean = 0;
            EXPECT_THROW(s.GetMean(channel, &mean), Korvantis::Exception) << what << " channel " << c;
            continue;
        }
        const Result r = Get(s, channel);
        const std::vector<int>& h = ref.h[c];
        // ASSERT leaves only this helper, not the calling test. If the histograms differ, the
        // figures derived from them would just repeat the failure.
        ASSERT_EQ(r.histogram, h) << what << " channel " << c;
        EXPECT_EQ(r.rangeMax + 1, h.size());
        double sum = 0, count = 0;
        unsigned distinct = 0;
        for (std::size_t i = 0; i < h.size(); ++i) {
            sum += double(i) * h[i];
            count += h[i];
            distinct += h[i] != 0;
        }
        EXPECT_EQ(r.numValues, distinct) << what << " channel " << c;
        EXPECT_FLOAT_EQ(r.mean, count ? float(sum / count) : 0.0f) << what << " channel " << c;
        // A channel can be without samples, such as red in a 1 x 1 mosaic that starts with green.
        // Its mean is expected to be 0, and its smallest and largest value are not checked.
        if (count) {
            EXPECT_EQ(r.valueMin, unsigned(std::find_if(h.begin(), h.end(), [](int n) { return n; }) - h.begin()));
            // Searching backwards finds the last filled bin; the distance to rend() is its index
            // plus 1. For bins {0, 5, 7, 0} that distance is 3, so the largest value is 2.
            EXPECT_EQ(r.valueMax, unsigned(h.rend() - std::find_if(h.rbegin(), h.rend(), [](int n) { return n; }) - 1));
        }
    }
}

// Sets every channel either on or off, so the outcome does not depend on what was enabled before.
void Enable(ImageStatistics& s, unsigned channels) {
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) s.SetChannelStatus(StatisticsChannel(c), channels >> c & 1);
}

constexpr unsigned kAll = (1u << NUM_STATISTICS_CHANNELS) - 1;

struct Size {
    std::size_t w, h;
};
// Odd sizes, widths across the kernels' chunks of 256 pixels, and one tall enough for bands.
const Size kSizes[] = {{1, 1}, {3, 5}, {255, 2}, {257, 3}, {513, 7}, {61, 300}};

// Describes where the colours lie in a pixel: red at index 'red', green at 1, blue at 2 - red. A
// fourth sample is skipped by the reference.
struct ColorCase {
    PixelFormatEnums format;
    unsigned channels, red, bits;  // bits: 8, or the significant bits of 16-bit samples
};
const ColorCase kColorCases[] = {
    {PixelFormat_RGB8, 3, 0, 8},   {PixelFormat_BGR8, 3, 2, 8},   {PixelFormat_RGBa8, 4, 0, 8},
    {PixelFormat_BGRa8, 4, 2, 8},  {PixelFormat_RGB16, 3, 0, 16}, {PixelFormat_BGR16, 3, 2, 16},
    {PixelFormat_RGB12, 3, 0, 12}, {PixelFormat_BGRa10, 4, 2, 10},
};

TEST(StatisticsKernels, ColorImagesEqualTheStraightforwardCount) {
    uint32_t seed = 1;
    for (const ColorCase& k : kColorCases)
        for (const Size& size : kSizes) {
            const std::size_t samples = size.w * size.h * k.channels;
            std::vector<uint8_t> bytes8 = RandomBytes(samples, seed);
            std::vector<uint16_t> words = RandomSamples(samples, 16, seed++);  // junk above 'bits' too
            const void* data = k.bits == 8 ? static_cast<const void*>(bytes8.data()) : words.data();
            // Serves twice: it strips the junk bits for the reference and is the full-scale value
            // for lightness and saturation, for example 4095 for 12 bits.
            const unsigned mask = (1u << k.bits) - 1;
            Reference ref(k.bits);
            for (std::size_t i = 0; i < samples; i += k.channels) {
                auto at = [&](std::size_t j) { return int(k.bits == 8 ? bytes8[i + j] : words[i + j] & mask); };
                ref.Color(at(k.red), at(1), at(2 - k.red), int(mask));
            }
            ImageStatistics s;
            Make(k.format, size.w, size.h, data)->CalculateStatistics(s);
            ExpectEqual(s, ref, kAll, std::string(GetPixelFormatName(k.format)) + " " + std::to_string(size.w) + "x" +
                                          std::to_string(size.h));
        }
}

TEST(StatisticsKernels, EveryChoiceOfChannelsOfAColorImage) {
    const std::size_t w = 37, h = 3;
    const auto px = RandomBytes(w * h * 3, 7);
    Reference ref(8);
    for (std::size_t i = 0; i < px.size(); i += 3) ref.Color(px[i + 2], px[i + 1], px[i], 255);
    ImagePtr image = Make(PixelFormat_BGR8, w, h, px.data());
    ImageStatistics s;
    // Starts at 0, where every channel must refuse to be read. The object is shared by all rounds,
    // so figures of a channel that was just switched off must not remain readable.
    for (unsigned channels = 0; channels <= kAll; ++channels) {
        Enable(s, channels);
        image->CalculateStatistics(s);
        ExpectEqual(s, ref, channels, "channels " + std::to_string(channels));
    }
}

TEST(StatisticsKernels, EveryPairOfRedAndGreenAtRandomBlue) {
    // 65536 colours: every hue sector, tie between largest samples and rounding case of 8 bits.
    std::vector<uint8_t> px(256 * 256 * 3);
    const auto blue = RandomBytes(256 * 256, 3);
    Reference ref(8);
    for (std::size_t i = 0; i < 256 * 256; ++i) {
        px[3 * i] = uint8_t(i & 255);
        px[3 * i + 1] = uint8_t(i >> 8);
        // Every third pixel repeats red as blue, which brings about ties that random blue would
        // rarely produce.
        px[3 * i + 2] = (i % 3 == 0) ? px[3 * i] : blue[i];
        ref.Color(px[3 * i], px[3 * i + 1], px[3 * i + 2], 255);
    }
    ImageStatistics s;
    Make(PixelFormat_RGB8, 256, 256, px.data())->CalculateStatistics(s);
    ExpectEqual(s, ref, kAll, "RGB8 grid");
}

// Sample formats: the samples' histogram in grey (and in red, green and blue of mono images);
// Bayer sites by their row and column parity.
struct SampleCase {
    PixelFormatEnums format;
    unsigned bits;
    enum Packing { Container, Lsb, GigE } packing;
    // Only format, bits and packing are used to build the image; the sites tell the reference
    // which colour a sample belongs to.
    int sites[4];  // colour (RED, GREEN, BLUE) of site (y & 1) * 2 + (x & 1); GREY for mono
};
const SampleCase kSampleCases[] = {
    {PixelFormat_Mono8, 8, SampleCase::Container, {GREY, GREY, GREY, GREY}},
    {PixelFormat_Mono12, 12, SampleCase::Container, {GREY, GREY, GREY, GREY}},
    {PixelFormat_Mono10p, 10, SampleCase::Lsb, {GREY, GREY, GREY, GREY}},
    {PixelFormat_Mono12Packed, 12, SampleCase::GigE, {GREY, GREY, GREY, GREY}},
    {PixelFormat_BayerRG8, 8, SampleCase::Container, {RED, GREEN, GREEN, BLUE}},
    {PixelFormat_BayerGB10, 10, SampleCase::Container, {GREEN, BLUE, RED, GREEN}},
    {PixelFormat_BayerGR10p, 10, SampleCase::Lsb, {GREEN, RED, BLUE, GREEN}},
    {PixelFormat_BayerBG12p, 12, SampleCase::Lsb, {BLUE, GREEN, GREEN, RED}},
    {PixelFormat_BayerRG12Packed, 12, SampleCase::GigE, {RED, GREEN, GREEN, BLUE}},
    {PixelFormat_BayerGB12Packed, 12, SampleCase::GigE, {GREEN, BLUE, RED, GREEN}},
};

// Lays the samples out as the format demands. The bytes go into the caller's buffer, which
// therefore outlives this call; junkSeed matters only for 16-bit containers.
ImagePtr MakeSamples(const SampleCase& k, std::size_t w, std::size_t h, const std::vector<uint16_t>& v,
                     std::vector<uint8_t>& bytes, uint32_t junkSeed) {
    if (k.packing == SampleCase::Lsb) bytes = PackLsb(v, k.bits);
    else if (k.packing == SampleCase::GigE) bytes = PackGigE(v, k.bits);
    else if (k.bits == 8) bytes.assign(v.begin(), v.end());
    else {
        // 16-bit containers with junk in the unused high bits.
        const auto junk = RandomSamples(v.size(), 16, junkSeed);
        bytes.resize(v.size() * 2);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The sample keeps its low bits and the junk fills the rest: for 10 bits, the junk is
            // masked with 0xFC00.
            const uint16_t word = uint16_t(v[i] | (junk[i] & ~((1u << k.bits) - 1)));
            std::memcpy(&bytes[2 * i], &word, 2);
        }
    }
    return Make(k.format, w, h, bytes.data());
}

TEST(StatisticsKernels, SampleImagesEqualTheStraightforwardCount) {
    // Widths whose lines end inside a byte of the packed formats (2446 % 4 = 2, odd widths).
    const Size sizes[] = {{1, 1}, {3, 5}, {7, 3}, {2446, 3}, {2445, 130}, {258, 2}};
    uint32_t seed = 40;
    for (const SampleCase& k : kSampleCases)
        for (const Size& size : sizes) {
            const auto v = RandomSamples(size.w * size.h, k.bits, seed++);
            Reference ref(k.bits);
            for (std::size_t y = 0; y < size.h; ++y)
                for (std::size_t x = 0; x < size.w; ++x) {
                    const uint16_t value = v[y * size.w + x];
                    // The parities of row and column select the site: in BayerGB10, x = 0 and y =
                    // 1 give index 2, which is RED.
                    const int site = k.sites[(y & 1) * 2 + (x & 1)];
                    ++ref.h[GREY][value];
                    // Mono samples count in red, green and blue as well as in grey, while a mosaic
                    // sample counts in grey and its own colour only.
                    if (site == GREY)
                        for (int c = RED; c <= BLUE; ++c) ++ref.h[c][value];
                    else
                        ++ref.h[site][value];
                }
            std::vector<uint8_t> bytes;
            ImageStatistics s;
            // This has to come first, since it switches the other channels off. Hue, saturation
            // and lightness stay off because the reference does not count them here.
            s.EnableGreyOnly();
            s.SetChannelStatus(RED, true);
            s.SetChannelStatus(GREEN, true);
            s.SetChannelStatus(BLUE, true);
            MakeSamples(k, size.w, size.h, v, bytes, seed)->CalculateStatistics(s);
            ExpectEqual(s, ref, 0xF, std::string(GetPixelFormatName(k.format)) + " " + std::to_string(size.w) + "x" +
                                         std::to_string(size.h));
        }
}

TEST(StatisticsKernels, LargeMono8ImagesOnOneThreadAndOnAll) {
    // A million samples and more in one band take the kernel that counts pairs of samples;
    // rows of odd width start pairs at every row's first sample.
    const std::size_t w = 1001, h = 1050;
    auto px = RandomBytes(w * h, 17);
    // 190 equal rows send at least 190190 samples into bin 200, so one counter takes long runs of
    // increments.
    std::fill(px.begin() + w * 10, px.begin() + w * 200, uint8_t(200));  // a flat part
    Reference ref(8);
    for (uint8_t v : px) ++ref.h[GREY][v];
    for (int c = RED; c <= BLUE; ++c) ref.h[c] = ref.h[GREY];
    ImagePtr image = Make(PixelFormat_Mono8, w, h, px.data());
    for (unsigned threads : {1u, 0u}) {
        detail::SetImageProcessingThreads(threads);
        ImageStatistics s;
        s.EnableRGBOnly();
        s.SetChannelStatus(GREY, true);
        image->CalculateStatistics(s);
        ExpectEqual(s, ref, 0xF, "threads " + std::to_string(threads));
    }
}

// ---- Hue, saturation and lightness of Bayer images --------------------------------------------

// HSL histograms of an RGB image; the other channels are off.
ImageStatistics HslOf(const ImagePtr& image) {
    ImageStatistics s;
    s.EnableHSLOnly();
    image->CalculateStatistics(s);
    return s;
}

void ExpectSameHsl(const ImageStatistics& a, const ImageStatistics& b, const std::string& what) {
    for (StatisticsChannel c : {HUE, SATURATION, LIGHTNESS}) {
        EXPECT_EQ(Get(a, c).histogram, Get(b, c).histogram) << what << " channel " << c;
        EXPECT_EQ(Get(a, c).mean, Get(b, c).mean) << what << " channel " << c;
    }
}

TEST(StatisticsBayer, HslIsThatOfTheDemosaicedColourOfTheDefaultAlgorithm) {
    const std::size_t w = 67, h = 41;
    const auto px = RandomBytes(w * h, 11);
    ImagePtr bayer = Make(PixelFormat_BayerGR8, w, h, px.data());
    for (ColorProcessingAlgorithm algorithm : {BILINEAR, EDGE_SENSING, HQ_LINEAR}) {
        Image::SetDefaultColorProcessing(algorithm);
        // The expected side names its algorithm explicitly, whereas the mosaic's own statistics
        // follow the default set just above.
        ExpectSameHsl(HslOf(bayer), HslOf(bayer->Convert(PixelFormat_RGB8, algorithm)),
                      "algorithm " + std::to_string(int(algorithm)));
    }
    // Without demosaicing the mosaic is a grey image.
    Image::SetDefaultColorProcessing(NO_COLOR_PROCESSING);
    ExpectSameHsl(HslOf(bayer), HslOf(bayer->Convert(PixelFormat_RGB8, NO_COLOR_PROCESSING)), "no processing");
    // Must be put back: the next test compares mosaic statistics under the default with a BILINEAR
    // conversion, and NO_COLOR_PROCESSING would make them those of a grey image.
    Image::SetDefaultColorProcessing(DEFAULT);
}

TEST(StatisticsBayer, HslOfDeepSamplesIsInTheirRangeWhateverTheUnusedBits) {
    // A 12-bit mosaic demosaiced at 12 bits: its RGB16 conversion shifted back is an RGB12 image
    // with the same colours. Junk above bit 11 changes nothing.
    const std::size_t w = 45, h = 23;
    const auto v = RandomSamples(w * h, 12, 12);
    std::vector<uint8_t> clean, junk;
    // The sites can stay empty, as MakeSamples does not read them.
    const SampleCase k{PixelFormat_BayerBG12, 12, SampleCase::Container, {}};
    ImagePtr bayer = MakeSamples(k, w, h, v, junk, 13);
    std::vector<uint16_t> words(v);
    ImagePtr cleanBayer = Make(PixelFormat_BayerBG12, w, h, words.data());
    std::vector<uint16_t> rgb = Pixels<uint16_t>(cleanBayer->Convert(PixelFormat_RGB16, BILINEAR));
    // Drops the 16 - 12 = 4 low bits, which brings the samples back to the range 0 to 4095.
    for (uint16_t& sample : rgb) sample = uint16_t(sample >> 4);
    const ImageStatistics expected = HslOf(Make(PixelFormat_RGB12, w, h, rgb.data()));
    ExpectSameHsl(HslOf(cleanBayer), expected, "clean");
    ExpectSameHsl(HslOf(bayer), expected, "with junk");
    ExpectSameHsl(HslOf(MakeSamples({PixelFormat_BayerBG12p, 12, SampleCase::Lsb, {}}, w, h, v, clean, 0)),
                  expected, "packed");
}

// ---- Luma-chroma images ----------------------------------------------------------------------

TEST(StatisticsYuv, GreyIsTheOwnLumaAndColoursAreThoseOfConversion) {
    // Pure BT.709 red in studio range: Y 63 expands to (63 - 16) * 255 / 219 = 54.7.
    const uint8_t red709[] = {102, 63, 240};
    ImageStatistics s;
    Make(PixelFormat_YCbCr709_8_CbYCr, 1, 1, red709)->CalculateStatistics(s);
    EXPECT_EQ(Get(s, GREY).valueMax, 55u);

    const PixelFormatEnums formats[] = {PixelFormat_YCbCr8, PixelFormat_YCbCr601_8_CbYCr, PixelFormat_YCbCr709_422_8,
                                        PixelFormat_YUV422_8_UYVY, PixelFormat_YCbCr411_8, PixelFormat_YUV8_UYV};
    uint32_t seed = 70;
    for (PixelFormatEnums f : formats)
        for (const Size& size : {Size{7, 3}, Size{300, 5}}) {
            // An image without data is created just to learn the byte count, which depends on how
            // the format shares chroma among pixels and on the width.
            const std::size_t bytes = Image::Create(size.w, size.h, 0, 0, f, nullptr)->GetSize();
            const auto px = RandomBytes(bytes, seed++);
            ImagePtr image = Make(f, size.w, size.h, px.data());
            ImageStatistics yuv, mono, rgb;
            image->CalculateStatistics(yuv);
            image->Convert(PixelFormat_Mono8)->CalculateStatistics(mono);
            image->Convert(PixelFormat_RGB8)->CalculateStatistics(rgb);
            const std::string what = std::string(GetPixelFormatName(f)) + " width " + std::to_string(size.w);
            EXPECT_EQ(Get(yuv, GREY).histogram, Get(mono, GREY).histogram) << what;
            // Grey is left out because it was compared with the Mono8 conversion above; luma
            // computed again from rounded RGB colours can differ from the image's own.
            for (int c = RED; c < NUM_STATISTICS_CHANNELS; ++c)
                EXPECT_EQ(Get(yuv, StatisticsChannel(c)).histogram, Get(rgb, StatisticsChannel(c)).histogram)
                    << what << " channel " << c;
        }
}

}  // namespace
