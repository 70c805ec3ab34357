#pragma once
// Registrations of event objects with one owner (a system, an interface, a camera, the log)
// and their delivery. The rules the owners promise are in korvantis/Events.h.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "korvantis/Events.h"
#include "korvantis/GCString.h"

namespace Korvantis::events {

// What an event object can receive; computed once when it is registered.
enum EventKind : uint32_t {
    kArrival = 1u << 0,
    kRemoval = 1u << 1,
    kDevice = 1u << 2,
    kImage = 1u << 3,
    kLogging = 1u << 4,
};

class EventRegistry {
public:
    // `accepted`: the kinds this owner delivers; an object of none of them is refused.
    explicit EventRegistry(uint32_t accepted) : accepted_(accepted) {}
    EventRegistry(const EventRegistry&) = delete;
    EventRegistry& operator=(const EventRegistry&) = delete;
    ~EventRegistry();

    // Registers the object; `eventName` non-empty limits device events to the one of that
    // name. Fails with KORV_ERR_INVALID_PARAMETER when the object is already registered here
    // or is of no accepted kind.
    void Add(Event& event, const GenICam::gcstring& eventName = {});
    // Fails with KORV_ERR_INVALID_PARAMETER when the object is not registered here. Waits for
    // the object's calls running on other threads unless the caller is inside a handler.
    void Remove(Event& event);
    void RemoveAll();

    bool Has(EventKind kind) const;
    std::size_t Size() const;

    void DeliverArrival(uint64_t serialNumber);
    void DeliverRemoval(uint64_t serialNumber);
    void DeliverDeviceEvent(uint64_t eventId, const GenICam::gcstring& eventName, const uint8_t* payload,
                            uint64_t payloadSize);
    void DeliverImage(const ImagePtr& image);
    void DeliverLog(const LoggingEventDataPtr& data);

private:
    struct Entry {
        Event* event;
        uint32_t kinds;
        GenICam::gcstring eventName;
        IArrivalEvent* arrival;
        IRemovalEvent* removal;
        IDeviceEvent* device;
        IImageEvent* image;
        ILoggingEvent* logging;
        bool registered = true;
        int inFlight = 0;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    // Calls `call` for every entry of the kind registered now and still registered when
    // its turn comes.
    void Deliver(EventKind kind, const std::function<void(Entry&)>& call);

    const uint32_t accepted_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<EntryPtr> entries_;
};

// The value arrival and removal events carry for a serial number: the serial read as an
// unsigned decimal number, 0 when it is not one or does not fit in 64 bits.
uint64_t SerialNumberValue(std::string_view serialNumber) noexcept;

// The process-wide registrations of log events; the system's log-event operations use it.
EventRegistry& LogEvents();

}  // namespace Korvantis::events
