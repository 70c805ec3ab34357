#pragma once
#include <cstdint>

#include "korvantis/Config.h"

namespace Korvantis {

// Pixel formats of images. The values are fixed: they number the formats in the order of the
// camera's PixelFormat enumeration table (Mono8 is 0), so that one numbering serves images and
// the enumeration-value functions of the C library. A format is identified across the
// transport layer by its PFNC code and its GenICam entry name ("Mono8", "BayerRG12p", ...).
enum PixelFormatEnums : int32_t {
    PixelFormat_Mono8 = 0,
    PixelFormat_Mono16 = 1,
    PixelFormat_RGB8Packed = 2,
    PixelFormat_BayerGR8 = 3,
    PixelFormat_BayerRG8 = 4,
    PixelFormat_BayerGB8 = 5,
    PixelFormat_BayerBG8 = 6,
    PixelFormat_BayerGR16 = 7,
    PixelFormat_BayerRG16 = 8,
    PixelFormat_BayerGB16 = 9,
    PixelFormat_BayerBG16 = 10,
    PixelFormat_Mono12Packed = 11,
    PixelFormat_BayerGR12Packed = 12,
    PixelFormat_BayerRG12Packed = 13,
    PixelFormat_BayerGB12Packed = 14,
    PixelFormat_BayerBG12Packed = 15,
    PixelFormat_YUV411Packed = 16,
    PixelFormat_YUV422Packed = 17,
    PixelFormat_YUV444Packed = 18,
    PixelFormat_Mono12p = 19,
    PixelFormat_BayerGR12p = 20,
    PixelFormat_BayerRG12p = 21,
    PixelFormat_BayerGB12p = 22,
    PixelFormat_BayerBG12p = 23,
    PixelFormat_YCbCr8 = 24,
    PixelFormat_YCbCr422_8 = 25,
    PixelFormat_YCbCr411_8 = 26,
    PixelFormat_BGR8 = 27,
    PixelFormat_BGRa8 = 28,
    PixelFormat_Mono10Packed = 29,
    PixelFormat_BayerGR10Packed = 30,
    PixelFormat_BayerRG10Packed = 31,
    PixelFormat_BayerGB10Packed = 32,
    PixelFormat_BayerBG10Packed = 33,
    PixelFormat_Mono10p = 34,
    PixelFormat_BayerGR10p = 35,
    PixelFormat_BayerRG10p = 36,
    PixelFormat_BayerGB10p = 37,
    PixelFormat_BayerBG10p = 38,
    PixelFormat_Mono1p = 39,
    PixelFormat_Mono2p = 40,
    PixelFormat_Mono4p = 41,
    PixelFormat_Mono8s = 42,
    PixelFormat_Mono10 = 43,
    PixelFormat_Mono12 = 44,
    PixelFormat_Mono14 = 45,
    PixelFormat_BayerBG10 = 46,
    PixelFormat_BayerBG12 = 47,
    PixelFormat_BayerGB10 = 48,
    PixelFormat_BayerGB12 = 49,
    PixelFormat_BayerGR10 = 50,
    PixelFormat_BayerGR12 = 51,
    PixelFormat_BayerRG10 = 52,
    PixelFormat_BayerRG12 = 53,
    PixelFormat_RGBa8 = 54,
    PixelFormat_RGBa10 = 55,
    PixelFormat_RGBa10p = 56,
    PixelFormat_RGBa12 = 57,
    PixelFormat_RGBa12p = 58,
    PixelFormat_RGBa14 = 59,
    PixelFormat_RGBa16 = 60,
    PixelFormat_RGB8 = 61,
    PixelFormat_RGB8_Planar = 62,
    PixelFormat_RGB10 = 63,
    PixelFormat_RGB10_Planar = 64,
    PixelFormat_RGB10p = 65,
    PixelFormat_RGB10p32 = 66,
    PixelFormat_RGB12 = 67,
    PixelFormat_RGB12_Planar = 68,
    PixelFormat_RGB12p = 69,
    PixelFormat_RGB14 = 70,
    PixelFormat_RGB16 = 71,
    PixelFormat_RGB16_Planar = 72,
    PixelFormat_RGB565p = 73,
    PixelFormat_BGRa10 = 74,
    PixelFormat_BGRa10p = 75,
    PixelFormat_BGRa12 = 76,
    PixelFormat_BGRa12p = 77,
    PixelFormat_BGRa14 = 78,
    PixelFormat_BGRa16 = 79,
    PixelFormat_BGR10 = 80,
    PixelFormat_BGR10p = 81,
    PixelFormat_BGR12 = 82,
    PixelFormat_BGR12p = 83,
    PixelFormat_BGR14 = 84,
    PixelFormat_BGR16 = 85,
    PixelFormat_BGR565p = 86,
    PixelFormat_R8 = 87,
    PixelFormat_R10 = 88,
    PixelFormat_R12 = 89,
    PixelFormat_R16 = 90,
    PixelFormat_G8 = 91,
    PixelFormat_G10 = 92,
    PixelFormat_G12 = 93,
    PixelFormat_G16 = 94,
    PixelFormat_B8 = 95,
    PixelFormat_B10 = 96,
    PixelFormat_B12 = 97,
    PixelFormat_B16 = 98,
    PixelFormat_Coord3D_ABC8 = 99,
    PixelFormat_Coord3D_ABC8_Planar = 100,
    PixelFormat_Coord3D_ABC10p = 101,
    PixelFormat_Coord3D_ABC10p_Planar = 102,
    PixelFormat_Coord3D_ABC12p = 103,
    PixelFormat_Coord3D_ABC12p_Planar = 104,
    PixelFormat_Coord3D_ABC16 = 105,
    PixelFormat_Coord3D_ABC16_Planar = 106,
    PixelFormat_Coord3D_ABC32f = 107,
    PixelFormat_Coord3D_ABC32f_Planar = 108,
    PixelFormat_Coord3D_AC8 = 109,
    PixelFormat_Coord3D_AC8_Planar = 110,
    PixelFormat_Coord3D_AC10p = 111,
    PixelFormat_Coord3D_AC10p_Planar = 112,
    PixelFormat_Coord3D_AC12p = 113,
    PixelFormat_Coord3D_AC12p_Planar = 114,
    PixelFormat_Coord3D_AC16 = 115,
    PixelFormat_Coord3D_AC16_Planar = 116,
    PixelFormat_Coord3D_AC32f = 117,
    PixelFormat_Coord3D_AC32f_Planar = 118,
    PixelFormat_Coord3D_A8 = 119,
    PixelFormat_Coord3D_A10p = 120,
    PixelFormat_Coord3D_A12p = 121,
    PixelFormat_Coord3D_A16 = 122,
    PixelFormat_Coord3D_A32f = 123,
    PixelFormat_Coord3D_B8 = 124,
    PixelFormat_Coord3D_B10p = 125,
    PixelFormat_Coord3D_B12p = 126,
    PixelFormat_Coord3D_B16 = 127,
    PixelFormat_Coord3D_B32f = 128,
    PixelFormat_Coord3D_C8 = 129,
    PixelFormat_Coord3D_C10p = 130,
    PixelFormat_Coord3D_C12p = 131,
    PixelFormat_Coord3D_C16 = 132,
    PixelFormat_Coord3D_C32f = 133,
    PixelFormat_Confidence1 = 134,
    PixelFormat_Confidence1p = 135,
    PixelFormat_Confidence8 = 136,
    PixelFormat_Confidence16 = 137,
    PixelFormat_Confidence32f = 138,
    PixelFormat_BiColorBGRG8 = 139,
    PixelFormat_BiColorBGRG10 = 140,
    PixelFormat_BiColorBGRG10p = 141,
    PixelFormat_BiColorBGRG12 = 142,
    PixelFormat_BiColorBGRG12p = 143,
    PixelFormat_BiColorRGBG8 = 144,
    PixelFormat_BiColorRGBG10 = 145,
    PixelFormat_BiColorRGBG10p = 146,
    PixelFormat_BiColorRGBG12 = 147,
    PixelFormat_BiColorRGBG12p = 148,
    PixelFormat_SCF1WBWG8 = 149,
    PixelFormat_SCF1WBWG10 = 150,
    PixelFormat_SCF1WBWG10p = 151,
    PixelFormat_SCF1WBWG12 = 152,
    PixelFormat_SCF1WBWG12p = 153,
    PixelFormat_SCF1WBWG14 = 154,
    PixelFormat_SCF1WBWG16 = 155,
    PixelFormat_SCF1WGWB8 = 156,
    PixelFormat_SCF1WGWB10 = 157,
    PixelFormat_SCF1WGWB10p = 158,
    PixelFormat_SCF1WGWB12 = 159,
    PixelFormat_SCF1WGWB12p = 160,
    PixelFormat_SCF1WGWB14 = 161,
    PixelFormat_SCF1WGWB16 = 162,
    PixelFormat_SCF1WGWR8 = 163,
    PixelFormat_SCF1WGWR10 = 164,
    PixelFormat_SCF1WGWR10p = 165,
    PixelFormat_SCF1WGWR12 = 166,
    PixelFormat_SCF1WGWR12p = 167,
    PixelFormat_SCF1WGWR14 = 168,
    PixelFormat_SCF1WGWR16 = 169,
    PixelFormat_SCF1WRWG8 = 170,
    PixelFormat_SCF1WRWG10 = 171,
    PixelFormat_SCF1WRWG10p = 172,
    PixelFormat_SCF1WRWG12 = 173,
    PixelFormat_SCF1WRWG12p = 174,
    PixelFormat_SCF1WRWG14 = 175,
    PixelFormat_SCF1WRWG16 = 176,
    PixelFormat_YCbCr8_CbYCr = 177,
    PixelFormat_YCbCr10_CbYCr = 178,
    PixelFormat_YCbCr10p_CbYCr = 179,
    PixelFormat_YCbCr12_CbYCr = 180,
    PixelFormat_YCbCr12p_CbYCr = 181,
    PixelFormat_YCbCr411_8_CbYYCrYY = 182,
    PixelFormat_YCbCr422_8_CbYCrY = 183,
    PixelFormat_YCbCr422_10 = 184,
    PixelFormat_YCbCr422_10_CbYCrY = 185,
    PixelFormat_YCbCr422_10p = 186,
    PixelFormat_YCbCr422_10p_CbYCrY = 187,
    PixelFormat_YCbCr422_12 = 188,
    PixelFormat_YCbCr422_12_CbYCrY = 189,
    PixelFormat_YCbCr422_12p = 190,
    PixelFormat_YCbCr422_12p_CbYCrY = 191,
    PixelFormat_YCbCr601_8_CbYCr = 192,
    PixelFormat_YCbCr601_10_CbYCr = 193,
    PixelFormat_YCbCr601_10p_CbYCr = 194,
    PixelFormat_YCbCr601_12_CbYCr = 195,
    PixelFormat_YCbCr601_12p_CbYCr = 196,
    PixelFormat_YCbCr601_411_8_CbYYCrYY = 197,
    PixelFormat_YCbCr601_422_8 = 198,
    PixelFormat_YCbCr601_422_8_CbYCrY = 199,
    PixelFormat_YCbCr601_422_10 = 200,
    PixelFormat_YCbCr601_422_10_CbYCrY = 201,
    PixelFormat_YCbCr601_422_10p = 202,
    PixelFormat_YCbCr601_422_10p_CbYCrY = 203,
    PixelFormat_YCbCr601_422_12 = 204,
    PixelFormat_YCbCr601_422_12_CbYCrY = 205,
    PixelFormat_YCbCr601_422_12p = 206,
    PixelFormat_YCbCr601_422_12p_CbYCrY = 207,
    PixelFormat_YCbCr709_8_CbYCr = 208,
    PixelFormat_YCbCr709_10_CbYCr = 209,
    PixelFormat_YCbCr709_10p_CbYCr = 210,
    PixelFormat_YCbCr709_12_CbYCr = 211,
    PixelFormat_YCbCr709_12p_CbYCr = 212,
    PixelFormat_YCbCr709_411_8_CbYYCrYY = 213,
    PixelFormat_YCbCr709_422_8 = 214,
    PixelFormat_YCbCr709_422_8_CbYCrY = 215,
    PixelFormat_YCbCr709_422_10 = 216,
    PixelFormat_YCbCr709_422_10_CbYCrY = 217,
    PixelFormat_YCbCr709_422_10p = 218,
    PixelFormat_YCbCr709_422_10p_CbYCrY = 219,
    PixelFormat_YCbCr709_422_12 = 220,
    PixelFormat_YCbCr709_422_12_CbYCrY = 221,
    PixelFormat_YCbCr709_422_12p = 222,
    PixelFormat_YCbCr709_422_12p_CbYCrY = 223,
    PixelFormat_YUV8_UYV = 224,
    PixelFormat_YUV411_8_UYYVYY = 225,
    PixelFormat_YUV422_8 = 226,
    PixelFormat_YUV422_8_UYVY = 227,
    PixelFormat_Polarized8 = 228,
    PixelFormat_Polarized10p = 229,
    PixelFormat_Polarized12p = 230,
    PixelFormat_Polarized16 = 231,
    PixelFormat_Raw16 = 232,
    PixelFormat_Raw8 = 233,
    PixelFormat_R12_Jpeg = 234,
    PixelFormat_GR12_Jpeg = 235,
    PixelFormat_GB12_Jpeg = 236,
    PixelFormat_B12_Jpeg = 237,
    NUM_PIXELFORMATS = 238,
    UNKNOWN_PIXELFORMAT = -1,
};

// Namespace of the transport-layer pixel-format codes (GenTL numbering).
enum PixelFormatNamespaceID : int32_t {
    PIXELFORMAT_NAMESPACE_UNKNOWN = 0,
    PIXELFORMAT_NAMESPACE_GEV = 1,
    PIXELFORMAT_NAMESPACE_IIDC = 2,
    PIXELFORMAT_NAMESPACE_PFNC_16BIT = 3,
    PIXELFORMAT_NAMESPACE_PFNC_32BIT = 4,
};

// How the samples of a format are laid out.
enum class PixelLayout : uint8_t {
    Unknown,    // not a layout the core processes (3D coordinates, compressed, ...)
    Mono,       // one grey (or single-colour, raw, confidence) sample per pixel
    Bayer,      // one sample per pixel of a 2x2 colour filter mosaic
    RGB,        // R, G, B
    BGR,
    RGBa,       // R, G, B, alpha
    BGRa,
    YUV422,     // 4:2:2, two pixels in Y0 U Y1 V order
    UYVY422,    // 4:2:2, two pixels in U Y0 V Y1 order
    YUV444,     // 4:4:4 in U Y V order (YUV8_UYV, YUV444Packed)
    YCbCr444,   // 4:4:4 in Y Cb Cr order (YCbCr8)
    CbYCr444,   // 4:4:4 in Cb Y Cr order
    YUV411,     // 4:1:1 packed as U Y0 Y1 V Y2 Y3
    YCbCr411,   // 4:1:1 packed as Y0 Y1 Cb Y2 Y3 Cr (YCbCr411_8)
    Planar,     // one plane per colour (RGB8_Planar ...)
    Other,      // bi-colour, sparse colour filter, polarised, packed 565 ...
};

// How the samples are stored.
enum class PixelPacking : uint8_t {
    Unpacked,       // each sample in 8, 16 or 32 bits, the value in the low bits (little-endian)
    PackedLsb,      // PFNC "p": samples bit-packed LSB first, a continuous bit stream
    PackedGigE,     // GigE Vision "Packed": two 10/12-bit samples in three bytes
};

// Mosaic of a Bayer format: the colours of the first two pixels of the first row.
enum class BayerPattern : uint8_t { None, RG, GR, GB, BG };

// Everything the core knows about a format.
struct PixelFormatInfo {
    const char* name;            // GenICam entry name
    uint64_t pfnc;               // PFNC code; 0 where the format has none
    uint32_t bitsPerPixel;       // bits of one pixel in the buffer (12 for Mono12p, 16 for Mono12)
    uint32_t bitsPerSample;      // significant bits of one sample (12 for Mono12 and Mono12p)
    uint32_t channels;           // samples per pixel (1 for mono and Bayer, 3 for RGB, 4 for RGBa)
    PixelLayout layout;
    PixelPacking packing;
    BayerPattern bayer;
};

// The entry of a format; nullptr for UNKNOWN_PIXELFORMAT or a value outside the table.
KORVANTIS_API const PixelFormatInfo* GetPixelFormatInfo(PixelFormatEnums format) noexcept;
// GenICam name of a format; "Unknown" for a value outside the table.
KORVANTIS_API const char* GetPixelFormatName(PixelFormatEnums format) noexcept;
// Format of a GenICam entry name (exact, case-sensitive); UNKNOWN_PIXELFORMAT if none.
KORVANTIS_API PixelFormatEnums PixelFormatFromName(const char* name) noexcept;
// Format of a PFNC code; where legacy and PFNC names share a code (RGB8Packed and RGB8), the
// PFNC name wins. UNKNOWN_PIXELFORMAT if the code is not in the table.
KORVANTIS_API PixelFormatEnums PixelFormatFromPFNC(uint64_t pfnc) noexcept;
// PFNC code of a format; 0 if it has none.
KORVANTIS_API uint64_t GetPixelFormatPFNC(PixelFormatEnums format) noexcept;
// Bits per pixel in the buffer; 0 for an unknown format.
KORVANTIS_API uint32_t GetPixelFormatBitsPerPixel(PixelFormatEnums format) noexcept;

}  // namespace Korvantis
