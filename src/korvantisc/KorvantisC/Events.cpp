// Event handles, their registration with systems, interfaces and cameras, and the data of
// log and device events.
#include <memory>

#include "KorvantisC/DevicesC.h"
#include "KorvantisC/EventHandlers.h"
#include "KorvantisUtilsC.h"
#include "korvantis/Camera.h"
#include "korvantis/Interface.h"
#include "korvantis/InterfaceList.h"
#include "korvantis/System.h"

using namespace korvc;
using Korvantis::GenICam::gcstring;

namespace {

// A new event record over a handler; the handler is owned through its Event base.
template <class Handler, class... Args>
void CreateEvent(void** out, int32_t kind, Args... args) {
    auto handler = std::make_unique<Handler>(args...);
    HandleRecord* record = NewRecord(kind, static_cast<Korvantis::Event*>(handler.get()));
    handler.release();
    *out = record;
}

void DestroyEvent(void* handle, int32_t kind) {
    HandleRecord* record = CheckHandle(handle, kind);
    delete static_cast<Korvantis::Event*>(record->object);
    record->object = nullptr;
    ReleaseHandleTree(record);
}

Korvantis::Event& EventOf(HandleRecord* record) { return *static_cast<Korvantis::Event*>(record->object); }

// The owner is checked before the event: null owner, null event, owner's kind, event's kind.
template <class Work>
_korvError OwnerFrame(void* owner, int32_t ownerKind, void* event, int32_t eventKind, Work&& work) {
    return Frame([&] {
        CheckNullHandle(owner);
        CheckNullHandle(event);
        checkObjectType(ownerKind, Record(owner));
        checkObjectType(eventKind, Record(event));
        work(Record(owner), EventOf(Record(event)));
    });
}

Korvantis::IInterface& InterfaceOf(HandleRecord* record) {
    return **static_cast<Korvantis::InterfacePtr*>(record->object);
}
Korvantis::Camera& CameraOf(HandleRecord* record) { return **static_cast<Korvantis::CameraPtr*>(record->object); }

// The system's registrations of arrival, removal and interface events.
_korvError SystemRegister(void* system, void* event, int32_t eventKind) {
    return OwnerFrame(system, KIND_SYSTEM, event, eventKind, [](HandleRecord* owner, Korvantis::Event& e) {
        SystemOf(owner)->RegisterInterfaceEvent(e, true);
    });
}
_korvError SystemUnregister(void* system, void* event, int32_t eventKind) {
    return OwnerFrame(system, KIND_SYSTEM, event, eventKind, [](HandleRecord* owner, Korvantis::Event& e) {
        SystemOf(owner)->UnregisterInterfaceEvent(e);
    });
}
_korvError InterfaceRegister(void* iface, void* event, int32_t eventKind) {
    return OwnerFrame(iface, KIND_INTERFACE, event, eventKind, [](HandleRecord* owner, Korvantis::Event& e) {
        InterfaceOf(owner).RegisterEvent(e);
    });
}
_korvError InterfaceUnregister(void* iface, void* event, int32_t eventKind) {
    return OwnerFrame(iface, KIND_INTERFACE, event, eventKind, [](HandleRecord* owner, Korvantis::Event& e) {
        InterfaceOf(owner).UnregisterEvent(e);
    });
}
_korvError CameraRegister(void* camera, void* event, int32_t eventKind) {
    return OwnerFrame(camera, KIND_CAMERA, event, eventKind, [](HandleRecord* owner, Korvantis::Event& e) {
        CameraOf(owner).RegisterEvent(e);
    });
}
_korvError CameraUnregister(void* camera, void* event, int32_t eventKind) {
    return OwnerFrame(camera, KIND_CAMERA, event, eventKind, [](HandleRecord* owner, Korvantis::Event& e) {
        CameraOf(owner).UnregisterEvent(e);
    });
}

const KorvLogEventData& LogData(void* handle) {
    return *static_cast<const KorvLogEventData*>(Record(handle)->object);
}

const KorvDeviceEventData& DeviceData(void* handle) {
    return *static_cast<const KorvDeviceEventData*>(Record(handle)->object);
}

// The string accessors of log data: the length pointer is checked before the kind.
template <class Field>
_korvError LogText(void* handle, char* pBuf, size_t* pBufLen, Field field) {
    return Frame([&] {
        CheckNullHandle(handle);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_LOG_EVENT_DATA, Record(handle));
        SetString(LogData(handle).*field, pBuf, pBufLen);
    });
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvDeviceEventCreate(korvDeviceEvent* phDeviceEvent, korvDeviceEventFunction pFunction,
                                                void* pUserData) {
    const char* const function = __func__;  // the lambda's own __func__ is "operator()"
    return Frame([&] {
        CheckNullParam(phDeviceEvent);
        if (!pFunction)
            RaiseFailure(2480, kFileKorvantisC, function, "korvDeviceEventFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        CreateEvent<DeviceEventHandler>(phDeviceEvent, KIND_DEVICE_EVENT, pFunction, pUserData);
    });
}

KORVANTISC_API _korvError korvImageEventCreate(korvImageEvent* phImageEvent, korvImageEventFunction pFunction,
                                               void* pUserData) {
    const char* const function = __func__;  // the lambda's own __func__ is "operator()"
    return Frame([&] {
        CheckNullParam(phImageEvent);
        if (!pFunction)
            RaiseFailure(2520, kFileKorvantisC, function, "korvImageEventFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        CreateEvent<ImageEventHandler>(phImageEvent, KIND_IMAGE_EVENT, pFunction, pUserData);
    });
}

KORVANTISC_API _korvError korvArrivalEventCreate(korvArrivalEvent* phArrivalEvent, korvArrivalEventFunction pFunction,
                                                 void* pUserData) {
    const char* const function = __func__;  // the lambda's own __func__ is "operator()"
    return Frame([&] {
        CheckNullParam(phArrivalEvent);
        if (!pFunction)
            RaiseFailure(2560, kFileKorvantisC, function, "korvArrivalEventFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        CreateEvent<ArrivalEventHandler>(phArrivalEvent, KIND_ARRIVAL_EVENT, pFunction, pUserData);
    });
}

KORVANTISC_API _korvError korvRemovalEventCreate(korvRemovalEvent* phRemovalEvent, korvRemovalEventFunction pFunction,
                                                 void* pUserData) {
    const char* const function = __func__;  // the lambda's own __func__ is "operator()"
    return Frame([&] {
        CheckNullParam(phRemovalEvent);
        if (!pFunction)
            RaiseFailure(2583, kFileKorvantisC, function, "korvRemovalEventFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        CreateEvent<RemovalEventHandler>(phRemovalEvent, KIND_REMOVAL_EVENT, pFunction, pUserData);
    });
}

KORVANTISC_API _korvError korvInterfaceEventCreate(korvInterfaceEvent* phInterfaceEvent,
                                                   korvArrivalEventFunction pFunctionArrival,
                                                   korvRemovalEventFunction pFunctionRemoval, void* pUserData) {
    const char* const function = __func__;  // the lambda's own __func__ is "operator()"
    return Frame([&] {
        CheckNullParam(phInterfaceEvent);
        if (!pFunctionArrival)
            RaiseFailure(2644, kFileKorvantisC, function, "korvArrivalEventFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        if (!pFunctionRemoval)
            RaiseFailure(2649, kFileKorvantisC, function, "korvRemovalEventFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        CreateEvent<InterfaceEventHandler>(phInterfaceEvent, KIND_INTERFACE_EVENT, pFunctionArrival,
                                           pFunctionRemoval, pUserData);
    });
}

KORVANTISC_API _korvError korvLogEventCreate(korvLogEvent* phLogEvent, korvLogEventFunction pFunction,
                                             void* pUserData) {
    const char* const function = __func__;  // the lambda's own __func__ is "operator()"
    return Frame([&] {
        CheckNullParam(phLogEvent);
        if (!pFunction)
            RaiseFailure(2687, kFileKorvantisC, function, "korvLogEventFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        CreateEvent<LogEventHandler>(phLogEvent, KIND_LOG_EVENT, pFunction, pUserData);
    });
}

KORVANTISC_API _korvError korvDeviceEventDestroy(korvDeviceEvent hDeviceEvent) {
    return Frame([&] { DestroyEvent(hDeviceEvent, KIND_DEVICE_EVENT); });
}
KORVANTISC_API _korvError korvImageEventDestroy(korvImageEvent hImageEvent) {
    return Frame([&] { DestroyEvent(hImageEvent, KIND_IMAGE_EVENT); });
}
KORVANTISC_API _korvError korvArrivalEventDestroy(korvArrivalEvent hArrivalEvent) {
    return Frame([&] { DestroyEvent(hArrivalEvent, KIND_ARRIVAL_EVENT); });
}
KORVANTISC_API _korvError korvRemovalEventDestroy(korvRemovalEvent hRemovalEvent) {
    return Frame([&] { DestroyEvent(hRemovalEvent, KIND_REMOVAL_EVENT); });
}
KORVANTISC_API _korvError korvInterfaceEventDestroy(korvInterfaceEvent hInterfaceEvent) {
    return Frame([&] { DestroyEvent(hInterfaceEvent, KIND_INTERFACE_EVENT); });
}
KORVANTISC_API _korvError korvLogEventDestroy(korvLogEvent hLogEvent) {
    return Frame([&] { DestroyEvent(hLogEvent, KIND_LOG_EVENT); });
}

// ---- Registration ---------------------------------------------------------------------------

KORVANTISC_API _korvError korvSystemRegisterLogEvent(korvSystem hSystem, korvLogEvent hLogEvent) {
    return OwnerFrame(hSystem, KIND_SYSTEM, hLogEvent, KIND_LOG_EVENT, [](HandleRecord* owner, Korvantis::Event& e) {
        SystemOf(owner)->RegisterLogEvent(dynamic_cast<Korvantis::ILoggingEvent&>(e));
    });
}
KORVANTISC_API _korvError korvSystemUnregisterLogEvent(korvSystem hSystem, korvLogEvent hLogEvent) {
    return OwnerFrame(hSystem, KIND_SYSTEM, hLogEvent, KIND_LOG_EVENT, [](HandleRecord* owner, Korvantis::Event& e) {
        SystemOf(owner)->UnregisterLogEvent(dynamic_cast<Korvantis::ILoggingEvent&>(e));
    });
}
KORVANTISC_API _korvError korvSystemUnregisterAllLogEvents(korvSystem hSystem) {
    return Frame([&] {
        HandleRecord* owner = CheckHandle(hSystem, KIND_SYSTEM);
        SystemOf(owner)->UnregisterAllLogEvents();
    });
}

KORVANTISC_API _korvError korvSystemRegisterArrivalEvent(korvSystem hSystem, korvArrivalEvent hArrivalEvent) {
    return SystemRegister(hSystem, hArrivalEvent, KIND_ARRIVAL_EVENT);
}
KORVANTISC_API _korvError korvSystemRegisterRemovalEvent(korvSystem hSystem, korvRemovalEvent hRemovalEvent) {
    return SystemRegister(hSystem, hRemovalEvent, KIND_REMOVAL_EVENT);
}
KORVANTISC_API _korvError korvSystemRegisterInterfaceEvent(korvSystem hSystem, korvInterfaceEvent hInterfaceEvent) {
    return SystemRegister(hSystem, hInterfaceEvent, KIND_INTERFACE_EVENT);
}
KORVANTISC_API _korvError korvSystemUnregisterArrivalEvent(korvSystem hSystem, korvArrivalEvent hArrivalEvent) {
    return SystemUnregister(hSystem, hArrivalEvent, KIND_ARRIVAL_EVENT);
}
KORVANTISC_API _korvError korvSystemUnregisterRemovalEvent(korvSystem hSystem, korvRemovalEvent hRemovalEvent) {
    return SystemUnregister(hSystem, hRemovalEvent, KIND_REMOVAL_EVENT);
}
KORVANTISC_API _korvError korvSystemUnregisterInterfaceEvent(korvSystem hSystem, korvInterfaceEvent hInterfaceEvent) {
    return SystemUnregister(hSystem, hInterfaceEvent, KIND_INTERFACE_EVENT);
}

KORVANTISC_API _korvError korvInterfaceRegisterArrivalEvent(korvInterface hInterface, korvArrivalEvent hArrivalEvent) {
    return InterfaceRegister(hInterface, hArrivalEvent, KIND_ARRIVAL_EVENT);
}
KORVANTISC_API _korvError korvInterfaceRegisterRemovalEvent(korvInterface hInterface, korvRemovalEvent hRemovalEvent) {
    return InterfaceRegister(hInterface, hRemovalEvent, KIND_REMOVAL_EVENT);
}
KORVANTISC_API _korvError korvInterfaceRegisterInterfaceEvent(korvInterface hInterface,
                                                              korvInterfaceEvent hInterfaceEvent) {
    return InterfaceRegister(hInterface, hInterfaceEvent, KIND_INTERFACE_EVENT);
}
KORVANTISC_API _korvError korvInterfaceUnregisterArrivalEvent(korvInterface hInterface,
                                                              korvArrivalEvent hArrivalEvent) {
    return InterfaceUnregister(hInterface, hArrivalEvent, KIND_ARRIVAL_EVENT);
}
KORVANTISC_API _korvError korvInterfaceUnregisterRemovalEvent(korvInterface hInterface,
                                                              korvRemovalEvent hRemovalEvent) {
    return InterfaceUnregister(hInterface, hRemovalEvent, KIND_REMOVAL_EVENT);
}
KORVANTISC_API _korvError korvInterfaceUnregisterInterfaceEvent(korvInterface hInterface,
                                                                korvInterfaceEvent hInterfaceEvent) {
    return InterfaceUnregister(hInterface, hInterfaceEvent, KIND_INTERFACE_EVENT);
}

KORVANTISC_API _korvError korvCameraRegisterDeviceEvent(korvCamera hCamera, korvDeviceEvent hDeviceEvent) {
    return CameraRegister(hCamera, hDeviceEvent, KIND_DEVICE_EVENT);
}
KORVANTISC_API _korvError korvCameraRegisterDeviceEventEx(korvCamera hCamera, korvDeviceEvent hDeviceEvent,
                                                          const char* pEventName) {
    return Frame([&] {
        CheckNullHandle(hCamera);
        CheckNullHandle(hDeviceEvent);
        checkObjectType(KIND_CAMERA, Record(hCamera));
        checkObjectType(KIND_DEVICE_EVENT, Record(hDeviceEvent));
        CheckNullParam(pEventName);
        const gcstring eventName(pEventName);
        CameraOf(Record(hCamera)).RegisterEvent(EventOf(Record(hDeviceEvent)), eventName);
    });
}
KORVANTISC_API _korvError korvCameraUnregisterDeviceEvent(korvCamera hCamera, korvDeviceEvent hDeviceEvent) {
    return CameraUnregister(hCamera, hDeviceEvent, KIND_DEVICE_EVENT);
}
KORVANTISC_API _korvError korvCameraRegisterImageEvent(korvCamera hCamera, korvImageEvent hImageEvent) {
    return CameraRegister(hCamera, hImageEvent, KIND_IMAGE_EVENT);
}
KORVANTISC_API _korvError korvCameraUnregisterImageEvent(korvCamera hCamera, korvImageEvent hImageEvent) {
    return CameraUnregister(hCamera, hImageEvent, KIND_IMAGE_EVENT);
}

// ---- Log event data and device event data -------------------------------------------------

KORVANTISC_API _korvError korvLogDataGetCategoryName(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen) {
    return LogText(hLogEventData, pBuf, pBufLen, &KorvLogEventData::categoryName);
}

KORVANTISC_API _korvError korvLogDataGetPriority(korvLogEventData hLogEventData, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hLogEventData);
        CheckNullParam(pValue);
        checkObjectType(KIND_LOG_EVENT_DATA, Record(hLogEventData));
        *pValue = LogData(hLogEventData).priority;
    });
}

KORVANTISC_API _korvError korvLogDataGetPriorityName(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen) {
    return LogText(hLogEventData, pBuf, pBufLen, &KorvLogEventData::priorityName);
}
KORVANTISC_API _korvError korvLogDataGetTimestamp(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen) {
    return LogText(hLogEventData, pBuf, pBufLen, &KorvLogEventData::timestamp);
}
KORVANTISC_API _korvError korvLogDataGetNDC(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen) {
    return LogText(hLogEventData, pBuf, pBufLen, &KorvLogEventData::ndc);
}
KORVANTISC_API _korvError korvLogDataGetThreadName(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen) {
    return LogText(hLogEventData, pBuf, pBufLen, &KorvLogEventData::threadName);
}
KORVANTISC_API _korvError korvLogDataGetLogMessage(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen) {
    return LogText(hLogEventData, pBuf, pBufLen, &KorvLogEventData::logMessage);
}

KORVANTISC_API _korvError korvDeviceEventGetId(korvDeviceEventData hDeviceEventData, uint64_t* pEventId) {
    return Frame([&] {
        CheckNullHandle(hDeviceEventData);
        CheckNullParam(pEventId);
        checkObjectType(KIND_DEVICE_EVENT_DATA, Record(hDeviceEventData));
        *pEventId = DeviceData(hDeviceEventData).eventId;
    });
}

KORVANTISC_API _korvError korvDeviceEventGetPayloadData(korvDeviceEventData hDeviceEventData,
                                                        const uint8_t** ppPayLoadData, size_t* pPayLoadDataSize) {
    return Frame([&] {
        CheckNullHandle(hDeviceEventData);
        CheckNullParam(ppPayLoadData);
        CheckNullParam(pPayLoadDataSize);
        checkObjectType(KIND_DEVICE_EVENT_DATA, Record(hDeviceEventData));
        const KorvDeviceEventData& data = DeviceData(hDeviceEventData);
        *ppPayLoadData = data.payload;
        *pPayLoadDataSize = static_cast<size_t>(data.payloadSize);
    });
}

KORVANTISC_API _korvError korvDeviceEventGetPayloadDataSize(korvDeviceEventData hDeviceEventData,
                                                            size_t* pPayLoadDataSize) {
    return Frame([&] {
        CheckNullHandle(hDeviceEventData);
        CheckNullParam(pPayLoadDataSize);
        checkObjectType(KIND_DEVICE_EVENT_DATA, Record(hDeviceEventData));
        *pPayLoadDataSize = static_cast<size_t>(DeviceData(hDeviceEventData).payloadSize);
    });
}

KORVANTISC_API _korvError korvDeviceEventGetName(korvDeviceEventData hDeviceEventData, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hDeviceEventData);
        CheckNullParam(pBuf);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_DEVICE_EVENT_DATA, Record(hDeviceEventData));
        SetString(DeviceData(hDeviceEventData).eventName, pBuf, pBufLen);
    });
}

}  // extern "C"
