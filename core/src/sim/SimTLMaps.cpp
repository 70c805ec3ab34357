// The GigE Vision registers of the simulated transport-layer maps. A simulated camera is a
// GigE Vision device with its address registers set: its maps show what those hold.
#include <algorithm>

#include "gige/GigeInterfaceRegisters.h"
#include "sim/SimDevice.h"
#include "korvantis/System.h"
#include "sim/SimWorld.h"
#include "system/RegisterSpace.h"

namespace Korvantis::sim {

namespace {

// The GigE Vision version and control port the simulated devices model, and the simulated
// interface's own place on its network.
constexpr int64_t kVersionMajor = 2, kVersionMinor = 0, kControlPort = 3956;
constexpr gige::NetAddress kInterfaceAddress{0xC0A80A01, 0xFFFFFF00, 0, 0x024B52000001ull};  // 192.168.10.1/24

// Holds references into the SimDevice that made it, so it must not be used after that device is
// gone. Two register spaces are involved: r is the map's own, deviceRegs_ the camera's.
class DeviceMap final : public detail::ITransportLayerMap {
public:
    DeviceMap(SimDevice& device, const detail::RegisterSpace& deviceRegs, std::atomic<uint32_t>& maxPacketSize)
        : device_(device), deviceRegs_(deviceRegs), maxPacketSize_(maxPacketSize) {}

    void Fill(detail::RegisterSpace& r) override {
        // Address() takes and releases the camera's register lock by itself; the URL is read under
        // a second, separate hold.
        const gige::NetAddress a = device_.Address();
        r.SetInt("GevDeviceIPAddressReg", a.ip);
        r.SetInt("GevDeviceSubnetMaskReg", a.subnetMask);
        r.SetInt("GevDeviceGatewayReg", a.gateway);
        r.SetInt("GevDeviceMACAddressReg", int64_t(a.mac));
        std::string url;
        {
            // The lock covers just the read. The URL is copied out, so r is written without
            // holding the camera's lock.
            auto lock = deviceRegs_.Lock();
            url = deviceRegs_.GetString("GevFirstURL");
        }
        r.SetString("GUIXMLPath", url);
        r.SetString("GenICamXMLPath", url);
        r.SetInt("GevVersionMajorReg", kVersionMajor);
        r.SetInt("GevVersionMinorReg", kVersionMinor);
        r.SetInt("GevDevicePortReg", kControlPort);
        r.SetInt("GevDeviceMaximumPacketSizeReg", maxPacketSize_.load());
    }
    // Whatever range is accessed, only the packet size is renewed, since a discovery can change it
    // after Fill.
    void Refresh(detail::RegisterSpace& r, uint64_t, uint64_t) override {
        r.SetInt("GevDeviceMaximumPacketSizeReg", maxPacketSize_.load());
    }
    // Reacts to one command register, the packet size discovery; a write elsewhere, or a zero in
    // it, does nothing.
    void Run(detail::RegisterSpace& r, uint64_t address) override {
        const auto& discover = r.Layout().Get("GevDeviceDiscoverMaximumPacketSizeReg");
        {
            auto lock = r.Lock();
            if (address != discover.address || !r.GetInt(discover)) return;
            // Cleared under the same lock as the test, so that a single write starts a single
            // discovery even if two threads get here.
            r.SetInt(discover, 0);
        }
        // Runs without r's lock. A disconnected device is skipped, and the register then shows the
        // last known size again.
        if (device_.IsConnected()) device_.DiscoverMaxPacketSize();
        auto lock = r.Lock();
        r.SetInt("GevDeviceMaximumPacketSizeReg", maxPacketSize_.load());
    }

private:
    SimDevice& device_;
    const detail::RegisterSpace& deviceRegs_;
    std::atomic<uint32_t>& maxPacketSize_;
};

class InterfaceMap final : public detail::ITransportLayerMap {
public:
    explicit InterfaceMap(SimWorld& world) : world_(world) {}

    void Fill(detail::RegisterSpace& r) override { gige::FillInterfaceAddresses(r, kInterfaceAddress); }
    // The device list's entries, by the ID the system put in each.
    void Refresh(detail::RegisterSpace& r, uint64_t, uint64_t) override {
        std::vector<std::pair<std::string, gige::NetAddress>> addresses;
        // Devices() returns a copy, so Address() takes each camera's register lock after the
        // world's lock is released. Holding both here would reverse the order the devices use.
        for (const auto& d : world_.Devices()) addresses.emplace_back(d->DeviceId(), d->Address());
        gige::FillDeviceAddresses(r, addresses);
    }
    // Action commands reach the devices without the lock, as on a network.
    void Run(detail::RegisterSpace& r, uint64_t address) override {
        // The devices' answers are dropped on this path; a direct call of SendActionCommand
        // returns them.
        if (const auto a = gige::TakeActionCommand(r, address))
            SendActionCommand(a->deviceKey, a->groupKey, a->groupMask, a->actionTime);
    }
    std::vector<ActionCommandResult> SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                                       uint64_t actionTime) override {
        std::vector<ActionCommandResult> results;
        // Works on a copy of the list, whose shared pointers keep a camera alive if it is
        // unplugged during the loop. Devices that do not accept the command add nothing, so the
        // result may be empty.
        for (const auto& d : world_.Devices())
            if (auto a = d->OnActionCommand(deviceKey, groupKey, groupMask, actionTime)) results.push_back(*a);
        return results;
    }

private:
    SimWorld& world_;
};

}  // namespace

gige::NetAddress SimDevice::Address() const {
    // One hold of the lock for all four registers, so the address, mask and gateway belong
    // together.
    auto lock = regs_.Lock();
    return {uint32_t(regs_.GetInt("GevCurrentIPAddressReg")), uint32_t(regs_.GetInt("GevCurrentSubnetMaskReg")),
            uint32_t(regs_.GetInt("GevCurrentDefaultGatewayReg")), uint64_t(regs_.GetInt("GevMACAddressReg"))};
}

std::unique_ptr<detail::ITransportLayerMap> SimDevice::DeviceMap() {
    // The sim:: prefix is needed: inside this member function, plain DeviceMap names the function
    // itself, not the class.
    return std::make_unique<sim::DeviceMap>(*this, regs_, maxPacketSize_);
}

// InterfaceMap is local to this source file; this function is how SimInterface gets one.
std::unique_ptr<detail::ITransportLayerMap> MakeInterfaceMap(SimWorld& world) {
    return std::make_unique<InterfaceMap>(world);
}

}  // namespace Korvantis::sim
