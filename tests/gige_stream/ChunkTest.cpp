// Images whose chunk trailer carries a real camera's chunk IDs (big-endian GigE Vision tags):
// the receiver hands them over in the device's chunk layout, the chunk binding attaches each
// one to a device node map loaded from that camera's XML, and every image keeps its own values.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraChunks.h"
#include "GvspSender.h"
#include "Sink.h"
#include "gige/GigeStreamReceiver.h"
#include "korvantis/Exception.h"
#include "system/ChunkBinding.h"

using namespace Korvantis;
using namespace Korvantis::GenApi;
using namespace Korvantis::gige;
using gvsptest::Bytes;
using gvsptest::CameraChunks;
using gvsptest::FrameScript;

namespace {

struct ChunkLoop {
    static constexpr uint32_t kPacketSize = 1500;
    ChunkLoop() : sink(8, 64 * 1024), map(gvsptest::LoadMap("Basler-a2A2600-20gmBAS.xml", port)), binding(map.get()) {
        GigeStreamOptions o;
        o.localAddress = INADDR_LOOPBACK;
        o.sourceAddress = INADDR_LOOPBACK;
        o.gvsp.packetSize = kPacketSize;
        o.gvsp.bufferSize = sink.BufferSize();
        o.gvsp.resend = false;
        o.gvsp.resendTimeoutMs = 20;
        receiver = std::make_unique<GigeStreamReceiver>(sink, o, nullptr);
        sender = std::make_unique<gvsptest::GvspSender>(receiver->LocalPort(), kPacketSize);
        receiver->Start();
    }
    ~ChunkLoop() {
        receiver->Stop();
        sender.reset();
    }
    // Sends frames and waits for all of them.
    std::vector<gvsptest::Delivered> Receive(const std::vector<FrameScript>& scripts) {
        for (const FrameScript& s : scripts) sender->Send(s);
        EXPECT_TRUE(sink.WaitFor(scripts.size()));
        frames = sink.Frames();
        return frames;
    }
    // The image over a delivered frame's bytes, as the stream hands it out: attached to the
    // map at retrieval, detached when it goes back.
    ImagePtr Retrieve(gvsptest::Delivered& frame) {
        detail::StreamBufferInfo info = frame.info;
        info.buffer = frame.bytes.data();
        info.bufferSize = frame.bytes.size();
        const void* owner = &frame;
        const ChunkData chunks = binding.Attach(owner, info);
        return detail::MakeStreamImage(info, [this, owner] { binding.Release(owner); }, &chunks);
    }
    bool MapReadable(const char* feature) { return IsReadable(map->GetNode(feature)->GetAccessMode()); }

    gvsptest::TestSink sink;
    gvsptest::ZeroPort port;
    std::unique_ptr<INodeMap> map;
    detail::ChunkBinding binding;
    std::unique_ptr<GigeStreamReceiver> receiver;
    std::unique_ptr<gvsptest::GvspSender> sender;
    std::vector<gvsptest::Delivered> frames;
};

FrameScript WithChunks(uint64_t block, const CameraChunks& c) {
    FrameScript s;
    s.blockId = block;
    s.chunks = true;
    s.chunkTail = c.Tail(std::size_t(s.width) * s.height);
    return s;
}

}  // namespace

TEST(DeviceChunks, EachImageKeepsItsCamerasChunkValuesAndTheMapReadsTheLastOne) {
    ChunkLoop loop;
    CameraChunks first, second;
    second.frameId = 42;
    second.timestamp = 0x0000009876543210;
    second.exposureUs = 12500;
    second.gainFactor = 1 << 16;
    second.offsetX = 4;
    auto frames = loop.Receive({WithChunks(1, first), WithChunks(2, second)});
    ASSERT_EQ(frames.size(), 2u);
    for (const auto& f : frames) {
        EXPECT_TRUE(f.info.hasChunkData);
        EXPECT_TRUE(f.info.deviceChunkIDs);
        EXPECT_FALSE(f.info.incomplete);
        EXPECT_EQ(f.info.payloadType, PAYLOAD_TYPE_CHUNK_DATA);
        EXPECT_EQ(f.info.imageDataSize, 64u * 48u);
        EXPECT_EQ(f.info.payloadSize, 64u * 48u + first.Tail(0).size());
    }

    ImagePtr a = loop.Retrieve(loop.frames[0]);
    ImagePtr b = loop.Retrieve(loop.frames[1]);
    const struct {
        const ImagePtr& image;
        const CameraChunks& sent;
    } cases[] = {{a, first}, {b, second}};
    for (const auto& c : cases) {
        const ChunkData& d = c.image->GetChunkData();
        EXPECT_EQ(c.image->GetStatus(), IMAGE_NO_ERROR);
        EXPECT_EQ(c.image->GetChunkLayoutID(), 7u);
        ASSERT_TRUE(d.IsValid());
        EXPECT_EQ(d.GetImageSize(), 64u * 48u);
        EXPECT_EQ(d.GetFrameID(), int64_t(c.sent.frameId));
        EXPECT_EQ(d.GetTimestamp(), int64_t(c.sent.timestamp));
        EXPECT_DOUBLE_EQ(d.GetExposureTime(), double(c.sent.exposureUs));
        EXPECT_NEAR(d.GetGain(), 20 * std::log10(c.sent.gainFactor / 65536.0), 1e-9);
        EXPECT_EQ(d.GetOffsetX(), c.sent.offsetX);
        EXPECT_EQ(d.GetOffsetY(), c.sent.offsetY);
        EXPECT_EQ(d.GetWidth(), c.sent.width);
        EXPECT_EQ(d.GetHeight(), c.sent.height);
        EXPECT_EQ(d.GetPixelDynamicRangeMax(), c.sent.rangeMax);
        EXPECT_EQ(d.GetPixelFormat(), int64_t(c.sent.pfnc));
        EXPECT_EQ(d.GetLineStatusAll(), int64_t(c.sent.lineStatus));
        EXPECT_TRUE(d.Has(CHUNK_ID_FRAME_ID));
        EXPECT_TRUE(d.Has(CHUNK_ID_GAIN));
        // The XML has no such features; its CRC16 chunk is of an algorithm no public source gives.
        EXPECT_FALSE(d.Has(CHUNK_ID_BLACK_LEVEL));
        EXPECT_FALSE(d.Has(CHUNK_ID_ENCODER_VALUE));
        EXPECT_FALSE(c.image->HasCRC());
        EXPECT_FALSE(c.image->CheckCRC());
    }

    // The map reads the image retrieved last; releasing an older one leaves it so.
    EXPECT_EQ(CIntegerPtr(loop.map->GetNode("ChunkFrameID"))->GetValue(), 42);
    EXPECT_DOUBLE_EQ(CFloatPtr(loop.map->GetNode("ChunkExposureTime"))->GetValue(), 12500.0);
    a->Release();
    EXPECT_EQ(CIntegerPtr(loop.map->GetNode("ChunkOffsetX"))->GetValue(), 4);
    // Once it goes back, its buffer is no longer read: the chunk features are not available.
    b->Release();
    EXPECT_FALSE(loop.MapReadable("ChunkFrameID"));
    try {
        CIntegerPtr(loop.map->GetNode("ChunkFrameID"))->GetValue();
        ADD_FAILURE() << "a chunk read after the image went back";
    } catch (const Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_GENICAM_ACCESS);
    }
    // The images keep their snapshots.
    EXPECT_EQ(a->GetChunkData().GetFrameID(), 41);
    EXPECT_EQ(b->GetChunkData().GetFrameID(), 42);
}

TEST(DeviceChunks, BadTrailersAndIncompleteFramesAttachNothing) {
    const std::size_t image = 64 * 48;
    const Bytes good = CameraChunks{}.Tail(image);
    Bytes pastStart = good;  // the last chunk claims more bytes than the payload holds
    gvsptest::Put32(pastStart, pastStart.size() - 4, 0x7FFFFFF0);
    Bytes shortImage = good;  // the image chunk's tag claims fewer bytes than the image
    gvsptest::Put32(shortImage, 4, uint32_t(image - 8));
    const struct Case {
        const char* name;
        Bytes tail;
        bool dropPayload;
        ImageStatus status;
    } cases[] = {
        {"length past the start", pastStart, false, IMAGE_CHUNK_DATA_INVALID},
        {"junk tail", Bytes{1, 2, 3, 4, 5}, false, IMAGE_CHUNK_DATA_INVALID},
        {"image chunk shorter than the image", shortImage, false, IMAGE_CHUNK_DATA_INVALID},
        {"a payload packet lost", good, true, IMAGE_MISSING_PACKETS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkLoop loop;
        FrameScript bad;
        bad.blockId = 2;
        bad.chunks = true;
        bad.chunkTail = c.tail;
        if (c.dropPayload) bad.drop = {2};
        auto frames = loop.Receive({WithChunks(1, CameraChunks{}), bad});
        ASSERT_EQ(frames.size(), 2u);
        ImagePtr before = loop.Retrieve(loop.frames[0]);
        ASSERT_TRUE(loop.MapReadable("ChunkFrameID"));
        ImagePtr image = loop.Retrieve(loop.frames[1]);
        EXPECT_EQ(image->GetStatus(), c.status);
        EXPECT_FALSE(image->GetChunkData().IsValid());
        EXPECT_EQ(image->GetChunkData().GetFrameID(), 0);
        EXPECT_FALSE(image->GetChunkData().Has(CHUNK_ID_FRAME_ID));
        // The map shows neither this image's trailer nor the older image's chunks in its place.
        EXPECT_FALSE(loop.MapReadable("ChunkFrameID")) << "the map still reads the older image";
        EXPECT_EQ(before->GetChunkData().GetFrameID(), 41);
    }
}
