#pragma once
#include <cstdint>

#include "korvantis/BasePtr.h"
#include "korvantis/CameraList.h"
#include "korvantis/Config.h"
#include "korvantis/Events.h"
#include "korvantis/GCString.h"

namespace Korvantis {

namespace GenApi {
struct INodeMap;
}

struct ActionCommandResult;

// One interface of a transport (a network adapter, a USB controller, the simulated bus):
// the cameras reached through it, its transport-layer node map and its events.
//
// The cameras of an interface follow hot-plug as it happens: a camera that arrives is in
// GetCameras at once (and arrival handlers are called), one that leaves is dropped and made
// invalid (Camera::IsValid false; removal handlers are called). The same device gives the
// same camera object until it leaves; after it comes back it is a new camera object.
// Once the system is released the interface is invalid: GetCameras, UpdateCameras and
// SendActionCommand fail with KORV_ERR_NOT_AVAILABLE (-1014), as the cameras' calls do.
class KORVANTIS_API IInterface {
public:
    virtual ~IInterface();

    // The interface's cameras; updateCameras first reconciles the list with the transport
    // (as UpdateCameras does).
    virtual CameraList GetCameras(bool updateCameras = true) = 0;
    // Reconciles the list with the transport; true when the set of cameras differs from the
    // one the previous UpdateCameras call of this interface saw (the first call compares
    // with the set at the interface's creation).
    virtual bool UpdateCameras() = 0;

    // Transport-layer node map (InterfaceID, DeviceSelector/DeviceID ..., GevAction* with
    // ActionCommand, DeviceUpdateList). Built on first use, kept while the interface lives.
    virtual GenApi::INodeMap& GetTLNodeMap() const = 0;

    // Arrival, removal and interface events of this interface's cameras; the rules of
    // Events.h hold. Registering an object of another kind fails with KORV_ERR_INVALID_PARAMETER.
    virtual void RegisterEvent(Event& eventHandler) = 0;
    virtual void UnregisterEvent(Event& eventHandler) = 0;

    // True while any camera of the interface is initialised or referenced from outside the
    // core (a camera list or pointer that the application holds).
    virtual bool IsInUse() const = 0;

    // As ISystem::SendActionCommand, to the cameras of this interface alone.
    virtual void SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                   uint64_t actionTime = 0, uint32_t* pResultSize = nullptr,
                                   ActionCommandResult results[] = nullptr) = 0;

    // False once the system that made the interface has been released.
    virtual bool IsValid() const = 0;
    virtual GenICam::gcstring GetInterfaceID() const = 0;
    virtual GenICam::gcstring GetInterfaceDisplayName() const = 0;

protected:
    IInterface() = default;
    IInterface(const IInterface&) = delete;
    IInterface& operator=(const IInterface&) = delete;
};

}  // namespace Korvantis
