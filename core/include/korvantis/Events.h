#pragma once
// Events of the camera core.
//
// An application derives from one of the concrete event classes below (ArrivalEvent,
// RemovalEvent, InterfaceEvent, DeviceEvent, ImageEvent, LoggingEvent), overrides its Handle
// operation and registers the object with its owner:
//
//   arrival, removal, interface   ISystem::RegisterInterfaceEvent(Event&, bool updateInterface)
//                                 (every interface) / ISystem::UnregisterInterfaceEvent(Event&);
//                                 IInterface::RegisterEvent(Event&) (that interface alone) /
//                                 IInterface::UnregisterEvent(Event&)
//   device, image                 Camera::RegisterEvent(Event&),
//                                 Camera::RegisterEvent(Event&, const GenICam::gcstring& eventName)
//                                 (that device event alone) / Camera::UnregisterEvent(Event&)
//   logging                       ISystem::RegisterLogEvent(ILoggingEvent&) /
//                                 ISystem::UnregisterLogEvent(ILoggingEvent&) /
//                                 ISystem::UnregisterAllLogEvents()
//
// The owners keep their registrations in an events::EventRegistry (core/src/events), which
// implements the rules below; log events are events::LogEvents().
//
// The owner keeps a plain reference: the application keeps the object alive while it is
// registered and unregisters it before destroying it.
//
// Rules common to every owner:
// - Registering an object that is already registered with that owner fails with
//   KORV_ERR_INVALID_PARAMETER and changes nothing; so does unregistering an object that is
//   not registered there. One object may be registered with several owners at once.
// - Handlers run on the core's threads: arrival and removal on the thread that found the
//   change (a list update, DeviceUpdateList executed, the simulation API's caller, the
//   simulation's reset thread after a device reset, GigE Vision's worker thread), image
//   events on the stream's delivery thread, device events on the device's message-channel
//   thread (GigE Vision) or the simulated camera's frame thread, log events on the thread
//   that logged, inside that call and under whatever locks it holds. Several handlers of one owner run one after the other, in
//   registration order; the interface's handlers hear a device before the system's.
// - Image events: while a camera has image handlers, each completed image goes to them
//   instead of to GetNextImage. The image is valid during the call; when the handlers
//   return, its buffer goes back to the stream unless a handler kept a copy of the ImagePtr
//   (it then goes back when the last copy does, or on IImage::Release).
// - Device events reach a handler registered without a name for every event whose
//   notification is on (EventSelector / EventNotification), and one registered with a
//   name for that event alone.
// - A handler may log, call the core (or a library built on it), and register or unregister
//   events, including itself, except: a camera's Init, DeInit and Begin/EndAcquisition fail
//   with KORV_ERR_BUSY where they would wait for themselves (see Camera.h). A log handler of
//   a GigE Vision discovery line that updates camera lists gets them as they stand (the
//   round it is called from is not waited for); lines of a GigE Vision receive thread reach
//   log handlers on the log's own delivery thread (see Logging.h), so a handler may end or
//   deinitialise the camera. A line logged from inside a log handler goes to the log's
//   destination but not to the log handlers again.
// - Unregister waits until calls of that object running on other threads have returned, so
//   the object may be destroyed once it returns. Called from inside any handler it does not
//   wait (waiting there could deadlock); it still guarantees that no new call starts.
// - An exception leaving a handler is caught by the core, written to the log as a warning,
//   and does not stop the delivery to the other handlers.
#include <cstddef>
#include <cstdint>

#include "korvantis/BasePtr.h"
#include "korvantis/Config.h"
#include "korvantis/GCString.h"

namespace Korvantis {

class IImage;
using ImagePtr = BasePtr<IImage>;

// Base of every event. Its payload operations give the payload of the device event being
// delivered to this object on the calling thread; outside a device event delivery they give
// a null pointer and 0.
class KORVANTIS_API Event {
public:
    virtual ~Event();

    // The event's bytes as the device sent them, valid until the handler returns.
    const uint8_t* GetEventPayloadData() const;
    uint64_t GetEventPayloadDataSize() const;

protected:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
};

// A device arrived. The value is the device's serial number, read as an unsigned decimal
// number; a serial number that is not a decimal number (or does not fit in 64 bits) gives 0.
class KORVANTIS_API IArrivalEvent : public virtual Event {
public:
    ~IArrivalEvent() override;
    virtual void HandleArrival(uint64_t serialNumber) = 0;
};

// A device left. The value is its serial number, as for arrival.
class KORVANTIS_API IRemovalEvent : public virtual Event {
public:
    ~IRemovalEvent() override;
    virtual void HandleRemoval(uint64_t serialNumber) = 0;
};

// Both arrival and removal.
class KORVANTIS_API IInterfaceEvent : public virtual IArrivalEvent, public virtual IRemovalEvent {
public:
    ~IInterfaceEvent() override;
};

// A device event (an event the camera sends, such as the end of an exposure).
class KORVANTIS_API IDeviceEvent : public virtual Event {
public:
    ~IDeviceEvent() override;
    // The event's name as the camera's node map names it ("EventExposureEnd", "EventError",
    // "EventTest"); a registration by name matches this text exactly.
    virtual void HandleDeviceEvent(GenICam::gcstring eventName) = 0;
    // The event's ID and name; valid while HandleDeviceEvent runs on the calling thread,
    // 0 and empty otherwise.
    virtual uint64_t GetDeviceEventId() const = 0;
    virtual GenICam::gcstring GetDeviceEventName() const = 0;
};

// A completed image of a camera's stream.
class KORVANTIS_API IImageEvent : public virtual Event {
public:
    ~IImageEvent() override;
    virtual void HandleImageEvent(ImagePtr image) = 0;
};

// One line of the core's log.
class KORVANTIS_API LoggingEventData {
public:
    LoggingEventData(GenICam::gcstring categoryName, int32_t priority, GenICam::gcstring priorityName,
                     GenICam::gcstring timestamp, GenICam::gcstring ndc, GenICam::gcstring threadName,
                     GenICam::gcstring logMessage);

    const char* GetCategoryName() const noexcept { return category_.c_str(); }
    int32_t GetPriority() const noexcept { return priority_; }  // a LogLevel value
    const char* GetPriorityName() const noexcept { return priorityName_.c_str(); }
    const char* GetTimestamp() const noexcept { return timestamp_.c_str(); }
    const char* GetNDC() const noexcept { return ndc_.c_str(); }
    const char* GetThreadName() const noexcept { return threadName_.c_str(); }
    const char* GetLogMessage() const noexcept { return message_.c_str(); }

private:
    GenICam::gcstring category_;
    int32_t priority_;
    GenICam::gcstring priorityName_;
    GenICam::gcstring timestamp_;
    GenICam::gcstring ndc_;
    GenICam::gcstring threadName_;
    GenICam::gcstring message_;
};
using LoggingEventDataPtr = BasePtr<LoggingEventData>;

class KORVANTIS_API ILoggingEvent : public virtual Event {
public:
    ~ILoggingEvent() override;
    virtual void HandleLogEvent(LoggingEventDataPtr data) = 0;
};

// The classes applications derive from.

class KORVANTIS_API ArrivalEvent : public IArrivalEvent {
public:
    ArrivalEvent();
    ~ArrivalEvent() override;
};

class KORVANTIS_API RemovalEvent : public IRemovalEvent {
public:
    RemovalEvent();
    ~RemovalEvent() override;
};

class KORVANTIS_API InterfaceEvent : public IInterfaceEvent {
public:
    InterfaceEvent();
    ~InterfaceEvent() override;
};

class KORVANTIS_API DeviceEvent : public IDeviceEvent {
public:
    DeviceEvent();
    ~DeviceEvent() override;
    uint64_t GetDeviceEventId() const override;
    GenICam::gcstring GetDeviceEventName() const override;
};

class KORVANTIS_API ImageEvent : public IImageEvent {
public:
    ImageEvent();
    ~ImageEvent() override;
};

class KORVANTIS_API LoggingEvent : public ILoggingEvent {
public:
    LoggingEvent();
    ~LoggingEvent() override;
};

}  // namespace Korvantis
