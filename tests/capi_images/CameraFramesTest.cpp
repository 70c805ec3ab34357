// Frames of the simulated cameras through the C functions: their properties and chunk data
// are what the camera was set to, and a corrupted frame fails its CRC check.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "ImageTestSupport.h"

using namespace imgtest;

namespace {

// One camera of the simulated transport, initialised, with its device node map.
class CameraFrames : public ::testing::Test {
protected:
    // Each step needs the handle from the one before. ASSERT stops at the first failure, and the
    // members not yet reached stay null for TearDown to test.
    void SetUp() override {
        ASSERT_EQ(korvSystemGetInstance(&system_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraListCreateEmpty(&cameras_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvSystemGetCameras(system_, cameras_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraListGetBySerial(cameras_, "21000001", &camera_), KORV_ERR_SUCCESS);
        // Checked apart from the return code, since success alone does not show that a camera was
        // found.
        ASSERT_NE(camera_, nullptr);
        ASSERT_EQ(korvCameraInit(camera_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraGetNodeMap(camera_, &nodeMap_), KORV_ERR_SUCCESS);
    }
    // Undoes SetUp in reverse: camera, list, system. GoogleTest runs it even when SetUp failed
    // partway, hence the null checks.
    void TearDown() override {
        if (camera_) {
            // The result is ignored on purpose: a test may have ended acquisition itself, or
            // failed before it began.
            korvCameraEndAcquisition(camera_);
            EXPECT_EQ(korvCameraDeInit(camera_), KORV_ERR_SUCCESS);
            EXPECT_EQ(korvCameraRelease(camera_), KORV_ERR_SUCCESS);
        }
        if (cameras_) {
            EXPECT_EQ(korvCameraListClear(cameras_), KORV_ERR_SUCCESS);
            EXPECT_EQ(korvCameraListDestroy(cameras_), KORV_ERR_SUCCESS);
        }
        if (system_) {
            EXPECT_EQ(korvSystemReleaseInstance(system_), KORV_ERR_SUCCESS);
        }
    }

    // Writes the value as text, so one helper serves integer, float and enumeration features. A
    // failed ASSERT leaves only this function, and the calling test carries on.
    void Set(const char* feature, const char* value) {
        korvNodeHandle node = nullptr;
        ASSERT_EQ(korvNodeMapGetNode(nodeMap_, feature, &node), KORV_ERR_SUCCESS) << feature;
        ASSERT_NE(node, nullptr) << feature;
        ASSERT_EQ(korvNodeFromString(node, value), KORV_ERR_SUCCESS) << feature << " = " << value;
    }

    // ChunkEnable applies to the chunk that ChunkSelector currently points at, so the selector has
    // to be written before each enable.
    void EnableChunks(std::initializer_list<const char*> selectors) {
        Set("ChunkModeActive", "1");
        for (const char* selector : selectors) {
            Set("ChunkSelector", selector);
            Set("ChunkEnable", "1");
        }
    }

    // The handle starts as null, so callers assert on it before use. Whoever receives a frame must
    // release it.
    korvImage NextFrame() {
        korvImage image = nullptr;
        EXPECT_EQ(korvCameraGetNextImageEx(camera_, 5000, &image), KORV_ERR_SUCCESS);
        return image;
    }

    korvSystem system_ = nullptr;
    korvCameraList cameras_ = nullptr;
    korvCamera camera_ = nullptr;
    korvNodeMapHandle nodeMap_ = nullptr;
};

// Lets a getter stand inside an expectation. T is deduced from the getter's output parameter, and
// the value starts at zero so that it is defined even if the call fails.
template <class T>
T Get(_korvError (*getter)(korvImage, T*), korvImage image) {
    T value{};
    EXPECT_EQ(getter(image, &value), KORV_ERR_SUCCESS);
    return value;
}

// Takes two frames in a row: the first is checked against the settings, the second serves to
// compare ids and timestamps.
TEST_F(CameraFrames, PropertiesAreWhatTheCameraWasSetTo) {
    Set("Width", "640");
    Set("Height", "480");
    Set("OffsetX", "16");
    Set("OffsetY", "8");
    Set("PixelFormat", "Mono12");
    ASSERT_EQ(korvCameraBeginAcquisition(camera_), KORV_ERR_SUCCESS);
    korvImage first = NextFrame();
    korvImage second = NextFrame();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(Get(korvImageGetWidth, first), 640u);
    EXPECT_EQ(Get(korvImageGetHeight, first), 480u);
    EXPECT_EQ(Get(korvImageGetOffsetX, first), 16u);
    EXPECT_EQ(Get(korvImageGetOffsetY, first), 8u);
    EXPECT_EQ(Get(korvImageGetPaddingX, first), 0u);
    EXPECT_EQ(Get(korvImageGetPixelFormat, first), PixelFormat_Mono12);
    EXPECT_EQ(Get(korvImageGetTLPixelFormat, first), 0x01100005u);  // PFNC Mono12
    EXPECT_EQ(Get(korvImageGetBitsPerPixel, first), 16u);
    // Mono12 samples take two bytes each here: 640 * 2 = 1280 bytes a row with no padding, and
    // 1280 * 480 = 614400 bytes for the image.
    EXPECT_EQ(Get(korvImageGetStride, first), 640u * 2);
    EXPECT_EQ(Get(korvImageGetSize, first), 640u * 480 * 2);
    // The buffer may be larger than the image, so only a lower bound holds. The valid payload,
    // with no chunks enabled, must match exactly.
    EXPECT_GE(Get(korvImageGetBufferSize, first), 640u * 480 * 2);
    EXPECT_EQ(Get(korvImageGetValidPayloadSize, first), 640u * 480 * 2);
    EXPECT_EQ(Get(korvImageGetPayloadType, first), 1);  // image, no chunks
    EXPECT_EQ(Get(korvImageGetStatus, first), KORV_IMAGE_NO_ERROR);
    EXPECT_EQ(Get(korvImageIsIncomplete, first), 0);
    EXPECT_EQ(Get(korvImageHasCRC, first), 0);
    EXPECT_NE(Get(korvImageGetData, first), nullptr);
    EXPECT_EQ(Get(korvImageGetPrivateData, first), Get(korvImageGetData, first));
    // Image ids need only differ, while frame ids must follow one another, so this also fails if a
    // frame is lost between the two.
    EXPECT_NE(Get(korvImageGetID, first), Get(korvImageGetID, second));
    EXPECT_EQ(Get(korvImageGetFrameID, second), Get(korvImageGetFrameID, first) + 1);
    EXPECT_GT(Get(korvImageGetTimeStamp, second), Get(korvImageGetTimeStamp, first));
    char name[32];
    // Goes in as the capacity, 32, and comes back as the length used: six characters of "Mono12"
    // and the terminating null make 7.
    size_t length = sizeof name;
    ASSERT_EQ(korvImageGetPixelFormatName(first, name, &length), KORV_ERR_SUCCESS);
    EXPECT_STREQ(name, "Mono12");
    EXPECT_EQ(length, 7u);
    // The 12-bit samples stay within 12 bits.
    const auto* samples = static_cast<const uint16_t*>(Get(korvImageGetData, first));
    // Checks 309 of the 307200 samples. A step of 997 is one row and 357 pixels, so the checked
    // column moves along instead of repeating.
    for (size_t i = 0; i < 640u * 480; i += 997) EXPECT_LT(samples[i], 4096) << i;

    EXPECT_EQ(korvImageRelease(first), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvImageRelease(second), KORV_ERR_SUCCESS);
}

// The settings all differ from one another, so a chunk that returned another one's value would be
// noticed.
TEST_F(CameraFrames, ChunkValuesAreTheCamerasSettings) {
    Set("Width", "320");
    Set("Height", "200");
    Set("OffsetX", "24");
    Set("OffsetY", "6");
    Set("PixelFormat", "Mono8");
    Set("ExposureTime", "4321.5");
    Set("Gain", "6.25");
    // Enabled before acquisition begins, so that the first frame already carries the chunks.
    EnableChunks({"Width", "Height", "OffsetX", "OffsetY", "FrameID", "Timestamp", "ExposureTime", "Gain", "CRC"});
    ASSERT_EQ(korvCameraBeginAcquisition(camera_), KORV_ERR_SUCCESS);
    korvImage frame = NextFrame();
    ASSERT_NE(frame, nullptr);

    const auto chunkInt = [&](const char* name) {
        // Starts at -1, which none of the settings below equals, so a getter that reports success
        // without writing a value still fails the test.
        int64_t value = -1;
        EXPECT_EQ(korvImageChunkDataGetIntValue(frame, name, &value), KORV_ERR_SUCCESS) << name;
        return value;
    };
    const auto chunkFloat = [&](const char* name) {
        double value = -1;
        EXPECT_EQ(korvImageChunkDataGetFloatValue(frame, name, &value), KORV_ERR_SUCCESS) << name;
        return value;
    };
    EXPECT_EQ(chunkInt("ChunkWidth"), 320);
    EXPECT_EQ(chunkInt("ChunkHeight"), 200);
    EXPECT_EQ(chunkInt("ChunkOffsetX"), 24);
    EXPECT_EQ(chunkInt("ChunkOffsetY"), 6);
    // The frame id and timestamp are not set by the test, so the chunks are compared with the
    // image's own values. The cast brings the signed chunk value to the getter's unsigned type.
    EXPECT_EQ(static_cast<uint64_t>(chunkInt("ChunkFrameID")), Get(korvImageGetFrameID, frame));
    EXPECT_EQ(static_cast<uint64_t>(chunkInt("ChunkTimestamp")), Get(korvImageGetTimeStamp, frame));
    // 4321.5 and 6.25 have exact binary representations, so no rounding is expected on the way
    // through the camera.
    EXPECT_DOUBLE_EQ(chunkFloat("ChunkExposureTime"), 4321.5);
    EXPECT_DOUBLE_EQ(chunkFloat("ChunkGain"), 6.25);
    EXPECT_EQ(Get(korvImageGetPayloadType, frame), 4);  // image and chunk data
    // The image alone is 320 * 200 = 64000 bytes, and the chunk data comes on top of that.
    EXPECT_GT(Get(korvImageGetValidPayloadSize, frame), Get(korvImageGetSize, frame));
    EXPECT_EQ(Get(korvImageGetStatus, frame), KORV_IMAGE_NO_ERROR);

    // The CRC holds, and a corrupted byte of the image breaks it.
    EXPECT_EQ(Get(korvImageHasCRC, frame), 1);
    EXPECT_EQ(Get(korvImageCheckCRC, frame), 1);
    auto* bytes = static_cast<uint8_t*>(Get(korvImageGetData, frame));
    // Flips a single bit of the pixel at row 3, column 274 (3 * 320 + 274 = 1234). The check still
    // returns success as a call and reports the mismatch through its value, 0.
    bytes[1234] ^= 0x01;
    EXPECT_EQ(Get(korvImageCheckCRC, frame), 0);
    EXPECT_EQ(korvImageRelease(frame), KORV_ERR_SUCCESS);
}

TEST_F(CameraFrames, AFrameSurvivesItsReleaseAsAUserImage) {
    Set("Width", "64");
    Set("Height", "32");
    Set("PixelFormat", "Mono8");
    ASSERT_EQ(korvCameraBeginAcquisition(camera_), KORV_ERR_SUCCESS);
    korvImage frame = NextFrame();
    ASSERT_NE(frame, nullptr);
    korvImage copy = nullptr, converted = nullptr;
    // Both the copy and the conversion have to be made while the frame is still held.
    ASSERT_EQ(korvImageCreate(frame, &copy), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvImageCreateEmpty(&converted), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvImageConvert(frame, PixelFormat_Mono16, converted), KORV_ERR_SUCCESS);
    const auto* original = static_cast<const uint8_t*>(Get(korvImageGetData, frame));
    // The 64 * 32 = 2048 bytes are saved first, because `original` points into the frame and must
    // not be read after the release.
    const std::vector<uint8_t> before(original, original + 64 * 32);
    ASSERT_EQ(korvImageRelease(frame), KORV_ERR_SUCCESS);
    // Read only after the frame is gone, so equal bytes show that the copy holds pixels of its
    // own.
    const auto* kept = static_cast<const uint8_t*>(Get(korvImageGetData, copy));
    EXPECT_EQ(std::vector<uint8_t>(kept, kept + 64 * 32), before);
    EXPECT_EQ(Get(korvImageGetPixelFormat, converted), PixelFormat_Mono16);
    // Images made by a create call end with Destroy, while frames taken from the camera end with
    // Release.
    EXPECT_EQ(korvImageDestroy(copy), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvImageDestroy(converted), KORV_ERR_SUCCESS);
}

// A deep copy into a retrieved frame gives its buffer back to the stream: the stream keeps
// delivering while more frames than it has buffers are held as copies.
TEST_F(CameraFrames, DeepCopyIntoFramesGivesTheirBuffersBack) {
    Set("Width", "64");
    Set("Height", "32");
    Set("PixelFormat", "Mono8");
    korvNodeMapHandle stream = nullptr;
    korvNodeHandle mode = nullptr, count = nullptr;
    // The buffer settings live in the stream's node map. Set() writes to the device's map, so the
    // nodes are looked up by hand here.
    ASSERT_EQ(korvCameraGetTLStreamNodeMap(camera_, &stream), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvNodeMapGetNode(stream, "StreamBufferCountMode", &mode), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvNodeMapGetNode(stream, "StreamBufferCountManual", &count), KORV_ERR_SUCCESS);
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(korvNodeFromString(mode, "Manual"), KORV_ERR_SUCCESS);
    // Four buffers against the twelve frames held below: if the copies kept their buffers, the
    // stream would run out and a later request for a frame would fail.
    ASSERT_EQ(korvIntegerSetValue(count, 4), KORV_ERR_SUCCESS);
    // Differs from the camera's 64 x 32 Mono8 frames in size and format, so the Mono16 check in
    // the loop shows that the frame's contents were replaced.
    UserImage source(8, 8, PixelFormat_Mono16, nullptr);
    ASSERT_EQ(korvCameraBeginAcquisition(camera_), KORV_ERR_SUCCESS);
    std::vector<korvImage> held;
    for (int i = 0; i < 12; ++i) {
        korvImage frame = nullptr;
        ASSERT_EQ(korvCameraGetNextImageEx(camera_, 2000, &frame), KORV_ERR_SUCCESS) << "frame " << i;
        ASSERT_EQ(korvImageDeepCopy(source.get(), frame), KORV_ERR_SUCCESS);
        EXPECT_EQ(Get(korvImageGetPixelFormat, frame), PixelFormat_Mono16);
        // Held to the end of the loop, since releasing each frame at once would free its buffer
        // anyway and prove nothing.
        held.push_back(frame);
    }
    for (korvImage frame : held) EXPECT_EQ(korvImageRelease(frame), KORV_ERR_SUCCESS);
}

// What an image callback managed to do with the image it was handed.
struct CallbackResults {
    // Doubles as the ready flag: the callback sets it last, and the test reads the plain fields
    // only after seeing it.
    std::atomic<int> calls{0};
    std::string savedTo;
    // Calls that should succeed start as errors, so one that is never made fails the test.
    _korvError width = KORV_ERR_ERROR, save = KORV_ERR_ERROR, statistics = KORV_ERR_ERROR, chunk = KORV_ERR_ERROR,
               create = KORV_ERR_ERROR, convertFrom = KORV_ERR_ERROR, copyFrom = KORV_ERR_ERROR;
    // Calls that should be refused start as successes, for the same reason.
    _korvError destroy = KORV_ERR_SUCCESS, release = KORV_ERR_SUCCESS, reset = KORV_ERR_SUCCESS,
               convertInto = KORV_ERR_SUCCESS;
    size_t widthValue = 0;
    int64_t chunkWidth = 0;
};

// Records results and leaves the expectations to the test. Reading calls come first, then the
// attempts to end or overwrite the image.
void OnImage(const korvImage hImage, void* pUserData) {
    auto& r = *static_cast<CallbackResults*>(pUserData);
    // Also keeps later images from changing the results while the test reads them.
    if (r.calls.load() > 0) return;  // the first image is enough
    r.width = korvImageGetWidth(hImage, &r.widthValue);
    r.save = korvImageSaveFromExt(hImage, r.savedTo.c_str());
    korvImageStatistics stats = nullptr;
    if (korvImageStatisticsCreate(&stats) == KORV_ERR_SUCCESS) {
        r.statistics = korvImageCalculateStatistics(hImage, stats);
        korvImageStatisticsDestroy(stats);
    }
    r.chunk = korvImageChunkDataGetIntValue(hImage, "ChunkWidth", &r.chunkWidth);
    korvImage copy = nullptr;
    // The copy belongs to the callback. It serves as the target of the next two calls, with the
    // handed image as their source.
    r.create = korvImageCreate(hImage, &copy);
    r.convertFrom = korvImageConvert(hImage, PixelFormat_Mono16, copy);
    r.copyFrom = korvImageDeepCopy(hImage, copy);
    // From here on, each call tries to destroy, release, reset or overwrite an image that the
    // callback does not own.
    r.destroy = korvImageDestroy(hImage);
    r.release = korvImageRelease(hImage);
    r.reset = korvImageReset(hImage, 16, 16, 0, 0, PixelFormat_Mono8);
    // The source is a valid image of the callback's own, so a refusal must concern the target.
    r.convertInto = korvImageConvert(copy, PixelFormat_Mono8, hImage);
    korvImageDestroy(copy);
    // Stored last: the atomic store makes the fields written above visible to the thread that
    // reads 1.
    r.calls.store(1);
}

TEST_F(CameraFrames, AnImageInACallbackIsReadSavedMeasuredAndCopiedButNotEnded) {
    Set("Width", "128");
    Set("Height", "64");
    Set("PixelFormat", "Mono8");
    EnableChunks({"Width"});
    CallbackResults results;
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    results.savedTo =
        (std::filesystem::temp_directory_path() / ("korv_callback_" + std::to_string(::getpid()) + ".png")).string();
    // Removes a leftover from an earlier run, so that the later existence check proves this run's
    // save.
    std::remove(results.savedTo.c_str());
    korvImageEvent event = nullptr;
    // The event keeps a pointer to `results`, so it must be unregistered before that local goes
    // out of scope.
    ASSERT_EQ(korvImageEventCreate(&event, OnImage, &results), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraRegisterImageEvent(camera_, event), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraBeginAcquisition(camera_), KORV_ERR_SUCCESS);
    // Polls every 10 ms, at most 500 times, so it gives up after about 5 seconds and leaves the
    // failure to the assertion on `calls`.
    for (int i = 0; i < 500 && results.calls.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Acquisition stops first, then the event is unregistered, then destroyed, so the handle is
    // not destroyed while the camera still has it registered.
    EXPECT_EQ(korvCameraEndAcquisition(camera_), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraUnregisterImageEvent(camera_, event), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvImageEventDestroy(event), KORV_ERR_SUCCESS);

    // Fatal, because without a callback the fields hold only their starting values and the checks
    // below would say nothing.
    ASSERT_EQ(results.calls.load(), 1);
    EXPECT_EQ(results.width, KORV_ERR_SUCCESS);
    EXPECT_EQ(results.widthValue, 128u);
    EXPECT_EQ(results.save, KORV_ERR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(results.savedTo));
    EXPECT_EQ(results.statistics, KORV_ERR_SUCCESS);
    EXPECT_EQ(results.chunk, KORV_ERR_SUCCESS);
    EXPECT_EQ(results.chunkWidth, 128);
    EXPECT_EQ(results.create, KORV_ERR_SUCCESS);
    EXPECT_EQ(results.convertFrom, KORV_ERR_SUCCESS);
    EXPECT_EQ(results.copyFrom, KORV_ERR_SUCCESS);
    // The four attempts to end or change the image are all refused as an invalid handle, although
    // reading through the same handle worked.
    EXPECT_EQ(results.destroy, KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(results.release, KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(results.reset, KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(results.convertInto, KORV_ERR_INVALID_HANDLE);
    std::remove(results.savedTo.c_str());
}

}  // namespace
