#pragma once
// Steps shared by the system, interface and camera functions: refilling a list, sending an
// action command and handing out a node-map handle as a child of its owner's record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "KorvantisUtilsC.h"
#include "korvantis/System.h"

namespace korvc {

// The object behind a record whose kind has been checked.
// A system record owns its reference to the core system (one per record, freed with it).
inline Korvantis::ISystem* SystemOf(void* handle) {
    return static_cast<Korvantis::SystemPtr*>(Record(handle)->object)->get();
}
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

// Sends an action command through target (the system or an interface): at most the caller's
// capacity of answers are written, while *pResultCount receives the number of answers the
// core reported.
template <class Target>
void SendActionCommand(Target& target, uint64_t deviceKey, uint64_t groupKey, uint64_t groupMask, uint64_t actionTime,
                       size_t* pResultCount, korvActionCommandResult* results) {
    // The core takes a 32-bit capacity (a larger one stands for as many answers as it can
    // report) and writes its answers straight into the caller's array, which has the layout
    // of the core's results.
    static_assert(sizeof(korvActionCommandResult) == sizeof(Korvantis::ActionCommandResult) &&
                  offsetof(korvActionCommandResult, value1) == offsetof(Korvantis::ActionCommandResult, DeviceAddress) &&
                  offsetof(korvActionCommandResult, value2) == offsetof(Korvantis::ActionCommandResult, Status));
    const size_t capacity = pResultCount != nullptr ? *pResultCount : 0;
    uint32_t count = static_cast<uint32_t>(std::min<size_t>(capacity, UINT32_MAX));
    target.SendActionCommand(static_cast<uint32_t>(deviceKey), static_cast<uint32_t>(groupKey),
                             static_cast<uint32_t>(groupMask), actionTime, pResultCount ? &count : nullptr,
                             count > 0 ? reinterpret_cast<Korvantis::ActionCommandResult*>(results) : nullptr);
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
