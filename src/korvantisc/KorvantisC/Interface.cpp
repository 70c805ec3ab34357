// Interface handles: an interface's cameras, its transport-layer node map, whether it is in
// use, action commands through it alone, and the release of the handle with its node maps.
#include "DevicesC.h"

using namespace korvc;

namespace {

Korvantis::IInterface& InterfaceOf(void* handle) { return *InterfacePtrOf(handle); }

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvInterfaceUpdateCameras(korvInterface hInterface, bool8_t* pbChanged) {
    return Frame([&] {
        CheckNullHandle(hInterface);
        CheckNullParam(pbChanged);
        checkObjectType(KIND_INTERFACE, Record(hInterface));
        *pbChanged = BoolToC(InterfaceOf(hInterface).UpdateCameras());
    });
}

KORVANTISC_API _korvError korvInterfaceGetCameras(korvInterface hInterface, korvCameraList hCameraList) {
    return Frame([&] {
        CheckNullHandle(hInterface);
        CheckNullHandle(hCameraList);
        checkObjectType(KIND_INTERFACE, Record(hInterface));
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraList));
        Korvantis::IInterface& iface = InterfaceOf(hInterface);
        RefillList(CameraListOf(hCameraList), [&] { return iface.GetCameras(true); });
    });
}

KORVANTISC_API _korvError korvInterfaceGetCamerasEx(korvInterface hInterface, bool8_t bUpdateCameras,
                                                    korvCameraList hCameraList) {
    return Frame([&] {
        CheckNullHandle(hInterface);
        CheckNullHandle(hCameraList);
        checkObjectType(KIND_INTERFACE, Record(hInterface));
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraList));
        Korvantis::IInterface& iface = InterfaceOf(hInterface);
        RefillList(CameraListOf(hCameraList), [&] { return iface.GetCameras(BoolFromC(bUpdateCameras)); });
    });
}

KORVANTISC_API _korvError korvInterfaceGetTLNodeMap(korvInterface hInterface, korvNodeMapHandle* phNodeMap) {
    return Frame([&] {
        CheckNullHandle(hInterface);
        CheckNullParam(phNodeMap);
        checkObjectType(KIND_INTERFACE, Record(hInterface));
        Korvantis::IInterface& iface = InterfaceOf(hInterface);
        HandOutNodeMap(Record(hInterface), phNodeMap,
                       [&]() -> Korvantis::GenApi::INodeMap& { return iface.GetTLNodeMap(); });
    });
}

KORVANTISC_API _korvError korvInterfaceRelease(korvInterface hInterface) {
    return Frame([&] {
        HandleRecord* record = CheckHandle(hInterface, KIND_INTERFACE);
        delete static_cast<Korvantis::InterfacePtr*>(record->object);
        record->object = nullptr;
        ReleaseHandleTree(record);
    });
}

KORVANTISC_API _korvError korvInterfaceIsInUse(korvInterface hInterface, bool8_t* pbIsInUse) {
    return Frame([&] {
        CheckNullHandle(hInterface);
        CheckNullParam(pbIsInUse);
        checkObjectType(KIND_INTERFACE, Record(hInterface));
        *pbIsInUse = BoolToC(InterfaceOf(hInterface).IsInUse());
    });
}

KORVANTISC_API _korvError korvInterfaceSendActionCommand(korvInterface hInterface, uint64_t iDeviceKey,
                                                         uint64_t iGroupKey, uint64_t iGroupMask,
                                                         uint64_t iActionTime, size_t* piResultSize,
                                                         korvActionCommandResult aResults[]) {
    return Frame([&] {
        CheckNullHandle(hInterface);
        if (piResultSize != nullptr) CheckNullParam(aResults);
        checkObjectType(KIND_INTERFACE, Record(hInterface));
        SendActionCommand(InterfaceOf(hInterface), iDeviceKey, iGroupKey, iGroupMask, iActionTime, piResultSize,
                          aResults);
    });
}

}  // extern "C"
