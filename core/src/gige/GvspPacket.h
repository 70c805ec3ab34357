#pragma once
// GVSP, the GigE Vision streaming protocol: the packets a camera sends on a stream channel.
//
// Header (big-endian), standard IDs, 8 bytes:
//   0  status (16)   2  block ID (16)   4  EI=0 | format (8)   5  packet ID (24)
// Extended IDs (EI bit 0x80 of byte 4 set), 20 bytes:
//   0  status (16)   2  flags (16)      4  EI=1 | format (8)   5  reserved (16)
//   7  parts of a multi-part leader (8) 8  block ID (64)       16 packet ID (32)
// A block (one frame) is a leader (packet ID 0), payload packets 1..n and a trailer (n + 1).
// Generic payload packet p carries the bytes at (p - 1) * (packet payload size) of the block;
// only the last one may be shorter. H.264 payload packets put a timestamp (64) before their
// bytes, which then lie at (p - 1) * (packet payload size - 8). Multi-part payload packets put
// part ID (8), zone info (8) and the byte offset of their data in the block (48) before it.
// All-in transmission sends a block as one packet (packet ID 0): the leader's fields, the
// trailer's fields, then the payload (H.264: after its timestamp).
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
    kGvspPayloadH264 = 5,
    kGvspPayloadMultiZone = 6,
    kGvspPayloadMultiPart = 7,
};

// Bytes a payload packet of that format puts before its share of the block.
constexpr std::size_t kGvspPayloadPrefix = 8;
inline std::size_t GvspPayloadPrefixOf(uint8_t format) { return format == kGvspPayload ? 0 : kGvspPayloadPrefix; }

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
    kGvspMultiZone = 0x0009,
    kGvspMultiPart = 0x000A,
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
    uint8_t partCount = 0;    // extended IDs: parts a multi-part leader describes
    bool Resent() const { return status == kGvspStatusResend || (flags & kGvspFlagResent); }
};

// Multi-part data types of a part descriptor (48 bytes: data type (16), part length (48),
// pixel format (32), reserved (16), source ID (8), additional zones (8), zone directions (32),
// data purpose ID (16), region ID (16), size x, size y, offset x, offset y (32 each),
// padding x, padding y (16 each), reserved (32)). 1..9 are images (planes, 3D, confidence).
constexpr uint16_t kGvspPartImageFirst = 0x0001, kGvspPartImageLast = 0x0009;
constexpr std::size_t kGvspPartDescriptorSize = 48, kGvspPartTrailerSize = 16;

// Leader of a block. Image payloads fill the geometry; raw data, file, JPEG and H.264 leaders
// give dataSize; chunk-data leaders only the timestamp. A multi-part leader gives the sum of
// its parts' lengths as dataSize and the geometry of its first image part.
struct GvspLeader {
    uint16_t payloadType = 0;  // without kGvspChunkFlag
    bool chunks = false;       // the payload is in the chunk layout
    uint64_t timestamp = 0;    // device ticks (H.264: in the payload packets instead)
    uint32_t pixelFormat = 0;  // PFNC code
    uint32_t width = 0, height = 0, offsetX = 0, offsetY = 0;
    uint16_t paddingX = 0, paddingY = 0;
    uint64_t dataSize = 0;
    uint16_t size = 0;          // bytes of the leader's fields (what an all-in packet holds)
    uint8_t parts = 0;          // multi-part: parts described
    int imagePart = -1;         // multi-part: the first image part (-1: none)
    uint64_t imagePartOffset = 0;  // multi-part: where that part starts in the block
    bool IsImage() const { return payloadType == kGvspImage || payloadType == kGvspExtendedChunk; }
    // The payload starts with an image that the geometry describes.
    bool HasGeometry() const { return IsImage() || (payloadType == kGvspMultiPart && imagePart >= 0 && imagePartOffset == 0); }
};

struct GvspTrailer {
    uint16_t payloadType = 0;
    bool chunks = false;
    bool hasHeight = false;
    uint32_t height = 0;       // lines actually sent (image payloads; multi-part: of the first part)
    uint32_t chunkLength = 0;  // bytes of chunk data, where the trailer says
    uint32_t chunkLayoutId = 0;
    uint16_t size = 0;         // bytes of the trailer's fields
};

// Each returns false when the bytes are too short or not of that kind; the output then holds
// nothing of use.
bool ParseGvspHeader(const uint8_t* data, std::size_t size, GvspHeader& header) noexcept;
// data/size: the bytes after the header; partCount: the header's (multi-part leaders, which
// need extended IDs: a leader describing more parts than it holds is refused).
bool ParseGvspLeader(const uint8_t* data, std::size_t size, GvspLeader& leader, uint8_t partCount = 0) noexcept;
bool ParseGvspTrailer(const uint8_t* data, std::size_t size, GvspTrailer& trailer) noexcept;
// Payload packets a multi-part block of the leader data/size takes when each holds at most
// stride bytes (every part starts a packet of its own); 0 when the leader does not parse.
uint64_t GvspMultiPartPackets(const uint8_t* data, std::size_t size, uint8_t partCount, std::size_t stride) noexcept;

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
