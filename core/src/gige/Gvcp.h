#pragma once
// The GigE Vision control protocol (GVCP) on the wire: commands, acknowledgements, status
// codes and the bootstrap registers every device has. Encoding and parsing only; every
// parser takes untrusted bytes and refuses what is not well formed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "korvantis/Error.h"

#include "korvantis/Config.h"

namespace Korvantis::gige {

constexpr uint16_t kGvcpPort = 3956;
constexpr uint8_t kKey = 0x42;                      // first byte of every command
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kMaxPayload = 540;            // 576-byte datagrams less IP, UDP, GVCP headers
constexpr std::size_t kMaxPacket = kHeaderSize + kMaxPayload;
constexpr std::size_t kMaxMemBlock = 536;           // READMEM/WRITEMEM data (address takes 4)
constexpr std::size_t kMaxRegsPerCommand = 67;      // WRITEREG pairs; READREG takes as many

// Command flags.
constexpr uint8_t kFlagAckRequired = 0x01;
constexpr uint8_t kFlagBroadcastAck = 0x10;         // DISCOVERY_CMD: answer by broadcast
constexpr uint8_t kFlagScheduledAction = 0x80;      // ACTION_CMD: an action time follows

enum Command : uint16_t {
    DISCOVERY_CMD = 0x0002, DISCOVERY_ACK = 0x0003,
    FORCEIP_CMD = 0x0004, FORCEIP_ACK = 0x0005,
    PACKETRESEND_CMD = 0x0040,
    READREG_CMD = 0x0080, READREG_ACK = 0x0081,
    WRITEREG_CMD = 0x0082, WRITEREG_ACK = 0x0083,
    READMEM_CMD = 0x0084, READMEM_ACK = 0x0085,
    WRITEMEM_CMD = 0x0086, WRITEMEM_ACK = 0x0087,
    PENDING_ACK = 0x0089,
    EVENT_CMD = 0x00C0, EVENT_ACK = 0x00C1,
    EVENTDATA_CMD = 0x00C2, EVENTDATA_ACK = 0x00C3,
    ACTION_CMD = 0x0100, ACTION_ACK = 0x0101,
};

enum Status : uint16_t {
    STATUS_SUCCESS = 0x0000,
    STATUS_NOT_IMPLEMENTED = 0x8001,
    STATUS_INVALID_PARAMETER = 0x8002,
    STATUS_INVALID_ADDRESS = 0x8003,
    STATUS_WRITE_PROTECT = 0x8004,
    STATUS_BAD_ALIGNMENT = 0x8005,
    STATUS_ACCESS_DENIED = 0x8006,
    STATUS_BUSY = 0x8007,
    STATUS_ERROR = 0x8FFF,
};

// Bootstrap registers (byte addresses in the device's register space).
namespace reg {
constexpr uint32_t Version = 0x0000;
constexpr uint32_t DeviceMode = 0x0004;
constexpr uint32_t MacHigh = 0x0008, MacLow = 0x000C;
constexpr uint32_t CurrentIp = 0x0024, CurrentSubnet = 0x0034, CurrentGateway = 0x0044;
constexpr uint32_t FirstUrl = 0x0200, SecondUrl = 0x0400;
constexpr uint32_t UrlSize = 512;
constexpr uint32_t MessageChannelCount = 0x0900, StreamChannelCount = 0x0904;
constexpr uint32_t ActionDeviceKey = 0x090C;
constexpr uint32_t GvcpCapability = 0x0934;
constexpr uint32_t HeartbeatTimeout = 0x0938;       // ms
constexpr uint32_t PendingTimeout = 0x0958;         // ms, longest a PENDING_ACK promises
constexpr uint32_t Ccp = 0x0A00;
constexpr uint32_t Mcp = 0x0B00, Mcda = 0x0B10, Mctt = 0x0B14, Mcrc = 0x0B18, Mcsp = 0x0B1C;
constexpr uint32_t Scp0 = 0x0D00, Scps0 = 0x0D04, Scda0 = 0x0D18;
}  // namespace reg

// Control channel privilege (CCP) bits.
constexpr uint32_t kCcpExclusive = 0x1, kCcpControl = 0x2;
// GVCP capability bits (the register's bit 0 is its most significant: bit n is 1u << (31 - n)).
constexpr uint32_t kCapConcatenation = 1u << 0;  // bit 31: several registers per READREG/WRITEREG
constexpr uint32_t kCapWriteMem = 1u << 1;       // bit 30
constexpr uint32_t kCapPacketResend = 1u << 2;   // bit 29: PACKETRESEND_CMD is served
constexpr uint32_t kCapEvent = 1u << 3;          // bit 28
constexpr uint32_t kCapEventData = 1u << 4;      // bit 27
constexpr uint32_t kCapPendingAck = 1u << 5;     // bit 26
constexpr uint32_t kCapAction = 1u << 6;         // bit 25
constexpr uint32_t kCapScheduledAction = 1u << 17;  // bit 14

// Fields of GVCP and GVSP are big-endian.
using Korvantis::LoadBe16;
using Korvantis::LoadBe32;
using Korvantis::LoadBe64;
using Korvantis::StoreBe16;
using Korvantis::StoreBe32;

// Writes the 8-byte header of a command: key, flags, command, payload length, request ID.
inline void EncodeCommandHeader(uint8_t* out, uint8_t flags, uint16_t command, uint16_t length,
                                uint16_t requestId) noexcept {
    out[0] = kKey;
    out[1] = flags;
    StoreBe16(out + 2, command);
    StoreBe16(out + 4, length);
    StoreBe16(out + 6, requestId);
}

// A datagram under construction: header first, payload appended, length fixed up by Finish.
class KORVANTIS_API Packet {
public:
    Packet(uint8_t flags, uint16_t command, uint16_t requestId);
    Packet& U16(uint16_t v);
    Packet& U32(uint32_t v);
    Packet& Bytes(const void* data, std::size_t size);
    const std::vector<uint8_t>& Finish();
    std::size_t PayloadSize() const { return bytes_.size() - kHeaderSize; }

private:
    std::vector<uint8_t> bytes_;
};

// An acknowledgement; payload points into the parsed datagram.
struct Ack {
    uint16_t status = 0;
    uint16_t command = 0;
    uint16_t ackId = 0;
    const uint8_t* payload = nullptr;
    std::size_t length = 0;
};
// False for anything but a well-formed acknowledgement: short, oversized, a length beyond
// the datagram, or a datagram that is a command (key 0x42).
KORVANTIS_API bool ParseAck(const uint8_t* data, std::size_t size, Ack& ack);

// A command as a device sends it (EVENT_CMD, EVENTDATA_CMD) or a device receives it.
struct CommandView {
    uint8_t flags = 0;
    uint16_t command = 0;
    uint16_t requestId = 0;
    const uint8_t* payload = nullptr;
    std::size_t length = 0;
};
KORVANTIS_API bool ParseCommand(const uint8_t* data, std::size_t size, CommandView& cmd);

// The acknowledgement datagram of a command (what devices and test peers send).
KORVANTIS_API std::vector<uint8_t> MakeAck(uint16_t status, uint16_t ackCommand, uint16_t ackId, const uint8_t* payload = nullptr,
                             std::size_t length = 0);

// Where a device or a host interface is on an IPv4 network.
struct NetAddress {
    uint32_t ip = 0, subnetMask = 0, gateway = 0;
    uint64_t mac = 0;
};

// What a DISCOVERY_ACK says about the device.
struct DiscoveryInfo {
    uint16_t versionMajor = 0, versionMinor = 0;
    uint32_t deviceMode = 0;
    uint64_t mac = 0;
    uint32_t ip = 0, subnetMask = 0, gateway = 0;
    std::string vendor, model, deviceVersion, vendorInfo, serial, userName;
};
constexpr std::size_t kDiscoveryAckSize = 248;
KORVANTIS_API bool ParseDiscoveryAck(const uint8_t* payload, std::size_t length, DiscoveryInfo& info);
KORVANTIS_API std::vector<uint8_t> DiscoveryAckPayload(const DiscoveryInfo& info);

// FORCEIP_CMD payload: the device of that MAC takes the address (0 ip: its persistent one).
KORVANTIS_API std::vector<uint8_t> ForceIpPayload(uint64_t mac, uint32_t ip, uint32_t subnetMask, uint32_t gateway);
KORVANTIS_API bool ParseForceIp(const uint8_t* payload, std::size_t length, uint64_t& mac, uint32_t& ip, uint32_t& subnetMask,
                  uint32_t& gateway);

// One event of an EVENT_CMD or EVENTDATA_CMD.
struct EventItem {
    uint16_t eventId = 0;
    uint16_t streamChannel = 0;
    uint16_t blockId = 0;
    uint64_t timestamp = 0;
    const uint8_t* data = nullptr;  // EVENTDATA_CMD: the event's data
    std::size_t dataSize = 0;
    const uint8_t* record = nullptr;  // the whole event: its 16-byte header, then its data
    std::size_t recordSize = 0;
};
constexpr std::size_t kEventItemSize = 16;
// EVENT_CMD carries one or more 16-byte items; EVENTDATA_CMD one item followed by data.
KORVANTIS_API bool ParseEvents(const CommandView& cmd, std::vector<EventItem>& events);

// The core's code for a device's status (KORV_ERR_IO for the ones without a closer code).
KORVANTIS_API Error StatusError(uint16_t status);
KORVANTIS_API const char* StatusText(uint16_t status);

// Dotted-quad text of a host-order IPv4 address, and back (false when not one).
KORVANTIS_API std::string IpText(uint32_t ip);
KORVANTIS_API bool ParseIp(const std::string& text, uint32_t& ip);

}  // namespace Korvantis::gige
