// Streaming from a device implementation nobody on this project wrote: the peer simulator
// arv-fake-gv-camera-0.8 on a loopback address, through the public API, every pixel checked
// against its pattern: Mono8 value (x + y + block ID) mod 255, with the 16-bit block ID it
// sends (checked on its own output before the suite relied on it: after 65535 both the block
// ID and the pattern's term restart at 1, while the frame IDs handed out keep rising).
#include <gtest/gtest.h>

#include "../gige/GigeFixture.h"
#include "korvantis/Exception.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;
using gige_test::FakeCamera;

constexpr const char* kFakeIp = "127.0.15.2";
constexpr const char* kSerial = "15000002";

class FakeCameraStream : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FakeCamera::Installed()) GTEST_SKIP() << "arv-fake-gv-camera-0.8 is not installed";
        if (!gige_test::EnsureLoopbackAddress(kFakeIp)) GTEST_SKIP() << "cannot add " << kFakeIp << " to lo";
        ASSERT_TRUE(fake.Start());
        gige_test::UseLoopback(kFakeIp);
        system = System::GetInstance();
        camera = system->GetCameras().GetBySerial(kSerial);
        ASSERT_TRUE(camera);
        camera->Init();
    }
    void TearDown() override {
        if (camera && camera->IsValid() && camera->IsInitialized()) camera->DeInit();
        camera = nullptr;
        if (system) system->ReleaseInstance();
        fake.Stop();
    }
    INodeMap& Map() { return camera->GetNodeMap(); }
    INodeMap& Stream() { return camera->GetTLStreamNodeMap(); }
    int64_t StreamInt(const char* name) { return CIntegerPtr(Stream().GetNode(name))->GetValue(); }
    // Through GevSCPSPacketSize where the device's XML has it; this simulator's has not, so
    // its bootstrap register SCPS (0x0D04, big-endian) is written directly.
    void SetPacketSize(int64_t size) {
        CIntegerPtr node = Map().GetNode("GevSCPSPacketSize");
        if (node) return node->SetValue(size);
        const uint8_t be[4] = {0, 0, uint8_t(size >> 8), uint8_t(size)};
        camera->WritePort(0x0D04, be, 4);
    }

    FakeCamera fake{kFakeIp, kSerial};
    SystemPtr system;
    CameraPtr camera;
};

// The pattern's frame term: the low 16 bits of the frame ID are the block ID sent.
bool PatternHolds(const ImagePtr& image, std::string& why) {
    const auto* p = static_cast<const uint8_t*>(image->GetData());
    const std::size_t w = image->GetWidth(), h = image->GetHeight();
    const uint64_t k = (image->GetFrameID() & 0xFFFF) % 255;
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            if (p[y * w + x] != uint8_t((x + y + k) % 255)) {
                why = "frame " + std::to_string(image->GetFrameID()) + " pixel (" + std::to_string(x) + ", " +
                      std::to_string(y) + ") is " + std::to_string(p[y * w + x]);
                return false;
            }
    return true;
}

TEST_F(FakeCameraStream, HundredFramesPerSettingArriveWholeWithTheirPattern) {
    struct Setting {
        int64_t packetSize, width, height;
        const char* mode;
    };
    const Setting settings[] = {
        {1500, 512, 512, "OldestFirst"},
        {1500, 320, 240, "OldestFirstOverwrite"},
        {8000, 512, 512, "NewestOnly"},
        {8000, 320, 240, "NewestFirst"},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(std::string(s.mode) + " " + std::to_string(s.packetSize) + " " + std::to_string(s.width));
        SetPacketSize(s.packetSize);
        CIntegerPtr(Map().GetNode("Width"))->SetValue(s.width);
        CIntegerPtr(Map().GetNode("Height"))->SetValue(s.height);
        CEnumerationPtr mode = Stream().GetNode("StreamBufferHandlingMode");
        mode->SetIntValue(mode->GetEntryByName(s.mode)->GetValue());
        camera->BeginAcquisition();
        uint64_t last = 0, lastTime = 0;
        for (int i = 0; i < 100; ++i) {
            ImagePtr image = camera->GetNextImage(3000);
            ASSERT_FALSE(image->IsIncomplete()) << "status " << image->GetStatus();
            EXPECT_EQ(image->GetWidth(), std::size_t(s.width));
            EXPECT_EQ(image->GetHeight(), std::size_t(s.height));
            EXPECT_GT(image->GetFrameID(), last);
            EXPECT_GT(image->GetTimeStamp(), lastTime);  // the device's clock
            last = image->GetFrameID();
            lastTime = image->GetTimeStamp();
            std::string why;
            EXPECT_TRUE(PatternHolds(image, why)) << why;
            image->Release();
        }
        EXPECT_GE(StreamInt("StreamDeliveredFrameCount"), 100);
        EXPECT_EQ(StreamInt("StreamFailedBufferCount"), 0);
        EXPECT_EQ(StreamInt("GevFailedPacketCount"), 0);
        EXPECT_GT(StreamInt("GevTotalPacketCount"), 100 * (s.width * s.height / s.packetSize));
        camera->EndAcquisition();
    }
}

}  // namespace

namespace {

TEST_F(FakeCameraStream, MaxPacketSizeFitsTheLinkAndTheCameraStreamsWithIt) {
    const uint32_t size = camera->DiscoverMaxPacketSize();
    EXPECT_GE(size, 576u);
    EXPECT_LE(size, 65535u);
    EXPECT_EQ(CIntegerPtr(camera->GetTLDeviceNodeMap().GetNode("GevDeviceMaximumPacketSize"))->GetValue(), int64_t(size));
    camera->BeginAcquisition();
    ImagePtr image = camera->GetNextImage(3000);
    EXPECT_FALSE(image->IsIncomplete());
    image->Release();
    camera->EndAcquisition();
}

}  // namespace
