/*
 * Checks what happens to lists, events and camera objects when simulated devices come and go, and
 * how raw register access on a camera behaves. Devices leave and return through Simulation calls
 * or the DeviceReset feature, while recorders registered at the system or an interface collect the
 * serial numbers. A camera object held across an unplug can still be called but is invalid, and a
 * returning device gets a new object.
 */
#include <vector>

#include "Fixture.h"

namespace core_system {
namespace {

class Hotplug : public SystemTest {
protected:
    // Handlers append under the mutex so that events can arrive on a thread other than the test's;
    // Arrived takes the same lock, which lets a test poll while events are still coming in.
    // Registration is by reference to a local object, so the tests unregister it before it goes
    // out of scope.
    struct Recorder : InterfaceEvent {
        std::mutex mutex;
        std::vector<uint64_t> arrivals, removals;
        void HandleArrival(uint64_t serial) override {
            std::lock_guard lock(mutex);
            arrivals.push_back(serial);
        }
        void HandleRemoval(uint64_t serial) override {
            std::lock_guard lock(mutex);
            removals.push_back(serial);
        }
        std::size_t Arrived() {
            std::lock_guard lock(mutex);
            return arrivals.size();
        }
    };
};

TEST_F(Hotplug, PluggingAndUnpluggingUpdatesListsAndRaisesEvents) {
    Recorder onSystem, onInterface;
    InterfacePtr itf = system->GetInterfaces()[0];
    system->RegisterInterfaceEvent(onSystem);
    itf->RegisterEvent(onInterface);
    // Nothing has changed since the system started, so this is the baseline for the `true`
    // expected after the arrival.
    EXPECT_FALSE(system->UpdateCameras());

    Simulation::CameraConfig config;
    config.serialNumber = "31000007";
    config.color = true;
    config.sensorWidth = 640;
    config.sensorHeight = 480;
    EXPECT_EQ(Simulation::AddCamera(config), "31000007");
    // A duplicate serial is refused and raises no event: both recorders still hold exactly one
    // arrival below. They are read without waiting, so the events must be delivered before
    // AddCamera returns.
    EXPECT_EQ(CodeOf([&] { Simulation::AddCamera(config); }), KORV_ERR_RESOURCE_IN_USE);
    EXPECT_EQ(onSystem.arrivals, std::vector<uint64_t>{31000007});
    EXPECT_EQ(onInterface.arrivals, std::vector<uint64_t>{31000007});
    // The system reports a change once, then has nothing new. The interface tracks its changes
    // separately and still reports this one after the system has consumed its own.
    EXPECT_TRUE(system->UpdateCameras());
    EXPECT_FALSE(system->UpdateCameras());
    EXPECT_TRUE(itf->UpdateCameras());
    CameraPtr added = system->GetCameras().GetBySerial("31000007");
    ASSERT_TRUE(added);
    added->Init();
    EXPECT_EQ(Int(added->GetNodeMap(), "Width"), 640);
    // No EndAcquisition follows: the removal has to end the running stream by itself.
    added->BeginAcquisition();

    Simulation::RemoveCamera("31000007");
    EXPECT_EQ(onSystem.removals, std::vector<uint64_t>{31000007});
    EXPECT_EQ(onInterface.removals, std::vector<uint64_t>{31000007});
    EXPECT_FALSE(added->IsValid());
    EXPECT_FALSE(added->IsStreaming());
    EXPECT_EQ(added->GetAccessMode(), NA);
    EXPECT_EQ(CodeOf([&] { added->GetNodeMap(); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_FALSE(system->GetCameras().GetBySerial("31000007"));
    EXPECT_EQ(CodeOf([&] { Simulation::RemoveCamera("31000007"); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_TRUE(system->UpdateCameras());

    system->UnregisterInterfaceEvent(onSystem);
    itf->UnregisterEvent(onInterface);
}

TEST_F(Hotplug, UnpluggingAbortsAWaitingGrab) {
    CameraPtr cam = Mono();
    // With the frame trigger on and nothing firing it, no image is produced, so the grab is still
    // waiting when the camera goes after about 100 ms. The 5000 ms timeout is far longer, which
    // separates an abort from a timeout.
    SetEnum(cam->GetNodeMap(), "TriggerSelector", "FrameStart");
    SetEnum(cam->GetNodeMap(), "TriggerMode", "On");
    cam->BeginAcquisition();
    std::thread unplug([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Simulation::RemoveCamera("21000001");
    });
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(5000); }), KORV_ERR_ABORT);
    unplug.join();
}

TEST_F(Hotplug, DeviceResetLeavesAndComesBackWithPowerUpSettings) {
    Recorder events;
    system->RegisterInterfaceEvent(events);
    CameraPtr cam = Mono();
    SetInt(cam->GetNodeMap(), "Width", 320);
    Execute(cam->GetNodeMap(), "DeviceReset");
    // The device leaves before it comes back, so waiting for the arrival covers the removal as
    // well.
    ASSERT_TRUE(WaitFor([&] { return events.Arrived() == 1; }));
    EXPECT_EQ(events.removals, std::vector<uint64_t>{21000001});
    EXPECT_FALSE(cam->IsValid());
    CameraPtr back = system->GetCameras().GetBySerial("21000001");
    ASSERT_TRUE(back);
    // `cam` is still held, so the new object can't reuse its address; the unique ID belongs to the
    // device and stays the same.
    EXPECT_NE(back, cam);
    EXPECT_EQ(back->GetUniqueID(), cam->GetUniqueID());
    back->Init();
    EXPECT_EQ(Int(back->GetNodeMap(), "Width"), 1920);
    system->UnregisterInterfaceEvent(events);
}

class Ports : public SystemTest {};

TEST_F(Ports, RawRegisterAccess) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    // The address comes from the register node behind Width, so the test doesn't depend on the
    // register layout.
    const uint64_t width = uint64_t(CRegisterPtr(map.GetNode("WidthReg"))->GetAddress());
    int64_t value = 0;
    cam->ReadPort(width, &value, 8);
    EXPECT_EQ(value, 1920);
    value = 800;
    cam->WritePort(width, &value, 8);
    // The raw write goes round the Width node, so both features must pick up the new register
    // value instead of an earlier reading. At one byte per pixel the payload is 800 * 1200 =
    // 960000.
    EXPECT_EQ(Int(map, "Width"), 800);
    EXPECT_EQ(Int(map, "PayloadSize"), 800 * 1200);
    value = 804;  // not a multiple of 8: the device refuses it
    EXPECT_EQ(CodeOf([&] { cam->WritePort(width, &value, 8); }), KORV_ERR_INVALID_PARAMETER);
    // One byte more than is read and zero-filled, so the string is terminated even if the field
    // uses all 32 bytes.
    char vendor[33] = {};
    cam->ReadPort(0x48, vendor, 32);  // the bootstrap's manufacturer name
    EXPECT_STREQ(vendor, "Korvantis");
    const uint64_t payload = uint64_t(CRegisterPtr(map.GetNode("PayloadSizeReg"))->GetAddress());
    EXPECT_EQ(CodeOf([&] { cam->WritePort(payload, &value, 8); }), KORV_ERR_ACCESS_DENIED);
    EXPECT_EQ(CodeOf([&] { cam->ReadPort(0xFFFFFFF0ull, &value, 8); }), KORV_ERR_INVALID_ADDRESS);
    // Eight bytes from here run past the end of the 64-bit range: address plus length wraps round
    // to 4, so a plain comparison of that sum with an upper limit would let it through.
    EXPECT_EQ(CodeOf([&] { cam->ReadPort(UINT64_MAX - 3, &value, 8); }), KORV_ERR_INVALID_ADDRESS);
    EXPECT_EQ(CodeOf([&] { cam->ReadPort(width, nullptr, 8); }), KORV_ERR_INVALID_PARAMETER);
    // With a length of zero there is nothing to copy, and the null buffer is accepted.
    EXPECT_EQ(CodeOf([&] { cam->ReadPort(width, nullptr, 0); }), 0);
    // A command register executes when written.
    const uint64_t start = uint64_t(CRegisterPtr(map.GetNode("AcquisitionStartReg"))->GetAddress());
    uint32_t one = 1;
    cam->BeginAcquisition();
    cam->WritePort(start, &one, 4);
    EXPECT_TRUE(cam->GetNextImage(2000));
    cam->EndAcquisition();
    EXPECT_EQ(cam->DiscoverMaxPacketSize(), 9000u);
    EXPECT_EQ(Int(cam->GetTLDeviceNodeMap(), "GevDeviceMaximumPacketSize"), 9000);
    EXPECT_NE(cam->GetGuiXml().str().find("RegisterDescription"), std::string::npos);
}

}  // namespace
}  // namespace core_system
