#pragma once
// Steps shared by the system, interface and camera functions: refilling a list, sending an
// action command and handing out a node-map handle as a child of its owner's record.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "KorvantisUtilsC.h"
#include "korvantis/System.h"

namespace korvc {

// The object behind a record whose kind has been checked.
inline Korvantis::ISystem* SystemOf(void* handle) { return static_cast<Korvantis::ISystem*>(Record(handle)->object); }
inline Korvantis::InterfaceList& InterfaceListOf(void* handle) {
    return *static_cast<Korvantis::InterfaceList*>(Record(handle)->object);
}
inline Korvantis::CameraList& CameraListOf(void* handle) {
    return *static_cast<Korvantis::CameraList*>(Record(handle)->object);
}
inline Korvantis::InterfacePtr& InterfacePtrOf(void* handle) {
    return *static_cast<Korvantis::InterfacePtr*>(Record(handle)->object);
}
inline Korvantis::CameraPtr& CameraPtrOf(void* handle) {
    return *static_cast<Korvantis::CameraPtr*>(Record(handle)->object);
}

// Replaces a list's contents with what fill() returns. The list is emptied first, so a
// failing fill() leaves it empty.
template <class List, class Fill>
void RefillList(List& list, Fill&& fill) {
    if (list.GetSize() > 0) list.Clear();
    list = fill();
}

// Sends an action command through target (the system or an interface) and copies the
// answers back: at most the caller's capacity, while *pResultCount receives the number of
// answers the core reported.
template <class Target>
void SendActionCommand(Target& target, uint64_t deviceKey, uint64_t groupKey, uint64_t groupMask, uint64_t actionTime,
                       size_t* pResultCount, korvActionCommandResult* results) {
    const size_t capacity = pResultCount != nullptr ? *pResultCount : 0;
    std::unique_ptr<Korvantis::ActionCommandResult[]> answers;
    if (capacity > 0) answers.reset(new Korvantis::ActionCommandResult[capacity]);
    uint32_t count = static_cast<uint32_t>(capacity);
    target.SendActionCommand(static_cast<uint32_t>(deviceKey), static_cast<uint32_t>(groupKey),
                             static_cast<uint32_t>(groupMask), actionTime, &count, answers.get());
    if (answers) {
        const size_t copied = std::min<size_t>(count, capacity);
        for (size_t i = 0; i < copied; ++i) {
            results[i].value1 = answers[i].DeviceAddress;
            results[i].value2 = answers[i].Status;
        }
    }
    if (pResultCount != nullptr) *pResultCount = count;
}

// A new node-map record over the node map that getMap() returns, handed to the caller and
// then appended to owner's children, so releasing the owner frees it.
template <class GetMap>
void HandOutNodeMap(HandleRecord* owner, korvNodeMapHandle* phNodeMap, GetMap&& getMap) {
    std::unique_ptr<HandleRecord> record(NewRecord(KIND_NODEMAP, nullptr));
    record->object = &getMap();
    const korvNodeMapHandle previous = *phNodeMap;
    *phNodeMap = record.get();
    try {
        AppendChild(owner, record.get());
    } catch (...) {
        *phNodeMap = previous;  // the record goes with the failure
        throw;
    }
    record.release();
}

}  // namespace korvc
