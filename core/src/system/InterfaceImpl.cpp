#include "system/InterfaceImpl.h"

#include <algorithm>

#include "base/EmbeddedFiles.h"
#include "korvantis/Camera.h"
#include "korvantis/Exception.h"
#include "korvgenapi/GenApi.h"
#include "system/CameraImpl.h"

namespace Korvantis {

IInterface::~IInterface() = default;

namespace detail {

InterfaceImpl::InterfaceImpl(std::shared_ptr<ITransportInterface> transport,
                             std::shared_ptr<events::EventRegistry> systemEvents)
    : transport_(std::move(transport)), info_(transport_->Info()), systemEvents_(std::move(systemEvents)) {}

InterfaceImpl::~InterfaceImpl() = default;

bool InterfaceImpl::IsValid() const {
    std::lock_guard lock(mutex_);
    return valid_;
}

GenICam::gcstring InterfaceImpl::GetInterfaceID() const { return info_.id; }
GenICam::gcstring InterfaceImpl::GetInterfaceDisplayName() const { return info_.displayName; }

void InterfaceImpl::RequireValid() const {
    if (!valid_) KORV_THROW(KORV_ERR_NOT_AVAILABLE, "The interface " + info_.id + " is no longer valid");
}

CameraList InterfaceImpl::GetCameras(bool updateCameras) {
    if (updateCameras) Reconcile(false);
    CameraList list;
    std::lock_guard lock(mutex_);
    RequireValid();
    for (const CameraPtr& c : cameras_) list.Add(c);
    return list;
}

bool InterfaceImpl::UpdateCameras() {
    Reconcile(false);
    std::lock_guard lock(mutex_);
    RequireValid();
    const bool changed = generation_ != updateSeen_;
    updateSeen_ = generation_;
    return changed;
}

uint64_t InterfaceImpl::Generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

bool InterfaceImpl::IsInUse() const {
    std::lock_guard lock(mutex_);
    return std::any_of(cameras_.begin(), cameras_.end(), [](const CameraPtr& c) {
        return c->IsInitialized() || c.shared().use_count() > 1;
    });
}

void InterfaceImpl::RegisterEvent(Event& eventHandler) { events_.Add(eventHandler); }
void InterfaceImpl::UnregisterEvent(Event& eventHandler) { events_.Remove(eventHandler); }

void InterfaceImpl::Added(const CameraPtr& camera) {
    const uint64_t serial = events::SerialNumberValue(camera->impl().SerialNumber());
    events_.DeliverArrival(serial);
    if (systemEvents_) systemEvents_->DeliverArrival(serial);
}

void InterfaceImpl::Removed(const CameraPtr& camera) {
    const uint64_t serial = events::SerialNumberValue(camera->impl().SerialNumber());
    events_.DeliverRemoval(serial);
    if (systemEvents_) systemEvents_->DeliverRemoval(serial);
}

void InterfaceImpl::OnArrival(const std::string& deviceId) {
    std::shared_ptr<ITransportDevice> device = transport_->Device(deviceId);
    if (!device) return;
    CameraPtr camera;
    {
        std::lock_guard lock(mutex_);
        if (!valid_) return;
        for (const CameraPtr& c : cameras_)
            if (c->impl().UniqueId() == deviceId) return;
        camera = CameraPtr(std::make_shared<Camera>(std::make_shared<CameraImpl>(device, device->Info())));
        cameras_.push_back(camera);
        ++generation_;
    }
    Added(camera);
}

void InterfaceImpl::OnRemoval(const std::string& deviceId) {
    CameraPtr camera;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(cameras_.begin(), cameras_.end(),
                               [&](const CameraPtr& c) { return c->impl().UniqueId() == deviceId; });
        if (it == cameras_.end()) return;
        camera = *it;
        cameras_.erase(it);
        ++generation_;
    }
    camera->impl().Invalidate(true);
    Removed(camera);
}

void InterfaceImpl::Reconcile(bool quiet) {
    if (quiet)
        transport_->RefreshAtStart();
    else
        transport_->Refresh();
    const std::vector<DeviceInfo> present = transport_->Devices();
    std::vector<CameraPtr> gone, added;
    {
        std::lock_guard lock(mutex_);
        if (!valid_) return;
        for (auto it = cameras_.begin(); it != cameras_.end();) {
            const std::string id = (*it)->impl().UniqueId();
            const bool there = std::any_of(present.begin(), present.end(), [&](const DeviceInfo& d) { return d.id == id; });
            if (!there || !(*it)->IsValid()) {
                gone.push_back(*it);
                it = cameras_.erase(it);
                ++generation_;
            } else {
                ++it;
            }
        }
        for (const DeviceInfo& d : present) {
            if (std::any_of(cameras_.begin(), cameras_.end(), [&](const CameraPtr& c) { return c->impl().UniqueId() == d.id; }))
                continue;
            std::shared_ptr<ITransportDevice> device = transport_->Device(d.id);
            if (!device) continue;
            added.push_back(CameraPtr(std::make_shared<Camera>(std::make_shared<CameraImpl>(device, device->Info()))));
            cameras_.push_back(added.back());
            ++generation_;
        }
        if (quiet) updateSeen_ = generation_;
    }
    for (const CameraPtr& c : gone) c->impl().Invalidate(true);  // their devices left
    if (quiet) return;
    for (const CameraPtr& c : gone) Removed(c);
    for (const CameraPtr& c : added) Added(c);
}

std::vector<ActionCommandResult> InterfaceImpl::Action(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                                       uint64_t actionTime) {
    {
        std::lock_guard lock(mutex_);
        RequireValid();
    }
    ITransportLayerMap* hooks = nullptr;
    {
        std::lock_guard lock(tlMutex_);
        hooks = TLHooks();
    }
    // The hooks live as long as this interface; the network is asked without the lock.
    return hooks ? hooks->SendActionCommand(deviceKey, groupKey, groupMask, actionTime)
                 : std::vector<ActionCommandResult>{};
}

void InterfaceImpl::SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, uint64_t actionTime,
                                      uint32_t* pResultSize, ActionCommandResult results[]) {
    const std::vector<ActionCommandResult> answers = Action(deviceKey, groupKey, groupMask, actionTime);
    if (!pResultSize) return;
    if (*pResultSize && !results) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "A result count without a result array");
    std::copy_n(answers.begin(), std::min<std::size_t>(*pResultSize, answers.size()), results);
    *pResultSize = uint32_t(answers.size());
}

void InterfaceImpl::Release() {
    std::vector<CameraPtr> cameras;
    {
        std::lock_guard lock(mutex_);
        valid_ = false;
        cameras.swap(cameras_);
        ++generation_;
    }
    for (const CameraPtr& c : cameras) c->impl().Invalidate(false);
    events_.RemoveAll();
}

// ---- transport-layer node map ----------------------------------------------------------------

GenApi::INodeMap& InterfaceImpl::GetTLNodeMap() const {
    std::lock_guard lock(tlMutex_);
    if (!tlMap_) BuildTLNodeMap();
    return *tlMap_;
}

ITransportLayerMap* InterfaceImpl::TLHooks() const {
    if (!tlHooksMade_) {
        tlHooks_ = transport_->InterfaceMap();
        tlHooksMade_ = true;
    }
    return tlHooks_.get();
}

void InterfaceImpl::BuildTLNodeMap() const {
    TLHooks();
    auto layout = RegisterLayout::Parse(EmbeddedFileText("TLInterface.xml"), EmbeddedFileText("TLInterfaceDefaults.xml"));
    auto regs = std::make_unique<RegisterSpace>(layout, 0x40000);
    {
        auto lock = regs->Lock();
        regs->LoadDefaults();
        regs->SetString("InterfaceID", info_.id);
        regs->SetString("InterfaceDisplayName", info_.displayName);
        if (tlHooks_) tlHooks_->Fill(*regs);
    }
    RegisterSpace* r = regs.get();
    auto* self = const_cast<InterfaceImpl*>(this);
    // The device list is read live from the transport.
    r->beforeRead = [self, r](uint64_t address, uint64_t length) {
        const std::vector<DeviceInfo> devices = self->transport_->Devices();
        const uint32_t slots = r->Layout().Get("DeviceID").count;
        const auto n = uint32_t(std::min<std::size_t>(devices.size(), slots));
        r->SetInt("DeviceCountReg", n);
        r->SetInt("DeviceSelectorMaxReg", n ? n - 1 : 0);
        for (uint32_t i = 0; i < slots; ++i) {
            const DeviceInfo d = i < n ? devices[i] : DeviceInfo{};
            r->SetString("DeviceID", d.id, i);
            r->SetString("DeviceVendorName", d.vendorName, i);
            r->SetString("DeviceModelName", d.modelName, i);
            r->SetInt("DeviceAccessStatusReg", i < n ? (d.open ? 5 : 1) : 0, i);  // OpenReadWrite / ReadWrite
        }
        if (self->tlHooks_) self->tlHooks_->Refresh(*r, address, length);
    };
    r->beforeWrite = [r](uint64_t address, const uint8_t*, uint64_t) {
        if (const auto* reg = r->Layout().At(address); reg && !reg->writable)
            KORV_THROW(KORV_ERR_ACCESS_DENIED, "The register " + reg->name + " is read-only");
    };
    r->afterWrite = [self, r](uint64_t address, uint64_t) {
        if (address == r->Layout().Get("DeviceUnlockReg").address) r->SetInt("DeviceUnlockReg", 0);
        if (self->tlHooks_) self->tlHooks_->Written(*r, address);
    };
    // Commands reach the transport without the space's lock: an update runs hot-plug
    // handlers, which may read this map's device list again.
    r->afterUnlock = [self, r](uint64_t address, uint64_t) {
        const auto& update = r->Layout().Get("DeviceUpdateListReg");
        bool refresh = false;
        {
            auto lock = r->Lock();
            if (address == update.address && r->GetInt(update)) {
                r->SetInt(update, 0);
                refresh = true;
            }
        }
        // The list follows hot-plug by itself; an update also asks the network again.
        if (refresh) self->transport_->Refresh();
        if (self->tlHooks_) self->tlHooks_->Run(*r, address);
    };
    auto map = GenApi::CNodeMapFactory::FromXml(EmbeddedFileText("TLInterface.xml"), "TLInterface");
    map->Connect(r, "TLInterface");
    tlMap_ = std::move(map);
    tlRegs_ = std::move(regs);
}

}  // namespace detail

}  // namespace Korvantis
