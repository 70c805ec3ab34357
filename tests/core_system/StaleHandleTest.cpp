// Node handles of a camera that no longer holds its device: they must not reach it.
#include "Fixture.h"

namespace core_system {
namespace {

class StaleHandles : public SystemTest {
protected:
    static double Exposure(INodeMap& map) { return Float(map, "ExposureTime"); }
};

TEST_F(StaleHandles, AfterDeInitNodesReadNotAvailableAndThePortRefuses) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetFloat(map, "ExposureTime", 5000.0);
    CFloatPtr exposure = map.GetNode("ExposureTime");
    CPortPtr port = map.GetNode("Device");
    ASSERT_TRUE(port);
    cam->DeInit();

    EXPECT_EQ(exposure->GetAccessMode(), NA);
    EXPECT_NE(CodeOf([&] { exposure->SetValue(7000.0); }), 0);
    EXPECT_NE(CodeOf([&] { Execute(map, "AcquisitionStart"); }), 0);
    uint8_t byte[4] = {};
    EXPECT_EQ(CodeOf([&] { port->Read(byte, 0, 4); }), KORV_ERR_NOT_INITIALIZED);
    EXPECT_EQ(CodeOf([&] { port->Write(byte, 0, 4); }), KORV_ERR_NOT_INITIALIZED);

    // The same camera initialised again has its handles back, and the device kept its value.
    cam->Init();
    EXPECT_EQ(exposure->GetAccessMode(), RW);
    EXPECT_DOUBLE_EQ(exposure->GetValue(), 5000.0);
}

// The system that made the first camera is released; a second camera object opens the
// same device and acquires. The first one's handles must neither change nor stop it.
TEST_F(StaleHandles, AnInvalidCamerasHandlesLeaveTheNewHolderAlone) {
    CameraPtr old = Mono();
    INodeMap& oldMap = old->GetNodeMap();
    SetFloat(oldMap, "ExposureTime", 4000.0);
    CFloatPtr oldExposure = oldMap.GetNode("ExposureTime");
    CCommandPtr oldStop = oldMap.GetNode("AcquisitionStop");
    CPortPtr oldPort = oldMap.GetNode("Device");
    system->ReleaseInstance();
    system = System::GetInstance();
    CameraPtr holder = Mono();
    INodeMap& map = holder->GetNodeMap();
    holder->BeginAcquisition();

    EXPECT_EQ(oldExposure->GetAccessMode(), NA);
    EXPECT_NE(CodeOf([&] { oldExposure->SetValue(9000.0); }), 0);
    EXPECT_NE(CodeOf([&] { oldStop->Execute(); }), 0);
    uint8_t byte[4] = {};
    EXPECT_EQ(CodeOf([&] { oldPort->Write(byte, 0, 4); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(CodeOf([&] { oldPort->Read(byte, 0, 4); }), KORV_ERR_NOT_AVAILABLE);

    EXPECT_DOUBLE_EQ(Exposure(map), 4000.0);
    EXPECT_EQ(CodeOf([&] { holder->GetNextImage(2000); }), 0);  // still acquiring
    EXPECT_EQ(CodeOf([&] { holder->GetNextImage(2000); }), 0);
    holder->EndAcquisition();
}

}  // namespace
}  // namespace core_system
