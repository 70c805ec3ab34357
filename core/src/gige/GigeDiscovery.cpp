#include "gige/GigeDiscovery.h"

#include <algorithm>

namespace Korvantis::gige {

namespace {
using Clock = std::chrono::steady_clock;
}

namespace {

// Request IDs: 1 for the broadcasts of interfaces that broadcast and for directed
// requests, 2 for the loopback broadcast, whose answers come from whichever local address the
// kernel picks for them rather than from the device's own.
constexpr uint16_t kRequestId = 1, kLoopbackRequestId = 2;

std::chrono::microseconds SettleTime(std::chrono::milliseconds timeout) {
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::clamp<std::chrono::milliseconds>(timeout / 6, std::chrono::milliseconds(10), timeout));
}

std::vector<Answer> Gather(const DiscoveryPlan& plan, uint8_t flags, uint16_t command, const std::vector<uint8_t>& payload,
                           uint16_t ackCommand, std::vector<uint32_t>* refused, bool broadcastOnLoopback) {
    UdpSocket socket;
    socket.EnableDiscoveryOptions();
    socket.Bind(0, 0);
    const auto make = [&](uint8_t f, uint16_t id) {
        Packet packet(uint8_t(f | kFlagAckRequired), command, id);
        packet.Bytes(payload.data(), payload.size());
        return packet.Finish();
    };
    const std::vector<uint8_t> bytes = make(flags, kRequestId);

    // Directed targets: the loopback interfaces' own addresses and the configured ones.
    std::vector<uint32_t> targets = plan.unicast;
    bool broadcast = false;
    unsigned loopbackIndex = 0;
    for (const NetInterface& n : plan.interfaces) {
        if (n.loopback) {
            targets.push_back(n.ip);
            if (broadcastOnLoopback) {
                // Devices on other loopback addresses hear the limited broadcast sent out of
                // the loopback interface; they answer the sender directly.
                // From the interface's address: left to itself the kernel would pick another
                // interface's, and the answers would come in there.
                const std::vector<uint8_t> b = make(uint8_t(flags & ~kFlagBroadcastAck), kLoopbackRequestId);
                if (socket.SendTo(0xFFFFFFFF, plan.port, b.data(), b.size(), n.index, n.ip)) {
                    broadcast = true;
                    if (!loopbackIndex) loopbackIndex = n.index;
                }
            }
        } else if (n.broadcast) {
            broadcast = socket.SendTo(0xFFFFFFFF, plan.port, bytes.data(), bytes.size(), n.index) || broadcast;
        }
    }
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    std::vector<uint32_t> pending;
    for (uint32_t t : targets)
        if (socket.SendTo(t, plan.port, bytes.data(), bytes.size())) pending.push_back(t);

    // The round ends at the time-out, or once every directed target answered or proved
    // closed and (when it broadcast) no answer has come for the settle time.
    std::vector<Answer> answers;
    const auto deadline = Clock::now() + plan.timeout;
    const auto settle = SettleTime(plan.timeout);
    auto quietSince = Clock::now();
    uint8_t in[kMaxPacket + 1];
    for (;;) {
        const auto now = Clock::now();
        auto until = deadline;
        if (pending.empty()) {
            if (!broadcast) break;
            until = std::min(until, quietSince + settle);
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - now);
        if (left.count() <= 0) break;
        UdpSocket::Datagram d;
        uint32_t closed = 0;
        const auto r = socket.Receive(in, sizeof in, left, d, &closed);
        if (r == UdpSocket::Result::Timeout) continue;  // the loop's head decides
        if (r == UdpSocket::Result::Refused) {
            pending.erase(std::remove(pending.begin(), pending.end(), closed), pending.end());
            if (refused) refused->push_back(closed);
            continue;
        }
        Ack ack;
        if (d.size > kMaxPacket || !ParseAck(in, d.size, ack) || ack.command != ackCommand) continue;
        const bool onLoopback = ack.ackId == kLoopbackRequestId && broadcastOnLoopback;
        if (ack.ackId != kRequestId && !onLoopback) continue;
        quietSince = Clock::now();
        Answer a;
        a.status = ack.status;
        a.payload.assign(ack.payload, ack.payload + ack.length);
        a.fromIp = d.fromIp;
        a.ifIndex = onLoopback ? loopbackIndex : d.ifIndex;
        a.broadcastOnLoopback = onLoopback;
        // Directed answers are one per address; loopback ones share their source address.
        if (std::any_of(answers.begin(), answers.end(), [&](const Answer& o) {
                return o.fromIp == a.fromIp && (!onLoopback || (o.broadcastOnLoopback && o.payload == a.payload));
            }))
            continue;
        if (!onLoopback) pending.erase(std::remove(pending.begin(), pending.end(), d.fromIp), pending.end());
        answers.push_back(std::move(a));
    }
    return answers;
}

}  // namespace

std::vector<Answer> BroadcastCommand(const DiscoveryPlan& plan, uint8_t flags, uint16_t command,
                                     const std::vector<uint8_t>& payload, uint16_t ackCommand,
                                     std::vector<uint32_t>* refused) {
    return Gather(plan, flags, command, payload, ackCommand, refused, false);
}

std::vector<DiscoveredDevice> Discover(const DiscoveryPlan& plan, std::vector<uint32_t>* refused) {
    std::vector<DiscoveredDevice> out;
    for (const Answer& a : Gather(plan, kFlagBroadcastAck, DISCOVERY_CMD, {}, DISCOVERY_ACK, refused, true)) {
        DiscoveredDevice d;
        if (a.status != STATUS_SUCCESS || !ParseDiscoveryAck(a.payload.data(), a.payload.size(), d.info)) continue;
        // A loopback device is reached at the loopback address it reports.
        d.fromIp = a.broadcastOnLoopback && (d.info.ip >> 24) == 127 ? d.info.ip : a.fromIp;
        if (std::any_of(out.begin(), out.end(), [&](const DiscoveredDevice& o) { return o.fromIp == d.fromIp; })) continue;
        d.ifIndex = a.ifIndex;
        d.unicast = std::find(plan.unicast.begin(), plan.unicast.end(), a.fromIp) != plan.unicast.end();
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace Korvantis::gige
