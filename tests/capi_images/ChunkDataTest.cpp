// Chunk data by name, and the CRC check, over images carrying a chunk trailer.
#include "../capi_base/LogCapture.h"
#include "ImageTestSupport.h"

using namespace imgtest;
using Korvantis::ChunkID;

namespace {

struct IntChunk {
    const char* name;
    ChunkID id;
};

// Every integer name the library reads, with the chunk it reads.
const IntChunk kIntChunks[] = {
    {"ChunkFrameID", Korvantis::CHUNK_ID_FRAME_ID},
    {"ChunkOffsetX", Korvantis::CHUNK_ID_OFFSET_X},
    {"ChunkOffsetY", Korvantis::CHUNK_ID_OFFSET_Y},
    {"ChunkWidth", Korvantis::CHUNK_ID_WIDTH},
    {"ChunkHeight", Korvantis::CHUNK_ID_HEIGHT},
    {"ChunkCounterValue", Korvantis::CHUNK_ID_COUNTER_VALUE},
    {"ChunkLinePitch", Korvantis::CHUNK_ID_LINE_PITCH},
    {"ChunkLineStatusAll", Korvantis::CHUNK_ID_LINE_STATUS_ALL},
    {"ChunkPixelDynamicRangeMax", Korvantis::CHUNK_ID_PIXEL_DYNAMIC_RANGE_MAX},
    {"ChunkPixelDynamicRangeMin", Korvantis::CHUNK_ID_PIXEL_DYNAMIC_RANGE_MIN},
    {"ChunkSequencerSetActive", Korvantis::CHUNK_ID_SEQUENCER_SET_ACTIVE},
    {"ChunkStreamChannelID", Korvantis::CHUNK_ID_STREAM_CHANNEL_ID},
    {"ChunkTimestamp", Korvantis::CHUNK_ID_TIMESTAMP},
    {"ChunkTimestampLatchValue", Korvantis::CHUNK_ID_TIMESTAMP_LATCH_VALUE},
    {"ChunkTransferBlockID", Korvantis::CHUNK_ID_TRANSFER_BLOCK_ID},
    {"ChunkTransferQueueCurrentBlockCount", Korvantis::CHUNK_ID_TRANSFER_QUEUE_CURRENT_BLOCK_COUNT},
    {"ChunkPartSelector", Korvantis::CHUNK_ID_PART_SELECTOR},
    {"ChunkScanLineSelector", Korvantis::CHUNK_ID_SCAN_LINE_SELECTOR},
    {"ChunkEncoderValue", Korvantis::CHUNK_ID_ENCODER_VALUE},
};

const IntChunk kFloatChunks[] = {
    {"ChunkExposureTime", Korvantis::CHUNK_ID_EXPOSURE_TIME},
    {"ChunkGain", Korvantis::CHUNK_ID_GAIN},
    {"ChunkBlackLevel", Korvantis::CHUNK_ID_BLACK_LEVEL},
    {"ChunkTimerValue", Korvantis::CHUNK_ID_TIMER_VALUE},
    {"ChunkScan3dCoordinateScale", Korvantis::CHUNK_ID_SCAN3D_COORDINATE_SCALE},
    {"ChunkScan3dCoordinateOffset", Korvantis::CHUNK_ID_SCAN3D_COORDINATE_OFFSET},
    {"ChunkScan3dCoordinateReferenceValue", Korvantis::CHUNK_ID_SCAN3D_COORDINATE_REFERENCE_VALUE},
    {"ChunkScan3dInvalidDataValue", Korvantis::CHUNK_ID_SCAN3D_INVALID_DATA_VALUE},
    {"ChunkScan3dAxisMin", Korvantis::CHUNK_ID_SCAN3D_AXIS_MIN},
    {"ChunkScan3dAxisMax", Korvantis::CHUNK_ID_SCAN3D_AXIS_MAX},
    {"ChunkScan3dTransformValue", Korvantis::CHUNK_ID_SCAN3D_TRANSFORM_VALUE},
};

// Chunk i of the integer list carries -(i + 1) * 1e12 (all 64 bits matter); float chunk i
// carries i + 0.25.
int64_t IntValue(size_t i) { return -static_cast<int64_t>(i + 1) * 1000000000000LL; }
double FloatValue(size_t i) { return static_cast<double>(i) + 0.25; }

std::vector<uint8_t> FramePayload(const std::vector<uint8_t>& pixels) {
    ChunkPayload payload(pixels);
    for (size_t i = 0; i < std::size(kIntChunks); ++i) payload.Int(kIntChunks[i].id, IntValue(i));
    for (size_t i = 0; i < std::size(kFloatChunks); ++i) payload.Float(kFloatChunks[i].id, FloatValue(i));
    return payload.WithCRC();
}

class Chunks : public ::testing::Test {
protected:
    const std::vector<uint8_t> pixels = Ramp(8, 4);
    RetrievedImage frame{8, 4, PixelFormat_Mono8, FramePayload(pixels), true};
};

TEST_F(Chunks, EveryNameReadsItsChunkFromEveryImageKind) {
    UserImage copy(1, 1, PixelFormat_Mono8);
    ASSERT_EQ(korvImageDeepCopy(frame.get(), copy.get()), KORV_ERR_SUCCESS);
    EventImage event(Korvantis::Image::Create(*static_cast<Korvantis::ImagePtr*>(korvc::Record(frame.get())->object)));
    for (korvImage image : {event.get(), frame.get(), copy.get()}) {
        for (size_t i = 0; i < std::size(kIntChunks); ++i) {
            int64_t value = 0;
            ASSERT_EQ(korvImageChunkDataGetIntValue(image, kIntChunks[i].name, &value), KORV_ERR_SUCCESS)
                << kIntChunks[i].name;
            EXPECT_EQ(value, IntValue(i)) << kIntChunks[i].name;
        }
        for (size_t i = 0; i < std::size(kFloatChunks); ++i) {
            double value = 0;
            ASSERT_EQ(korvImageChunkDataGetFloatValue(image, kFloatChunks[i].name, &value), KORV_ERR_SUCCESS)
                << kFloatChunks[i].name;
            EXPECT_EQ(value, FloatValue(i)) << kFloatChunks[i].name;
        }
    }
}

TEST_F(Chunks, ImageAndCrcAreKnownButReadNothing) {
    for (const char* name : {"ChunkImage", "ChunkCRC"}) {
        int64_t value = 42;
        EXPECT_EQ(korvImageChunkDataGetIntValue(frame.get(), name, &value), KORV_ERR_SUCCESS) << name;
        EXPECT_EQ(value, 42) << name;
        double d = 4.5;
        EXPECT_EQ(korvImageChunkDataGetFloatValue(frame.get(), name, &d), KORV_ERR_INVALID_PARAMETER) << name;
    }
}

TEST_F(Chunks, AnUnknownNameFailsWithoutLogOrLastError) {
    const char* const unknown[] = {"chunkwidth", "ChunkWidth ", "", "ChunkGain", "ChunkPixelFormat", "Chunk"};
    LogCapture log;
    for (const char* name : unknown) {
        korvImageGetWidth(nullptr, nullptr);  // leaves a failure behind, which the call must clear
        int64_t value = 42;
        EXPECT_EQ(korvImageChunkDataGetIntValue(frame.get(), name, &value), KORV_ERR_INVALID_PARAMETER) << name;
        EXPECT_EQ(value, 42) << name;
        EXPECT_EQ(LastCode(), KORV_ERR_SUCCESS) << name;
        EXPECT_EQ(LastMessage(), "") << name;
    }
    for (const char* name : {"ChunkWidth", "chunkgain", "ChunkImage", "ChunkCRC"}) {
        double value = 4.5;
        EXPECT_EQ(korvImageChunkDataGetFloatValue(frame.get(), name, &value), KORV_ERR_INVALID_PARAMETER) << name;
        EXPECT_EQ(value, 4.5) << name;
        EXPECT_EQ(LastCode(), KORV_ERR_SUCCESS) << name;
    }
    const size_t linesOfTheNullChecks = log.Records().size();
    EXPECT_EQ(linesOfTheNullChecks, std::size(unknown)) << "one line for each null check, none for the names";
    // A null output is recorded as usual, even with a name that reads nothing.
    EXPECT_EQ(korvImageChunkDataGetIntValue(frame.get(), "ChunkImage", nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastCode(), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastMessage(), "Parameter is NULL");
}

TEST(ChunkData, AnImageWithoutChunksReadsZero) {
    UserImage image(2, 2, PixelFormat_Mono8);
    int64_t width = 9;
    double gain = 9;
    EXPECT_EQ(korvImageChunkDataGetIntValue(image.get(), "ChunkWidth", &width), KORV_ERR_SUCCESS);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(korvImageChunkDataGetFloatValue(image.get(), "ChunkGain", &gain), KORV_ERR_SUCCESS);
    EXPECT_EQ(gain, 0.0);
}

TEST_F(Chunks, ACorruptedCrcIsDetected) {
    bool8_t hasCRC = 0, valid = 0;
    ASSERT_EQ(korvImageHasCRC(frame.get(), &hasCRC), KORV_ERR_SUCCESS);
    EXPECT_EQ(hasCRC, 1);
    ASSERT_EQ(korvImageCheckCRC(frame.get(), &valid), KORV_ERR_SUCCESS);
    EXPECT_EQ(valid, 1);

    frame.Buffer()[5] ^= 0x10;  // one bit of the image
    ASSERT_EQ(korvImageCheckCRC(frame.get(), &valid), KORV_ERR_SUCCESS);
    EXPECT_EQ(valid, 0);
    frame.Buffer()[5] ^= 0x10;
    ASSERT_EQ(korvImageCheckCRC(frame.get(), &valid), KORV_ERR_SUCCESS);
    EXPECT_EQ(valid, 1);

    UserImage plain(2, 2, PixelFormat_Mono8);
    ASSERT_EQ(korvImageHasCRC(plain.get(), &hasCRC), KORV_ERR_SUCCESS);
    EXPECT_EQ(hasCRC, 0);
    ASSERT_EQ(korvImageCheckCRC(plain.get(), &valid), KORV_ERR_SUCCESS);
    EXPECT_EQ(valid, 0);
}

}  // namespace
