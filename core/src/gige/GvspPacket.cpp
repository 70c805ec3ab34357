#include "gige/GvspPacket.h"

#include <algorithm>

#include "base/ByteOrder.h"
#include "gige/Gvcp.h"

namespace Korvantis::gige {

bool ParseGvspHeader(const uint8_t* data, std::size_t size, GvspHeader& h) noexcept {
    if (size < kGvspHeaderSize) return false;
    h.status = LoadBe16(data);
    h.format = data[4] & 0x7F;
    h.extendedIds = (data[4] & 0x80) != 0;
    if (!h.extendedIds) {
        h.flags = 0;
        h.partCount = 0;
        h.blockId = LoadBe16(data + 2);
        h.packetId = LoadBe32(data + 4) & 0x00FFFFFF;
        h.size = kGvspHeaderSize;
        return true;
    }
    if (size < kGvspExtendedHeaderSize) return false;
    h.flags = LoadBe16(data + 2);
    h.partCount = data[7];
    h.blockId = LoadBe64(data + 8);
    h.packetId = LoadBe32(data + 16);
    h.size = kGvspExtendedHeaderSize;
    return true;
}

namespace {

uint64_t Be48(const uint8_t* p) { return (uint64_t(LoadBe16(p)) << 32) | LoadBe32(p + 2); }

bool IsImagePart(uint16_t dataType) { return dataType >= kGvspPartImageFirst && dataType <= kGvspPartImageLast; }

// Geometry of an image: pixel format, then size x, size y, offset x, offset y, padding x, padding y.
void ReadGeometry(const uint8_t* pixelFormat, const uint8_t* aoi, GvspLeader& l) {
    l.pixelFormat = LoadBe32(pixelFormat);
    l.width = LoadBe32(aoi);
    l.height = LoadBe32(aoi + 4);
    l.offsetX = LoadBe32(aoi + 8);
    l.offsetY = LoadBe32(aoi + 12);
    l.paddingX = LoadBe16(aoi + 16);
    l.paddingY = LoadBe16(aoi + 18);
}

bool ParseMultiPartLeader(const uint8_t* d, std::size_t size, uint8_t parts, GvspLeader& l) {
    if (parts == 0 || size < 12 + std::size_t(parts) * kGvspPartDescriptorSize) return false;
    l.timestamp = LoadBe64(d + 4);
    l.parts = parts;
    l.size = uint16_t(12 + parts * kGvspPartDescriptorSize);
    for (unsigned i = 0; i < parts; ++i) {
        const uint8_t* part = d + 12 + i * kGvspPartDescriptorSize;
        if (l.imagePart < 0 && IsImagePart(LoadBe16(part))) {
            l.imagePart = int(i);
            l.imagePartOffset = l.dataSize;
            ReadGeometry(part + 8, part + 24, l);
        }
        l.dataSize += Be48(part + 2);  // at most 255 parts of 2^48 bytes: no overflow
    }
    return true;
}

}  // namespace

bool ParseGvspLeader(const uint8_t* d, std::size_t size, GvspLeader& l, uint8_t partCount) noexcept {
    if (size < 4) return false;
    l = GvspLeader{};
    const uint16_t type = LoadBe16(d + 2);
    l.chunks = (type & kGvspChunkFlag) != 0;
    l.payloadType = type & uint16_t(~kGvspChunkFlag);
    switch (l.payloadType) {
    case kGvspImage:
    case kGvspExtendedChunk:
        if (size < 36) return false;
        l.timestamp = LoadBe64(d + 4);
        ReadGeometry(d + 12, d + 16, l);
        if (l.payloadType == kGvspExtendedChunk) l.chunks = true;
        l.size = 36;
        return true;
    case kGvspRawData:
    case kGvspFile:
    case kGvspJpeg:
    case kGvspJpeg2000:
        if (size < 20) return false;
        l.timestamp = LoadBe64(d + 4);
        l.dataSize = LoadBe64(d + 12);
        l.size = l.payloadType == kGvspRawData ? 20 : 32;  // JPEG: tick frequency and data format follow
        if (l.payloadType == kGvspFile) {
            // The file name, NUL-terminated; without its NUL the leader has no end.
            std::size_t end = 20;
            while (end < size && d[end] != 0) ++end;
            l.size = uint16_t(std::min<std::size_t>(end < size ? end + 1 : size, UINT16_MAX));
        }
        return true;
    case kGvspChunkData:
        if (size < 12) return false;
        l.timestamp = LoadBe64(d + 4);
        l.chunks = true;
        l.size = 12;
        return true;
    case kGvspH264:
        if (size < 12) return false;
        l.dataSize = LoadBe64(d + 4);  // then packetization mode, packet size, profile, level...
        l.size = 32;
        return true;
    case kGvspMultiPart:
        return ParseMultiPartLeader(d, size, partCount, l);
    default:
        return false;
    }
}

bool ParseGvspTrailer(const uint8_t* d, std::size_t size, GvspTrailer& t) noexcept {
    if (size < 4) return false;
    t = GvspTrailer{};
    const uint16_t type = LoadBe16(d + 2);
    const bool flagged = (type & kGvspChunkFlag) != 0;
    t.chunks = flagged;
    t.payloadType = type & uint16_t(~kGvspChunkFlag);
    std::size_t at = 4;  // where the chunk fields of a flagged payload type follow
    switch (t.payloadType) {
    case kGvspImage:
        if (size >= 8) {
            t.hasHeight = true;
            t.height = LoadBe32(d + 4);
            at = 8;
        }
        break;
    case kGvspChunkData:
        if (size < 8) return false;
        t.chunks = true;
        t.chunkLength = LoadBe32(d + 4);
        at = 8;
        break;
    case kGvspExtendedChunk:
        if (size < 16) return false;
        t.chunks = true;
        t.chunkLength = LoadBe32(d + 4);
        t.hasHeight = true;
        t.height = LoadBe32(d + 8);
        t.chunkLayoutId = LoadBe32(d + 12);
        t.size = 16;
        return true;
    case kGvspMultiPart: {
        // A record of 16 bytes per part: data type (16), part length (48), size y of an image (32).
        const std::size_t parts = (size - 4) / kGvspPartTrailerSize;
        if (parts > 0 && IsImagePart(LoadBe16(d + 4))) {
            t.hasHeight = true;
            t.height = LoadBe32(d + 12);
        }
        at = 4 + parts * kGvspPartTrailerSize;
        break;
    }
    default:
        break;
    }
    if (flagged) {
        if (size < at + 8) return false;
        t.chunkLength = LoadBe32(d + at);
        t.chunkLayoutId = LoadBe32(d + at + 4);
        at += 8;
    }
    t.size = uint16_t(std::min<std::size_t>(at, UINT16_MAX));
    return true;
}

uint64_t GvspMultiPartPackets(const uint8_t* d, std::size_t size, uint8_t parts, std::size_t stride) noexcept {
    if (stride == 0 || parts == 0 || size < 12 + std::size_t(parts) * kGvspPartDescriptorSize) return 0;
    uint64_t packets = 0;
    for (unsigned i = 0; i < parts; ++i) {
        const uint64_t length = Be48(d + 12 + i * kGvspPartDescriptorSize + 2);
        packets += (length + stride - 1) / stride;
    }
    return packets;
}

std::size_t EncodePacketResend(uint8_t* out, uint16_t requestId, uint16_t channel, uint64_t blockId, uint32_t first,
                               uint32_t last, bool extendedIds) noexcept {
    const std::size_t length = extendedIds ? 20 : 12;
    // No acknowledgement asked: the answer is the packets.
    EncodeCommandHeader(out, extendedIds ? 0x10 : 0x00, PACKETRESEND_CMD, uint16_t(length), requestId);
    StoreBe16(out + 8, channel);
    StoreBe16(out + 10, extendedIds ? 0 : uint32_t(blockId & 0xFFFF));
    StoreBe32(out + 12, extendedIds ? first : first & 0xFFFFFF);
    StoreBe32(out + 16, extendedIds ? last : last & 0xFFFFFF);
    if (extendedIds) {
        StoreBe32(out + 20, uint32_t(blockId >> 32));
        StoreBe32(out + 24, uint32_t(blockId));
    }
    return 8 + length;
}

uint64_t GvspLineBytes(const GvspLeader& l) noexcept {
    const uint64_t bits = uint64_t(l.width) * PfncBitsPerPixel(l.pixelFormat);
    return bits == 0 ? 0 : (bits + 7) / 8 + l.paddingX;
}

uint64_t GvspImageBytes(const GvspLeader& l, uint32_t height) noexcept {
    const unsigned bpp = PfncBitsPerPixel(l.pixelFormat);
    const uint64_t pixels = uint64_t(l.width) * height;  // both 32-bit: fits
    if (l.paddingX == 0 && l.paddingY == 0) {
        if (pixels > (UINT64_MAX - 7) / 256) return UINT64_MAX;
        return (pixels * bpp + 7) / 8;
    }
    const uint64_t line = GvspLineBytes(l);  // below 2^32 * 255 / 8 + 2^16
    if (height != 0 && line > (UINT64_MAX - l.paddingY) / height) return UINT64_MAX;
    return line * height + l.paddingY;
}

}  // namespace Korvantis::gige
