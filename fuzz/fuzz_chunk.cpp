// libFuzzer target of the chunk-data readers: any payload parses without reading outside it, and
// what a valid parse reports lies inside the payload. Both layouts: the simulated cameras' own
// (ChunkData::Parse) and a GigE Vision camera's, attached to a node map whose chunk features
// read it (ChunkData::FromNodeMap).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "korvantis/ChunkData.h"
#include "korvantis/Exception.h"
#include "korvgenapi/GenApi.h"

namespace {

using namespace Korvantis::GenApi;

// Chunk features over chunks of fixed IDs, of every width and byte order a camera uses.
const char* kXml = R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="FuzzChunks" VendorName="Korvantis" StandardNameSpace="GEV" SchemaMajorVersion="1"
  SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0" ToolTip=""
  ProductGuid="00000000-0000-0000-0000-000000000005" VersionGuid="00000000-0000-0000-0000-000000000006"
  xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Category Name="Root"><pFeature>ChunkFrameID</pFeature></Category>
  <IntReg Name="ChunkFrameID"><Address>0</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>FramePort</pPort>
    <Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>
  <Port Name="FramePort"><ChunkID>8002</ChunkID></Port>
  <Float Name="ChunkExposureTime"><pValue>ExposureReg</pValue></Float>
  <FloatReg Name="ExposureReg"><Address>4</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>InfoPort</pPort>
    <Endianess>LittleEndian</Endianess></FloatReg>
  <MaskedIntReg Name="ChunkWidth"><Address>8</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>InfoPort</pPort>
    <LSB>0</LSB><MSB>15</MSB><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></MaskedIntReg>
  <Port Name="InfoPort"><ChunkID>8009</ChunkID></Port>
  <Port Name="Device"/>
</RegisterDescription>
)";

INodeMap& Map() {
    static std::unique_ptr<INodeMap> map = CNodeMapFactory::FromXml(kXml, "Device");
    return *map;
}

void Device(const std::vector<uint8_t>& payload) {
    CChunkAdapter adapter(&Map());
    try {
        adapter.AttachBuffer(payload.data(), int64_t(payload.size()));
    } catch (const Korvantis::Exception&) {  // a malformed trailer
    }
    const Korvantis::ChunkData d = Korvantis::ChunkData::FromNodeMap(payload.data(), payload.size(), Map());
    if (!d.IsValid()) {
        if (d.GetFrameID() != 0 || d.GetExposureTime() != 0.0 || d.Has(Korvantis::CHUNK_ID_WIDTH)) std::abort();
        return;
    }
    if (d.GetImageSize() + Korvantis::kChunkTagSize > payload.size() || d.HasCRC()) std::abort();
    volatile double sink = double(d.GetFrameID()) + d.GetExposureTime() + double(d.GetWidth());
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A copy of exactly 'size' bytes, so that AddressSanitizer sees any read past the payload.
    std::vector<uint8_t> payload(data, data + size);
    Device(payload);
    const Korvantis::ChunkData d = Korvantis::ChunkData::Parse(payload.data(), payload.size());
    if (!d.IsValid()) {
        if (d.GetFrameID() != 0 || d.GetGain() != 0.0 || d.HasCRC() || d.Has(Korvantis::CHUNK_ID_WIDTH)) std::abort();
        return 0;
    }
    if (d.GetImageSize() + Korvantis::kChunkTagSize > size) std::abort();
    if (d.HasCRC() && d.GetCRCCoveredSize() + 4 + Korvantis::kChunkTagSize > size) std::abort();
    if (d.GetSerialDataOffset() + d.GetSerialDataSize() > size) std::abort();
    volatile uint64_t sink = uint64_t(d.GetFrameID()) + uint64_t(d.GetWidth()) + uint64_t(d.GetTimestamp()) +
                             uint64_t(d.GetEncoderValue());
    volatile double fsink = d.GetExposureTime() + d.GetScan3dTransformValue();
    (void)sink;
    (void)fsink;
    return 0;
}
