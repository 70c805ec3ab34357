#include <gtest/gtest.h>

#include <numeric>

#include "Support.h"

using namespace imagetest;

namespace {

struct Result {
    unsigned rangeMin, rangeMax, valueMin, valueMax, numValues;
    float mean;
    std::vector<int> histogram;
};

Result Get(const ImageStatistics& s, StatisticsChannel c) {
    Result r{};
    int* h = nullptr;
    s.GetStatistics(c, &r.rangeMin, &r.rangeMax, &r.valueMin, &r.valueMax, &r.numValues, &r.mean, &h);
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
    EXPECT_FLOAT_EQ(g.mean, (6 * 10 + 3 * 20 + 3 * 250) / 12.0f);
    EXPECT_EQ(g.histogram[10], 6);
    EXPECT_EQ(g.histogram[20], 3);
    EXPECT_EQ(g.histogram[250], 3);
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
        if (f == PixelFormat_BGR8)
            for (std::size_t i = 0; i < data.size(); i += 3) std::swap(data[i], data[i + 2]);
        ImageStatistics s;
        Make(f, 6, 1, data.data())->CalculateStatistics(s);
        const Result r = Get(s, RED), hue = Get(s, HUE), sat = Get(s, SATURATION), light = Get(s, LIGHTNESS);
        EXPECT_EQ(r.histogram[255], 3);
        EXPECT_EQ(r.histogram[0], 2);
        EXPECT_EQ(r.histogram[128], 1);
        EXPECT_EQ(hue.histogram[0], 3);    // red, white, grey
        EXPECT_EQ(hue.histogram[120], 1);
        EXPECT_EQ(hue.histogram[240], 1);
        EXPECT_EQ(hue.histogram[30], 1);   // orange: 60 * 128 / 255 = 30.1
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
    EXPECT_EQ(hue.histogram[180], 1);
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
    Make(PixelFormat_BayerRG8, 2, 2, px)->CalculateStatistics(s);
    s.GetMean(GREY, &mean);
    EXPECT_FLOAT_EQ(mean, 25.0f);
    try {  // no HSL for raw mosaics
        s.GetMean(HUE, &mean);
        ADD_FAILURE();
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_NOT_AVAILABLE);
    }
    try {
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
    detail::SetImageProcessingThreads(0);
    image->CalculateStatistics(b);
    for (int c = 0; c < NUM_STATISTICS_CHANNELS; ++c) {
        EXPECT_EQ(Get(a, StatisticsChannel(c)).histogram, Get(b, StatisticsChannel(c)).histogram);
        EXPECT_EQ(Get(a, StatisticsChannel(c)).mean, Get(b, StatisticsChannel(c)).mean);
    }
    // The red histogram counts every pixel once.
    const Result r = Get(b, RED);
    EXPECT_EQ(std::accumulate(r.histogram.begin(), r.histogram.end(), 0LL), static_cast<long long>(w * h));
}

TEST(Statistics, UnmeasurableFormatFails) {
    ImageStatistics s;
    try {
        Make(PixelFormat_Coord3D_ABC32f, 2, 2, nullptr)->CalculateStatistics(s);
        ADD_FAILURE();
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_NOT_IMPLEMENTED);
    }
}

}  // namespace
