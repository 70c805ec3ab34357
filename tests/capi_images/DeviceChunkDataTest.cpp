// A real camera's chunk data (its own chunk IDs in GigE Vision tags, read through its node map)
// by name through the C functions.
#include "../gige_stream/CameraChunks.h"
#include "ImageTestSupport.h"
#include "korvantis/ChunkData.h"

TEST(DeviceChunkData, TheCFunctionsReadARealCamerasChunks) {
    gvsptest::ZeroPort port;
    auto map = gvsptest::LoadMap("Basler-a2A2600-20gmBAS.xml", port);
    const gvsptest::CameraChunks sent;
    std::vector<uint8_t> payload(64 * 48, 9);
    const std::size_t imageBytes = payload.size();
    const std::vector<uint8_t> tail = sent.Tail(imageBytes);
    payload.insert(payload.end(), tail.begin(), tail.end());

    Korvantis::GenApi::CChunkAdapter adapter(map.get());
    adapter.AttachBuffer(payload.data(), int64_t(payload.size()));
    const auto chunks = Korvantis::ChunkData::FromNodeMap(payload.data(), payload.size(), *map);
    Korvantis::detail::StreamBufferInfo info;
    info.buffer = payload.data();
    info.bufferSize = info.payloadSize = payload.size();
    info.imageDataSize = imageBytes;
    info.hasChunkData = info.deviceChunkIDs = true;
    info.width = 64;
    info.height = 48;
    info.pixelFormat = Korvantis::PixelFormat_Mono8;
    info.payloadType = Korvantis::PAYLOAD_TYPE_CHUNK_DATA;
    info.chunkLayoutID = 7;
    auto image = std::make_unique<Korvantis::ImagePtr>(Korvantis::detail::MakeStreamImage(info, [] {}, &chunks));
    korvImage h = korvc::NewRecord(korvc::KIND_IMAGE_RETRIEVED, image.release());

    const struct {
        const char* name;
        int64_t value;
    } ints[] = {
        {"ChunkFrameID", int64_t(sent.frameId)}, {"ChunkTimestamp", int64_t(sent.timestamp)},
        {"ChunkWidth", sent.width},              {"ChunkOffsetY", sent.offsetY},
        {"ChunkLineStatusAll", sent.lineStatus}, {"ChunkEncoderValue", 0},  // not in this camera's XML
    };
    for (const auto& c : ints) {
        int64_t value = -1;
        EXPECT_EQ(korvImageChunkDataGetIntValue(h, c.name, &value), KORV_ERR_SUCCESS) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    double exposure = 0, gain = 0;
    EXPECT_EQ(korvImageChunkDataGetFloatValue(h, "ChunkExposureTime", &exposure), KORV_ERR_SUCCESS);
    EXPECT_DOUBLE_EQ(exposure, double(sent.exposureUs));
    EXPECT_EQ(korvImageChunkDataGetFloatValue(h, "ChunkGain", &gain), KORV_ERR_SUCCESS);
    EXPECT_NEAR(gain, 6.0206, 1e-4);  // a 16.16 factor of 2
    uint64_t layout = 0;
    EXPECT_EQ(korvImageGetChunkLayoutID(h, &layout), KORV_ERR_SUCCESS);
    EXPECT_EQ(layout, 7u);
    // The camera's CRC16 chunk is of an algorithm no public source gives: no CRC to check.
    bool8_t hasCRC = 1, crcValid = 1;
    EXPECT_EQ(korvImageHasCRC(h, &hasCRC), KORV_ERR_SUCCESS);
    EXPECT_EQ(hasCRC, 0);
    EXPECT_EQ(korvImageCheckCRC(h, &crcValid), KORV_ERR_SUCCESS);
    EXPECT_EQ(crcValid, 0);
    EXPECT_EQ(korvImageRelease(h), KORV_ERR_SUCCESS);
}
