/*
 * Checks the system, interface and camera lists: what the default topology holds, how lists are
 * indexed, searched and edited, and how long the objects taken from them stay valid. Lists refer
 * to shared camera objects, so editing one affects neither its copies nor the cameras. Each
 * GetInstance gives a separate handle over one system, and a release through one handle ends it
 * for the others too, until GetInstance is called again. The last tests fire a camera through the
 * interface's node map and add cameras from an environment variable.
 */
#include "Fixture.h"

namespace core_system {
namespace {

class Lists : public SystemTest {};

TEST_F(Lists, DefaultTopologyHasOneInterfaceWithAMonoAndAColorCamera) {
    InterfaceList interfaces = system->GetInterfaces();
    ASSERT_EQ(interfaces.GetSize(), 1u);
    CameraList cameras = system->GetCameras();
    ASSERT_EQ(cameras.GetSize(), 2u);
    EXPECT_EQ(interfaces[0]->GetCameras().GetSize(), 2u);
    CameraPtr mono = cameras.GetBySerial("21000001"), color = cameras.GetBySerial("21000002");
    ASSERT_TRUE(mono && color);
    EXPECT_NE(mono->GetUniqueID(), color->GetUniqueID());
    // The same device gives the same camera object on every listing.
    EXPECT_EQ(system->GetCameras().GetBySerial("21000001"), mono);
    EXPECT_EQ(cameras.GetByDeviceID(mono->GetUniqueID()), mono);
}

TEST_F(Lists, IndexPastTheEndAndMissingSerialNumbers) {
    CameraList cameras = system->GetCameras();
    // Two cameras give the valid indices 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(CodeOf([&] { cameras.GetByIndex(2); }), KORV_ERR_INVALID_INDEX);
    EXPECT_EQ(CodeOf([&] { cameras.RemoveByIndex(7); }), KORV_ERR_INVALID_INDEX);
    EXPECT_EQ(CodeOf([&] { system->GetInterfaces().GetByIndex(1); }), KORV_ERR_INVALID_INDEX);
    // Looking up an unknown serial gives an empty pointer, while removing one throws and leaves
    // the list as it was.
    EXPECT_FALSE(cameras.GetBySerial("99999999"));
    EXPECT_EQ(CodeOf([&] { cameras.RemoveBySerial("99999999"); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(cameras.GetSize(), 2u);
}

TEST_F(Lists, EditingAListLeavesCamerasTakenFromItAlone) {
    CameraList cameras = system->GetCameras();
    CameraPtr first = cameras[0];
    CameraList copy = cameras;
    cameras.RemoveBySerial("21000001");
    // Only the colour camera is left by now, so index 0 empties the list.
    cameras.RemoveByIndex(0);
    EXPECT_EQ(cameras.GetSize(), 0u);
    EXPECT_EQ(copy.GetSize(), 2u);
    // The first Append brings the size from 0 to 2; the next two find every camera already present
    // and add nothing.
    cameras.Append(copy);
    cameras.Append(copy);     // nothing twice
    cameras.Append(cameras);  // nor itself
    EXPECT_EQ(cameras.GetSize(), 2u);
    cameras.Clear();
    EXPECT_EQ(cameras.GetSize(), 0u);
    EXPECT_TRUE(first->IsValid());
    EXPECT_FALSE(first->GetUniqueID().empty());
}

TEST_F(Lists, SystemFacts) {
    const LibraryVersion v = system->GetLibraryVersion();
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 0);
    EXPECT_EQ(v.type, 0);
    const LogLevel before = system->GetLoggingLevel();
    // A number outside the named levels is kept as it is, neither clamped nor refused. The earlier
    // level is put back afterwards because the fixture doesn't reset it.
    system->SetLoggingLevel(static_cast<LogLevel>(-12345));
    EXPECT_EQ(system->GetLoggingLevel(), -12345);
    system->SetLoggingLevel(before);

    // Every GetInstance is an object of its own over the one system.
    SystemPtr other = System::GetInstance();
    EXPECT_NE(other.get(), system.get());
    EXPECT_EQ(other->GetCameras().GetSize(), system->GetCameras().GetSize());
    EXPECT_EQ(other->GetCameras().GetByIndex(0), system->GetCameras().GetByIndex(0));
}

TEST_F(Lists, ReleasingThroughOneInstanceEndsTheSystemForAllAndDeletingOneSparesTheOthers) {
    ISystem* other = System::GetInstance().get();
    // The release acts on the shared system, so the fixture's own handle refuses calls from here
    // on. Deleting `other` removes just that handle: `system` can still be called and answers with
    // an error code.
    other->ReleaseInstance();
    delete other;
    EXPECT_EQ(CodeOf([&] { system->GetCameras(); }), KORV_ERR_NOT_AVAILABLE);
    system->ReleaseInstance();  // already ended: nothing more to do
    system = System::GetInstance();
    EXPECT_EQ(system->GetCameras().GetSize(), 2u);
}

TEST_F(Lists, InUseFollowsHeldAndInitialisedCameras) {
    EXPECT_FALSE(system->IsInUse());
    {
        // Holding a list is enough to count as use, for the system and for the interface its
        // cameras belong to. The end of this scope drops the references, and with them the use.
        CameraList held = system->GetCameras();
        EXPECT_TRUE(system->IsInUse());
        EXPECT_TRUE(system->GetInterfaces()[0]->IsInUse());
    }
    EXPECT_FALSE(system->IsInUse());
}

TEST_F(Lists, ReleasingTheSystemInvalidatesItsCamerasAndAFreshSystemWorks) {
    CameraPtr cam = Mono();
    InterfacePtr itf = system->GetInterfaces()[0];
    // The stream is left running, so ReleaseInstance has to stop it and deinitialise the camera as
    // well as invalidate it.
    cam->BeginAcquisition();
    system->ReleaseInstance();
    EXPECT_FALSE(cam->IsValid());
    EXPECT_FALSE(cam->IsStreaming());
    EXPECT_FALSE(cam->IsInitialized());
    EXPECT_FALSE(itf->IsValid());
    // The interface answers as its cameras do.
    EXPECT_EQ(CodeOf([&] { itf->UpdateCameras(); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(CodeOf([&] { itf->GetCameras(true); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(CodeOf([&] { itf->GetCameras(false); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(CodeOf([&] { itf->SendActionCommand(1, 1, 1); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(CodeOf([&] { cam->Init(); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(CodeOf([&] { system->GetCameras(); }), KORV_ERR_NOT_AVAILABLE);

    system = System::GetInstance();
    CameraPtr again = Mono();  // the device is free again
    // The old pointer still holds its object, so a different address proves that a new one was
    // made for the same device.
    EXPECT_NE(again, cam);
    again->BeginAcquisition();
    EXPECT_TRUE(again->GetNextImage(2000));
    again->EndAcquisition();
}

}  // namespace
}  // namespace core_system

namespace core_system {
namespace {

TEST_F(Lists, InterfaceNodeMapListsTheDevicesAndSendsActions) {
    InterfacePtr itf = system->GetInterfaces()[0];
    INodeMap& tl = itf->GetTLNodeMap();
    EXPECT_EQ(Int(tl, "DeviceCount"), 2);
    // The selector counts from 0 in the same order as the camera list, so 1 is the second camera
    // and 2 is already out of range.
    SetInt(tl, "DeviceSelector", 1);
    EXPECT_EQ(CStringPtr(tl.GetNode("DeviceID"))->GetValue(), system->GetCameras()[1]->GetUniqueID());
    EXPECT_EQ(CodeOf([&] { SetInt(tl, "DeviceSelector", 2); }), KORV_ERR_GENICAM_OUT_OF_RANGE);

    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    // TriggerMode and TriggerSource apply to whichever trigger is selected, so the selector has to
    // be set first.
    SetEnum(map, "TriggerSelector", "FrameStart");
    SetEnum(map, "TriggerMode", "On");
    SetEnum(map, "TriggerSource", "Action0");
    SetInt(map, "ActionDeviceKey", 5);
    SetInt(map, "ActionGroupKey", 6);
    SetInt(map, "ActionGroupMask", 1);
    cam->BeginAcquisition();
    // A camera reacts to an action command only if the device key and group key equal its own and
    // the group masks share a bit: here 5, 6 and 1 & 1. Until the command arrives the trigger
    // holds back every frame, so the image below shows that it did.
    SetInt(tl, "GevActionDeviceKey", 5);
    SetInt(tl, "GevActionGroupKey", 6);
    SetInt(tl, "GevActionGroupMask", 1);
    Execute(tl, "ActionCommand");
    EXPECT_TRUE(cam->GetNextImage(2000));
    cam->EndAcquisition();
}

TEST(SimulationEnvironment, AddsCamerasWhenTheTransportStarts) {
    // The threadsafe style runs the test again in a fresh process, where no earlier test has
    // started the transport, so the variable is set by the time the cameras are set up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("KORVANTIS_SIM_CAMERAS", "mono,color:31000009,toaster", 1);
    // The child reports through its exit code, because a failed EXPECT inside it wouldn't reach
    // the parent. The expected 4 are the two default cameras, one unnamed mono and the colour
    // camera 31000009; the unknown kind "toaster" adds none.
    EXPECT_EXIT(
        {
            CameraList cameras = System::GetInstance()->GetCameras();
            CameraPtr added = cameras.GetBySerial("31000009");
            std::_Exit(cameras.GetSize() == 4 && added ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("KORVANTIS_SIM_CAMERAS");
}

}  // namespace
}  // namespace core_system
