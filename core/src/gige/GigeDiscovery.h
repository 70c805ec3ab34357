#pragma once
// One round of GigE Vision device discovery, from one socket:
//   - DISCOVERY_CMD is broadcast on every interface that broadcasts (with answer-by-broadcast,
//     so devices on a wrong subnet are heard too);
//   - on a loopback interface it is sent to the interface's own address and broadcast out
//     of the interface (to 255.255.255.255 by the interface's index), which every device on
//     any loopback address hears; those answer the sender directly, from whichever local
//     address the kernel picks, so such a device is reached at the loopback address its
//     answer reports;
//   - it is sent to each directed (unicast) address.
// When the answers are in: a directed address's once it answered or its port proved closed
// (an ICMP error); the broadcasts' once no answer has come for the settle time (a sixth of
// the time-out, at least 10 ms), counted from the sending and from each answer, for devices
// answer a discovery within a few milliseconds or not at all. The round ends when every
// answer is in, at the latest at the time-out.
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

// Each device once (by the address it is reached at), in order of arrival. `refused`, when
// given, receives the unicast targets whose port proved closed.
KORVANTIS_API std::vector<DiscoveredDevice> Discover(const DiscoveryPlan& plan, std::vector<uint32_t>* refused = nullptr);

// Sends one command to every target of the plan (as discovery does, without the loopback
// broadcast: commands go to devices already known) and gathers the acknowledgements of
// `ackCommand` with its request ID until their answers are in, as for discovery.
struct Answer {
    uint16_t status = 0;
    std::vector<uint8_t> payload;
    uint32_t fromIp = 0;
    unsigned ifIndex = 0;
    bool broadcastOnLoopback = false;  // answers the loopback broadcast: fromIp is any local address
};
KORVANTIS_API std::vector<Answer> BroadcastCommand(const DiscoveryPlan& plan, uint8_t flags, uint16_t command,
                                     const std::vector<uint8_t>& payload, uint16_t ackCommand,
                                     std::vector<uint32_t>* refused = nullptr);

}  // namespace Korvantis::gige
