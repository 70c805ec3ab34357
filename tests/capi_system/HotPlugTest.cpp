// Cameras plugged in and out through the simulation: what the system, an interface and the
// handles taken earlier see, and a refill through a failing core call.
#include <algorithm>

#include "CapiFixture.h"
#include "KorvantisC/DevicesC.h"
#include "korvantis/Simulation.h"

namespace {

using capi::LastMessage;
using capi::UniqueID;

class HotPlugTest : public capi::SystemFixture {
protected:
    void TearDown() override {
        capi::SystemFixture::TearDown();
        Korvantis::Simulation::RestoreDefaultTopology();
    }
};

TEST_F(HotPlugTest, UpdatesAndRefillsFollowThePluggedCameras) {
    const std::vector<std::string> before = IDsOf(cameras);
    const std::string first = UniqueID(camera);
    bool8_t changed = 0xAA;
    ASSERT_EQ(korvSystemUpdateCameras(system, &changed), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvInterfaceUpdateCameras(iface, &changed), KORV_ERR_SUCCESS) << LastMessage();

    const std::string serial = Korvantis::Simulation::AddCamera();
    changed = 0xAA;
    ASSERT_EQ(korvSystemUpdateCameras(system, &changed), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(changed, 1);
    changed = 0xAA;
    ASSERT_EQ(korvInterfaceUpdateCameras(iface, &changed), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(changed, 1);

    // A refill holds the new camera, through the system and through the interface.
    ASSERT_EQ(korvSystemGetCameras(system, cameras), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(CameraCount(cameras), before.size() + 1);
    korvCameraList viaInterface = nullptr;
    ASSERT_EQ(korvCameraListCreateEmpty(&viaInterface), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceGetCamerasEx(iface, 0, viaInterface), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(IDsOf(viaInterface), IDsOf(cameras));

    korvCamera added = nullptr;
    ASSERT_EQ(korvCameraListGetBySerial(cameras, serial.c_str(), &added), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_NE(added, nullptr);
    bool8_t valid = 0xAA;
    ASSERT_EQ(korvCameraIsValid(added, &valid), KORV_ERR_SUCCESS);
    EXPECT_EQ(valid, 1);

    // Unplugged: its handle stays a handle, over a camera that is no longer valid; the
    // refilled lists drop it; the fixture's camera handle is untouched.
    Korvantis::Simulation::RemoveCamera(serial);
    ASSERT_EQ(korvCameraIsValid(added, &valid), KORV_ERR_SUCCESS);
    EXPECT_EQ(valid, 0);
    EXPECT_LT(korvCameraInit(added), 0);
    EXPECT_EQ(korvCameraRelease(added), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceGetCameras(iface, viaInterface), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(IDsOf(viaInterface), before);
    EXPECT_EQ(UniqueID(camera), first);
    EXPECT_EQ(korvCameraListDestroy(viaInterface), KORV_ERR_SUCCESS);
}

TEST_F(HotPlugTest, AnEndedSystemsInterfaceFailsAndItsRefillKeepsNoOldCameras) {
    ASSERT_EQ(korvInterfaceGetCameras(iface, cameras), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_GT(CameraCount(cameras), 0u);

    ASSERT_EQ(korvSystemReleaseInstance(system), KORV_ERR_SUCCESS) << LastMessage();
    system = nullptr;
    EXPECT_EQ(korvInterfaceGetCameras(iface, cameras), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(CameraCount(cameras), 0u);
    // The interface's other calls fail alike.
    EXPECT_EQ(korvInterfaceGetCamerasEx(iface, False, cameras), KORV_ERR_NOT_AVAILABLE);
    bool8_t changed = 0;
    EXPECT_EQ(korvInterfaceUpdateCameras(iface, &changed), KORV_ERR_NOT_AVAILABLE);
    size_t count = 0;
    EXPECT_EQ(korvInterfaceSendActionCommand(iface, 1, 1, 1, 0, &count, nullptr), KORV_ERR_INVALID_PARAMETER);
    korvActionCommandResult results[1];
    EXPECT_EQ(korvInterfaceSendActionCommand(iface, 1, 1, 1, 0, &count, results), KORV_ERR_NOT_AVAILABLE);
}

// The refill empties the list before the core fills it anew, so a core call that fails
// leaves it empty rather than holding the old cameras.
TEST(ListRefill, AFailingFillLeavesTheListEmpty) {
    Korvantis::SystemPtr system = Korvantis::System::GetInstance();
    Korvantis::CameraList list = system->GetCameras();
    ASSERT_GT(list.GetSize(), 0u);
    EXPECT_THROW(korvc::RefillList(list, []() -> Korvantis::CameraList {
                     KORV_THROW(Korvantis::KORV_ERR_ABORT, "the transport went away");
                 }),
                 Korvantis::Exception);
    EXPECT_EQ(list.GetSize(), 0u);
    system->ReleaseInstance();
    delete system.get();
}

}  // namespace
