#pragma once
// The simulated transport: one interface, the cameras plugged into it, hot-plug
// notifications and device resets.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "korvantis/Simulation.h"
#include "sim/SimDevice.h"
#include "system/ListenerSet.h"
#include "system/Transport.h"

namespace Korvantis::sim {

class SimWorld;

// The GigE Vision registers of the simulated interface's transport-layer map: its address,
// its devices' (read from their own registers) and action commands (SimTLMaps.cpp).
std::unique_ptr<detail::ITransportLayerMap> MakeInterfaceMap(SimWorld& world);

class SimWorld final : public detail::ITransport {
public:
    static SimWorld& Instance();
    ~SimWorld() override;

    std::vector<std::shared_ptr<detail::ITransportInterface>> Interfaces() const override;
    void AddListener(detail::ITransportListener* listener) override;
    void RemoveListener(detail::ITransportListener* listener) override;

    std::string AddCamera(const Simulation::CameraConfig& config);
    void RemoveCamera(const std::string& serialNumber);
    std::vector<std::string> SerialNumbers() const;
    void RestoreDefaultTopology();

    // Called by a device executing DeviceReset (its register lock held): on the reset
    // thread the device leaves, and comes back after its reset time.
    void ScheduleReset(const std::string& serialNumber);

    std::vector<std::shared_ptr<SimDevice>> Devices() const;
    std::shared_ptr<SimDevice> DeviceById(const std::string& id) const;
    static const char* InterfaceId() { return "KorvSim-IF0"; }

private:
    SimWorld();
    struct Known {  // every serial number ever plugged in keeps its identity and memory
        SimDeviceConfig config;
        std::shared_ptr<SimFlash> flash;
    };
    void Plug(const std::string& serialNumber);      // world lock not held
    bool Unplug(const std::string& serialNumber);
    void Notify(bool arrival, const std::string& deviceId);
    void ResetLoop();

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::map<std::string, Known> known_;
    std::vector<std::shared_ptr<SimDevice>> devices_;  // plugged in, in plug order
    uint32_t nextIndex_ = 0;
    std::shared_ptr<detail::ITransportInterface> interface_;

    detail::ListenerSet listeners_;

    struct PendingReset {
        std::string serialNumber;
        std::chrono::steady_clock::time_point due;  // of the return
        bool removed = false;
    };
    std::vector<PendingReset> resets_;
    std::thread resetThread_;
    bool quit_ = false;
};

}  // namespace Korvantis::sim
