#include <cstring>
#include <set>

#include "Fixture.h"

namespace core_system {
namespace {

class Acquisition : public SystemTest {};

TEST_F(Acquisition, Mono8FramesCarryGeometryFormatAndRisingFrameIds) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetInt(map, "Width", 640);
    SetInt(map, "Height", 480);
    EXPECT_EQ(Int(map, "PayloadSize"), 640 * 480);
    cam->BeginAcquisition();
    EXPECT_TRUE(cam->IsStreaming());
    uint64_t last = 0;
    for (int i = 0; i < 5; ++i) {
        ImagePtr image = cam->GetNextImage(2000);
        EXPECT_EQ(image->GetWidth(), 640u);
        EXPECT_EQ(image->GetHeight(), 480u);
        EXPECT_EQ(image->GetPixelFormat(), PixelFormat_Mono8);
        EXPECT_EQ(image->GetTLPixelFormat(), 0x01080001u);
        if (i) {
            EXPECT_GT(image->GetFrameID(), last);
        }
        last = image->GetFrameID();
        image->Release();
    }
    cam->EndAcquisition();
    EXPECT_FALSE(cam->IsStreaming());
}

}  // namespace
}  // namespace core_system
