/*
 * Builds and takes apart GVCP datagrams in memory, with no socket and no shared state. A command
 * grows in a Packet, whose length field is right only after Finish. Received bytes go through
 * ParseAck or ParseCommand, which check the header and yield a view of the payload; the discovery,
 * FORCEIP and event parsers read such payloads by fixed offsets. These views point into the
 * caller's datagram, so that buffer must outlive them. The last functions turn status codes into
 * errors and text and convert IPv4 addresses.
 */
#include "gige/Gvcp.h"

#include <algorithm>
#include <cstring>

#include "base/Printable.h"

namespace Korvantis::gige {

namespace {

// Offsets in a DISCOVERY_ACK payload.
constexpr std::size_t kDiscMode = 4, kDiscMacHigh = 10, kDiscMacLow = 12, kDiscIp = 36, kDiscMask = 52,
                      kDiscGateway = 68, kDiscVendor = 72, kDiscModel = 104, kDiscVersion = 136,
                      kDiscVendorInfo = 168, kDiscSerial = 216, kDiscUserName = 232;
// Offsets in a FORCEIP_CMD payload.
constexpr std::size_t kForceMacHigh = 2, kForceMacLow = 4, kForceIp = 20, kForceMask = 36, kForceGateway = 52,
                      kForceIpSize = 56;

// A text field of fixed size: up to its first NUL, control characters replaced.
// A text field of a device's answer, as the host shows it.
std::string Field(const uint8_t* p, std::size_t size) {
    // With no NUL in the field, find returns p + size, so a name that fills all its 32 bytes is
    // taken whole and the read stops before the next field.
    const auto* end = std::find(p, p + size, uint8_t(0));
    return PrintableText(std::string_view(reinterpret_cast<const char*>(p), std::size_t(end - p)));
}

// Copies at most size - 1 bytes and relies on out being zero-filled, so the field ends in a NUL: a
// 20-character serial in a 16-byte field keeps its first 15.
void PutField(std::vector<uint8_t>& out, std::size_t offset, std::size_t size, const std::string& s) {
    std::memcpy(out.data() + offset, s.data(), std::min(size - 1, s.size()));
}

// Joins the two parts of a 48-bit address: high 0x0011 and low 0x22334455 give 0x001122334455.
uint64_t Mac(const uint8_t* high, const uint8_t* low) { return uint64_t(LoadBe16(high)) << 32 | LoadBe32(low); }

}  // namespace

Packet::Packet(uint8_t flags, uint16_t command, uint16_t requestId) : bytes_(kHeaderSize) {
    bytes_.reserve(kMaxPacket);
    EncodeCommandHeader(bytes_.data(), flags, command, 0, requestId);  // Finish writes the length
}

Packet& Packet::U16(uint16_t v) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 2);
    StoreBe16(&bytes_[at], v);
    return *this;
}

Packet& Packet::U32(uint32_t v) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 4);
    StoreBe32(&bytes_[at], v);
    return *this;
}

Packet& Packet::Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
    return *this;
}

// Takes the length from the current size, so it has to follow the last append. The returned
// reference is to the packet's own buffer and ends with the packet.
const std::vector<uint8_t>& Packet::Finish() {
    StoreBe16(&bytes_[4], uint16_t(PayloadSize()));
    return bytes_;
}

bool ParseAck(const uint8_t* data, std::size_t size, Ack& ack) {
    if (!data || size < kHeaderSize || size > kMaxPacket) return false;
    if (data[0] == kKey) return false;  // a command, not an answer
    const uint16_t length = LoadBe16(data + 4);
    // Bytes after the stated payload are tolerated: 20 received bytes allow a length of up to 12,
    // and 13 is refused. The size check above keeps the subtraction from wrapping.
    if (length > size - kHeaderSize) return false;
    ack.status = LoadBe16(data);
    ack.command = LoadBe16(data + 2);
    ack.ackId = LoadBe16(data + 6);
    ack.payload = data + kHeaderSize;
    ack.length = length;
    return true;
}

// Mirrors ParseAck with the key test reversed: a first byte of 0x42 is required here and refused
// there.
bool ParseCommand(const uint8_t* data, std::size_t size, CommandView& cmd) {
    if (!data || size < kHeaderSize || size > kMaxPacket || data[0] != kKey) return false;
    const uint16_t length = LoadBe16(data + 4);
    if (length > size - kHeaderSize) return false;
    cmd.flags = data[1];
    cmd.command = LoadBe16(data + 2);
    cmd.requestId = LoadBe16(data + 6);
    cmd.payload = data + kHeaderSize;
    cmd.length = length;
    return true;
}

std::vector<uint8_t> MakeAck(uint16_t status, uint16_t ackCommand, uint16_t ackId, const uint8_t* payload,
                             std::size_t length) {
    std::vector<uint8_t> out(kHeaderSize + length);
    StoreBe16(&out[0], status);
    StoreBe16(&out[2], ackCommand);
    StoreBe16(&out[4], uint16_t(length));
    StoreBe16(&out[6], ackId);
    // Without a payload, out is just the 8-byte header and has no element at kHeaderSize, and
    // payload may be null, so the copy must be skipped.
    if (length) std::memcpy(&out[kHeaderSize], payload, length);
    return out;
}

// One length check covers all the reads below, since the last field ends at 232 + 16 = 248. Longer
// payloads pass and their extra bytes are ignored.
bool ParseDiscoveryAck(const uint8_t* p, std::size_t length, DiscoveryInfo& info) {
    if (!p || length < kDiscoveryAckSize) return false;
    info.versionMajor = LoadBe16(p);
    info.versionMinor = LoadBe16(p + 2);
    info.deviceMode = LoadBe32(p + kDiscMode);
    info.mac = Mac(p + kDiscMacHigh, p + kDiscMacLow);
    info.ip = LoadBe32(p + kDiscIp);
    info.subnetMask = LoadBe32(p + kDiscMask);
    info.gateway = LoadBe32(p + kDiscGateway);
    info.vendor = Field(p + kDiscVendor, 32);
    info.model = Field(p + kDiscModel, 32);
    info.deviceVersion = Field(p + kDiscVersion, 32);
    info.vendorInfo = Field(p + kDiscVendorInfo, 48);
    info.serial = Field(p + kDiscSerial, 16);
    info.userName = Field(p + kDiscUserName, 16);
    return true;
}

// Shares its offsets and field sizes with ParseDiscoveryAck, so the two must change together.
// Bytes that no field covers stay zero.
std::vector<uint8_t> DiscoveryAckPayload(const DiscoveryInfo& info) {
    std::vector<uint8_t> out(kDiscoveryAckSize);
    StoreBe16(&out[0], info.versionMajor);
    StoreBe16(&out[2], info.versionMinor);
    StoreBe32(&out[kDiscMode], info.deviceMode);
    StoreBe16(&out[kDiscMacHigh], uint16_t(info.mac >> 32));
    StoreBe32(&out[kDiscMacLow], uint32_t(info.mac));
    StoreBe32(&out[kDiscIp], info.ip);
    StoreBe32(&out[kDiscMask], info.subnetMask);
    StoreBe32(&out[kDiscGateway], info.gateway);
    PutField(out, kDiscVendor, 32, info.vendor);
    PutField(out, kDiscModel, 32, info.model);
    PutField(out, kDiscVersion, 32, info.deviceVersion);
    PutField(out, kDiscVendorInfo, 48, info.vendorInfo);
    PutField(out, kDiscSerial, 16, info.serial);
    PutField(out, kDiscUserName, 16, info.userName);
    return out;
}

std::vector<uint8_t> ForceIpPayload(uint64_t mac, uint32_t ip, uint32_t subnetMask, uint32_t gateway) {
    std::vector<uint8_t> out(kForceIpSize);
    // The cast keeps bits 32 to 47 of the MAC; the low 32 bits follow in the next field.
    StoreBe16(&out[kForceMacHigh], uint16_t(mac >> 32));
    StoreBe32(&out[kForceMacLow], uint32_t(mac));
    StoreBe32(&out[kForceIp], ip);
    StoreBe32(&out[kForceMask], subnetMask);
    StoreBe32(&out[kForceGateway], gateway);
    return out;
}

bool ParseForceIp(const uint8_t* p, std::size_t length, uint64_t& mac, uint32_t& ip, uint32_t& subnetMask,
                  uint32_t& gateway) {
    if (!p || length < kForceIpSize) return false;
    mac = Mac(p + kForceMacHigh, p + kForceMacLow);
    ip = LoadBe32(p + kForceIp);
    subnetMask = LoadBe32(p + kForceMask);
    gateway = LoadBe32(p + kForceGateway);
    return true;
}

// The items point into the command's payload and own nothing. The list is emptied first, so it is
// empty whenever the result is false.
bool ParseEvents(const CommandView& cmd, std::vector<EventItem>& events) {
    events.clear();
    auto item = [](const uint8_t* p) {
        EventItem e;
        e.record = p;
        e.recordSize = kEventItemSize;
        e.eventId = LoadBe16(p + 2);
        e.streamChannel = LoadBe16(p + 4);
        e.blockId = LoadBe16(p + 6);
        e.timestamp = uint64_t(LoadBe32(p + 8)) << 32 | LoadBe32(p + 12);
        return e;
    };
    if (cmd.command == EVENTDATA_CMD) {
        // An item with no data behind it is accepted: length 16 gives a dataSize of 0, length 20
        // gives 4.
        if (cmd.length < kEventItemSize) return false;
        EventItem e = item(cmd.payload);
        e.data = cmd.payload + kEventItemSize;
        e.dataSize = cmd.length - kEventItemSize;
        e.recordSize = cmd.length;
        events.push_back(e);
        return true;
    }
    // Takes whole items only: 48 bytes hold three events, while 40 bytes or an empty payload are
    // refused.
    if (cmd.command != EVENT_CMD || cmd.length == 0 || cmd.length % kEventItemSize) return false;
    for (std::size_t at = 0; at < cmd.length; at += kEventItemSize) events.push_back(item(cmd.payload + at));
    return true;
}

// Several statuses share one error code, so the exact reason survives only in StatusText.
Error StatusError(uint16_t status) {
    switch (status) {
        case STATUS_SUCCESS: return KORV_ERR_SUCCESS;
        case STATUS_NOT_IMPLEMENTED: return KORV_ERR_NOT_IMPLEMENTED;
        case STATUS_INVALID_PARAMETER: return KORV_ERR_INVALID_PARAMETER;
        case STATUS_INVALID_ADDRESS:
        case STATUS_BAD_ALIGNMENT: return KORV_ERR_INVALID_ADDRESS;
        case STATUS_WRITE_PROTECT:
        case STATUS_ACCESS_DENIED: return KORV_ERR_ACCESS_DENIED;
        case STATUS_BUSY: return KORV_ERR_BUSY;
        default: return KORV_ERR_IO;
    }
}

const char* StatusText(uint16_t status) {
    switch (status) {
        case STATUS_SUCCESS: return "success";
        case STATUS_NOT_IMPLEMENTED: return "command not implemented";
        case STATUS_INVALID_PARAMETER: return "invalid parameter";
        case STATUS_INVALID_ADDRESS: return "invalid address";
        case STATUS_WRITE_PROTECT: return "write protected";
        case STATUS_BAD_ALIGNMENT: return "bad alignment";
        case STATUS_ACCESS_DENIED: return "access denied";
        case STATUS_BUSY: return "busy";
        default: return "device error";
    }
}

std::string IpText(uint32_t ip) {
    return std::to_string(ip >> 24) + "." + std::to_string(ip >> 16 & 0xFF) + "." + std::to_string(ip >> 8 & 0xFF) +
           "." + std::to_string(ip & 0xFF);
}

// Reads four decimal parts of one to three digits and sets ip only on success. A fourth digit
// fails because a dot or the end of the text is expected there. Leading zeros do not mean octal:
// 010 is 10.
bool ParseIp(const std::string& text, uint32_t& ip) {
    uint32_t value = 0;
    int parts = 0;
    std::size_t at = 0;
    while (parts < 4) {
        std::size_t end = at;
        uint32_t part = 0;
        while (end < text.size() && end - at < 3 && text[end] >= '0' && text[end] <= '9')
            part = part * 10 + uint32_t(text[end++] - '0');
        if (end == at || part > 255) return false;
        // Earlier parts move up a byte each round: 10 and then 1 give 0x0A01, so the first part
        // ends in the top byte.
        value = value << 8 | part;
        ++parts;
        if (parts < 4) {
            if (end >= text.size() || text[end] != '.') return false;
            ++end;
        } else if (end != text.size()) {
            return false;
        }
        at = end;
    }
    ip = value;
    return true;
}

}  // namespace Korvantis::gige
