#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "events/EventRegistry.h"
#include "korvantis/Interface.h"
#include "korvantis/System.h"
#include "korvgenapi/INodeMap.h"
#include "system/RegisterSpace.h"
#include "system/Transport.h"

namespace Korvantis::detail {

class InterfaceImpl final : public IInterface {
public:
    // systemEvents: the system's arrival/removal registrations, called after the interface's.
    InterfaceImpl(std::shared_ptr<ITransportInterface> transport, std::shared_ptr<events::EventRegistry> systemEvents);
    ~InterfaceImpl() override;

    CameraList GetCameras(bool updateCameras = true) override;
    bool UpdateCameras() override;
    GenApi::INodeMap& GetTLNodeMap() const override;
    void RegisterEvent(Event& eventHandler) override;
    void UnregisterEvent(Event& eventHandler) override;
    bool IsInUse() const override;
    void SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, uint64_t actionTime = 0,
                           uint32_t* pResultSize = nullptr, ActionCommandResult results[] = nullptr) override;
    bool IsValid() const override;
    GenICam::gcstring GetInterfaceID() const override;
    GenICam::gcstring GetInterfaceDisplayName() const override;

    // Hot-plug, from the transport (no lock held). Arrival and removal handlers run here.
    void OnArrival(const std::string& deviceId);
    void OnRemoval(const std::string& deviceId);
    // Adds the devices the list lacks and drops the ones that left; events as for hot-plug
    // unless quiet.
    void Reconcile(bool quiet);
    uint64_t Generation() const;
    bool WantsArrivals() const { return events_.Has(events::kArrival); }
    std::vector<ActionCommandResult> Action(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                            uint64_t actionTime);
    // The system was released: every camera becomes invalid, and so does the interface.
    void Release();
    const std::string& Id() const { return info_.id; }

private:
    void Added(const CameraPtr& camera);
    void Removed(const CameraPtr& camera);
    void BuildTLNodeMap() const;
    ITransportLayerMap* TLHooks() const;  // made once (tlMutex_ held); null: the transport has none
    void RequireValid() const;  // KORV_ERR_NOT_AVAILABLE once released (lock held)

    const std::shared_ptr<ITransportInterface> transport_;
    const InterfaceInfo info_;
    const std::shared_ptr<events::EventRegistry> systemEvents_;
    events::EventRegistry events_{events::kArrival | events::kRemoval};

    mutable std::mutex mutex_;
    bool valid_ = true;
    std::vector<CameraPtr> cameras_;  // in arrival order
    uint64_t generation_ = 0;         // changes of cameras_
    uint64_t updateSeen_ = 0;         // generation_ at the last UpdateCameras

    mutable std::mutex tlMutex_;
    mutable std::unique_ptr<ITransportLayerMap> tlHooks_;  // the transport's registers and commands
    mutable bool tlHooksMade_ = false;
    mutable std::unique_ptr<RegisterSpace> tlRegs_;
    mutable std::unique_ptr<GenApi::INodeMap> tlMap_;
};

}  // namespace Korvantis::detail
