/*
 * Answers questions about pixel formats from one constant table whose row number is the enum
 * value, and turns names and PFNC codes back into enum values. Queries that start from an enum
 * value go through GetPixelFormatInfo, which checks the range, and give a neutral answer when it
 * returns null. Queries that start from a name or a code search two hash maps, filled from the
 * same table on first use and only read afterwards. The size helpers in detail combine the table's
 * bits per pixel with the image dimensions to get bytes per row and per image.
 */
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "korvantis/PixelFormat.h"

#include "image/ImageState.h"

namespace Korvantis {
namespace {

using L = PixelLayout;
using P = PixelPacking;
using B = BayerPattern;

// One row per PixelFormatEnums value, in its order: name, PFNC code, bits per pixel, bits per
// sample, samples per pixel, layout, packing, Bayer mosaic. Formats without a PFNC code (vendor
// polarised, raw and JPEG-tile formats) have 0.
constexpr PixelFormatInfo kFormats[NUM_PIXELFORMATS] = {
    {"Mono8", 0x01080001, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"Mono16", 0x01100007, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"RGB8Packed", 0x02180014, 24, 8, 3, L::RGB, P::Unpacked, B::None},
    {"BayerGR8", 0x01080008, 8, 8, 1, L::Bayer, P::Unpacked, B::GR},
    {"BayerRG8", 0x01080009, 8, 8, 1, L::Bayer, P::Unpacked, B::RG},
    {"BayerGB8", 0x0108000A, 8, 8, 1, L::Bayer, P::Unpacked, B::GB},
    {"BayerBG8", 0x0108000B, 8, 8, 1, L::Bayer, P::Unpacked, B::BG},
    {"BayerGR16", 0x0110002E, 16, 16, 1, L::Bayer, P::Unpacked, B::GR},
    {"BayerRG16", 0x0110002F, 16, 16, 1, L::Bayer, P::Unpacked, B::RG},
    {"BayerGB16", 0x01100030, 16, 16, 1, L::Bayer, P::Unpacked, B::GB},
    {"BayerBG16", 0x01100031, 16, 16, 1, L::Bayer, P::Unpacked, B::BG},
    {"Mono12Packed", 0x010C0006, 12, 12, 1, L::Mono, P::PackedGigE, B::None},
    {"BayerGR12Packed", 0x010C002A, 12, 12, 1, L::Bayer, P::PackedGigE, B::GR},
    {"BayerRG12Packed", 0x010C002B, 12, 12, 1, L::Bayer, P::PackedGigE, B::RG},
    {"BayerGB12Packed", 0x010C002C, 12, 12, 1, L::Bayer, P::PackedGigE, B::GB},
    {"BayerBG12Packed", 0x010C002D, 12, 12, 1, L::Bayer, P::PackedGigE, B::BG},
    {"YUV411Packed", 0x020C001E, 12, 8, 3, L::YUV411, P::Unpacked, B::None},
    {"YUV422Packed", 0x0210001F, 16, 8, 3, L::UYVY422, P::Unpacked, B::None},
    {"YUV444Packed", 0x02180020, 24, 8, 3, L::YUV444, P::Unpacked, B::None},
    {"Mono12p", 0x010C0047, 12, 12, 1, L::Mono, P::PackedLsb, B::None},
    {"BayerGR12p", 0x010C0057, 12, 12, 1, L::Bayer, P::PackedLsb, B::GR},
    {"BayerRG12p", 0x010C0059, 12, 12, 1, L::Bayer, P::PackedLsb, B::RG},
    {"BayerGB12p", 0x010C0055, 12, 12, 1, L::Bayer, P::PackedLsb, B::GB},
    {"BayerBG12p", 0x010C0053, 12, 12, 1, L::Bayer, P::PackedLsb, B::BG},
    {"YCbCr8", 0x0218005B, 24, 8, 3, L::YCbCr444, P::Unpacked, B::None},
    {"YCbCr422_8", 0x0210003B, 16, 8, 3, L::YUV422, P::Unpacked, B::None},
    {"YCbCr411_8", 0x020C005A, 12, 8, 3, L::YCbCr411, P::Unpacked, B::None},
    {"BGR8", 0x02180015, 24, 8, 3, L::BGR, P::Unpacked, B::None},
    {"BGRa8", 0x02200017, 32, 8, 4, L::BGRa, P::Unpacked, B::None},
    {"Mono10Packed", 0x010C0004, 12, 10, 1, L::Mono, P::PackedGigE, B::None},
    {"BayerGR10Packed", 0x010C0026, 12, 10, 1, L::Bayer, P::PackedGigE, B::GR},
    {"BayerRG10Packed", 0x010C0027, 12, 10, 1, L::Bayer, P::PackedGigE, B::RG},
    {"BayerGB10Packed", 0x010C0028, 12, 10, 1, L::Bayer, P::PackedGigE, B::GB},
    {"BayerBG10Packed", 0x010C0029, 12, 10, 1, L::Bayer, P::PackedGigE, B::BG},
    {"Mono10p", 0x010A0046, 10, 10, 1, L::Mono, P::PackedLsb, B::None},
    {"BayerGR10p", 0x010A0056, 10, 10, 1, L::Bayer, P::PackedLsb, B::GR},
    {"BayerRG10p", 0x010A0058, 10, 10, 1, L::Bayer, P::PackedLsb, B::RG},
    {"BayerGB10p", 0x010A0054, 10, 10, 1, L::Bayer, P::PackedLsb, B::GB},
    {"BayerBG10p", 0x010A0052, 10, 10, 1, L::Bayer, P::PackedLsb, B::BG},
    {"Mono1p", 0x01010037, 1, 1, 1, L::Mono, P::PackedLsb, B::None},
    {"Mono2p", 0x01020038, 2, 2, 1, L::Mono, P::PackedLsb, B::None},
    {"Mono4p", 0x01040039, 4, 4, 1, L::Mono, P::PackedLsb, B::None},
    {"Mono8s", 0x01080002, 8, 8, 1, L::Other, P::Unpacked, B::None},
    {"Mono10", 0x01100003, 16, 10, 1, L::Mono, P::Unpacked, B::None},
    {"Mono12", 0x01100005, 16, 12, 1, L::Mono, P::Unpacked, B::None},
    {"Mono14", 0x01100025, 16, 14, 1, L::Mono, P::Unpacked, B::None},
    {"BayerBG10", 0x0110000F, 16, 10, 1, L::Bayer, P::Unpacked, B::BG},
    {"BayerBG12", 0x01100013, 16, 12, 1, L::Bayer, P::Unpacked, B::BG},
    {"BayerGB10", 0x0110000E, 16, 10, 1, L::Bayer, P::Unpacked, B::GB},
    {"BayerGB12", 0x01100012, 16, 12, 1, L::Bayer, P::Unpacked, B::GB},
    {"BayerGR10", 0x0110000C, 16, 10, 1, L::Bayer, P::Unpacked, B::GR},
    {"BayerGR12", 0x01100010, 16, 12, 1, L::Bayer, P::Unpacked, B::GR},
    {"BayerRG10", 0x0110000D, 16, 10, 1, L::Bayer, P::Unpacked, B::RG},
    {"BayerRG12", 0x01100011, 16, 12, 1, L::Bayer, P::Unpacked, B::RG},
    {"RGBa8", 0x02200016, 32, 8, 4, L::RGBa, P::Unpacked, B::None},
    {"RGBa10", 0x0240005F, 64, 10, 4, L::RGBa, P::Unpacked, B::None},
    {"RGBa10p", 0x02280060, 40, 10, 4, L::RGBa, P::PackedLsb, B::None},
    {"RGBa12", 0x02400061, 64, 12, 4, L::RGBa, P::Unpacked, B::None},
    {"RGBa12p", 0x02300062, 48, 12, 4, L::RGBa, P::PackedLsb, B::None},
    {"RGBa14", 0x02400063, 64, 14, 4, L::RGBa, P::Unpacked, B::None},
    {"RGBa16", 0x02400064, 64, 16, 4, L::RGBa, P::Unpacked, B::None},
    {"RGB8", 0x02180014, 24, 8, 3, L::RGB, P::Unpacked, B::None},
    {"RGB8_Planar", 0x02180021, 24, 8, 3, L::Planar, P::Unpacked, B::None},
    {"RGB10", 0x02300018, 48, 10, 3, L::RGB, P::Unpacked, B::None},
    {"RGB10_Planar", 0x02300022, 48, 10, 3, L::Planar, P::Unpacked, B::None},
    {"RGB10p", 0x021E005C, 30, 10, 3, L::RGB, P::PackedLsb, B::None},
    {"RGB10p32", 0x0220001D, 32, 10, 3, L::RGB, P::PackedLsb, B::None},
    {"RGB12", 0x0230001A, 48, 12, 3, L::RGB, P::Unpacked, B::None},
    {"RGB12_Planar", 0x02300023, 48, 12, 3, L::Planar, P::Unpacked, B::None},
    {"RGB12p", 0x0224005D, 36, 12, 3, L::RGB, P::PackedLsb, B::None},
    {"RGB14", 0x0230005E, 48, 14, 3, L::RGB, P::Unpacked, B::None},
    {"RGB16", 0x02300033, 48, 16, 3, L::RGB, P::Unpacked, B::None},
    {"RGB16_Planar", 0x02300024, 48, 16, 3, L::Planar, P::Unpacked, B::None},
    {"RGB565p", 0x02100035, 16, 5, 1, L::Other, P::PackedLsb, B::None},
    {"BGRa10", 0x0240004C, 64, 10, 4, L::BGRa, P::Unpacked, B::None},
    {"BGRa10p", 0x0228004D, 40, 10, 4, L::BGRa, P::PackedLsb, B::None},
    {"BGRa12", 0x0240004E, 64, 12, 4, L::BGRa, P::Unpacked, B::None},
    {"BGRa12p", 0x0230004F, 48, 12, 4, L::BGRa, P::PackedLsb, B::None},
    {"BGRa14", 0x02400050, 64, 14, 4, L::BGRa, P::Unpacked, B::None},
    {"BGRa16", 0x02400051, 64, 16, 4, L::BGRa, P::Unpacked, B::None},
    {"BGR10", 0x02300019, 48, 10, 3, L::BGR, P::Unpacked, B::None},
    {"BGR10p", 0x021E0048, 30, 10, 3, L::BGR, P::PackedLsb, B::None},
    {"BGR12", 0x0230001B, 48, 12, 3, L::BGR, P::Unpacked, B::None},
    {"BGR12p", 0x02240049, 36, 12, 3, L::BGR, P::PackedLsb, B::None},
    {"BGR14", 0x0230004A, 48, 14, 3, L::BGR, P::Unpacked, B::None},
    {"BGR16", 0x0230004B, 48, 16, 3, L::BGR, P::Unpacked, B::None},
    {"BGR565p", 0x02100036, 16, 5, 1, L::Other, P::PackedLsb, B::None},
    {"R8", 0x010800C9, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"R10", 0x011000CA, 16, 10, 1, L::Mono, P::Unpacked, B::None},
    {"R12", 0x011000CB, 16, 12, 1, L::Mono, P::Unpacked, B::None},
    {"R16", 0x011000CC, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"G8", 0x010800CD, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"G10", 0x011000CE, 16, 10, 1, L::Mono, P::Unpacked, B::None},
    {"G12", 0x011000CF, 16, 12, 1, L::Mono, P::Unpacked, B::None},
    {"G16", 0x011000D0, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"B8", 0x010800D1, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"B10", 0x011000D2, 16, 10, 1, L::Mono, P::Unpacked, B::None},
    {"B12", 0x011000D3, 16, 12, 1, L::Mono, P::Unpacked, B::None},
    {"B16", 0x011000D4, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"Coord3D_ABC8", 0x021800B2, 24, 8, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_ABC8_Planar", 0x021800B3, 24, 8, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_ABC10p", 0x021E00DB, 30, 10, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_ABC10p_Planar", 0x021E00DC, 30, 10, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_ABC12p", 0x022400DE, 36, 12, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_ABC12p_Planar", 0x022400DF, 36, 12, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_ABC16", 0x023000B9, 48, 16, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_ABC16_Planar", 0x023000BA, 48, 16, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_ABC32f", 0x026000C0, 96, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_ABC32f_Planar", 0x026000C1, 96, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_AC8", 0x021000B4, 16, 8, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_AC8_Planar", 0x021000B5, 16, 8, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_AC10p", 0x021400F0, 20, 10, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_AC10p_Planar", 0x021400F1, 20, 10, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_AC12p", 0x021800F2, 24, 12, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_AC12p_Planar", 0x021800F3, 24, 12, 1, L::Unknown, P::PackedLsb, B::None},
    {"Coord3D_AC16", 0x022000BB, 32, 16, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_AC16_Planar", 0x022000BC, 32, 16, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_AC32f", 0x024000C2, 64, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_AC32f_Planar", 0x024000C3, 64, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_A8", 0x010800AF, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"Coord3D_A10p", 0x010A00D5, 10, 10, 1, L::Mono, P::PackedLsb, B::None},
    {"Coord3D_A12p", 0x010C00D8, 12, 12, 1, L::Mono, P::PackedLsb, B::None},
    {"Coord3D_A16", 0x011000B6, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"Coord3D_A32f", 0x012000BD, 32, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_B8", 0x010800B0, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"Coord3D_B10p", 0x010A00D6, 10, 10, 1, L::Mono, P::PackedLsb, B::None},
    {"Coord3D_B12p", 0x010C00D9, 12, 12, 1, L::Mono, P::PackedLsb, B::None},
    {"Coord3D_B16", 0x011000B7, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"Coord3D_B32f", 0x012000BE, 32, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"Coord3D_C8", 0x010800B1, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"Coord3D_C10p", 0x010A00D7, 10, 10, 1, L::Mono, P::PackedLsb, B::None},
    {"Coord3D_C12p", 0x010C00DA, 12, 12, 1, L::Mono, P::PackedLsb, B::None},
    {"Coord3D_C16", 0x011000B8, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"Coord3D_C32f", 0x012000BF, 32, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"Confidence1", 0x010800C4, 8, 1, 1, L::Mono, P::Unpacked, B::None},
    {"Confidence1p", 0x010100C5, 1, 1, 1, L::Mono, P::PackedLsb, B::None},
    {"Confidence8", 0x010800C6, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"Confidence16", 0x011000C7, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"Confidence32f", 0x012000C8, 32, 32, 1, L::Unknown, P::Unpacked, B::None},
    {"BiColorBGRG8", 0x021000A6, 16, 8, 1, L::Other, P::Unpacked, B::None},
    {"BiColorBGRG10", 0x022000A9, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"BiColorBGRG10p", 0x021400AA, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"BiColorBGRG12", 0x022000AD, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"BiColorBGRG12p", 0x021800AE, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"BiColorRGBG8", 0x021000A5, 16, 8, 1, L::Other, P::Unpacked, B::None},
    {"BiColorRGBG10", 0x022000A7, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"BiColorRGBG10p", 0x021400A8, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"BiColorRGBG12", 0x022000AB, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"BiColorRGBG12p", 0x021800AC, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WBWG8", 0x01080067, 8, 8, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WBWG10", 0x01100068, 16, 10, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WBWG10p", 0x010A0069, 10, 10, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WBWG12", 0x0110006A, 16, 12, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WBWG12p", 0x010C006B, 12, 12, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WBWG14", 0x0110006C, 16, 14, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WBWG16", 0x0110006D, 16, 16, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWB8", 0x0108006E, 8, 8, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWB10", 0x0110006F, 16, 10, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWB10p", 0x010A0070, 10, 10, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WGWB12", 0x01100071, 16, 12, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWB12p", 0x010C0072, 12, 12, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WGWB14", 0x01100073, 16, 14, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWB16", 0x01100074, 16, 16, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWR8", 0x01080075, 8, 8, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWR10", 0x01100076, 16, 10, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWR10p", 0x010A0077, 10, 10, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WGWR12", 0x01100078, 16, 12, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWR12p", 0x010C0079, 12, 12, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WGWR14", 0x0110007A, 16, 14, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WGWR16", 0x0110007B, 16, 16, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WRWG8", 0x0108007C, 8, 8, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WRWG10", 0x0110007D, 16, 10, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WRWG10p", 0x010A007E, 10, 10, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WRWG12", 0x0110007F, 16, 12, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WRWG12p", 0x010C0080, 12, 12, 1, L::Other, P::PackedLsb, B::None},
    {"SCF1WRWG14", 0x01100081, 16, 14, 1, L::Other, P::Unpacked, B::None},
    {"SCF1WRWG16", 0x01100082, 16, 16, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr8_CbYCr", 0x0218003A, 24, 8, 3, L::CbYCr444, P::Unpacked, B::None},
    {"YCbCr10_CbYCr", 0x02300083, 48, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr10p_CbYCr", 0x021E0084, 30, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr12_CbYCr", 0x02300085, 48, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr12p_CbYCr", 0x02240086, 36, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr411_8_CbYYCrYY", 0x020C003C, 12, 8, 3, L::YUV411, P::Unpacked, B::None},
    {"YCbCr422_8_CbYCrY", 0x02100043, 16, 8, 3, L::UYVY422, P::Unpacked, B::None},
    {"YCbCr422_10", 0x02200065, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr422_10_CbYCrY", 0x02200099, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr422_10p", 0x02140087, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr422_10p_CbYCrY", 0x0214009A, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr422_12", 0x02200066, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr422_12_CbYCrY", 0x0220009B, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr422_12p", 0x02180088, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr422_12p_CbYCrY", 0x0218009C, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr601_8_CbYCr", 0x0218003D, 24, 8, 3, L::CbYCr444, P::Unpacked, B::None},
    {"YCbCr601_10_CbYCr", 0x02300089, 48, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr601_10p_CbYCr", 0x021E008A, 30, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr601_12_CbYCr", 0x0230008B, 48, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr601_12p_CbYCr", 0x0224008C, 36, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr601_411_8_CbYYCrYY", 0x020C003F, 12, 8, 3, L::YUV411, P::Unpacked, B::None},
    {"YCbCr601_422_8", 0x0210003E, 16, 8, 3, L::YUV422, P::Unpacked, B::None},
    {"YCbCr601_422_8_CbYCrY", 0x02100044, 16, 8, 3, L::UYVY422, P::Unpacked, B::None},
    {"YCbCr601_422_10", 0x0220008D, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr601_422_10_CbYCrY", 0x0220009D, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr601_422_10p", 0x0214008E, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr601_422_10p_CbYCrY", 0x0214009E, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr601_422_12", 0x0220008F, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr601_422_12_CbYCrY", 0x0220009F, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr601_422_12p", 0x02180090, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr601_422_12p_CbYCrY", 0x021800A0, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr709_8_CbYCr", 0x02180040, 24, 8, 3, L::CbYCr444, P::Unpacked, B::None},
    {"YCbCr709_10_CbYCr", 0x02300091, 48, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr709_10p_CbYCr", 0x021E0092, 30, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr709_12_CbYCr", 0x02300093, 48, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr709_12p_CbYCr", 0x02240094, 36, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr709_411_8_CbYYCrYY", 0x020C0042, 12, 8, 3, L::YUV411, P::Unpacked, B::None},
    {"YCbCr709_422_8", 0x02100041, 16, 8, 3, L::YUV422, P::Unpacked, B::None},
    {"YCbCr709_422_8_CbYCrY", 0x02100045, 16, 8, 3, L::UYVY422, P::Unpacked, B::None},
    {"YCbCr709_422_10", 0x02200095, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr709_422_10_CbYCrY", 0x022000A1, 32, 10, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr709_422_10p", 0x02140096, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr709_422_10p_CbYCrY", 0x021400A2, 20, 10, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr709_422_12", 0x02200097, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr709_422_12_CbYCrY", 0x022000A3, 32, 12, 1, L::Other, P::Unpacked, B::None},
    {"YCbCr709_422_12p", 0x02180098, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YCbCr709_422_12p_CbYCrY", 0x021800A4, 24, 12, 1, L::Other, P::PackedLsb, B::None},
    {"YUV8_UYV", 0x02180020, 24, 8, 3, L::YUV444, P::Unpacked, B::None},
    {"YUV411_8_UYYVYY", 0x020C001E, 12, 8, 3, L::YUV411, P::Unpacked, B::None},
    {"YUV422_8", 0x02100032, 16, 8, 3, L::YUV422, P::Unpacked, B::None},
    {"YUV422_8_UYVY", 0x0210001F, 16, 8, 3, L::UYVY422, P::Unpacked, B::None},
    {"Polarized8", 0x00000000, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"Polarized10p", 0x00000000, 10, 10, 1, L::Mono, P::PackedLsb, B::None},
    {"Polarized12p", 0x00000000, 12, 12, 1, L::Mono, P::PackedLsb, B::None},
    {"Polarized16", 0x00000000, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"Raw16", 0x00000000, 16, 16, 1, L::Mono, P::Unpacked, B::None},
    {"Raw8", 0x00000000, 8, 8, 1, L::Mono, P::Unpacked, B::None},
    {"R12_Jpeg", 0x00000000, 0, 12, 1, L::Unknown, P::Unpacked, B::None},
    {"GR12_Jpeg", 0x00000000, 0, 12, 1, L::Unknown, P::Unpacked, B::None},
    {"GB12_Jpeg", 0x00000000, 0, 12, 1, L::Unknown, P::Unpacked, B::None},
    {"B12_Jpeg", 0x00000000, 0, 12, 1, L::Unknown, P::Unpacked, B::None},
};

// Reverse index of kFormats, filled completely by its constructor. The maps store enum values, not
// pointers to rows, so a hit can be returned as it is. A format may be reachable by name but not
// by code: Raw8 has code 0 and appears in byName alone, and RGB8Packed keeps its name while its
// code leads to RGB8.
struct Lookup {
    // The keys are views, not copies, of the names in kFormats. That works because the names are
    // string literals, which live as long as the program; a name built at run time could not serve
    // as a key this way.
    std::unordered_map<std::string_view, PixelFormatEnums> byName;
    std::unordered_map<uint64_t, PixelFormatEnums> byPFNC;
    Lookup() {
        // The ascending order decides which row owns a shared code. For 0x0210001F the
        // YUV422Packed row is stored first and YUV422_8_UYVY, further down, overwrites it; running
        // the loop backwards would hand the code to the legacy name.
        for (int i = 0; i < NUM_PIXELFORMATS; ++i) {
            // emplace keeps the first entry if a name occurs twice, the opposite of the assignment
            // used for codes. The names in the table are distinct, but a duplicate added later
            // would be ignored without an error. The cast from i is right only while the rows
            // stand in enum order.
            byName.emplace(kFormats[i].name, static_cast<PixelFormatEnums>(i));
            // Later rows carry the PFNC names of codes that legacy names share (RGB8 after
            // RGB8Packed), so a later row replaces an earlier one.
            if (kFormats[i].pfnc != 0) byPFNC[kFormats[i].pfnc] = static_cast<PixelFormatEnums>(i);
        }
    }
};

// Gives access to the one shared index. The function-local static is built by the first call, and
// the language makes concurrent first callers wait until construction has finished. After that the
// object is const and callers only search it, so they need no lock. kFormats is constexpr and
// therefore ready before any run-time initialisation, so constructors of other static objects can
// call this too.
const Lookup& lookup() {
    static const Lookup table;
    return table;
}

}  // namespace

// Returns the table row of a format, or null for a value outside 0 .. NUM_PIXELFORMATS - 1. The
// other functions that take a format rely on this check and test only for null. The pointer refers
// to static storage: it stays valid for the life of the program and must not be freed.
const PixelFormatInfo* GetPixelFormatInfo(PixelFormatEnums format) noexcept {
    // NUM_PIXELFORMATS itself is rejected, as it would index one past the last row. The test has
    // to precede the indexing because a cast from an integer can produce a value that no
    // enumerator names.
    if (format < 0 || format >= NUM_PIXELFORMATS) return nullptr;
    return &kFormats[format];
}

// Returns a string with static storage, so the caller may keep the pointer and must not free it.
// An out-of-range format gives a text and not null. No row is called "Unknown", so passing that
// text to PixelFormatFromName gives UNKNOWN_PIXELFORMAT.
const char* GetPixelFormatName(PixelFormatEnums format) noexcept {
    const PixelFormatInfo* info = GetPixelFormatInfo(format);
    return info ? info->name : "Unknown";
}

// Finds a format by its exact table name. Case and spaces count: "Mono8" is found, "mono8" is not.
// Names that share a code stay apart here, so "RGB8Packed" and "RGB8" return different enum values
// although both rows carry 0x02180014.
PixelFormatEnums PixelFormatFromName(const char* name) noexcept {
    // Null has to be caught before the string_view is made, since its constructor reads the string
    // up to the terminator and has undefined behaviour on null.
    if (!name) return UNKNOWN_PIXELFORMAT;
    const auto& map = lookup().byName;
    auto it = map.find(std::string_view(name));
    return it == map.end() ? UNKNOWN_PIXELFORMAT : it->second;
}

// Finds the format for a PFNC code. It is not an exact inverse of GetPixelFormatPFNC: YUV444Packed
// gives 0x02180020, and looking that up returns YUV8_UYV, the last row with this code. The
// argument is compared as a whole, so a value with any of its upper 32 bits set matches no row.
PixelFormatEnums PixelFormatFromPFNC(uint64_t pfnc) noexcept {
    // 0 marks rows without a code, so it cannot single out one format. Lookup leaves those rows
    // out and the search would miss as well; returning here also avoids building the maps for
    // nothing.
    if (pfnc == 0) return UNKNOWN_PIXELFORMAT;
    const auto& map = lookup().byPFNC;
    auto it = map.find(pfnc);
    return it == map.end() ? UNKNOWN_PIXELFORMAT : it->second;
}

// Returns 0 both for a format outside the table and for one whose row has no code, such as
// Polarized8 or Raw16. Callers that must tell the two apart can check GetPixelFormatInfo for null.
uint64_t GetPixelFormatPFNC(PixelFormatEnums format) noexcept {
    const PixelFormatInfo* info = GetPixelFormatInfo(format);
    return info ? info->pfnc : 0;
}

// Returns the storage a pixel takes, including filler bits, not its significant bits. Mono10 gives
// 16, Mono10Packed 12 and Mono10p 10, all with 10 bits per sample. For subsampled layouts it is an
// average, for example 12 for YUV411Packed. 0 stands for an unknown format and also for the JPEG
// rows, which list no size per pixel.
uint32_t GetPixelFormatBitsPerPixel(PixelFormatEnums format) noexcept {
    const PixelFormatInfo* info = GetPixelFormatInfo(format);
    return info ? info->bitsPerPixel : 0;
}

namespace detail {

// Returns the bytes from the start of one row to the start of the next: the pixel bits rounded up
// to whole bytes, then the padding, which is counted in bytes. A Mono12p row of 5 pixels has 60
// bits, (60 + 7) / 8 = 8 bytes, and with paddingX 3 the stride is 11.
std::size_t ComputeStride(PixelFormatEnums format, std::size_t width, std::size_t paddingX) {
    const PixelFormatInfo* info = GetPixelFormatInfo(format);
    if (!info) return paddingX;
    // Adding 7 before the integer division rounds up, so a row that ends within a byte gets that
    // byte in full, while a width of 0 still gives 7 / 8 = 0. The multiplication comes first
    // because dividing 12 bits per pixel by 8 would leave 1 byte. The product must fit the integer
    // type.
    return (width * info->bitsPerPixel + 7) / 8 + paddingX;
}

// Returns the bytes of a whole image, with two rules for where rounding happens. Packed formats
// without padding are taken as one run of bits through all rows, rounded once at the end.
// Otherwise each row is rounded to whole bytes and multiplied by the height. Mono12p at 5 x 2
// gives 120 bits or 15 bytes by the first rule; with paddingX 1 the second gives (8 + 1) * 2 = 18.
std::size_t ComputeImageSize(PixelFormatEnums format, std::size_t width, std::size_t height,
                             std::size_t paddingX) {
    const PixelFormatInfo* info = GetPixelFormatInfo(format);
    // An unknown format has size 0 whatever the padding, unlike ComputeStride, which still reports
    // paddingX. The return also protects the reads through info below.
    if (!info) return 0;
    // Here a row may begin in the middle of a byte, so the result can be smaller than
    // ComputeStride times height: 15 against 16 bytes for Mono12p at 5 x 2. The two agree when a
    // row fills whole bytes, as at width 4 with 6 bytes a row.
    if (info->packing != PixelPacking::Unpacked && paddingX == 0)
        return (width * height * info->bitsPerPixel + 7) / 8;
    // Unpacked formats take this path even with 12 bits per pixel, since the test is on packing
    // and not on size: YUV411Packed at 5 x 2 gives 8 * 2 = 16 bytes. The last row is counted with
    // its padding too.
    return ComputeStride(format, width, paddingX) * height;
}

}  // namespace detail
}  // namespace Korvantis
