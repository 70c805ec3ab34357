// The transport against a device implementation nobody on this project wrote: the peer
// simulator arv-fake-gv-camera-0.8, started on a loopback address and stopped by its PID.
#include <gtest/gtest.h>

#include <mutex>

#include "GigeFixture.h"
#include "gige/GvcpClient.h"
#include "korvantis/Events.h"
#include "korvantis/Exception.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace gige_test {
namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;

constexpr const char* kFakeIp = "127.0.14.2";
constexpr const char* kSerial = "14000002";

struct HotPlug : public InterfaceEvent {
    void HandleArrival(uint64_t serial) override {
        std::lock_guard lock(mutex);
        arrivals.push_back(serial);
    }
    void HandleRemoval(uint64_t serial) override {
        std::lock_guard lock(mutex);
        removals.push_back(serial);
    }
    std::size_t Count(bool arrival) {
        std::lock_guard lock(mutex);
        return arrival ? arrivals.size() : removals.size();
    }
    std::mutex mutex;
    std::vector<uint64_t> arrivals, removals;
};

class FakeCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FakeCamera::Installed()) GTEST_SKIP() << "arv-fake-gv-camera-0.8 is not installed";
        if (!EnsureLoopbackAddress(kFakeIp)) GTEST_SKIP() << "cannot add " << kFakeIp << " to lo";
        ASSERT_TRUE(fake.Start());
        UseLoopback(kFakeIp);
        system = System::GetInstance();
    }
    void TearDown() override {
        if (system) system->ReleaseInstance();
        fake.Stop();
    }
    CameraPtr Fake() { return system->GetCameras().GetBySerial(kSerial); }
    static std::string Text(INodeMap& map, const char* name) { return CStringPtr(map.GetNode(name))->GetValue().str(); }
    static int64_t Int(INodeMap& map, const char* name) { return CIntegerPtr(map.GetNode(name))->GetValue(); }

    FakeCamera fake{kFakeIp, kSerial};
    SystemPtr system;
};

TEST_F(FakeCameraTest, DiscoveryFindsItWithItsIdentity) {
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    INodeMap& tl = camera->GetTLDeviceNodeMap();
    EXPECT_EQ(Text(tl, "DeviceVendorName"), "Aravis");
    EXPECT_EQ(Text(tl, "DeviceModelName"), "Fake");
    EXPECT_EQ(Text(tl, "DeviceSerialNumber"), kSerial);
    EXPECT_EQ(Int(tl, "GevDeviceIPAddress"), int64_t(Ip(kFakeIp)));

    INodeMap& itl = system->GetInterfaces().GetByIndex(0)->GetTLNodeMap();
    EXPECT_EQ(Int(itl, "DeviceCount"), 1);
    EXPECT_EQ(Text(itl, "DeviceModelName"), "Fake");
    EXPECT_EQ(Int(itl, "GevDeviceIPAddress"), int64_t(Ip(kFakeIp)));
}

TEST_F(FakeCameraTest, ASecondControllerIsRefused) {
    GvcpClient other(Ip(kFakeIp));
    other.WriteReg(reg::Ccp, kCcpControl);  // another application takes control
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    try {
        camera->Init();
        FAIL() << "Init succeeded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_RESOURCE_IN_USE);
    }
    other.WriteReg(reg::Ccp, 0);
}

TEST_F(FakeCameraTest, StoppingTheSimulatorRemovesTheCameraAndStartingItBringsItBack) {
    HotPlug events;
    system->RegisterInterfaceEvent(events);
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    fake.Stop();
    EXPECT_FALSE(Fake());
    EXPECT_FALSE(camera->IsValid());
    EXPECT_EQ(events.Count(false), 1u);
    try {
        camera->Init();
        FAIL() << "Init of a camera that left succeeded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_NOT_AVAILABLE);
    }
    ASSERT_TRUE(fake.Start());
    EXPECT_TRUE(system->UpdateCameras());
    EXPECT_TRUE(Fake());
    EXPECT_EQ(events.Count(true), 1u);
    system->UnregisterInterfaceEvent(events);
}

}  // namespace
}  // namespace gige_test
