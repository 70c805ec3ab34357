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

// The GigE Vision version and control port the simulated devices model.
constexpr int64_t kVersionMajor = 2, kVersionMinor = 0, kControlPort = 3956;

class DeviceMap final : public detail::ITransportLayerMap {
public:
    DeviceMap(SimDevice& device, const detail::RegisterSpace& deviceRegs, std::atomic<uint32_t>& maxPacketSize)
        : device_(device), deviceRegs_(deviceRegs), maxPacketSize_(maxPacketSize) {}

    void Fill(detail::RegisterSpace& r) override {
        {
            auto lock = deviceRegs_.Lock();
            r.SetInt("GevDeviceIPAddressReg", deviceRegs_.GetInt("GevCurrentIPAddressReg"));
            r.SetInt("GevDeviceSubnetMaskReg", deviceRegs_.GetInt("GevCurrentSubnetMaskReg"));
            r.SetInt("GevDeviceGatewayReg", deviceRegs_.GetInt("GevCurrentDefaultGatewayReg"));
            r.SetInt("GevDeviceMACAddressReg", deviceRegs_.GetInt("GevMACAddressReg"));
        }
        r.SetInt("GevVersionMajorReg", kVersionMajor);
        r.SetInt("GevVersionMinorReg", kVersionMinor);
        r.SetInt("GevDevicePortReg", kControlPort);
        r.SetInt("GevDeviceMaximumPacketSizeReg", maxPacketSize_.load());
    }
    void Refresh(detail::RegisterSpace& r, uint64_t, uint64_t) override {
        r.SetInt("GevDeviceMaximumPacketSizeReg", maxPacketSize_.load());
    }
    void Run(detail::RegisterSpace& r, uint64_t address) override {
        const auto& discover = r.Layout().Get("GevDeviceDiscoverMaximumPacketSizeReg");
        {
            auto lock = r.Lock();
            if (address != discover.address || !r.GetInt(discover)) return;
            r.SetInt(discover, 0);
        }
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
    explicit InterfaceMap(detail::ITransportInterface& net) : net_(net) {}

    void Fill(detail::RegisterSpace& r) override { gige::FillInterfaceAddresses(r, net_.Info()); }
    // The device list's entries, by the ID the system put in each.
    void Refresh(detail::RegisterSpace& r, uint64_t, uint64_t) override {
        gige::FillDeviceAddresses(r, net_.Devices());
    }
    // Action commands reach the devices without the lock, as on a network.
    void Run(detail::RegisterSpace& r, uint64_t address) override {
        const auto& action = r.Layout().Get("ActionCommandReg");
        uint32_t deviceKey, groupKey, groupMask;
        uint64_t actionTime;
        {
            auto lock = r.Lock();
            if (address != action.address || !r.GetInt(action)) return;
            r.SetInt(action, 0);
            deviceKey = uint32_t(r.GetInt("GevActionDeviceKeyReg"));
            groupKey = uint32_t(r.GetInt("GevActionGroupKeyReg"));
            groupMask = uint32_t(r.GetInt("GevActionGroupMaskReg"));
            actionTime = uint64_t(r.GetInt("GevActionTimeReg"));
        }
        net_.SendActionCommand(deviceKey, groupKey, groupMask, actionTime);
    }

private:
    detail::ITransportInterface& net_;
};

}  // namespace

std::unique_ptr<detail::ITransportLayerMap> SimDevice::DeviceMap() {
    return std::make_unique<sim::DeviceMap>(*this, regs_, maxPacketSize_);
}

std::unique_ptr<detail::ITransportLayerMap> MakeInterfaceMap(detail::ITransportInterface& net) {
    return std::make_unique<InterfaceMap>(net);
}

}  // namespace Korvantis::sim
