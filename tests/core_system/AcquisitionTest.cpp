/*
 * Sets camera features through the node map, runs an acquisition and checks the images and error
 * codes that come out. Settings are made before BeginAcquisition, because a change of Width is
 * refused while the camera streams; the tests then take frames with GetNextImage and end the
 * acquisition before changing anything again. CodeOf turns a thrown error into a number to
 * compare, with 0 for a call that went through. Several tests repeat the cycle on one camera, so
 * they also rely on EndAcquisition leaving it ready for the next start.
 */
#include <cstring>
#include <numeric>
#include <set>

#include "Fixture.h"

namespace core_system {
namespace {

class Acquisition : public SystemTest {
protected:
    // Reads one byte per pixel and no padding between rows, so it fits 8-bit mono images only. The
    // start value 0.0 makes the sum a double.
    static double Mean(const ImagePtr& image) {
        const auto* p = static_cast<const uint8_t*>(image->GetData());
        const std::size_t n = image->GetWidth() * image->GetHeight();
        return std::accumulate(p, p + n, 0.0) / double(n);
    }
};

TEST_F(Acquisition, Mono8FramesCarryGeometryFormatAndRisingFrameIds) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetInt(map, "Width", 640);
    SetInt(map, "Height", 480);
    SetInt(map, "OffsetX", 64);
    // One byte per pixel gives 640 * 480 = 307200; the offset moves the region but does not change
    // its size.
    EXPECT_EQ(Int(map, "PayloadSize"), 640 * 480);
    cam->BeginAcquisition();
    EXPECT_TRUE(cam->IsStreaming());
    EXPECT_EQ(Int(map, "TLParamsLocked"), 1);
    EXPECT_EQ(CodeOf([&] { SetInt(map, "Width", 320); }), KORV_ERR_GENICAM_ACCESS);
    uint64_t last = 0, lastStamp = 0;
    for (int i = 0; i < 5; ++i) {
        ImagePtr image = cam->GetNextImage(2000);
        EXPECT_EQ(image->GetWidth(), 640u);
        EXPECT_EQ(image->GetHeight(), 480u);
        EXPECT_EQ(image->GetOffsetX(), 64u);
        EXPECT_EQ(image->GetPixelFormat(), PixelFormat_Mono8);
        EXPECT_EQ(image->GetTLPixelFormat(), 0x01080001u);
        EXPECT_EQ(image->GetStatus(), IMAGE_NO_ERROR);
        EXPECT_FALSE(image->IsIncomplete());
        // The first frame has nothing to be compared with: its ID may be 0, which would not be
        // greater than the starting value of last.
        if (i) {
            EXPECT_GT(image->GetFrameID(), last);
            EXPECT_GT(image->GetTimeStamp(), lastStamp);
        }
        last = image->GetFrameID();
        lastStamp = image->GetTimeStamp();
        image->Release();
    }
    cam->EndAcquisition();
    EXPECT_FALSE(cam->IsStreaming());
    EXPECT_EQ(Int(map, "TLParamsLocked"), 0);
    // Ending twice is an error and not a silent no-op, and fetching after the end fails at once
    // with the same code instead of waiting for its timeout.
    EXPECT_EQ(CodeOf([&] { cam->EndAcquisition(); }), KORV_ERR_NOT_INITIALIZED);
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(10); }), KORV_ERR_NOT_INITIALIZED);
}

// A PayloadSize beyond KORVANTIS_MAX_PAYLOAD_SIZE is refused before any buffer is reserved,
// and leaves the camera as it was; at the bound it streams.
TEST_F(Acquisition, PayloadsBeyondTheSetBoundAreRefused) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetInt(map, "Width", 640);
    SetInt(map, "Height", 480);
    // The payload is 307200 bytes. A bound of 307199 must refuse it and a bound of 307200 must let
    // it through, so the limit itself is allowed.
    const std::string payload = std::to_string(640 * 480);
    ::setenv("KORVANTIS_MAX_PAYLOAD_SIZE", std::to_string(640 * 480 - 1).c_str(), 1);
    try {
        cam->BeginAcquisition();
        ADD_FAILURE() << "a payload past the bound streams";
    } catch (const Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_RESOURCE_EXHAUSTED);
        const std::string message = e.GetErrorMessage();
        // The message has to name both the size asked for and the variable to raise, so that a
        // user can act on it.
        EXPECT_NE(message.find(payload), std::string::npos) << message;
        EXPECT_NE(message.find("KORVANTIS_MAX_PAYLOAD_SIZE"), std::string::npos) << message;
    }
    // A refused start must not leave the features locked, or the settings could no longer be
    // changed.
    EXPECT_FALSE(cam->IsStreaming());
    EXPECT_EQ(Int(map, "TLParamsLocked"), 0);
    ::setenv("KORVANTIS_MAX_PAYLOAD_SIZE", payload.c_str(), 1);
    // The same camera starts now, so the new value of the variable takes effect without reopening
    // anything.
    cam->BeginAcquisition();
    cam->GetNextImage(2000)->Release();
    cam->EndAcquisition();
    ::unsetenv("KORVANTIS_MAX_PAYLOAD_SIZE");
}

TEST_F(Acquisition, SingleAndMultiFrameModesStopByThemselves) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetFloat(map, "ExposureTime", 1000.0);
    struct Case {
        const char* mode;
        int frames;
    } cases[] = {{"SingleFrame", 1}, {"MultiFrame", 4}};
    // Stays at 4 for both cases, which shows that SingleFrame stops after one frame whatever the
    // count says.
    SetInt(map, "AcquisitionFrameCount", 4);
    for (const Case& c : cases) {
        SetEnum(map, "AcquisitionMode", c.mode);
        cam->BeginAcquisition();
        // IDs are expected from 0 in both cases, so each BeginAcquisition starts the numbering
        // over. The image is a temporary and goes back at the end of the statement.
        for (int i = 0; i < c.frames; ++i) EXPECT_EQ(cam->GetNextImage(2000)->GetFrameID(), uint64_t(i)) << c.mode;
        // Once the frames are used up the wait times out, but the acquisition still counts as
        // running: the EndAcquisition below must succeed.
        EXPECT_EQ(CodeOf([&] { cam->GetNextImage(100); }), KORV_ERR_TIMEOUT) << c.mode;
        cam->EndAcquisition();
    }
}

TEST_F(Acquisition, FrameRateSetsTheSpacingOfTimestamps) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetFloat(map, "ExposureTime", 1000.0);
    CBooleanPtr(map.GetNode("AcquisitionFrameRateEnable"))->SetValue(true);
    SetFloat(map, "AcquisitionFrameRate", 50.0);
    EXPECT_NEAR(Float(map, "AcquisitionResultingFrameRate"), 50.0, 1e-9);
    cam->BeginAcquisition();
    std::vector<uint64_t> stamps;
    for (int i = 0; i < 6; ++i) stamps.push_back(cam->GetNextImage(2000)->GetTimeStamp());
    cam->EndAcquisition();
    // 50 frames a second are 20 ms apart, or 20000000 ns; 19000000 leaves 1 ms for jitter. There
    // is no upper limit, because a skipped frame on a busy machine widens the gap.
    for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_GE(stamps[i] - stamps[i - 1], 19000000u);
}

TEST_F(Acquisition, ExposureAndGainSetTheBrightness) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    // Starts a new acquisition for each measurement, so the frame it averages was taken with the
    // settings just made.
    const auto meanAt = [&](double exposure, double gain) {
        SetFloat(map, "ExposureTime", exposure);
        SetFloat(map, "Gain", gain);
        cam->BeginAcquisition();
        const double m = Mean(cam->GetNextImage(2000));
        cam->EndAcquisition();
        return m;
    };
    const double nominal = meanAt(5000.0, 0.0);
    EXPECT_NEAR(meanAt(2500.0, 0.0), nominal / 2, nominal * 0.02);
    // 6.0206 dB is a factor of 10^(6.0206 / 20), about 2, so the gain makes up for half the
    // exposure and the mean returns to nominal.
    EXPECT_NEAR(meanAt(2500.0, 6.0206), nominal, nominal * 0.02);
    // On a black image the ratios above would hold trivially, with 0 equal to 0; this makes sure
    // there was light to measure.
    EXPECT_GT(nominal, 20.0);
}

// Increment: value (x + y + frame ID) over the sensor; it checks the packing of every format.
TEST_F(Acquisition, IncrementPatternInEveryMonoFormat) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetInt(map, "Width", 64);
    SetInt(map, "Height", 16);
    SetInt(map, "OffsetX", 8);
    SetInt(map, "OffsetY", 2);
    SetEnum(map, "TestPattern", "Increment");
    SetFloat(map, "ExposureTime", 100.0);
    struct Case {
        const char* format;
        uint32_t bits;
    } cases[] = {{"Mono8", 8}, {"Mono10", 10}, {"Mono12", 12}, {"Mono16", 16}, {"Mono10p", 10}, {"Mono12p", 12}, {"Mono12Packed", 12}};
    for (const Case& c : cases) {
        SetEnum(map, "PixelFormat", c.format);
        cam->BeginAcquisition();
        ImagePtr image = cam->GetNextImage(2000);
        const auto* p = static_cast<const uint8_t*>(image->GetData());
        // Keeps the low bits that the format can hold: 10 bits give 1023. The expected value is
        // cut by the same mask, so a sum past the range wraps.
        const uint32_t mask = (1u << c.bits) - 1;
        const std::string f = c.format;
        for (uint32_t y = 0; y < 16; ++y) {
            for (uint32_t x = 0; x < 64; ++x) {
                const uint32_t i = y * 64 + x;
                uint32_t v;
                if (f == "Mono8") {
                    v = p[i];
                } else if (f == "Mono10p" || f == "Mono12p") {
                    // Pixels follow each other without gaps, lowest bit first. Pixel 5 at 10 bits
                    // starts at bit 50, which is byte 6, bit 2, so its value lies across bytes 6
                    // and 7.
                    const uint64_t bit = uint64_t(i) * c.bits;
                    const std::size_t at = bit / 8, size = image->GetBufferSize();
                    // Bytes past the end count as 0. The last of the 1024 pixels at 10 bits starts
                    // in byte 1278 of 1280, so at + 2 would already be outside the image.
                    uint32_t w = p[at] | (at + 1 < size ? p[at + 1] << 8 : 0) | (at + 2 < size ? p[at + 2] << 16 : 0);
                    v = (w >> (bit % 8)) & mask;
                } else if (f == "Mono12Packed") {
                    // Two pixels share three bytes, and the middle one holds the low four bits of
                    // both: its lower half for the even pixel, its upper half for the odd one.
                    // Pixel 5 starts from byte 6 and takes bytes 8 and 7.
                    const uint8_t* g = p + (i / 2) * 3;
                    v = i % 2 ? (g[2] << 4 | g[1] >> 4) : (g[0] << 4 | (g[1] & 0xF));
                } else {
                    // Unpacked formats above 8 bits use two bytes per pixel, low byte first.
                    v = p[2 * i] | p[2 * i + 1] << 8;
                }
                // The pattern counts in sensor coordinates, hence the offsets 8 and 2. Pixel (3,
                // 1) of frame 0 must hold 8 + 3 + 2 + 1 = 14. ASSERT stops at the first wrong
                // pixel instead of reporting a thousand of them.
                ASSERT_EQ(v, (8 + x + 2 + y + image->GetFrameID()) & mask) << f << " at " << x << "," << y;
            }
        }
        image->Release();
        cam->EndAcquisition();
    }
}

TEST_F(Acquisition, ColorCameraFormatsAndBayerPhase) {
    CameraPtr cam = Full();  // every Bayer phase
    INodeMap& map = cam->GetNodeMap();
    SetInt(map, "Width", 256);
    SetInt(map, "Height", 128);
    SetFloat(map, "ExposureTime", 5000.0);
    struct Case {
        const char* format;
        PixelFormatEnums value;
        std::size_t bytes;
    } cases[] = {{"BayerRG8", PixelFormat_BayerRG8, 1}, {"BayerBG16", PixelFormat_BayerBG16, 2},
                 {"RGB8", PixelFormat_RGB8, 3},         {"BGR8", PixelFormat_BGR8, 3}};
    for (const Case& c : cases) {
        SetEnum(map, "PixelFormat", c.format);
        cam->BeginAcquisition();
        ImagePtr image = cam->GetNextImage(2000);
        EXPECT_EQ(image->GetPixelFormat(), c.value) << c.format;
        // Bytes per pixel set the size: BayerBG16 gives 256 * 128 * 2 = 65536 and RGB8 gives
        // 98304.
        EXPECT_EQ(image->GetSize(), 256u * 128u * c.bytes) << c.format;
        const auto* p = static_cast<const uint8_t*>(image->GetData());
        if (std::string(c.format) == "BayerRG8") {
            // Red samples of the warm scene are brighter than the blue ones beside them.
            EXPECT_GT(p[0], p[256 + 1]);
        } else if (std::string(c.format) == "RGB8") {
            EXPECT_GT(p[0], p[2]);
        } else if (std::string(c.format) == "BGR8") {
            // Byte 0 is blue in this order, so the comparison is the reverse of RGB8.
            EXPECT_LT(p[0], p[2]);
        }
        cam->EndAcquisition();
    }
}

TEST_F(Acquisition, StartedAndStoppedManyTimesAndFromTwoThreads) {
    CameraPtr cam = Mono();
    SetFloat(cam->GetNodeMap(), "ExposureTime", 500.0);
    for (int i = 0; i < 40; ++i) {
        cam->BeginAcquisition();
        // Every other round ends without fetching a frame, so stopping is tried both with and
        // without one taken.
        if (i % 2) cam->GetNextImage(2000);
        cam->EndAcquisition();
    }
    std::atomic<int> images{0};
    const auto worker = [&] {
        for (int i = 0; i < 40; ++i) {
            const int32_t begin = CodeOf([&] { cam->BeginAcquisition(); });
            // Both threads drive one camera, so a start may find the other thread's acquisition
            // already running.
            EXPECT_TRUE(begin == 0 || begin == KORV_ERR_RESOURCE_IN_USE) << begin;
            const int32_t next = CodeOf([&] { ImagePtr image = cam->GetNextImage(500); ++images; });
            // The other thread may end the acquisition before this call or during its wait. A
            // timeout is not accepted: a waiting call has to be woken when the stream ends.
            EXPECT_TRUE(next == 0 || next == KORV_ERR_NOT_INITIALIZED || next == KORV_ERR_ABORT) << next;
            const int32_t end = CodeOf([&] { cam->EndAcquisition(); });
            EXPECT_TRUE(end == 0 || end == KORV_ERR_NOT_INITIALIZED) << end;
        }
    };
    std::thread a(worker), b(worker);
    a.join();
    b.join();
    // Guards against a run in which every fetch lost the race, which would leave the checks above
    // with little to show.
    EXPECT_GT(images.load(), 0);
    // Each begin is followed by an end on the same thread, so nothing can be left running after
    // both joins.
    EXPECT_FALSE(cam->IsStreaming());
    EXPECT_EQ(cam->GetNumImagesInUse(), 0u);
    // The camera must still start and deliver after the contest between the threads.
    cam->BeginAcquisition();
    EXPECT_TRUE(cam->GetNextImage(2000));
    cam->DeInit();  // ends the acquisition too
    EXPECT_FALSE(cam->IsStreaming());
}

TEST_F(Acquisition, ChunkModeAppendsChunksAndCrc) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetInt(map, "Width", 64);
    SetInt(map, "Height", 8);
    CBooleanPtr(map.GetNode("ChunkModeActive"))->SetValue(true);
    for (const char* chunk : {"FrameID", "Width", "ExposureTime", "CRC", "Timestamp"}) {
        // ChunkEnable acts on the chunk that the selector names, so the selector has to be set
        // first in each round.
        SetEnum(map, "ChunkSelector", chunk);
        CBooleanPtr(map.GetNode("ChunkEnable"))->SetValue(true);
    }
    // The terms come to 512 + 8 + 64 + 12 = 596, so five enabled chunks add 84 bytes to the 512 of
    // pixels.
    EXPECT_EQ(Int(map, "PayloadSize"), 64 * 8 + 8 + 4 * 16 + 12);
    cam->BeginAcquisition();
    // The first frame is dropped because its ID can be 0, which a chunk field left at zero would
    // match by accident.
    cam->GetNextImage(2000);
    ImagePtr image = cam->GetNextImage(2000);
    // Bound by reference to what the image returns, so image is kept in a variable while the
    // chunks are read.
    const ChunkData& chunks = image->GetChunkData();
    ASSERT_TRUE(chunks.IsValid());
    EXPECT_EQ(uint64_t(chunks.GetFrameID()), image->GetFrameID());
    EXPECT_EQ(chunks.GetWidth(), 64);
    EXPECT_DOUBLE_EQ(chunks.GetExposureTime(), Float(map, "ExposureTime"));
    EXPECT_EQ(uint64_t(chunks.GetTimestamp()), image->GetTimeStamp());
    EXPECT_TRUE(image->HasCRC());
    EXPECT_TRUE(image->CheckCRC());
    cam->EndAcquisition();
}

}  // namespace
}  // namespace core_system
