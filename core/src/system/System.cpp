#include "korvantis/System.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "events/EventRegistry.h"
#include "korvantis/Exception.h"
#include "system/CameraImpl.h"
#include "system/InterfaceImpl.h"
#include "system/Transport.h"

namespace Korvantis {

ISystem::~ISystem() = default;

namespace detail {

namespace {

class SystemImpl;
class SystemView;

// The one live system, and every view handed out and not yet destroyed. Views the
// application never deleted are deleted at exit.
struct SystemSlot {
    std::mutex mutex;
    std::shared_ptr<SystemImpl> current;
    std::vector<SystemView*> views;
    ~SystemSlot();
};

SystemSlot& Slot() {
    static SystemSlot slot;
    return slot;
}

class SystemImpl final : public ISystem, public ITransportListener {
public:
    explicit SystemImpl(std::vector<std::shared_ptr<ITransport>> transports) : transports_(std::move(transports)) {
        for (const auto& t : transports_) t->AddListener(this);
        {
            // A transport's thread may already ask WantsArrivals.
            std::lock_guard lock(mutex_);
            for (const auto& t : transports_)
                for (const auto& i : t->Interfaces()) interfaces_.push_back(std::make_shared<InterfaceImpl>(i, events_));
        }
        for (const auto& i : interfaces_) {
            i->Reconcile(true);
            seen_[i.get()] = i->Generation();
        }
    }

    ~SystemImpl() override { Teardown(); }

    void ReleaseInstance() override {
        std::shared_ptr<SystemImpl> self;  // the slot's reference goes after the teardown
        {
            std::lock_guard lock(Slot().mutex);
            if (Slot().current.get() == this) self.swap(Slot().current);
        }
        Teardown();
    }

    InterfaceList GetInterfaces(bool) override {
        InterfaceList list;
        for (const auto& i : Interfaces()) list.Add(InterfacePtr(std::shared_ptr<IInterface>(i)));
        return list;
    }

    CameraList GetCameras(bool, bool updateCameras) override {
        CameraList list;
        for (const auto& i : Interfaces()) list.Append(i->GetCameras(updateCameras));
        return list;
    }

    bool UpdateCameras(bool) override {
        bool changed = false;
        for (const auto& i : Interfaces()) {
            i->Reconcile(false);
            const uint64_t g = i->Generation();
            std::lock_guard lock(mutex_);
            uint64_t& seen = seen_[i.get()];
            changed = changed || seen != g;
            seen = g;
        }
        return changed;
    }

    void RegisterInterfaceEvent(Event& e, bool) override {
        RequireLive();
        events_->Add(e);
    }
    void UnregisterInterfaceEvent(Event& e) override { events_->Remove(e); }

    void RegisterLogEvent(ILoggingEvent& e) override {
        RequireLive();
        events::LogEvents().Add(e);
    }
    void UnregisterLogEvent(ILoggingEvent& e) override { events::LogEvents().Remove(e); }
    void UnregisterAllLogEvents() override { events::LogEvents().RemoveAll(); }

    void SetLoggingLevel(LogLevel level) override { Log::SetLevel(level); }
    LogLevel GetLoggingLevel() const override { return static_cast<LogLevel>(Log::GetLevel()); }

    bool IsInUse() const override {
        const auto interfaces = Interfaces();
        return std::any_of(interfaces.begin(), interfaces.end(), [](const auto& i) { return i->IsInUse(); });
    }

    void SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, uint64_t actionTime,
                           uint32_t* pResultSize, ActionCommandResult results[]) override {
        if (pResultSize && *pResultSize && !results)
            KORV_THROW(KORV_ERR_INVALID_PARAMETER, "A result count without a result array");
        std::vector<ActionCommandResult> answers;
        for (const auto& i : Interfaces()) {
            auto a = i->Action(deviceKey, groupKey, groupMask, actionTime);
            answers.insert(answers.end(), a.begin(), a.end());
        }
        if (!pResultSize) return;
        std::copy_n(answers.begin(), std::min<std::size_t>(*pResultSize, answers.size()), results);
        *pResultSize = uint32_t(answers.size());
    }

    LibraryVersion GetLibraryVersion() const override { return {1, 0, 0, 0}; }

    // Hot-plug.
    void OnDeviceArrival(const std::string& interfaceId, const std::string& deviceId) override {
        if (auto i = Find(interfaceId)) i->OnArrival(deviceId);
    }
    void OnDeviceRemoval(const std::string& interfaceId, const std::string& deviceId) override {
        if (auto i = Find(interfaceId)) i->OnRemoval(deviceId);
    }
    bool WantsArrivals() const override {
        if (events_->Has(events::kArrival)) return true;
        std::lock_guard lock(mutex_);
        return std::any_of(interfaces_.begin(), interfaces_.end(), [](const auto& i) { return i->WantsArrivals(); });
    }

private:
    std::vector<std::shared_ptr<InterfaceImpl>> Interfaces() const {
        std::lock_guard lock(mutex_);
        if (released_) KORV_THROW(KORV_ERR_NOT_AVAILABLE, "The system has been released");
        return interfaces_;
    }
    void RequireLive() const { Interfaces(); }

    std::shared_ptr<InterfaceImpl> Find(const std::string& id) const {
        std::lock_guard lock(mutex_);
        for (const auto& i : interfaces_)
            if (i->Id() == id) return i;
        return nullptr;
    }

    void Teardown() {
        std::vector<std::shared_ptr<InterfaceImpl>> interfaces;
        {
            std::lock_guard lock(mutex_);
            if (released_) return;
            released_ = true;
            interfaces.swap(interfaces_);
        }
        for (const auto& t : transports_) t->RemoveListener(this);
        for (const auto& i : interfaces) i->Release();
        events_->RemoveAll();
        events::LogEvents().RemoveAll();
    }

    const std::vector<std::shared_ptr<ITransport>> transports_;
    mutable std::mutex mutex_;
    bool released_ = false;
    std::vector<std::shared_ptr<InterfaceImpl>> interfaces_;
    std::map<const InterfaceImpl*, uint64_t> seen_;
    const std::shared_ptr<events::EventRegistry> events_ =
        std::make_shared<events::EventRegistry>(events::kArrival | events::kRemoval);
};

// What GetInstance hands out: one view per call over the one system. Releasing through any
// view ends the system for all of them; deleting a view frees only the view, so a view whose
// system another view released stays safe to call (its calls fail with
// KORV_ERR_NOT_AVAILABLE) and to release and delete.
class SystemView final : public ISystem {
public:
    explicit SystemView(std::shared_ptr<SystemImpl> system) : system_(std::move(system)) {}
    ~SystemView() override {
        system_->ReleaseInstance();
        std::lock_guard lock(Slot().mutex);
        auto& views = Slot().views;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
    }

    void ReleaseInstance() override { system_->ReleaseInstance(); }
    InterfaceList GetInterfaces(bool update) override { return system_->GetInterfaces(update); }
    CameraList GetCameras(bool updateInterfaces, bool updateCameras) override {
        return system_->GetCameras(updateInterfaces, updateCameras);
    }
    bool UpdateCameras(bool updateInterfaces) override { return system_->UpdateCameras(updateInterfaces); }
    void RegisterInterfaceEvent(Event& e, bool update) override { system_->RegisterInterfaceEvent(e, update); }
    void UnregisterInterfaceEvent(Event& e) override { system_->UnregisterInterfaceEvent(e); }
    void RegisterLogEvent(ILoggingEvent& e) override { system_->RegisterLogEvent(e); }
    void UnregisterLogEvent(ILoggingEvent& e) override { system_->UnregisterLogEvent(e); }
    void UnregisterAllLogEvents() override { system_->UnregisterAllLogEvents(); }
    void SetLoggingLevel(LogLevel level) override { system_->SetLoggingLevel(level); }
    LogLevel GetLoggingLevel() const override { return system_->GetLoggingLevel(); }
    bool IsInUse() const override { return system_->IsInUse(); }
    void SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, uint64_t actionTime,
                           uint32_t* pResultSize, ActionCommandResult results[]) override {
        system_->SendActionCommand(deviceKey, groupKey, groupMask, actionTime, pResultSize, results);
    }
    LibraryVersion GetLibraryVersion() const override { return system_->GetLibraryVersion(); }

private:
    const std::shared_ptr<SystemImpl> system_;
};

SystemSlot::~SystemSlot() {
    std::vector<SystemView*> views;
    std::shared_ptr<SystemImpl> system;
    {
        std::lock_guard lock(mutex);
        views = this->views;
        system.swap(current);
    }
    for (SystemView* v : views) delete v;
    system.reset();
}

}  // namespace

}  // namespace detail

SystemPtr System::GetInstance() {
    // What a system uses at its end outlives it: the transports, the log and its event
    // registrations are made before the slot, so they are destroyed after it at exit.
    auto transports = detail::BuiltInTransports();
    Log::GetLevel();
    events::LogEvents();
    detail::SystemSlot& slot = detail::Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.current) slot.current = std::make_shared<detail::SystemImpl>(std::move(transports));
    auto* view = new detail::SystemView(slot.current);
    slot.views.push_back(view);
    return SystemPtr(std::shared_ptr<ISystem>(view, [](ISystem*) {}));
}

}  // namespace Korvantis
