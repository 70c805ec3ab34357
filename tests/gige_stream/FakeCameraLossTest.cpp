// The peer simulator on a lossy link: arv-fake-gv-camera-0.8 dropping 5 GVSP packets per
// thousand (-r 5) and, as its GVCP capability register says, resending none. Every frame it
// sends comes out soon, whole or incomplete, so the stream delivers every frame the device
// sent whole; the counters add up while the stream runs and after it ended.
#include <gtest/gtest.h>

#include <chrono>

#include "../gige/GigeFixture.h"
#include "korvantis/Exception.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;
using gige_test::FakeCamera;

constexpr const char* kFakeIp = "127.0.15.42";
constexpr const char* kSerial = "15000042";

TEST(FakeCameraLoss, EveryFrameComesOutSoonAndTheCountersAddUp) {
    if (!FakeCamera::Installed()) GTEST_SKIP() << "arv-fake-gv-camera-0.8 is not installed";
    if (!gige_test::EnsureLoopbackAddress(kFakeIp)) GTEST_SKIP() << "cannot add " << kFakeIp << " to lo";
    FakeCamera fake{kFakeIp, kSerial, 5};
    ASSERT_TRUE(fake.Start());
    gige_test::UseLoopback(kFakeIp);
    SystemPtr system = System::GetInstance();
    CameraPtr camera = system->GetCameras().GetBySerial(kSerial);
    ASSERT_TRUE(camera);
    camera->Init();
    INodeMap& stream = camera->GetTLStreamNodeMap();
    const auto stat = [&](const char* name) { return CIntegerPtr(stream.GetNode(name))->GetValue(); };
    const int64_t buffers = stat("StreamBufferCountManual");
    const auto addsUp = [&](int64_t inFlightAtMost) {
        const int64_t started = stat("StreamStartedFrameCount");
        const int64_t ended = stat("StreamDeliveredFrameCount") + stat("StreamFailedBufferCount") + stat("StreamLostFrameCount");
        EXPECT_GE(started, ended);
        EXPECT_LE(started - ended, inFlightAtMost);
    };
    camera->BeginAcquisition();
    constexpr int kFrames = 40;
    int whole = 0, incomplete = 0;
    uint64_t first = 0, last = 0;
    double longestMs = 0;
    auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        // Never held for seconds: a frame missing packets goes out once the device sent it.
        ImagePtr image = camera->GetNextImage(1000);
        const auto now = std::chrono::steady_clock::now();
        if (i > 0) longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(now - before).count());
        before = now;
        ++(image->IsIncomplete() ? incomplete : whole);
        if (i == 0) first = image->GetFrameID();
        last = image->GetFrameID();
        image->Release();
        if (i == kFrames / 2) addsUp(buffers);
    }
    // No frame was lost: every one the device sent whole came out whole.
    EXPECT_EQ(last - first + 1, uint64_t(kFrames));
    EXPECT_EQ(stat("StreamLostFrameCount"), 0);
    EXPECT_LT(longestMs, 1000.0);
    EXPECT_GT(whole, 0);
    // Each incomplete frame misses at least one packet, each missing packet counted once.
    const int64_t failed = stat("GevFailedPacketCount"), total = stat("GevTotalPacketCount");
    EXPECT_GE(failed, incomplete);
    EXPECT_LT(failed, total / 50) << failed << " of " << total;  // -r 5 drops about 1 in 200
    EXPECT_EQ(stat("GevResendRequestCount"), 0);  // the simulator cannot resend
    camera->EndAcquisition();
    addsUp(0);
    EXPECT_EQ(stat("StreamFailedBufferCount"), incomplete);
    camera->DeInit();
    camera = nullptr;
    system->ReleaseInstance();
    fake.Stop();
}

}  // namespace
