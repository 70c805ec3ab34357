// Chunk and event data reach the features of ports with a ChunkID or an EventID.
#include <vector>

#include "TestDevice.h"
#include "korvantis/ChunkData.h"
#include "korvgenapi/Adapters.h"

using namespace genapi_test;

namespace {

// A payload: image bytes and chunks, each followed by its tag in the given byte order.
class Payload {
public:
    explicit Payload(EChunkTagOrder order) : order_(order) {}
    Payload& Chunk(uint32_t id, std::vector<uint8_t> data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        Tag(id);
        Tag(static_cast<uint32_t>(data.size()));
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    void Tag(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(order_ == ChunkTagsBigEndian ? v >> (24 - 8 * i) : v >> (8 * i)));
    }
    EChunkTagOrder order_;
};

std::vector<uint8_t> LE(uint64_t v, int n) {
    std::vector<uint8_t> b;
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
}

std::vector<uint8_t> BE(uint64_t v, int n) {
    std::vector<uint8_t> b;
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
}

std::unique_ptr<INodeMap> Basler() {
    return CNodeMapFactory::FromFile(std::string(KORV_GENICAM_XML_DIR) + "/Basler-acA1300-60gm.xml");
}

constexpr uint32_t kTimestampChunk = 0xc91613db, kExposureChunk = 0xef86b3e0;

}  // namespace

TEST(ChunkAdapter, ChunkFeaturesReadTheAttachedImagesChunks) {
    Counter onTimestamp(nullptr);  // outlives the map
    auto map = Basler();
    CMemoryPort device(16);
    map->Connect(&device);  // binds the device's port, not the chunk ports
    CIntegerPtr timestamp = map->GetNode("ChunkTimestamp");
    CFloatPtr exposure = map->GetNode("ChunkExposureTime");
    std::string msg;
    EXPECT_EQ(CodeOf([&] { timestamp->GetValue(); }, &msg), -2006);
    EXPECT_FALSE(IsReadable(timestamp));

    map->GetNode("ChunkTimestamp")->RegisterCallback(&onTimestamp);
    CChunkAdapter adapter(map.get());
    Payload first(ChunkTagsBigEndian);
    first.Chunk(1, std::vector<uint8_t>(64, 7))  // the image
        .Chunk(kTimestampChunk, LE(0x1122334455667788, 8))
        .Chunk(kExposureChunk, LE(1500, 4));
    EXPECT_TRUE(adapter.CheckBufferLayout(first.bytes.data(), int64_t(first.bytes.size())));
    adapter.AttachBuffer(first.bytes.data(), int64_t(first.bytes.size()));
    EXPECT_EQ(timestamp->GetValue(), 0x1122334455667788);
    EXPECT_DOUBLE_EQ(exposure->GetValue(), 1500.0);
    EXPECT_EQ(onTimestamp.calls, 1);

    // The next image's values; a repeated ID counts nearest the end.
    Payload second(ChunkTagsBigEndian);
    second.Chunk(1, std::vector<uint8_t>(8, 0)).Chunk(kTimestampChunk, LE(5, 8)).Chunk(kTimestampChunk, LE(6, 8));
    adapter.AttachBuffer(second.bytes.data(), int64_t(second.bytes.size()));
    EXPECT_EQ(timestamp->GetValue(), 6);
    EXPECT_EQ(onTimestamp.calls, 2);
    EXPECT_EQ(CodeOf([&] { exposure->GetValue(); }), -2006);  // this image has none

    adapter.DetachBuffer();
    EXPECT_EQ(CodeOf([&] { timestamp->GetValue(); }), -2006);

    // A damaged trailer is refused and leaves nothing attached.
    std::vector<uint8_t> broken = first.bytes;
    broken[broken.size() - 1] = 0xFF;  // the last chunk's length runs past the start
    EXPECT_FALSE(adapter.CheckBufferLayout(broken.data(), int64_t(broken.size())));
    adapter.AttachBuffer(first.bytes.data(), int64_t(first.bytes.size()));
    EXPECT_EQ(CodeOf([&] { adapter.AttachBuffer(broken.data(), int64_t(broken.size())); }), -2003);
    EXPECT_EQ(CodeOf([&] { timestamp->GetValue(); }), -2006);
    EXPECT_EQ(CodeOf([&] { adapter.AttachBuffer(nullptr, 8); }), -2003);
    CChunkAdapter unattached;
    EXPECT_EQ(CodeOf([&] { unattached.AttachBuffer(first.bytes.data(), int64_t(first.bytes.size())); }), -2006);
}

// The simulated cameras' payloads differ only in the tags' byte order: one walk reads both,
// and the adapter answers what ChunkData parses.
TEST(ChunkAdapter, LittleEndianTagsOfTheSimulatedCameras) {
    auto map = CNodeMapFactory::FromXml(R"(<RegisterDescription>
      <Integer Name="ChunkTimestamp"><pValue>TimestampReg</pValue></Integer>
      <IntReg Name="TimestampReg"><Address>0</Address><Length>8</Length><AccessMode>RO</AccessMode>
        <pPort>TimestampPort</pPort><Cachable>NoCache</Cachable></IntReg>
      <Port Name="TimestampPort"><ChunkID>0x4B43001C</ChunkID></Port>
    </RegisterDescription>)");
    Payload p(ChunkTagsLittleEndian);
    p.Chunk(Korvantis::CHUNK_ID_IMAGE, std::vector<uint8_t>(32, 1)).Chunk(Korvantis::CHUNK_ID_TIMESTAMP, LE(987654321, 8));
    const auto parsed = Korvantis::ChunkData::Parse(p.bytes.data(), p.bytes.size());
    ASSERT_TRUE(parsed.IsValid());
    CChunkAdapter adapter(map.get(), ChunkTagsLittleEndian);
    adapter.AttachBuffer(p.bytes.data(), int64_t(p.bytes.size()));
    EXPECT_EQ(CIntegerPtr(map->GetNode("ChunkTimestamp"))->GetValue(), parsed.GetTimestamp());
    EXPECT_FALSE(CChunkAdapter(map.get()).CheckBufferLayout(p.bytes.data(), int64_t(p.bytes.size())));
}

TEST(EventAdapter, EventFeaturesReadTheLastEventOfTheirID) {
    auto map = Basler();
    CIntegerPtr frame = map->GetNode("ExposureEndEventFrameID"), stamp = map->GetNode("ExposureEndEventTimestamp");
    std::string msg;
    EXPECT_EQ(CodeOf([&] { stamp->GetValue(); }, &msg), -2006);

    CEventAdapter adapter(map.get());
    // reserved, event ID, stream channel, block ID, timestamp (big-endian, as the device sends it)
    std::vector<uint8_t> record = BE(0, 2);
    for (const auto& part : {BE(0x0004, 2), BE(0, 2), BE(42, 2), BE(0x0102030405060708, 8)})
        record.insert(record.end(), part.begin(), part.end());
    EXPECT_TRUE(adapter.DeliverEvent(0x0004, record.data(), int64_t(record.size())));
    record[7] = 43;
    EXPECT_EQ(frame->GetValue(), 42);  // a copy: the caller's bytes may change
    EXPECT_EQ(stamp->GetValue(), 0x0102030405060708);
    EXPECT_TRUE(adapter.DeliverEvent(0x0004, record.data(), int64_t(record.size())));
    EXPECT_EQ(frame->GetValue(), 43);
    EXPECT_EQ(CodeOf([&] { adapter.DeliverEvent(0x0004, record.data(), 4); frame->GetValue(); }), -2004);  // too short
    EXPECT_FALSE(adapter.DeliverEvent(0x7777, record.data(), int64_t(record.size())));
    EXPECT_EQ(CodeOf([&] { adapter.DeliverEvent(0x0004, nullptr, 4); }), -2003);
}
