// The GigE Vision transport through the core, against scripted devices on loopback:
// discovery, the device's XML, control, hot-plug, events, action commands and FORCEIP.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "GigeFixture.h"
#include "ScriptedPeer.h"
#include "korvantis/Events.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace gige_test {
namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;
using namespace std::chrono_literals;

constexpr const char* kPeerIp = "127.0.14.30";
// The upper half of the peer's 0x20000 bytes, clear of the registers, with room for 64 KiB of XML.
constexpr uint32_t kXmlAddress = 0x10000;

// The addresses here are a contract with the tests: Width at 0x100, PayloadSize at 0x104,
// AcquisitionStart at 0x108 and AcquisitionStop at 0x10C, big-endian as Reg() and SetReg() store
// them. EventTestTimestamp reads from the event's data through its own port instead of from the
// device.
const char* kXml = R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="Peer" VendorName="Scripted" StandardNameSpace="GEV" SchemaMajorVersion="1"
  SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
  ToolTip="" ProductGuid="00000000-0000-0000-0000-000000000001" VersionGuid="00000000-0000-0000-0000-000000000002"
  xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Category Name="Root"><pFeature>Width</pFeature><pFeature>EventTestTimestamp</pFeature></Category>
  <IntReg Name="Width"><Address>0x100</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>
  <IntReg Name="EventTestTimestamp"><Address>8</Address><Length>8</Length><AccessMode>RO</AccessMode>
    <pPort>EventTestPort</pPort><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>
  <Port Name="EventTestPort"><EventID>9001</EventID></Port>
  <Integer Name="TLParamsLocked"><Value>0</Value><Min>0</Min><Max>1</Max></Integer>
  <IntReg Name="PayloadSize"><Address>0x104</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort>
    <Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>
  <Command Name="AcquisitionStart"><pValue>AcquisitionStartReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="AcquisitionStartReg"><Address>0x108</Address><Length>4</Length><AccessMode>RW</AccessMode>
    <pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>
  <Command Name="AcquisitionStop"><pValue>AcquisitionStopReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="AcquisitionStopReg"><Address>0x10C</Address><Length>4</Length><AccessMode>RW</AccessMode>
    <pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>
  <Port Name="Device"/>
</RegisterDescription>
)";

// The test polls Seen() while handlers may run on another thread, so both sides lock, and Seen()
// returns a copy.
struct Removals : public RemovalEvent {
    void HandleRemoval(uint64_t serial) override {
        std::lock_guard lock(mutex);
        serials.push_back(serial);
    }
    std::vector<uint64_t> Seen() {
        std::lock_guard lock(mutex);
        return serials;
    }
    std::mutex mutex;
    std::vector<uint64_t> serials;
};

// Keeps the ID, name and timestamp of each event in order of arrival. The timestamp is -1 when no
// map was given or the event is not 0x9001. The map belongs to the camera and must still be there
// when an event arrives.
struct Events : public DeviceEvent {
    explicit Events(INodeMap* map = nullptr) : map(map) {}
    void HandleDeviceEvent(GenICam::gcstring name) override {
        // The event's features read its data while the handler runs.
        int64_t timestamp = -1;
        if (map && GetDeviceEventId() == 0x9001) timestamp = CIntegerPtr(map->GetNode("EventTestTimestamp"))->GetValue();
        // Locked after the node is read, so that the test's polling does not wait for the node
        // map.
        std::lock_guard lock(mutex);
        seen.emplace_back(GetDeviceEventId(), name.str());
        timestamps.push_back(timestamp);
    }
    INodeMap* map;
    std::vector<int64_t> timestamps;
    std::vector<std::pair<uint64_t, std::string>> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }
    std::mutex mutex;
    std::vector<std::pair<uint64_t, std::string>> seen;
};

// The environment and the peer come before System::GetInstance(), so that the system's first
// discovery already finds the device with its XML and registers in place. The system member is
// declared after the peer and so destroyed before it, which leaves the peer answering while the
// system goes.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!EnsureLoopbackAddress(kPeerIp)) GTEST_SKIP() << "cannot add " << kPeerIp << " to lo";
        UseLoopback(kPeerIp);
        peer = std::make_unique<ScriptedPeer>(Ip(kPeerIp), "14000030");
        PutXml(kXml);
        peer->SetReg(reg::HeartbeatTimeout, 600);
        // 3072 bytes.
        peer->SetReg(0x104, 64 * 48);  // PayloadSize
        system = System::GetInstance();
    }
    void TearDown() override {
        // The pointer is empty if SetUp() skipped the test, as TearDown() runs then too.
        if (system) system->ReleaseInstance();
    }
    void PutXml(const std::string& xml, const std::string& name = "peer.xml") { peer->ServeXml(kXmlAddress, xml, name); }
    void PutUrl(const std::string& text) {
        char url[512] = {};
        // Copies at most 511 bytes, so the URL in the zeroed field keeps its terminator. The XML
        // already in memory stays; only what the device names as its source changes.
        std::memcpy(url, text.data(), std::min(text.size(), sizeof url - 1));
        peer->SetMemory(reg::FirstUrl, url, sizeof url);
    }
    // Listing the cameras can run a discovery round, so a call is more than a lookup: several
    // tests use it as the update itself. The result is empty if no camera has this serial number.
    CameraPtr Peer() { return system->GetCameras().GetBySerial("14000030"); }
    // The code and message of a call's failure.
    static std::pair<Error, std::string> FailureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Exception& e) {
            return {e.GetError(), e.GetErrorMessage()};
        }
        return {KORV_ERR_SUCCESS, ""};
    }
    static Error CodeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Exception& e) {
            return e.GetError();
        }
        return KORV_ERR_SUCCESS;
    }
    // Covers both ways to write, and counts attempts a silent peer did not answer. Comparing two
    // readings therefore shows whether the host sent anything at all.
    int Writes() { return peer->Commands(WRITEREG_CMD) + peer->Commands(WRITEMEM_CMD); }
    static std::string Text(INodeMap& map, const char* name) { return CStringPtr(map.GetNode(name))->GetValue().str(); }
    static std::string Entry(INodeMap& map, const char* name) {
        return CEnumerationPtr(map.GetNode(name))->GetCurrentEntry()->GetSymbolic().str();
    }
    static int64_t Int(INodeMap& map, const char* name) { return CIntegerPtr(map.GetNode(name))->GetValue(); }

    std::unique_ptr<ScriptedPeer> peer;
    SystemPtr system;
};

TEST_F(TransportTest, DiscoveryFillsTheDeviceAndInterfaceMaps) {
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    INodeMap& tl = camera->GetTLDeviceNodeMap();
    EXPECT_EQ(Text(tl, "DeviceVendorName"), "Scripted");
    EXPECT_EQ(Text(tl, "DeviceModelName"), "Peer");
    EXPECT_EQ(Text(tl, "DeviceUserID"), "peer");
    EXPECT_EQ(Int(tl, "GevDeviceIPAddress"), int64_t(Ip(kPeerIp)));
    // Expected values come from the peer's own description where they can, so a change to its
    // defaults does not break the test.
    EXPECT_EQ(Int(tl, "GevDeviceMACAddress"), int64_t(peer->Info().mac));
    EXPECT_FALSE(CBooleanPtr(tl.GetNode("GevDeviceIsWrongSubnet"))->GetValue());
    EXPECT_EQ(Int(tl, "GevDeviceSubnetMask"), int64_t(peer->Info().subnetMask));
    EXPECT_EQ(Int(tl, "GevDeviceGateway"), int64_t(peer->Info().gateway));
    EXPECT_EQ(Int(tl, "GevVersionMajor"), peer->Info().versionMajor);
    EXPECT_EQ(Int(tl, "GevDevicePort"), kGvcpPort);
    EXPECT_EQ(Int(tl, "GevDeviceMaximumPacketSize"), 1500);  // until a discovery finds more

    InterfaceList interfaces = system->GetInterfaces();
    // UseLoopback() limits the transport to lo, whatever other interfaces the machine has.
    ASSERT_EQ(interfaces.GetSize(), 1u);
    INodeMap& itl = interfaces.GetByIndex(0)->GetTLNodeMap();
    EXPECT_EQ(Text(itl, "InterfaceID"), "GEV-lo");
    EXPECT_EQ(Int(itl, "GevInterfaceIPAddress"), int64_t(Ip("127.0.0.1")));
    EXPECT_EQ(Int(itl, "GevInterfaceSubnetMask"), int64_t(0xFF000000));
    EXPECT_EQ(Int(itl, "DeviceCount"), 1);
    EXPECT_EQ(Text(itl, "DeviceVendorName"), "Scripted");
    EXPECT_EQ(Int(itl, "GevDeviceIPAddress"), int64_t(Ip(kPeerIp)));
    EXPECT_EQ(Int(itl, "GevDeviceMACAddress"), int64_t(peer->Info().mac));
    EXPECT_EQ(Int(itl, "IncompatibleDeviceCount"), 0);
}

TEST_F(TransportTest, InitReadsTheXmlFromDeviceMemoryAndTakesControl) {
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    camera->Init();
    // CCP shows who controls the device: Init() has to set it, and DeInit() has to return it to 0
    // for other applications.
    EXPECT_EQ(peer->Reg(reg::Ccp), kCcpControl);
    CIntegerPtr width = camera->GetNodeMap().GetNode("Width");
    width->SetValue(640);
    EXPECT_EQ(peer->Reg(0x100), 640u);
    peer->SetReg(0x100, 800);
    // The peer's register changed behind the host's back, so the second argument asks GetValue to
    // ignore the cache, which may still hold 640.
    EXPECT_EQ(width->GetValue(false, true), 800);
    // rfind with position 0 tests for a prefix; the address and size that follow are left open.
    EXPECT_EQ(Text(camera->GetTLDeviceNodeMap(), "GenICamXMLPath").rfind("Local:peer.xml;", 0), 0u);
    camera->DeInit();
    EXPECT_EQ(peer->Reg(reg::Ccp), 0u);
}

// A "File:" URL is the device's word for a file of the host's: only a regular file of at
// most 64 MiB that holds a GenICam description is taken, nothing blocks, and no message tells
// what the file holds.
TEST_F(TransportTest, XmlFilesTheDeviceNamesAreTakenOnlyWhenRegularSmallAndGenICam) {
    char dirTemplate[] = "/tmp/korv-xml-XXXXXX";
    ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is used.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    };
    const std::string good = write("peer.xml", kXml);
    const std::string secret = write("secret.txt", "password=hunter2\nsecond line\n");
    const std::string big = dir + "/big.xml";
    {
        // The file begins with a valid description and is then extended to 67108865 bytes, one
        // more than 64 MiB. Its size is thus the one reason to refuse it.
        std::ofstream(big, std::ios::binary) << kXml;
        ASSERT_EQ(::truncate(big.c_str(), (64 << 20) + 1), 0);  // sparse: nothing to read but its size
    }
    const std::string fifo = dir + "/fifo.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Were the FIFO opened for reading, this writer lets the call return (late, and failing).
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Waits up to 3 s, well past the 1 s each Init() is allowed, so a blocked open shows as a
        // failure and not as a hang. With O_NONBLOCK, opening a FIFO that has no reader fails at
        // once, so this thread ends either way.
        for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(10ms);
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });

    // The empty text of the last case is found in any message, so the same check serves success
    // and failure.
    const struct {
        std::string url;
        Error expected;
        const char* inMessage;
    } cases[] = {
        {"File:/dev/zero", KORV_ERR_IO, "not a regular file"},
        {"File:" + fifo, KORV_ERR_IO, "not a regular file"},
        {"File:" + dir, KORV_ERR_IO, "not a regular file"},
        {"File:" + big, KORV_ERR_IO, "larger than 64 MiB"},
        {"File:" + secret, KORV_ERR_IO, "not a GenICam description"},
        {"File:" + dir + "/missing.xml", KORV_ERR_IO, "cannot be read"},
        {"file://" + good, KORV_ERR_SUCCESS, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A device the host has not seen for each: a device keeps the XML it read.
        peer->SetMac(peer->Info().mac + 1);
        PutUrl(c.url);
        // The new MAC has to be discovered before the camera is fetched; otherwise the case would
        // run on the device of the case before.
        system->UpdateCameras();
        CameraPtr camera = Peer();
        ASSERT_TRUE(camera);
        const auto started = std::chrono::steady_clock::now();
        const auto [code, message] = FailureOf([&] { camera->Init(); });
        EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
        EXPECT_EQ(code, c.expected) << message;
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
        for (const char* leak : {"hunter2", "second line", "line 2"}) EXPECT_EQ(message.find(leak), std::string::npos) << message;
        if (code == KORV_ERR_SUCCESS) {
            EXPECT_TRUE(CIntegerPtr(camera->GetNodeMap().GetNode("Width")));
            camera->DeInit();
        }
    }
    // Set before the join, so that the writer ends within about 10 ms instead of waiting out its 3
    // s. The directory goes last, once the thread no longer needs the FIFO.
    done = true;
    writer.join();
    std::filesystem::remove_all(dir);
}

// However slowly the device answers each memory read, the download of its XML ends at the
// deadline KORVANTIS_GEV_XML_TIMEOUT sets, and the camera can be opened once it answers in time.
TEST_F(TransportTest, ASlowXmlDownloadEndsAtItsDeadline) {
    // About 16 KiB: 31 memory reads, 30 ms each.
    const std::string padded = std::string(kXml) + "<!--" + std::string(16000, '.') + "-->\n";
    // Text after the root element is a plain XML comment, so the description stays valid and just
    // takes longer to read.
    PutXml(padded);
    peer->SetMac(0x02AB00FF0002ull);  // a device the host has not seen (which has read no XML yet)
    system->UpdateCameras();
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    ::setenv("KORVANTIS_GEV_XML_TIMEOUT", "300", 1);
    // The 31 delayed reads would take about 930 ms in full. Ending within 700 ms therefore shows
    // that the 300 ms deadline cut the download short, not that it ran to its end.
    peer->SetFaults({.readMemDelayMs = 30});
    const auto started = std::chrono::steady_clock::now();
    const auto [code, message] = FailureOf([&] { camera->Init(); });
    const auto took = std::chrono::steady_clock::now() - started;
    peer->SetFaults({});
    EXPECT_EQ(code, KORV_ERR_TIMEOUT) << message;
    EXPECT_NE(message.find("KORVANTIS_GEV_XML_TIMEOUT"), std::string::npos) << message;
    EXPECT_LT(took, 700ms);
    EXPECT_FALSE(camera->IsInitialized());
    // The same camera object is opened again with the same 300 ms deadline: the failed attempt
    // must leave nothing behind that prevents it.
    camera->Init();
    EXPECT_TRUE(CIntegerPtr(camera->GetNodeMap().GetNode("Width")));
    ::unsetenv("KORVANTIS_GEV_XML_TIMEOUT");
}

// Control characters and broken UTF-8 from the device reach no string and no message raw.
TEST_F(TransportTest, DeviceTextIsShownPrintableOnly) {
    system->ReleaseInstance();
    // The old peer must be gone before the new one is built, because both bind the same address
    // and port. Assigning alone would construct the new one first.
    peer.reset();
    peer = std::make_unique<ScriptedPeer>(Ip(kPeerIp), "1400\x1b[2J0030");
    peer->SetMac(0x02AB00FF0001ull);  // a device the host has not seen
    PutXml(kXml);
    system = System::GetInstance();
    // Fetched by index, since this device does not have the serial number Peer() looks for.
    CameraList cameras = system->GetCameras();
    ASSERT_EQ(cameras.GetSize(), 1u);
    CameraPtr camera = cameras.GetByIndex(0);
    const std::string name = Text(camera->GetTLDeviceNodeMap(), "DeviceSerialNumber");
    // The escape byte becomes four visible characters, a backslash and then x1B, while the
    // printable text around it stays as it is.
    EXPECT_EQ(name, "1400\\x1B[2J0030");
    // The URL is replaced after discovery and before Init(), which is when the host reads it.
    PutUrl("Local:\x07peer\xff.xml");
    const auto [code, message] = FailureOf([&] { camera->Init(); });
    EXPECT_EQ(code, KORV_ERR_INVALID_PARAMETER);
    EXPECT_NE(message.find("Local:\\x07peer\\xFF.xml"), std::string::npos) << message;
    for (char c : message) EXPECT_FALSE(c == '\x07' || c == '\x1b' || c == '\xff') << message;
}

// A device whose test packets never have the size asked for, and keep coming, cannot hold
// packet size discovery: it ends in bounded time with the size the device had.
TEST_F(TransportTest, PacketSizeDiscoveryEndsAgainstWrongTestPackets) {
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    camera->Init();
    // The size to fall back on. The peer starts with 0 in this register, so without this line the
    // test could not tell a kept size from none.
    peer->SetReg(reg::Scps0, 1500);
    peer->SetFaults({.wrongTestPackets = true});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(camera->DiscoverMaxPacketSize(), 1500u);
    // The stray packets go on for about 5 s when no commands come in, so a discovery that waited
    // for them to stop would miss this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    peer->SetFaults({});
    // The probes wrote other values to the same register, so the host has to put the old size
    // back.
    EXPECT_EQ(peer->Reg(reg::Scps0), 1500u);
    camera->DeInit();
}

// A device claiming a 4 GiB payload has BeginAcquisition refused with a clear error, and
// nothing reserved for it.
TEST_F(TransportTest, AHugePayloadSizeIsRefusedAtBeginAcquisition) {
    // The largest value of the 32-bit register, 4294967295, which the message has to name.
    peer->SetReg(0x104, 0xFFFFFFFF);  // PayloadSize
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    camera->Init();
    const auto [code, message] = FailureOf([&] { camera->BeginAcquisition(); });
    EXPECT_EQ(code, KORV_ERR_RESOURCE_EXHAUSTED) << message;
    EXPECT_NE(message.find("4294967295"), std::string::npos) << message;
    EXPECT_FALSE(camera->IsStreaming());
    EXPECT_EQ(peer->Reg(reg::Scp0), 0u);  // no stream channel opened
    camera->DeInit();
}

TEST_F(TransportTest, ASecondControllerIsRefusedAndMonitorModeReadsOnly) {
    // The peer does not enforce control, so the host must read CCP and refuse by itself.
    peer->SetReg(reg::Ccp, kCcpControl);  // another application has it
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    EXPECT_EQ(CodeOf([&] { camera->Init(); }), KORV_ERR_RESOURCE_IN_USE);
    EXPECT_FALSE(camera->IsInitialized());

    // The mode is chosen in the device map while the camera is closed; the failed Init() before
    // must not prevent that.
    CBooleanPtr(camera->GetTLDeviceNodeMap().GetNode("DeviceMulticastMonitorMode"))->SetValue(true);
    camera->Init();
    EXPECT_EQ(camera->GetAccessMode(), RO);
    peer->SetReg(0x100, 320);
    CIntegerPtr width = camera->GetNodeMap().GetNode("Width");
    EXPECT_EQ(width->GetValue(), 320);
    // Which error a read-only camera gives is left open here. What counts is that the write fails
    // and that the register keeps 320.
    EXPECT_NE(CodeOf([&] { width->SetValue(640); }), KORV_ERR_SUCCESS);
    EXPECT_EQ(peer->Reg(0x100), 320u);
    EXPECT_EQ(peer->Reg(reg::Ccp), kCcpControl);  // untouched
}

TEST_F(TransportTest, AMonitorsAcquisitionFailsAtOnceAndSendsNothing) {
    peer->SetReg(reg::Ccp, kCcpControl);  // the controlling application streams
    // A stream set up by the controlling application, to an address and port the monitor must
    // leave alone.
    peer->SetReg(reg::Scda0, Ip("127.0.0.9"));
    peer->SetReg(reg::Scp0, 40000);
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    CBooleanPtr(camera->GetTLDeviceNodeMap().GetNode("DeviceMulticastMonitorMode"))->SetValue(true);
    camera->Init();
    // Taken after Init(), so it isolates what the two refused calls send. As the peer would store
    // a write from anybody, an equal count proves that the host refused them without asking the
    // device.
    const int writes = Writes();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(CodeOf([&] { camera->BeginAcquisition(); }), KORV_ERR_ACCESS_DENIED);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms);  // no time-out of a refused write
    EXPECT_EQ(CodeOf([&] { camera->DiscoverMaxPacketSize(); }), KORV_ERR_ACCESS_DENIED);
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(peer->Reg(reg::Scda0), Ip("127.0.0.9"));  // the controller's stream stays where it goes
    EXPECT_EQ(peer->Reg(reg::Scp0), 40000u);
    EXPECT_FALSE(camera->IsStreaming());
}

TEST_F(TransportTest, DeviceAccessStatusTellsWhoHoldsTheCameraWhenRead) {
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    INodeMap& tl = camera->GetTLDeviceNodeMap();
    // The first and last rows are the same on purpose: the status must also go back once the other
    // application releases the camera.
    const struct {
        uint32_t ccp;
        const char* status;
    } others[] = {{0, "ReadWrite"}, {kCcpControl, "ReadOnly"}, {kCcpExclusive, "Busy"}, {0, "ReadWrite"}};
    for (const auto& c : others) {
        // No update runs between the write and the read, so the status has to come from the device
        // when the node is read.
        peer->SetReg(reg::Ccp, c.ccp);  // another application takes or releases it
        EXPECT_EQ(Entry(tl, "DeviceAccessStatus"), c.status) << "CCP " << c.ccp;
    }
    camera->Init();
    EXPECT_EQ(Entry(tl, "DeviceAccessStatus"), "OpenReadWrite");
    camera->DeInit();
    // DeInit() has cleared CCP, so another application can take control here, which leaves this
    // host the monitor's read-only access.
    peer->SetReg(reg::Ccp, kCcpControl);
    CBooleanPtr(tl.GetNode("DeviceMulticastMonitorMode"))->SetValue(true);
    camera->Init();
    EXPECT_EQ(Entry(tl, "DeviceAccessStatus"), "OpenReadOnly");
}

TEST_F(TransportTest, BeginAcquisitionStopsWhatTheDeviceStillRunsBeforeItStarts) {
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    camera->Init();
    // The peer merely stores what is written, so a command's value stays readable afterwards.
    // Clearing this one makes sure that the 1 found below comes from BeginAcquisition().
    peer->SetReg(0x108, 0);
    camera->BeginAcquisition();
    // Read before EndAcquisition(), which could write the stop command as well: the 1 must come
    // from starting.
    EXPECT_EQ(peer->Reg(0x10C), 1u);  // AcquisitionStop, then the channel and AcquisitionStart
    EXPECT_EQ(peer->Reg(0x108), 1u);
    EXPECT_NE(peer->Reg(reg::Scp0), 0u);
    camera->EndAcquisition();
    EXPECT_EQ(peer->Reg(reg::Scp0), 0u);
}

TEST_F(TransportTest, ALostCameraIsClosedWithoutWritesAndRemovedAtOnce) {
    Removals removals;
    system->RegisterInterfaceEvent(removals);
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    // 50000 µs is 50 ms per attempt, which lets the heartbeat fail well within the 5 s this test
    // waits.
    CIntegerPtr(camera->GetTLDeviceNodeMap().GetNode("GevDeviceReadAndWriteTimeout"))->SetValue(50000);
    camera->Init();
    camera->BeginAcquisition();
    peer->SetFaults({.silent = true});
    // The peer counts commands even while silent, so a write tried during closing would raise this
    // number although it gets no answer.
    const int writes = Writes();
    ASSERT_TRUE(WaitFor([&] { return !removals.Seen().empty(); }, 5000));
    EXPECT_FALSE(camera->IsValid());
    std::this_thread::sleep_for(300ms);  // what a closing write's retries would take
    EXPECT_EQ(Writes(), writes);  // no SCP, MCP or CCP write to a device that is gone
    // The handler lives on this function's stack, so it has to be unregistered before the function
    // returns.
    system->UnregisterInterfaceEvent(removals);
}

TEST_F(TransportTest, ASessionAtDebugLevelLogsItsMilestones) {
    std::mutex mutex;
    std::vector<LogRecord> lines;
    // The level is shared by the whole process, so it is kept here and put back below for the
    // tests that follow.
    const int32_t level = Log::GetLevel();
    Log::SetLevel(LOG_LEVEL_DEBUG);
    // Lines may be written on other threads, such as the one that finds the heartbeat failed, so
    // the list has its own mutex.
    const uint64_t token = Log::AddReceiver([&](const LogRecord& r) {
        std::lock_guard lock(mutex);
        lines.push_back(r);
    });
    Removals removals;
    system->RegisterInterfaceEvent(removals);
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    system->UpdateCameras();  // a round of its own (the first listing took the system's)
    CIntegerPtr(camera->GetTLDeviceNodeMap().GetNode("GevDeviceReadAndWriteTimeout"))->SetValue(50000);
    camera->Init();
    camera->BeginAcquisition();
    // From here on the session fails by itself: retries, the failed heartbeat, the removal and the
    // closing each have to leave their line.
    peer->SetFaults({.silent = true});
    EXPECT_TRUE(WaitFor([&] { return !removals.Seen().empty(); }, 5000));
    system->UnregisterInterfaceEvent(removals);
    Log::RemoveReceiver(token);
    Log::SetLevel(level);

    // Each entry needs one line with the same category and priority that contains the text. The
    // order of the lines is not checked, as they can come from different threads. The retry line
    // follows from the settings: 50 ms is the time-out set above, and attempt 2 is the first
    // repeat.
    const struct {
        const char* category;
        int32_t priority;
        const char* text;
    } milestones[] = {
        {LogCategory::kGigeDiscovery, LOG_LEVEL_DEBUG, "lo: Scripted Peer (14000030) at 127.0.14.30/255.0.0.0 answered"},
        {LogCategory::kGigeControl, LOG_LEVEL_INFO, "Opened camera 14000030 at 127.0.14.30 from 127.0.0.1 with control access"},
        {LogCategory::kGigeControl, LOG_LEVEL_INFO, "XML of camera 14000030: Local:peer.xml;"},
        {LogCategory::kGigeStream, LOG_LEVEL_INFO, "Stream channel of 127.0.14.30 to 127.0.0.1:"},
        {LogCategory::kGigeControl, LOG_LEVEL_DEBUG, "to 127.0.14.30: no answer in 50 ms, sent again (attempt 2 of 4)"},
        {LogCategory::kGigeControl, LOG_LEVEL_WARN, "The heartbeat of camera 14000030 failed"},
        {LogCategory::kGigeDiscovery, LOG_LEVEL_INFO, "removed from GEV-lo: its heartbeat failed"},
        {LogCategory::kGigeControl, LOG_LEVEL_INFO, "Closed camera 14000030, which is gone"},
    };
    std::lock_guard lock(mutex);
    for (const auto& m : milestones)
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogRecord& r) {
            return r.category == m.category && r.priority == m.priority && r.message.find(m.text) != std::string::npos;
        })) << m.category << " " << Log::PriorityName(m.priority) << ": " << m.text;
}

// A log handler of a line that a discovery round writes may update the camera lists from
// inside that round: the nested update takes the lists as they stand.
TEST_F(TransportTest, ALogHandlerOfADiscoveryLineMayUpdateTheLists) {
    // Uses up the round that a system's start shares with its first listing, so the update below
    // runs one of its own.
    ASSERT_TRUE(Peer());
    const int32_t level = Log::GetLevel();
    Log::SetLevel(LOG_LEVEL_DEBUG);
    struct Seen {  // outlives the receiver's last call, which may come after its removal
        std::atomic<std::thread::id> updater{};
        std::atomic<int> lines{0};
        SystemPtr system;
    };
    auto seen = std::make_shared<Seen>();
    seen->system = system;
    const uint64_t token = Log::AddReceiver([seen](const LogRecord& r) {
        // The counter comes last in the condition, so it counts just the discovery lines of the
        // updating thread. Only the first one starts the nested update; the lines which that
        // update writes find the counter above 0, so the nesting ends at one level.
        if (std::this_thread::get_id() == seen->updater.load() && r.category == LogCategory::kGigeDiscovery &&
            seen->lines++ == 0)
            seen->system->UpdateCameras();
    });
    RunsToTheEnd("UpdateCameras", [&] {
        // Taken inside the call, so it is the ID of the thread that really runs the update,
        // whichever thread that is.
        seen->updater = std::this_thread::get_id();
        system->UpdateCameras();
    });
    Log::RemoveReceiver(token);
    Log::SetLevel(level);
    // The receiver may still hold the shared state after its removal. Dropping the pointer here
    // keeps that from holding on to the system.
    seen->system = nullptr;
    EXPECT_GT(seen->lines, 1);  // the round's lines after the nested update reached the handler too
    EXPECT_TRUE(Peer());
}

TEST_F(TransportTest, ReadAndWriteTimeoutAndRetriesComeFromTheDeviceMap) {
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    INodeMap& tl = camera->GetTLDeviceNodeMap();
    CIntegerPtr(tl.GetNode("GevDeviceReadAndWriteTimeout"))->SetValue(30000);  // µs
    // One retry means two attempts, so a read of a silent device should fail after about 60 ms.
    CIntegerPtr(tl.GetNode("GevDeviceMaximumRetryCount"))->SetValue(1);
    camera->Init();
    peer->SetFaults({.silent = true});
    uint8_t b[4];
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(CodeOf([&] { camera->ReadPort(0x100, b, 4); }), KORV_ERR_TIMEOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 300ms);  // two attempts of 30 ms
    // The peer answers again, so that closing the camera at the end does not have to wait for
    // time-outs.
    peer->SetFaults({});
}

TEST_F(TransportTest, ADeviceWhoseHeartbeatFailsIsRemoved) {
    Removals removals;
    system->RegisterInterfaceEvent(removals);
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    CIntegerPtr(camera->GetTLDeviceNodeMap().GetNode("GevDeviceReadAndWriteTimeout"))->SetValue(50000);
    camera->Init();
    peer->SetFaults({.silent = true});
    ASSERT_TRUE(WaitFor([&] { return !camera->IsValid(); }, 5000));
    // Exactly one removal: a second report for the same device would fail here too.
    EXPECT_EQ(removals.Seen(), std::vector<uint64_t>{14000030});
    // A pointer kept by the application stays usable as an object, but its calls report that the
    // camera is gone.
    EXPECT_EQ(CodeOf([&] { camera->GetNodeMap(); }), KORV_ERR_NOT_AVAILABLE);
    EXPECT_FALSE(Peer());

    peer->SetFaults({});  // it answers again: a new camera at the next update
    // The earlier camera object does not come back to life; the application gets the returned
    // device from the list.
    CameraPtr again = Peer();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsValid());
    system->UnregisterInterfaceEvent(removals);
}

TEST_F(TransportTest, OneMissedDiscoveryAnswerDoesNotDropACamera) {
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    // The camera has not been opened, so no heartbeat is involved and discovery alone decides.
    peer->SetFaults({.silent = true});
    EXPECT_TRUE(Peer());  // one round without its answer
    EXPECT_TRUE(camera->IsValid());
    EXPECT_FALSE(Peer());  // the second
    EXPECT_FALSE(camera->IsValid());
}

// Atomic, because the handler can run on another thread while the test polls the value.
struct Arrivals : public ArrivalEvent {
    void HandleArrival(uint64_t serial) override { last = serial; }
    std::atomic<uint64_t> last{0};
};

TEST_F(TransportTest, ArrivalsComeWithoutUpdatesWhileArrivalHandlersAreRegistered) {
    // The system has to start with no device present, so that the peer built later counts as an
    // arrival.
    system->ReleaseInstance();
    peer.reset();
    system = System::GetInstance();
    EXPECT_EQ(system->GetCameras().GetSize(), 0u);
    Arrivals arrivals;
    system->RegisterInterfaceEvent(arrivals);
    peer = std::make_unique<ScriptedPeer>(Ip(kPeerIp), "14000030");
    // The condition reads the handler's value and does not list cameras, as a listing could find
    // the device by itself and hide missing background discovery.
    EXPECT_TRUE(WaitFor([&] { return arrivals.last == 14000030; }, 5000));
    system->UnregisterInterfaceEvent(arrivals);
}

TEST_F(TransportTest, DeviceEventsArriveWithIdNameAndOnce) {
    // Set before Init(), so the host finds a message channel when it opens the camera.
    peer->SetReg(reg::MessageChannelCount, 1);
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    camera->Init();
    Events events(&camera->GetNodeMap());
    camera->RegisterEvent(events);
    // Registering the handler opens the channel. Its port and address must be in the registers
    // before SendEvent() is called, which reads them to find its destination.
    EXPECT_NE(peer->Reg(reg::Mcp), 0u);
    EXPECT_EQ(peer->Reg(reg::Mcda), Ip("127.0.0.1"));
    // Both copies carry one request ID, and the host has to report them as a single event.
    EXPECT_TRUE(peer->SendEvent(EVENT_CMD, 0x9001, {}, 2));  // a resend of one request
    EXPECT_TRUE(peer->SendEvent(EVENTDATA_CMD, 0x9002, {0, 0, 0, 5}));
    ASSERT_TRUE(WaitFor([&] { return events.Seen().size() >= 2; }));
    // Time for a wrongly delivered repeat to arrive; without the wait the count below could be
    // right by chance.
    std::this_thread::sleep_for(50ms);
    const auto seen = events.Seen();
    // Three datagrams, two events.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<uint64_t, std::string>{0x9001, "EventTest"}));
    EXPECT_EQ(seen[1].first, 0x9002u);
    EXPECT_EQ(events.timestamps[0], 1234);  // the peer's event timestamp, through the event port
    camera->DeInit();
    EXPECT_EQ(peer->Reg(reg::Mcp), 0u);
    camera->UnregisterEvent(events);
}

TEST_F(TransportTest, ActionCommandsGiveOneResultPerAnsweringDevice) {
    peer->AcceptActions(0x11, 0x22, 0x1, 0x8016);
    ActionCommandResult results[4] = {};
    // Room in the array on the way in, number of results on the way out, so it is set to 4 again
    // before each call.
    uint32_t count = 4;
    // The mask 0x3 shares bit 0 with the device's 0x1, which is enough for a match.
    system->SendActionCommand(0x11, 0x22, 0x3, 0, &count, results);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(results[0].DeviceAddress, Ip(kPeerIp));
    EXPECT_EQ(results[0].Status, 0x8016u);
    // A time of 0 means at once, so the flag for a scheduled action must be absent.
    EXPECT_EQ(peer->LastAction().flags & kFlagScheduledAction, 0);

    count = 4;
    system->SendActionCommand(0x11, 0x22, 0x1, 0x123456789ull, &count, results);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(peer->LastAction().flags & kFlagScheduledAction, kFlagScheduledAction);
    // The time needs more than 32 bits: it travels as the halves 1 and 0x23456789 and must come
    // back whole.
    EXPECT_EQ(peer->LastAction().time, 0x123456789ull);

    count = 4;
    system->SendActionCommand(0x99, 0x22, 0x1, 0, &count, results);  // wrong device key: no answer
    EXPECT_EQ(count, 0u);
}

TEST_F(TransportTest, AWrongSubnetDeviceIsIncompatibleUntilForceIpMovesIt) {
    // The system starts anew after the address changes, so that it knows this device with its
    // wrong address from the first round.
    system->ReleaseInstance();
    peer->ReportIp(Ip("10.1.2.3"), 0xFFFFFF00);
    system = System::GetInstance();
    // The device answers discovery but is not offered as a camera, since its reported address lies
    // outside 127/8. It appears in the interface's incompatible nodes instead.
    EXPECT_FALSE(Peer());
    InterfaceList interfaces = system->GetInterfaces();
    ASSERT_EQ(interfaces.GetSize(), 1u);
    INodeMap& tl = interfaces.GetByIndex(0)->GetTLNodeMap();
    EXPECT_EQ(Int(tl, "IncompatibleDeviceCount"), 1);
    EXPECT_EQ(Int(tl, "IncompatibleGevDeviceIPAddress"), int64_t(Ip("10.1.2.3")));
    EXPECT_EQ(Text(tl, "IncompatibleDeviceVendorName"), "Scripted");

    CCommandPtr(tl.GetNode("AutoForceIP"))->Execute();
    // Just the network part is checked: which free address the host picks is its own choice, as
    // long as it lies in 127/8.
    EXPECT_EQ(peer->Info().ip & 0xFF000000, 0x7F000000u);
    EXPECT_EQ(peer->Info().subnetMask, 0xFF000000u);
    CameraPtr camera = Peer();
    ASSERT_TRUE(camera);
    EXPECT_EQ(Int(tl, "IncompatibleDeviceCount"), 0);
}

TEST_F(TransportTest, ASystemsStartAndItsFirstListingShareOneRoundThatEndsOnceTheAnswersAreIn) {
    system->ReleaseInstance();
    // Long enough that a round which waits out its time-out cannot meet the 600 ms limit below.
    setenv("KORVANTIS_GEV_DISCOVERY_TIMEOUT", "1200", 1);
    // SetUp() has already caused discovery commands, so the test compares differences.
    const int rounds = peer->Commands(DISCOVERY_CMD);
    const auto started = std::chrono::steady_clock::now();
    system = System::GetInstance();
    EXPECT_TRUE(Peer());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 600ms);  // well before the time-out
    // One command for both the start and the first listing; a round for each would give 2.
    EXPECT_EQ(peer->Commands(DISCOVERY_CMD) - rounds, 1);
    EXPECT_TRUE(Peer());  // a later update asks again
    EXPECT_EQ(peer->Commands(DISCOVERY_CMD) - rounds, 2);
    // The environment belongs to the process, so the usual value goes back for later tests.
    setenv("KORVANTIS_GEV_DISCOVERY_TIMEOUT", "200", 1);
}

// Uses no fixture, as that would start a peer. The empty target list leaves loopback itself as the
// place to ask.
TEST(GigeDiscovery, WithNoDeviceASystemStartsAtOnce) {
    UseLoopback("");
    const auto started = std::chrono::steady_clock::now();
    SystemPtr system = System::GetInstance();
    EXPECT_EQ(system->GetCameras().GetSize(), 0u);
    // Released inside the measured time, so a slow shutdown counts as well. A sixth of the 200 ms
    // time-out is about 33 ms, well under the limit.
    system->ReleaseInstance();
    // Loopback's closed port answers at once; its broadcast settles in a sixth of the time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 150ms);
}

}  // namespace
}  // namespace gige_test
