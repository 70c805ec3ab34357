/*
 * Exercises the feature node maps of cameras, streams and interfaces: when each can be opened,
 * which values they show, and how features depend on one another. The device map needs an
 * initialised camera, while the transport-layer maps work without one. Written values live in the
 * device's registers, so they outlast a DeInit or a new system but not a device reset, after which
 * the chosen user set is loaded. Most tests write through the fixture's helpers and read related
 * features back, so the order of the writes matters, above all after a selector.
 */
#include <cmath>

#include "Fixture.h"

namespace core_system {
namespace {

class NodeMaps : public SystemTest {};

TEST_F(NodeMaps, DeviceMapNeedsInitTransportLayerMapsDoNot) {
    // Camera, unlike Mono, doesn't call Init, so the calls below meet a listed but unopened
    // device.
    CameraPtr cam = Camera("21000001");
    EXPECT_EQ(CodeOf([&] { cam->GetNodeMap(); }), KORV_ERR_NOT_INITIALIZED);
    uint8_t byte;
    EXPECT_EQ(CodeOf([&] { cam->ReadPort(0, &byte, 1); }), KORV_ERR_NOT_INITIALIZED);
    EXPECT_EQ(CodeOf([&] { cam->BeginAcquisition(); }), KORV_ERR_NOT_INITIALIZED);
    EXPECT_EQ(CodeOf([&] { cam->GetNextImage(0); }), KORV_ERR_NOT_INITIALIZED);
    INodeMap& tl = cam->GetTLDeviceNodeMap();
    EXPECT_EQ(CStringPtr(tl.GetNode("DeviceSerialNumber"))->GetValue(), "21000001");
    EXPECT_EQ(CStringPtr(tl.GetNode("DeviceID"))->GetValue(), cam->GetUniqueID());
    EXPECT_EQ(Int(cam->GetTLStreamNodeMap(), "StreamBufferCountManual"), 10);
    EXPECT_EQ(CStringPtr(system->GetInterfaces()[0]->GetTLNodeMap().GetNode("InterfaceID"))->GetValue(), "KorvSim-IF0");
    EXPECT_EQ(cam->GetAccessMode(), RW);
    cam->Init();
    EXPECT_TRUE(cam->IsInitialized());
    // Repeated calls return the same map, which is why the other tests can keep a reference to it
    // while the camera stays initialised.
    EXPECT_EQ(&cam->GetNodeMap(), &cam->GetNodeMap());
    cam->DeInit();
    EXPECT_EQ(CodeOf([&] { cam->GetNodeMap(); }), KORV_ERR_NOT_INITIALIZED);
}

// The transport-layer maps of a simulated camera show what the simulated device itself
// holds (its addresses, where its XML lies), and no packet counts: a simulated stream has
// no packets.
TEST_F(NodeMaps, TransportLayerMapsShowTheSimulatedDevicesOwnValues) {
    CameraPtr cam = Mono();
    INodeMap& device = cam->GetNodeMap();
    INodeMap& tl = cam->GetTLDeviceNodeMap();
    INodeMap& itl = system->GetInterfaces()[0]->GetTLNodeMap();
    // Finds the interface's index for this camera by comparing device IDs, so the test doesn't
    // rely on the order of the list. If none matches, the slot stays -1 and the ASSERT ends the
    // test before it is used.
    int64_t slot = -1;
    for (int64_t i = 0; i < Int(itl, "DeviceCount"); ++i) {
        SetInt(itl, "DeviceSelector", i);
        if (CStringPtr(itl.GetNode("DeviceID"))->GetValue() == cam->GetUniqueID()) slot = i;
    }
    ASSERT_GE(slot, 0);
    // The search leaves the selector on the last device, so it has to be moved back before the
    // interface's values are read.
    SetInt(itl, "DeviceSelector", slot);
    // Each row pairs a transport-layer node with the device node that must hold the same number.
    // The flag says whether the interface's device list is compared too, which is left out for the
    // gateway.
    const struct {
        const char *tl, *device;
        bool inInterfaceMap;
    } kSame[] = {
        {"GevDeviceIPAddress", "GevCurrentIPAddress", true},
        {"GevDeviceSubnetMask", "GevCurrentSubnetMask", true},
        {"GevDeviceGateway", "GevCurrentDefaultGateway", false},
        {"GevDeviceMACAddress", "GevMACAddress", true},
    };
    for (const auto& c : kSame) {
        const int64_t own = Int(device, c.device);
        // Without this check, two nodes that are both stuck at zero would pass as equal.
        EXPECT_NE(own, 0) << c.device;
        EXPECT_EQ(Int(tl, c.tl), own) << c.tl;
        if (c.inInterfaceMap) {
            EXPECT_EQ(Int(itl, c.tl), own) << c.tl << " of the interface's device list";
        }
    }
    const std::string url = CStringPtr(device.GetNode("GevFirstURL"))->GetValue().c_str();
    // rfind with position 0 can match only at the start, so a result of 0 means that the URL
    // begins with the prefix.
    EXPECT_EQ(url.rfind("Local:", 0), 0u);
    for (const char* path : {"GenICamXMLPath", "GUIXMLPath"})
        EXPECT_EQ(CStringPtr(tl.GetNode(path))->GetValue().c_str(), url) << path;

    INodeMap& stream = cam->GetTLStreamNodeMap();
    cam->BeginAcquisition();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cam->GetNextImage(2000));
    cam->EndAcquisition();
    // A lower bound, since the stream may have started further frames beyond the three that were
    // grabbed.
    EXPECT_GE(Int(stream, "StreamStartedFrameCount"), 3);
    for (const char* counter : {"GevTotalPacketCount", "GevFailedPacketCount", "GevResendPacketCount"})
        EXPECT_EQ(Int(stream, counter), 0) << counter;
}

TEST_F(NodeMaps, ValuesPersistAcrossHandlesAndInitCycles) {
    CameraPtr cam = Mono();
    // Used only until DeInit; the map is fetched again from the new camera object afterwards.
    INodeMap* first = &cam->GetNodeMap();
    SetInt(*first, "Width", 1024);
    SetFloat(*first, "ExposureTime", 2500.0);
    SetEnum(*first, "TestPattern", "Increment");
    CStringPtr(first->GetNode("DeviceUserID"))->SetValue("bench-left");
    cam->DeInit();
    // Another camera object over the same device sees the device's registers.
    system->ReleaseInstance();
    system = System::GetInstance();
    cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    EXPECT_EQ(Int(map, "Width"), 1024);
    EXPECT_DOUBLE_EQ(Float(map, "ExposureTime"), 2500.0);
    EXPECT_EQ(Enum(map, "TestPattern"), "Increment");
    EXPECT_EQ(CStringPtr(map.GetNode("DeviceUserID"))->GetValue(), "bench-left");
    EXPECT_EQ(CStringPtr(cam->GetTLDeviceNodeMap().GetNode("DeviceUserID"))->GetValue(), "bench-left");
}

TEST_F(NodeMaps, PayloadSizeFollowsGeometryAndFormatAndLimitsFollowOffsets) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    EXPECT_EQ(Int(map, "SensorWidth"), 1920);
    EXPECT_EQ(Int(map, "WidthMax"), 1920);
    SetInt(map, "Width", 800);
    SetInt(map, "Height", 600);
    // 800 * 600 is 480000 pixels. Unpacked 10 and 12 bit formats take two bytes each (960000),
    // Mono10p takes 10 bits (600000), and both packed 12 bit formats take one and a half bytes
    // (720000).
    struct Case {
        const char* format;
        int64_t payload;
    } cases[] = {{"Mono8", 800 * 600},          {"Mono16", 800 * 600 * 2},       {"Mono10", 800 * 600 * 2},
                 {"Mono12", 800 * 600 * 2},     {"Mono10p", 800 * 600 * 10 / 8}, {"Mono12p", 800 * 600 * 12 / 8},
                 {"Mono12Packed", 800 * 600 * 3 / 2}};
    for (const Case& c : cases) {
        SetEnum(map, "PixelFormat", c.format);
        EXPECT_EQ(Int(map, "PayloadSize"), c.payload) << c.format;
    }
    SetInt(map, "OffsetX", 1000);
    // The offset uses up part of the sensor: 1920 - 1000 leaves 920. The refused 928 is a multiple
    // of 8, so it fails for its range and not for its step.
    EXPECT_EQ(Int(map, "WidthMax"), 920);
    EXPECT_EQ(CodeOf([&] { SetInt(map, "Width", 928); }), KORV_ERR_GENICAM_OUT_OF_RANGE);
    // Binning by 2 leaves 960 columns, which the old 1000 + 800 would overrun. With the width kept
    // at 800, the offset has to come down to 160.
    SetInt(map, "BinningHorizontal", 2);  // the offset shrinks to fit the binned sensor
    EXPECT_EQ(Int(map, "OffsetX") + Int(map, "Width"), 960);
}

TEST_F(NodeMaps, ColorFormatsExistOnTheColorCameraOnly) {
    CameraPtr mono = Mono(), color = Color();
    // Only the failure matters here, not its code; the next line checks that the refused write
    // left the format alone.
    EXPECT_NE(CodeOf([&] { SetEnum(mono->GetNodeMap(), "PixelFormat", "BayerRG8"); }), 0);
    EXPECT_EQ(Enum(mono->GetNodeMap(), "PixelFormat"), "Mono8");
    INodeMap& map = color->GetNodeMap();
    EXPECT_EQ(Enum(map, "PixelFormat"), "BayerRG8");
    EXPECT_EQ(Enum(map, "PixelColorFilter"), "BayerRG");
    // Each camera offers the formats its sensor gives: the colour one its own Bayer phase, the
    // full model every phase; the monochrome one no colour format at all.
    CameraPtr full = Full();
    struct Case {
        const char* format;
        bool mono, color, full;
    } cases[] = {{"Mono8", true, true, true},     {"Mono12p", true, false, true}, {"BayerRG8", false, true, true},
                 {"BayerRG16", false, true, true}, {"BayerGR8", false, false, true}, {"BayerBG16", false, false, true},
                 {"RGB8", false, true, true},     {"BGR8", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // For each format, the entry must be absent where it isn't offered; where it is, it must
        // also be accepted and read back.
        const std::pair<CameraPtr, bool> offers[] = {{mono, c.mono}, {color, c.color}, {full, c.full}};
        for (const auto& [cam, offered] : offers) {
            CEnumerationPtr format = cam->GetNodeMap().GetNode("PixelFormat");
            EXPECT_EQ(format->GetEntryByName(c.format) != nullptr, offered);
            if (offered) {
                SetEnum(cam->GetNodeMap(), "PixelFormat", c.format);
                EXPECT_EQ(Enum(cam->GetNodeMap(), "PixelFormat"), c.format);
            }
        }
    }
    // An entry's node name is built from the feature and the symbolic name, which keeps entries of
    // different enumerations apart within one map.
    EXPECT_EQ(CEnumerationPtr(map.GetNode("PixelFormat"))->GetEntryByName("BayerRG8")->GetNode()->GetName(),
              "EnumEntry_PixelFormat_BayerRG8");
}

TEST_F(NodeMaps, SelectorsSelect) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetEnum(map, "TriggerSelector", "FrameStart");
    SetEnum(map, "TriggerMode", "On");
    SetEnum(map, "TriggerSource", "Action0");
    SetEnum(map, "TriggerSelector", "AcquisitionStart");
    // The selected trigger has its own mode and source, so AcquisitionStart still shows its
    // power-up values although FrameStart was changed. Going back to FrameStart must bring its
    // settings back unaltered.
    EXPECT_EQ(Enum(map, "TriggerMode"), "Off");
    EXPECT_EQ(Enum(map, "TriggerSource"), "Software");
    SetEnum(map, "TriggerSelector", "FrameStart");
    EXPECT_EQ(Enum(map, "TriggerMode"), "On");
    EXPECT_EQ(Enum(map, "TriggerSource"), "Action0");
    SetInt(map, "ActionSelector", 1);
    SetInt(map, "ActionGroupKey", 77);
    SetInt(map, "ActionSelector", 0);
    // The 77 went to action 1, so the key of action 0 must still be 0.
    EXPECT_EQ(Int(map, "ActionGroupKey"), 0);
}

TEST_F(NodeMaps, InformationFeaturesAnswerSensibly) {
    CameraPtr cam = Color();
    INodeMap& map = cam->GetNodeMap();
    EXPECT_EQ(CStringPtr(map.GetNode("DeviceVendorName"))->GetValue(), "Korvantis");
    EXPECT_FALSE(CStringPtr(map.GetNode("DeviceModelName"))->GetValue().empty());
    EXPECT_EQ(CStringPtr(map.GetNode("DeviceSerialNumber"))->GetValue(), "21000002");
    EXPECT_FALSE(CStringPtr(map.GetNode("DeviceFirmwareVersion"))->GetValue().empty());
    EXPECT_FALSE(CStringPtr(map.GetNode("DeviceVersion"))->GetValue().empty());
    const double t = Float(map, "DeviceTemperature");
    // The reading may vary, so it is held to a plausible range instead of one value.
    EXPECT_GT(t, 20.0);
    EXPECT_LT(t, 60.0);
    // In bytes per second: 125000000 * 8 is one gigabit per second.
    EXPECT_EQ(Int(map, "DeviceLinkSpeed"), 125000000);
    EXPECT_EQ(Int(map, "SensorWidth"), 2448);
    EXPECT_EQ(Int(map, "SensorHeight"), 2048);
    // A tick frequency of 1 GHz means that timestamps count nanoseconds.
    EXPECT_EQ(Int(map, "GevTimestampTickFrequency"), 1000000000);
}

TEST_F(NodeMaps, TimestampsRunAndLatch) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    // The latch is taken between two live readings, so its value must lie between them; equality
    // is allowed in case the clock doesn't advance between two steps.
    const int64_t before = Int(map, "Timestamp");
    Execute(map, "TimestampLatch");
    const int64_t latched = Int(map, "TimestampLatchValue");
    const int64_t after = Int(map, "Timestamp");
    EXPECT_LE(before, latched);
    EXPECT_LE(latched, after);
    EXPECT_TRUE(CCommandPtr(map.GetNode("TimestampLatch"))->IsDone());
    Execute(map, "TimestampReset");
    // Read later than `after` and yet smaller, which is possible only if the reset restarted the
    // count.
    EXPECT_LT(Int(map, "Timestamp"), after);
}

TEST_F(NodeMaps, UserSetsSaveLoadAndDefault) {
    CameraPtr cam = Mono();
    INodeMap& map = cam->GetNodeMap();
    SetFloat(map, "ExposureTime", 1234.0);
    SetInt(map, "Width", 512);
    SetEnum(map, "UserSetSelector", "UserSet1");
    Execute(map, "UserSetSave");
    // Overwrites both saved features, so the load below has something to undo: 50 must return to
    // 1234 and 256 to 512.
    SetFloat(map, "ExposureTime", 50.0);
    SetInt(map, "Width", 256);
    Execute(map, "UserSetLoad");
    EXPECT_DOUBLE_EQ(Float(map, "ExposureTime"), 1234.0);
    EXPECT_EQ(Int(map, "Width"), 512);
    // The Default set can be loaded to get the factory values back, but saving over it is refused.
    SetEnum(map, "UserSetSelector", "Default");
    Execute(map, "UserSetLoad");
    EXPECT_DOUBLE_EQ(Float(map, "ExposureTime"), 10000.0);
    EXPECT_EQ(Int(map, "Width"), 1920);
    EXPECT_EQ(CodeOf([&] { Execute(map, "UserSetSave"); }), KORV_ERR_ACCESS_DENIED);
    // UserSet1 becomes the power-up set: a reset brings it back.
    SetEnum(map, "UserSetDefault", "UserSet1");
    Execute(map, "DeviceReset");
    ASSERT_TRUE(WaitFor([&] { return !cam->IsValid(); }));
    CameraPtr back;
    // The lookup gives an empty pointer until the device is listed again, so the condition assigns
    // `back` and tests it in one step.
    ASSERT_TRUE(WaitFor([&] { return bool(back = system->GetCameras().GetBySerial("21000001")); }));
    back->Init();
    EXPECT_DOUBLE_EQ(Float(back->GetNodeMap(), "ExposureTime"), 1234.0);
    // The choice of power-up set has to survive the reset as well, or the next one would fall back
    // to other settings.
    EXPECT_EQ(Enum(back->GetNodeMap(), "UserSetDefault"), "UserSet1");
}

}  // namespace
}  // namespace core_system

namespace core_system {
namespace {

// Every node of every map reads without failure, and enumeration entries carry the
// GenICam names.
TEST_F(NodeMaps, EveryReadableNodeOfEveryMapReads) {
    CameraPtr cam = Color();
    INodeMap* maps[] = {&cam->GetNodeMap(), &cam->GetTLDeviceNodeMap(), &cam->GetTLStreamNodeMap(),
                        &system->GetInterfaces()[0]->GetTLNodeMap()};
    for (INodeMap* map : maps) {
        node_vector nodes;
        map->GetNodes(nodes);
        // A map with few or no nodes would let the loop below pass without checking much.
        ASSERT_GT(nodes.size(), 30u);
        for (INode* node : nodes) {
            const std::string name = node->GetName().str();
            // The smart pointer is empty when the node is of another kind, so this block runs for
            // enumerations only. For PixelFormat, an entry BayerRG8 must be called
            // EnumEntry_PixelFormat_BayerRG8.
            if (CEnumerationPtr e = node) {
                node_vector entries;
                e->GetEntries(entries);
                for (INode* entry : entries)
                    EXPECT_EQ(entry->GetName().str(), "EnumEntry_" + name + "_" + CEnumEntryPtr(entry)->GetSymbolic().str());
            }
            CValuePtr value = node;
            // Leaves out nodes without a value, such as categories, and those not readable at the
            // moment. Entries and commands are skipped too, as they carry no feature value of
            // their own to read.
            if (!value || !IsReadable(node) || CEnumEntryPtr(node) || CCommandPtr(node)) continue;
            // ToString makes the node fetch and convert its value whatever its type, so one call
            // covers integers, floats, strings and enumerations alike.
            EXPECT_EQ(CodeOf([&] { value->ToString(); }), 0) << name;
        }
    }
}

}  // namespace
}  // namespace core_system
