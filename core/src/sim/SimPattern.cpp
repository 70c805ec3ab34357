/*
 * Renders the test image of a simulated camera for a given pixel format. One format table drives
 * everything: the query functions look a format up in it, and Render uses its layout, bit depth
 * and Bayer order. Render computes a few template lines once, then copies a shifted window of one
 * of them for each image line. Packed formats are rendered as 16-bit words first and then run
 * through Packer, which has to see the lines in order because bits carry over from one line to the
 * next.
 */
#include "sim/SimPattern.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Korvantis::sim {

namespace {

enum class Layout { Byte, Word, Packed10p, Packed12p, Mono12Packed, Rgb, Bgr };

// bits and bpp differ when samples are padded: Mono10 has 10 significant bits, so values up to
// 1023, but takes 16 bits per pixel in the payload.
struct Format {
    uint64_t pfnc;
    Layout layout;
    uint32_t bits;       // significant bits per sample
    uint32_t bpp;        // bits per pixel in the payload
    int bayer;           // -1: none; 0 RG, 1 GR, 2 GB, 3 BG
};

constexpr Format kFormats[] = {
    {0x01080001, Layout::Byte, 8, 8, -1},           // Mono8
    {0x01100003, Layout::Word, 10, 16, -1},         // Mono10
    {0x01100005, Layout::Word, 12, 16, -1},         // Mono12
    {0x01100007, Layout::Word, 16, 16, -1},         // Mono16
    {0x010A0046, Layout::Packed10p, 10, 10, -1},    // Mono10p
    {0x010C0047, Layout::Packed12p, 12, 12, -1},    // Mono12p
    {0x010C0006, Layout::Mono12Packed, 12, 12, -1}, // Mono12Packed
    {0x01080009, Layout::Byte, 8, 8, 0},            // BayerRG8
    {0x01080008, Layout::Byte, 8, 8, 1},            // BayerGR8
    {0x0108000A, Layout::Byte, 8, 8, 2},            // BayerGB8
    {0x0108000B, Layout::Byte, 8, 8, 3},            // BayerBG8
    {0x0110002F, Layout::Word, 16, 16, 0},          // BayerRG16
    {0x0110002E, Layout::Word, 16, 16, 1},          // BayerGR16
    {0x01100030, Layout::Word, 16, 16, 2},          // BayerGB16
    {0x01100031, Layout::Word, 16, 16, 3},          // BayerBG16
    {0x02180014, Layout::Rgb, 8, 24, -1},           // RGB8
    {0x02180015, Layout::Bgr, 8, 24, -1},           // BGR8
};

// Returns a pointer into the static table, or null for a format that is not listed; the query
// functions turn null into false or 0.
const Format* Find(uint64_t pfnc) noexcept {
    for (const Format& f : kFormats)
        if (f.pfnc == pfnc) return &f;
    return nullptr;
}

// Colour of the Bayer sample at (x, y) parity: 0 red, 1 green, 2 blue.
int BayerChannel(int bayer, unsigned yOdd, unsigned xOdd) noexcept {
    // The first index follows Format::bayer, so the order of the rows must match it. A format with
    // bayer -1 must not get here, as it would index outside the table.
    static constexpr int kTiles[4][2][2] = {
        {{0, 1}, {1, 2}},  // RG
        {{1, 0}, {2, 1}},  // GR
        {{1, 2}, {0, 1}},  // GB
        {{2, 1}, {1, 0}},  // BG
    };
    return kTiles[bayer][yOdd][xOdd];
}

// Bytes of one sample container while rendering (packed formats render as words first).
std::size_t ContainerBytes(Layout l) noexcept {
    switch (l) {
        case Layout::Byte: return 1;
        case Layout::Rgb:
        case Layout::Bgr: return 3;
        default: return 2;
    }
}

// Byte and word layouts use only mono, which also carries the Bayer sample; Rgb and Bgr use only
// r, g and b. Values must already lie in the format's range, since the casts drop higher bits.
void Store(uint8_t* p, Layout l, uint32_t r, uint32_t g, uint32_t b, uint32_t mono) noexcept {
    switch (l) {
        case Layout::Byte: *p = static_cast<uint8_t>(mono); break;
        case Layout::Rgb: p[0] = uint8_t(r); p[1] = uint8_t(g); p[2] = uint8_t(b); break;
        case Layout::Bgr: p[0] = uint8_t(b); p[1] = uint8_t(g); p[2] = uint8_t(r); break;
        default: {
            const uint16_t w = static_cast<uint16_t>(mono);
            std::memcpy(p, &w, 2);
        }
    }
}

// Bit-packs a line of 16-bit samples, carrying a partial byte across lines.
class Packer {
public:
    Packer(uint8_t* dst, Layout layout) : out_(dst), layout_(layout) {}

    void Line(const uint8_t* words, uint32_t count) {
        const auto sample = [&](uint32_t i) {
            uint16_t w;
            std::memcpy(&w, words + 2 * i, 2);
            return uint32_t(w);
        };
        // Two pixels share three bytes, with the low nibbles together in the middle one: 0xABC
        // then 0x123 gives AB 3C 12. half_ remembers an unpaired pixel, so a line of odd width is
        // completed by the first pixel of the next.
        if (layout_ == Layout::Mono12Packed) {
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t v = sample(i);
                if (!half_) {
                    out_[0] = uint8_t(v >> 4);
                    out_[1] = uint8_t(v & 0xF);
                    half_ = true;
                } else {
                    out_[1] = uint8_t(out_[1] | ((v & 0xF) << 4));
                    out_[2] = uint8_t(v >> 4);
                    out_ += 3;
                    half_ = false;
                }
            }
            return;
        }
        const uint32_t bits = layout_ == Layout::Packed10p ? 10 : 12;
        for (uint32_t i = 0; i < count; ++i) {
            // Samples enter above the bits still waiting, and full bytes leave from the bottom.
            // With 10 bits, 0x3FF writes FF and keeps 2 bits; a following 0x001 lands at bit 2,
            // writes 07 and keeps 4 bits.
            acc_ |= uint64_t(sample(i)) << nbits_;
            nbits_ += bits;
            while (nbits_ >= 8) {
                *out_++ = uint8_t(acc_);
                acc_ >>= 8;
                nbits_ -= 8;
            }
        }
    }
    void Finish() {
        if (layout_ == Layout::Mono12Packed) {
            if (half_) out_[2] = 0;
        } else if (nbits_) {
            *out_ = uint8_t(acc_);
        }
    }

private:
    uint8_t* out_;
    Layout layout_;
    uint64_t acc_ = 0;
    uint32_t nbits_ = 0;
    bool half_ = false;
};

}  // namespace

bool IsSupportedFormat(uint64_t pfnc, bool colorSensor) noexcept {
    const Format* f = Find(pfnc);
    // A colour sensor also accepts the mono formats; a mono sensor refuses Bayer, RGB and BGR.
    return f && (colorSensor || !IsColorFormat(pfnc));
}

uint32_t BitsPerPixel(uint64_t pfnc) noexcept {
    const Format* f = Find(pfnc);
    return f ? f->bpp : 0;
}

uint32_t SignificantBits(uint64_t pfnc) noexcept {
    const Format* f = Find(pfnc);
    return f ? f->bits : 0;
}

bool IsColorFormat(uint64_t pfnc) noexcept {
    const Format* f = Find(pfnc);
    return f && (f->bayer >= 0 || f->layout == Layout::Rgb || f->layout == Layout::Bgr);
}

std::size_t ImageBytes(uint32_t width, uint32_t height, uint64_t pfnc) noexcept {
    // Rounds up once for the whole image, not per line: 3 x 3 pixels of 10 bits are 90 bits, so 12
    // bytes. An unknown format gives 0.
    const uint64_t bits = uint64_t(width) * height * BitsPerPixel(pfnc);
    return static_cast<std::size_t>((bits + 7) / 8);
}

void Render(const FrameSettings& s, uint8_t* dst) {
    const Format* fmt = Find(s.pfnc);
    // An unknown format or an empty image leaves dst untouched.
    if (!fmt || s.width == 0 || s.height == 0) return;
    const Layout layout = fmt->layout;
    const std::size_t cs = ContainerBytes(layout);
    const uint32_t maxVal = (1u << fmt->bits) - 1;
    const uint32_t W = s.width, H = s.height;
    const bool bayer = fmt->bayer >= 0;
    const bool rgb = layout == Layout::Rgb || layout == Layout::Bgr;

    // Every line is a window into one of a few templates: the picture is a function of
    // (x + y) along the line, so a line is a shifted copy of a longer template line.
    uint32_t period = 1;
    uint32_t shift = 0;
    std::size_t templates = 1;
    std::size_t length = W;
    std::vector<uint8_t> tpl;

    if (s.pattern == TestPattern::SensorTestPattern) {
        tpl.resize(W * cs);
        // Taking the larger width keeps the bar index at 7 or below, even if sensorWidth is unset
        // or smaller than the region.
        const uint32_t sensorW = std::max(s.sensorWidth, s.offsetX + W);
        for (uint32_t x = 0; x < W; ++x) {
            const uint32_t sx = s.offsetX + (s.reverseX ? W - 1 - x : x);
            // Bar index 0 to 7, spread over the full range. On a 1920 pixel sensor with 8 bits,
            // column 240 is in bar 1 and gets 255 / 7 = 36; the last column gets 255.
            const uint32_t v = uint32_t(uint64_t(sx) * 8 / sensorW) * maxVal / 7;
            Store(&tpl[x * cs], layout, v, v, v, v);
        }
    } else {
        const bool scene = s.pattern == TestPattern::Off;
        period = scene ? 512 : maxVal + 1;
        // The scene moves 2 phases per frame through a period of 512, so it repeats after 256
        // frames.
        shift = scene ? uint32_t((2 * s.frameId) % period) : uint32_t(s.frameId % period);
        // A Bayer scene needs a template for each parity of line and window start, because
        // neighbouring samples show different colours. Increment ignores colour and needs just
        // one.
        templates = scene && bayer ? 4 : 1;
        // A window starts below period and is W long, so this length holds it without wrapping.
        length = W + period;
        tpl.resize(templates * length * cs);

        // Sample values of the scene per colour channel at each phase of its period.
        std::vector<uint32_t> level[3];
        if (scene) {
            const double k = s.exposureUs / 10000.0 * std::pow(10.0, s.gainDb / 20.0);
            const double black = s.blackLevelPercent / 100.0;
            const double factor[3] = {1.0 * s.balanceRed, 0.8, 0.6 * s.balanceBlue};
            const bool color = bayer || rgb;
            for (int c = 0; c < 3; ++c) {
                level[c].resize(period);
                for (uint32_t p = 0; p < period; ++p) {
                    // A triangle wave: phases 0 to 255 rise and 256 to 511 fall back to 0, so the
                    // stripes have no hard edge where the period repeats.
                    const uint32_t t = p < 256 ? p : 511 - p;
                    // At 10 ms and 0 dB k is 1, so a mono 8-bit image runs from 32 to 223. 20 dB
                    // multiplies that by ten, and the clamp below then saturates it.
                    const double l = (32.0 + 0.75 * t) / 255.0 * k * (color ? factor[c] : 1.0) + black;
                    level[c][p] = uint32_t(std::lround(std::clamp(l, 0.0, 1.0) * maxVal));
                }
            }
        }
        for (std::size_t t = 0; t < templates; ++t) {
            const unsigned yOdd = unsigned(t >> 1), sOdd = unsigned(t & 1);
            uint8_t* out = &tpl[t * length * cs];
            for (std::size_t j = 0; j < length; ++j) {
                // For ReverseX the template itself runs backwards, so that a window still reads
                // forwards in memory.
                const uint32_t pj = s.reverseX ? uint32_t((period - j % period) % period) : uint32_t(j % period);
                uint32_t r, g, b, mono;
                if (!scene) {
                    r = g = b = mono = pj;
                } else {
                    r = level[0][pj], g = level[1][pj], b = level[2][pj];
                    // j + sOdd has the parity of the output column, as column x of a window lies
                    // at j = start + x.
                    mono = bayer ? level[BayerChannel(fmt->bayer, yOdd, unsigned((j + sOdd) & 1))][pj] : g;
                }
                Store(out + j * cs, layout, r, g, b, mono);
            }
        }
    }

    const bool packed = layout == Layout::Packed10p || layout == Layout::Packed12p || layout == Layout::Mono12Packed;
    Packer packer(dst, layout);
    const std::size_t lineBytes = std::size_t(W) * cs;
    for (uint32_t y = 0; y < H; ++y) {
        const uint8_t* src;
        if (s.pattern == TestPattern::SensorTestPattern) {
            src = tpl.data();
        } else {
            const uint64_t sy = s.offsetY + (s.reverseY ? H - 1 - y : y);
            uint32_t start;
            if (!s.reverseX) {
                start = uint32_t((s.offsetX + sy + shift) % period);
            } else {
                const uint32_t c = uint32_t((s.offsetX + W - 1 + sy + shift) % period);
                // c is the phase of the leftmost output pixel. With period 512 and c = 3, start is
                // 509 and the window reads 3, 2, 1, 0.
                start = (period - c) % period;
            }
            // The parity comes from the output line y, not from sy, so offsets and mirroring move
            // the picture but leave the Bayer order of the delivered image as the format states
            // it.
            const std::size_t t = templates == 4 ? ((y & 1u) << 1 | (start & 1u)) : 0;
            src = &tpl[(t * length + start) * cs];
        }
        if (packed) {
            packer.Line(src, W);
        } else {
            std::memcpy(dst + y * lineBytes, src, lineBytes);
        }
    }
    if (packed) packer.Finish();
}

}  // namespace Korvantis::sim
