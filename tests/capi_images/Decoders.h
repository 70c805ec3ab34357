#pragma once
// Reading saved image files back: pixels through the format libraries, and a few header fields.
#include <cstdint>
#include <string>
#include <vector>

namespace imgtest {

struct Decoded {
    bool ok = false;
    size_t width = 0, height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;  // 8-bit samples, interleaved, no padding
};

Decoded DecodePng(const std::string& path);
Decoded DecodeJpeg(const std::string& path);
Decoded DecodeTiff(const std::string& path);
Decoded DecodeJpeg2000(const std::string& path);
Decoded DecodeBmp(const std::string& path);     // 8-bit indexed grey or 24-bit colour, as R, G, B
Decoded DecodeNetpbm(const std::string& path);  // P2, P3, P5 and P6 of maximum 255

std::vector<uint8_t> FileBytes(const std::string& path);
bool Exists(const std::string& path);
int TiffCompression(const std::string& path);  // the file's TIFFTAG_COMPRESSION

}  // namespace imgtest
