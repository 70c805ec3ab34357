// The system handle: the application's entry point. It fills interface and camera lists,
// updates the cameras, reads and sets the core's logging level, sends action commands and
// reports the core's version.
#include <memory>

#include "DevicesC.h"

using namespace korvc;

extern "C" {

KORVANTISC_API _korvError korvSystemGetInstance(korvSystem* phSystem) {
    return Frame([&] {
        CheckNullParam(phSystem);
        std::unique_ptr<HandleRecord> record(NewRecord(KIND_SYSTEM, nullptr));
        auto reference = std::make_unique<Korvantis::SystemPtr>(Korvantis::System::GetInstance());
        record->object = reference.release();
        *phSystem = record.release();
    });
}

KORVANTISC_API _korvError korvSystemReleaseInstance(korvSystem hSystem) {
    return Frame([&] {
        HandleRecord* record = CheckHandle(hSystem, KIND_SYSTEM);
        Korvantis::ISystem* system = SystemOf(record);
        system->ReleaseInstance();
        // The core has ended the system; this record's reference goes (it owns nothing),
        // then the object it refers to.
        delete static_cast<Korvantis::SystemPtr*>(record->object);
        delete system;
        delete record;
    });
}

KORVANTISC_API _korvError korvSystemGetInterfaces(korvSystem hSystem, korvInterfaceList hInterfaceList) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullHandle(hInterfaceList);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        checkObjectType(KIND_INTERFACE_LIST, Record(hInterfaceList));
        Korvantis::ISystem* system = SystemOf(hSystem);
        RefillList(InterfaceListOf(hInterfaceList), [&] { return system->GetInterfaces(true); });
    });
}

KORVANTISC_API _korvError korvSystemGetCameras(korvSystem hSystem, korvCameraList hCameraList) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullHandle(hCameraList);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraList));
        Korvantis::ISystem* system = SystemOf(hSystem);
        RefillList(CameraListOf(hCameraList), [&] { return system->GetCameras(true, true); });
    });
}

KORVANTISC_API _korvError korvSystemGetCamerasEx(korvSystem hSystem, bool8_t bUpdateInterfaces,
                                                 bool8_t bUpdateCameras, korvCameraList hCameraList) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullHandle(hCameraList);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraList));
        Korvantis::ISystem* system = SystemOf(hSystem);
        RefillList(CameraListOf(hCameraList), [&] {
            return system->GetCameras(BoolFromC(bUpdateInterfaces), BoolFromC(bUpdateCameras));
        });
    });
}

KORVANTISC_API _korvError korvSystemSetLoggingLevel(korvSystem hSystem, korvLoggingLevel logLevel) {
    return Frame([&] {
        CheckHandle(hSystem, KIND_SYSTEM);
        SystemOf(hSystem)->SetLoggingLevel(static_cast<Korvantis::LogLevel>(logLevel));
    });
}

KORVANTISC_API _korvError korvSystemGetLoggingLevel(korvSystem hSystem, korvLoggingLevel* pLogLevel) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullParam(pLogLevel);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        *pLogLevel = static_cast<korvLoggingLevel>(SystemOf(hSystem)->GetLoggingLevel());
    });
}

KORVANTISC_API _korvError korvSystemIsInUse(korvSystem hSystem, bool8_t* pbIsInUse) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullParam(pbIsInUse);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        *pbIsInUse = BoolToC(SystemOf(hSystem)->IsInUse());
    });
}

KORVANTISC_API _korvError korvSystemUpdateCameras(korvSystem hSystem, bool8_t* pbChanged) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullParam(pbChanged);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        *pbChanged = BoolToC(SystemOf(hSystem)->UpdateCameras(true));
    });
}

KORVANTISC_API _korvError korvSystemUpdateCamerasEx(korvSystem hSystem, bool8_t bUpdateInterfaces,
                                                    bool8_t* pbChanged) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullParam(pbChanged);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        *pbChanged = BoolToC(SystemOf(hSystem)->UpdateCameras(BoolFromC(bUpdateInterfaces)));
    });
}

KORVANTISC_API _korvError korvSystemSendActionCommand(korvSystem hSystem, uint64_t iDeviceKey, uint64_t iGroupKey,
                                                      uint64_t iGroupMask, uint64_t iActionTime, size_t* piResultSize,
                                                      korvActionCommandResult aResults[]) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        if (piResultSize != nullptr) CheckNullParam(aResults);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        SendActionCommand(*SystemOf(hSystem), iDeviceKey, iGroupKey, iGroupMask, iActionTime, piResultSize, aResults);
    });
}

KORVANTISC_API _korvError korvSystemGetLibraryVersion(korvSystem hSystem, korvLibraryVersion* pLibraryVersion) {
    return Frame([&] {
        CheckNullHandle(hSystem);
        CheckNullParam(pLibraryVersion);
        checkObjectType(KIND_SYSTEM, Record(hSystem));
        const Korvantis::LibraryVersion version = SystemOf(hSystem)->GetLibraryVersion();
        pLibraryVersion->component1 = static_cast<uint32_t>(version.major);
        pLibraryVersion->component2 = static_cast<uint32_t>(version.minor);
        pLibraryVersion->component3 = static_cast<uint32_t>(version.type);
        pLibraryVersion->component4 = static_cast<uint32_t>(version.build);
    });
}

}  // extern "C"
