#include "events/EventRegistry.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <utility>

#include "korvantis/Exception.h"
#include "korvantis/Logging.h"

namespace Korvantis {

namespace {

// The device event being delivered on this thread, innermost first: a device handler may
// cause another delivery on its own thread.
struct DeviceEventContext {
    const Event* target;
    uint64_t id;
    const GenICam::gcstring* name;
    const uint8_t* payload;
    uint64_t payloadSize;
    const DeviceEventContext* outer;
};
thread_local const DeviceEventContext* tDeviceEvent = nullptr;
// Number of handler calls running on this thread.
thread_local int tHandlerDepth = 0;

const DeviceEventContext* FindContext(const Event* target) noexcept {
    for (const DeviceEventContext* c = tDeviceEvent; c; c = c->outer)
        if (c->target == target) return c;
    return nullptr;
}

}  // namespace

Event::~Event() = default;

const uint8_t* Event::GetEventPayloadData() const {
    const DeviceEventContext* c = FindContext(this);
    return c ? c->payload : nullptr;
}

uint64_t Event::GetEventPayloadDataSize() const {
    const DeviceEventContext* c = FindContext(this);
    return c ? c->payloadSize : 0;
}

IArrivalEvent::~IArrivalEvent() = default;
IRemovalEvent::~IRemovalEvent() = default;
IInterfaceEvent::~IInterfaceEvent() = default;
IDeviceEvent::~IDeviceEvent() = default;
IImageEvent::~IImageEvent() = default;
ILoggingEvent::~ILoggingEvent() = default;

ArrivalEvent::ArrivalEvent() = default;
ArrivalEvent::~ArrivalEvent() = default;
RemovalEvent::RemovalEvent() = default;
RemovalEvent::~RemovalEvent() = default;
InterfaceEvent::InterfaceEvent() = default;
InterfaceEvent::~InterfaceEvent() = default;
ImageEvent::ImageEvent() = default;
ImageEvent::~ImageEvent() = default;
LoggingEvent::LoggingEvent() = default;
LoggingEvent::~LoggingEvent() = default;
DeviceEvent::DeviceEvent() = default;
DeviceEvent::~DeviceEvent() = default;

uint64_t DeviceEvent::GetDeviceEventId() const {
    const DeviceEventContext* c = FindContext(this);
    return c ? c->id : 0;
}

GenICam::gcstring DeviceEvent::GetDeviceEventName() const {
    const DeviceEventContext* c = FindContext(this);
    return c ? *c->name : GenICam::gcstring();
}

LoggingEventData::LoggingEventData(GenICam::gcstring categoryName, int32_t priority,
                                   GenICam::gcstring priorityName, GenICam::gcstring timestamp,
                                   GenICam::gcstring ndc, GenICam::gcstring threadName,
                                   GenICam::gcstring logMessage)
    : category_(std::move(categoryName)),
      priority_(priority),
      priorityName_(std::move(priorityName)),
      timestamp_(std::move(timestamp)),
      ndc_(std::move(ndc)),
      threadName_(std::move(threadName)),
      message_(std::move(logMessage)) {}

namespace events {

EventRegistry::~EventRegistry() {
    std::unique_lock lock(mutex_);
    for (auto& e : entries_) e->registered = false;
    entries_.clear();
}

void EventRegistry::Add(Event& event, const GenICam::gcstring& eventName) {
    auto entry = std::make_shared<Entry>();
    entry->event = &event;
    entry->eventName = eventName;
    entry->arrival = dynamic_cast<IArrivalEvent*>(&event);
    entry->removal = dynamic_cast<IRemovalEvent*>(&event);
    entry->device = dynamic_cast<IDeviceEvent*>(&event);
    entry->image = dynamic_cast<IImageEvent*>(&event);
    entry->logging = dynamic_cast<ILoggingEvent*>(&event);
    entry->kinds = (entry->arrival ? kArrival : 0u) | (entry->removal ? kRemoval : 0u) |
                   (entry->device ? kDevice : 0u) | (entry->image ? kImage : 0u) |
                   (entry->logging ? kLogging : 0u);
    entry->kinds &= accepted_;
    if (entry->kinds == 0)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Event is of a kind that this object does not deliver");
    if (!eventName.empty() && !(entry->kinds & kDevice))
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Only device events are registered by event name");

    std::lock_guard lock(mutex_);
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const EntryPtr& e) { return e->event == &event; });
    if (known) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Event is already registered");
    entries_.push_back(std::move(entry));
}

void EventRegistry::Remove(Event& event) {
    std::unique_lock lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const EntryPtr& e) { return e->event == &event; });
    if (it == entries_.end()) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Event is not registered");
    EntryPtr entry = *it;
    entries_.erase(it);
    entry->registered = false;
    if (tHandlerDepth == 0) idle_.wait(lock, [&] { return entry->inFlight == 0; });
}

void EventRegistry::RemoveAll() {
    std::unique_lock lock(mutex_);
    std::vector<EntryPtr> removed;
    removed.swap(entries_);
    for (auto& e : removed) e->registered = false;
    if (tHandlerDepth == 0)
        idle_.wait(lock, [&] {
            return std::all_of(removed.begin(), removed.end(), [](const EntryPtr& e) { return e->inFlight == 0; });
        });
}

bool EventRegistry::Has(EventKind kind) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [kind](const EntryPtr& e) { return e->kinds & kind; });
}

std::size_t EventRegistry::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void EventRegistry::Deliver(EventKind kind, const std::function<void(Entry&)>& call) {
    std::vector<EntryPtr> snapshot;
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty()) return;
        snapshot = entries_;
    }
    for (const EntryPtr& entry : snapshot) {
        if (!(entry->kinds & kind)) continue;
        {
            std::lock_guard lock(mutex_);
            if (!entry->registered) continue;
            ++entry->inFlight;
        }
        ++tHandlerDepth;
        try {
            call(*entry);
        } catch (const std::exception& e) {
            Log::Write(LOG_LEVEL_WARN, std::string("An event handler failed: ") + e.what());
        } catch (...) {
            Log::Write(LOG_LEVEL_WARN, "An event handler failed with an unknown exception");
        }
        --tHandlerDepth;
        {
            std::lock_guard lock(mutex_);
            if (--entry->inFlight == 0 && !entry->registered) idle_.notify_all();
        }
    }
}

void EventRegistry::DeliverArrival(uint64_t serialNumber) {
    Deliver(kArrival, [&](Entry& e) { e.arrival->HandleArrival(serialNumber); });
}

void EventRegistry::DeliverRemoval(uint64_t serialNumber) {
    Deliver(kRemoval, [&](Entry& e) { e.removal->HandleRemoval(serialNumber); });
}

void EventRegistry::DeliverDeviceEvent(uint64_t eventId, const GenICam::gcstring& eventName,
                                       const uint8_t* payload, uint64_t payloadSize) {
    Deliver(kDevice, [&](Entry& e) {
        if (!e.eventName.empty() && e.eventName != eventName) return;
        const DeviceEventContext context{e.event, eventId, &eventName, payload, payloadSize, tDeviceEvent};
        tDeviceEvent = &context;
        struct Restore {
            const DeviceEventContext* outer;
            ~Restore() { tDeviceEvent = outer; }
        } restore{context.outer};
        e.device->HandleDeviceEvent(eventName);
    });
}

void EventRegistry::DeliverImage(const ImagePtr& image) {
    Deliver(kImage, [&](Entry& e) { e.image->HandleImageEvent(image); });
}

void EventRegistry::DeliverLog(const LoggingEventDataPtr& data) {
    Deliver(kLogging, [&](Entry& e) { e.logging->HandleLogEvent(data); });
}

uint64_t SerialNumberValue(std::string_view serialNumber) noexcept {
    uint64_t value = 0;
    const char* first = serialNumber.data();
    const char* last = first + serialNumber.size();
    auto [end, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc() || end != last || serialNumber.empty()) return 0;
    return value;
}

EventRegistry& LogEvents() {
    // Never destroyed: log lines may pass while the process shuts down.
    static EventRegistry* registry = [] {
        auto* r = new EventRegistry(kLogging);
        Log::AddReceiver([r](const LogRecord& line) {
            if (r->Size() == 0) return;
            LoggingEventDataPtr data(std::make_shared<LoggingEventData>(
                line.category, line.priority, line.priorityName, line.timestamp, line.ndc, line.threadName,
                line.message));
            r->DeliverLog(data);
        });
        return r;
    }();
    return *registry;
}

}  // namespace events
}  // namespace Korvantis
