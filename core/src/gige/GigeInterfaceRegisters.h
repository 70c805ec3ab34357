#pragma once
// The GigE Vision registers of a transport-layer interface map: the interface's own addresses,
// and those of each listed device, found by the ID the system put in the device's slot. The GigE
// Vision transport and the simulation, whose interfaces model GigE Vision ones, both fill them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gige/Gvcp.h"
#include "system/RegisterSpace.h"

namespace Korvantis::gige {

inline void FillInterfaceAddresses(detail::RegisterSpace& r, const NetAddress& a) {
    r.SetInt("GevInterfaceIPAddressReg", a.ip);
    r.SetInt("GevInterfaceSubnetMaskReg", a.subnetMask);
    r.SetInt("GevInterfaceGatewayReg", a.gateway);
    r.SetInt("GevInterfaceMACAddressReg", int64_t(a.mac));
}

// devices: the addresses of the interface's devices, by device ID.
inline void FillDeviceAddresses(detail::RegisterSpace& r, const std::vector<std::pair<std::string, NetAddress>>& devices) {
    const uint32_t slots = r.Layout().Get("DeviceID").count;
    for (uint32_t i = 0; i < slots; ++i) {
        const std::string id = r.GetString("DeviceID", i);
        const auto it = std::find_if(devices.begin(), devices.end(),
                                     [&](const auto& d) { return !id.empty() && d.first == id; });
        const NetAddress a = it != devices.end() ? it->second : NetAddress{};
        r.SetInt("GevDeviceIPAddressReg", a.ip, i);
        r.SetInt("GevDeviceSubnetMaskReg", a.subnetMask, i);
        r.SetInt("GevDeviceMACAddressReg", int64_t(a.mac), i);
    }
}

}  // namespace Korvantis::gige
