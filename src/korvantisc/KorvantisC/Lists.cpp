// Interface and camera lists. A list handle owns its core list for its whole life; handles
// taken from a list own their own smart pointers and do not depend on the list afterwards.
#include <memory>

#include "DevicesC.h"

using namespace korvc;

namespace {

// A new record of kind over a new, empty list of type List.
template <class List>
void CreateEmptyList(void** phList, int32_t kind) {
    CheckNullParam(phList);
    std::unique_ptr<HandleRecord> record(NewRecord(kind, nullptr));
    record->object = new List();
    *phList = record.release();
}

template <class List>
void DestroyList(void* hList, int32_t kind) {
    HandleRecord* record = CheckHandle(hList, kind);
    delete static_cast<List*>(record->object);
    delete record;
}

template <class List>
void GetListSize(void* hList, size_t* pSize, int32_t kind) {
    CheckNullHandle(hList);
    CheckNullParam(pSize);
    checkObjectType(kind, Record(hList));
    *pSize = static_cast<List*>(Record(hList)->object)->GetSize();
}

// A new record of kind over a new smart pointer filled with what take() returns.
template <class Ptr, class Take>
HandleRecord* NewDeviceRecord(int32_t kind, Take&& take) {
    std::unique_ptr<HandleRecord> record(NewRecord(kind, nullptr));
    auto device = std::make_unique<Ptr>();
    *device = take();
    record->object = device.release();
    return record.release();
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvInterfaceListCreateEmpty(korvInterfaceList* phInterfaceList) {
    return Frame([&] { CreateEmptyList<Korvantis::InterfaceList>(phInterfaceList, KIND_INTERFACE_LIST); });
}

KORVANTISC_API _korvError korvInterfaceListDestroy(korvInterfaceList hInterfaceList) {
    return Frame([&] { DestroyList<Korvantis::InterfaceList>(hInterfaceList, KIND_INTERFACE_LIST); });
}

KORVANTISC_API _korvError korvInterfaceListGetSize(korvInterfaceList hInterfaceList, size_t* pSize) {
    return Frame([&] { GetListSize<Korvantis::InterfaceList>(hInterfaceList, pSize, KIND_INTERFACE_LIST); });
}

KORVANTISC_API _korvError korvInterfaceListGet(korvInterfaceList hInterfaceList, size_t index,
                                               korvInterface* phInterface) {
    return Frame([&] {
        CheckNullHandle(hInterfaceList);
        CheckNullParam(phInterface);
        checkObjectType(KIND_INTERFACE_LIST, Record(hInterfaceList));
        Korvantis::InterfaceList& list = InterfaceListOf(hInterfaceList);
        *phInterface = NewDeviceRecord<Korvantis::InterfacePtr>(
            KIND_INTERFACE, [&] { return list.GetByIndex(static_cast<uint32_t>(index)); });
    });
}

KORVANTISC_API _korvError korvInterfaceListClear(korvInterfaceList hInterfaceList) {
    return Frame([&] {
        CheckHandle(hInterfaceList, KIND_INTERFACE_LIST);
        InterfaceListOf(hInterfaceList).Clear();
    });
}

KORVANTISC_API _korvError korvCameraListCreateEmpty(korvCameraList* phCameraList) {
    return Frame([&] { CreateEmptyList<Korvantis::CameraList>(phCameraList, KIND_CAMERA_LIST); });
}

KORVANTISC_API _korvError korvCameraListDestroy(korvCameraList hCameraList) {
    return Frame([&] { DestroyList<Korvantis::CameraList>(hCameraList, KIND_CAMERA_LIST); });
}

KORVANTISC_API _korvError korvCameraListGetSize(korvCameraList hCameraList, size_t* pSize) {
    return Frame([&] { GetListSize<Korvantis::CameraList>(hCameraList, pSize, KIND_CAMERA_LIST); });
}

KORVANTISC_API _korvError korvCameraListGet(korvCameraList hCameraList, size_t index, korvCamera* phCamera) {
    return Frame([&] {
        CheckNullHandle(hCameraList);
        CheckNullParam(phCamera);
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraList));
        Korvantis::CameraList& list = CameraListOf(hCameraList);
        *phCamera = NewDeviceRecord<Korvantis::CameraPtr>(
            KIND_CAMERA, [&] { return list.GetByIndex(static_cast<uint32_t>(index)); });
    });
}

KORVANTISC_API _korvError korvCameraListClear(korvCameraList hCameraList) {
    return Frame([&] {
        CheckHandle(hCameraList, KIND_CAMERA_LIST);
        CameraListOf(hCameraList).Clear();
    });
}

KORVANTISC_API _korvError korvCameraListRemove(korvCameraList hCameraList, size_t index) {
    return Frame([&] {
        CheckHandle(hCameraList, KIND_CAMERA_LIST);
        CameraListOf(hCameraList).RemoveByIndex(static_cast<uint32_t>(index));
    });
}

KORVANTISC_API _korvError korvCameraListAppend(korvCameraList hCameraListBase, korvCameraList hCameraListToAdd) {
    return Frame([&] {
        CheckNullHandle(hCameraListBase);
        CheckNullHandle(hCameraListToAdd);
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraListBase));
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraListToAdd));
        CameraListOf(hCameraListBase).Append(CameraListOf(hCameraListToAdd));
    });
}

KORVANTISC_API _korvError korvCameraListGetBySerial(korvCameraList hCameraList, const char* pSerial,
                                                    korvCamera* phCamera) {
    return Frame([&] {
        CheckNullHandle(hCameraList);
        CheckNullParam(pSerial);
        CheckNullParam(phCamera);
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraList));
        auto camera = std::make_unique<Korvantis::CameraPtr>();
        *camera = CameraListOf(hCameraList).GetBySerial(std::string(pSerial));
        if (camera->get() == nullptr) {
            *phCamera = nullptr;  // not in the list: no failure
            return;
        }
        std::unique_ptr<HandleRecord> record(NewRecord(KIND_CAMERA, nullptr));
        record->object = camera.release();
        *phCamera = record.release();
    });
}

KORVANTISC_API _korvError korvCameraListRemoveBySerial(korvCameraList hCameraList, const char* pSerial) {
    return Frame([&] {
        CheckNullHandle(hCameraList);
        CheckNullParam(pSerial);
        checkObjectType(KIND_CAMERA_LIST, Record(hCameraList));
        CameraListOf(hCameraList).RemoveBySerial(std::string(pSerial));
    });
}

}  // extern "C"
