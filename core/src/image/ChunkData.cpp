/*
 * Builds a table of chunk values from a frame's payload in one of two ways: by decoding
 * little-endian chunks directly, or by walking big-endian chunks and reading the values through a
 * GenICam node map. Both fill the same integer and float slots and mark each filled slot with a
 * presence bit, which is what later queries test. A payload whose chunk structure does not hold
 * together yields an empty, invalid object.
 */
#include "korvantis/ChunkData.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "base/ByteOrder.h"
#include "korvantis/Exception.h"
#include "korvgenapi/Adapters.h"
#include "korvgenapi/Pointer.h"

namespace Korvantis {
namespace {

// The slot is the distance from the first ID of the range, so the IDs must stay consecutive and in
// the order of the feature table. -1 means the ID has no integer slot.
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

// The standard chunk feature of each slot, in slot order.
constexpr const char* kIntFeatures[] = {
    "ChunkFrameID", "ChunkOffsetX", "ChunkOffsetY", "ChunkWidth", "ChunkHeight", "ChunkCounterValue",
    "ChunkLinePitch", "ChunkLineStatusAll", "ChunkPixelDynamicRangeMax", "ChunkPixelDynamicRangeMin",
    "ChunkSequencerSetActive", "ChunkStreamChannelID", "ChunkTimestamp", "ChunkTimestampLatchValue",
    "ChunkTransferBlockID", "ChunkTransferQueueCurrentBlockCount", "ChunkPartSelector",
    "ChunkScanLineSelector", "ChunkEncoderValue", "ChunkPixelFormat", "ChunkExposureEndLineStatusAll",
};
// Only the lengths of these tables are checked at compile time. A name moved to another position
// would still compile but fill the wrong slot.
constexpr const char* kFloatFeatures[] = {
    "ChunkExposureTime", "ChunkGain", "ChunkBlackLevel", "ChunkTimerValue", "ChunkScan3dCoordinateScale",
    "ChunkScan3dCoordinateOffset", "ChunkScan3dCoordinateReferenceValue", "ChunkScan3dInvalidDataValue",
    "ChunkScan3dAxisMin", "ChunkScan3dAxisMax", "ChunkScan3dTransformValue",
};

// The value of a readable integer, float or enumeration feature (an enumeration gives its
// entry's value: ChunkPixelFormat, the PFNC code). False when the map has no such feature,
// it is not readable, or reading it fails.
template <class T>
bool ReadFeature(GenApi::INodeMap& map, const char* name, T& value) noexcept {
    // The function is noexcept, so an exception leaving this block would end the program. value is
    // written only when the read succeeds.
    try {
        GenApi::INode* node = map.GetNode(name);
        if (!node || !GenApi::IsReadable(node->GetAccessMode())) return false;
        switch (node->GetInterfaceType()) {
        case GenApi::intfIInteger: value = T(GenApi::CIntegerPtr(node)->GetValue()); return true;
        case GenApi::intfIFloat: {
            const double v = GenApi::CFloatPtr(node)->GetValue();
            if constexpr (std::is_integral_v<T>) {
                // An integer slot over a float feature: only values an int64 holds.
                if (!(v >= -9.2e18 && v <= 9.2e18)) return false;
                value = T(std::llround(v));
            } else {
                value = v;
            }
            return true;
        }
        case GenApi::intfIEnumeration: value = T(GenApi::CEnumerationPtr(node)->GetIntValue()); return true;
        default: return false;
        }
    } catch (...) {  // a chunk too short for its register, a formula that fails: not sent
        return false;
    }
}

}  // namespace

ChunkData ChunkData::Parse(const uint8_t* payload, std::size_t size) noexcept {
    // Ties the ID ranges to the array sizes: an ID added at either end without a matching slot
    // count stops the build.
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
                d.crc_ = LoadLe32(data);
                // The chunk's data offset equals the number of payload bytes ahead of the CRC
                // value.
                d.crcCovered_ = start;
            }
        } else if (id == CHUNK_ID_SERIAL_DATA) {
            if (!d.hasSerial_) {
                d.hasSerial_ = true;
                // Only the position is kept; the bytes themselves stay in the payload, which must
                // outlive any use of this offset.
                d.serialOffset_ = start;
                d.serialSize_ = length;
            }
        } else if (const int slot = IntSlotOf(id); slot >= 0) {
            const uint64_t bit = uint64_t(1) << slot;
            // A chunk of another length leaves the bit clear, so a chunk with the same ID nearer
            // the front can still fill the slot.
            if (!(d.presentInts_ & bit) && (length == 8 || length == 4)) {
                d.presentInts_ |= bit;
                // Four-byte values are sign-extended: FF FF FF FF becomes -1, not 4294967295.
                d.ints_[slot] = length == 8 ? int64_t(LoadLe64(data)) : int64_t(int32_t(LoadLe32(data)));
            }
        } else if (const int fslot = FloatSlotOf(id); fslot >= 0) {
            const uint64_t bit = uint64_t(1) << fslot;
            if (!(d.presentFloats_ & bit) && (length == 8 || length == 4)) {
                d.presentFloats_ |= bit;
                if (length == 8) {
                    const uint64_t bits = LoadLe64(data);
                    std::memcpy(&d.floats_[fslot], &bits, 8);
                } else {
                    const uint32_t bits = LoadLe32(data);
                    float f;
                    std::memcpy(&f, &bits, 4);
                    d.floats_[fslot] = f;
                }
            }
        }
    });
    // The callback may already have stored values when the walk fails, so the partly filled object
    // is dropped.
    if (!whole) return ChunkData();
    d.valid_ = true;
    return d;
}

// The payload is used only to check the structure and size the image; values come from the map,
// which must already reflect this same payload. CRC and serial data are not recorded on this path.
ChunkData ChunkData::FromNodeMap(const uint8_t* payload, std::size_t size, GenApi::INodeMap& map) noexcept {
    static_assert(std::size(kIntFeatures) == kIntSlots && std::size(kFloatFeatures) == kFloatSlots);
    ChunkData d;
    // The walk ends at the image chunk, the first one.
    if (!GenApi::WalkChunks(payload, size, GenApi::ChunkTagsBigEndian, [&](uint32_t, std::size_t start, std::size_t length) {
            if (start == 0) {
                d.hasImage_ = true;
                d.imageSize_ = length;
            }
        }))
        return ChunkData();
    d.valid_ = true;
    for (int slot = 0; slot < kIntSlots; ++slot)
        if (ReadFeature(map, kIntFeatures[slot], d.ints_[slot])) d.presentInts_ |= uint64_t(1) << slot;
    for (int slot = 0; slot < kFloatSlots; ++slot)
        if (ReadFeature(map, kFloatFeatures[slot], d.floats_[slot])) d.presentFloats_ |= uint64_t(1) << slot;
    return d;
}

bool ChunkData::Has(ChunkID id) const noexcept {
    if (!valid_) return false;
    if (id == CHUNK_ID_IMAGE) return hasImage_;
    if (id == CHUNK_ID_CRC) return hasCRC_;
    if (id == CHUNK_ID_SERIAL_DATA) return hasSerial_;
    // The shift binds before the mask: with presentInts_ at binary 1001, slot 3 gives 9 >> 3 = 1,
    // so present, while slot 1 gives 4 & 1 = 0.
    if (const int slot = IntSlotOf(id); slot >= 0) return presentInts_ >> slot & 1;
    if (const int slot = FloatSlotOf(id); slot >= 0) return presentFloats_ >> slot & 1;
    return false;
}

}  // namespace Korvantis
