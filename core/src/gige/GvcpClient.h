#pragma once
// A GVCP control channel to one device: one UDP socket connected to the device's port
// 3956, one command in flight at a time (the protocol allows no more), request IDs, time-outs
// and retries.
//
// Every call is thread-safe and blocks until the device acknowledged or the retries ran out:
// - an acknowledgement counts only with the request's ID and the matching answer command;
//   anything else (short, oversized, wrong key, stale or duplicated IDs) is dropped;
// - PENDING_ACK extends the wait by the time it announces, without a resend, up to ten times
//   the longest time announced (at least the time-out) since the command was first sent, and
//   60 s at most: a device that keeps a command pending longer fails it with KORV_ERR_TIMEOUT;
// - with no valid answer after 1 + retries attempts the call fails with KORV_ERR_TIMEOUT when
//   the device was silent, KORV_ERR_IO when it answered only with nonsense or its port is
//   closed; a device status fails it with the status's code (StatusError).
// Reads and writes of memory are split to the protocol's packet limits; unaligned heads and
// tails are read whole words (and written back) so the device sees only aligned access.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "gige/Gvcp.h"
#include "gige/Udp.h"

#include "korvantis/Config.h"

namespace Korvantis::gige {

class KORVANTIS_API GvcpClient {
public:
    // A channel from localIp (0: as routed) to deviceIp:port.
    explicit GvcpClient(uint32_t deviceIp, uint32_t localIp = 0, uint16_t port = kGvcpPort);

    uint32_t PeerIp() const noexcept { return peerIp_; }
    uint16_t PeerPort() const noexcept { return peerPort_; }
    uint32_t LocalIp() const { return socket_.LocalIp(); }

    // Time to wait for each attempt, and the attempts after the first.
    void SetTiming(std::chrono::microseconds timeout, unsigned retries);
    std::chrono::microseconds Timeout() const;
    unsigned Retries() const;

    uint32_t ReadReg(uint32_t address);
    void ReadRegs(const uint32_t* addresses, uint32_t* values, std::size_t count);
    void WriteReg(uint32_t address, uint32_t value);
    void WriteRegs(const std::pair<uint32_t, uint32_t>* writes, std::size_t count);
    void ReadMem(uint64_t address, void* buffer, std::size_t length);
    void WriteMem(uint64_t address, const void* buffer, std::size_t length);

    // Sends a command (flags: kFlagAckRequired is added) and returns its acknowledgement's
    // payload, at least minAckLength bytes (KORV_ERR_IO when shorter).
    std::vector<uint8_t> Transact(uint16_t command, const uint8_t* payload, std::size_t length,
                                  std::size_t minAckLength = 0, uint8_t flags = 0);

    // Attempts that were resent since the channel was made.
    uint64_t Resends() const;

private:
    std::size_t TransactLocked(uint16_t command, const uint8_t* payload, std::size_t length, uint8_t flags,
                               uint8_t* ack, std::size_t minAckLength);
    void ReadAligned(uint32_t address, uint8_t* out, std::size_t length);
    void WriteAligned(uint32_t address, const uint8_t* data, std::size_t length);
    static void CheckRange(uint64_t address, std::size_t length);

    const uint32_t peerIp_;
    const uint16_t peerPort_;
    mutable std::mutex mutex_;
    UdpSocket socket_;
    uint16_t nextId_ = 0;
    std::chrono::microseconds timeout_{200000};
    unsigned retries_ = 3;
    uint64_t resends_ = 0;
};

}  // namespace Korvantis::gige
