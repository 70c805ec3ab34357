#pragma once
// The GigE Vision registers of a transport-layer interface map: the interface's own addresses,
// those of each listed device, found by the ID the system put in the device's slot, and the
// action command's. The GigE Vision transport and the simulation, whose interfaces model GigE
// Vision ones, both serve them.
#include <algorithm>
#include <cstdint>
#include <optional>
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

// An action command's keys and time, from the map's registers.
struct ActionCommandArgs {
    uint32_t deviceKey = 0, groupKey = 0, groupMask = 0;
    uint64_t actionTime = 0;
};

// After a write at address: the action command it executed, if any (the command register is
// then cleared). Takes the space's lock.
inline std::optional<ActionCommandArgs> TakeActionCommand(detail::RegisterSpace& r, uint64_t address) {
    const auto& action = r.Layout().Get("ActionCommandReg");
    auto lock = r.Lock();
    if (address != action.address || !r.GetInt(action)) return std::nullopt;
    r.SetInt(action, 0);
    return ActionCommandArgs{uint32_t(r.GetInt("GevActionDeviceKeyReg")), uint32_t(r.GetInt("GevActionGroupKeyReg")),
                             uint32_t(r.GetInt("GevActionGroupMaskReg")), uint64_t(r.GetInt("GevActionTimeReg"))};
}

}  // namespace Korvantis::gige
