// Chunk data of an image, read by the exact name of its chunk feature.
#include <cstring>
#include <string>

#include "ImagesC.h"

using namespace korvc;

namespace {

using IntGetter = int64_t (Korvantis::ChunkData::*)() const noexcept;
using FloatGetter = double (Korvantis::ChunkData::*)() const noexcept;

template <class Getter>
struct Chunk {
    constexpr Chunk(const char* n, Getter g) : name(n), length(std::char_traits<char>::length(n)), get(g) {}
    const char* name;
    size_t length;  // compared first: most names differ in length
    Getter get;     // null: the name is known but carries no value to read
};

// Compared in this order; the first equal name decides.
constexpr Chunk<IntGetter> kIntChunks[] = {
    {"ChunkImage", nullptr},
    {"ChunkCRC", nullptr},
    {"ChunkFrameID", &Korvantis::ChunkData::GetFrameID},
    {"ChunkOffsetX", &Korvantis::ChunkData::GetOffsetX},
    {"ChunkOffsetY", &Korvantis::ChunkData::GetOffsetY},
    {"ChunkWidth", &Korvantis::ChunkData::GetWidth},
    {"ChunkHeight", &Korvantis::ChunkData::GetHeight},
    {"ChunkCounterValue", &Korvantis::ChunkData::GetCounterValue},
    {"ChunkLinePitch", &Korvantis::ChunkData::GetLinePitch},
    {"ChunkLineStatusAll", &Korvantis::ChunkData::GetLineStatusAll},
    {"ChunkPixelDynamicRangeMax", &Korvantis::ChunkData::GetPixelDynamicRangeMax},
    {"ChunkPixelDynamicRangeMin", &Korvantis::ChunkData::GetPixelDynamicRangeMin},
    {"ChunkSequencerSetActive", &Korvantis::ChunkData::GetSequencerSetActive},
    {"ChunkStreamChannelID", &Korvantis::ChunkData::GetStreamChannelID},
    {"ChunkTimestamp", &Korvantis::ChunkData::GetTimestamp},
    {"ChunkTimestampLatchValue", &Korvantis::ChunkData::GetTimestampLatchValue},
    {"ChunkTransferBlockID", &Korvantis::ChunkData::GetTransferBlockID},
    {"ChunkTransferQueueCurrentBlockCount", &Korvantis::ChunkData::GetTransferQueueCurrentBlockCount},
    {"ChunkPartSelector", &Korvantis::ChunkData::GetPartSelector},
    {"ChunkScanLineSelector", &Korvantis::ChunkData::GetScanLineSelector},
    {"ChunkEncoderValue", &Korvantis::ChunkData::GetEncoderValue},
};

constexpr Chunk<FloatGetter> kFloatChunks[] = {
    {"ChunkExposureTime", &Korvantis::ChunkData::GetExposureTime},
    {"ChunkGain", &Korvantis::ChunkData::GetGain},
    {"ChunkBlackLevel", &Korvantis::ChunkData::GetBlackLevel},
    {"ChunkTimerValue", &Korvantis::ChunkData::GetTimerValue},
    {"ChunkScan3dCoordinateScale", &Korvantis::ChunkData::GetScan3dCoordinateScale},
    {"ChunkScan3dCoordinateOffset", &Korvantis::ChunkData::GetScan3dCoordinateOffset},
    {"ChunkScan3dCoordinateReferenceValue", &Korvantis::ChunkData::GetScan3dCoordinateReferenceValue},
    {"ChunkScan3dInvalidDataValue", &Korvantis::ChunkData::GetScan3dInvalidDataValue},
    {"ChunkScan3dAxisMin", &Korvantis::ChunkData::GetScan3dAxisMin},
    {"ChunkScan3dAxisMax", &Korvantis::ChunkData::GetScan3dAxisMax},
    {"ChunkScan3dTransformValue", &Korvantis::ChunkData::GetScan3dTransformValue},
};

// Reads the chunk of that name into *pValue. An unknown name is answered with
// KORV_ERR_INVALID_PARAMETER directly, not raised: it is neither logged nor kept as the last
// error. Every other failure takes the frame's road.
template <class Value, class Getter, size_t N>
_korvError ReadChunk(const Chunk<Getter> (&chunks)[N], korvImage hImage, const char* pName, Value* pValue) {
    _korvError unknownName = KORV_ERR_SUCCESS;
    const _korvError result = Frame([&] {
        CheckNullHandle(hImage);
        CheckNullParam(pName);
        CheckNullParam(pValue);
        checkObjectType(KIND_IMAGE, Record(hImage));
        const size_t length = std::strlen(pName);
        for (const Chunk<Getter>& chunk : chunks) {
            if (chunk.length != length || std::memcmp(chunk.name, pName, length) != 0) continue;
            if (chunk.get) *pValue = (ImagePtrOf(hImage)->GetChunkData().*chunk.get)();
            return;
        }
        unknownName = KORV_ERR_INVALID_PARAMETER;
    });
    return result != KORV_ERR_SUCCESS ? result : unknownName;
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvImageChunkDataGetIntValue(korvImage hImage, const char* pName, int64_t* pValue) {
    return ReadChunk(kIntChunks, hImage, pName, pValue);
}

KORVANTISC_API _korvError korvImageChunkDataGetFloatValue(korvImage hImage, const char* pName, double* pValue) {
    return ReadChunk(kFloatChunks, hImage, pName, pValue);
}

}  // extern "C"
