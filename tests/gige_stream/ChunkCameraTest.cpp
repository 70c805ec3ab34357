// A GigE Vision camera with chunk data, end to end through the core: a scripted device on a
// loopback address (control, its XML, the stream channel registers) and the scripted GVSP
// sender streaming from the device's address to the channel the camera set up. The camera's
// images carry their chunk values and its node map's chunk features read the image retrieved
// last, until that image goes back. The same camera also streams blocks of other payload
// types, with a gap in their IDs.
#include <gtest/gtest.h>

#include "../gige/GigeFixture.h"
#include "../gige/ScriptedPeer.h"
#include "CameraChunks.h"
#include "GvspSender.h"
#include "KorvantisC.h"
#include "korvantis/Exception.h"
#include "korvantis/System.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;
using gige_test::Ip;

constexpr const char* kPeerIp = "127.0.15.7";
constexpr const char* kSerial = "15000007";
constexpr uint32_t kXmlAddress = 0x8000, kPayloadSize = 0x10000, kAcquisitionStart = 0x10008;

#define KORV_REG(name, address, access, port, length)                                                      \
    "<IntReg Name=\"" name "\"><Address>" address "</Address><Length>" length "</Length><AccessMode>" access \
    "</AccessMode><pPort>" port "</pPort><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>"

// Control registers of its own, and chunk features in the layout of a real camera's XML
// (Basler a2A2600: frame ID in chunk 0x8002 as low word, high word; exposure in 0x8004; width
// in the image info chunk 0x8009 at byte 10).
const char* kXml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<RegisterDescription ModelName=\"ChunkCam\" VendorName=\"Scripted\" StandardNameSpace=\"GEV\" "
    "SchemaMajorVersion=\"1\" SchemaMinorVersion=\"1\" SchemaSubMinorVersion=\"0\" MajorVersion=\"1\" "
    "MinorVersion=\"0\" SubMinorVersion=\"0\" ToolTip=\"\" ProductGuid=\"00000000-0000-0000-0000-000000000003\" "
    "VersionGuid=\"00000000-0000-0000-0000-000000000004\" xmlns=\"http://www.genicam.org/GenApi/Version_1_1\">"
    "<Category Name=\"Root\"><pFeature>PayloadSize</pFeature><pFeature>ChunkFrameID</pFeature></Category>"
    KORV_REG("PayloadSize", "0x10000", "RO", "Device", "4")
    KORV_REG("TLParamsLocked", "0x10004", "RW", "Device", "4")
    "<Command Name=\"AcquisitionStart\"><pValue>AcquisitionStartReg</pValue><CommandValue>1</CommandValue></Command>"
    KORV_REG("AcquisitionStartReg", "0x10008", "RW", "Device", "4")
    "<Command Name=\"AcquisitionStop\"><pValue>AcquisitionStopReg</pValue><CommandValue>1</CommandValue></Command>"
    KORV_REG("AcquisitionStopReg", "0x1000C", "RW", "Device", "4")
    "<Integer Name=\"ChunkFrameID\"><pValue>ChunkFrameIDValue</pValue></Integer>"
    "<IntSwissKnife Name=\"ChunkFrameIDValue\"><pVariable Name=\"LOW\">ChunkFrameIDLow</pVariable>"
    "<pVariable Name=\"HIGH\">ChunkFrameIDHigh</pVariable><Formula>LOW + (HIGH &lt;&lt; 32)</Formula></IntSwissKnife>"
    KORV_REG("ChunkFrameIDLow", "0", "RO", "ChunkFramePort", "4")
    KORV_REG("ChunkFrameIDHigh", "4", "RO", "ChunkFramePort", "4")
    "<Port Name=\"ChunkFramePort\"><ChunkID>8002</ChunkID></Port>"
    "<Float Name=\"ChunkExposureTime\"><pValue>ChunkExposureTimeReg</pValue></Float>"
    KORV_REG("ChunkExposureTimeReg", "0", "RO", "ChunkExposurePort", "4")
    "<Port Name=\"ChunkExposurePort\"><ChunkID>8004</ChunkID></Port>"
    KORV_REG("ChunkWidth", "0xA", "RO", "ChunkImageInfoPort", "2")
    "<Port Name=\"ChunkImageInfoPort\"><ChunkID>8009</ChunkID></Port>"
    "<Port Name=\"Device\"/>"
    "</RegisterDescription>";

class ChunkCamera : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gige_test::EnsureLoopbackAddress(kPeerIp)) GTEST_SKIP() << "cannot add " << kPeerIp << " to lo";
        gige_test::UseLoopback(kPeerIp);
        peer = std::make_unique<gige_test::ScriptedPeer>(Ip(kPeerIp), kSerial);
        peer->ServeXml(kXmlAddress, kXml, "chunkcam.xml");
        peer->SetReg(gige::reg::HeartbeatTimeout, 3000);
        peer->SetReg(kPayloadSize, uint32_t(kImageBytes + gvsptest::CameraChunks{}.Tail(0).size()));
    }
    void Open() {
        system = System::GetInstance();
        camera = system->GetCameras().GetBySerial(kSerial);
        ASSERT_TRUE(camera);
        camera->Init();
    }
    void TearDown() override {
        sender.reset();
        if (camera && camera->IsValid() && camera->IsInitialized()) camera->DeInit();
        camera = nullptr;
        if (system) system->ReleaseInstance();
    }
    // Opens the camera, starts its acquisition and the sender.
    void Start() {
        Open();
        camera->BeginAcquisition();
        StartSender();
    }
    // The sender, once the camera started its acquisition and set the stream channel up.
    void StartSender() {
        ASSERT_TRUE(gige_test::WaitFor([&] { return peer->Reg(kAcquisitionStart) == 1 && peer->Reg(gige::reg::Scp0) != 0; }));
        sender = std::make_unique<gvsptest::GvspSender>(uint16_t(peer->Reg(gige::reg::Scp0)), 1500, Ip(kPeerIp));
    }
    void Send(uint64_t block, const gvsptest::CameraChunks& chunks) {
        gvsptest::FrameScript s;
        s.blockId = block;
        s.chunks = true;
        s.chunkTail = chunks.Tail(kImageBytes);
        sender->Send(s);
    }
    bool Readable(const char* name) { return IsReadable(camera->GetNodeMap().GetNode(name)->GetAccessMode()); }
    int64_t FrameIDOfMap() { return CIntegerPtr(camera->GetNodeMap().GetNode("ChunkFrameID"))->GetValue(); }

    static constexpr std::size_t kImageBytes = 64 * 48;  // the sender's frame
    std::unique_ptr<gige_test::ScriptedPeer> peer;
    std::unique_ptr<gvsptest::GvspSender> sender;
    SystemPtr system;
    CameraPtr camera;
};

TEST_F(ChunkCamera, ImagesCarryTheirChunksAndTheNodeMapReadsTheLastOneRetrieved) {
    Start();
    gvsptest::CameraChunks first, second;
    second.frameId = 0x100000007;  // both words matter
    second.exposureUs = 777;
    second.width = 64;
    Send(1, first);
    Send(2, second);
    ImagePtr a = camera->GetNextImage(3000);
    EXPECT_EQ(FrameIDOfMap(), 41);
    ImagePtr b = camera->GetNextImage(3000);
    ASSERT_FALSE(a->IsIncomplete());
    ASSERT_FALSE(b->IsIncomplete());
    EXPECT_EQ(a->GetPayloadType(), PAYLOAD_TYPE_CHUNK_DATA);
    EXPECT_EQ(a->GetChunkLayoutID(), 7u);
    EXPECT_EQ(a->GetChunkData().GetFrameID(), 41);
    EXPECT_DOUBLE_EQ(a->GetChunkData().GetExposureTime(), 5000.0);
    EXPECT_EQ(b->GetChunkData().GetFrameID(), int64_t(0x100000007));
    EXPECT_DOUBLE_EQ(b->GetChunkData().GetExposureTime(), 777.0);
    EXPECT_EQ(b->GetChunkData().GetWidth(), 64);
    EXPECT_FALSE(b->GetChunkData().Has(CHUNK_ID_TIMESTAMP));  // this XML has no ChunkTimestamp

    EXPECT_EQ(FrameIDOfMap(), int64_t(0x100000007));
    a->Release();
    EXPECT_EQ(FrameIDOfMap(), int64_t(0x100000007));
    b->Release();
    EXPECT_FALSE(Readable("ChunkFrameID"));
    EXPECT_FALSE(Readable("ChunkExposureTime"));

    // The buffer goes back to the stream and takes the next frame: the map reads that one.
    Send(3, first);
    ImagePtr c = camera->GetNextImage(3000);
    EXPECT_EQ(FrameIDOfMap(), 41);
    c = nullptr;  // the last reference gives the buffer back too
    EXPECT_FALSE(Readable("ChunkFrameID"));
    camera->EndAcquisition();
}

// The same scripted camera without chunks: a block of which no packet came is a frame started
// and lost in the stream's node map, and H.264 and multi-part blocks arrive typed.
TEST_F(ChunkCamera, LostBlocksCountInTheStreamNodeMapAndOtherPayloadTypesArrive) {
    Start();
    gvsptest::FrameScript image, h264, parts;
    image.blockId = 1;
    h264.blockId = 2;
    h264.h264 = true;
    parts.blockId = 5;  // 3 and 4 never come
    parts.extendedIds = true;
    parts.width = 32;
    parts.height = 20;
    parts.parts = {{1, gvsptest::GvspSender::Image(parts)}, {0x000A, gvsptest::Bytes(100, 0x3C)}};
    for (const auto* s : {&image, &h264, &parts}) sender->Send(*s);
    ImagePtr a = camera->GetNextImage(3000), b = camera->GetNextImage(3000), c = camera->GetNextImage(3000);
    for (const ImagePtr& i : {a, b, c}) EXPECT_FALSE(i->IsIncomplete());
    EXPECT_EQ(a->GetPayloadType(), PAYLOAD_TYPE_IMAGE);
    EXPECT_EQ(b->GetPayloadType(), PAYLOAD_TYPE_H264);
    EXPECT_EQ(b->GetWidth(), 0u);
    const gvsptest::Bytes stream = gvsptest::GvspSender::Image(h264);
    ASSERT_EQ(b->GetValidPayloadSize(), stream.size());
    EXPECT_EQ(std::memcmp(b->GetData(), stream.data(), stream.size()), 0);
    EXPECT_EQ(c->GetPayloadType(), PAYLOAD_TYPE_MULTI_PART);
    EXPECT_EQ(c->GetFrameID(), 5u);
    EXPECT_EQ(c->GetWidth(), 32u);
    EXPECT_EQ(c->GetHeight(), 20u);
    EXPECT_EQ(c->GetValidPayloadSize(), 32u * 20 + 100);
    EXPECT_EQ(std::memcmp(c->GetData(), parts.parts[0].second.data(), 32 * 20), 0);

    INodeMap& counters = camera->GetTLStreamNodeMap();
    const auto stat = [&](const char* name) { return CIntegerPtr(counters.GetNode(name))->GetValue(); };
    EXPECT_EQ(stat("StreamLostFrameCount"), 2);
    EXPECT_EQ(stat("StreamStartedFrameCount"), 5);
    EXPECT_EQ(stat("StreamDeliveredFrameCount") + stat("StreamLostFrameCount") + stat("StreamFailedBufferCount"), 5);
    a = b = c = nullptr;
    camera->EndAcquisition();
}

// The Zephra record's chunk handles are nodes of the same map.
TEST_F(ChunkCamera, TheZephraRecordsChunkHandlesReadTheLastImageRetrieved) {
    korvSystem sys = nullptr;
    korvCameraList list = nullptr;
    korvCamera cam = nullptr;
    ASSERT_EQ(korvSystemGetInstance(&sys), ::KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraListCreateEmpty(&list), ::KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemGetCameras(sys, list), ::KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraListGetBySerial(list, kSerial, &cam), ::KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraInit(cam), ::KORV_ERR_SUCCESS);
    zephraCameraNodes nodes{};
    ASSERT_EQ(zephraInit(cam, &nodes), ::KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraBeginAcquisition(cam), ::KORV_ERR_SUCCESS);
    StartSender();
    gvsptest::CameraChunks sent;
    sent.frameId = 1234;
    Send(1, sent);
    korvImage image = nullptr;
    ASSERT_EQ(korvCameraGetNextImageEx(cam, 3000, &image), ::KORV_ERR_SUCCESS);
    int64_t fromMap = 0, fromImage = 0;
    EXPECT_EQ(korvIntegerGetValue(nodes.ChunkFrameID, &fromMap), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(fromMap, 1234);
    EXPECT_EQ(korvImageChunkDataGetIntValue(image, "ChunkFrameID", &fromImage), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(fromImage, 1234);
    EXPECT_EQ(korvImageRelease(image), ::KORV_ERR_SUCCESS);
    bool8_t readable = 1;
    EXPECT_EQ(korvNodeIsReadable(nodes.ChunkFrameID, &readable), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(readable, 0);
    EXPECT_EQ(korvCameraEndAcquisition(cam), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraDeInit(cam), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraRelease(cam), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraListClear(list), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraListDestroy(list), ::KORV_ERR_SUCCESS);
    EXPECT_EQ(korvSystemReleaseInstance(sys), ::KORV_ERR_SUCCESS);
}

}  // namespace
