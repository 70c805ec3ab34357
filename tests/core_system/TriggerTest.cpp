#include "Fixture.h"

namespace core_system {
namespace {

class Triggers : public SystemTest {
protected:
    // The camera waits for FrameStart triggers from source.
    CameraPtr Triggered(const char* serial, const char* source) {
        CameraPtr cam = Camera(serial);
        cam->Init();
        INodeMap& map = cam->GetNodeMap();
        SetFloat(map, "ExposureTime", 200.0);
        SetEnum(map, "TriggerSelector", "FrameStart");
        SetEnum(map, "TriggerMode", "On");
        SetEnum(map, "TriggerSource", source);
        return cam;
    }
    static void ArmActions(INodeMap& map, uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask) {
        SetInt(map, "ActionDeviceKey", deviceKey);
        SetInt(map, "ActionSelector", 0);
        SetInt(map, "ActionGroupKey", groupKey);
        SetInt(map, "ActionGroupMask", groupMask);
    }
};

TEST_F(Triggers, SoftwareTriggerGivesOneFramePerTrigger) {
    CameraPtr cam = Triggered("21000001", "Software");
    INodeMap& map = cam->GetNodeMap();
    cam->BeginAcquisition();
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(150); }), KORV_ERR_TIMEOUT);
    for (int i = 0; i < 3; ++i) Execute(map, "TriggerSoftware");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cam->GetNextImage(2000)->GetFrameID(), uint64_t(i));
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(150); }), KORV_ERR_TIMEOUT);
    cam->EndAcquisition();
}

TEST_F(Triggers, BurstAndAcquisitionStartTriggers) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetFloat(map, "ExposureTime", 200.0);
    SetEnum(map, "TriggerSelector", "FrameBurstStart");
    SetEnum(map, "TriggerMode", "On");
    SetInt(map, "AcquisitionBurstFrameCount", 3);
    cam->BeginAcquisition();
    Execute(map, "TriggerSoftware");
    for (int i = 0; i < 3; ++i) cam->GetNextImage(2000);
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(150); }), KORV_ERR_TIMEOUT);
    cam->EndAcquisition();

    SetEnum(map, "TriggerMode", "Off");
    SetEnum(map, "TriggerSelector", "AcquisitionStart");
    SetEnum(map, "TriggerMode", "On");
    cam->BeginAcquisition();
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(150); }), KORV_ERR_TIMEOUT);
    Execute(map, "TriggerSoftware");  // from now on the camera runs freely
    for (int i = 0; i < 3; ++i) cam->GetNextImage(2000);
    cam->EndAcquisition();
}

TEST_F(Triggers, ActionCommandsReachTheCamerasWhoseKeysMatch) {
    CameraPtr mono = Triggered("21000001", "Action0"), color = Triggered("21000002", "Action0");
    ArmActions(mono->GetNodeMap(), 0x1234, 1, 0x1);
    ArmActions(color->GetNodeMap(), 0x1234, 1, 0x2);
    mono->BeginAcquisition();
    color->BeginAcquisition();

    ActionCommandResult results[4] = {};
    uint32_t count = 4;
    system->SendActionCommand(0x1234, 1, 0x3, 0, &count, results);
    EXPECT_EQ(count, 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(results[i].Status, ACTION_COMMAND_STATUS_OK);
        EXPECT_EQ(results[i].DeviceAddress >> 8, 0xC0A80Au);  // 192.168.10.x
    }
    EXPECT_TRUE(mono->GetNextImage(2000));
    EXPECT_TRUE(color->GetNextImage(2000));

    struct Miss {
        uint32_t deviceKey, groupKey, groupMask;
    } misses[] = {{0x9999, 1, 0x3}, {0x1234, 2, 0x3}, {0x1234, 1, 0x4}};
    for (const Miss& m : misses) {
        count = 4;
        system->SendActionCommand(m.deviceKey, m.groupKey, m.groupMask, 0, &count, results);
        EXPECT_EQ(count, 0u);
    }
    EXPECT_EQ(CodeOf([&] { mono->GetNextImage(150); }), KORV_ERR_TIMEOUT);

    // Only the mono camera answers mask 1; a capacity of 0 still counts the answers.
    count = 0;
    system->GetInterfaces()[0]->SendActionCommand(0x1234, 1, 0x1, 0, &count, nullptr);
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(mono->GetNextImage(2000));
    EXPECT_EQ(CodeOf([&] { color->GetNextImage(150); }), KORV_ERR_TIMEOUT);
    system->SendActionCommand(0x1234, 1, 0x2);  // nothing collected
    EXPECT_TRUE(color->GetNextImage(2000));
    mono->EndAcquisition();
    color->EndAcquisition();
}

TEST_F(Triggers, ScheduledAndLateActions) {
    CameraPtr cam = Triggered("21000001", "Action0");
    INodeMap& map = cam->GetNodeMap();
    ArmActions(map, 7, 7, 1);
    cam->BeginAcquisition();
    Execute(map, "TimestampLatch");
    const uint64_t now = uint64_t(Int(map, "TimestampLatchValue"));
    ActionCommandResult result{};
    uint32_t count = 1;
    system->SendActionCommand(7, 7, 1, now + 600000000, &count, &result);  // in 600 ms
    EXPECT_EQ(result.Status, ACTION_COMMAND_STATUS_OK);
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(100); }), KORV_ERR_TIMEOUT);
    EXPECT_GE(cam->GetNextImage(3000)->GetTimeStamp(), now + 600000000);

    count = 1;
    system->SendActionCommand(7, 7, 1, 1, &count, &result);  // long past
    EXPECT_EQ(result.Status, ACTION_COMMAND_STATUS_ACTION_LATE);
    EXPECT_TRUE(cam->GetNextImage(2000));
    cam->EndAcquisition();
}

TEST_F(Triggers, DeviceEventsReachTheirHandlers) {
    struct Handler : DeviceEvent {
        std::atomic<int> tests{0}, exposures{0};
        std::atomic<uint64_t> lastId{0};
        void HandleDeviceEvent(GenICam::gcstring name) override {
            lastId = GetDeviceEventId();
            if (name == "EventTest") ++tests;
            if (name == "EventExposureEnd") ++exposures;
            EXPECT_EQ(GetEventPayloadDataSize(), 16u);
        }
    } all, exposureOnly;
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    cam->RegisterEvent(all);
    cam->RegisterEvent(exposureOnly, "EventExposureEnd");
    Execute(map, "TestEventGenerate");
    ASSERT_TRUE(WaitFor([&] { return all.tests == 1; }));
    EXPECT_EQ(all.lastId.load(), uint64_t(Int(map, "EventTest")));
    EXPECT_EQ(exposureOnly.tests, 0);

    SetEnum(map, "EventSelector", "ExposureEnd");
    SetEnum(map, "EventNotification", "On");
    cam->BeginAcquisition();
    cam->GetNextImage(2000);
    cam->GetNextImage(2000);
    EXPECT_TRUE(WaitFor([&] { return all.exposures >= 2 && exposureOnly.exposures >= 2; }));
    cam->EndAcquisition();
    cam->UnregisterEvent(all);
    cam->UnregisterEvent(exposureOnly);
}

}  // namespace
}  // namespace core_system
