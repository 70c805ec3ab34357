/*
 * Checks the pixel format table, the image object and the chunk data parser through their public
 * calls. Images come from two sources: Image::Create, which owns its bytes, and StreamBuffer,
 * which lends its memory to an image and counts how often it is given back. Expected errors go
 * through CodeOf, which turns an exception into a code that can be compared. The chunk tests build
 * a payload with PayloadBuilder, close it with a checksum where one is wanted, and then cut or
 * alter it to see how the parser and the image react.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "Support.h"

using namespace imagetest;

// The checksum covers the bytes gathered so far and is then appended as a chunk itself. It must
// therefore be the last call: a chunk added later would not be covered.
PayloadBuilder& PayloadBuilder::Crc() {
    const uint32_t crc = uint32_t(crc32(0, bytes.data(), uInt(bytes.size())));
    return Chunk(CHUNK_ID_CRC, &crc, 4);
}

namespace {

// Returns the code of a library exception, or KORV_ERR_SUCCESS when nothing is thrown. The message
// is written only on an exception, so a caller's string otherwise keeps its content.
template <class F>
Error CodeOf(F&& f, std::string* message = nullptr) {
    try {
        f();
    } catch (const Korvantis::Exception& e) {
        if (message) *message = e.GetErrorMessage();
        return e.GetError();
    }
    return KORV_ERR_SUCCESS;
}

TEST(PixelFormatTable, NamesOrdinalsAndCodes) {
    for (int i = 0; i < NUM_PIXELFORMATS; ++i) {
        const auto f = PixelFormatEnums(i);
        const PixelFormatInfo* info = GetPixelFormatInfo(f);
        ASSERT_NE(info, nullptr);
        // The name is used right below, so a missing one has to stop the test here.
        ASSERT_NE(info->name, nullptr) << i;
        EXPECT_EQ(PixelFormatFromName(info->name), f) << info->name;
        if (info->pfnc) {
            // Several formats can share one code, and the lookup may then return another format
            // than f. So the codes are compared, not the formats. Entries whose code is zero are
            // left out.
            EXPECT_EQ(GetPixelFormatPFNC(PixelFormatFromPFNC(info->pfnc)), info->pfnc) << info->name;
        }
    }
    EXPECT_EQ(PixelFormat_Mono8, 0);
    // Fixed ordinals near both ends show when an entry is inserted or removed in between, which
    // the round trip above would not notice.
    EXPECT_STREQ(GetPixelFormatName(PixelFormatEnums(237)), "B12_Jpeg");
    // The lookup is case-sensitive, and a null name is answered with the unknown format and not
    // with an error.
    EXPECT_EQ(PixelFormatFromName("mono8"), UNKNOWN_PIXELFORMAT);
    EXPECT_EQ(PixelFormatFromName(nullptr), UNKNOWN_PIXELFORMAT);
    EXPECT_STREQ(GetPixelFormatName(UNKNOWN_PIXELFORMAT), "Unknown");
    // Codes shared by legacy and PFNC names give the PFNC name.
    EXPECT_EQ(PixelFormatFromPFNC(0x02180014), PixelFormat_RGB8);
    EXPECT_EQ(PixelFormatFromPFNC(0x0210001F), PixelFormat_YUV422_8_UYVY);
    EXPECT_EQ(GetPixelFormatPFNC(PixelFormat_Mono12p), 0x010C0047u);
    EXPECT_EQ(GetPixelFormatPFNC(PixelFormat_BayerRG8), 0x01080009u);
    // Mono12 keeps each sample in a 16-bit word, while the p formats pack them without gaps.
    EXPECT_EQ(GetPixelFormatBitsPerPixel(PixelFormat_Mono12), 16u);
    EXPECT_EQ(GetPixelFormatBitsPerPixel(PixelFormat_Mono10p), 10u);
}

TEST(ImageObject, GeometryOfCreatedImages) {
    struct Case {
        PixelFormatEnums f;
        // For packed formats the size is not stride times height: the stride rounds 5 * 12 = 60
        // bits up to 8 bytes, but the lines follow each other without padding, so three of them
        // take 23 bytes and not 24.
        std::size_t w, h, stride, size, bpp;
    } cases[] = {
        {PixelFormat_Mono8, 7, 3, 7, 21, 8},
        {PixelFormat_Mono16, 7, 3, 14, 42, 16},
        {PixelFormat_RGB8, 5, 2, 15, 30, 24},
        {PixelFormat_BGRa8, 5, 2, 20, 40, 32},
        {PixelFormat_Mono12p, 5, 3, 8, 23, 12},      // 5 * 3 * 12 bits = 22.5 bytes
        {PixelFormat_Mono12Packed, 4, 2, 6, 12, 12},
        {PixelFormat_YUV422_8, 4, 2, 8, 16, 16},
    };
    for (const Case& c : cases) {
        ImagePtr image = Image::Create(c.w, c.h, 3, 4, c.f, nullptr);
        EXPECT_EQ(image->GetWidth(), c.w);
        EXPECT_EQ(image->GetHeight(), c.h);
        EXPECT_EQ(image->GetOffsetX(), 3u);
        EXPECT_EQ(image->GetOffsetY(), 4u);
        EXPECT_EQ(image->GetStride(), c.stride) << GetPixelFormatName(c.f);
        EXPECT_EQ(image->GetSize(), c.size) << GetPixelFormatName(c.f);
        EXPECT_EQ(image->GetBitsPerPixel(), c.bpp);
        EXPECT_EQ(image->GetBufferSize(), c.size);
        EXPECT_EQ(image->GetPixelFormat(), c.f);
        EXPECT_EQ(image->GetPixelFormatName(), GetPixelFormatName(c.f));
        EXPECT_EQ(image->GetTLPixelFormat(), GetPixelFormatPFNC(c.f));
        EXPECT_EQ(image->GetTLPixelFormatNamespace(), PIXELFORMAT_NAMESPACE_PFNC_32BIT);
        EXPECT_FALSE(image->HasCRC());
        EXPECT_FALSE(image->IsIncomplete());
        EXPECT_EQ(image->GetStatus(), IMAGE_NO_ERROR);
        const auto bytes = Pixels<uint8_t>(image);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), long(bytes.size()));  // zeroed
    }
    ImagePtr empty = Image::Create();
    EXPECT_EQ(empty->GetWidth(), 0u);
    EXPECT_EQ(empty->GetPixelFormat(), UNKNOWN_PIXELFORMAT);
    // Even two empty images get different IDs.
    EXPECT_NE(empty->GetID(), Image::Create()->GetID());
}

TEST(ImageObject, CreateCopiesCallerDataAndResetReshapes) {
    std::vector<uint8_t> data = RandomBytes(12, 1);
    ImagePtr image = Make(PixelFormat_Mono8, 4, 3, data.data());
    data[0] ^= 0xFF;  // the image holds its own copy
    // The changed byte is flipped a second time, which gives the value from before the change.
    // That is what the image must still hold.
    EXPECT_EQ(Pixels<uint8_t>(image)[0], uint8_t(data[0] ^ 0xFF));

    const std::vector<uint8_t> rgb = RandomBytes(2 * 2 * 3, 2);
    // 2 * 2 pixels of 3 bytes take 12 bytes, as many as the 4 x 3 image before, so size alone
    // could not show that the shape changed.
    image->Reset(2, 2, 1, 1, PixelFormat_RGB8, rgb.data());
    EXPECT_EQ(image->GetPixelFormat(), PixelFormat_RGB8);
    EXPECT_EQ(image->GetSize(), 12u);
    EXPECT_EQ(Pixels<uint8_t>(image), rgb);
    // No data is passed, so the pixels must be zero and not what is left of the RGB values.
    image->Reset(3, 1, 0, 0, PixelFormat_Mono16);
    EXPECT_EQ(Pixels<uint16_t>(image), std::vector<uint16_t>(3, 0));

    EXPECT_EQ(CodeOf([&] { image->Reset(1, 1, 0, 0, PixelFormatEnums(5000)); }), KORV_ERR_INVALID_PARAMETER);
    // The product of the two dimensions does not fit into size_t. It has to be refused before any
    // memory is requested for a wrapped, much smaller size.
    EXPECT_EQ(CodeOf([&] { Image::Create(SIZE_MAX / 2, SIZE_MAX / 2, 0, 0, PixelFormat_Mono8, nullptr); }),
              KORV_ERR_INVALID_PARAMETER);
}

// Freed image bytes are handed out again: a recycled block is zeroed when zeroes are asked
// for, and two live images never share bytes, whichever threads make and drop them.
TEST(ImageObject, RecycledBytesAreZeroedAndNeverShared) {
    // Blocks of 2400, 76800 and 245760 bytes, so that small and large requests are both covered.
    for (std::size_t w : {10u, 320u, 1024u}) {
        const auto bytes = RandomBytes(w * 240, uint32_t(w));
        ImagePtr kept = Make(PixelFormat_Mono8, w, 240, bytes.data());
        for (int i = 0; i < 3; ++i) {
            // Filled with random bytes before it goes, so a block handed out again without
            // clearing would show non-zero pixels in the next image.
            Make(PixelFormat_Mono8, w, 240, bytes.data());  // dropped at once: its block is kept
            ImagePtr zeroed = Make(PixelFormat_Mono8, w, 240, nullptr);
            const auto pixels = Pixels<uint8_t>(zeroed);
            ASSERT_EQ(std::count(pixels.begin(), pixels.end(), 0), long(pixels.size())) << w;
            // Once the assignment is done, the old block is free for the next round, while the new
            // image must go on holding the same pixels.
            kept = kept->Convert(PixelFormat_Mono8);  // the old image lives while the new is made
            ASSERT_EQ(Pixels<uint8_t>(kept), bytes);
        }
    }
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([t, &failures] {
            ImagePtr older;
            for (int i = 0; i < 200; ++i) {
                // Widths cycle through 64, 264, 464, 664 and 864. The thread number shifts the
                // cycle, so threads free and request blocks of the same sizes at different
                // moments.
                const std::size_t w = 64 + std::size_t((i * 7 + t) % 5) * 200;
                // The fill value grows by one per round, modulo 256, so an image always differs
                // from the one this thread made just before it.
                const std::vector<uint8_t> mine(w * 8, uint8_t(t * 31 + i));
                ImagePtr image = Make(PixelFormat_Mono8, w, 8, mine.data());
                std::this_thread::yield();
                // The previous image is still alive and must keep its own value, i - 1, after the
                // new one was filled. Mismatches are only counted here and reported once after the
                // threads have ended.
                if (Pixels<uint8_t>(image) != mine || (older && Pixels<uint8_t>(older).front() != uint8_t(t * 31 + i - 1)))
                    ++failures;
                older = image;
            }
        });
    // The threads refer to the local counter, so they must end before it is read or goes out of
    // scope.
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(ImageObject, DeepCopyAndCreateFromImage) {
    const std::vector<uint8_t> data = RandomBytes(6 * 4 * 2, 3);
    ImagePtr source = Image::Create(6, 4, 2, 1, PixelFormat_Mono16, data.data());
    ImagePtr copy = Image::Create(source);
    // Different addresses show that the copy has its own bytes and does not share the source's.
    EXPECT_NE(copy->GetData(), source->GetData());
    EXPECT_EQ(Pixels<uint8_t>(copy), data);
    EXPECT_EQ(copy->GetOffsetX(), 2u);

    ImagePtr target = Make(PixelFormat_RGB8, 1, 1, nullptr);
    // The target's own format and size do not limit the copy: a 1 x 1 RGB image becomes a 6 x 4
    // Mono16 one.
    target->DeepCopy(source);
    EXPECT_EQ(target->GetPixelFormat(), PixelFormat_Mono16);
    EXPECT_EQ(Pixels<uint8_t>(target), data);
    EXPECT_EQ(CodeOf([&] { target->DeepCopy(ImagePtr()); }), KORV_ERR_INVALID_PARAMETER);
}

TEST(ImageObject, DefaultColorProcessingAndStatusTexts) {
    const ColorProcessingAlgorithm before = Image::GetDefaultColorProcessing();
    // The setting is shared by the whole process, so this holds only while other tests leave it as
    // they found it. Setting DEFAULT further down restores it.
    EXPECT_EQ(before, BILINEAR);
    Image::SetDefaultColorProcessing(HQ_LINEAR);
    EXPECT_EQ(Image::GetDefaultColorProcessing(), HQ_LINEAR);
    ImagePtr bayer = Make(PixelFormat_BayerRG8, 4, 4, nullptr);
    // A conversion without an algorithm uses the current default and records it in the result. One
    // named in the call takes precedence, as the next line shows.
    EXPECT_EQ(bayer->Convert(PixelFormat_RGB8)->GetColorProcessing(), HQ_LINEAR);
    EXPECT_EQ(bayer->Convert(PixelFormat_RGB8, EDGE_SENSING)->GetColorProcessing(), EDGE_SENSING);
    Image::SetDefaultColorProcessing(DEFAULT);
    EXPECT_EQ(Image::GetDefaultColorProcessing(), BILINEAR);
    EXPECT_EQ(CodeOf([] { Image::SetDefaultColorProcessing(ColorProcessingAlgorithm(42)); }),
              KORV_ERR_INVALID_PARAMETER);

    EXPECT_STREQ(Image::GetImageStatusDescription(IMAGE_NO_ERROR), "Image has no error");
    EXPECT_STREQ(Image::GetImageStatusDescription(IMAGE_CRC_CHECK_FAILED), "Image failed its CRC check");
    EXPECT_STREQ(Image::GetImageStatusDescription(ImageStatus(999)), "Unknown image status");
}

// ---- Retrieved images ----------------------------------------------------------------------

struct StreamBuffer {
    // The images only view this memory, so it must be filled before Image is called and must not
    // be resized while one of them is in use.
    std::vector<uint8_t> bytes;
    // Counts the calls of the return callback. Ownership is right when it grows by exactly one per
    // image.
    int returned = 0;
    // Image sets only the fields below. Those for chunk data are set by the test beforehand and
    // are kept.
    detail::StreamBufferInfo info;

    ImagePtr Image(std::size_t w, std::size_t h, PixelFormatEnums f) {
        info.buffer = bytes.data();
        info.bufferSize = bytes.size();
        info.payloadSize = bytes.size();
        info.width = w;
        info.height = h;
        info.pixelFormat = f;
        info.frameID = 77;
        info.timestamp = 123456789;
        // The callback holds a pointer to this object, which must therefore stay where it is and
        // outlive its images.
        return detail::MakeStreamImage(info, [this] { ++returned; });
    }
};

TEST(StreamImage, ViewsTheBufferAndGoesBackExactlyOnce) {
    StreamBuffer buffer;
    buffer.bytes = RandomBytes(8 * 2, 4);
    {
        ImagePtr image = buffer.Image(8, 2, PixelFormat_Mono8);
        // The same address proves that the pixels were not copied.
        EXPECT_EQ(image->GetData(), buffer.bytes.data());
        EXPECT_EQ(image->GetFrameID(), 77u);
        EXPECT_EQ(image->GetTimeStamp(), 123456789u);
        EXPECT_EQ(image->GetTLPixelFormat(), GetPixelFormatPFNC(PixelFormat_Mono8));
        // Both pointers refer to one image, so releasing it through the first also takes the
        // pixels from the second. A second Release has no effect.
        ImagePtr second = image;
        image->Release();
        EXPECT_EQ(buffer.returned, 1);
        image->Release();
        EXPECT_EQ(buffer.returned, 1);
        // Released: metadata stays, pixels are gone.
        EXPECT_TRUE(second->IsReleased());
        EXPECT_EQ(second->GetData(), nullptr);
        EXPECT_EQ(second->GetWidth(), 8u);
        std::string message;
        EXPECT_EQ(CodeOf([&] { second->Convert(PixelFormat_RGB8); }, &message), KORV_ERR_NOT_AVAILABLE);
        EXPECT_NE(message.find("released"), std::string::npos);
        ImageStatistics stats;
        EXPECT_EQ(CodeOf([&] { second->CalculateStatistics(stats); }), KORV_ERR_NOT_AVAILABLE);
        EXPECT_EQ(CodeOf([&] { second->Save("/tmp/never.png"); }), KORV_ERR_NOT_AVAILABLE);
        EXPECT_EQ(CodeOf([&] { Image::Create(second); }), KORV_ERR_NOT_AVAILABLE);
        // Reshaping a released image gives a different code from reading it, and callers may tell
        // the two apart.
        EXPECT_EQ(CodeOf([&] { second->Reset(1, 1, 0, 0, PixelFormat_Mono8); }), KORV_ERR_INVALID_HANDLE);
    }
    // Dropping the last reference to an image that was already released must not return the buffer
    // again.
    EXPECT_EQ(buffer.returned, 1);

    // Never released: the buffer goes back with the last reference.
    { ImagePtr image = buffer.Image(8, 2, PixelFormat_Mono8); }
    EXPECT_EQ(buffer.returned, 2);

    // Copied into: the buffer goes back at once and the image holds the copy.
    ImagePtr image = buffer.Image(8, 2, PixelFormat_Mono8);
    image->DeepCopy(Make(PixelFormat_Mono16, 2, 2, nullptr));
    EXPECT_EQ(buffer.returned, 3);
    EXPECT_EQ(image->GetPixelFormat(), PixelFormat_Mono16);
    EXPECT_NE(image->GetData(), buffer.bytes.data());
    // The image now owns its bytes, so neither Release nor the end of its life may call the
    // callback again.
    image->Release();
    image.reset();
    EXPECT_EQ(buffer.returned, 3);
}

TEST(StreamImage, ShortBufferIsRefusedNotOverread) {
    StreamBuffer buffer;
    buffer.bytes.resize(10);
    ImagePtr image = buffer.Image(4, 4, PixelFormat_Mono8);  // needs 16 bytes
    // Making the image succeeded. The shortage, 10 bytes where 16 are needed, is reported when the
    // pixels are read.
    EXPECT_EQ(CodeOf([&] { image->Convert(PixelFormat_RGB8); }), KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(CodeOf([&] { Image::Create(4, 4, 0, 0, PixelFormat_Mono8, nullptr)->DeepCopy(image); }),
              KORV_ERR_SUCCESS);
    // Geometry whose byte count would wrap around.
    ImagePtr huge = buffer.Image(std::size_t(1) << 62, 8, PixelFormat_RGB16);
    // 2^62 * 8 pixels of 6 bytes are 12 * 2^64 bytes, which wraps to 0 in 64 bits. A plain size
    // comparison would then accept the 10-byte buffer.
    ImageStatistics stats;
    EXPECT_EQ(CodeOf([&] { huge->CalculateStatistics(stats); }), KORV_ERR_INVALID_BUFFER);
}

// ---- Chunk data and CRC --------------------------------------------------------------------

PayloadBuilder FullPayload(const std::vector<uint8_t>& image) {
    // Gives a payload without a checksum, which callers append when they want one. The values
    // include negative numbers and one beyond 32 bits, so lost signs or truncation would show.
    PayloadBuilder b;
    b.Chunk(CHUNK_ID_IMAGE, image.data(), image.size())
        .Int(CHUNK_ID_FRAME_ID, 41)
        .Int(CHUNK_ID_OFFSET_X, 16)
        .Int(CHUNK_ID_OFFSET_Y, 8)
        .Int(CHUNK_ID_WIDTH, 4)
        .Int(CHUNK_ID_HEIGHT, 2)
        .Int(CHUNK_ID_TIMESTAMP, -5)
        .Int(CHUNK_ID_SEQUENCER_SET_ACTIVE, 3)
        .Int(CHUNK_ID_ENCODER_VALUE, 1LL << 40)
        .Float(CHUNK_ID_EXPOSURE_TIME, 1500.25)
        .Float(CHUNK_ID_GAIN, 3.5)
        .Float(CHUNK_ID_SCAN3D_AXIS_MAX, -1.0);
    const float black = 2.5f;  // a 4-byte float chunk
    b.Chunk(CHUNK_ID_BLACK_LEVEL, &black, 4);
    const int32_t counter = -7;  // a 4-byte integer chunk
    b.Chunk(CHUNK_ID_COUNTER_VALUE, &counter, 4);
    // An identifier the parser has no getter for, with an odd length. The walk has to step over it
    // to reach the chunks stored before it.
    b.Chunk(0x12345678, "unknown", 7);
    return b;
}

TEST(ChunkParser, ReadsEveryChunkAndZeroForTheOthers) {
    const std::vector<uint8_t> pixels = RandomBytes(8, 5);
    const std::vector<uint8_t> payload = FullPayload(pixels).Crc().bytes;
    const ChunkData d = ChunkData::Parse(payload.data(), payload.size());
    ASSERT_TRUE(d.IsValid());
    EXPECT_EQ(d.GetImageSize(), 8u);
    EXPECT_EQ(d.GetFrameID(), 41);
    EXPECT_EQ(d.GetOffsetX(), 16);
    EXPECT_EQ(d.GetOffsetY(), 8);
    EXPECT_EQ(d.GetWidth(), 4);
    EXPECT_EQ(d.GetHeight(), 2);
    EXPECT_EQ(d.GetTimestamp(), -5);
    EXPECT_EQ(d.GetSequencerSetActive(), 3);
    EXPECT_EQ(d.GetEncoderValue(), 1LL << 40);
    // Stored in 4 bytes, so the sign must survive the widening.
    EXPECT_EQ(d.GetCounterValue(), -7);
    EXPECT_DOUBLE_EQ(d.GetExposureTime(), 1500.25);
    EXPECT_DOUBLE_EQ(d.GetGain(), 3.5);
    EXPECT_DOUBLE_EQ(d.GetBlackLevel(), 2.5);
    EXPECT_DOUBLE_EQ(d.GetScan3dAxisMax(), -1.0);
    EXPECT_TRUE(d.Has(CHUNK_ID_GAIN));
    // Has tells a missing chunk from one whose value is zero, as the getter returns 0 for both.
    EXPECT_FALSE(d.Has(CHUNK_ID_LINE_PITCH));
    EXPECT_EQ(d.GetLinePitch(), 0);
    EXPECT_EQ(d.GetStreamChannelID(), 0);
    EXPECT_DOUBLE_EQ(d.GetTimerValue(), 0.0);
    EXPECT_TRUE(d.HasCRC());
    // The checksum chunk itself is not covered: 4 bytes of value and 8 bytes of tag.
    EXPECT_EQ(d.GetCRCCoveredSize(), payload.size() - 12);
}

TEST(ChunkParser, MalformedTrailersAreInvalidAndNeverOverread) {
    const std::vector<uint8_t> good = FullPayload(RandomBytes(8, 6)).Crc().bytes;
    // Every truncation of the payload, in a buffer of exactly that size (ASan catches any
    // read outside it).
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
        const ChunkData d = ChunkData::Parse(cut.data(), cut.size());
        // A shorter payload is not required to be invalid, since a cut may leave something that
        // still parses. When it is invalid, no value from a half-finished walk may remain.
        if (!d.IsValid()) {
            EXPECT_EQ(d.GetFrameID(), 0);
            EXPECT_FALSE(d.HasCRC());
        }
    }
    // Cut at the front: the walk no longer ends at offset 0.
    std::vector<uint8_t> front(good.begin() + 3, good.end());
    EXPECT_FALSE(ChunkData::Parse(front.data(), front.size()).IsValid());
    // A length larger than what precedes its tag.
    std::vector<uint8_t> huge = good;
    huge[huge.size() - 1] = 0xFF;
    EXPECT_FALSE(ChunkData::Parse(huge.data(), huge.size()).IsValid());
    EXPECT_FALSE(ChunkData::Parse(nullptr, 100).IsValid());
    // Seven bytes cannot hold even one 8-byte tag.
    EXPECT_FALSE(ChunkData::Parse(good.data(), 7).IsValid());
}

TEST(ChunkParser, CrcOfRetrievedImages) {
    const std::vector<uint8_t> pixels = RandomBytes(8, 7);
    StreamBuffer buffer;
    buffer.bytes = FullPayload(pixels).Crc().bytes;
    // Set before Image is called, because that is when the information is handed over. The buffer
    // is longer than the picture, so the picture's 8 bytes are stated separately.
    buffer.info.hasChunkData = true;
    buffer.info.imageDataSize = 8;
    ImagePtr image = buffer.Image(4, 2, PixelFormat_Mono8);
    EXPECT_TRUE(image->HasCRC());
    EXPECT_TRUE(image->CheckCRC());
    EXPECT_EQ(image->GetChunkData().GetGain(), 3.5);
    EXPECT_EQ(image->GetStatus(), IMAGE_NO_ERROR);
    buffer.bytes[3] ^= 0x10;  // a flipped pixel bit
    // The image views the buffer and the checksum is computed anew on each call, so a later change
    // of the memory is noticed, and undoing it makes the check pass again.
    EXPECT_FALSE(image->CheckCRC());
    buffer.bytes[3] ^= 0x10;
    // Byte 20 lies behind the 8 pixel bytes, which shows that the checksum covers the chunks and
    // not only the picture.
    buffer.bytes[20] ^= 0x01;  // a flipped chunk bit
    EXPECT_FALSE(image->CheckCRC());

    // Without a CRC chunk; and with a trailer that does not parse.
    StreamBuffer plain;
    plain.bytes = FullPayload(pixels).bytes;
    plain.info.hasChunkData = true;
    ImagePtr noCrc = plain.Image(4, 2, PixelFormat_Mono8);
    EXPECT_FALSE(noCrc->HasCRC());
    // A missing checksum also gives false, so HasCRC is needed to tell it from a failed one.
    EXPECT_FALSE(noCrc->CheckCRC());
    StreamBuffer broken;
    broken.bytes = RandomBytes(64, 8);
    broken.info.hasChunkData = true;
    ImagePtr bad = broken.Image(4, 2, PixelFormat_Mono8);
    EXPECT_FALSE(bad->GetChunkData().IsValid());
    // The image is still created. The broken trailer is reported through its status, and the
    // getters return zero.
    EXPECT_EQ(bad->GetStatus(), IMAGE_CHUNK_DATA_INVALID);
    EXPECT_EQ(bad->GetChunkData().GetFrameID(), 0);
}

}  // namespace
