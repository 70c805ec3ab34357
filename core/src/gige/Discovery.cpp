/*
 * Sends one GVCP command from a single socket, by broadcast and to single addresses, and gathers
 * the matching acknowledgements until a deadline. BroadcastCommand does the network work and keeps
 * a list of unicast targets that still owe an answer, which lets a round without broadcast end
 * early. Discover runs it with the discovery command and turns each successful, parsable answer
 * into a device record.
 */
#include "gige/Discovery.h"

#include <algorithm>

namespace Korvantis::gige {

namespace {
using Clock = std::chrono::steady_clock;
}

std::vector<Answer> BroadcastCommand(const DiscoveryPlan& plan, uint8_t flags, uint16_t command,
                                     const std::vector<uint8_t>& payload, uint16_t ackCommand,
                                     std::vector<uint32_t>* refused) {
    UdpSocket socket;
    socket.EnableDiscoveryOptions();
    socket.Bind(0, 0);
    // Each call has a fresh socket and sends one request, so the ID can be fixed at 1; the receive
    // loop accepts that ID alone.
    Packet packet(uint8_t(flags | kFlagAckRequired), command, 1);
    packet.Bytes(payload.data(), payload.size());
    const std::vector<uint8_t>& bytes = packet.Finish();

    // Unicast targets: the loopback interfaces' own addresses and the configured ones.
    std::vector<uint32_t> targets = plan.unicast;
    bool broadcast = false;
    for (const NetInterface& n : plan.interfaces) {
        if (n.loopback) {
            targets.push_back(n.ip);
        } else if (n.broadcast) {
            // The send stands left of the ||, so it runs for each interface even when an earlier
            // one has already set the flag.
            broadcast = socket.SendTo(0xFFFFFFFF, plan.port, bytes.data(), bytes.size(), n.index) || broadcast;
        }
    }
    // A loopback address that is also configured would otherwise be sent to twice. Sorting first
    // brings equal addresses together, as std::unique needs.
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    std::vector<uint32_t> pending;
    for (uint32_t t : targets)
        if (socket.SendTo(t, plan.port, bytes.data(), bytes.size())) pending.push_back(t);

    std::vector<Answer> answers;
    const auto deadline = Clock::now() + plan.timeout;
    // The spare byte makes an oversized datagram show as d.size > kMaxPacket instead of passing as
    // a cut-off valid one.
    uint8_t in[kMaxPacket + 1];
    while (broadcast || !pending.empty()) {
        // Recomputed on each pass, so stray packets cannot push the deadline back.
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        UdpSocket::Datagram d;
        uint32_t closed = 0;
        const auto r = socket.Receive(in, sizeof in, left, d, &closed);
        if (r == UdpSocket::Result::Timeout) break;
        if (r == UdpSocket::Result::Refused) {
            pending.erase(std::remove(pending.begin(), pending.end(), closed), pending.end());
            if (refused) refused->push_back(closed);
            continue;
        }
        Ack ack;
        if (d.size > kMaxPacket || !ParseAck(in, d.size, ack) || ack.command != ackCommand || ack.ackId != 1) continue;
        // A device may hear the command on several interfaces; its first answer is kept.
        if (std::any_of(answers.begin(), answers.end(), [&](const Answer& a) { return a.fromIp == d.fromIp; })) continue;
        Answer a;
        a.status = ack.status;
        a.payload.assign(ack.payload, ack.payload + ack.length);
        a.fromIp = d.fromIp;
        a.ifIndex = d.ifIndex;
        answers.push_back(std::move(a));
        pending.erase(std::remove(pending.begin(), pending.end(), d.fromIp), pending.end());
    }
    return answers;
}

std::vector<DiscoveredDevice> Discover(const DiscoveryPlan& plan, std::vector<uint32_t>* refused) {
    std::vector<DiscoveredDevice> out;
    for (const Answer& a : BroadcastCommand(plan, kFlagBroadcastAck, DISCOVERY_CMD, {}, DISCOVERY_ACK, refused)) {
        DiscoveredDevice d;
        if (a.status != STATUS_SUCCESS || !ParseDiscoveryAck(a.payload.data(), a.payload.size(), d.info)) continue;
        d.fromIp = a.fromIp;
        d.ifIndex = a.ifIndex;
        // Looked up in the configured list only: an answer from a loopback interface's own address
        // stays false unless that address is listed too.
        d.unicast = std::find(plan.unicast.begin(), plan.unicast.end(), a.fromIp) != plan.unicast.end();
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace Korvantis::gige
