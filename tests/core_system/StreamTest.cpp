#include <algorithm>

#include "Fixture.h"

namespace core_system {
namespace {

class Streams : public SystemTest {
protected:
    // A fast mono camera with a pool of `buffers` and the given handling mode.
    CameraPtr Fast(int buffers, const char* mode) {
        CameraPtr cam = Mono();
        INodeMap& map = cam->GetNodeMap();
        SetInt(map, "Width", 64);
        SetInt(map, "Height", 16);
        SetFloat(map, "ExposureTime", 1000.0);  // 1000 frames per second
        INodeMap& stream = cam->GetTLStreamNodeMap();
        SetEnum(stream, "StreamBufferCountMode", "Manual");
        SetInt(stream, "StreamBufferCountManual", buffers);
        SetEnum(stream, "StreamBufferHandlingMode", mode);
        return cam;
    }
    static int64_t Stat(const CameraPtr& cam, const char* name) { return Int(cam->GetTLStreamNodeMap(), name); }
};

// Every started frame is delivered or lost: none goes unreported.
TEST_F(Streams, SlowConsumerInEveryModeLosesOnlyReportedFramesAndIdsRise) {
    for (const char* mode : {"OldestFirst", "OldestFirstOverwrite", "NewestOnly", "NewestFirst"}) {
        CameraPtr cam = Fast(3, mode);
        cam->BeginAcquisition();
        int64_t delivered = 0;
        uint64_t last = 0;
        std::set<uint64_t> seen;
        for (int i = 0; i < 8; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            ImagePtr image = cam->GetNextImage(2000);
            EXPECT_TRUE(seen.insert(image->GetFrameID()).second) << mode;
            if (std::string(mode) != "NewestFirst" && i) {
                EXPECT_GT(image->GetFrameID(), last) << mode;
            }
            last = image->GetFrameID();
            ++delivered;
        }
        cam->EndAcquisition();
        EXPECT_EQ(Stat(cam, "StreamDeliveredFrameCount"), delivered) << mode;
        EXPECT_GT(Stat(cam, "StreamLostFrameCount"), 0) << mode;
        // Frames still waiting when the acquisition ended count as lost too.
        EXPECT_EQ(Stat(cam, "StreamStartedFrameCount"), delivered + Stat(cam, "StreamLostFrameCount")) << mode;
        cam->DeInit();
    }
}

TEST_F(Streams, ModesChooseWhichFrameComesNext) {
    struct Case {
        const char* mode;
        bool newest;  // the next image is the newest frame rather than the oldest kept
    } cases[] = {{"OldestFirst", false}, {"OldestFirstOverwrite", false}, {"NewestOnly", true}, {"NewestFirst", true}};
    for (const Case& c : cases) {
        CameraPtr cam = Fast(4, c.mode);
        cam->BeginAcquisition();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // many more frames than buffers
        const uint64_t started = uint64_t(Stat(cam, "StreamStartedFrameCount"));
        ImagePtr a = cam->GetNextImage(2000);
        if (c.newest) {
            EXPECT_GE(a->GetFrameID() + 2, started) << c.mode;  // at most one frame was still in flight
        } else if (std::string(c.mode) == "OldestFirst") {
            EXPECT_EQ(a->GetFrameID(), 0u) << c.mode;  // the first frames stay, later ones are lost
        } else {
            EXPECT_GT(a->GetFrameID(), 0u) << c.mode;  // the first frames were overwritten
        }
        cam->EndAcquisition();
        cam->DeInit();
    }
}

TEST_F(Streams, KeptBuffersStarveTheStreamUntilReleased) {
    CameraPtr cam = Fast(3, "OldestFirst");
    cam->BeginAcquisition();
    std::vector<ImagePtr> kept;
    for (int i = 0; i < 3; ++i) kept.push_back(cam->GetNextImage(2000));
    EXPECT_EQ(cam->GetNumImagesInUse(), 3u);
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(100); }), KORV_ERR_TIMEOUT);
    // Every frame lost here is an underrun; the stream goes on losing frames between reads.
    const int64_t lost = Stat(cam, "StreamLostFrameCount");
    const int64_t underrun = Stat(cam, "StreamBufferUnderrunCount");
    EXPECT_GT(lost, 0);
    EXPECT_GE(underrun, lost);
    EXPECT_LE(underrun, Stat(cam, "StreamLostFrameCount"));
    const void* data = kept[0]->GetData();
    kept[0]->Release();
    EXPECT_EQ(kept[0]->GetData(), nullptr);
    ImagePtr next = cam->GetNextImage(2000);  // the released buffer is filled again
    EXPECT_EQ(next->GetData(), data);
    EXPECT_GT(next->GetFrameID(), kept[2]->GetFrameID());
    cam->EndAcquisition();
    // Images retrieved before the end stay valid after it.
    EXPECT_NE(kept[1]->GetData(), nullptr);
    kept.clear();
    next.reset();
    EXPECT_EQ(cam->GetNumImagesInUse(), 0u);
}

TEST_F(Streams, BufferCountFeaturesSizeThePool) {
    CameraPtr cam = Fast(5, "OldestFirst");
    INodeMap& stream = cam->GetTLStreamNodeMap();
    EXPECT_EQ(Int(stream, "StreamDefaultBufferCount"), 5);  // the older name of the same count
    cam->BeginAcquisition();
    EXPECT_EQ(Int(stream, "StreamBufferCountResult"), 5);
    EXPECT_EQ(Int(stream, "StreamAnnouncedBufferCount"), 5);
    EXPECT_TRUE(CBooleanPtr(stream.GetNode("StreamIsGrabbing"))->GetValue());
    EXPECT_NE(CodeOf([&] { SetInt(stream, "StreamBufferCountManual", 8); }), 0);
    cam->EndAcquisition();
    SetEnum(stream, "StreamBufferCountMode", "Auto");
    cam->BeginAcquisition();  // half a second at 1000 frames per second, at most 64
    EXPECT_EQ(Int(stream, "StreamBufferCountResult"), 64);
    cam->EndAcquisition();
}

TEST_F(Streams, ImageEventsTakeTheImagesInsteadOfGetNextImage) {
    struct Handler : ImageEvent {
        std::atomic<int> count{0};
        std::atomic<uint64_t> last{0};
        ImagePtr keep;
        void HandleImageEvent(ImagePtr image) override {
            last = image->GetFrameID();
            if (++count == 1) keep = image;
        }
    } handler;
    CameraPtr cam = Fast(4, "OldestFirst");
    cam->RegisterEvent(handler);
    cam->BeginAcquisition();
    ASSERT_TRUE(WaitFor([&] { return handler.count >= 10; }));
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(50); }), KORV_ERR_TIMEOUT);
    EXPECT_EQ(cam->GetNumImagesInUse(), 1u);  // the handler kept one
    cam->UnregisterEvent(handler);
    EXPECT_TRUE(cam->GetNextImage(2000));
    cam->EndAcquisition();
    EXPECT_EQ(handler.keep->GetFrameID(), 0u);
    handler.keep.reset();
}

}  // namespace
}  // namespace core_system
