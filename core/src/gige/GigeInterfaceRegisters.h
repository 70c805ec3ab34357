#pragma once
// The GigE Vision registers of a transport-layer interface map: the interface's own addresses,
// and those of each listed device, found by the ID the system put in the device's slot. The GigE
// Vision transport and the simulation, whose interfaces model GigE Vision ones, both fill them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "system/RegisterSpace.h"
#include "system/Transport.h"

namespace Korvantis::gige {

inline void FillInterfaceAddresses(detail::RegisterSpace& r, const detail::InterfaceInfo& info) {
    r.SetInt("GevInterfaceIPAddressReg", info.ipAddress);
    r.SetInt("GevInterfaceSubnetMaskReg", info.subnetMask);
    r.SetInt("GevInterfaceGatewayReg", info.gateway);
    r.SetInt("GevInterfaceMACAddressReg", int64_t(info.macAddress));
}

inline void FillDeviceAddresses(detail::RegisterSpace& r, const std::vector<detail::DeviceInfo>& devices) {
    const uint32_t slots = r.Layout().Get("DeviceID").count;
    for (uint32_t i = 0; i < slots; ++i) {
        const std::string id = r.GetString("DeviceID", i);
        const auto it = std::find_if(devices.begin(), devices.end(),
                                     [&](const detail::DeviceInfo& d) { return !id.empty() && d.id == id; });
        const detail::DeviceInfo d = it != devices.end() ? *it : detail::DeviceInfo{};
        r.SetInt("GevDeviceIPAddressReg", d.ipAddress, i);
        r.SetInt("GevDeviceSubnetMaskReg", d.subnetMask, i);
        r.SetInt("GevDeviceMACAddressReg", int64_t(d.macAddress), i);
    }
}

}  // namespace Korvantis::gige
