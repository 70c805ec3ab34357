#pragma once
// The GigE Vision transport: one interface per IPv4 network interface of the machine
// (loopback included), discovery, hot-plug and action commands.
//
// Settings (environment, read when a system starts the transport):
//   KORVANTIS_GEV_INTERFACES          interfaces to use, e.g. "eth0,lo" (default: all that are up)
//   KORVANTIS_GEV_DISCOVERY           addresses to discover by unicast as well, e.g. "10.1.0.20"
//                                     (devices behind routers; loopback devices are found by
//                                     the loopback broadcast, see GigeDiscovery.h)
//   KORVANTIS_GEV_DISCOVERY_TIMEOUT   how long a discovery round waits for answers, in ms
//                                     (default 300, 10 to 10000)
//
// Discovery runs when a list is updated (every interface's update of a system joins one
// round over all interfaces: an interface that has not seen the latest round, ended less than
// a second ago, takes its answers instead of starting another). The round a system runs as
// it starts also serves each interface's first update after it, so a system's start and its
// first GetCameras cost one round. A round never takes longer than the time-out and ends
// once every interface's answers are in (see GigeDiscovery.h): a camera on the network is listed
// a settle time (50 ms at the default time-out) after it answered. A device that is not open here
// leaves when its port proves closed or it misses two rounds in a row (one lost answer does
// not drop it); open devices leave when their heartbeat fails.
// While a listener wants arrival events, a round runs in the background every second, so
// arrivals come without the application updating its lists. Device IDs: "GEV-" and the MAC address in hex, or "GEV-<serial>@<address>" for devices
// that report no MAC.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gige/GigeDiscovery.h"
#include "gige/GigeDevice.h"
#include "system/ListenerSet.h"
#include "system/Transport.h"

namespace Korvantis::gige {

struct Settings {
    std::vector<std::string> interfaces;
    std::vector<uint32_t> unicast;
    std::chrono::milliseconds timeout{300};
    static Settings FromEnvironment();
    bool operator==(const Settings&) const = default;
};

class GigeTransport;

// A device as discovery found it: what every transport has, and GigE Vision's own part.
struct FoundDevice {
    detail::DeviceInfo info;
    GigeDeviceInfo gige;
};

class GigeInterface final : public detail::ITransportInterface {
public:
    GigeInterface(GigeTransport& transport, NetInterface net) : transport_(transport), net_(std::move(net)) {}

    detail::InterfaceInfo Info() const override;
    std::vector<detail::DeviceInfo> Devices() const override;
    std::shared_ptr<detail::ITransportDevice> Device(const std::string& deviceId) const override;
    void Refresh() override;
    void RefreshAtStart() override;
    // The listed devices' addresses, by device ID.
    std::vector<std::pair<std::string, NetAddress>> DeviceAddresses() const;
    // Devices that answered but are not reachable as configured (a wrong subnet).
    std::vector<FoundDevice> IncompatibleDevices() const;
    // Broadcasts an action command; every device that accepts it answers with one result.
    std::vector<ActionCommandResult> SendActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                                       uint64_t actionTime);
    // Moves every incompatible device into the interface's subnet (FORCEIP).
    void ForceIp();
    // The interface's registers: its addresses, those of the devices found, the
    // incompatible ones, action commands and FORCEIP (GigeTLMaps.cpp).
    std::unique_ptr<detail::ITransportLayerMap> InterfaceMap() override;

    const NetInterface& Net() const { return net_; }

private:
    friend class GigeTransport;
    struct Known {
        std::shared_ptr<GigeDevice> device;
        uint32_t fromIp = 0;
        int missed = 0;  // rounds in a row it did not answer
    };
    struct Incompatible {
        FoundDevice found;
        uint32_t fromIp = 0;
    };
    DiscoveryPlan Plan() const;   // this interface, and the unicast targets it reaches

    GigeTransport& transport_;
    const NetInterface net_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Known>> devices_;  // in order of discovery
    std::vector<Incompatible> incompatible_;
    uint64_t roundSeen_ = 0;
};

class GigeTransport final : public detail::ITransport, public std::enable_shared_from_this<GigeTransport> {
public:
    // The live transport of the process when it has the environment's settings, else a new one.
    static std::shared_ptr<GigeTransport> Instance();
    explicit GigeTransport(Settings settings);
    ~GigeTransport() override;

    std::vector<std::shared_ptr<detail::ITransportInterface>> Interfaces() const override;
    void AddListener(detail::ITransportListener* listener) override;
    void RemoveListener(detail::ITransportListener* listener) override;

    const Settings& Config() const { return settings_; }
    // A discovery round on behalf of `caller` (null: the background search, see above);
    // atStart: the round also serves the caller's next update (RefreshAtStart).
    void Round(GigeInterface* caller, bool atStart = false);

private:
    friend class GigeInterface;
    struct Change {
        bool arrival;
        std::string interfaceId, deviceId;
    };
    std::vector<Change> Apply(const std::vector<DiscoveredDevice>& found, const std::vector<uint32_t>& refused);
    void Notify(const std::vector<Change>& changes);
    void DeviceLost(const std::string& interfaceId, const std::string& deviceId);
    void WorkerLoop();
    bool ListenersWantArrivals();

    const Settings settings_;
    std::vector<std::shared_ptr<GigeInterface>> interfaces_;

    std::mutex roundMutex_;        // one round at a time
    uint64_t round_ = 0;
    std::chrono::steady_clock::time_point roundEnd_{};

    detail::ListenerSet listeners_;
    std::mutex mutex_;             // the worker's queue
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace Korvantis::gige
