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

// The one live system and every system not yet destroyed. Released systems the application
// never deleted are deleted at exit.
struct SystemSlot {
    std::mutex mutex;
    SystemImpl* current = nullptr;
    std::vector<SystemImpl*> all;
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
        for (const auto& t : transports_)
            for (const auto& i : t->Interfaces()) interfaces_.push_back(std::make_shared<InterfaceImpl>(i, events_));
        for (const auto& i : interfaces_) {
            i->Reconcile(true);
            seen_[i.get()] = i->Generation();
        }
    }

    ~SystemImpl() override {
        Teardown();
        std::lock_guard lock(Slot().mutex);
        auto& all = Slot().all;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        if (Slot().current == this) Slot().current = nullptr;
    }

    void ReleaseInstance() override {
        {
            std::lock_guard lock(Slot().mutex);
            if (Slot().current == this) Slot().current = nullptr;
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

SystemSlot::~SystemSlot() {
    std::vector<SystemImpl*> systems;
    {
        std::lock_guard lock(mutex);
        systems = all;
    }
    for (SystemImpl* s : systems) delete s;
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
    if (!slot.current) {
        slot.current = new detail::SystemImpl(std::move(transports));
        slot.all.push_back(slot.current);
    }
    return SystemPtr(std::shared_ptr<ISystem>(slot.current, [](ISystem*) {}));
}

}  // namespace Korvantis
