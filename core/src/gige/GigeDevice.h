#pragma once
// A GigE Vision device behind the transport seam.
//
// - Open takes control: it reads CCP and refuses (KORV_ERR_RESOURCE_IN_USE) while another
//   application holds it, then writes control access (not exclusive, so monitors can still
//   read). In monitor mode (DeviceMulticastMonitorMode) it takes nothing and the device is
//   read-only: writes, StartStream and DiscoverMaxPacketSize fail with KORV_ERR_ACCESS_DENIED
//   before anything is sent.
// - While open, a heartbeat (a CCP read every third of the device's heartbeat time-out, at
//   most every second) keeps the privilege. When it fails after the channel's retries, or the
//   privilege is gone, the device counts as lost: every call fails with KORV_ERR_IO and the
//   transport reports its removal. Closing a lost device sends it nothing (no SCP, MCP or CCP
//   writes that could only time out).
// - The message channel is set up at Open when the device has one and events are wanted:
//   EVENT_CMD and EVENTDATA_CMD are acknowledged (resends of one request are delivered once)
//   and delivered with their ID, the name of the XML's Port whose EventID matches, and the
//   event's record (its 16-byte header, then its data: what the XML's event ports address).
// - Register access: 4-byte aligned words through READREG/WRITEREG, everything else
//   through READMEM/WRITEMEM (GvcpClient splits and aligns).
// - GenICamXml reads the first URL register: "Local:" from device memory (zipped ones
//   unzipped), the whole download within KORVANTIS_GEV_XML_TIMEOUT (ms, default 60 s, else
//   KORV_ERR_TIMEOUT); "File:" from the host's file system, only a regular file of at most
//   kMaxXmlFileSize bytes holding a RegisterDescription (the device names it: no FIFO or
//   device is opened, and no message shows what the file holds); "http:" is refused with
//   KORV_ERR_NOT_IMPLEMENTED. The device's text reaches messages and strings printable only.
//
// The stream (GVSP): StartStream opens stream channel 0 towards a receiver on the host
// address that reaches the device (GigeStreamChannel), StopStream closes it;
// DiscoverMaxPacketSize measures the path with test packets (DiscoverGvspPacketSize).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "gige/GigeStreamChannel.h"
#include "gige/GvcpClient.h"
#include "system/Transport.h"

namespace Korvantis::gige {

// What discovery tells of a GigE Vision device beyond what every transport has: where it is,
// the protocol version it implements, and whether its address lies outside the subnet of the
// interface that heard it. The device's transport-layer map shows it.
struct GigeDeviceInfo {
    NetAddress address;
    uint16_t versionMajor = 0, versionMinor = 0;
    bool wrongSubnet = false;
};

// Settings of a device's control channel, from its transport-layer node map.
struct ControlSettings {
    uint64_t timeoutUs = 200000;   // per attempt
    uint32_t retries = 3;          // attempts after the first
    bool monitorMode = false;      // Open takes no control; the device is read-only
};

class GigeDevice final : public detail::ITransportDevice, public std::enable_shared_from_this<GigeDevice> {
public:
    // controlIp: the address the device answered from; localIp: the host's address on the
    // interface that reaches it. onLost runs once, on the heartbeat thread, when the device is
    // found gone.
    GigeDevice(detail::DeviceInfo info, GigeDeviceInfo gige, uint32_t controlIp, uint32_t localIp,
               std::function<void(const std::string&)> onLost);
    ~GigeDevice() override;

    detail::DeviceInfo Info() const override;
    GigeDeviceInfo GigeInfo() const;
    // The first URL register as GenICamXml last read it (printable); empty before.
    std::string XmlUrl() const;
    void Update(const detail::DeviceInfo& info, const GigeDeviceInfo& gige);  // a later discovery's answer
    bool IsConnected() const override { return connected_; }
    void Open(std::shared_ptr<detail::IDeviceEventSink> events) override;
    void Close() override;
    // Open here or controlled by another application (a CCP read).
    bool IsOpen() const override;
    bool IsOpenHere() const;
    // Another application's hold, from the device's CCP (No when it does not answer).
    HeldElsewhere Holder() const override;
    bool IsReadOnly() const override;
    // Applies to the next calls; Open reads the monitor mode.
    void Configure(const ControlSettings& settings);
    // The device's and its stream's transport-layer registers (GigeTLMaps.cpp): addresses,
    // control channel, packet size, resend settings and packet counters.
    std::unique_ptr<detail::ITransportLayerMap> DeviceMap() override;
    std::unique_ptr<detail::ITransportLayerMap> StreamMap() override;
    void ReadPort(uint64_t address, void* buffer, uint64_t length) override;
    void WritePort(uint64_t address, const void* buffer, uint64_t length) override;
    std::string GenICamXml() const override;
    void StartStream(std::shared_ptr<detail::IFrameSink> sink) override;
    void StopStream() override;
    uint32_t DiscoverMaxPacketSize() override;

    GvcpClient& Client() { return client_; }
    // Marks the device gone without a heartbeat (the transport saw it leave).
    void Lose();

private:
    void RequireConnected() const;
    void RequireWritable() const;  // KORV_ERR_ACCESS_DENIED in monitor mode
    void HeartbeatLoop();
    void MessageLoop();
    void OpenMessageChannel();
    void StopThreads();

    const std::string serial_, id_;
    mutable std::mutex mutex_;  // info_, gige_, xmlUrl_, open_, threads, settings
    detail::DeviceInfo info_;
    GigeDeviceInfo gige_;
    mutable std::string xmlUrl_;
    mutable GvcpClient client_;
    const std::function<void(const std::string&)> onLost_;
    std::atomic<bool> connected_{true};
    bool open_ = false;
    bool monitor_ = false;          // the setting
    bool openReadOnly_ = false;     // this opening
    uint32_t capability_ = 0;       // the GVCP capability register, read at Open
    std::shared_ptr<detail::IDeviceEventSink> events_;
    ResendSettings resend_;  // the stream map's
    // The stream's packet counters, from its start until the next one starts.
    const std::shared_ptr<PacketCounters> packets_ = std::make_shared<PacketCounters>();
    std::atomic<uint32_t> maxPacketSize_{1500};  // as last discovered

    std::condition_variable cv_;
    bool stop_ = false;
    std::thread heartbeat_, messages_;
    std::unique_ptr<UdpSocket> messageSocket_;

    std::mutex streamMutex_;
    std::unique_ptr<GigeStreamChannel> stream_;

    mutable std::mutex xmlMutex_;
    mutable std::string xml_;
};

}  // namespace Korvantis::gige
