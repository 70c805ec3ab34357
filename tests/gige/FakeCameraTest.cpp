// The transport against a device implementation nobody on this project wrote: the peer
// simulator arv-fake-gv-camera-0.8, started on a loopback address and stopped by its PID.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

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

TEST_F(FakeCameraTest, ASimulatorOnALoopbackAddressIsFoundWithoutSettings) {
    system->ReleaseInstance();
    unsetenv("KORVANTIS_GEV_INTERFACES");
    unsetenv("KORVANTIS_GEV_DISCOVERY");
    system = System::GetInstance();
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    EXPECT_EQ(Int(camera->GetTLDeviceNodeMap(), "GevDeviceIPAddress"), int64_t(Ip(kFakeIp)));
    camera->Init();  // reached at the address it reports
    EXPECT_EQ(CIntegerPtr(camera->GetNodeMap().GetNode("Width"))->GetValue(), 512);
    camera->DeInit();
    InterfaceList interfaces = system->GetInterfaces();
    for (unsigned i = 0; i < interfaces.GetSize(); ++i) {  // listed once, on the loopback interface
        INodeMap& itl = interfaces.GetByIndex(i)->GetTLNodeMap();
        const bool loopback = Text(itl, "InterfaceID") == "GEV-lo";
        EXPECT_EQ(Int(itl, "DeviceCount"), loopback ? 1 : 0) << Text(itl, "InterfaceID");
        EXPECT_EQ(Int(itl, "IncompatibleDeviceCount"), 0) << Text(itl, "InterfaceID");
    }
}

TEST_F(FakeCameraTest, InitBuildsItsNodeMapAndItsFeaturesReachItsRegisters) {
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    camera->Init();
    INodeMap& map = camera->GetNodeMap();
    CIntegerPtr width = map.GetNode("Width"), height = map.GetNode("Height"), gain = map.GetNode("GainRaw");
    CFloatPtr exposure = map.GetNode("ExposureTimeAbs");
    CEnumerationPtr format = map.GetNode("PixelFormat");
    ASSERT_TRUE(width && height && gain && exposure && format);
    EXPECT_EQ(width->GetValue(), 512);
    EXPECT_EQ(height->GetValue(), 512);
    EXPECT_EQ(format->GetCurrentEntry()->GetSymbolic(), "Mono8");
    width->SetValue(256);
    height->SetValue(128);
    exposure->SetValue(20000.0);
    gain->SetValue(gain->GetMin() + 1);
    // Read back from the device, not from the node map's cache.
    EXPECT_EQ(width->GetValue(false, true), 256);
    EXPECT_EQ(height->GetValue(false, true), 128);
    EXPECT_DOUBLE_EQ(exposure->GetValue(false, true), 20000.0);
    EXPECT_EQ(gain->GetValue(false, true), gain->GetMin() + 1);
    EXPECT_EQ(CIntegerPtr(map.GetNode("PayloadSize"))->GetValue(), 256 * 128);
    // The register behind Width (its XML's WidthRegister, 0x100), through a channel of another
    // application.
    GvcpClient other(Ip(kFakeIp));
    EXPECT_EQ(other.ReadReg(0x100), 256u);
}

TEST_F(FakeCameraTest, ASecondControllerIsRefusedAndSeesReadOnlyAccess) {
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
    EXPECT_EQ(camera->GetAccessMode(), RO);
    other.WriteReg(reg::Ccp, 0);
    EXPECT_EQ(camera->GetAccessMode(), RW);
    camera->Init();  // free again
    EXPECT_EQ(camera->GetAccessMode(), RW);
}

TEST_F(FakeCameraTest, AnOpenCameraWhoseSimulatorStopsIsRemoved) {
    HotPlug events;
    system->RegisterInterfaceEvent(events);
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    camera->Init();
    fake.Stop();  // the heartbeat finds it gone
    ASSERT_TRUE(WaitFor([&] { return !camera->IsValid(); }, 5000));
    EXPECT_EQ(events.Count(false), 1u);
    try {
        camera->GetNodeMap();
        FAIL() << "the node map of a camera that left";
    } catch (const Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_NOT_AVAILABLE);
    }
    system->UnregisterInterfaceEvent(events);
}

TEST_F(FakeCameraTest, AGrabWaitingWhenTheSimulatorStopsIsAbortedAndLaterCallsFindTheCameraGone) {
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    camera->Init();
    INodeMap& map = camera->GetNodeMap();
    CEnumerationPtr(map.GetNode("TriggerMode"))->FromString("On");  // no frame comes untriggered
    CEnumerationPtr(map.GetNode("TriggerSource"))->FromString("Software");
    camera->BeginAcquisition();
    std::thread stop([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fake.Stop();
    });
    Error waited = KORV_ERR_SUCCESS;
    try {
        camera->GetNextImage(10000);
    } catch (const Exception& e) {
        waited = e.GetError();
    }
    stop.join();
    EXPECT_EQ(waited, KORV_ERR_ABORT);
    EXPECT_FALSE(camera->IsValid());
    Error after = KORV_ERR_SUCCESS;
    try {
        camera->GetNextImage(100);
    } catch (const Exception& e) {
        after = e.GetError();
    }
    EXPECT_EQ(after, KORV_ERR_NOT_AVAILABLE);
}

TEST_F(FakeCameraTest, ASimulatorThatHangsWhileStreamingAndResumesStreamsAgain) {
    GvcpClient(Ip(kFakeIp)).WriteReg(reg::HeartbeatTimeout, 1000);  // it lets a lost session go soon
    HotPlug events;
    system->RegisterInterfaceEvent(events);
    CameraPtr camera = Fake();
    ASSERT_TRUE(camera);
    INodeMap& tl = camera->GetTLDeviceNodeMap();
    CIntegerPtr(tl.GetNode("GevDeviceReadAndWriteTimeout"))->SetValue(50000);
    CIntegerPtr(tl.GetNode("GevDeviceMaximumRetryCount"))->SetValue(1);
    camera->Init();
    camera->BeginAcquisition();
    EXPECT_FALSE(camera->GetNextImage(3000)->IsIncomplete());

    fake.Pause();
    const auto paused = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return events.Count(false) == 1; }, 5000));
    EXPECT_FALSE(camera->IsValid());
    std::this_thread::sleep_until(paused + std::chrono::milliseconds(4000));  // well past its heartbeat time-out
    fake.Resume();

    CameraPtr again;
    ASSERT_TRUE(WaitFor([&] { return (again = Fake()) != nullptr; }, 5000));
    again->Init();
    again->BeginAcquisition();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(again->GetNextImage(3000)->IsIncomplete());
    again->EndAcquisition();
    again->DeInit();
    system->UnregisterInterfaceEvent(events);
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

// DeviceUpdateList runs its arrival handlers on the executing thread; a handler reads the
// interface's device list through the same map, from inside the command.
TEST_F(FakeCameraTest, AnArrivalHandlerOfDeviceUpdateListReadsTheInterfacesDeviceCount) {
    fake.Stop();
    InterfacePtr lo = system->GetInterfaces().GetByIndex(0);
    INodeMap& map = lo->GetTLNodeMap();
    system->UpdateCameras();
    ASSERT_FALSE(Fake());
    struct Arrival : ArrivalEvent {
        std::function<void()> fn;
        void HandleArrival(uint64_t) override { fn(); }
    } arrival;
    std::thread::id caller;
    std::atomic<bool> onCaller{false};
    std::atomic<int64_t> count{-1};
    arrival.fn = [&] {
        onCaller = std::this_thread::get_id() == caller;
        count = Int(map, "DeviceCount");
    };
    ASSERT_TRUE(fake.Start());
    RunsToTheEnd(
        "DeviceUpdateList",
        [&] {
            caller = std::this_thread::get_id();
            lo->RegisterEvent(arrival);
            CCommandPtr(map.GetNode("DeviceUpdateList"))->Execute();
        },
        [&] { fake.Stop(); });
    ASSERT_TRUE(WaitFor([&] { return count >= 0; }));
    lo->UnregisterEvent(arrival);
    EXPECT_EQ(count, 1);
    if (!onCaller) GTEST_SKIP() << "the transport's worker found the camera before the update did";
}

}  // namespace
}  // namespace gige_test
