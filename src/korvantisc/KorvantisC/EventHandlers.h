#pragma once
// The handler classes that carry a caller's C function into the core's events, and the
// records behind the temporary handles their callbacks receive.
#include <cstdint>

#include "KorvantisC.h"
#include "korvantis/Events.h"
#include "korvantis/GCString.h"
#include "korvantis/Image.h"

namespace korvc {

// Behind a device event data handle (kind 30), on the handler's stack.
struct KorvDeviceEventData {
    uint64_t eventId = 0;
    const uint8_t* payload = nullptr;  // the core's bytes, not copied
    uint64_t payloadSize = 0;
    Korvantis::GenICam::gcstring eventName;
};

// Behind a logging event data handle (kind 29), on the handler's stack.
struct KorvLogEventData {
    Korvantis::GenICam::gcstring categoryName;
    int64_t priority = 0;
    Korvantis::GenICam::gcstring priorityName;
    Korvantis::GenICam::gcstring timestamp;
    Korvantis::GenICam::gcstring ndc;
    Korvantis::GenICam::gcstring threadName;
    Korvantis::GenICam::gcstring logMessage;
};

// Each handler only reads its fields, which never change after construction, so one handler
// may run on several threads at once.

class ArrivalEventHandler : public Korvantis::ArrivalEvent {
public:
    ArrivalEventHandler(korvArrivalEventFunction function, void* userData)
        : userData_(userData), function_(function) {}
    void HandleArrival(uint64_t serialNumber) override;

private:
    void* const userData_;
    const korvArrivalEventFunction function_;
};

class RemovalEventHandler : public Korvantis::RemovalEvent {
public:
    RemovalEventHandler(korvRemovalEventFunction function, void* userData)
        : userData_(userData), function_(function) {}
    void HandleRemoval(uint64_t serialNumber) override;

private:
    void* const userData_;
    const korvRemovalEventFunction function_;
};

class InterfaceEventHandler : public Korvantis::InterfaceEvent {
public:
    InterfaceEventHandler(korvArrivalEventFunction arrival, korvRemovalEventFunction removal, void* userData)
        : userData_(userData), arrival_(arrival), removal_(removal) {}
    void HandleArrival(uint64_t serialNumber) override;
    void HandleRemoval(uint64_t serialNumber) override;

private:
    void* const userData_;
    const korvArrivalEventFunction arrival_;
    const korvRemovalEventFunction removal_;
};

class DeviceEventHandler : public Korvantis::DeviceEvent {
public:
    DeviceEventHandler(korvDeviceEventFunction function, void* userData)
        : userData_(userData), function_(function) {}
    void HandleDeviceEvent(Korvantis::GenICam::gcstring eventName) override;

private:
    void* const userData_;
    const korvDeviceEventFunction function_;
};

class ImageEventHandler : public Korvantis::ImageEvent {
public:
    ImageEventHandler(korvImageEventFunction function, void* userData) : userData_(userData), function_(function) {}
    void HandleImageEvent(Korvantis::ImagePtr image) override;

private:
    void* const userData_;
    const korvImageEventFunction function_;
};

class LogEventHandler : public Korvantis::LoggingEvent {
public:
    LogEventHandler(korvLogEventFunction function, void* userData) : userData_(userData), function_(function) {}
    void HandleLogEvent(Korvantis::LoggingEventDataPtr data) override;

private:
    void* const userData_;
    const korvLogEventFunction function_;
};

}  // namespace korvc
