#pragma once
#include <cstdint>
#include <vector>

#include "korvantis/BasePtr.h"
#include "korvantis/Config.h"
#include "korvantis/GCString.h"

namespace Korvantis {

class Camera;
using CameraPtr = BasePtr<Camera>;

// A list of cameras, a plain value: copies hold the same cameras, and a camera taken from a
// list does not depend on the list afterwards. Not locked: share a list between threads only
// with a guard of your own.
class KORVANTIS_API CameraList {
public:
    CameraList() = default;

    uint32_t GetSize() const noexcept { return static_cast<uint32_t>(cameras_.size()); }
    // The camera at that index; KORV_ERR_INVALID_INDEX (-1017) past the end.
    CameraPtr GetByIndex(uint32_t index) const;
    CameraPtr operator[](uint32_t index) const { return GetByIndex(index); }
    // The camera of that serial number (DeviceSerialNumber), or an empty pointer.
    CameraPtr GetBySerial(const GenICam::gcstring& serialNumber) const;
    // The camera of that unique ID (Camera::GetUniqueID), or an empty pointer.
    CameraPtr GetByDeviceID(const GenICam::gcstring& deviceId) const;

    void Clear() noexcept { cameras_.clear(); }
    // KORV_ERR_INVALID_INDEX past the end.
    void RemoveByIndex(uint32_t index);
    // KORV_ERR_NOT_AVAILABLE (-1014) when no camera of the list has that serial number.
    void RemoveBySerial(const GenICam::gcstring& serialNumber);
    // Appends the cameras of other that this list does not hold yet, in other's order
    // (appending a list to itself changes nothing).
    void Append(const CameraList& other);

    // Core-side: builds lists.
    void Add(CameraPtr camera);

private:
    std::vector<CameraPtr> cameras_;
};

}  // namespace Korvantis
