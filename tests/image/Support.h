#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "korvantis/ChunkData.h"
#include "korvantis/Exception.h"
#include "korvantis/Image.h"

namespace imagetest {

using namespace Korvantis;

inline std::vector<uint8_t> RandomBytes(std::size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = uint8_t(rng());
    return v;
}

inline std::vector<uint16_t> RandomSamples(std::size_t n, unsigned bits, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint16_t> v(n);
    for (auto& s : v) s = uint16_t(rng() & ((1u << bits) - 1));
    return v;
}

inline ImagePtr Make(PixelFormatEnums f, std::size_t w, std::size_t h, const void* data) {
    return Image::Create(w, h, 0, 0, f, data);
}

template <class T>
std::vector<T> Pixels(const ImagePtr& image) {
    std::vector<T> out(image->GetSize() / sizeof(T));
    std::memcpy(out.data(), image->GetData(), out.size() * sizeof(T));
    return out;
}

// LSB-first bit stream of 'bits'-bit samples (PFNC "p" formats).
inline std::vector<uint8_t> PackLsb(const std::vector<uint16_t>& s, unsigned bits) {
    std::vector<uint8_t> out((s.size() * bits + 7) / 8, 0);
    std::size_t bit = 0;
    for (uint16_t v : s)
        for (unsigned b = 0; b < bits; ++b, ++bit)
            if (v >> b & 1) out[bit / 8] |= uint8_t(1u << (bit % 8));
    return out;
}

// GigE Vision "Packed": two samples in three bytes, low bits in the middle byte's nibbles.
inline std::vector<uint8_t> PackGigE(const std::vector<uint16_t>& s, unsigned bits) {
    std::vector<uint8_t> out((s.size() * 12 + 7) / 8, 0);  // 12 bits a pixel whatever the depth
    const unsigned low = bits - 8;
    for (std::size_t i = 0; i < s.size(); ++i) {
        uint8_t* p = out.data() + i / 2 * 3;
        if (i % 2 == 0) {
            p[0] = uint8_t(s[i] >> low);
            p[1] = uint8_t(p[1] | (s[i] & ((1u << low) - 1)));
        } else {
            p[2] = uint8_t(s[i] >> low);
            p[1] = uint8_t(p[1] | (s[i] & ((1u << low) - 1)) << 4);
        }
    }
    return out;
}

// A payload in the chunk layout of ChunkData.h.
class PayloadBuilder {
public:
    PayloadBuilder& Chunk(uint32_t id, const void* data, std::size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        Le32(id);
        Le32(uint32_t(n));
        return *this;
    }
    PayloadBuilder& Int(uint32_t id, int64_t v) { return Chunk(id, &v, 8); }
    PayloadBuilder& Float(uint32_t id, double v) { return Chunk(id, &v, 8); }
    PayloadBuilder& Crc();  // CRC chunk over everything so far
    std::vector<uint8_t> bytes;

private:
    void Le32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }
};

}  // namespace imagetest
