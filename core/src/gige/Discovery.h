#pragma once
// One round of GigE Vision device discovery: DISCOVERY_CMD broadcast on every interface
// that broadcasts (with answer-by-broadcast, so devices on a wrong subnet are heard too),
// sent to the address of every loopback interface, and sent to each unicast address, from one
// socket. Acknowledgements are gathered until the time-out; the round ends earlier when it
// broadcast nothing and every unicast target answered or proved closed.
#include <chrono>
#include <cstdint>
#include <vector>

#include "gige/Gvcp.h"
#include "gige/Udp.h"

#include "korvantis/Config.h"

namespace Korvantis::gige {

struct DiscoveredDevice {
    DiscoveryInfo info;
    uint32_t fromIp = 0;      // the address the answer came from
    unsigned ifIndex = 0;     // the interface it came in on
    bool unicast = false;     // it answered a unicast discovery
};

struct DiscoveryPlan {
    std::vector<NetInterface> interfaces;
    std::vector<uint32_t> unicast;
    std::chrono::milliseconds timeout{300};
    uint16_t port = kGvcpPort;
};

// Each device once (by the address it answered from), in order of arrival. `refused`, when
// given, receives the unicast targets whose port proved closed.
KORVANTIS_API std::vector<DiscoveredDevice> Discover(const DiscoveryPlan& plan, std::vector<uint32_t>* refused = nullptr);

// Sends one command to every target of the plan (as discovery does) and gathers the
// acknowledgements of `ackCommand` with its request ID until the time-out. A target that
// proves closed ends the wait early as for discovery.
struct Answer {
    uint16_t status = 0;
    std::vector<uint8_t> payload;
    uint32_t fromIp = 0;
    unsigned ifIndex = 0;
};
KORVANTIS_API std::vector<Answer> BroadcastCommand(const DiscoveryPlan& plan, uint8_t flags, uint16_t command,
                                     const std::vector<uint8_t>& payload, uint16_t ackCommand,
                                     std::vector<uint32_t>* refused = nullptr);

}  // namespace Korvantis::gige
