#pragma once
#include <cstdint>
#include <type_traits>

#include "korvantis/Config.h"

namespace Korvantis {

// File formats of IImage::Save. FROM_FILE_EXT takes the format from the file name's extension:
// .pgm, .ppm, .bmp, .jpg/.jpeg, .jp2/.j2k, .tif/.tiff, .png, .raw (case-insensitive).
enum ImageFileFormat : int32_t {
    FROM_FILE_EXT = -1,
    PGM = 0,        // portable grey map (8/16-bit grey; colour images are saved as their grey)
    PPM = 1,        // portable pixel map (8/16-bit RGB)
    BMP = 2,        // Windows bitmap: 24-bit colour, or 8-bit indexed grey
    JPEG = 3,       // libjpeg-turbo, 8-bit grey or colour
    JPEG2000 = 4,   // OpenJPEG, .jp2 container (a .j2k name gives a bare codestream)
    TIFF = 5,       // libtiff, 8/16-bit grey or colour
    PNG = 6,        // libpng, 8/16-bit grey or colour
    RAW = 7,        // the image bytes as they are in memory, no header
};

// TIFF compression methods of TIFFOption.
enum TIFFCompressionMethod : int32_t {
    TIFF_NONE = 1,
    TIFF_PACKBITS = 2,
    TIFF_DEFLATE = 3,
    TIFF_ADOBE_DEFLATE = 4,
    TIFF_CCITTFAX3 = 5,   // bilevel only: refused for grey and colour images
    TIFF_CCITTFAX4 = 6,   // bilevel only: refused for grey and colour images
    TIFF_LZW = 7,
    TIFF_JPG = 8,         // 8-bit images only: an image of more than 8 bits a sample is refused
                          // (KORV_ERR_INVALID_PARAMETER), not narrowed
};

// Option objects of the per-format Save overloads. Their layout is fixed (4-byte alignment,
// a one-byte flag, a 32-bit value and 16 reserved words), because the C library copies its
// option records over them byte for byte. A flag byte other than 0 counts as true; the
// reserved words are ignored.

struct PNGOption {
    bool interlaced = false;          // Adam7 interlacing
    uint32_t compressionLevel = 6;    // zlib level 0 (none) .. 9 (smallest); above 9 is refused
    uint32_t reserved[16] = {};
};

struct JPEGOption {
    bool progressive = false;         // progressive (multi-scan) encoding
    uint32_t quality = 75;            // 1 .. 100; 0 and values above 100 are refused
    uint32_t reserved[16] = {};
};

struct PPMOption {
    bool binaryFile = true;           // P6 binary; false writes the text form P3
    uint32_t reserved[16] = {};
};

struct PGMOption {
    bool binaryFile = true;           // P5 binary; false writes the text form P2
    uint32_t reserved[16] = {};
};

struct TIFFOption {
    TIFFCompressionMethod compression = TIFF_LZW;
    uint32_t reserved[16] = {};
};

struct JPG2Option {
    // Compression ratio: the file is about 1/quality of the raw size; 0 or 1 is lossless
    // (reversible 5/3 wavelet).
    uint32_t quality = 16;
    uint32_t reserved[16] = {};
};

struct BMPOption {
    bool indexedColor_8bit = false;   // grey images as 8-bit indexed (256 grey palette entries)
    uint32_t reserved[16] = {};
};

static_assert(sizeof(PNGOption) == 72 && sizeof(JPEGOption) == 72);
static_assert(sizeof(PPMOption) == 68 && sizeof(PGMOption) == 68 && sizeof(TIFFOption) == 68 &&
              sizeof(JPG2Option) == 68 && sizeof(BMPOption) == 68);
static_assert(std::is_standard_layout_v<PNGOption> && std::is_standard_layout_v<JPEGOption> &&
              std::is_standard_layout_v<PPMOption> && std::is_standard_layout_v<PGMOption> &&
              std::is_standard_layout_v<TIFFOption> && std::is_standard_layout_v<JPG2Option> &&
              std::is_standard_layout_v<BMPOption>);
static_assert(alignof(PNGOption) == 4 && alignof(TIFFOption) == 4 && alignof(BMPOption) == 4);

}  // namespace Korvantis
