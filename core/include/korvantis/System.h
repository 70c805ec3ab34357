#pragma once
#include <cstdint>

#include "korvantis/BasePtr.h"
#include "korvantis/Camera.h"
#include "korvantis/CameraList.h"
#include "korvantis/Config.h"
#include "korvantis/Events.h"
#include "korvantis/Interface.h"
#include "korvantis/InterfaceList.h"
#include "korvantis/Logging.h"

namespace Korvantis {

// Version of the core library: major, minor, type, build. This library is 1.0.0.0.
struct LibraryVersion {
    int32_t major;
    int32_t minor;
    int32_t type;
    int32_t build;
};

// One camera's answer to an action command (GigE Vision acknowledge).
struct ActionCommandResult {
    uint32_t DeviceAddress;  // the answering camera's IPv4 address, most significant byte first
    uint32_t Status;         // ActionCommandStatus
};
// GigE Vision status codes of an action acknowledge.
enum ActionCommandStatus : uint32_t {
    ACTION_COMMAND_STATUS_OK = 0x0000,          // accepted; executes at the action time
    ACTION_COMMAND_STATUS_OVERFLOW = 0x8015,    // the camera's action queue is full; not executed
    ACTION_COMMAND_STATUS_ACTION_LATE = 0x8016, // the action time had passed; executed at once
};

// The system: the root of everything the core reaches.
//
// System::GetInstance hands out the one system (creating it on first use, and again after a
// release), each call through an ISystem object of its own over that system.
// ReleaseInstance through any of them ends the system: acquisition stops, every camera is
// de-initialised and made invalid, interfaces become invalid, and registered events are
// dropped; from then on the calls of every ISystem object over it fail with
// KORV_ERR_NOT_AVAILABLE. Each object stays allocated until it is deleted through its
// virtual destructor or, if nobody does, until the process exits; deleting one frees only
// that object, so the others stay safe to call, release and delete. Deleting an object
// whose system was not released releases it first.
class KORVANTIS_API ISystem {
public:
    virtual ~ISystem();

    virtual void ReleaseInstance() = 0;

    // updateInterface: look for interfaces that appeared or left first.
    virtual InterfaceList GetInterfaces(bool updateInterface = true) = 0;
    // The cameras of every interface. updateInterfaces as for GetInterfaces; updateCameras
    // reconciles each interface's cameras with its transport first.
    virtual CameraList GetCameras(bool updateInterfaces = true, bool updateCameras = true) = 0;
    // Reconciles every interface's cameras with the transports; true when the set of
    // cameras differs from the one the previous UpdateCameras call of the system saw.
    virtual bool UpdateCameras(bool updateInterfaces = true) = 0;

    // Arrival, removal and interface events of every interface (rules of Events.h). The
    // flag is accepted for compatibility: interfaces are always current.
    virtual void RegisterInterfaceEvent(Event& eventHandler, bool updateInterface = true) = 0;
    virtual void UnregisterInterfaceEvent(Event& eventHandler) = 0;

    // Log events: every line of the core's log that passes the logging level.
    virtual void RegisterLogEvent(ILoggingEvent& handler) = 0;
    virtual void UnregisterLogEvent(ILoggingEvent& handler) = 0;
    virtual void UnregisterAllLogEvents() = 0;

    // The core's logging level (a LogLevel value; any 32-bit value is kept as given).
    virtual void SetLoggingLevel(LogLevel level) = 0;
    virtual LogLevel GetLoggingLevel() const = 0;

    // True while any interface or camera of the system is in use (IInterface::IsInUse).
    virtual bool IsInUse() const = 0;

    // Broadcasts an action command to the cameras of every interface. A camera acts when
    // deviceKey equals its ActionDeviceKey and, for one of its actions (ActionSelector),
    // groupKey equals ActionGroupKey and groupMask & ActionGroupMask is not 0; the action
    // fires the triggers whose source is Action0 (and its number's timer/encoder sources).
    // actionTime: the camera timestamp (ns) at which to act; 0 acts at once. Interfaces whose
    // transport has no action commands reach no camera (no result, no error).
    // pResultSize: null to collect nothing; otherwise the capacity of results (in records)
    // on entry and the number of answering cameras on return, which may exceed the
    // capacity (only as many records as fit are written).
    virtual void SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                   uint64_t actionTime = 0, uint32_t* pResultSize = nullptr,
                                   ActionCommandResult results[] = nullptr) = 0;

    virtual LibraryVersion GetLibraryVersion() const = 0;

protected:
    ISystem() = default;
    ISystem(const ISystem&) = delete;
    ISystem& operator=(const ISystem&) = delete;
};

using SystemPtr = BasePtr<ISystem>;

class KORVANTIS_API System {
public:
    // The one system. The returned pointer does not own it (see ISystem).
    static SystemPtr GetInstance();
};

}  // namespace Korvantis
