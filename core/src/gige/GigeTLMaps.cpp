// The GigE Vision registers of the transport-layer node maps: what a device, its stream and
// an interface are on the network, where the device's XML lies, the control channel's and the
// stream's settings, and the commands that go to the network (action commands, FORCEIP,
// packet size discovery).
#include <algorithm>

#include "gige/GigeDevice.h"
#include "gige/GigeInterfaceRegisters.h"
#include "gige/GigeTransport.h"
#include "gige/Gvcp.h"
#include "korvantis/System.h"
#include "system/RegisterSpace.h"

namespace Korvantis::gige {

namespace {

// True when the access and the register share at least one byte, both taken as half-open ranges. A
// 4-byte register at 0x100 is hit by a 2-byte access at 0x102 (0x102 < 0x104 and 0x100 < 0x104),
// but not by one that starts at 0x104.
bool Hits(const detail::RegisterLayout::Reg& reg, uint64_t address, uint64_t length) {
    return address < reg.address + reg.length && reg.address < address + length;
}

// Joins one GigeDevice to its registers: what the device knows goes into them, and the control
// settings written there go back to it. The map holds plain references to the device and its
// packet size, so the device must outlive it.
class DeviceMap final : public detail::ITransportLayerMap {
public:
    explicit DeviceMap(GigeDevice& device, std::atomic<uint32_t>& maxPacketSize)
        : device_(device), maxPacketSize_(maxPacketSize) {}

    void Fill(detail::RegisterSpace& r) override {
        const GigeDeviceInfo info = device_.GigeInfo();
        r.SetInt("GevDeviceIPAddressReg", info.address.ip);
        r.SetInt("GevDeviceSubnetMaskReg", info.address.subnetMask);
        r.SetInt("GevDeviceGatewayReg", info.address.gateway);
        r.SetInt("GevDeviceMACAddressReg", int64_t(info.address.mac));
        r.SetInt("GevVersionMajorReg", info.versionMajor);
        r.SetInt("GevVersionMinorReg", info.versionMinor);
        r.SetInt("GevDeviceIsWrongSubnetReg", info.wrongSubnet ? 1 : 0);
        r.SetInt("GevDevicePortReg", kGvcpPort);
        r.SetInt("GevDeviceMaximumPacketSizeReg", maxPacketSize_.load());
        FillXmlPath(r);
        // Configure reads the registers as they stand, so the device runs with the map's initial
        // settings before anything is written to them.
        Configure(r);
    }
    // Renews just the registers that the access touches and whose value can change after Fill: the
    // packet size, which the device shares as an atomic, and the XML location.
    void Refresh(detail::RegisterSpace& r, uint64_t address, uint64_t length) override {
        const auto& size = r.Layout().Get("GevDeviceMaximumPacketSizeReg");
        if (Hits(size, address, length)) r.SetInt(size, maxPacketSize_.load());
        const auto& gui = r.Layout().Get("GUIXMLPath");
        const auto& xml = r.Layout().Get("GenICamXMLPath");
        if (Hits(gui, address, length) || Hits(xml, address, length)) FillXmlPath(r);  // known once the XML was read
    }
    // The three control settings travel as one ControlSettings, so a write to one of them sends
    // the current values of the others along. Writes elsewhere leave the device's settings alone.
    void Written(detail::RegisterSpace& r, uint64_t address) override {
        for (const char* control : {"GevDeviceReadAndWriteTimeoutReg", "GevDeviceMaximumRetryCountReg",
                                    "DeviceMulticastMonitorModeReg"})
            if (address == r.Layout().Get(control).address) Configure(r);
    }
    // The packet-size search takes seconds on the network, and logs: without the lock.
    void Run(detail::RegisterSpace& r, uint64_t address) override {
        const auto& discover = r.Layout().Get("GevDeviceDiscoverMaximumPacketSizeReg");
        {
            // Testing the command and clearing it under one lock makes one write start one search.
            // The scope ends here so that the search runs with the lock released.
            auto lock = r.Lock();
            if (address != discover.address || !r.GetInt(discover)) return;
            r.SetInt(discover, 0);
        }
        // The command is already back at 0, so a request made on a disconnected device is dropped
        // and does not run later.
        if (!device_.IsConnected()) return;
        const uint32_t size = device_.DiscoverMaxPacketSize();
        auto lock = r.Lock();
        r.SetInt("GevDeviceMaximumPacketSizeReg", size);
    }

private:
    void FillXmlPath(detail::RegisterSpace& r) {
        const std::string url = device_.XmlUrl();
        r.SetString("GUIXMLPath", url);
        r.SetString("GenICamXMLPath", url);
    }
    void Configure(const detail::RegisterSpace& r) {
        ControlSettings s;
        // The timeout has a floor of 1000 us and no upper limit here: a register value of 200
        // gives 1000.
        s.timeoutUs = uint64_t(std::max<int64_t>(1000, r.GetInt("GevDeviceReadAndWriteTimeoutReg")));
        // Clamped while still signed: -1 becomes 0 and 250 becomes 100. Cast first, -1 would turn
        // into 4294967295 retries.
        s.retries = uint32_t(std::clamp<int64_t>(r.GetInt("GevDeviceMaximumRetryCountReg"), 0, 100));
        s.monitorMode = r.GetInt("DeviceMulticastMonitorModeReg") != 0;
        device_.Configure(s);
    }

    GigeDevice& device_;
    std::atomic<uint32_t>& maxPacketSize_;
};

// Settings leave through apply_ and counters come in through packets_. The packets pointer must
// not be null, since Refresh dereferences it without a test.
class StreamMap final : public detail::ITransportLayerMap {
public:
    StreamMap(std::function<void(const ResendSettings&)> apply, std::shared_ptr<PacketCounters> packets)
        : apply_(std::move(apply)), packets_(std::move(packets)) {}

    void Fill(detail::RegisterSpace& r) override { Apply(r); }
    // Any read renews all four counters, whatever its address. Each is loaded on its own while the
    // stream may be counting, so the four need not belong to the same instant.
    void Refresh(detail::RegisterSpace& r, uint64_t, uint64_t) override {
        const PacketCounters& p = *packets_;
        r.SetInt("GevTotalPacketCountReg", int64_t(p.total.load()));
        r.SetInt("GevFailedPacketCountReg", int64_t(p.failed.load()));
        r.SetInt("GevResendPacketCountReg", int64_t(p.resent.load()));
        r.SetInt("GevResendRequestCountReg", int64_t(p.resendRequests.load()));
    }
    // The address does not matter: each write hands over the complete set of resend settings,
    // changed or not.
    void Written(detail::RegisterSpace& r, uint64_t) override { Apply(r); }

private:
    void Apply(const detail::RegisterSpace& r) {
        // Limits a register to 0..1000000 before it is narrowed to unsigned: -1 gives 0, 5000000
        // gives 1000000.
        const auto bounded = [&](const char* reg) { return unsigned(std::clamp<int64_t>(r.GetInt(reg), 0, 1000000)); };
        ResendSettings s;
        s.resend = r.GetInt("GevPacketResendModeReg") != 0;
        s.maxResendRequests = bounded("GevMaximumNumberResendRequestsReg");
        s.resendTimeoutMs = bounded("GevPacketResendTimeoutReg");
        s.maxResendBuffers = bounded("GevMaximumNumberResendBuffersReg");
        apply_(s);
    }

    const std::function<void(const ResendSettings&)> apply_;
    const std::shared_ptr<PacketCounters> packets_;
};

class InterfaceMap final : public detail::ITransportLayerMap {
public:
    explicit InterfaceMap(GigeInterface& net) : net_(net) {}

    // The interface's own addresses are written once, here; what depends on the devices found is
    // left to Refresh.
    void Fill(detail::RegisterSpace& r) override {
        const NetInterface& n = net_.Net();
        FillInterfaceAddresses(r, {n.ip, n.subnetMask, n.gateway, n.mac});
    }
    // The device list's entries, by the ID the system put in each.
    void Refresh(detail::RegisterSpace& r, uint64_t, uint64_t) override {
        FillDeviceAddresses(r, net_.DeviceAddresses());
        const std::vector<FoundDevice> wrong = net_.IncompatibleDevices();
        const uint32_t wrongSlots = r.Layout().Get("IncompatibleDeviceID").count;
        // The count never exceeds the slots the layout has: with six incompatible devices and four
        // slots, the register says 4 and the first four are listed.
        const auto w = uint32_t(std::min<std::size_t>(wrong.size(), wrongSlots));
        r.SetInt("IncompatibleDeviceCountReg", w);
        for (uint32_t i = 0; i < wrongSlots; ++i) {
            // Slots past the count are overwritten with an empty entry, so a device that has gone
            // leaves no stale text or address behind.
            const FoundDevice d = i < w ? wrong[i] : FoundDevice{};
            r.SetString("IncompatibleDeviceID", d.info.id, i);
            r.SetString("IncompatibleDeviceVendorName", d.info.vendorName, i);
            r.SetString("IncompatibleDeviceModelName", d.info.modelName, i);
            r.SetInt("IncompatibleGevDeviceIPAddressReg", d.gige.address.ip, i);
            r.SetInt("IncompatibleGevDeviceSubnetMaskReg", d.gige.address.subnetMask, i);
            r.SetInt("IncompatibleGevDeviceMACAddressReg", int64_t(d.gige.address.mac), i);
        }
    }
    // Action commands and FORCEIP go to the network without the lock.
    void Run(detail::RegisterSpace& r, uint64_t address) override {
        // The answers to a command started through registers are dropped; SendActionCommand below
        // returns them to its caller.
        if (const auto a = TakeActionCommand(r, address)) {
            net_.SendActionCommand(a->deviceKey, a->groupKey, a->groupMask, a->actionTime);
            return;
        }
        const auto& forceIp = r.Layout().Get("AutoForceIPReg");
        {
            // Cleared before ForceIp runs, because ForceIp throws when an address cannot be given;
            // the command then does not stay set.
            auto lock = r.Lock();
            if (address != forceIp.address || !r.GetInt(forceIp)) return;
            r.SetInt(forceIp, 0);
        }
        net_.ForceIp();
    }
    std::vector<ActionCommandResult> SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                                       uint64_t actionTime) override {
        return net_.SendActionCommand(deviceKey, groupKey, groupMask, actionTime);
    }

private:
    GigeInterface& net_;
};

}  // namespace

std::unique_ptr<detail::ITransportLayerMap> GigeDevice::DeviceMap() {
    // The gige:: prefix is needed: inside this method the plain name DeviceMap means the method
    // itself, not the class. The same holds for the two functions below.
    return std::make_unique<gige::DeviceMap>(*this, maxPacketSize_);
}

std::unique_ptr<detail::ITransportLayerMap> GigeDevice::StreamMap() {
    // The stream map lives with the camera, which holds this device.
    auto apply = [this](const ResendSettings& s) {
        // The settings arrive from the thread that writes the register, so they are stored under
        // the device's mutex_.
        std::lock_guard lock(mutex_);
        resend_ = s;
    };
    // The map shares the device's counter object instead of copying it, so its reads show the
    // counts as they grow.
    return std::make_unique<gige::StreamMap>(std::move(apply), packets_);
}

std::unique_ptr<detail::ITransportLayerMap> GigeInterface::InterfaceMap() {
    return std::make_unique<gige::InterfaceMap>(*this);
}

}  // namespace Korvantis::gige
