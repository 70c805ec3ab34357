// zephraTLInterfaceInit: the record of an interface's transport-layer node map.
#include "ZephraC.h"

#include "KorvantisUtilsC.h"

using namespace korvc;
using korvc::zephra::ZephraField;

namespace {

#define FIELD(name) ZephraField{#name, offsetof(zephraTLInterfaceNodes, name)}
constexpr ZephraField kTLInterfaceFields[] = {
    FIELD(InterfaceID), FIELD(InterfaceDisplayName), FIELD(InterfaceType), FIELD(GevInterfaceGateway),
    FIELD(GevInterfaceMACAddress), FIELD(GevInterfaceIPAddress), FIELD(GevInterfaceSubnetMask),
    FIELD(POEStatus), FIELD(GevActionDeviceKey), FIELD(GevActionGroupKey), FIELD(GevActionGroupMask),
    FIELD(GevActionTime), FIELD(ActionCommand), FIELD(DeviceUnlock), FIELD(DeviceUpdateList),
    FIELD(DeviceCount), FIELD(DeviceSelector), FIELD(DeviceID), FIELD(DeviceVendorName), FIELD(DeviceModelName),
    FIELD(DeviceAccessStatus), FIELD(GevDeviceIPAddress), FIELD(GevDeviceSubnetMask),
    FIELD(GevDeviceMACAddress), FIELD(AutoForceIP), FIELD(IncompatibleDeviceCount),
    FIELD(IncompatibleDeviceSelector), FIELD(IncompatibleDeviceID), FIELD(IncompatibleDeviceVendorName),
    FIELD(IncompatibleDeviceModelName), FIELD(IncompatibleGevDeviceIPAddress),
    FIELD(IncompatibleGevDeviceSubnetMask), FIELD(IncompatibleGevDeviceMACAddress)
};
#undef FIELD
static_assert(zephra::CoversRecord(kTLInterfaceFields, sizeof(zephraTLInterfaceNodes)));

}  // namespace

std::span<const ZephraField> korvc::zephra::TLInterfaceFields() noexcept { return kTLInterfaceFields; }

extern "C" {

KORVANTISC_API _korvError zephraTLInterfaceInit(korvInterface hInterface, zephraTLInterfaceNodes* pTLInterfaceNodes) {
    _korvError nested = KORV_ERR_SUCCESS;
    const _korvError own = Frame([&] {
        korvNodeMapHandle nodeMap = nullptr;
        if ((nested = korvInterfaceGetTLNodeMap(hInterface, &nodeMap)) != KORV_ERR_SUCCESS) return;
        // Without a record there is nothing to fill.
        CheckNullParam(pTLInterfaceNodes);
        zephra::LookUpFields(nodeMap, pTLInterfaceNodes, kTLInterfaceFields);
    });
    return own != KORV_ERR_SUCCESS ? own : nested;
}

}  // extern "C"
