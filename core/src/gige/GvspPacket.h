#pragma once
// GVSP, the GigE Vision streaming protocol: the packets a camera sends on a stream channel.
//
// Header (big-endian), standard IDs, 8 bytes:
//   0  status (16)   2  block ID (16)   4  EI=0 | format (8)   5  packet ID (24)
// Extended IDs (EI bit 0x80 of byte 4 set), 20 bytes:
//   0  status (16)   2  flags (16)      4  EI=1 | format (8)   5  reserved (24)
//   8  block ID (64)                    16 packet ID (32)
// A block (one frame) is a leader (packet ID 0), payload packets 1..n and a trailer (n + 1).
// Payload packet p carries the bytes at (p - 1) * (packet payload size) of the block; only the
// last one may be shorter.
//
// Every packet comes from the network and is untrusted: the parsers check each length before
// they read and never read outside [data, data + size).
#include <cstddef>
#include <cstdint>

namespace Korvantis::gige {

enum GvspFormat : uint8_t {
    kGvspLeader = 1,
    kGvspTrailer = 2,
    kGvspPayload = 3,
    kGvspAllIn = 4,
};

// Payload types of the leader and trailer; kGvspChunkFlag marks a payload in the chunk layout.
enum GvspPayloadType : uint16_t {
    kGvspImage = 0x0001,
    kGvspRawData = 0x0002,
    kGvspFile = 0x0003,
    kGvspChunkData = 0x0004,
    kGvspExtendedChunk = 0x0005,  // GigE Vision 1.x image with chunks
    kGvspJpeg = 0x0006,
    kGvspJpeg2000 = 0x0007,
    kGvspH264 = 0x0008,
    kGvspChunkFlag = 0x4000,
};

constexpr uint16_t kGvspStatusSuccess = 0x0000;
constexpr uint16_t kGvspStatusResend = 0x0100;         // sent again after a resend request
constexpr uint16_t kGvspStatusUnavailable = 0x800C;    // a requested packet the camera no longer has
constexpr uint16_t kGvspFlagResent = 0x0001;            // extended header flag: packet resent
constexpr std::size_t kGvspHeaderSize = 8, kGvspExtendedHeaderSize = 20;
// IP (20) and UDP (8) headers: a stream channel's packet size counts them.
constexpr std::size_t kIpUdpHeaderSize = 28;

struct GvspHeader {
    uint16_t status = 0;
    uint16_t flags = 0;       // extended IDs only
    uint64_t blockId = 0;
    uint32_t packetId = 0;
    uint8_t format = 0;       // GvspFormat, EI bit cleared
    bool extendedIds = false;
    uint8_t size = 0;         // header bytes: 8 or 20
    bool Resent() const { return status == kGvspStatusResend || (flags & kGvspFlagResent); }
};

// Leader of a block. Image payloads fill the geometry; raw data, file and JPEG leaders give
// dataSize; chunk-data leaders only the timestamp.
struct GvspLeader {
    uint16_t payloadType = 0;  // without kGvspChunkFlag
    bool chunks = false;       // the payload is in the chunk layout
    uint64_t timestamp = 0;    // device ticks
    uint32_t pixelFormat = 0;  // PFNC code
    uint32_t width = 0, height = 0, offsetX = 0, offsetY = 0;
    uint16_t paddingX = 0, paddingY = 0;
    uint64_t dataSize = 0;
    bool IsImage() const { return payloadType == kGvspImage || payloadType == kGvspExtendedChunk; }
};

struct GvspTrailer {
    uint16_t payloadType = 0;
    bool chunks = false;
    bool hasHeight = false;
    uint32_t height = 0;       // lines actually sent (image payloads)
    uint32_t chunkLength = 0;  // bytes of chunk data, where the trailer says
    uint32_t chunkLayoutId = 0;
};

// Each returns false when the bytes are too short or not of that kind; the output then holds
// nothing of use.
bool ParseGvspHeader(const uint8_t* data, std::size_t size, GvspHeader& header) noexcept;
// data/size: the bytes after the header.
bool ParseGvspLeader(const uint8_t* data, std::size_t size, GvspLeader& leader) noexcept;
bool ParseGvspTrailer(const uint8_t* data, std::size_t size, GvspTrailer& trailer) noexcept;

// A PACKETRESEND_CMD datagram (GVCP; no acknowledgement asked for) asking the device to send
// packets first..last of a block again, written to out (room for 28 bytes); returns its size:
// 20 bytes with standard IDs, 28 with extended ones (flag 0x10, the block ID after the range).
constexpr std::size_t kPacketResendMaxSize = 28;
std::size_t EncodePacketResend(uint8_t* out, uint16_t requestId, uint16_t channel, uint64_t blockId, uint32_t first,
                               uint32_t last, bool extendedIds) noexcept;

// Bits per pixel of a PFNC code (its bits 16..23), 0 if the code says none.
inline unsigned PfncBitsPerPixel(uint32_t pfnc) { return (pfnc >> 16) & 0xFF; }

// Bytes of an image payload as the leader describes it: lines of ceil(width * bpp / 8) +
// paddingX bytes followed by paddingY bytes, or ceil(width * height * bpp / 8) for a format
// packed across lines (no padding). UINT64_MAX when the product does not fit 64 bits.
uint64_t GvspImageBytes(const GvspLeader& leader, uint32_t height) noexcept;
// Bytes of one line with its padding (0 for a zero width or bpp).
uint64_t GvspLineBytes(const GvspLeader& leader) noexcept;

}  // namespace Korvantis::gige
