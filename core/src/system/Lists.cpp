#include <algorithm>

#include "korvantis/Camera.h"
#include "korvantis/CameraList.h"
#include "korvantis/Exception.h"
#include "korvantis/Interface.h"
#include "korvantis/InterfaceList.h"
#include "system/CameraImpl.h"

namespace Korvantis {

namespace {

[[noreturn]] void PastEnd(uint32_t index, std::size_t size) {
    KORV_THROW(KORV_ERR_INVALID_INDEX,
               "Index " + std::to_string(index) + " is past the end of a list of " + std::to_string(size));
}

}  // namespace

CameraPtr CameraList::GetByIndex(uint32_t index) const {
    if (index >= cameras_.size()) PastEnd(index, cameras_.size());
    return cameras_[index];
}

CameraPtr CameraList::GetBySerial(const GenICam::gcstring& serialNumber) const {
    for (const CameraPtr& c : cameras_)
        if (c->impl().SerialNumber() == serialNumber.str()) return c;
    return nullptr;
}

CameraPtr CameraList::GetByDeviceID(const GenICam::gcstring& deviceId) const {
    for (const CameraPtr& c : cameras_)
        if (c->impl().UniqueId() == deviceId.str()) return c;
    return nullptr;
}

void CameraList::RemoveByIndex(uint32_t index) {
    if (index >= cameras_.size()) PastEnd(index, cameras_.size());
    cameras_.erase(cameras_.begin() + index);
}

void CameraList::RemoveBySerial(const GenICam::gcstring& serialNumber) {
    auto it = std::find_if(cameras_.begin(), cameras_.end(),
                           [&](const CameraPtr& c) { return c->impl().SerialNumber() == serialNumber.str(); });
    if (it == cameras_.end())
        KORV_THROW(KORV_ERR_NOT_AVAILABLE, "No camera of the list has serial number " + serialNumber.str());
    cameras_.erase(it);
}

void CameraList::Append(const CameraList& other) {
    if (&other == this) return;
    for (const CameraPtr& c : other.cameras_)
        if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void CameraList::Add(CameraPtr camera) {
    cameras_.push_back(std::move(camera));
}

InterfacePtr InterfaceList::GetByIndex(uint32_t index) const {
    if (index >= interfaces_.size()) PastEnd(index, interfaces_.size());
    return interfaces_[index];
}

void InterfaceList::Add(InterfacePtr interface) {
    interfaces_.push_back(std::move(interface));
}

}  // namespace Korvantis
