#pragma once
#include <cstddef>
#include <cstdint>

#include "image/CpuFeatures.h"
#include "korvantis/Image.h"

namespace Korvantis::detail {

// Read-only view of an image's pixels.
struct ImageView {
    const uint8_t* data = nullptr;
    std::size_t width = 0, height = 0;
    std::size_t stride = 0;         // bytes from one line to the next (see below for bit streams)
    std::size_t paddingX = 0;
    PixelFormatEnums format = UNKNOWN_PIXELFORMAT;
    const PixelFormatInfo* info = nullptr;
    // The vector kernels the operation on the view may use, chosen when the view is made.
    CpuFeatures cpu = ImageCpuFeatures();

    const uint8_t* row(std::size_t y) const { return data + y * stride; }
    // Bit-packed image without line padding: lines follow each other in one bit stream and
    // need not start on a byte.
    bool continuousBits() const {
        return info && info->packing != PixelPacking::Unpacked && paddingX == 0;
    }
};

// Conversion into dst (GetSize() bytes of an unpadded image of the target format and the same
// width and height). Throws KORV_ERR_NOT_IMPLEMENTED for a pair it cannot convert.
void ConvertPixels(const ImageView& src, PixelFormatEnums target, ColorProcessingAlgorithm algorithm,
                   uint8_t* dst);
// Whether ConvertPixels handles the pair.
bool CanConvert(PixelFormatEnums source, PixelFormatEnums target);

// Source classes of ConvertPixels and ComputeStatistics.
bool IsSampleFormat(const PixelFormatInfo& info);  // mono or Bayer samples, up to 16 bits
bool IsColorSource(const PixelFormatInfo& info);   // interleaved RGB/BGR/RGBa/BGRa, 8/16-bit
bool IsRepackedColorSource(const PixelFormatInfo& info);  // bit-packed (RGB10p ...) or planar colour
bool IsYuvSource(const PixelFormatInfo& info);     // 8-bit YUV/YCbCr 4:4:4, 4:2:2, 4:1:1
// Row y of a sample format as values of its significant bits (width samples).
void ReadSampleRow(const ImageView& v, std::size_t y, uint16_t* out);
// Row y of a YUV format as RGB8 (width pixels), and as grey: each pixel's own Y, expanded to
// full range where the format is studio range (the grey of conversion and statistics alike).
void YuvRowToRgb8(const ImageView& v, std::size_t y, uint8_t* rgb);
void YuvRowToGrey8(const ImageView& v, std::size_t y, uint8_t* grey);

void ComputeStatistics(const ImageView& src, ImageStatistics& statistics);

// Save options of one call; exactly one of the pointers is set when format is not RAW.
struct SaveRequest {
    ImageFileFormat format = FROM_FILE_EXT;
    const PNGOption* png = nullptr;
    const JPEGOption* jpeg = nullptr;
    const PPMOption* ppm = nullptr;
    const PGMOption* pgm = nullptr;
    const TIFFOption* tiff = nullptr;
    const JPG2Option* jpg2 = nullptr;
    const BMPOption* bmp = nullptr;
};
void SaveImage(const ImageView& src, const char* fileName, SaveRequest request);

// A flag of an option object as the byte the caller wrote: any non-zero byte is true.
inline bool FlagByte(const bool& flag) { return reinterpret_cast<const unsigned char&>(flag) != 0; }

// Threads of the image operations (1 = on the caller's thread only).
unsigned ProcessingThreads();

}  // namespace Korvantis::detail
