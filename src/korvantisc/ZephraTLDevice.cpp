// zephraTLDeviceInit: the record of the camera's transport-layer device node map.
#include "ZephraC.h"

#include "KorvantisUtilsC.h"

using namespace korvc;
using korvc::zephra::ZephraField;

namespace {

#define FIELD(name) ZephraField{#name, offsetof(zephraTLDeviceNodes, name)}
constexpr ZephraField kTLDeviceFields[] = {
    FIELD(DeviceID), FIELD(DeviceSerialNumber), FIELD(DeviceVendorName), FIELD(DeviceModelName),
    FIELD(DeviceType), FIELD(DeviceDisplayName), FIELD(DeviceAccessStatus), FIELD(DeviceVersion),
    FIELD(DeviceUserID), FIELD(DeviceDriverVersion), FIELD(DeviceIsUpdater), FIELD(GevCCP),
    FIELD(GUIXMLLocation), FIELD(GUIXMLPath), FIELD(GenICamXMLLocation), FIELD(GenICamXMLPath),
    FIELD(GevDeviceIPAddress), FIELD(GevDeviceSubnetMask), FIELD(GevDeviceMACAddress), FIELD(GevDeviceGateway),
    FIELD(DeviceLinkSpeed), FIELD(GevVersionMajor), FIELD(GevVersionMinor), FIELD(GevDeviceModeIsBigEndian),
    FIELD(GevDeviceReadAndWriteTimeout), FIELD(GevDeviceMaximumRetryCount), FIELD(GevDevicePort),
    FIELD(GevDeviceDiscoverMaximumPacketSize), FIELD(GevDeviceMaximumPacketSize), FIELD(GevDeviceIsWrongSubnet),
    FIELD(DeviceMulticastMonitorMode), FIELD(DeviceEndianessMechanism), FIELD(DeviceInstanceId),
    FIELD(DeviceCurrentSpeed), FIELD(DeviceU3VProtocol)
};
#undef FIELD
static_assert(zephra::CoversRecord(kTLDeviceFields, sizeof(zephraTLDeviceNodes)));

}  // namespace

std::span<const ZephraField> korvc::zephra::TLDeviceFields() noexcept { return kTLDeviceFields; }

extern "C" {

KORVANTISC_API _korvError zephraTLDeviceInit(korvCamera hCamera, zephraTLDeviceNodes* pTLDeviceNodes) {
    _korvError nested = KORV_ERR_SUCCESS;
    const _korvError own = Frame([&] {
        korvNodeMapHandle nodeMap = nullptr;
        if ((nested = korvCameraGetTLDeviceNodeMap(hCamera, &nodeMap)) != KORV_ERR_SUCCESS) return;
        // Without a record there is nothing to fill.
        CheckNullParam(pTLDeviceNodes);
        zephra::LookUpFields(nodeMap, pTLDeviceNodes, kTLDeviceFields);
    });
    return own != KORV_ERR_SUCCESS ? own : nested;
}

}  // extern "C"
