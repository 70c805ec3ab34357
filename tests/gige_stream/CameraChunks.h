#pragma once
// A real camera's chunks for the tests: its node map (from its XML beside the checkout, over
// registers that read as zero) and the chunk trailer it appends, in GigE Vision tag order.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "korvgenapi/GenApi.h"

namespace gvsptest {

using namespace Korvantis::GenApi;

// Registers read as zero; the chunk features read only their chunk ports.
class ZeroPort final : public IPort {
public:
    EAccessMode GetAccessMode() const override { return RW; }
    void Read(void* buffer, int64_t, int64_t length) override { std::memset(buffer, 0, std::size_t(length)); }
    void Write(const void*, int64_t, int64_t) override {}
};

inline std::unique_ptr<INodeMap> LoadMap(const char* file, ZeroPort& port) {
    std::ifstream in(std::string(KORV_GENICAM_XML_DIR) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto map = CNodeMapFactory::FromXml(text.str(), "Device");
    map->Connect(&port, "Device");
    return map;
}

// The chunks of one frame in the a2A2600's layout (its XML's chunk ports): 0x8000 time stamp
// and 0x8002 frame ID as low word, high word; 0x8003 gain as a 16.16 factor; 0x8004 exposure
// in us; 0x8007 line status; 0x8009 image info (stride, offset Y, offset X, height, width,
// dynamic range min, max, PFNC pixel format).
struct CameraChunks {
    uint64_t timestamp = 0x0000001234567890;
    uint64_t frameId = 41;
    uint32_t gainFactor = 2 << 16;  // 20 log10(2) dB
    uint32_t exposureUs = 5000;
    uint32_t lineStatus = 0x5;
    uint16_t offsetX = 16, offsetY = 8, width = 64, height = 48, rangeMin = 0, rangeMax = 255;
    uint32_t pfnc = 0x01080001;

    // The trailer after imageBytes of image: the image chunk's tag, then each chunk.
    std::vector<uint8_t> Tail(std::size_t imageBytes) const {
        std::vector<uint8_t> out;
        auto be = [&](uint64_t v, int bytes) {
            for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
        };
        auto tag = [&](uint32_t id, std::size_t length) {
            be(id, 4);
            be(length, 4);
        };
        tag(0x0001, imageBytes);
        const auto words = [&](uint32_t id, uint64_t v) {
            be(uint32_t(v), 4);
            be(v >> 32, 4);
            tag(id, 8);
        };
        words(0x8000, timestamp);
        words(0x8002, frameId);
        be(gainFactor, 4);
        tag(0x8003, 4);
        be(exposureUs, 4);
        tag(0x8004, 4);
        be(lineStatus, 4);
        tag(0x8007, 4);
        be(uint32_t(width), 4);
        for (uint16_t v : {offsetY, offsetX, height, width, rangeMin, rangeMax}) be(v, 2);
        be(pfnc, 4);
        tag(0x8009, 20);
        return out;
    }
};

}  // namespace gvsptest
