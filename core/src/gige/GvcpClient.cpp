/*
 * Sends GVCP commands to one device over a connected UDP socket and waits for each answer,
 * resending when none comes. The register and memory methods cut a request into commands that fit
 * a datagram, and TransactLocked sends each one, matches its answer and turns failures into
 * exceptions. The public methods hold mutex_ for the whole request, and the helpers below them
 * expect it held. A failure part-way through a long request leaves the earlier commands done.
 */
#include "gige/GvcpClient.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/LogRate.h"
#include "korvantis/Exception.h"

namespace Korvantis::gige {

namespace {
using Clock = std::chrono::steady_clock;

// A command the device keeps pending is given up after this many times the longest
// completion time it announced (or the attempt's time-out, if longer), and never later than
// kMaxPendingWait after it was first sent.
constexpr unsigned kPendingRounds = 10;
constexpr std::chrono::seconds kMaxPendingWait{60};

std::string CommandText(uint16_t command, uint16_t id, uint32_t peer) {
    char text[64];
    std::snprintf(text, sizeof text, "GVCP command 0x%04X (request %u) to ", command, id);
    return text + IpText(peer);
}

// Resends and failures can repeat for every register access of a device that went away.
LogRate resendLines, failureLines;
}  // namespace

GvcpClient::GvcpClient(uint32_t deviceIp, uint32_t localIp, uint16_t port) : peerIp_(deviceIp), peerPort_(port) {
    // Binding comes before connecting so that the chosen local address is the source; port 0 lets
    // the system pick a free one.
    if (localIp) socket_.Bind(localIp, 0);
    socket_.Connect(deviceIp, port);
}

// The time-out has a floor of 1 ms. The retries come on top of the first send, so 3 allows four
// sends. A running request holds the lock, so new values apply after it.
void GvcpClient::SetTiming(std::chrono::microseconds timeout, unsigned retries) {
    std::lock_guard lock(mutex_);
    timeout_ = std::max(timeout, std::chrono::microseconds(1000));
    retries_ = retries;
}

std::chrono::microseconds GvcpClient::Timeout() const {
    std::lock_guard lock(mutex_);
    return timeout_;
}

unsigned GvcpClient::Retries() const {
    std::lock_guard lock(mutex_);
    return retries_;
}

uint64_t GvcpClient::Resends() const {
    std::lock_guard lock(mutex_);
    return resends_;
}

// The caller holds mutex_, and ack must have room for a full 540-byte payload, whatever
// minAckLength says, because the whole answer is copied. Returns the payload length of a matching,
// successful answer and throws otherwise.
std::size_t GvcpClient::TransactLocked(uint16_t command, const uint8_t* payload, std::size_t length, uint8_t flags,
                                       uint8_t* ack, std::size_t minAckLength) {
    if (length > kMaxPayload) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "A GVCP command of more than 540 bytes");
    // GVCP does not allow request ID 0, so the count skips it. Resends carry the same ID, so a
    // late answer to the first send can complete a later attempt.
    if (++nextId_ == 0) nextId_ = 1;
    const uint16_t id = nextId_;
    uint8_t packet[kMaxPacket];
    EncodeCommandHeader(packet, uint8_t(flags | kFlagAckRequired), command, uint16_t(length), id);
    if (length) std::memcpy(packet + kHeaderSize, payload, length);

    bool nonsense = false, refused = false;
    // The extra byte lets a datagram longer than kMaxPacket be told from one that just fits.
    uint8_t in[kMaxPacket + 1];
    const auto started = Clock::now();
    std::chrono::microseconds longestPending{0};
    for (unsigned attempt = 0; attempt <= retries_; ++attempt) {
        if (attempt) {
            ++resends_;
            LogLimited(resendLines, LOG_LEVEL_DEBUG, LogCategory::kGigeControl, [&] {
                return CommandText(command, id, peerIp_) + ": no answer in " + std::to_string(timeout_.count() / 1000) +
                       " ms, sent again (attempt " + std::to_string(attempt + 1) + " of " + std::to_string(retries_ + 1) + ")";
            });
        }
        if (!socket_.Send(packet, kHeaderSize + length)) {
            refused = true;
            continue;
        }
        // The deadline is fixed for the attempt, so stray datagrams use up the time and do not
        // renew it. Only a pending answer moves it.
        auto deadline = Clock::now() + timeout_;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            UdpSocket::Datagram d;
            const auto r = socket_.Receive(in, sizeof in, left, d);
            if (r == UdpSocket::Result::Timeout) break;
            if (r == UdpSocket::Result::Refused) {
                refused = true;
                break;
            }
            Ack a;
            // An unusable datagram does not end the wait, as the right answer may still follow;
            // the flag only affects the final error.
            if (d.size > kMaxPacket || !ParseAck(in, d.size, a)) {
                nonsense = true;
                continue;
            }
            if (a.ackId != id) continue;  // an answer to an earlier attempt or request
            if (a.command == PENDING_ACK) {
                if (a.length >= 4) {
                    // With a time-out of 200 ms and 1000 ms announced, the wait is 1000 ms and the
                    // limit 10 s from the start. With 8000 ms announced the limit would be 80 s
                    // and is cut to 60 s.
                    const auto wait = std::max<std::chrono::microseconds>(std::chrono::milliseconds(LoadBe16(a.payload + 2)), timeout_);
                    longestPending = std::max(longestPending, wait);
                    const auto limit = started + std::min<std::chrono::microseconds>(kPendingRounds * longestPending, kMaxPendingWait);
                    const auto now = Clock::now();
                    if (now >= limit)
                        KORV_THROW(KORV_ERR_TIMEOUT, "The device " + IpText(peerIp_) + " kept the command pending for " +
                                                         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count()) +
                                                         " ms without completing it");
                    deadline = std::min(now + wait, limit);
                }
                continue;
            }
            // An acknowledgement's code is its command's plus one, as with READREG_CMD 0x0080 and
            // READREG_ACK 0x0081.
            if (a.command != command + 1) {
                nonsense = true;
                continue;
            }
            // A refusal is a definite answer, so it ends the command at once and leaves the
            // remaining retries unused.
            if (a.status != STATUS_SUCCESS)
                KORV_THROW(StatusError(a.status), "The device " + IpText(peerIp_) + " refused the command: " +
                                                      StatusText(a.status));
            if (a.length < minAckLength)
                KORV_THROW(KORV_ERR_IO, "The device " + IpText(peerIp_) + " sent a short acknowledgement");
            std::memcpy(ack, a.payload, a.length);
            return a.length;
        }
    }
    LogLimited(failureLines, LOG_LEVEL_WARN, LogCategory::kGigeControl, [&] {
        return CommandText(command, id, peerIp_) + " failed after " + std::to_string(retries_ + 1) + " attempts: " +
               (refused ? "its control port is closed" : nonsense ? "only invalid answers" : "no answer");
    });
    // The flags last over all attempts and refused comes first: one closed-port report followed by
    // silence still gives KORV_ERR_IO. The time-out error is left for commands that set neither
    // flag.
    if (nonsense || refused)
        KORV_THROW(KORV_ERR_IO, "The device " + IpText(peerIp_) +
                                    (refused ? " does not listen on its control port" : " answers with invalid packets"));
    KORV_THROW(KORV_ERR_TIMEOUT, "The device " + IpText(peerIp_) + " did not answer");
}

std::vector<uint8_t> GvcpClient::Transact(uint16_t command, const uint8_t* payload, std::size_t length,
                                          std::size_t minAckLength, uint8_t flags) {
    uint8_t ack[kMaxPacket];
    std::lock_guard lock(mutex_);
    const std::size_t n = TransactLocked(command, payload, length, flags, ack, minAckLength);
    return std::vector<uint8_t>(ack, ack + n);
}

uint32_t GvcpClient::ReadReg(uint32_t address) {
    uint32_t value = 0;
    ReadRegs(&address, &value, 1);
    return value;
}

void GvcpClient::ReadRegs(const uint32_t* addresses, uint32_t* values, std::size_t count) {
    uint8_t payload[kMaxPayload], ack[kMaxPacket];
    std::lock_guard lock(mutex_);
    for (std::size_t done = 0; done < count;) {
        // An address takes 4 bytes, so 540 / 4 = 135 fit one command, and 300 registers take
        // commands of 135, 135 and 30.
        const std::size_t n = std::min(count - done, kMaxPayload / 4);
        for (std::size_t i = 0; i < n; ++i) {
            if (addresses[done + i] % 4) KORV_THROW(KORV_ERR_INVALID_ADDRESS, "A register address that is not 4-byte aligned");
            StoreBe32(payload + 4 * i, addresses[done + i]);
        }
        TransactLocked(READREG_CMD, payload, 4 * n, 0, ack, 4 * n);
        for (std::size_t i = 0; i < n; ++i) values[done + i] = LoadBe32(ack + 4 * i);
        done += n;
    }
}

void GvcpClient::WriteReg(uint32_t address, uint32_t value) {
    const std::pair<uint32_t, uint32_t> w{address, value};
    WriteRegs(&w, 1);
}

void GvcpClient::WriteRegs(const std::pair<uint32_t, uint32_t>* writes, std::size_t count) {
    uint8_t payload[kMaxPayload], ack[kMaxPacket];
    std::lock_guard lock(mutex_);
    for (std::size_t done = 0; done < count;) {
        // A pair takes 8 bytes, so 67 pairs fill 536 of the 540. Of 100 writes, the first 67 are
        // already made when the command with the other 33 fails.
        const std::size_t n = std::min(count - done, kMaxRegsPerCommand);
        for (std::size_t i = 0; i < n; ++i) {
            if (writes[done + i].first % 4) KORV_THROW(KORV_ERR_INVALID_ADDRESS, "A register address that is not 4-byte aligned");
            StoreBe32(payload + 8 * i, writes[done + i].first);
            StoreBe32(payload + 8 * i + 4, writes[done + i].second);
        }
        TransactLocked(WRITEREG_CMD, payload, 8 * n, 0, ack, 0);
        done += n;
    }
}

void GvcpClient::CheckRange(uint64_t address, std::size_t length) {
    // Subtracting avoids the overflow that address + length could have. Length 4 at 0xFFFFFFFC
    // ends exactly at the limit and passes; length 5 does not.
    if (address > 0xFFFFFFFFull || length > 0x100000000ull - address)
        KORV_THROW(KORV_ERR_INVALID_ADDRESS, "The address lies outside the device's 32-bit register space");
}

// Needs address and length in multiples of 4. Blocks of 536 bytes keep each following address
// aligned: 1000 bytes are read as 536 and 464.
void GvcpClient::ReadAligned(uint32_t address, uint8_t* out, std::size_t length) {
    uint8_t payload[8], ack[kMaxPacket];
    while (length) {
        const auto n = uint16_t(std::min(length, kMaxMemBlock));
        StoreBe32(payload, address);
        StoreBe16(payload + 4, 0);
        StoreBe16(payload + 6, n);
        TransactLocked(READMEM_CMD, payload, 8, 0, ack, 4 + std::size_t(n));
        // The answer repeats the address ahead of the data, hence the 4 extra bytes required
        // above.
        if (LoadBe32(ack) != address)
            KORV_THROW(KORV_ERR_IO, "The device " + IpText(peerIp_) + " answered a memory read of another address");
        std::memcpy(out, ack + 4, n);
        out += n;
        address += n;
        length -= n;
    }
}

void GvcpClient::WriteAligned(uint32_t address, const uint8_t* data, std::size_t length) {
    uint8_t payload[kMaxPayload], ack[kMaxPacket];
    while (length) {
        const std::size_t n = std::min(length, kMaxMemBlock);
        StoreBe32(payload, address);
        std::memcpy(payload + 4, data, n);
        TransactLocked(WRITEMEM_CMD, payload, 4 + n, 0, ack, 0);
        data += n;
        address += uint32_t(n);
        length -= n;
    }
}

void GvcpClient::ReadMem(uint64_t address, void* buffer, std::size_t length) {
    CheckRange(address, length);
    if (!length) return;
    auto* out = static_cast<uint8_t*>(buffer);
    std::lock_guard lock(mutex_);
    // Rounds the range out to whole words: 5 bytes at 0x1002 end at 0x1007, so 0x1000 up to 0x1008
    // is read and the 5 bytes are copied from offset 2.
    const auto first = uint32_t(address & ~3ull);
    const uint64_t end = address + length;
    const uint64_t alignedEnd = (end + 3) & ~3ull;
    if (first == address && alignedEnd == end) return ReadAligned(first, out, length);
    // Unaligned: read the covering words.
    std::vector<uint8_t> words(std::size_t(alignedEnd - first));
    if (alignedEnd > 0x100000000ull) KORV_THROW(KORV_ERR_INVALID_ADDRESS, "The read runs past the register space");
    ReadAligned(first, words.data(), words.size());
    std::memcpy(out, words.data() + (address - first), length);
}

// An unaligned write also rewrites the neighbouring bytes in its first and last words with the
// values just read. The lock spans both steps, so no other command of this client comes between
// them.
void GvcpClient::WriteMem(uint64_t address, const void* buffer, std::size_t length) {
    CheckRange(address, length);
    if (!length) return;
    const auto* data = static_cast<const uint8_t*>(buffer);
    std::lock_guard lock(mutex_);
    const auto first = uint32_t(address & ~3ull);
    const uint64_t end = address + length;
    const uint64_t alignedEnd = (end + 3) & ~3ull;
    if (first == address && alignedEnd == end) return WriteAligned(first, data, length);
    if (alignedEnd > 0x100000000ull) KORV_THROW(KORV_ERR_INVALID_ADDRESS, "The write runs past the register space");
    // Unaligned: read the partial words at both ends, merge, write the covering words.
    std::vector<uint8_t> words(std::size_t(alignedEnd - first));
    ReadAligned(first, words.data(), 4);
    // Only the end words can hold bytes the caller did not pass; the middle is overwritten whole.
    // When one word covers the range, the first read was enough.
    if (words.size() > 4) ReadAligned(uint32_t(alignedEnd - 4), words.data() + words.size() - 4, 4);
    std::memcpy(words.data() + (address - first), data, length);
    WriteAligned(first, words.data(), words.size());
}

}  // namespace Korvantis::gige
