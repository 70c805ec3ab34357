#pragma once
#include <cstddef>
#include <cstdint>

#include "korvantis/Config.h"

namespace Korvantis {

namespace GenApi {
struct INodeMap;
}

// Chunk IDs of the payload trailer the simulated cameras append in chunk mode.
//
// Payload layout (GenICam chunk layout, every number little-endian):
//
//   [chunk 0 data][tag 0][chunk 1 data][tag 1] ... [chunk n data][tag n]
//
//   tag = uint32 chunk ID, uint32 data length in bytes (8 bytes; the length excludes the tag)
//
// The payload is parsed from its end: the last 8 bytes are the tag of the last chunk, its data
// stands right before the tag, the tag of the chunk before it right before that data, and so on
// down to offset 0. Chunk 0 is the image (CHUNK_ID_IMAGE, data = the image bytes, its length the
// image size). The walk must end exactly at offset 0; a length that runs past the start, a
// payload shorter than one tag, or a walk that does not end at 0 makes the whole trailer invalid
// (ChunkData::IsValid() false, every value 0), and nothing outside the payload is ever read.
//
// Values:
//   integer chunks: 8 bytes, int64 (a 4-byte chunk is read as an int32 and sign-extended)
//   float chunks:   8 bytes, IEEE double (a 4-byte chunk is read as a float)
//   CHUNK_ID_CRC:   4 bytes, uint32, CRC-32 (zlib crc32, polynomial 0xEDB88320, initial 0) of
//                   the payload bytes from offset 0 up to the first byte of the CRC chunk's data
//                   (the image and every chunk and tag before it). Cameras put it last.
// A chunk whose length does not fit its kind, and a chunk of an unknown ID, are skipped;
// when an ID occurs twice the last one (nearest the end) counts.
//
// GigE Vision and USB3 Vision cameras lay their chunks out the same way with big-endian tags,
// but their chunk IDs and the encoding of each value are the device's own, known only to its
// GenICam XML. Their values are read through the device node map (FromNodeMap); the IDs
// below then only name the slots that Has() asks about.
enum ChunkID : uint32_t {
    CHUNK_ID_IMAGE = 0x4B430001,
    CHUNK_ID_CRC = 0x4B430002,
    // integer chunks
    CHUNK_ID_FRAME_ID = 0x4B430010,
    CHUNK_ID_OFFSET_X = 0x4B430011,
    CHUNK_ID_OFFSET_Y = 0x4B430012,
    CHUNK_ID_WIDTH = 0x4B430013,
    CHUNK_ID_HEIGHT = 0x4B430014,
    CHUNK_ID_COUNTER_VALUE = 0x4B430015,
    CHUNK_ID_LINE_PITCH = 0x4B430016,
    CHUNK_ID_LINE_STATUS_ALL = 0x4B430017,
    CHUNK_ID_PIXEL_DYNAMIC_RANGE_MAX = 0x4B430018,
    CHUNK_ID_PIXEL_DYNAMIC_RANGE_MIN = 0x4B430019,
    CHUNK_ID_SEQUENCER_SET_ACTIVE = 0x4B43001A,
    CHUNK_ID_STREAM_CHANNEL_ID = 0x4B43001B,
    CHUNK_ID_TIMESTAMP = 0x4B43001C,
    CHUNK_ID_TIMESTAMP_LATCH_VALUE = 0x4B43001D,
    CHUNK_ID_TRANSFER_BLOCK_ID = 0x4B43001E,
    CHUNK_ID_TRANSFER_QUEUE_CURRENT_BLOCK_COUNT = 0x4B43001F,
    CHUNK_ID_PART_SELECTOR = 0x4B430020,
    CHUNK_ID_SCAN_LINE_SELECTOR = 0x4B430021,
    CHUNK_ID_ENCODER_VALUE = 0x4B430022,
    CHUNK_ID_PIXEL_FORMAT = 0x4B430023,                 // int64: the PFNC code
    CHUNK_ID_EXPOSURE_END_LINE_STATUS_ALL = 0x4B430024,
    // float chunks
    CHUNK_ID_EXPOSURE_TIME = 0x4B430040,                // microseconds
    CHUNK_ID_GAIN = 0x4B430041,                         // dB
    CHUNK_ID_BLACK_LEVEL = 0x4B430042,
    CHUNK_ID_TIMER_VALUE = 0x4B430043,
    CHUNK_ID_SCAN3D_COORDINATE_SCALE = 0x4B430044,
    CHUNK_ID_SCAN3D_COORDINATE_OFFSET = 0x4B430045,
    CHUNK_ID_SCAN3D_COORDINATE_REFERENCE_VALUE = 0x4B430046,
    CHUNK_ID_SCAN3D_INVALID_DATA_VALUE = 0x4B430047,
    CHUNK_ID_SCAN3D_AXIS_MIN = 0x4B430048,
    CHUNK_ID_SCAN3D_AXIS_MAX = 0x4B430049,
    CHUNK_ID_SCAN3D_TRANSFORM_VALUE = 0x4B43004A,
    // variable-length chunk, kept as bytes (not interpreted)
    CHUNK_ID_SERIAL_DATA = 0x4B430060,
};

// Bytes of a chunk tag.
inline constexpr std::size_t kChunkTagSize = 8;

// The chunk values of one image. A getter gives 0 for a chunk the camera did not send (and for
// every chunk when the trailer is invalid or the image has none); Has() tells the two apart.
class KORVANTIS_API ChunkData {
public:
    ChunkData() = default;

    // Parses a payload in the layout above. Never throws and never reads outside [payload,
    // payload + size); an invalid trailer gives an object with IsValid() false.
    static ChunkData Parse(const uint8_t* payload, std::size_t size) noexcept;

    // The chunk values of a payload with big-endian tags and the device's own chunk IDs,
    // read from the standard chunk features of map (ChunkFrameID, ChunkTimestamp, ChunkWidth,
    // ChunkPixelFormat, ChunkExposureTime, ChunkGain, ... one per getter, named like it),
    // whose chunk ports must have this payload attached (GenApi::CChunkAdapter). A feature
    // the map lacks, or that is not readable (its chunk is not in the payload), leaves its
    // value 0 and Has() false for it; a selected feature (ChunkGain under ChunkGainSelector)
    // is read at the selector's current value. Valid when the trailer walks to offset 0; the
    // image chunk is the first one (at offset 0). The device's CRC chunk is not read: HasCRC()
    // is false. Never throws and never reads outside [payload, payload + size).
    static ChunkData FromNodeMap(const uint8_t* payload, std::size_t size, GenApi::INodeMap& map) noexcept;

    // The trailer parsed and had the layout above.
    bool IsValid() const noexcept { return valid_; }
    // The camera sent this chunk (false for every ID when the trailer is invalid).
    bool Has(ChunkID id) const noexcept;

    // Image chunk: where the image bytes stand in the payload (offset 0) and how long they are.
    std::size_t GetImageSize() const noexcept { return imageSize_; }
    // CRC chunk: the stored CRC and the number of payload bytes it covers.
    bool HasCRC() const noexcept { return hasCRC_; }
    uint32_t GetCRC() const noexcept { return crc_; }
    std::size_t GetCRCCoveredSize() const noexcept { return crcCovered_; }

    int64_t GetFrameID() const noexcept { return ints_[kFrameID]; }
    int64_t GetOffsetX() const noexcept { return ints_[kOffsetX]; }
    int64_t GetOffsetY() const noexcept { return ints_[kOffsetY]; }
    int64_t GetWidth() const noexcept { return ints_[kWidth]; }
    int64_t GetHeight() const noexcept { return ints_[kHeight]; }
    int64_t GetCounterValue() const noexcept { return ints_[kCounterValue]; }
    int64_t GetLinePitch() const noexcept { return ints_[kLinePitch]; }
    int64_t GetLineStatusAll() const noexcept { return ints_[kLineStatusAll]; }
    int64_t GetPixelDynamicRangeMax() const noexcept { return ints_[kPixelDynamicRangeMax]; }
    int64_t GetPixelDynamicRangeMin() const noexcept { return ints_[kPixelDynamicRangeMin]; }
    int64_t GetSequencerSetActive() const noexcept { return ints_[kSequencerSetActive]; }
    int64_t GetStreamChannelID() const noexcept { return ints_[kStreamChannelID]; }
    int64_t GetTimestamp() const noexcept { return ints_[kTimestamp]; }
    int64_t GetTimestampLatchValue() const noexcept { return ints_[kTimestampLatchValue]; }
    int64_t GetTransferBlockID() const noexcept { return ints_[kTransferBlockID]; }
    int64_t GetTransferQueueCurrentBlockCount() const noexcept { return ints_[kTransferQueueCurrentBlockCount]; }
    int64_t GetPartSelector() const noexcept { return ints_[kPartSelector]; }
    int64_t GetScanLineSelector() const noexcept { return ints_[kScanLineSelector]; }
    int64_t GetEncoderValue() const noexcept { return ints_[kEncoderValue]; }
    int64_t GetPixelFormat() const noexcept { return ints_[kPixelFormat]; }
    int64_t GetExposureEndLineStatusAll() const noexcept { return ints_[kExposureEndLineStatusAll]; }

    double GetExposureTime() const noexcept { return floats_[kExposureTime]; }
    double GetGain() const noexcept { return floats_[kGain]; }
    double GetBlackLevel() const noexcept { return floats_[kBlackLevel]; }
    double GetTimerValue() const noexcept { return floats_[kTimerValue]; }
    double GetScan3dCoordinateScale() const noexcept { return floats_[kScan3dCoordinateScale]; }
    double GetScan3dCoordinateOffset() const noexcept { return floats_[kScan3dCoordinateOffset]; }
    double GetScan3dCoordinateReferenceValue() const noexcept { return floats_[kScan3dCoordinateReferenceValue]; }
    double GetScan3dInvalidDataValue() const noexcept { return floats_[kScan3dInvalidDataValue]; }
    double GetScan3dAxisMin() const noexcept { return floats_[kScan3dAxisMin]; }
    double GetScan3dAxisMax() const noexcept { return floats_[kScan3dAxisMax]; }
    double GetScan3dTransformValue() const noexcept { return floats_[kScan3dTransformValue]; }

    // Serial data chunk: offset of its bytes in the payload and their number (0, 0 if absent).
    std::size_t GetSerialDataOffset() const noexcept { return serialOffset_; }
    std::size_t GetSerialDataSize() const noexcept { return serialSize_; }

private:
    enum IntSlot {
        kFrameID, kOffsetX, kOffsetY, kWidth, kHeight, kCounterValue, kLinePitch, kLineStatusAll,
        kPixelDynamicRangeMax, kPixelDynamicRangeMin, kSequencerSetActive, kStreamChannelID,
        kTimestamp, kTimestampLatchValue, kTransferBlockID, kTransferQueueCurrentBlockCount,
        kPartSelector, kScanLineSelector, kEncoderValue, kPixelFormat, kExposureEndLineStatusAll,
        kIntSlots
    };
    enum FloatSlot {
        kExposureTime, kGain, kBlackLevel, kTimerValue, kScan3dCoordinateScale,
        kScan3dCoordinateOffset, kScan3dCoordinateReferenceValue, kScan3dInvalidDataValue,
        kScan3dAxisMin, kScan3dAxisMax, kScan3dTransformValue, kFloatSlots
    };

    bool valid_ = false;
    bool hasCRC_ = false;
    uint32_t crc_ = 0;
    std::size_t crcCovered_ = 0;
    std::size_t imageSize_ = 0;
    std::size_t serialOffset_ = 0;
    std::size_t serialSize_ = 0;
    uint64_t presentInts_ = 0;     // bit per IntSlot
    uint64_t presentFloats_ = 0;   // bit per FloatSlot
    bool hasImage_ = false;
    bool hasSerial_ = false;
    int64_t ints_[kIntSlots] = {};
    double floats_[kFloatSlots] = {};
};

}  // namespace Korvantis
