// A GigE Vision camera on a lossy link, end to end through the core: a scripted device on a
// loopback address and the scripted GVSP sender dropping packets. Resend requests go to the
// device only when its GVCP capability register says it serves them, and then boundedly; a
// frame missing packets is handed over incomplete soon after it was sent; the stream's
// counters add up; a slow image handler costs frames, never packets.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "../gige/GigeFixture.h"
#include "../gige/ScriptedPeer.h"
#include "GvspSender.h"
#include "gige/GvspReassembler.h"
#include "korvantis/Events.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;
using namespace std::chrono_literals;
using gige_test::Ip;

constexpr const char* kPeerIp = "127.0.15.41";
constexpr const char* kSerial = "15000041";
constexpr uint32_t kXmlAddress = 0x8000, kPayloadSize = 0x10000, kAcquisitionStart = 0x10008;
constexpr std::size_t kImageBytes = 64 * 48;  // the sender's frame

#define KORV_REG(name, address, access)                                                                     \
    "<IntReg Name=\"" name "\"><Address>" address "</Address><Length>4</Length><AccessMode>" access \
    "</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>"

const char* kXml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<RegisterDescription ModelName=\"LossyCam\" VendorName=\"Scripted\" StandardNameSpace=\"GEV\" "
    "SchemaMajorVersion=\"1\" SchemaMinorVersion=\"1\" SchemaSubMinorVersion=\"0\" MajorVersion=\"1\" "
    "MinorVersion=\"0\" SubMinorVersion=\"0\" ToolTip=\"\" ProductGuid=\"00000000-0000-0000-0000-000000000041\" "
    "VersionGuid=\"00000000-0000-0000-0000-000000000042\" xmlns=\"http://www.genicam.org/GenApi/Version_1_1\">"
    "<Category Name=\"Root\"><pFeature>PayloadSize</pFeature></Category>"
    KORV_REG("PayloadSize", "0x10000", "RO")
    KORV_REG("TLParamsLocked", "0x10004", "RW")
    "<Command Name=\"AcquisitionStart\"><pValue>AcquisitionStartReg</pValue><CommandValue>1</CommandValue></Command>"
    KORV_REG("AcquisitionStartReg", "0x10008", "RW")
    "<Command Name=\"AcquisitionStop\"><pValue>AcquisitionStopReg</pValue><CommandValue>1</CommandValue></Command>"
    KORV_REG("AcquisitionStopReg", "0x1000C", "RW")
    "<Port Name=\"Device\"/>"
    "</RegisterDescription>";

class LossyCamera : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gige_test::EnsureLoopbackAddress(kPeerIp)) GTEST_SKIP() << "cannot add " << kPeerIp << " to lo";
        gige_test::UseLoopback(kPeerIp);
        peer = std::make_unique<gige_test::ScriptedPeer>(Ip(kPeerIp), kSerial);
        peer->ServeXml(kXmlAddress, kXml, "lossycam.xml");
        peer->SetReg(gige::reg::HeartbeatTimeout, 3000);
        peer->SetReg(kPayloadSize, uint32_t(kImageBytes));
    }
    void TearDown() override {
        sender.reset();
        if (camera && camera->IsValid() && camera->IsInitialized()) {
            if (camera->IsStreaming()) camera->EndAcquisition();
            camera->DeInit();
        }
        camera = nullptr;
        if (system) system->ReleaseInstance();
    }
    // resendMode: the stream map's GevPacketResendMode.
    void Start(uint32_t capability, bool resendMode = true) {
        peer->SetReg(gige::reg::GvcpCapability, capability);
        system = System::GetInstance();
        camera = system->GetCameras().GetBySerial(kSerial);
        ASSERT_TRUE(camera);
        CBooleanPtr(camera->GetTLStreamNodeMap().GetNode("GevPacketResendMode"))->SetValue(resendMode);
        camera->Init();
        camera->BeginAcquisition();
        ASSERT_TRUE(gige_test::WaitFor([&] { return peer->Reg(kAcquisitionStart) == 1 && peer->Reg(gige::reg::Scp0) != 0; }));
        sender = std::make_unique<gvsptest::GvspSender>(uint16_t(peer->Reg(gige::reg::Scp0)), 1500, Ip(kPeerIp));
    }
    int64_t Stat(const char* name) { return CIntegerPtr(camera->GetTLStreamNodeMap().GetNode(name))->GetValue(); }
    // Every frame started ends delivered, failed or lost; until then it is in flight or queued.
    void ExpectFramesAddUp(int64_t inFlightAtMost) {
        const int64_t started = Stat("StreamStartedFrameCount");
        const int64_t ended = Stat("StreamDeliveredFrameCount") + Stat("StreamFailedBufferCount") + Stat("StreamLostFrameCount");
        EXPECT_GE(started, ended);
        EXPECT_LE(started - ended, inFlightAtMost);
    }

    std::unique_ptr<gige_test::ScriptedPeer> peer;
    std::unique_ptr<gvsptest::GvspSender> sender;
    SystemPtr system;
    CameraPtr camera;
};

// Frames missing a packet each: a device without the resend capability, or with resends
// off in the stream map, is never asked; one with it is asked once per missing range and round, and either way each frame comes out
// incomplete well within a second (not after the requests' ten-second worth of time-outs).
TEST_F(LossyCamera, ResendRequestsGoOnlyToADeviceThatServesThemAndFramesComeOutSoon) {
    struct Case {
        const char* name;
        uint32_t capability;
        bool resendMode;
        bool asked;
    };
    for (const Case& c : {Case{"no resend capability", gige::kCapPendingAck, true, false},
                          Case{"resends off in the stream map", gige::kCapPacketResend, false, false},
                          Case{"resend capability", gige::kCapPacketResend, true, true}}) {
        SCOPED_TRACE(c.name);
        Start(c.capability, c.resendMode);
        constexpr int kFrames = 5;
        for (int block = 1; block <= kFrames; ++block) {
            gvsptest::FrameScript s;
            s.blockId = uint64_t(block);
            s.drop = {2};  // the sender answers no resend: its control port is not the device's
            sender->Send(s);
            ImagePtr image = camera->GetNextImage(1000);
            EXPECT_TRUE(image->IsIncomplete());
            EXPECT_EQ(image->GetFrameID(), uint64_t(block));
            image->Release();
        }
        const int requests = peer->Commands(gige::PACKETRESEND_CMD);
        if (c.asked) {
            EXPECT_GE(requests, kFrames);  // the first round of each frame
            EXPECT_LE(requests, kFrames * int(gige::GvspReassembler::kResendRounds));
        } else {
            EXPECT_EQ(requests, 0);
        }
        EXPECT_EQ(Stat("GevFailedPacketCount"), kFrames);  // one missing packet each, counted once
        EXPECT_EQ(Stat("StreamFailedBufferCount"), kFrames);
        ExpectFramesAddUp(0);
        sender.reset();
        camera->EndAcquisition();
        camera->DeInit();
        camera = nullptr;
        system->ReleaseInstance();
        system = nullptr;
    }
}

// The receive thread logs an incomplete frame; a log handler that ends the acquisition on
// that line runs apart from the thread it stops, and the acquisition ends.
TEST_F(LossyCamera, ALogHandlerOfAStreamLineMayEndTheAcquisition) {
    const int32_t level = Log::GetLevel();
    Log::SetLevel(LOG_LEVEL_INFO);
    struct Seen {  // outlives the receiver's last call, which may come after its removal
        std::atomic<bool> armed{false}, called{false}, done{false};
        Error ended = KORV_ERR_ERROR;
        CameraPtr camera;  // set before armed
    };
    auto seen = std::make_shared<Seen>();
    const uint64_t token = Log::AddReceiver([seen](const LogRecord& r) {
        if (r.category != LogCategory::kGigeStream || r.message.find("incomplete") == std::string::npos) return;
        if (!seen->armed || seen->called.exchange(true)) return;
        try {
            seen->camera->EndAcquisition();
            seen->ended = KORV_ERR_SUCCESS;
        } catch (const Exception& e) {
            seen->ended = e.GetError();
        }
        seen->done = true;
    });
    Start(0);
    seen->camera = camera;
    seen->armed = true;
    gvsptest::FrameScript s;
    s.blockId = 1;
    s.drop = {2};
    sender->Send(s);
    EXPECT_TRUE(gige_test::WaitFor([&] { return seen->done.load(); }, 3000));
    Log::RemoveReceiver(token);
    Log::SetLevel(level);
    EXPECT_EQ(seen->ended, KORV_ERR_SUCCESS);
    EXPECT_FALSE(camera->IsStreaming());
    EXPECT_EQ(peer->Reg(gige::reg::Scp0), 0u);  // the channel was closed
}

// An image handler that blocks: the receive thread goes on reading the packets of every frame
// sent meanwhile, the frames wait in the stream's queue and, once the pool is spent, are
// dropped as the buffer-handling mode says; no packet goes missing.
TEST_F(LossyCamera, ASlowImageHandlerCostsFramesNeverPackets) {
    struct Blocking : ImageEvent {
        std::mutex mutex;
        std::condition_variable cv;
        bool open = false;
        std::atomic<int> frames{0};
        void HandleImageEvent(ImagePtr image) override {
            std::unique_lock lock(mutex);
            cv.wait(lock, [&] { return open; });
            ++frames;
            image->Release();
        }
        void Open() {
            std::lock_guard lock(mutex);
            open = true;
            cv.notify_all();
        }
    } handler;
    peer->SetReg(gige::reg::GvcpCapability, 0);
    system = System::GetInstance();
    camera = system->GetCameras().GetBySerial(kSerial);
    ASSERT_TRUE(camera);
    camera->Init();
    camera->RegisterEvent(handler);
    const int64_t buffers = CIntegerPtr(camera->GetTLStreamNodeMap().GetNode("StreamBufferCountManual"))->GetValue();
    camera->BeginAcquisition();
    ASSERT_TRUE(gige_test::WaitFor([&] { return peer->Reg(kAcquisitionStart) == 1 && peer->Reg(gige::reg::Scp0) != 0; }));
    sender = std::make_unique<gvsptest::GvspSender>(uint16_t(peer->Reg(gige::reg::Scp0)), 1500, Ip(kPeerIp));

    const int frames = int(buffers) * 3;
    std::size_t packets = 0;
    for (int block = 1; block <= frames; ++block) {
        gvsptest::FrameScript s;
        s.blockId = uint64_t(block);
        packets += sender->Build(s).size();
        sender->Send(s);
    }
    // The handler still holds the first frame; every packet was read all the same.
    EXPECT_TRUE(gige_test::WaitFor([&] { return Stat("GevTotalPacketCount") == int64_t(packets); }, 3000))
        << Stat("GevTotalPacketCount") << " of " << packets;
    EXPECT_EQ(Stat("StreamStartedFrameCount"), frames);
    EXPECT_EQ(handler.frames, 0);
    handler.Open();
    EXPECT_TRUE(gige_test::WaitFor([&] { return Stat("StreamOutputBufferCount") == 0 && handler.frames > 0; }, 3000));
    EXPECT_EQ(Stat("GevFailedPacketCount"), 0);
    EXPECT_EQ(Stat("StreamFailedBufferCount"), 0);
    // Oldest first: the frames that found the pool spent are lost, the others reach the handler.
    EXPECT_EQ(handler.frames + Stat("StreamLostFrameCount"), frames);
    EXPECT_EQ(Stat("StreamBufferUnderrunCount"), Stat("StreamLostFrameCount"));
    EXPECT_GE(handler.frames, int(buffers));
    camera->EndAcquisition();
    ExpectFramesAddUp(0);
    camera->UnregisterEvent(handler);
}

}  // namespace
