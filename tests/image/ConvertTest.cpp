// Conversions against straightforward reference implementations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "Support.h"

using namespace imagetest;

namespace {

// ---- Reference model: every pixel as full-range 16-bit R, G, B ---------------------------

using Rgb = std::array<unsigned, 3>;

// The weights 19595, 38470 and 7471 add up to 65536, so equal channels come back unchanged and
// 32768 rounds to nearest. Even three samples of 65535 give 4294934528, which still fits 32 bits.
// The result has the bit depth of the input; Encode does the scaling.
unsigned Luma(const Rgb& c) { return (19595u * c[0] + 38470u * c[1] + 7471u * c[2] + 32768u) >> 16; }

// Writes reference pixels (b-bit samples) in a target format; alpha, where given, is carried
// into the four-channel targets (else they are opaque).
std::vector<uint8_t> Encode(const std::vector<Rgb>& px, unsigned bits, PixelFormatEnums target,
                            const std::vector<unsigned>& alpha = {}) {
    std::vector<uint8_t> out;
    // Depths of 8 bits and more are truncated, not rounded: 12-bit 0x12F becomes 0x12. Smaller
    // depths are stretched so that their maximum reaches 255: a 4-bit 1 becomes 17 and a 1-bit 1
    // becomes 255.
    auto put8 = [&](unsigned v) { out.push_back(uint8_t(bits >= 8 ? v >> (bits - 8) : v * 255 / ((1u << bits) - 1))); };
    auto put16 = [&](unsigned v) {
        // Samples of 8 bits and more are moved to the top of the word with zeros below, so 12-bit
        // 0xFFF becomes 0xFFF0 and not 0xFFFF. Smaller ones are stretched to the whole range: a
        // 4-bit 1 becomes 0x1111.
        const unsigned w = bits >= 8 ? v << (16 - bits) : v * 65535 / ((1u << bits) - 1);
        // The low byte goes first, because the tests compare 16-bit images byte by byte through
        // Pixels<uint8_t>.
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    };
    for (std::size_t i = 0; i < px.size(); ++i) {
        const Rgb& c = px[i];
        // Opaque means the largest value at the source depth, such as 4095 for 12 bits, since put8
        // still scales it down to 255.
        const unsigned a = alpha.empty() ? (1u << bits) - 1 : alpha[i];
        switch (target) {
        // Grey is worked out and rounded at the source depth and only then narrowed, so the order
        // of Luma and put8 affects the last bit of the result.
        case PixelFormat_Mono8: put8(Luma(c)); break;
        case PixelFormat_Mono16: put16(Luma(c)); break;
        case PixelFormat_RGB8: put8(c[0]); put8(c[1]); put8(c[2]); break;
        case PixelFormat_BGR8: put8(c[2]); put8(c[1]); put8(c[0]); break;
        case PixelFormat_RGBa8: put8(c[0]); put8(c[1]); put8(c[2]); put8(a); break;
        case PixelFormat_BGRa8: put8(c[2]); put8(c[1]); put8(c[0]); put8(a); break;
        case PixelFormat_RGB16: put16(c[0]); put16(c[1]); put16(c[2]); break;
        case PixelFormat_BGR16: put16(c[2]); put16(c[1]); put16(c[0]); break;
        // A target without a case fails the test here, once per pixel, and adds no bytes to the
        // output.
        default: ADD_FAILURE();
        }
    }
    return out;
}

// Each format listed here needs its own case in Encode, or the tests that loop over this table
// fail in its default branch.
const PixelFormatEnums kTargets[] = {PixelFormat_Mono8, PixelFormat_Mono16, PixelFormat_RGB8, PixelFormat_BGR8,
                                     PixelFormat_RGBa8, PixelFormat_BGRa8, PixelFormat_RGB16, PixelFormat_BGR16};

std::string Name(PixelFormatEnums f) { return GetPixelFormatName(f); }

// ---- Mono sources: unpacking and widening are exact -----------------------------------------

struct MonoCase {
    PixelFormatEnums format;
    unsigned bits;
    // Gets the samples of the whole image in one run, without knowing the width, so a bit-packed
    // line may begin in the middle of a byte.
    std::function<std::vector<uint8_t>(const std::vector<uint16_t>&)> pack;
};

// Builds the vector from an iterator range and keeps the low byte of each sample, so it suits only
// samples below 256.
std::vector<uint8_t> Unpacked8(const std::vector<uint16_t>& s) { return {s.begin(), s.end()}; }
// Two bytes per sample, low byte first, whatever the number of significant bits; 10-bit and 12-bit
// samples leave the top bits of the second byte zero.
std::vector<uint8_t> Unpacked16(const std::vector<uint16_t>& s) {
    std::vector<uint8_t> b;
    for (uint16_t v : s) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    }
    return b;
}

TEST(Convert, MonoSourcesToEveryTarget) {
    const MonoCase cases[] = {
        {PixelFormat_Mono8, 8, Unpacked8},
        {PixelFormat_Mono10, 10, Unpacked16},
        {PixelFormat_Mono12, 12, Unpacked16},
        {PixelFormat_Mono16, 16, Unpacked16},
        {PixelFormat_Mono10p, 10, [](auto& s) { return PackLsb(s, 10); }},
        {PixelFormat_Mono12p, 12, [](auto& s) { return PackLsb(s, 12); }},
        {PixelFormat_Mono12Packed, 12, [](auto& s) { return PackGigE(s, 12); }},
        {PixelFormat_Mono10Packed, 10, [](auto& s) { return PackGigE(s, 10); }},
        {PixelFormat_Mono4p, 4, [](auto& s) { return PackLsb(s, 4); }},
        {PixelFormat_Mono1p, 1, [](auto& s) { return PackLsb(s, 1); }},
    };
    // Odd widths put packed lines off byte boundaries.
    const std::pair<std::size_t, std::size_t> sizes[] = {{8, 4}, {5, 3}, {7, 5}, {1, 1}, {33, 2}};
    for (const MonoCase& c : cases) {
        for (auto [w, h] : sizes) {
            const auto samples = RandomSamples(w * h, c.bits, uint32_t(w * 31 + c.bits));
            const auto bytes = c.pack(samples);
            ImagePtr src = Make(c.format, w, h, bytes.data());
            // Make receives no length, so this confirms that packer and library agree on the
            // buffer size before pixels are compared. A 5x3 image of 10-bit packed samples has 150
            // bits and takes 19 bytes.
            ASSERT_EQ(src->GetSize(), bytes.size()) << Name(c.format);
            std::vector<Rgb> model;
            // A grey sample is modelled as a colour with three equal channels, which lets the same
            // Encode serve mono and colour sources.
            for (uint16_t v : samples) model.push_back({v, v, v});
            for (PixelFormatEnums t : kTargets) {
                ImagePtr out = src->Convert(t);
                // Grey of grey is the grey itself (the luma weights sum to one).
                EXPECT_EQ(Pixels<uint8_t>(out), Encode(model, c.bits, t))
                    << Name(c.format) << " -> " << Name(t) << " " << w << "x" << h;
            }
        }
    }
}

// The vectorised unpacking against the model at every width up to a few vector steps, with lines
// that start anywhere in the bit stream, and with padded lines that each start on a byte.
TEST(Convert, PackedMonoUnpackingAtEveryWidth) {
    const std::pair<PixelFormatEnums, unsigned> formats[] = {{PixelFormat_Mono10p, 10}, {PixelFormat_Mono12p, 12}};
    for (auto [format, bits] : formats)
        for (std::size_t w = 1; w <= 41; ++w) {
            // Several lines are needed to reach different starting bits: at width 1 with 10-bit
            // samples the five lines start at bits 0, 10, 20, 30 and 40, which are offsets 0, 2,
            // 4, 6 and 0 within a byte.
            const std::size_t h = 5;
            const auto samples = RandomSamples(w * h, bits, uint32_t(w * 13 + bits));
            const auto bytes = PackLsb(samples, bits);
            ImagePtr src = Make(format, w, h, bytes.data());
            std::vector<uint16_t> wide(samples.size());
            std::vector<uint8_t> narrow(samples.size());
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // Same scaling as in Encode, written out directly: 10-bit 0x3FF becomes 0xFFC0 in
                // the wide result and 0xFF in the narrow one.
                wide[i] = uint16_t(samples[i] << (16 - bits));
                narrow[i] = uint8_t(samples[i] >> (bits - 8));
            }
            ASSERT_EQ(Pixels<uint16_t>(src->Convert(PixelFormat_Mono16)), wide) << Name(format) << " width " << w;
            ASSERT_EQ(Pixels<uint8_t>(src->Convert(PixelFormat_Mono8)), narrow) << Name(format) << " width " << w;

            std::vector<uint8_t> padded;
            for (std::size_t y = 0; y < h; ++y) {
                // Packing each line by itself restarts the bit stream on a byte, unlike the single
                // run packed above, so both line layouts are checked against the same expected
                // samples.
                const auto line = PackLsb({samples.begin() + long(y * w), samples.begin() + long((y + 1) * w)}, bits);
                padded.insert(padded.end(), line.begin(), line.end());
                // The padding byte has all bits set, so a converter that runs on into it yields
                // wrong samples instead of harmless zeros.
                padded.push_back(0xFF);
            }
            detail::StreamBufferInfo info;
            // The structure only points into the vector, so padded must stay alive and must not
            // grow until the conversion below is done. The vector frees its own memory, which
            // leaves the callback passed to MakeStreamImage with nothing to do.
            info.buffer = padded.data();
            info.bufferSize = info.payloadSize = padded.size();
            info.width = w;
            info.height = h;
            // Counted in bytes per line; it has to match the single 0xFF appended to each line
            // above.
            info.paddingX = 1;
            info.pixelFormat = format;
            ASSERT_EQ(Pixels<uint16_t>(detail::MakeStreamImage(info, [] {})->Convert(PixelFormat_Mono16)), wide)
                << Name(format) << " padded, width " << w;
        }
}

TEST(Convert, ContainerBitsAboveTheSampleAreIgnored) {
    // Only the low 12 bits count: 0xF123 is read as 0x123, giving 0x1230 in 16 bits and 0x12 in 8.
    // 0xA000 has nothing but container bits and must become zero, and 0x0001 survives only in the
    // 16-bit result.
    const std::vector<uint16_t> raw = {0xF123, 0x0FFF, 0xA000, 0x0001};
    ImagePtr src = Make(PixelFormat_Mono12, 4, 1, raw.data());
    EXPECT_EQ(Pixels<uint16_t>(src->Convert(PixelFormat_Mono16)),
              (std::vector<uint16_t>{0x1230, 0xFFF0, 0x0000, 0x0010}));
    EXPECT_EQ(Pixels<uint8_t>(src->Convert(PixelFormat_Mono8)), (std::vector<uint8_t>{0x12, 0xFF, 0x00, 0x00}));
}

// ---- Colour sources ------------------------------------------------------------------------

TEST(Convert, ColorSourcesToEveryTarget) {
    struct Case {
        PixelFormatEnums format;
        // r and b are the positions of red and blue within a pixel. Green is at position 1 and
        // alpha, where there are four channels, at position 3 in each of these formats.
        int channels, r, b;
        unsigned bits;
    } cases[] = {
        {PixelFormat_RGB8, 3, 0, 2, 8},  {PixelFormat_BGR8, 3, 2, 0, 8},   {PixelFormat_RGBa8, 4, 0, 2, 8},
        {PixelFormat_BGRa8, 4, 2, 0, 8}, {PixelFormat_RGB16, 3, 0, 2, 16}, {PixelFormat_BGR16, 3, 2, 0, 16},
        {PixelFormat_RGB12, 3, 0, 2, 12}, {PixelFormat_RGB8Packed, 3, 0, 2, 8}, {PixelFormat_RGBa16, 4, 0, 2, 16},
        {PixelFormat_BGRa12, 4, 2, 0, 12},
    };
    const std::size_t w = 7, h = 3;
    for (const Case& c : cases) {
        const auto samples = RandomSamples(w * h * c.channels, c.bits, uint32_t(c.format));
        // Only 8-bit samples take one byte; the 12-bit ones sit in two-byte containers just like
        // the 16-bit ones.
        std::vector<uint8_t> bytes = c.bits == 8 ? Unpacked8(samples) : Unpacked16(samples);
        ImagePtr src = Make(c.format, w, h, bytes.data());
        std::vector<Rgb> model;
        std::vector<unsigned> alpha;
        for (std::size_t i = 0; i < w * h; ++i) {
            const uint16_t* p = samples.data() + i * c.channels;
            model.push_back({p[c.r], p[1], p[c.b]});
            // For three-channel sources the list stays empty, which tells Encode to expect opaque
            // alpha in the four-channel targets.
            if (c.channels == 4) alpha.push_back(p[3]);
        }
        for (PixelFormatEnums t : kTargets)  // the same format is a plain copy
            EXPECT_EQ(Pixels<uint8_t>(src->Convert(t)), t == c.format ? bytes : Encode(model, c.bits, t, alpha))
                << Name(c.format) << " -> " << Name(t);
    }
}

// ---- Bit-packed and planar colour ----------------------------------------------------------

enum class Packing { Lsb, Word32, Planar };

// Interleaved samples (3 or 4 a pixel) in the buffer layout of the format; planar lines carry
// 'planePadding' bytes each.
std::vector<uint8_t> PackColor(const std::vector<uint16_t>& s, std::size_t w, std::size_t h, unsigned bits,
                               Packing packing, std::size_t planePadding = 0) {
    std::vector<uint8_t> out;
    // Width and height play no part here: the lines follow each other in one bit stream with no
    // alignment between them.
    if (packing == Packing::Lsb) return PackLsb(s, bits);
    if (packing == Packing::Word32) {
        // This layout is fixed at three 10-bit samples per word, whatever bits says. The samples
        // 1, 2, 3 with the two top bits set make 0xC0300801, stored as the bytes 01 08 30 C0.
        for (std::size_t i = 0; i < w * h; ++i) {
            // The two top bits are unused: set them to show they are ignored.
            const uint32_t word = s[3 * i] | uint32_t(s[3 * i + 1]) << 10 | uint32_t(s[3 * i + 2]) << 20 | 3u << 30;
            for (int b = 0; b < 4; ++b) out.push_back(uint8_t(word >> (8 * b)));
        }
        return out;
    }
    // The planes follow one another whole, so the plane loop is the outermost one while the input
    // stays interleaved. With w = 5, plane 2 of the pixel at x = 2, y = 1 is sample (5 + 2) * 3 +
    // 2 = 23.
    for (std::size_t p = 0; p < 3; ++p)
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const uint16_t v = s[(y * w + x) * 3 + p];
                out.push_back(uint8_t(v));
                if (bits > 8) out.push_back(uint8_t(v >> 8));
            }
            // Padding follows each line of each plane, so one image row carries three times
            // planePadding bytes in total. The non-zero filler shows up in the result if it is
            // taken for a sample.
            out.insert(out.end(), planePadding, 0xEE);
        }
    return out;
}

struct RepackedCase {
    PixelFormatEnums format;
    // Positions of red and blue within the interleaved samples handed to PackColor; for planar
    // formats they are therefore plane numbers.
    int channels, r, b;
    unsigned bits;
    Packing packing;
};

const RepackedCase kRepacked[] = {
    {PixelFormat_RGB10p, 3, 0, 2, 10, Packing::Lsb},     {PixelFormat_RGB12p, 3, 0, 2, 12, Packing::Lsb},
    {PixelFormat_BGR10p, 3, 2, 0, 10, Packing::Lsb},     {PixelFormat_BGR12p, 3, 2, 0, 12, Packing::Lsb},
    {PixelFormat_RGBa10p, 4, 0, 2, 10, Packing::Lsb},    {PixelFormat_RGBa12p, 4, 0, 2, 12, Packing::Lsb},
    {PixelFormat_BGRa10p, 4, 2, 0, 10, Packing::Lsb},    {PixelFormat_BGRa12p, 4, 2, 0, 12, Packing::Lsb},
    {PixelFormat_RGB10p32, 3, 0, 2, 10, Packing::Word32}, {PixelFormat_RGB8_Planar, 3, 0, 2, 8, Packing::Planar},
    {PixelFormat_RGB10_Planar, 3, 0, 2, 10, Packing::Planar}, {PixelFormat_RGB12_Planar, 3, 0, 2, 12, Packing::Planar},
    {PixelFormat_RGB16_Planar, 3, 0, 2, 16, Packing::Planar},
};

TEST(Convert, PackedAndPlanarColorToEveryTarget) {
    // Odd widths end bit-packed lines off byte boundaries.
    const std::pair<std::size_t, std::size_t> sizes[] = {{7, 3}, {4, 2}, {1, 1}, {5, 5}, {33, 2}};
    for (const RepackedCase& c : kRepacked)
        for (auto [w, h] : sizes) {
            const auto samples = RandomSamples(w * h * std::size_t(c.channels), c.bits, uint32_t(c.format * 7 + w));
            // No plane padding is given, so planar lines are contiguous here; the padded layouts
            // have a test of their own below.
            const auto bytes = PackColor(samples, w, h, c.bits, c.packing);
            ImagePtr src = Make(c.format, w, h, bytes.data());
            // Compares the library's idea of the image size with the packed bytes, since Make
            // takes the pointer without a length. A 7x3 image of RGB12p has 756 bits and takes 95
            // bytes.
            ASSERT_EQ(src->GetSize(), bytes.size()) << Name(c.format);
            std::vector<Rgb> model;
            std::vector<unsigned> alpha;
            for (std::size_t i = 0; i < w * h; ++i) {
                const uint16_t* p = samples.data() + i * std::size_t(c.channels);
                model.push_back({p[c.r], p[1], p[c.b]});
                if (c.channels == 4) alpha.push_back(p[3]);
            }
            for (PixelFormatEnums t : kTargets)
                EXPECT_EQ(Pixels<uint8_t>(src->Convert(t)), Encode(model, c.bits, t, alpha))
                    << Name(c.format) << " -> " << Name(t) << " " << w << "x" << h;
        }
}

// Lines with padding: a packed line starts on its own byte; a planar image's padding is shared
// by its three planes.
TEST(Convert, PaddedPackedAndPlanarLines) {
    // The bytes are taken by non-const reference because the image is built on the caller's own
    // buffer. The caller has to keep that vector alive for as long as it uses the returned image.
    auto stream = [](PixelFormatEnums f, std::size_t w, std::size_t h, std::size_t paddingX, std::vector<uint8_t>& bytes) {
        detail::StreamBufferInfo info;
        info.buffer = bytes.data();
        info.bufferSize = info.payloadSize = bytes.size();
        info.width = w;
        info.height = h;
        info.paddingX = paddingX;
        info.pixelFormat = f;
        return detail::MakeStreamImage(info, [] {});
    };
    const std::size_t w = 5, h = 3;
    // At five pixels the two formats end a line differently: RGB12p needs 180 bits and leaves half
    // a byte unused before the padding, while BGRa10p needs 200 bits and ends exactly on a byte.
    for (PixelFormatEnums f : {PixelFormat_RGB12p, PixelFormat_BGRa10p}) {
        const auto* info = GetPixelFormatInfo(f);
        const auto samples = RandomSamples(w * h * info->channels, info->bitsPerSample, 21);
        std::vector<uint8_t> padded;
        for (std::size_t y = 0; y < h; ++y) {
            const std::vector<uint16_t> line(samples.begin() + long(y * w * info->channels),
                                             samples.begin() + long((y + 1) * w * info->channels));
            const auto packed = PackLsb(line, info->bitsPerSample);
            padded.insert(padded.end(), packed.begin(), packed.end());
            // Two filler bytes per line, matching the paddingX of 2 passed to stream below.
            padded.insert(padded.end(), {0xAB, 0xCD});
        }
        // The reference is the same image packed without any gaps, in which RGB12p lines start in
        // mid-byte. Equal output shows that line starts are found correctly in both layouts.
        const auto unpadded = PackLsb(samples, info->bitsPerSample);
        EXPECT_EQ(Pixels<uint8_t>(stream(f, w, h, 2, padded)->Convert(PixelFormat_RGB16)),
                  Pixels<uint8_t>(Make(f, w, h, unpadded.data())->Convert(PixelFormat_RGB16))) << Name(f);
    }
    const auto samples = RandomSamples(w * h * 3, 8, 22);
    // One byte after each plane line makes three per image row, which is why paddingX is 3 in the
    // next check. The buffer is (5 + 1) * 3 * 3 = 54 bytes.
    auto planar = PackColor(samples, w, h, 8, Packing::Planar, 1);
    EXPECT_EQ(Pixels<uint8_t>(stream(PixelFormat_RGB8_Planar, w, h, 3, planar)->Convert(PixelFormat_RGB8)),
              std::vector<uint8_t>(samples.begin(), samples.end()));
    // Padding that three planes cannot share is refused.
    std::vector<uint8_t> odd(planar.size() + 16);
    // A paddingX of 1 does not divide by three. The buffer holds 70 bytes where (15 + 1) * 3 = 48
    // would do, so a short buffer cannot be what causes the exception. It may come from building
    // the image or from converting it; either passes.
    EXPECT_THROW(stream(PixelFormat_RGB8_Planar, w, h, 1, odd)->Convert(PixelFormat_RGB8), Korvantis::Exception);
}

// The vectorised red-blue swap against the straightforward one, at every width up to a few
// vector steps and on an image large enough to be split between threads.
TEST(Convert, RedBlueSwapAtEveryWidth) {
    std::vector<std::pair<std::size_t, std::size_t>> sizes;
    for (std::size_t w = 1; w <= 53; ++w) sizes.push_back({w, 3});
    sizes.push_back({641, 129});
    for (auto [w, h] : sizes) {
        const auto rgb = RandomBytes(w * h * 3, uint32_t(w));
        std::vector<uint8_t> bgr(rgb.size());
        // Steps through whole pixels in bytes. The line structure can be ignored because the lines
        // have no padding between them.
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            bgr[i] = rgb[i + 2];
            bgr[i + 1] = rgb[i + 1];
            bgr[i + 2] = rgb[i];
        }
        ImagePtr src = Make(PixelFormat_RGB8, w, h, rgb.data());
        ASSERT_EQ(Pixels<uint8_t>(src->Convert(PixelFormat_BGR8)), bgr) << w << "x" << h;
        // The swap is its own inverse, so the two buffers simply change roles to check the
        // opposite direction.
        ASSERT_EQ(Pixels<uint8_t>(Make(PixelFormat_BGR8, w, h, bgr.data())->Convert(PixelFormat_RGB8)), rgb) << w << "x" << h;
    }
}

TEST(Convert, RoundTripsThroughWiderFormatsAreLossless) {
    const auto bytes = RandomBytes(9 * 4 * 3, 11);
    ImagePtr rgb = Make(PixelFormat_RGB8, 9, 4, bytes.data());
    // An 8-bit value shifted up by eight and truncated back is unchanged, and added alpha is
    // dropped on the way back, so each of these detours must return the exact input bytes.
    for (PixelFormatEnums via : {PixelFormat_BGR8, PixelFormat_RGBa8, PixelFormat_BGRa8, PixelFormat_RGB16, PixelFormat_BGR16})
        EXPECT_EQ(Pixels<uint8_t>(rgb->Convert(via)->Convert(PixelFormat_RGB8)), bytes) << Name(via);
    const auto mono = RandomBytes(9 * 4, 12);
    ImagePtr grey = Make(PixelFormat_Mono8, 9, 4, mono.data());
    // Through the colour formats this depends on Luma-style weights that sum to one: three equal
    // channels must give back exactly the grey they came from.
    for (PixelFormatEnums via : {PixelFormat_Mono16, PixelFormat_RGB8, PixelFormat_BGRa8, PixelFormat_RGB16})
        EXPECT_EQ(Pixels<uint8_t>(grey->Convert(via)->Convert(PixelFormat_Mono8)), mono) << Name(via);
}

// ---- YUV sources ---------------------------------------------------------------------------

Rgb YuvReference(int y, int u, int v, bool studio, bool bt709) {
    // Chroma is stored with an offset of 128, so 128 means no colour and the differences run from
    // -128 to 127.
    double Y = y, U = u - 128.0, V = v - 128.0;
    double r, g, b;
    // The full-range branch uses fixed BT.601 factors and does not look at bt709: 1.402 is 2 * (1
    // - 0.299) and 1.772 is 2 * (1 - 0.114).
    if (!studio) {
        r = Y + 1.402 * V;
        g = Y - 0.344136 * U - 0.714136 * V;
        b = Y + 1.772 * U;
    } else {
        // Studio range puts luma in 16 to 235 and chroma in a span of 224 around 128. The factors
        // stretch both to 255 levels: Y = 16 gives 0 and Y = 235 gives 255.
        const double k = 255.0 / 219.0 * (Y - 16), c = 255.0 / 224.0;
        const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114, kg = 1 - kr - kb;
        r = k + c * 2 * (1 - kr) * V;
        b = k + c * 2 * (1 - kb) * U;
        // Green follows from solving Y = kr * R + kg * G + kb * B for G with the red and blue
        // formulas above, hence the division by kg.
        g = k - c * (2 * kb * (1 - kb) / kg * U + 2 * kr * (1 - kr) / kg * V);
    }
    // Random input often lies outside the RGB cube, so limiting is part of the expected result.
    // The bounds are long because lround returns long and std::clamp needs one common type.
    auto clamp = [](double x) { return unsigned(std::clamp(std::lround(x), 0L, 255L)); };
    return {clamp(r), clamp(g), clamp(b)};
}

TEST(Convert, YuvAndYCbCrAgainstFloatingPointReference) {
    struct Case {
        PixelFormatEnums format;
        int bytesPerTwo;  // bytes of two pixels
        // The rows below fill just the first four entries; the other two are zero and are not read
        // by the loop.
        std::array<int, 6> order;  // positions of Y0, U, Y1, V (422) or U, Y, V (444) within a group
        bool studio, bt709;
    } cases[] = {
        {PixelFormat_YUV422_8, 4, {0, 1, 2, 3}, false, false},
        {PixelFormat_YCbCr422_8, 4, {0, 1, 2, 3}, false, false},
        {PixelFormat_YUV422_8_UYVY, 4, {1, 0, 3, 2}, false, false},
        {PixelFormat_YUV422Packed, 4, {1, 0, 3, 2}, false, false},
        {PixelFormat_YCbCr601_422_8, 4, {0, 1, 2, 3}, true, false},
        {PixelFormat_YCbCr709_422_8_CbYCrY, 4, {1, 0, 3, 2}, true, true},
    };
    // The width is even, so each line consists of whole two-pixel groups and the loop can run over
    // the image as one sequence without regard to line ends.
    const std::size_t w = 6, h = 3;
    for (const Case& c : cases) {
        const auto bytes = RandomBytes(w * h * 2, uint32_t(c.format));
        ImagePtr src = Make(c.format, w, h, bytes.data());
        const auto out = Pixels<uint8_t>(src->Convert(PixelFormat_RGB8));
        for (std::size_t i = 0; i < w * h; i += 2) {
            // Two bytes per pixel: the group that starts at pixel 4 begins at byte 8.
            const uint8_t* g = bytes.data() + i * 2;
            const int y0 = g[c.order[0]], u = g[c.order[1]], y1 = g[c.order[2]], v = g[c.order[3]];
            for (int k = 0; k < 2; ++k) {
                // Both pixels of a group share one U and V and differ only in Y. The comparison
                // allows one level of difference, as rounding in the conversion may fall on the
                // other side of the floating-point result.
                const Rgb ref = YuvReference(k ? y1 : y0, u, v, c.studio, c.bt709);
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(int(out[(i + k) * 3 + ch]), int(ref[ch]), 1) << Name(c.format) << " pixel " << i + k;
            }
        }
    }
    // 4:4:4 in Y Cb Cr order; grey input stays grey.
    const uint8_t ycc[] = {100, 128, 128, 16, 128, 128};
    // Chroma of 128 adds nothing, so each channel equals Y. The second pixel stays at 16 instead
    // of becoming 0, which also pins this format to full range.
    EXPECT_EQ(Pixels<uint8_t>(Make(PixelFormat_YCbCr8, 2, 1, ycc)->Convert(PixelFormat_RGB8)),
              (std::vector<uint8_t>{100, 100, 100, 16, 16, 16}));
}

// Every YUV layout, odd widths included: a partial group at the end of a line holds
// ceil(bytes * k / pixels) bytes for its k pixels, and chroma it lacks is the previous group's
// (neutral when the line has no full group).
struct YuvLayout {
    PixelFormatEnums format;
    // Pixels and bytes of one complete group; a line may end with only part of one.
    int pixels, bytes;
    // Byte position of Y for each pixel of the group. Layouts with fewer than four pixels leave
    // the remaining entries zero, and YuvPixels does not read them.
    std::array<int, 4> y;
    int u, v;
    bool studio, bt709;
};

const YuvLayout kYuvLayouts[] = {
    {PixelFormat_YUV422_8, 2, 4, {0, 2}, 1, 3, false, false},
    {PixelFormat_YUV422_8_UYVY, 2, 4, {1, 3}, 0, 2, false, false},
    {PixelFormat_YCbCr709_422_8, 2, 4, {0, 2}, 1, 3, true, true},
    {PixelFormat_YUV8_UYV, 1, 3, {1}, 0, 2, false, false},
    {PixelFormat_YCbCr8, 1, 3, {0}, 1, 2, false, false},
    {PixelFormat_YCbCr601_8_CbYCr, 1, 3, {1}, 0, 2, true, false},
    {PixelFormat_YCbCr709_8_CbYCr, 1, 3, {1}, 0, 2, true, true},
    {PixelFormat_YUV411_8_UYYVYY, 4, 6, {1, 2, 4, 5}, 0, 3, false, false},
    {PixelFormat_YCbCr411_8_CbYYCrYY, 4, 6, {1, 2, 4, 5}, 0, 3, false, false},
    {PixelFormat_YCbCr601_411_8_CbYYCrYY, 4, 6, {1, 2, 4, 5}, 0, 3, true, false},
    {PixelFormat_YCbCr709_411_8_CbYYCrYY, 4, 6, {1, 2, 4, 5}, 0, 3, true, true},
    {PixelFormat_YCbCr411_8, 4, 6, {0, 1, 3, 4}, 2, 5, false, false},
};

// Y, U, V of every pixel of a line of the layout.
std::vector<std::array<int, 3>> YuvPixels(const YuvLayout& l, const uint8_t* line, std::size_t w) {
    std::vector<std::array<int, 3>> out;
    // Declared outside the loop so that chroma carries over from group to group. Since the
    // function handles one line per call, nothing carries over from the line above.
    int u = 128, v = 128;
    for (std::size_t x = 0; x < w; x += std::size_t(l.pixels)) {
        const std::size_t k = std::min<std::size_t>(std::size_t(l.pixels), w - x);
        // Rounds up the share of the group's bytes that k pixels get. In UYYVYY at width 5 the
        // last group has k = 1 and (6 + 3) / 4 = 2 bytes: U and one Y are there, but V at position
        // 3 is not and keeps the value of the first group.
        const std::size_t avail = (std::size_t(l.bytes) * k + std::size_t(l.pixels) - 1) / std::size_t(l.pixels);
        const uint8_t* g = line + x / std::size_t(l.pixels) * std::size_t(l.bytes);
        if (std::size_t(l.u) < avail) u = g[l.u];
        if (std::size_t(l.v) < avail) v = g[l.v];
        // The Y of each pixel lies within the available bytes for the layouts in the table: three
        // pixels of UYYVYY have five bytes, and the third Y is at position 4.
        for (std::size_t j = 0; j < k; ++j) out.push_back({g[l.y[j]], u, v});
    }
    return out;
}

TEST(Convert, EveryYuvLayoutAgainstFloatingPointReferenceAtOddWidths) {
    for (const YuvLayout& l : kYuvLayouts)
        for (std::size_t w : {1u, 2u, 3u, 5u, 6u, 8u, 13u}) {
            const std::size_t h = 3;
            // Each line is rounded up to whole bytes, which agrees with the partial groups of
            // YuvPixels: 5 pixels at 12 bits are 60 bits, so 8 bytes, made of one group of 6 and a
            // rest of 2.
            const std::size_t line = (w * GetPixelFormatBitsPerPixel(l.format) + 7) / 8;
            const auto bytes = RandomBytes(line * h, uint32_t(l.format * 17 + w));
            ImagePtr src = Make(l.format, w, h, bytes.data());
            ASSERT_EQ(src->GetSize(), bytes.size()) << Name(l.format);
            const auto rgb = Pixels<uint8_t>(src->Convert(PixelFormat_RGB8));
            const auto grey = Pixels<uint8_t>(src->Convert(PixelFormat_Mono8));
            for (std::size_t y = 0; y < h; ++y) {
                const auto px = YuvPixels(l, bytes.data() + y * line, w);
                for (std::size_t x = 0; x < w; ++x) {
                    const std::size_t i = y * w + x;
                    const Rgb ref = YuvReference(px[x][0], px[x][1], px[x][2], l.studio, l.bt709);
                    for (int ch = 0; ch < 3; ++ch)
                        EXPECT_NEAR(int(rgb[i * 3 + std::size_t(ch)]), int(ref[std::size_t(ch)]), 1)
                            << Name(l.format) << " width " << w << " pixel " << i;
                    // Grey is the pixel's own Y, expanded to full range for studio range.
                    const long expect = l.studio ? std::clamp(std::lround((px[x][0] - 16) * 255.0 / 219.0), 0L, 255L)
                                                 : long(px[x][0]);
                    // Grey must match exactly, while colour may be off by one. For studio range a
                    // Y of 100 gives 84 * 255 / 219 = 97.8 and so 98.
                    EXPECT_EQ(long(grey[i]), expect) << Name(l.format) << " width " << w << " pixel " << i;
                }
            }
        }
}

TEST(Convert, GreyOfYCbCrIsItsOwnLuma) {
    // Pure red in BT.709 studio range: Y = 16 + 219 * 0.2126, Cb = 128 - 112 * 0.2126 / 0.9278,
    // Cr = 240. Its grey is its luma, 55, not the BT.601 luma of its RGB (77).
    const uint8_t red709[] = {102, 63, 240};  // Cb Y Cr
    // The middle byte alone decides the result: (63 - 16) * 255 / 219 = 54.7, rounded to 55.
    EXPECT_EQ(Pixels<uint8_t>(Make(PixelFormat_YCbCr709_8_CbYCr, 1, 1, red709)->Convert(PixelFormat_Mono8)),
              std::vector<uint8_t>{55});
    const auto bytes = RandomBytes(8 * 3 * 2, 4);
    ImagePtr src = Make(PixelFormat_YCbCr601_422_8, 8, 3, bytes.data());
    const auto grey8 = Pixels<uint8_t>(src->Convert(PixelFormat_Mono8));
    const auto grey16 = Pixels<uint16_t>(src->Convert(PixelFormat_Mono16));
    // The 16-bit grey is the rounded 8-bit grey moved up by eight bits, so its low byte is zero
    // and it carries no extra precision from the range expansion.
    for (std::size_t i = 0; i < grey8.size(); ++i) EXPECT_EQ(grey16[i], grey8[i] << 8) << i;
}

// ---- Demosaicing ---------------------------------------------------------------------------

// Straightforward per-pixel reference of each algorithm, on a mosaic with reflected borders.
struct Mosaic {
    std::vector<int> v;
    int w, h;
    BayerPattern p;
    // Reflects about the border sample without repeating it: for n = 5, -1 becomes 1 and 5 becomes
    // 3. Both reflections keep an index odd or even, so for n above 1 a mirrored neighbour has the
    // colour the Bayer pattern would have had there.
    static int Mirror(int i, int n) {
        // With a single sample the loop below would swing between -1 and 1 forever, so this case
        // has to return first.
        if (n == 1) return 0;
        // One reflection is not enough for tiny images: with n = 2, index 3 becomes -1 and needs a
        // second pass to reach 1.
        while (i < 0 || i >= n) {
            if (i < 0) i = -i;
            if (i >= n) i = 2 * n - 2 - i;
        }
        return i;
    }
    int at(int x, int y) const { return v[std::size_t(Mirror(y, h) * w + Mirror(x, w))]; }
    // 0 red, 1 green, 2 blue
    int color(int x, int y) const {
        // Indexed by pattern, then row parity, then column parity. RG has red and green in even
        // rows, green and blue in odd ones. The order of the four blocks must follow the numbering
        // of k below: RG, GR, GB, BG.
        static const int table[4][2][2] = {{{0, 1}, {1, 2}}, {{1, 0}, {2, 1}}, {{1, 2}, {0, 1}}, {{2, 1}, {1, 0}}};
        const int k = p == BayerPattern::RG ? 0 : p == BayerPattern::GR ? 1 : p == BayerPattern::GB ? 2 : 3;
        return table[k][Mirror(y, h) & 1][Mirror(x, w) & 1];
    }
    // The red/blue colour of row y.
    int rowColor(int y) const {
        const int k = p == BayerPattern::RG ? 0 : p == BayerPattern::GR ? 1 : p == BayerPattern::GB ? 2 : 3;
        // Needed at green sites, where the pixel's own colour does not tell whether its horizontal
        // neighbours are red or blue. The rows are numbered by the same k as in color().
        static const int table[4][2] = {{0, 2}, {0, 2}, {2, 0}, {2, 0}};
        return table[k][Mirror(y, h) & 1];
    }
};

int Clamp(int v, int m) { return std::clamp(v, 0, m); }
// n / d rounded to nearest, halves up.
int RoundedDiv(int n, int d) { return int(std::floor(double(n) / d + 0.5)); }

// Computes one output pixel at the depth of the mosaic. The green plane is read only by the
// two-pass branch at the end, so callers pass an empty vector for the other algorithms.
Rgb ReferencePixel(const Mosaic& m, const std::vector<int>& green, int x, int y, ColorProcessingAlgorithm a, int maxV) {
    auto A = [&](int dx, int dy) { return m.at(x + dx, y + dy); };
    auto G = [&](int dx, int dy) { return green[std::size_t(Mosaic::Mirror(y + dy, m.h) * m.w + Mosaic::Mirror(x + dx, m.w))]; };
    const int c = m.color(x, y);
    // The colour of the row's red/blue sites, and the other one.
    const int rowColor = m.rowColor(y);
    // Swaps red and blue, since 2 - 0 = 2 and 2 - 2 = 0.
    const int other = 2 - rowColor;
    // Left uninitialised because each branch sets all three: at a red or blue site c equals
    // rowColor, so c, 1 and other are three different indices.
    int out[3];
    const bool xs = c != 1;
    if (a == NEAREST_NEIGHBOR) {
        // Even positions look forward and odd ones back, so the four pixels of a 2x2 block draw on
        // that same block. In the last column of an odd width the step forward is mirrored to the
        // column before.
        const int dxo = (Mosaic::Mirror(x, m.w) % 2 == 0) ? 1 : -1, dyc = (Mosaic::Mirror(y, m.h) % 2 == 0) ? 1 : -1;
        if (xs) {
            out[c] = A(0, 0);
            out[1] = (A(dxo, 0) + A(0, dyc) + 1) >> 1;
            out[other] = A(dxo, dyc);
        } else {
            out[1] = A(0, 0);
            out[rowColor] = A(dxo, 0);
            out[other] = A(0, dyc);
        }
    } else if (a == BILINEAR) {
        if (xs) {
            out[c] = A(0, 0);
            // Adding 2 before the shift rounds the average of four to nearest, with halves going
            // up; the averages of two add 1 for the same reason.
            out[1] = (A(0, -1) + A(0, 1) + A(-1, 0) + A(1, 0) + 2) >> 2;
            out[other] = (A(-1, -1) + A(1, -1) + A(-1, 1) + A(1, 1) + 2) >> 2;
        } else {
            out[1] = A(0, 0);
            out[rowColor] = (A(-1, 0) + A(1, 0) + 1) >> 1;
            out[other] = (A(0, -1) + A(0, 1) + 1) >> 1;
        }
    } else if (a == HQ_LINEAR) {
        const int cc = A(0, 0), far4 = A(0, -2) + A(0, 2) + A(-2, 0) + A(2, 0);
        const int diag = A(-1, -1) + A(1, -1) + A(-1, 1) + A(1, 1);
        if (xs) {
            out[c] = cc;
            // The weights add up to the divisor, 4 + 8 - 4 = 8, so flat areas keep their value.
            // The negative ones can push the sum below zero or above the maximum, so the result is
            // limited to 0..maxV.
            out[1] = Clamp((4 * cc + 2 * (A(0, -1) + A(0, 1) + A(-1, 0) + A(1, 0)) - far4 + 4) >> 3, maxV);
            out[other] = Clamp((12 * cc + 4 * diag - 3 * far4 + 8) >> 4, maxV);
        } else {
            const int ew = A(-2, 0) + A(2, 0), ns = A(0, -2) + A(0, 2);
            out[1] = cc;
            // These weights sum to 10 + 16 - 8 - 4 + 2 = 16. The far samples along the direction
            // of the interpolated neighbours count negatively and the others positively, so ew and
            // ns trade places in the next line.
            out[rowColor] = Clamp((10 * cc + 8 * (A(-1, 0) + A(1, 0)) - 2 * diag - 2 * ew + ns + 8) >> 4, maxV);
            out[other] = Clamp((10 * cc + 8 * (A(0, -1) + A(0, 1)) - 2 * diag - 2 * ns + ew + 8) >> 4, maxV);
        }
    } else {  // two-pass: colour differences to the green plane
        const int g = G(0, 0);
        out[1] = g;
        if (xs) {
            out[c] = A(0, 0);
            // Sum of colour minus green at the four diagonal sites, which hold the other colour.
            // Keeping it undivided leaves a single rounding in the next line: g = 100 and d = -7
            // give 393 / 4, so 98.
            const int d = A(-1, -1) - G(-1, -1) + A(1, -1) - G(1, -1) + A(-1, 1) - G(-1, 1) + A(1, 1) - G(1, 1);
            out[other] = Clamp(RoundedDiv(4 * g + d, 4), maxV);
        } else {
            out[rowColor] = Clamp(RoundedDiv(2 * g + A(-1, 0) - G(-1, 0) + A(1, 0) - G(1, 0), 2), maxV);
            out[other] = Clamp(RoundedDiv(2 * g + A(0, -1) - G(0, -1) + A(0, 1) - G(0, 1), 2), maxV);
        }
    }
    return {unsigned(out[0]), unsigned(out[1]), unsigned(out[2])};
}

// First pass of the two-pass algorithms: a complete green plane, limited to 0..maxV, which
// ReferencePixel then uses as its base. Anything other than EDGE_SENSING takes the directional
// branch.
std::vector<int> ReferenceGreen(const Mosaic& m, ColorProcessingAlgorithm a, int maxV) {
    std::vector<int> g(m.v.size());
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            auto A = [&](int dx, int dy) { return m.at(x + dx, y + dy); };
            int v;
            if (m.color(x, y) == 1) v = A(0, 0);
            else if (a == EDGE_SENSING) {
                // Interpolates along the direction that changes less, so as not to average across
                // an edge. With 10 and 12 beside the pixel and 50 and 90 above and below, dh = 2
                // is less than dv = 40 and green becomes 11.
                const int dh = std::abs(A(-1, 0) - A(1, 0)), dv = std::abs(A(0, -1) - A(0, 1));
                v = dh < dv ? (A(-1, 0) + A(1, 0) + 1) >> 1
                  : dv < dh ? (A(0, -1) + A(0, 1) + 1) >> 1
                            : (A(-1, 0) + A(1, 0) + A(0, -1) + A(0, 1) + 2) >> 2;
            } else {
                // Curvature of the pixel's own colour along each axis. It counts towards the
                // gradient and also corrects the green average.
                const int lh = 2 * A(0, 0) - A(-2, 0) - A(2, 0), lv = 2 * A(0, 0) - A(0, -2) - A(0, 2);
                const int gh = std::abs(A(-1, 0) - A(1, 0)) + std::abs(lh), gv = std::abs(A(0, -1) - A(0, 1)) + std::abs(lv);
                // Each value is four times the estimate for its direction, so one is divided by 4
                // and the sum of both by 8. With 100 here, 90 two sites away and 50 on both sides,
                // vh = 200 + 20 = 220 and green is 55.
                const int vh = 2 * (A(-1, 0) + A(1, 0)) + lh, vv = 2 * (A(0, -1) + A(0, 1)) + lv;
                v = Clamp(gh < gv ? (vh + 2) >> 2 : gv < gh ? (vv + 2) >> 2 : (vh + vv + 4) >> 3, maxV);
            }
            g[std::size_t(y * m.w + x)] = v;
        }
    return g;
}

// NO_COLOR_PROCESSING is left out because it does not interpolate, so the reference has no branch
// for it; it is tested separately below.
const ColorProcessingAlgorithm kAlgorithms[] = {NEAREST_NEIGHBOR, BILINEAR, EDGE_SENSING, HQ_LINEAR, DIRECTIONAL_FILTER};
const std::pair<PixelFormatEnums, BayerPattern> kPatterns8[] = {
    {PixelFormat_BayerRG8, BayerPattern::RG}, {PixelFormat_BayerGR8, BayerPattern::GR},
    {PixelFormat_BayerGB8, BayerPattern::GB}, {PixelFormat_BayerBG8, BayerPattern::BG}};

TEST(Demosaic, EveryAlgorithmAndPatternMatchesTheReference) {
    // Small sizes exercise the borders, wider ones the vectorised interiors and their tails,
    // taller ones the bands that threads share.
    const std::pair<int, int> sizes[] = {{9, 7}, {16, 6}, {3, 3}, {2, 5}, {1, 4}, {67, 9}, {50, 5}, {21, 3}, {35, 70}};
    for (auto [fmt, pattern] : kPatterns8)
        for (auto [w, h] : sizes) {
            const auto bytes = RandomBytes(std::size_t(w * h), uint32_t(w * 100 + h + int(fmt)));
            // The samples are widened to int because the reference formulas subtract them and need
            // negative intermediate results.
            Mosaic m{{bytes.begin(), bytes.end()}, w, h, pattern};
            ImagePtr src = Make(fmt, std::size_t(w), std::size_t(h), bytes.data());
            for (ColorProcessingAlgorithm a : kAlgorithms) {
                // Built once per image and algorithm, as the second pass reads green values of
                // neighbouring pixels too.
                const std::vector<int> green =
                    (a == EDGE_SENSING || a == DIRECTIONAL_FILTER) ? ReferenceGreen(m, a, 255) : std::vector<int>();
                std::vector<Rgb> model;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) model.push_back(ReferencePixel(m, green, x, y, a, 255));
                for (PixelFormatEnums t : {PixelFormat_RGB8, PixelFormat_BGRa8, PixelFormat_RGB16, PixelFormat_Mono8})
                    EXPECT_EQ(Pixels<uint8_t>(src->Convert(t, a)), Encode(model, 8, t))
                        << Name(fmt) << " " << w << "x" << h << " algorithm " << a << " -> " << Name(t);
            }
        }
}

TEST(Demosaic, SixteenBitAndPackedMosaics) {
    const int w = 10, h = 6;
    for (auto [fmt, bits, pattern] : {std::tuple{PixelFormat_BayerGB16, 16u, BayerPattern::GB},
                                      std::tuple{PixelFormat_BayerRG12, 12u, BayerPattern::RG},
                                      std::tuple{PixelFormat_BayerBG12p, 12u, BayerPattern::BG},
                                      std::tuple{PixelFormat_BayerGR10p, 10u, BayerPattern::GR}}) {
        // Ten samples of 10 bits make 100 bits, so every second line of the BayerGR10p image
        // starts in the middle of a byte, while the 12-bit packed lines take exactly 15 bytes.
        const auto samples = RandomSamples(std::size_t(w * h), bits, bits);
        const PixelFormatInfo* info = GetPixelFormatInfo(fmt);
        const auto bytes = info->packing == PixelPacking::Unpacked ? Unpacked16(samples) : PackLsb(samples, bits);
        ImagePtr src = Make(fmt, w, h, bytes.data());
        Mosaic m{{samples.begin(), samples.end()}, w, h, pattern};
        for (ColorProcessingAlgorithm a : kAlgorithms) {
            // Limits apply at the depth of the mosaic, such as 1023 for 10 bits. Interpolation is
            // thus expected at full depth, with the scaling to the target left to Encode at the
            // end.
            const int maxV = int((1u << bits) - 1);
            const std::vector<int> green =
                (a == EDGE_SENSING || a == DIRECTIONAL_FILTER) ? ReferenceGreen(m, a, maxV) : std::vector<int>();
            std::vector<Rgb> model;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) model.push_back(ReferencePixel(m, green, x, y, a, maxV));
            for (PixelFormatEnums t : {PixelFormat_RGB16, PixelFormat_BGR8, PixelFormat_Mono16})
                EXPECT_EQ(Pixels<uint8_t>(src->Convert(t, a)), Encode(model, bits, t)) << Name(fmt) << " " << a << " " << Name(t);
        }
    }
}

// A mosaic of one flat colour demosaics back to that colour everywhere, whatever the algorithm.
TEST(Demosaic, FlatColorIsReproducedExactly) {
    const int w = 12, h = 8;
    // The channels differ widely, so a mix-up of colours or a leftover correction shows. For
    // HQ_LINEAR the green at a red site is (4 * 200 + 2 * 360 - 800 + 4) >> 3 = 90, as the red
    // terms cancel.
    const Rgb color = {200, 90, 30};
    for (auto [fmt, pattern] : kPatterns8) {
        // Only its color() is used, to find which channel each site samples; the zero values are
        // never read.
        Mosaic shape{std::vector<int>(std::size_t(w * h)), w, h, pattern};
        std::vector<uint8_t> bytes(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) bytes[std::size_t(y * w + x)] = uint8_t(color[std::size_t(shape.color(x, y))]);
        ImagePtr src = Make(fmt, w, h, bytes.data());
        for (ColorProcessingAlgorithm a : kAlgorithms) {
            const auto out = Pixels<uint8_t>(src->Convert(PixelFormat_RGB8, a));
            for (std::size_t i = 0; i < out.size(); i += 3)
                ASSERT_EQ((Rgb{out[i], out[i + 1], out[i + 2]}), color) << Name(fmt) << " algorithm " << a << " at " << i / 3;
        }
    }
}

TEST(Demosaic, ThreadedResultEqualsSingleThreaded) {
    const std::size_t w = 301, h = 517;
    const auto bytes = RandomBytes(w * h, 99);
    ImagePtr src = Make(PixelFormat_BayerGR8, w, h, bytes.data());
    for (ColorProcessingAlgorithm a : kAlgorithms) {
        detail::SetImageProcessingThreads(1);
        const auto single = Pixels<uint8_t>(src->Convert(PixelFormat_BGR8, a));
        // The thread setting outlasts the call, so each round has to set it again. Ending on 0
        // keeps later tests from running with the setting of 1.
        detail::SetImageProcessingThreads(0);
        EXPECT_EQ(Pixels<uint8_t>(src->Convert(PixelFormat_BGR8, a)), single) << a;
    }
}

TEST(Demosaic, NoColorProcessingKeepsTheRawMosaic) {
    const auto bytes = RandomBytes(6 * 4, 5);
    ImagePtr src = Make(PixelFormat_BayerBG8, 6, 4, bytes.data());
    EXPECT_EQ(Pixels<uint8_t>(src->Convert(PixelFormat_Mono8, NO_COLOR_PROCESSING)), bytes);
    const auto rgb = Pixels<uint8_t>(src->Convert(PixelFormat_RGB8, NO_COLOR_PROCESSING));
    // Index 3 * i + 1 is the green byte of pixel i, which must hold the raw mosaic sample whatever
    // colour its site has.
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(rgb[3 * i + 1], bytes[i]);
}

// ---- Refusals ------------------------------------------------------------------------------

TEST(Convert, UnsupportedPairsFailNamingBothFormats) {
    const std::pair<PixelFormatEnums, PixelFormatEnums> pairs[] = {
        {PixelFormat_Mono8, PixelFormat_Mono12p}, {PixelFormat_Coord3D_ABC32f, PixelFormat_RGB8},
        {PixelFormat_RGB8, PixelFormat_YUV422_8}, {PixelFormat_RGB565p, PixelFormat_Mono8},
        {PixelFormat_YCbCr422_10, PixelFormat_RGB8}};
    for (auto [from, to] : pairs) {
        // The pixel values do not matter, since only the refusal is examined, so no data is
        // supplied.
        ImagePtr src = Make(from, 4, 2, nullptr);
        try {
            src->Convert(to);
            // Reached only if Convert returns normally. ADD_FAILURE records the pair and lets the
            // loop go on to the next one.
            ADD_FAILURE() << Name(from) << " -> " << Name(to);
        } catch (const Korvantis::Exception& e) {
            EXPECT_EQ(e.GetError(), KORV_ERR_NOT_IMPLEMENTED);
            const std::string message = e.GetErrorMessage();
            EXPECT_NE(message.find(Name(from)), std::string::npos) << message;
            EXPECT_NE(message.find(Name(to)), std::string::npos) << message;
        }
    }
    ImagePtr src = Make(PixelFormat_Mono8, 2, 2, nullptr);
    EXPECT_THROW(src->Convert(PixelFormatEnums(-7)), Korvantis::Exception);
    // An unknown algorithm is refused even for a Mono8 source, which has no mosaic to interpolate.
    EXPECT_THROW(src->Convert(PixelFormat_RGB8, ColorProcessingAlgorithm(77)), Korvantis::Exception);
    // Same format: a copy, whatever the format.
    const auto bytes = RandomBytes(4 * 2 * 3, 3);
    // Three 8-bit coordinates per point, 24 bytes in all. The test expects no conversion path for
    // this kind of data, only the byte-for-byte copy for equal formats.
    ImagePtr abc = Make(PixelFormat_Coord3D_ABC8, 4, 2, bytes.data());
    EXPECT_EQ(Pixels<uint8_t>(abc->Convert(PixelFormat_Coord3D_ABC8)), bytes);
}

}  // namespace
