// Image statistics through the C functions, over images whose statistics are known.
#include <numeric>

#include "ImageTestSupport.h"

using namespace imgtest;

namespace {

// What one call of korvImageStatisticsGetAll reports for one channel. The histogram is a pointer
// handed out by the library and not a copy: nothing here frees it, and the tests read it while the
// Statistics object it came from still exists.
struct ChannelResult {
    uint32_t rangeMin = 0, rangeMax = 0, valueMin = 0, valueMax = 0, numValues = 0;
    float mean = 0;
    int32_t* histogram = nullptr;
};

// Returns a value, so it cannot use the ASSERT macros. After a failed call the test is marked as
// failed but goes on with whatever is in the result, by default zeros and a null histogram.
ChannelResult All(korvImageStatistics stats, korvStatisticsChannel channel) {
    ChannelResult r;
    EXPECT_EQ(korvImageStatisticsGetAll(stats, channel, &r.rangeMin, &r.rangeMax, &r.valueMin, &r.valueMax,
                                        &r.numValues, &r.mean, &r.histogram),
              KORV_ERR_SUCCESS)
        << channel;
    return r;
}

TEST(Statistics, OfAKnownMonoImage) {
    // 4 x 2: values 10 (three times), 20 (twice), 200, 250, 255.
    const uint8_t pixels[] = {10, 10, 20, 200, 10, 20, 250, 255};
    Statistics stats;
    UserImage image(4, 2, PixelFormat_Mono8, pixels);
    ASSERT_EQ(korvImageCalculateStatistics(image.get(), stats.get()), KORV_ERR_SUCCESS);

    const ChannelResult grey = All(stats.get(), KORV_STATISTICS_CHANNEL_GREY);
    EXPECT_EQ(grey.rangeMin, 0u);
    EXPECT_EQ(grey.rangeMax, 255u);
    EXPECT_EQ(grey.valueMin, 10u);
    EXPECT_EQ(grey.valueMax, 255u);
    // Counts distinct values, not pixels: 10, 20, 200, 250 and 255.
    EXPECT_EQ(grey.numValues, 5u);
    // The sum is 30 + 40 + 200 + 250 + 255 = 775, and over 8 pixels the mean is 96.875.
    EXPECT_FLOAT_EQ(grey.mean, (10 * 3 + 20 * 2 + 200 + 250 + 255) / 8.0f);
    // Stops the test before the bins are read through a null pointer.
    ASSERT_NE(grey.histogram, nullptr);
    EXPECT_EQ(grey.histogram[10], 3);
    EXPECT_EQ(grey.histogram[20], 2);
    EXPECT_EQ(grey.histogram[255], 1);
    // There is one bin for each value from rangeMin to rangeMax, 256 for Mono8, and each of the 8
    // pixels falls into one of them.
    EXPECT_EQ(std::accumulate(grey.histogram, grey.histogram + 256, 0), 8);

    // The single getters give what GetAll gives.
    uint32_t min = 1, max = 1, count = 0;
    float mean = 0;
    int32_t* histogram = nullptr;
    ASSERT_EQ(korvImageStatisticsGetRange(stats.get(), KORV_STATISTICS_CHANNEL_GREY, &min, &max), KORV_ERR_SUCCESS);
    EXPECT_EQ(min, 0u);
    EXPECT_EQ(max, 255u);
    // Asks for the values that occur in the image, 10 to 255, where the call before gave those the
    // format can hold, 0 to 255. The maximum is the same in both, so the minimum is what tells the
    // two getters apart.
    ASSERT_EQ(korvImageStatisticsGetPixelValueRange(stats.get(), KORV_STATISTICS_CHANNEL_GREY, &min, &max),
              KORV_ERR_SUCCESS);
    EXPECT_EQ(min, 10u);
    EXPECT_EQ(max, 255u);
    ASSERT_EQ(korvImageStatisticsGetNumPixelValues(stats.get(), KORV_STATISTICS_CHANNEL_GREY, &count),
              KORV_ERR_SUCCESS);
    EXPECT_EQ(count, 5u);
    ASSERT_EQ(korvImageStatisticsGetMean(stats.get(), KORV_STATISTICS_CHANNEL_GREY, &mean), KORV_ERR_SUCCESS);
    EXPECT_FLOAT_EQ(mean, grey.mean);
    ASSERT_EQ(korvImageStatisticsGetHistogram(stats.get(), KORV_STATISTICS_CHANNEL_GREY, &histogram), KORV_ERR_SUCCESS);
    // Compares the pointers themselves: both getters must hand out the same array.
    EXPECT_EQ(histogram, grey.histogram);
}

TEST(Statistics, OfAKnownColourImage) {
    // Two pure red pixels and two white ones.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    UserImage image(2, 2, PixelFormat_RGB8, pixels);
    Statistics stats;
    ASSERT_EQ(korvImageCalculateStatistics(image.get(), stats.get()), KORV_ERR_SUCCESS);
    EXPECT_FLOAT_EQ(All(stats.get(), KORV_STATISTICS_CHANNEL_RED).mean, 255.0f);
    // Green is 0 in the two red pixels and 255 in the two white ones, so the mean is 510 / 4 =
    // 127.5.
    EXPECT_FLOAT_EQ(All(stats.get(), KORV_STATISTICS_CHANNEL_GREEN).mean, 127.5f);
    const ChannelResult hue = All(stats.get(), KORV_STATISTICS_CHANNEL_HUE);
    EXPECT_EQ(hue.rangeMax, 359u);
    // Red has hue 0. White has no hue of its own and must not bring in another value, so the
    // highest hue found is 0 although the range reaches 359.
    EXPECT_EQ(hue.valueMax, 0u);
    const ChannelResult saturation = All(stats.get(), KORV_STATISTICS_CHANNEL_SATURATION);
    EXPECT_EQ(saturation.rangeMax, 100u);
    EXPECT_EQ(saturation.valueMin, 0u);    // white
    EXPECT_EQ(saturation.valueMax, 100u);  // red
    const ChannelResult lightness = All(stats.get(), KORV_STATISTICS_CHANNEL_LIGHTNESS);
    // Lightness is the middle between the largest and the smallest colour component: pure red
    // gives (100 + 0) / 2 = 50 percent and white 100.
    EXPECT_EQ(lightness.valueMin, 50u);
    EXPECT_EQ(lightness.valueMax, 100u);
}

// The steps build on each other: every switch acts on the selection left by the one before, so a
// channel that should have gone off would still read as on. Keep the order when adding a step.
TEST(Statistics, ChannelSelection) {
    Statistics stats;
    const auto status = [&](korvStatisticsChannel channel) {
        // Starts from a value that is neither 0 nor 1, so a call that reports success without
        // writing the flag is noticed.
        bool8_t enabled = 0xEE;
        EXPECT_EQ(korvImageStatisticsGetChannelStatus(stats.get(), channel, &enabled), KORV_ERR_SUCCESS);
        EXPECT_TRUE(enabled == 0 || enabled == 1);
        return enabled;
    };
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_HUE), 1);  // a new handle measures everything
    ASSERT_EQ(korvImageStatisticsEnableGreyOnly(stats.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_GREY), 1);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_RED), 0);
    ASSERT_EQ(korvImageStatisticsEnableRgbOnly(stats.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_GREY), 0);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_BLUE), 1);
    ASSERT_EQ(korvImageStatisticsEnableHslOnly(stats.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_LIGHTNESS), 1);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_RED), 0);
    ASSERT_EQ(korvImageStatisticsDisableAll(stats.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_LIGHTNESS), 0);
    // Everything was switched off just before, so green is now the only channel selected, which
    // the calculation below depends on.
    ASSERT_EQ(korvImageStatisticsSetChannelStatus(stats.get(), KORV_STATISTICS_CHANNEL_GREEN, 0x80), KORV_ERR_SUCCESS);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_GREEN), 1);  // any non-zero byte is true

    // Only the selected channels are computed.
    UserImage image(2, 2, PixelFormat_Mono8, nullptr);
    ASSERT_EQ(korvImageCalculateStatistics(image.get(), stats.get()), KORV_ERR_SUCCESS);
    float mean = -1;
    EXPECT_EQ(korvImageStatisticsGetMean(stats.get(), KORV_STATISTICS_CHANNEL_GREEN, &mean), KORV_ERR_SUCCESS);
    // The image was created with a null pixel pointer, and its mean must be 0. Since the variable
    // started at -1, the 0 shows that a result was written.
    EXPECT_EQ(mean, 0.0f);
    // Grey was not selected when the statistics were calculated. That is a state of the handle and
    // not a bad argument, so it has a code of its own.
    EXPECT_EQ(korvImageStatisticsGetMean(stats.get(), KORV_STATISTICS_CHANNEL_GREY, &mean), KORV_ERR_NOT_AVAILABLE);
    ASSERT_EQ(korvImageStatisticsEnableAll(stats.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(status(KORV_STATISTICS_CHANNEL_SATURATION), 1);
    // A channel the core does not know is the core's to refuse.
    EXPECT_EQ(korvImageStatisticsGetMean(stats.get(), static_cast<korvStatisticsChannel>(7), &mean),
              KORV_ERR_INVALID_PARAMETER);
}

// Runs the three kinds of image through one Statistics handle, with the same pixels in each: (1 +
// 2 + 3 + 4) / 4 = 2.5 after every calculation.
TEST(Statistics, EveryImageKindIsMeasuredIntoOneHandle) {
    const uint8_t pixels[] = {1, 2, 3, 4};
    RetrievedImage retrieved(2, 2, PixelFormat_Mono8, std::vector<uint8_t>(pixels, pixels + 4));
    EventImage event(Korvantis::Image::Create(2, 2, 0, 0, Korvantis::PixelFormat_Mono8, pixels));
    UserImage user(2, 2, PixelFormat_Mono8, pixels);
    Statistics stats;
    ASSERT_EQ(korvImageStatisticsEnableGreyOnly(stats.get()), KORV_ERR_SUCCESS);
    for (korvImage image : {event.get(), retrieved.get(), user.get()}) {
        ASSERT_EQ(korvImageCalculateStatistics(image, stats.get()), KORV_ERR_SUCCESS);
        EXPECT_FLOAT_EQ(All(stats.get(), KORV_STATISTICS_CHANNEL_GREY).mean, 2.5f);
    }
}

TEST(Statistics, EveryChannelOfPackedBayerImagesIsMeasured) {
    // Lines that end inside a byte (2446 samples of 10 bits, 5 of 12 bits): every channel a new
    // handle enables is computed, colours by their mosaic sites, hue to lightness from colour.
    struct Case {
        korvPixelFormatEnums format;
        size_t width, height, bytes;
    };
    // The sizes take the samples as one run of bits across lines. 2446 * 3 * 10 = 73380 bits round
    // up to 9173 bytes, and 5 * 3 * 12 = 180 bits to 23. The last format puts two samples into
    // three bytes, so 15 samples need 8 pairs, or 24 bytes.
    const Case cases[] = {{PixelFormat_BayerRG10p, 2446, 3, (2446 * 3 * 10 + 7) / 8},
                          {PixelFormat_BayerGB12p, 5, 3, (5 * 3 * 12 + 7) / 8},
                          {PixelFormat_BayerRG12Packed, 5, 3, (5 * 3 + 1) / 2 * 3}};
    for (const Case& c : cases) {
        // What the samples are worth does not matter, since only the availability of the channels
        // and the number of counted samples are checked.
        std::vector<uint8_t> bytes(c.bytes, 0x5A);
        UserImage image(c.width, c.height, c.format, bytes.data());
        Statistics stats;
        ASSERT_EQ(korvImageCalculateStatistics(image.get(), stats.get()), KORV_ERR_SUCCESS);
        // Walks the enumeration by number, which takes grey to lightness to be consecutive values.
        for (int channel = KORV_STATISTICS_CHANNEL_GREY; channel <= KORV_STATISTICS_CHANNEL_LIGHTNESS; ++channel) {
            float mean = -1;
            EXPECT_EQ(korvImageStatisticsGetMean(stats.get(), korvStatisticsChannel(channel), &mean), KORV_ERR_SUCCESS)
                << c.format << " channel " << channel;
        }
        // Sites of the first colour of the pattern: even columns of even rows.
        const ChannelResult first = All(stats.get(), c.format == PixelFormat_BayerGB12p ? KORV_STATISTICS_CHANNEL_GREEN
                                                                                         : KORV_STATISTICS_CHANNEL_RED);
        const ChannelResult grey = All(stats.get(), KORV_STATISTICS_CHANNEL_GREY);
        // Rounds up because an odd line or column count ends on one more even position: 5 x 3 has
        // 3 * 2 = 6 such sites, and 2446 x 3 has 1223 * 2 = 2446.
        const uint32_t firstSites = uint32_t((c.width + 1) / 2 * ((c.height + 1) / 2));
        // At least, not exactly: green has a second site in each 2 x 2 cell of the mosaic, so its
        // count goes beyond these sites.
        EXPECT_GE(std::accumulate(first.histogram, first.histogram + first.rangeMax + 1, 0u), firstSites);
        // Grey takes one value from each pixel, whatever its colour site, so the bins must add up
        // to width times height, for example 15 for 5 x 3.
        EXPECT_EQ(std::accumulate(grey.histogram, grey.histogram + grey.rangeMax + 1, 0u), c.width * c.height);
    }
}

}  // namespace
