#pragma once
#include <cstdint>
#include <vector>

#include "korvantis/Config.h"

namespace Korvantis {

// Channels of ImageStatistics, for samples in [0, max] (max = 2^bits - 1 of the format):
//   GREY        mono images: the sample; Bayer images: every sample of the mosaic; colour
//               images: the luma (19595 R + 38470 G + 7471 B + 32768) >> 16; YUV and YCbCr
//               images: the pixel's own Y, expanded to 0 .. 255 where the format is studio
//               range (the grey of Convert to Mono8); their colours are those of Convert to RGB8
//   RED, GREEN, BLUE  colour samples; for mono images equal to GREY; for Bayer images the
//               samples of that colour's mosaic sites
//   HUE         HSL hue in whole degrees, 0 .. 359: 60 (G - B) / d, 60 (B - R) / d + 120 or
//               60 (R - G) / d + 240 as red, green or blue is the largest sample (in that
//               order), d = largest - smallest sample; 0 for grey pixels
//   SATURATION  HSL saturation in percent, 0 .. 100: 100 d / (max - |largest + smallest - max|),
//               0 for grey pixels
//   LIGHTNESS   HSL lightness in percent, 0 .. 100: 100 (largest + smallest) / (2 max)
// Hue, saturation and lightness are rounded half up from their exact values. Mono images have
// hue and saturation 0. Those of Bayer images are of the image demosaiced with the process-wide
// default algorithm (Image::GetDefaultColorProcessing), in the range of its samples; with
// NO_COLOR_PROCESSING as the default the mosaic is taken as a grey image.
enum StatisticsChannel : int32_t {
    GREY = 0,
    RED = 1,
    GREEN = 2,
    BLUE = 3,
    HUE = 4,
    SATURATION = 5,
    LIGHTNESS = 6,
    NUM_STATISTICS_CHANNELS = 7,
};

// Statistics of one image, per channel: histogram, range, pixel-value range, number of pixel
// values and mean. A new object has every channel enabled. IImage::CalculateStatistics computes
// the enabled channels, in one pass over the image where the format allows.
//
//   range              the values a sample of the channel can take: 0 .. 2^bits - 1 for
//                      grey and colour (bits of the image's format), 0 .. 359 for hue,
//                      0 .. 100 for saturation and lightness; the histogram has max + 1 bins
//   pixel-value range  the smallest and largest value that occurs (0, 0 for an empty image)
//   number of pixel values  how many distinct values occur
//   mean               mean of the values
//
// A getter for a channel that the last calculation did not compute (disabled then, or no
// calculation yet) fails with KORV_ERR_NOT_AVAILABLE; a channel value outside the enumeration
// fails with KORV_ERR_INVALID_PARAMETER. The histogram array belongs to this object and stays
// valid until the next calculation or the object's end.
class KORVANTIS_API ImageStatistics {
public:
    ImageStatistics();
    ~ImageStatistics();
    ImageStatistics(const ImageStatistics&);
    ImageStatistics& operator=(const ImageStatistics&);

    void EnableAll();
    void DisableAll();
    void EnableGreyOnly();   // grey only; every other channel off
    void EnableRGBOnly();    // red, green and blue only
    void EnableHSLOnly();    // hue, saturation and lightness only

    void GetChannelStatus(StatisticsChannel channel, bool* enabled) const;
    void SetChannelStatus(StatisticsChannel channel, bool enable);

    void GetRange(StatisticsChannel channel, unsigned int* min, unsigned int* max) const;
    void GetPixelValueRange(StatisticsChannel channel, unsigned int* min, unsigned int* max) const;
    void GetNumPixelValues(StatisticsChannel channel, unsigned int* count) const;
    void GetMean(StatisticsChannel channel, float* mean) const;
    void GetHistogram(StatisticsChannel channel, int** histogram) const;
    // Everything at once, in the order of the getters above.
    void GetStatistics(StatisticsChannel channel, unsigned int* rangeMin, unsigned int* rangeMax,
                       unsigned int* pixelValueMin, unsigned int* pixelValueMax,
                       unsigned int* numPixelValues, float* mean, int** histogram) const;

    // Used by the image code to store results.
    struct Channel {
        bool enabled = true;
        bool computed = false;
        unsigned int rangeMin = 0, rangeMax = 0;
        unsigned int valueMin = 0, valueMax = 0;
        unsigned int numValues = 0;
        float mean = 0.0f;
        std::vector<int> histogram;
    };
    Channel& channel(StatisticsChannel c);
    const Channel& channel(StatisticsChannel c) const;

private:
    Channel channels_[NUM_STATISTICS_CHANNELS];
};

}  // namespace Korvantis
