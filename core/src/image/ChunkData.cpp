#include "korvantis/ChunkData.h"

#include <cstring>

#include "korvgenapi/Adapters.h"

namespace Korvantis {
namespace {

uint32_t ReadU32(const uint8_t* p) noexcept {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t ReadU64(const uint8_t* p) noexcept {
    return uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32;
}

int IntSlotOf(uint32_t id) noexcept {
    if (id >= CHUNK_ID_FRAME_ID && id <= CHUNK_ID_EXPOSURE_END_LINE_STATUS_ALL)
        return int(id - CHUNK_ID_FRAME_ID);
    return -1;
}

int FloatSlotOf(uint32_t id) noexcept {
    if (id >= CHUNK_ID_EXPOSURE_TIME && id <= CHUNK_ID_SCAN3D_TRANSFORM_VALUE)
        return int(id - CHUNK_ID_EXPOSURE_TIME);
    return -1;
}

}  // namespace

ChunkData ChunkData::Parse(const uint8_t* payload, std::size_t size) noexcept {
    static_assert(CHUNK_ID_EXPOSURE_END_LINE_STATUS_ALL - CHUNK_ID_FRAME_ID + 1 == kIntSlots);
    static_assert(CHUNK_ID_SCAN3D_TRANSFORM_VALUE - CHUNK_ID_EXPOSURE_TIME + 1 == kFloatSlots);
    static_assert(kChunkTagSize == GenApi::kChunkTagBytes);
    ChunkData d;
    // The walk starts at the end: a chunk nearer the end is seen first, so an ID already seen
    // is not overwritten.
    const bool whole = GenApi::WalkChunks(payload, size, GenApi::ChunkTagsLittleEndian,
                                          [&](uint32_t id, std::size_t start, std::size_t length) {
        const uint8_t* data = payload + start;
        if (id == CHUNK_ID_IMAGE) {
            if (!d.hasImage_) {
                d.hasImage_ = true;
                d.imageSize_ = length;
            }
        } else if (id == CHUNK_ID_CRC) {
            if (!d.hasCRC_ && length == 4) {
                d.hasCRC_ = true;
                d.crc_ = ReadU32(data);
                d.crcCovered_ = start;
            }
        } else if (id == CHUNK_ID_SERIAL_DATA) {
            if (!d.hasSerial_) {
                d.hasSerial_ = true;
                d.serialOffset_ = start;
                d.serialSize_ = length;
            }
        } else if (const int slot = IntSlotOf(id); slot >= 0) {
            const uint64_t bit = uint64_t(1) << slot;
            if (!(d.presentInts_ & bit) && (length == 8 || length == 4)) {
                d.presentInts_ |= bit;
                d.ints_[slot] = length == 8 ? int64_t(ReadU64(data)) : int64_t(int32_t(ReadU32(data)));
            }
        } else if (const int fslot = FloatSlotOf(id); fslot >= 0) {
            const uint64_t bit = uint64_t(1) << fslot;
            if (!(d.presentFloats_ & bit) && (length == 8 || length == 4)) {
                d.presentFloats_ |= bit;
                if (length == 8) {
                    const uint64_t bits = ReadU64(data);
                    std::memcpy(&d.floats_[fslot], &bits, 8);
                } else {
                    const uint32_t bits = ReadU32(data);
                    float f;
                    std::memcpy(&f, &bits, 4);
                    d.floats_[fslot] = f;
                }
            }
        }
    });
    if (!whole) return ChunkData();
    d.valid_ = true;
    return d;
}

bool ChunkData::Has(ChunkID id) const noexcept {
    if (!valid_) return false;
    if (id == CHUNK_ID_IMAGE) return hasImage_;
    if (id == CHUNK_ID_CRC) return hasCRC_;
    if (id == CHUNK_ID_SERIAL_DATA) return hasSerial_;
    if (const int slot = IntSlotOf(id); slot >= 0) return presentInts_ >> slot & 1;
    if (const int slot = FloatSlotOf(id); slot >= 0) return presentFloats_ >> slot & 1;
    return false;
}

}  // namespace Korvantis
