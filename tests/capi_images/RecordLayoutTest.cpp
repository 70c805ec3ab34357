// The public records' layouts are part of the binary interface: the option records are copied
// byte for byte over the camera core's option objects, and the enumerations are the core's.
#include <cstddef>
#include <type_traits>

#include "KorvantisC.h"
#include "korvantis/Image.h"

namespace {

template <class T>
constexpr bool kPlain = std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T> && alignof(T) == 4;

// flag and value: 72 bytes
static_assert(kPlain<korvPngOption> && sizeof(korvPngOption) == 72);
static_assert(offsetof(korvPngOption, flag) == 0 && sizeof(korvPngOption::flag) == 1);
static_assert(offsetof(korvPngOption, value) == 4 && sizeof(korvPngOption::value) == 4);
static_assert(offsetof(korvPngOption, reserved) == 8 && sizeof(korvPngOption::reserved) == 64);
static_assert(kPlain<korvJpegOption> && sizeof(korvJpegOption) == 72);
static_assert(offsetof(korvJpegOption, flag) == 0 && sizeof(korvJpegOption::flag) == 1);
static_assert(offsetof(korvJpegOption, value) == 4 && sizeof(korvJpegOption::value) == 4);
static_assert(offsetof(korvJpegOption, reserved) == 8 && sizeof(korvJpegOption::reserved) == 64);
// flag only: 68 bytes
static_assert(kPlain<korvPpmOption> && sizeof(korvPpmOption) == 68);
static_assert(offsetof(korvPpmOption, flag) == 0 && offsetof(korvPpmOption, reserved) == 4);
static_assert(kPlain<korvPgmOption> && sizeof(korvPgmOption) == 68);
static_assert(offsetof(korvPgmOption, flag) == 0 && offsetof(korvPgmOption, reserved) == 4);
static_assert(kPlain<korvBmpOption> && sizeof(korvBmpOption) == 68);
static_assert(offsetof(korvBmpOption, flag) == 0 && offsetof(korvBmpOption, reserved) == 4);
// value only: 68 bytes
static_assert(kPlain<korvTiffOption> && sizeof(korvTiffOption) == 68);
static_assert(offsetof(korvTiffOption, value) == 0 && offsetof(korvTiffOption, reserved) == 4);
static_assert(kPlain<korvJpg2Option> && sizeof(korvJpg2Option) == 68);
static_assert(offsetof(korvJpg2Option, value) == 0 && offsetof(korvJpg2Option, reserved) == 4);

// ... and the core's objects they are copied over.
static_assert(sizeof(Korvantis::PNGOption) == 72 && offsetof(Korvantis::PNGOption, compressionLevel) == 4 &&
              offsetof(Korvantis::PNGOption, reserved) == 8);
static_assert(sizeof(Korvantis::JPEGOption) == 72 && offsetof(Korvantis::JPEGOption, quality) == 4 &&
              offsetof(Korvantis::JPEGOption, reserved) == 8);
static_assert(sizeof(Korvantis::PPMOption) == 68 && offsetof(Korvantis::PPMOption, reserved) == 4);
static_assert(sizeof(Korvantis::PGMOption) == 68 && offsetof(Korvantis::PGMOption, reserved) == 4);
static_assert(sizeof(Korvantis::BMPOption) == 68 && offsetof(Korvantis::BMPOption, reserved) == 4);
static_assert(sizeof(Korvantis::TIFFOption) == 68 && offsetof(Korvantis::TIFFOption, reserved) == 4);
static_assert(sizeof(Korvantis::JPG2Option) == 68 && offsetof(Korvantis::JPG2Option, reserved) == 4);

// The other public records.
static_assert(std::is_standard_layout_v<korvLibraryVersion> && sizeof(korvLibraryVersion) == 16);
static_assert(offsetof(korvLibraryVersion, component1) == 0 && offsetof(korvLibraryVersion, component2) == 4 &&
              offsetof(korvLibraryVersion, component3) == 8 && offsetof(korvLibraryVersion, component4) == 12);
static_assert(std::is_standard_layout_v<korvActionCommandResult> && sizeof(korvActionCommandResult) == 8);
static_assert(offsetof(korvActionCommandResult, value1) == 0 && offsetof(korvActionCommandResult, value2) == 4);

// Enumerations that pass to the core unchanged: 32 bits and the core's values.
constexpr bool Same(int c, int core) { return c == core; }
static_assert(sizeof(korvPixelFormatEnums) == 4 && sizeof(korvColorProcessingAlgorithm) == 4 &&
              sizeof(korvImageStatus) == 4 && sizeof(korvImageFileFormat) == 4 &&
              sizeof(korvStatisticsChannel) == 4);
static_assert(Same(UNKNOWN_PIXELFORMAT, Korvantis::UNKNOWN_PIXELFORMAT));
static_assert(Same(KORV_COLOR_PROCESSING_DEFAULT, Korvantis::DEFAULT) &&
              Same(KORV_COLOR_PROCESSING_NONE, Korvantis::NO_COLOR_PROCESSING) &&
              Same(KORV_COLOR_PROCESSING_NEAREST_NEIGHBOR, Korvantis::NEAREST_NEIGHBOR) &&
              Same(KORV_COLOR_PROCESSING_BILINEAR, Korvantis::BILINEAR) &&
              Same(KORV_COLOR_PROCESSING_EDGE_SENSING, Korvantis::EDGE_SENSING) &&
              Same(KORV_COLOR_PROCESSING_HQ_LINEAR, Korvantis::HQ_LINEAR) &&
              Same(KORV_COLOR_PROCESSING_DIRECTIONAL_FILTER, Korvantis::DIRECTIONAL_FILTER));
static_assert(Same(KORV_IMAGE_UNKNOWN_ERROR, Korvantis::IMAGE_UNKNOWN_ERROR) &&
              Same(KORV_IMAGE_NO_ERROR, Korvantis::IMAGE_NO_ERROR) &&
              Same(KORV_IMAGE_CRC_CHECK_FAILED, Korvantis::IMAGE_CRC_CHECK_FAILED) &&
              Same(KORV_IMAGE_DATA_OVERFLOW, Korvantis::IMAGE_DATA_OVERFLOW) &&
              Same(KORV_IMAGE_MISSING_PACKETS, Korvantis::IMAGE_MISSING_PACKETS) &&
              Same(KORV_IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT, Korvantis::IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT) &&
              Same(KORV_IMAGE_TRAILER_BUFFER_SIZE_INCONSISTENT, Korvantis::IMAGE_TRAILER_BUFFER_SIZE_INCONSISTENT) &&
              Same(KORV_IMAGE_PACKETID_INCONSISTENT, Korvantis::IMAGE_PACKETID_INCONSISTENT) &&
              Same(KORV_IMAGE_MISSING_LEADER, Korvantis::IMAGE_MISSING_LEADER) &&
              Same(KORV_IMAGE_MISSING_TRAILER, Korvantis::IMAGE_MISSING_TRAILER) &&
              Same(KORV_IMAGE_DATA_INCOMPLETE, Korvantis::IMAGE_DATA_INCOMPLETE) &&
              Same(KORV_IMAGE_INFO_INCONSISTENT, Korvantis::IMAGE_INFO_INCONSISTENT) &&
              Same(KORV_IMAGE_CHUNK_DATA_INVALID, Korvantis::IMAGE_CHUNK_DATA_INVALID) &&
              Same(KORV_IMAGE_NO_SYSTEM_RESOURCES, Korvantis::IMAGE_NO_SYSTEM_RESOURCES));
static_assert(Same(KORV_FILE_FORMAT_FROM_EXT, Korvantis::FROM_FILE_EXT) && Same(KORV_FILE_FORMAT_PGM, Korvantis::PGM) &&
              Same(KORV_FILE_FORMAT_PPM, Korvantis::PPM) && Same(KORV_FILE_FORMAT_BMP, Korvantis::BMP) &&
              Same(KORV_FILE_FORMAT_JPEG, Korvantis::JPEG) && Same(KORV_FILE_FORMAT_JPEG2000, Korvantis::JPEG2000) &&
              Same(KORV_FILE_FORMAT_TIFF, Korvantis::TIFF) && Same(KORV_FILE_FORMAT_PNG, Korvantis::PNG) &&
              Same(KORV_FILE_FORMAT_RAW, Korvantis::RAW));
static_assert(Same(KORV_STATISTICS_CHANNEL_GREY, Korvantis::GREY) &&
              Same(KORV_STATISTICS_CHANNEL_RED, Korvantis::RED) &&
              Same(KORV_STATISTICS_CHANNEL_GREEN, Korvantis::GREEN) &&
              Same(KORV_STATISTICS_CHANNEL_BLUE, Korvantis::BLUE) &&
              Same(KORV_STATISTICS_CHANNEL_HUE, Korvantis::HUE) &&
              Same(KORV_STATISTICS_CHANNEL_SATURATION, Korvantis::SATURATION) &&
              Same(KORV_STATISTICS_CHANNEL_LIGHTNESS, Korvantis::LIGHTNESS));

}  // namespace
