// Several cameras acquiring on their own threads while another thread releases the system:
// whatever each acquisition was doing, none outlives its camera.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "korvantis/Simulation.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;

constexpr int kExtraCameras = 4;

int Rounds() {
    const char* text = std::getenv("KORV_STRESS_ROUNDS");
    return text ? std::max(1, std::atoi(text)) : 24;
}

int32_t CodeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Exception& e) {
        return e.GetError();
    }
    return 0;
}

int64_t StartedFrames(const CameraPtr& cam) {
    return CIntegerPtr(cam->GetTLStreamNodeMap().GetNode("StreamStartedFrameCount"))->GetValue();
}

class ReleaseRace : public ::testing::Test {
protected:
    void SetUp() override {
        Simulation::RestoreDefaultTopology();
        for (int i = 0; i < kExtraCameras; ++i) Simulation::AddCamera();
    }
    void TearDown() override { Simulation::RestoreDefaultTopology(); }

    // Small frames at the shortest exposure: the devices run as fast as they can.
    static void MakeFast(const CameraPtr& cam) {
        INodeMap& map = cam->GetNodeMap();
        CIntegerPtr(map.GetNode("Width"))->SetValue(64);
        CIntegerPtr(map.GetNode("Height"))->SetValue(16);
        CFloatPtr exposure = map.GetNode("ExposureTime");
        exposure->SetValue(exposure->GetMin());
    }

    // Begin, two frames, End, again, until the camera refuses: the release may land in any
    // of those steps.
    static void Acquire(const CameraPtr& cam, const std::atomic<bool>& go) {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 10000; ++i) {
            try {
                cam->BeginAcquisition();
                for (int k = 0; k < 2; ++k) cam->GetNextImage(50);
                cam->EndAcquisition();
            } catch (const Exception& e) {
                if (e.GetError() == KORV_ERR_NOT_AVAILABLE) return;
            }
        }
    }
};

TEST_F(ReleaseRace, NoAcquisitionOutlivesTheSystemReleasedDuringIt) {
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        SystemPtr system = System::GetInstance();
        CameraList list = system->GetCameras();
        ASSERT_EQ(list.GetSize(), 2u + kExtraCameras);
        std::vector<CameraPtr> cams;
        for (unsigned i = 0; i < list.GetSize(); ++i) {
            cams.push_back(list.GetByIndex(i));
            cams.back()->Init();
            MakeFast(cams.back());
        }
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (const CameraPtr& cam : cams) threads.emplace_back(Acquire, cam, std::cref(go));
        go = true;
        std::this_thread::sleep_for(std::chrono::microseconds(150 * (round % 12)));
        system->ReleaseInstance();
        for (std::thread& t : threads) t.join();

        std::vector<std::string> serials;
        for (const CameraPtr& cam : cams) {
            serials.push_back(CStringPtr(cam->GetTLDeviceNodeMap().GetNode("DeviceSerialNumber"))->GetValue().str());
            EXPECT_FALSE(cam->IsValid()) << serials.back() << " round " << round;
            EXPECT_FALSE(cam->IsStreaming()) << serials.back() << " round " << round;
            EXPECT_EQ(CodeOf([&] { cam->EndAcquisition(); }), KORV_ERR_NOT_AVAILABLE) << serials.back();
        }
        // Nothing reaches the released cameras' streams any more.
        std::vector<int64_t> started;
        for (const CameraPtr& cam : cams) started.push_back(StartedFrames(cam));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (std::size_t i = 0; i < cams.size(); ++i)
            EXPECT_EQ(StartedFrames(cams[i]), started[i]) << serials[i] << " round " << round;

        // Every device was closed and stopped: a new system opens each one idle.
        SystemPtr next = System::GetInstance();
        CameraList again = next->GetCameras();
        for (const std::string& serial : serials) {
            CameraPtr cam = again.GetBySerial(serial.c_str());
            ASSERT_TRUE(cam) << serial;
            ASSERT_EQ(CodeOf([&] { cam->Init(); }), 0) << serial << " round " << round;
            INodeMap& map = cam->GetNodeMap();
            CEnumerationPtr selector = map.GetNode("AcquisitionStatusSelector");
            selector->SetIntValue(CEnumEntryPtr(selector->GetEntryByName("AcquisitionActive"))->GetValue());
            EXPECT_FALSE(CBooleanPtr(map.GetNode("AcquisitionStatus"))->GetValue()) << serial << " round " << round;
        }
        next->ReleaseInstance();
        if (HasFailure()) return;
    }
}

}  // namespace
