// Camera handles: node-map handles freed with their camera, acquisition through the C
// functions, retrieved images outliving the camera handle, and the text outputs.
#include <cstring>

#include "CapiFixture.h"
#include "KorvantisUtilsC.h"

namespace {

using capi::LastMessage;

// Tests that release a camera first fetch a second handle on it with korvCameraListGet, so the
// inherited camera handle stays usable for the rest of the test and for the teardown.
class CameraTest : public capi::SystemFixture {
protected:
    // Reads the whole XML through a buffer of 1048576 bytes. The length goes in as capacity and
    // comes back as the text size with its NUL, so a returned 11 means 10 characters, hence the
    // resize to one less. A failed call is recorded but does not stop the test, and the caller
    // then gets a string of zeros.
    std::string GuiXml() {
        std::string xml(1 << 20, '\0');
        size_t length = xml.size();
        EXPECT_EQ(korvCameraGetGuiXml(camera, xml.data(), &length), KORV_ERR_SUCCESS) << LastMessage();
        xml.resize(length - 1);
        return xml;
    }
};

TEST_F(CameraTest, InitialisationIsReportedAndUndone) {
    // 0xAA is neither answer, so the 0 expected next must have been written by the call. The later
    // queries start from the opposite value for the same reason.
    bool8_t init = 0xAA;
    ASSERT_EQ(korvCameraIsInitialized(camera, &init), KORV_ERR_SUCCESS);
    EXPECT_EQ(init, 0);
    ASSERT_EQ(korvCameraInit(camera), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraIsInitialized(camera, &init), KORV_ERR_SUCCESS);
    EXPECT_EQ(init, 1);
    bool8_t valid = 0xAA;
    ASSERT_EQ(korvCameraIsValid(camera, &valid), KORV_ERR_SUCCESS);
    EXPECT_EQ(valid, 1);
    ASSERT_EQ(korvCameraDeInit(camera), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraIsInitialized(camera, &init), KORV_ERR_SUCCESS);
    EXPECT_EQ(init, 0);
}

// Node-map handles are children of the camera handle: releasing the camera frees them (the
// leak checker of the sanitizer build reports any that stays behind).
TEST_F(CameraTest, NodeMapHandlesAreNewEachTimeAndFreedWithTheCamera) {
    korvCamera cam = nullptr;
    ASSERT_EQ(korvCameraListGet(cameras, 0, &cam), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraInit(cam), KORV_ERR_SUCCESS) << LastMessage();
    korvNodeMapHandle maps[4] = {};
    ASSERT_EQ(korvCameraGetNodeMap(cam, &maps[0]), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraGetNodeMap(cam, &maps[1]), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraGetTLDeviceNodeMap(cam, &maps[2]), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraGetTLStreamNodeMap(cam, &maps[3]), KORV_ERR_SUCCESS) << LastMessage();
    // Asking twice for the same node map gives two handles, not one shared handle.
    EXPECT_NE(maps[0], maps[1]);
    EXPECT_NE(maps[0], nullptr);
    EXPECT_NE(maps[2], nullptr);
    EXPECT_NE(maps[3], nullptr);
    // The node-map records hang below the camera record in the order made; the two device
    // node-map records stand over one node map.
    const auto* record = static_cast<const korvc::HandleRecord*>(cam);
    // Looks behind the handle at the record it points to. This is an ASSERT because the loop below
    // indexes four children and would run past the end of a shorter list.
    ASSERT_EQ(record->children.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(record->children[i], maps[i]);
        EXPECT_EQ(record->children[i]->kind, korvc::KIND_NODEMAP);
    }
    // Two records over one object: maps[0] and maps[1] differ as handles but lead to the same
    // device node map, while the transport layer map in maps[2] is another object.
    EXPECT_EQ(record->children[0]->object, record->children[1]->object);
    EXPECT_NE(record->children[0]->object, record->children[2]->object);

    // Node handles hang below the node-map handles and go with them.
    korvNodeHandle node = nullptr;
    // Each name is looked up in the map that has it, the serial number in the transport layer map
    // and Width in the device map, which shows that the handles were not mixed up.
    ASSERT_EQ(korvNodeMapGetNode(maps[2], "DeviceSerialNumber", &node), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_NE(node, nullptr);
    ASSERT_EQ(korvNodeMapGetNode(maps[0], "Width", &node), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_NE(node, nullptr);
    ASSERT_EQ(korvCameraDeInit(cam), KORV_ERR_SUCCESS);
    // After this cam, the four maps and the nodes fetched from them are dangling. The variable
    // node is used again below, but only to receive a new handle.
    EXPECT_EQ(korvCameraRelease(cam), KORV_ERR_SUCCESS) << LastMessage();

    // The same rule for interfaces: a new node-map handle per call, freed with the interface
    // handle. A separate handle is released here, so the fixture's iface is left alone.
    korvNodeMapHandle tl[2] = {};
    korvInterface other = nullptr;
    ASSERT_EQ(korvInterfaceListGet(interfaces, 0, &other), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceGetTLNodeMap(other, &tl[0]), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvInterfaceGetTLNodeMap(other, &tl[1]), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_NE(tl[0], tl[1]);
    ASSERT_EQ(korvNodeMapGetNode(tl[1], "InterfaceID", &node), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_NE(node, nullptr);
    EXPECT_EQ(korvInterfaceRelease(other), KORV_ERR_SUCCESS) << LastMessage();
}

TEST_F(CameraTest, AFailingNodeMapCallWritesNothingAndAddsNoChild) {
    // The device node map needs an initialised camera.
    korvNodeMapHandle map = reinterpret_cast<korvNodeMapHandle>(0x1234);
    // The made-up handle value is only compared, never followed. Starting from null would not
    // reveal a call that writes null when it fails.
    EXPECT_EQ(korvCameraGetNodeMap(camera, &map), KORV_ERR_NOT_INITIALIZED);
    EXPECT_EQ(map, reinterpret_cast<korvNodeMapHandle>(0x1234));
    // The failing call must not leave a half-made record attached to the camera either.
    EXPECT_TRUE(static_cast<const korvc::HandleRecord*>(camera)->children.empty());
}

TEST_F(CameraTest, AcquiresThroughTheCFunctions) {
    ASSERT_EQ(korvCameraInit(camera), KORV_ERR_SUCCESS) << LastMessage();
    bool8_t streaming = 0xAA;
    ASSERT_EQ(korvCameraIsStreaming(camera, &streaming), KORV_ERR_SUCCESS);
    EXPECT_EQ(streaming, 0);
    ASSERT_EQ(korvCameraBeginAcquisition(camera), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraIsStreaming(camera, &streaming), KORV_ERR_SUCCESS);
    EXPECT_EQ(streaming, 1);

    uint64_t lastFrame = 0;
    uint64_t lastStamp = 0;
    for (int i = 0; i < 5; ++i) {
        korvImage image = nullptr;
        ASSERT_EQ(korvCameraGetNextImageEx(camera, 5000, &image), KORV_ERR_SUCCESS) << LastMessage();
        uint64_t frame = 0;
        uint64_t stamp = 0;
        size_t width = 0;
        size_t height = 0;
        size_t size = 0;
        void* data = nullptr;
        ASSERT_EQ(korvImageGetFrameID(image, &frame), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvImageGetTimeStamp(image, &stamp), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvImageGetWidth(image, &width), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvImageGetHeight(image, &height), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvImageGetSize(image, &size), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvImageGetData(image, &data), KORV_ERR_SUCCESS);
        EXPECT_GT(width, 0u);
        EXPECT_GT(height, 0u);
        // A lower bound that fits formats of one byte per pixel or more: 640 by 480 needs at least
        // 307200 bytes.
        EXPECT_GE(size, width * height);
        EXPECT_NE(data, nullptr);
        // The first image has nothing to be compared with; a first frame ID of 0 would fail
        // against the initial 0. Later ones only have to grow, so a skipped frame is no failure.
        if (i > 0) {
            EXPECT_GT(frame, lastFrame);
            EXPECT_GT(stamp, lastStamp);
        }
        lastFrame = frame;
        lastStamp = stamp;
        // Each image goes back before the next is requested, so the loop holds one at a time.
        ASSERT_EQ(korvImageRelease(image), KORV_ERR_SUCCESS) << LastMessage();
    }

    ASSERT_EQ(korvCameraEndAcquisition(camera), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraIsStreaming(camera, &streaming), KORV_ERR_SUCCESS);
    EXPECT_EQ(streaming, 0);

    // Without a stream there is no next image, and the caller's handle stays as it was.
    korvImage image = reinterpret_cast<korvImage>(0x1234);
    // Any error will do here, as the codes for failure are negative.
    EXPECT_LT(korvCameraGetNextImageEx(camera, 0, &image), 0);
    EXPECT_EQ(image, reinterpret_cast<korvImage>(0x1234));
}

TEST_F(CameraTest, RetrievedImagesOutliveTheCameraHandle) {
    korvCamera cam = nullptr;
    ASSERT_EQ(korvCameraListGet(cameras, 0, &cam), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraInit(cam), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraBeginAcquisition(cam), KORV_ERR_SUCCESS) << LastMessage();
    korvImage image = nullptr;
    ASSERT_EQ(korvCameraGetNextImage(cam, &image), KORV_ERR_SUCCESS) << LastMessage();
    uint64_t frame = 0;
    // Read once before the camera handle goes and once after, so the two values can be compared.
    ASSERT_EQ(korvImageGetFrameID(image, &frame), KORV_ERR_SUCCESS);

    // Releasing the handle ends neither the acquisition nor the image.
    ASSERT_EQ(korvCameraRelease(cam), KORV_ERR_SUCCESS) << LastMessage();
    uint64_t again = 0;
    ASSERT_EQ(korvImageGetFrameID(image, &again), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(again, frame);
    size_t width = 0;
    EXPECT_EQ(korvImageGetWidth(image, &width), KORV_ERR_SUCCESS);
    EXPECT_GT(width, 0u);
    EXPECT_EQ(korvImageRelease(image), KORV_ERR_SUCCESS) << LastMessage();

    // The fixture's handle on the same camera sees it still streaming and ends it.
    bool8_t streaming = 0;
    ASSERT_EQ(korvCameraIsStreaming(camera, &streaming), KORV_ERR_SUCCESS);
    EXPECT_EQ(streaming, 1);
}

TEST_F(CameraTest, UniqueIDWithExactAndShortBuffers) {
    const std::string id = capi::UniqueID(camera);
    ASSERT_FALSE(id.empty());

    std::string buffer(id.size() + 1, 'x');
    size_t length = id.size() + 1;  // exactly the text and its NUL
    ASSERT_EQ(korvCameraGetUniqueID(camera, buffer.data(), &length), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(length, id.size() + 1);
    EXPECT_STREQ(buffer.c_str(), id.c_str());

    std::string shortBuffer(id.size(), 'x');
    length = id.size();  // one byte short
    EXPECT_EQ(korvCameraGetUniqueID(camera, shortBuffer.data(), &length), KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(capi::LastMessage(), "Buffer is too Small");
    // The needed size is not reported on failure: the length keeps the caller's value and the
    // buffer its contents.
    EXPECT_EQ(length, id.size());
    EXPECT_EQ(shortBuffer, std::string(id.size(), 'x'));

    // A longer buffer is zeroed beyond the text.
    std::string longBuffer(id.size() + 10, 'x');
    length = longBuffer.size();
    ASSERT_EQ(korvCameraGetUniqueID(camera, longBuffer.data(), &length), KORV_ERR_SUCCESS);
    EXPECT_EQ(length, id.size() + 1);
    // Ten zeros follow the text: the terminating NUL and the nine spare bytes.
    EXPECT_EQ(longBuffer, id + std::string(10, '\0'));
}

TEST_F(CameraTest, GuiXmlWithExactAndShortBuffers) {
    const std::string xml = GuiXml();
    // Stops here if the read failed, since comparing against a string of zeros would mean nothing.
    ASSERT_NE(xml.find("RegisterDescription"), std::string::npos);

    std::string exact(xml.size() + 1, 'x');
    size_t length = exact.size();
    ASSERT_EQ(korvCameraGetGuiXml(camera, exact.data(), &length), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(length, xml.size() + 1);
    // One byte more than the text, so the terminating NUL is compared as well.
    EXPECT_EQ(std::memcmp(exact.data(), xml.data(), xml.size() + 1), 0);

    std::string shortBuffer(xml.size(), 'x');
    length = xml.size();
    EXPECT_EQ(korvCameraGetGuiXml(camera, shortBuffer.data(), &length), KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(length, xml.size());
    EXPECT_EQ(shortBuffer, std::string(xml.size(), 'x'));
}

TEST_F(CameraTest, DeviceValuesPassThrough) {
    ASSERT_EQ(korvCameraInit(camera), KORV_ERR_SUCCESS) << LastMessage();
    // Starts from a mode other than the expected one, so the check cannot pass without the call
    // writing it.
    korvAccessMode mode = KORV_ACCESS_MODE_NI;
    ASSERT_EQ(korvCameraGetAccessMode(camera, &mode), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(mode, KORV_ACCESS_MODE_RW);
    uint32_t packet = 0;
    ASSERT_EQ(korvCameraDiscoverMaxPacketSize(camera, &packet), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_GT(packet, 0u);
}

}  // namespace
