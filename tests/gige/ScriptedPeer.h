/*
 * Answers GVCP commands over UDP from one background thread, out of a flat byte array that stands
 * for the device's registers and memory. A test prepares registers, faults and action keys through
 * the public methods, lets the host talk to the peer, then reads back registers, command counts
 * and the last action. For each command the thread parses, counts and builds the answer under the
 * mutex, then sends it with the mutex released, altered by the faults in force. Events go the
 * other way: the caller's thread sends them through a socket of their own and waits for the
 * acknowledgement.
 */
#pragma once
// A scripted GigE Vision device on a loopback address: a register space, discovery,
// FORCEIP, ACTION_CMD and events, and switches for the faults a real network shows.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gige/Gvcp.h"
#include "gige/Udp.h"

namespace gige_test {

using namespace Korvantis::gige;

// One mutex guards the state that callers and the thread share. It is not recursive, so a method
// that locks it must not be called with it held; Answer() is the one that expects it locked
// already.
class ScriptedPeer {
public:
    // SetFaults replaces the whole set, so a set that names one switch turns the others off. The
    // thread copies it once per command: a change made while an answer is delayed mostly counts
    // from the next command on.
    struct Faults {
        int dropFirst = 0;          // commands ignored before answering
        bool pendingAck = false;    // PENDING_ACK first, the answer after pendingMs
        int pendingMs = 0;
        bool pendingForever = false;  // with pendingAck: PENDING_ACK every pendingMs / 2, no answer (for 100 of them, or until the faults change)
        bool junkFirst = false;     // nonsense datagrams before each answer
        bool onlyJunk = false;      // never a valid answer
        bool shortReadAck = false;  // READREG_ACK without its values
        bool silent = false;        // answers nothing at all
        int readMemDelayMs = 0;     // each READMEM answered this much later
        bool wrongTestPackets = false;  // a fire-test SCPS write starts 100 datagrams of a wrong size, one per 50 ms at most
    };

    explicit ScriptedPeer(uint32_t ip, std::string serial = "14000099") : ip_(ip) {
        info_.versionMajor = 2;
        info_.mac = 0x02AB00000000ull | (ip & 0xFFFFFF);
        info_.ip = ip;
        info_.subnetMask = 0xFF000000;
        info_.gateway = (ip & 0xFF000000) | 1;
        info_.vendor = "Scripted";
        info_.model = "Peer";
        info_.deviceVersion = "1.0";
        info_.serial = std::move(serial);
        info_.userName = "peer";
        socket_.Bind(ip, kGvcpPort);
        std::memset(memory_.data(), 0, memory_.size());
        thread_ = std::thread([this] { Run(); });
    }
    // The thread sees the flag after its current receive or delay. It must be joined here, before
    // the members it uses are destroyed.
    ~ScriptedPeer() {
        quit_ = true;
        thread_.join();
    }

    void SetFaults(const Faults& f) {
        std::lock_guard lock(mutex_);
        faults_ = f;
    }
    // The address the device reports (a wrong-subnet device reports one outside 127/8).
    void ReportIp(uint32_t ip, uint32_t mask) {
        std::lock_guard lock(mutex_);
        info_.ip = ip;
        info_.subnetMask = mask;
    }
    // Another MAC address: to the host a device it has not seen (which has read no XML yet).
    void SetMac(uint64_t mac) {
        std::lock_guard lock(mutex_);
        info_.mac = mac;
    }
    // Returns a copy, so the caller can read it while a FORCEIP changes the original on the
    // thread.
    DiscoveryInfo Info() {
        std::lock_guard lock(mutex_);
        return info_;
    }
    // Reads what the host wrote, or what the test set, in the big-endian order registers have on
    // the wire.
    uint32_t Reg(uint32_t address) {
        std::lock_guard lock(mutex_);
        return LoadBe32(&memory_[address]);
    }
    void SetReg(uint32_t address, uint32_t value) {
        std::lock_guard lock(mutex_);
        StoreBe32(&memory_[address], value);
    }
    void SetMemory(uint32_t address, const void* data, std::size_t size) {
        std::lock_guard lock(mutex_);
        std::memcpy(&memory_[address], data, size);
    }
    // Serves `xml` from device memory at `address`, named by the first URL register.
    void ServeXml(uint32_t address, const std::string& xml, const std::string& fileName) {
        // The description goes in before the URL that points to it. With the name peer.xml at
        // 0x10000 the URL starts "Local:peer.xml;10000;", and the size follows in hex. The whole
        // 512-byte field is written, so nothing of a longer, earlier URL stays behind.
        SetMemory(address, xml.data(), xml.size());
        char url[512] = {};
        std::snprintf(url, sizeof url, "Local:%s;%x;%zx", fileName.c_str(), address, xml.size());
        SetMemory(reg::FirstUrl, url, sizeof url);
    }
    // Accepts action commands of these keys with this status.
    void AcceptActions(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, uint16_t status = 0) {
        std::lock_guard lock(mutex_);
        action_ = {deviceKey, groupKey, groupMask, status, true};
    }
    struct ActionSeen {
        uint8_t flags = 0;
        uint64_t time = 0;
        int count = 0;
    };
    ActionSeen LastAction() {
        std::lock_guard lock(mutex_);
        return lastAction_;
    }
    // Counts commands as they arrive, including those a fault leaves unanswered, so a host's
    // retries show up here. A command not yet seen gives 0.
    int Commands(uint16_t command) {
        std::lock_guard lock(mutex_);
        return counts_[command];
    }
    // Sends an event to the message channel the host configured (MCDA:MCP), `times` times
    // with one request ID; true once acknowledged.
    bool SendEvent(uint16_t command, uint16_t eventId, const std::vector<uint8_t>& data = {}, int times = 1) {
        uint32_t host, port;
        {
            std::lock_guard lock(mutex_);
            host = LoadBe32(&memory_[reg::Mcda]);
            port = LoadBe32(&memory_[reg::Mcp]);
        }
        // A zero port means that the host has opened no message channel, so there is nowhere to
        // send to.
        if (!port) return false;
        Packet p(kFlagAckRequired, command, ++eventRequest_);
        // The event ID lies at byte 2 and a 64-bit timestamp of 1234 at byte 8, where the test
        // description's EventTestTimestamp reads it.
        p.U16(0).U16(eventId).U16(0).U16(7).U32(0).U32(1234);
        if (!data.empty()) p.Bytes(data.data(), data.size());
        const auto& bytes = p.Finish();
        UdpSocket s;
        s.Bind(ip_, 0);
        bool acked = false;
        for (int i = 0; i < times; ++i) {
            s.SendTo(host, uint16_t(port), bytes.data(), bytes.size());
            uint8_t in[600];
            UdpSocket::Datagram d;
            // Each send waits up to 500 ms for its acknowledgement before the next goes out. One
            // match on request ID and command is enough for true, even if other copies stay
            // unanswered.
            if (s.Receive(in, sizeof in, std::chrono::milliseconds(500), d) == UdpSocket::Result::Data) {
                Ack a;
                acked = acked || (ParseAck(in, d.size, a) && a.ackId == eventRequest_ && a.command == command + 1);
            }
        }
        return acked;
    }

private:
    void Run() {
        uint8_t in[2048];
        while (!quit_) {
            UdpSocket::Datagram d;
            // The 50 ms limit keeps the loop turning with no traffic, so that it notices quit_ and
            // sends the test packets that are due.
            const auto got = socket_.Receive(in, sizeof in, std::chrono::milliseconds(50), d);
            SendStrayTestPacket();
            if (got != UdpSocket::Result::Data) continue;
            CommandView c;
            if (!ParseCommand(in, d.size, c)) continue;
            std::unique_lock lock(mutex_);
            ++counts_[c.command];
            Faults f = faults_;
            // This check comes after the count and before everything else: a silent peer still
            // records what it was sent, but its registers stay as they are.
            if (f.silent) continue;
            // The countdown runs in the shared set, not in the copy, so it lasts across commands.
            // Discovery is exempt: a device can be found first and then lose its first commands.
            if (c.command != DISCOVERY_CMD && faults_.dropFirst > 0) {
                --faults_.dropFirst;
                continue;
            }
            std::vector<uint8_t> answer = Answer(c);
            // Delays and sends run unlocked, so a test can change faults or read registers while
            // an answer is held back.
            lock.unlock();
            if (c.command == READMEM_CMD && f.readMemDelayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(f.readMemDelayMs));
            if (answer.empty()) continue;
            auto send = [&](const std::vector<uint8_t>& b) { socket_.SendTo(d.fromIp, d.fromPort, b.data(), b.size()); };
            // Each datagram breaks one rule a client has to check: length, request ID, answer
            // command, leading key byte and maximum size. A client that accepts one of them fails
            // with it instead of going on to the real answer.
            if (f.junkFirst || f.onlyJunk) {
                const uint8_t shortOne[3] = {0, 0, 0};
                socket_.SendTo(d.fromIp, d.fromPort, shortOne, sizeof shortOne);
                send(MakeAck(0, uint16_t(c.command + 1), uint16_t(c.requestId + 1)));  // wrong ID
                send(MakeAck(0, 0x0999, c.requestId));                                 // wrong command
                std::vector<uint8_t> keyed = answer;
                keyed[0] = kKey;                                                        // a command's key
                send(keyed);
                std::vector<uint8_t> oversized(kMaxPacket + 40, 0);
                send(oversized);
                if (f.onlyJunk) continue;
            }
            if (f.pendingAck && c.command != DISCOVERY_CMD) {
                // The announced time is a big-endian 16-bit number in the last two bytes: 300 ms
                // is 0x012C, sent as 1 and 0x2C. The next datagram follows after half that time,
                // 150 ms here, before the announced wait runs out.
                const uint8_t wait[4] = {0, 0, uint8_t(f.pendingMs >> 8), uint8_t(f.pendingMs)};
                send(MakeAck(0, PENDING_ACK, c.requestId, wait, 4));
                std::this_thread::sleep_for(std::chrono::milliseconds(f.pendingMs / 2));
                if (f.pendingForever) {
                    // Checking quit_ and the current faults in each round lets the destructor or a
                    // SetFaults call end this early. The command then stays without an answer.
                    for (int i = 0; i < 100 && !quit_ && Pending(); ++i) {
                        send(MakeAck(0, PENDING_ACK, c.requestId, wait, 4));
                        std::this_thread::sleep_for(std::chrono::milliseconds(f.pendingMs / 2));
                    }
                    continue;
                }
            }
            send(answer);
            if (f.junkFirst) send(answer);  // a duplicate: the client takes the first
        }
    }

    // A test packet of the wrong size to the stream channel's destination, while any are due.
    void SendStrayTestPacket() {
        uint32_t host, port;
        {
            std::lock_guard lock(mutex_);
            // Called once per turn of the receive loop, so 100 packets last about 5 s when no
            // commands come in. A packet counts as sent even if the stream channel has no port
            // yet.
            if (strayLeft_ == 0) return;
            --strayLeft_;
            host = LoadBe32(&memory_[reg::Scda0]);
            port = LoadBe32(&memory_[reg::Scp0]) & 0xFFFF;
        }
        const std::vector<uint8_t> packet(100, 0);
        if (port) socket_.SendTo(host, uint16_t(port), packet.data(), packet.size());
    }

    // Takes the lock itself, as Run() calls it after releasing it.
    bool Pending() {
        std::lock_guard lock(mutex_);
        return faults_.pendingForever;
    }

    // Lock held.
    std::vector<uint8_t> Answer(const CommandView& c) {
        // An empty result means that the peer stays quiet, as a real device does for a FORCEIP or
        // action not meant for it.
        const uint8_t* p = c.payload;
        switch (c.command) {
            case DISCOVERY_CMD: {
                const auto payload = DiscoveryAckPayload(info_);
                return MakeAck(0, DISCOVERY_ACK, c.requestId, payload.data(), payload.size());
            }
            case FORCEIP_CMD: {
                uint64_t mac;
                uint32_t ip, mask, gw;
                // FORCEIP reaches devices by MAC address, so one for another device is ignored.
                // The reported address changes, but the socket stays bound to ip_ and the peer
                // goes on answering there.
                if (!ParseForceIp(p, c.length, mac, ip, mask, gw) || mac != info_.mac) return {};
                info_.ip = ip;
                info_.subnetMask = mask;
                return MakeAck(0, FORCEIP_ACK, c.requestId);
            }
            case READREG_CMD: {
                std::vector<uint8_t> values;
                if (!faults_.shortReadAck)
                    for (std::size_t at = 0; at + 4 <= c.length; at += 4) {
                        const uint32_t a = LoadBe32(p + at);
                        // One bad address fails the whole read, and no values go back with the
                        // error.
                        if (a + 4 > memory_.size()) return MakeAck(STATUS_INVALID_ADDRESS, READREG_ACK, c.requestId);
                        values.insert(values.end(), &memory_[a], &memory_[a] + 4);
                    }
                return MakeAck(0, READREG_ACK, c.requestId, values.data(), values.size());
            }
            case WRITEREG_CMD: {
                // Pairs of address and value are stored as they come. Who sends them and what CCP
                // holds is not checked, so where a test expects a refused write, the refusal has
                // to come from the host.
                for (std::size_t at = 0; at + 8 <= c.length; at += 8) {
                    const uint32_t a = LoadBe32(p + at);
                    if (a + 4 > memory_.size()) return MakeAck(STATUS_INVALID_ADDRESS, WRITEREG_ACK, c.requestId);
                    std::memcpy(&memory_[a], p + at + 4, 4);
                    // Starts once in a peer's life, however often the host asks for a test packet.
                    // The packets left are counted apart from the faults, so clearing the faults
                    // does not stop them.
                    if (a == reg::Scps0 && (LoadBe32(p + at + 4) & 0x80000000u) && faults_.wrongTestPackets && !strayStarted_) {
                        strayStarted_ = true;
                        strayLeft_ = 100;
                    }
                }
                const uint8_t index[4] = {0, 0, 0, uint8_t(c.length / 8)};
                return MakeAck(0, WRITEREG_ACK, c.requestId, index, 4);
            }
            case READMEM_CMD: {
                if (c.length < 8) return {};
                const uint32_t a = LoadBe32(p);
                const uint16_t n = LoadBe16(p + 6);
                if (a + n > memory_.size()) return MakeAck(STATUS_INVALID_ADDRESS, READMEM_ACK, c.requestId);
                // The answer repeats the four address bytes ahead of the data.
                std::vector<uint8_t> out(p, p + 4);
                out.insert(out.end(), &memory_[a], &memory_[a] + n);
                return MakeAck(0, READMEM_ACK, c.requestId, out.data(), out.size());
            }
            case WRITEMEM_CMD: {
                if (c.length < 4) return {};
                const uint32_t a = LoadBe32(p);
                const std::size_t n = c.length - 4;
                if (a + n > memory_.size()) return MakeAck(STATUS_INVALID_ADDRESS, WRITEMEM_ACK, c.requestId);
                std::memcpy(&memory_[a], p + 4, n);
                const uint8_t index[4] = {0, 0, uint8_t(n >> 8), uint8_t(n)};
                return MakeAck(0, WRITEMEM_ACK, c.requestId, index, 4);
            }
            case ACTION_CMD: {
                if (c.length < 12) return {};
                // Recorded before the keys are compared, so LastAction() also shows actions this
                // peer does not answer.
                lastAction_.flags = c.flags;
                lastAction_.time = c.length >= 20 ? uint64_t(LoadBe32(p + 12)) << 32 | LoadBe32(p + 16) : 0;
                ++lastAction_.count;
                // Both keys must be equal, but the masks need just one bit in common: a command
                // with 0x3 reaches a device set to 0x1.
                if (!action_.on || LoadBe32(p) != action_.deviceKey || LoadBe32(p + 4) != action_.groupKey ||
                    (LoadBe32(p + 8) & action_.groupMask) == 0)
                    return {};
                return MakeAck(action_.status, ACTION_ACK, c.requestId);
            }
            default: return MakeAck(STATUS_NOT_IMPLEMENTED, uint16_t(c.command + 1), c.requestId);
        }
    }

    // The address the socket is bound to. It stays fixed while info_.ip may change, and
    // SendEvent() binds to it.
    const uint32_t ip_;
    UdpSocket socket_;
    std::atomic<bool> quit_{false};
    std::mutex mutex_;
    DiscoveryInfo info_;
    Faults faults_;
    std::vector<uint8_t> memory_ = std::vector<uint8_t>(0x20000);
    struct Action {
        uint32_t deviceKey = 0, groupKey = 0, groupMask = 0;
        uint16_t status = 0;
        bool on = false;
    } action_;
    ActionSeen lastAction_;
    std::map<uint16_t, int> counts_;
    uint16_t eventRequest_ = 0;
    bool strayStarted_ = false;
    int strayLeft_ = 0;
    std::thread thread_;
};

}  // namespace gige_test
