// The node functions over the simulated camera's own node maps, through the C header alone:
// the camera's device, transport-layer device and stream node maps and the interface's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "KorvantisC.h"

namespace {

// Asks for the size with a null buffer, then fetches the text into a string of that size. The size
// includes the terminator, which the last resize drops; a size of 0 after a failed call gives an
// empty string instead of wrapping round. Works with any getter of this signature.
std::string Text(_korvError (*get)(korvNodeHandle, char*, size_t*), korvNodeHandle node) {
    size_t len = 0;
    EXPECT_EQ(get(node, nullptr, &len), KORV_ERR_SUCCESS);
    std::string text(len, '\0');
    EXPECT_EQ(get(node, text.data(), &len), KORV_ERR_SUCCESS);
    text.resize(len ? len - 1 : 0);
    return text;
}

class CameraNodes : public ::testing::Test {
protected:
    // Each step needs the handle from the one before. A failed assertion leaves the rest of the
    // handles null, which is what TearDown goes by. The map is fetched after the camera has been
    // initialised.
    void SetUp() override {
        ASSERT_EQ(korvSystemGetInstance(&system_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraListCreateEmpty(&cameras_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvSystemGetCameras(system_, cameras_), KORV_ERR_SUCCESS);
        size_t count = 0;
        ASSERT_EQ(korvCameraListGetSize(cameras_, &count), KORV_ERR_SUCCESS);
        // The tests need at least one camera, since the first in the list is used without further
        // choice.
        ASSERT_GT(count, 0u);
        ASSERT_EQ(korvCameraListGet(cameras_, 0, &camera_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraInit(camera_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraGetNodeMap(camera_, &map_), KORV_ERR_SUCCESS);
    }

    // Runs even when SetUp stopped early, so each handle is tested first. The order is the reverse
    // of creation: camera, then list, then system. Checks here do not abort, so one failure does
    // not keep the later handles from being released.
    void TearDown() override {
        if (camera_) {
            EXPECT_EQ(korvCameraDeInit(camera_), KORV_ERR_SUCCESS);
            EXPECT_EQ(korvCameraRelease(camera_), KORV_ERR_SUCCESS);  // frees every node handle
        }
        if (cameras_) {
            EXPECT_EQ(korvCameraListClear(cameras_), KORV_ERR_SUCCESS);
            EXPECT_EQ(korvCameraListDestroy(cameras_), KORV_ERR_SUCCESS);
        }
        if (system_) {
            EXPECT_EQ(korvSystemReleaseInstance(system_), KORV_ERR_SUCCESS);
        }
    }

    // Without a map the camera's own device map is searched. Fatal assertions need a void
    // function, so a failed lookup is recorded with the node's name and null is returned to the
    // caller.
    korvNodeHandle Node(const char* name, korvNodeMapHandle map = nullptr) {
        korvNodeHandle node = nullptr;
        EXPECT_EQ(korvNodeMapGetNode(map ? map : map_, name, &node), KORV_ERR_SUCCESS) << name;
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    korvSystem system_ = nullptr;
    korvCameraList cameras_ = nullptr;
    korvCamera camera_ = nullptr;
    korvNodeMapHandle map_ = nullptr;
};

// Walks every category below Root; every feature's type agrees with the typed function that
// takes its handle, and every readable feature converts to text.
void Walk(korvNodeHandle category, std::map<korvNodeType, int>& types, int& readable, int depth = 0) {
    // Stops endless recursion should a category contain itself. A fatal failure leaves this call
    // alone; the callers carry on with their next feature.
    ASSERT_LT(depth, 16);
    size_t count = 0;
    ASSERT_EQ(korvCategoryGetNumFeatures(category, &count), KORV_ERR_SUCCESS);
    for (size_t i = 0; i < count; ++i) {
        korvNodeHandle feature = nullptr;
        ASSERT_EQ(korvCategoryGetFeatureByIndex(category, i, &feature), KORV_ERR_SUCCESS);
        bool8_t isReadable = 0;
        bool8_t isImplemented = 0;
        ASSERT_EQ(korvNodeIsImplemented(feature, &isImplemented), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvNodeIsReadable(feature, &isReadable), KORV_ERR_SUCCESS);
        // Features the camera does not implement are left out of the type counts as well as the
        // conversions.
        if (!isImplemented) continue;
        korvNodeType type = KORV_NODE_TYPE_UNKNOWN;
        ASSERT_EQ(korvNodeGetType(feature, &type), KORV_ERR_SUCCESS);
        // Counted before the readability test, so commands and other unreadable features still
        // show up in the totals.
        ++types[type];
        const std::string name = Text(korvNodeGetName, feature);
        if (type == KORV_NODE_TYPE_CATEGORY) {
            Walk(feature, types, readable, depth + 1);
            continue;
        }
        if (!isReadable) continue;
        ++readable;
        // Registers are checked by their length instead of by conversion to text, yet they have
        // already been counted as readable.
        if (type == KORV_NODE_TYPE_REGISTER) {
            int64_t length = 0;
            EXPECT_EQ(korvRegisterGetLength(feature, &length), KORV_ERR_SUCCESS) << name;
            EXPECT_GT(length, 0) << name;
            continue;
        }
        size_t len = 0;
        // A null buffer is enough: the size of the text cannot be given without converting the
        // value.
        const _korvError err = korvNodeToString(feature, nullptr, &len);
        // A value that the device computes may be out of its own range for a moment; anything
        // else must convert.
        EXPECT_TRUE(err == KORV_ERR_SUCCESS || err == KORV_ERR_GENICAM_OUT_OF_RANGE) << name << " " << err;
        if (type == KORV_NODE_TYPE_INTEGER) {
            int64_t value = 0;
            // Other errors are let through, as the point is that a node reported as an integer is
            // accepted by the integer functions.
            EXPECT_NE(korvIntegerGetValue(feature, &value), KORV_ERR_INVALID_HANDLE) << name;
        }
    }
}

TEST_F(CameraNodes, TheCategoryTreeWalksAndEveryReadableFeatureConverts) {
    std::map<korvNodeType, int> types;
    int readable = 0;
    Walk(Node("Root"), types, readable);
    EXPECT_GT(readable, 100);
    for (korvNodeType type : {KORV_NODE_TYPE_INTEGER, KORV_NODE_TYPE_FLOAT, KORV_NODE_TYPE_BOOLEAN,
                              KORV_NODE_TYPE_COMMAND, KORV_NODE_TYPE_STRING, KORV_NODE_TYPE_ENUMERATION,
                              KORV_NODE_TYPE_REGISTER, KORV_NODE_TYPE_CATEGORY})
        EXPECT_GT(types[type], 0) << type;
}

TEST_F(CameraNodes, LookupByIndexAgreesWithLookupByName) {
    size_t count = 0;
    ASSERT_EQ(korvNodeMapGetNumNodes(map_, &count), KORV_ERR_SUCCESS);
    ASSERT_GT(count, 500u);
    size_t handles = 0;
    // Takes every seventh node, which spreads the sample over the whole map at a fraction of the
    // calls.
    for (size_t i = 0; i < count; i += 7) {
        korvNodeHandle byIndex = nullptr;
        if (korvNodeMapGetNodeByIndex(map_, i, &byIndex) != KORV_ERR_SUCCESS) continue;  // ports
        ASSERT_NE(byIndex, nullptr);
        // Goes from index to name and back to a handle. The two handles are obtained separately,
        // so they are compared with korvNodeIsEqual and not as pointers.
        korvNodeHandle byName = Node(Text(korvNodeGetName, byIndex).c_str());
        bool8_t equal = 0;
        ASSERT_EQ(korvNodeIsEqual(byIndex, byName, &equal), KORV_ERR_SUCCESS);
        EXPECT_EQ(equal, 1);
        // The two start out different, so getters that report success without writing anything
        // cannot make them match.
        korvNodeType a = KORV_NODE_TYPE_UNKNOWN, b = KORV_NODE_TYPE_VALUE;
        EXPECT_EQ(korvNodeGetType(byIndex, &a), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvNodeGetType(byName, &b), KORV_ERR_SUCCESS);
        EXPECT_EQ(a, b);
        handles += 2;
    }
    // Guards against a loop that skips nearly everything. With the least count allowed, 501, there
    // are 72 samples and up to 144 handles; passing takes at least 51 samples that resolve.
    EXPECT_GT(handles, 100u);
}

TEST_F(CameraNodes, FeaturesReadAndWrite) {
    char model[128];
    size_t len = sizeof model;
    ASSERT_EQ(korvStringGetValue(Node("DeviceModelName"), model, &len), KORV_ERR_SUCCESS);
    EXPECT_GT(len, 1u);

    korvNodeHandle width = Node("Width");
    int64_t min = 0, max = 0, inc = 0, value = 0;
    ASSERT_EQ(korvIntegerGetMin(width, &min), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetMax(width, &max), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetInc(width, &inc), KORV_ERR_SUCCESS);
    // Picks a valid width near the middle. Integer division drops the remainder before multiplying
    // back, so the result stays on the increment: with 16, 4096 and 16 it is 16 + 127 * 16 = 2064
    // - 16 = 2048. The increment must not be 0.
    const int64_t wanted = min + ((max - min) / 2 / inc) * inc;
    ASSERT_EQ(korvIntegerSetValue(width, wanted), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetValue(width, &value), KORV_ERR_SUCCESS);
    EXPECT_EQ(value, wanted);
    // One step past the maximum must be refused, and the read that follows shows that the earlier
    // width survived.
    EXPECT_EQ(korvIntegerSetValue(width, max + inc), KORV_ERR_GENICAM_OUT_OF_RANGE);
    ASSERT_EQ(korvIntegerGetValue(width, &value), KORV_ERR_SUCCESS);
    EXPECT_EQ(value, wanted);

    korvNodeHandle exposure = Node("ExposureTime");
    ASSERT_EQ(korvFloatSetValue(exposure, 2500.0), KORV_ERR_SUCCESS);
    double exposureTime = 0;
    ASSERT_EQ(korvFloatGetValue(exposure, &exposureTime), KORV_ERR_SUCCESS);
    // The tolerance allows a camera that rounds the exposure time to a step it can keep.
    EXPECT_NEAR(exposureTime, 2500.0, 1.0);
}

TEST_F(CameraNodes, PixelFormatEntriesByIndexNameAndCurrent) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    size_t count = 0;
    ASSERT_EQ(korvEnumerationGetNumEntries(pixelFormat, &count), KORV_ERR_SUCCESS);
    ASSERT_GT(count, 1u);
    for (size_t i = 0; i < count; ++i) {
        korvNodeHandle entry = nullptr;
        ASSERT_EQ(korvEnumerationGetEntryByIndex(pixelFormat, i, &entry), KORV_ERR_SUCCESS);
        bool8_t available = 0;
        ASSERT_EQ(korvNodeIsAvailable(entry, &available), KORV_ERR_SUCCESS);
        // Entries that are not available now are skipped, as they cannot be expected to be
        // selectable.
        if (!available) continue;
        const std::string symbolic = Text(korvEnumerationEntryGetSymbolic, entry);
        korvNodeHandle byName = nullptr;
        ASSERT_EQ(korvEnumerationGetEntryByName(pixelFormat, symbolic.c_str(), &byName), KORV_ERR_SUCCESS);
        bool8_t equal = 0;
        ASSERT_EQ(korvNodeIsEqual(entry, byName, &equal), KORV_ERR_SUCCESS);
        EXPECT_EQ(equal, 1) << symbolic;
        int64_t value = 0;
        ASSERT_EQ(korvEnumerationEntryGetIntValue(entry, &value), KORV_ERR_SUCCESS);
        // An available entry may still be refused, and the test then moves on. The checks below
        // therefore cover the entries that were really set.
        if (korvEnumerationSetIntValue(pixelFormat, value) != KORV_ERR_SUCCESS) continue;
        korvNodeHandle current = nullptr;
        ASSERT_EQ(korvEnumerationGetCurrentEntry(pixelFormat, &current), KORV_ERR_SUCCESS);
        // The current entry and the node's own text are two separate ways to the selected name,
        // and both must follow the value just written.
        EXPECT_EQ(Text(korvEnumerationEntryGetSymbolic, current), symbolic);
        EXPECT_EQ(Text(korvNodeToString, pixelFormat), symbolic);
    }
}

// The callback takes a node and nothing else, so what it sees has to go through globals. This
// mutex guards gWidths.
std::mutex gMutex;
std::vector<int64_t> gWidths;

void OnWidth(korvNodeHandle node) {
    int64_t value = 0;
    // The value is read before the lock is taken, so the mutex is not held during a call into the
    // library.
    EXPECT_EQ(korvIntegerGetValue(node, &value), KORV_ERR_SUCCESS);
    std::lock_guard lock(gMutex);
    gWidths.push_back(value);
}

TEST_F(CameraNodes, ACallbackSeesTheWrittenWidthUntilDeregistered) {
    korvNodeHandle width = Node("Width");
    int64_t min = 0, inc = 0;
    ASSERT_EQ(korvIntegerGetMin(width, &min), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetInc(width, &inc), KORV_ERR_SUCCESS);
    korvNodeCallbackHandle callback = nullptr;
    ASSERT_EQ(korvNodeRegisterCallback(width, OnWidth, &callback), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerSetValue(width, min + 4 * inc), KORV_ERR_SUCCESS);
    {
        // The lock ends with this block. OnWidth takes the same mutex, so holding it across the
        // next write could deadlock if a callback ran inside that write.
        std::lock_guard lock(gMutex);
        ASSERT_FALSE(gWidths.empty());
        // Looks at the last value alone, so more than one notification for a single write is
        // accepted.
        EXPECT_EQ(gWidths.back(), min + 4 * inc);
        // Emptied so that anything found at the end must have come after the callback was removed.
        gWidths.clear();
    }
    ASSERT_EQ(korvNodeDeregisterCallback(width, callback), KORV_ERR_SUCCESS);
    // Writes a different width from before, so a callback still registered would have a real
    // change to report.
    ASSERT_EQ(korvIntegerSetValue(width, min + 8 * inc), KORV_ERR_SUCCESS);
    std::lock_guard lock(gMutex);
    EXPECT_TRUE(gWidths.empty());
}

// Tells the callback which camera to use, as its signature has no room for it. It must be set
// before acquisition begins.
korvCamera gLockedCamera = nullptr;
std::vector<_korvError> gFromLockedCallback;

void OnTLParamsLocked(korvNodeHandle) {
    // Stores the result instead of checking it here. The test reads the list after the future has
    // delivered, so the calls on the other thread are finished by then.
    gFromLockedCallback.push_back(korvCameraEndAcquisition(gLockedCamera));
}

// BeginAcquisition and EndAcquisition write TLParamsLocked inside themselves: a callback there
// is refused the camera's EndAcquisition, which would wait for the call the callback runs in.
TEST_F(CameraNodes, ATLParamsLockedCallbackIsRefusedTheCamerasEndAcquisition) {
    korvNodeHandle locked = Node("TLParamsLocked");
    korvNodeCallbackHandle callback = nullptr;
    ASSERT_EQ(korvNodeRegisterCallback(locked, OnTLParamsLocked, &callback), KORV_ERR_SUCCESS);
    gLockedCamera = camera_;
    gFromLockedCallback.clear();
    // Runs on another thread so that a deadlock turns into a timeout. EndAcquisition is called
    // even if BeginAcquisition failed, and both results come back to be checked.
    std::future<std::pair<_korvError, _korvError>> calls = std::async(std::launch::async, [this] {
        const _korvError begin = korvCameraBeginAcquisition(camera_);
        return std::make_pair(begin, korvCameraEndAcquisition(camera_));
    });
    if (calls.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "hung in a TLParamsLocked callback\n");
        // Leaving the test normally would not help: the destructor of a future from std::async
        // waits for its thread, which is the one that hangs. _Exit ends the process without
        // running destructors.
        std::_Exit(1);
    }
    const auto [begin, end] = calls.get();
    EXPECT_EQ(begin, KORV_ERR_SUCCESS);
    EXPECT_EQ(end, KORV_ERR_SUCCESS);
    // Exactly two refusals in this order: one from the write inside BeginAcquisition and one from
    // the write inside EndAcquisition.
    EXPECT_EQ(gFromLockedCallback, (std::vector<_korvError>{KORV_ERR_BUSY, KORV_ERR_BUSY}));
    EXPECT_EQ(korvNodeDeregisterCallback(locked, callback), KORV_ERR_SUCCESS);
}

TEST_F(CameraNodes, RegistersReadAndWriteWithTheirAddressAndLength) {
    korvNodeHandle lut = Node("LUTValueAll");
    int64_t address = 0, length = 0;
    ASSERT_EQ(korvRegisterGetAddress(lut, &address), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvRegisterGetLength(lut, &length), KORV_ERR_SUCCESS);
    // Must hold before the length is cast to size_t, where a negative value would become a huge
    // allocation.
    ASSERT_GT(length, 0);
    std::vector<uint8_t> data(static_cast<size_t>(length));
    // The pattern wraps at 256, for example 255 at index 36 and 6 at index 37. It repeats after
    // 256 bytes at the earliest, so shifted data is noticed, and it differs from the zeros in the
    // read buffers.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    ASSERT_EQ(korvRegisterSet(lut, data.data(), length), KORV_ERR_SUCCESS);
    std::vector<uint8_t> read(data.size());
    ASSERT_EQ(korvRegisterGet(lut, read.data(), length), KORV_ERR_SUCCESS);
    EXPECT_EQ(read, data);
    // The same bytes through the camera's port at the register's address.
    std::vector<uint8_t> raw(data.size());
    ASSERT_EQ(korvCameraReadPort(camera_, static_cast<uint64_t>(address), raw.data(), raw.size()), KORV_ERR_SUCCESS);
    EXPECT_EQ(raw, data);
}

TEST_F(CameraNodes, TransportLayerNodeMapsWork) {
    korvNodeMapHandle device = nullptr, stream = nullptr;
    ASSERT_EQ(korvCameraGetTLDeviceNodeMap(camera_, &device), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraGetTLStreamNodeMap(camera_, &stream), KORV_ERR_SUCCESS);
    char serial[64];
    size_t len = sizeof serial;
    // The map is passed explicitly; without it the lookup would go to the camera's device map.
    ASSERT_EQ(korvStringGetValue(Node("DeviceSerialNumber", device), serial, &len), KORV_ERR_SUCCESS);
    EXPECT_GT(len, 1u);
    size_t count = 0;
    ASSERT_EQ(korvNodeMapGetNumNodes(stream, &count), KORV_ERR_SUCCESS);
    EXPECT_GT(count, 0u);
    // A node of one map is not equal to a node of another.
    bool8_t equal = 1;
    // Both nodes are called Root, so a comparison by name would wrongly find them equal. The
    // result starts at 1 so that an unwritten output fails too.
    ASSERT_EQ(korvNodeIsEqual(Node("Root", device), Node("Root", stream), &equal), KORV_ERR_SUCCESS);
    EXPECT_EQ(equal, 0);
}

TEST_F(CameraNodes, TheInterfaceNodeMapWorksAndGoesWithTheInterface) {
    korvInterfaceList interfaces = nullptr;
    ASSERT_EQ(korvInterfaceListCreateEmpty(&interfaces), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemGetInterfaces(system_, interfaces), KORV_ERR_SUCCESS);
    korvInterface iface = nullptr;
    // Uses the first interface, so this also fails when the list is empty.
    ASSERT_EQ(korvInterfaceListGet(interfaces, 0, &iface), KORV_ERR_SUCCESS);
    korvNodeMapHandle map = nullptr;
    ASSERT_EQ(korvInterfaceGetTLNodeMap(iface, &map), KORV_ERR_SUCCESS);
    korvNodeHandle id = Node("InterfaceID", map);
    EXPECT_FALSE(Text(korvStringGetValue, id).empty());
    korvNodeHandle information = Node("InterfaceInformation", map);
    size_t count = 0;
    ASSERT_EQ(korvCategoryGetNumFeatures(information, &count), KORV_ERR_SUCCESS);
    for (size_t i = 0; i < count; ++i) {
        korvNodeHandle feature = nullptr;
        // The handles are deliberately left unreleased here; they belong to the interface's tree
        // and go with it below.
        ASSERT_EQ(korvCategoryGetFeatureByIndex(information, i, &feature), KORV_ERR_SUCCESS);
    }
    // The node-map, node and feature handles are freed with the interface handle.
    EXPECT_EQ(korvInterfaceRelease(iface), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvInterfaceListClear(interfaces), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvInterfaceListDestroy(interfaces), KORV_ERR_SUCCESS);
}

}  // namespace
