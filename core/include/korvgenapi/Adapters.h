#pragma once
// Chunk and event data for node maps: the Port nodes of a description that carry a ChunkID
// or an EventID are not the device's port; they read the chunk of that ID in the image
// attached to the map, or the data of the last event of that ID.
//
//   CChunkAdapter chunks(map.get());               // GigE Vision / USB3 Vision tag order
//   chunks.AttachBuffer(payload, payloadSize);      // per delivered image
//   CFloatPtr(map->GetNode("ChunkExposureTime"))->GetValue();
//   chunks.DetachBuffer();                          // before the buffer is reused
//
//   CEventAdapter events(map.get());
//   events.DeliverEvent(0x9001, eventBytes, eventSize);
//   CIntegerPtr(map->GetNode("EventFrameStartTimestamp"))->GetValue();
//
// Until data of its ID is attached (or delivered), a chunk (event) port is not available:
// the features over it are not readable, reading them fails with KORV_ERR_GENICAM_ACCESS
// (-2006), and so does reading the port itself. A read past the end of the chunk or event
// data fails with KORV_ERR_GENICAM_OUT_OF_RANGE (-2004). The ports are read-only.
// Connect(IPort*) without a name binds the device's ports only; Connect(port, name) may still
// bind a chunk or event port to an IPort of the caller's, which then serves it instead.
//
// Attaching and delivering take the node map's lock, invalidate the nodes that read those
// ports and fire their callbacks (after the lock is released), like a write.
#include <cstddef>
#include <cstdint>

#include "korvantis/Config.h"
#include "korvgenapi/INodeMap.h"

namespace Korvantis::GenApi {

// Byte order of the chunk ID and length that follow every chunk's data.
enum EChunkTagOrder : int32_t {
    ChunkTagsBigEndian = 0,     // GigE Vision and USB3 Vision
    ChunkTagsLittleEndian = 1,  // the simulated cameras' payloads (korvantis/ChunkData.h)
};

// Bytes of a chunk tag: a 4-byte chunk ID and the 4-byte length of the data before it.
inline constexpr std::size_t kChunkTagBytes = 8;

// Walks the chunks of a payload laid out as
//
//   [data 0][tag 0][data 1][tag 1] ... [data n][tag n]
//
// from its end: the last 8 bytes are the tag of the last chunk, its data stands right before
// the tag, the previous chunk's tag right before that, down to offset 0. Calls
// visit(id, offset, length) for each chunk, the last one first. Returns true when the walk
// ends exactly at offset 0; false when the payload is shorter than one tag or a length runs
// past the start (visit has then seen the chunks after the fault). Never reads outside
// [payload, payload + size).
template <class Visit>
bool WalkChunks(const uint8_t* payload, std::size_t size, EChunkTagOrder order, Visit&& visit) {
    if (!payload || size < kChunkTagBytes) return false;
    const auto u32 = [order](const uint8_t* p) {
        return order == ChunkTagsBigEndian
                   ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3])
                   : uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    std::size_t end = size;
    while (end > 0) {
        if (end < kChunkTagBytes) return false;
        const uint8_t* tag = payload + end - kChunkTagBytes;
        const uint32_t id = u32(tag), length = u32(tag + 4);
        const std::size_t dataEnd = end - kChunkTagBytes;
        if (length > dataEnd) return false;
        visit(id, dataEnd - length, static_cast<std::size_t>(length));
        end = dataEnd - length;
    }
    return true;
}

// Attaches an image's chunk data to a node map.
class KORVANTIS_API CChunkAdapter {
public:
    explicit CChunkAdapter(INodeMap* pNodeMap = nullptr, EChunkTagOrder Order = ChunkTagsBigEndian);
    ~CChunkAdapter();
    CChunkAdapter(const CChunkAdapter&) = delete;
    CChunkAdapter& operator=(const CChunkAdapter&) = delete;

    // The map whose chunk ports the adapter serves (a map of CNodeMapFactory; -2003 for any
    // other). Attaching another map detaches the buffer from the previous one.
    void AttachNodeMap(INodeMap* pNodeMap);
    void DetachNodeMap();

    // True when the payload's trailer has the layout WalkChunks reads.
    bool CheckBufferLayout(const uint8_t* pBuffer, int64_t BufferLength) const;

    // Binds every chunk port of the map to the chunk of its ID in the payload (the one nearest
    // the end when an ID repeats); a port whose ID the payload lacks is not available. The
    // bytes stay the caller's: they must stay alive and unchanged until DetachBuffer, the
    // next AttachBuffer or the adapter's end. A malformed trailer or a null buffer raises
    // -2003 and leaves every chunk port detached; no map attached raises -2006.
    void AttachBuffer(const uint8_t* pBuffer, int64_t BufferLength);
    // Unbinds the chunk ports; their features are not available again.
    void DetachBuffer();

private:
    INodeMap* m_pNodeMap;
    EChunkTagOrder m_Order;
};

// Delivers device events' data to a node map.
class KORVANTIS_API CEventAdapter {
public:
    explicit CEventAdapter(INodeMap* pNodeMap = nullptr);

    // A map of CNodeMapFactory (-2003 for any other).
    void AttachNodeMap(INodeMap* pNodeMap);
    void DetachNodeMap();

    // Copies the event's bytes into every event port of that EventID; they stay there until
    // the next event of that ID. The bytes are the event record as the document's addresses
    // count them from 0 (GigE Vision: from the record's first byte: reserved, event ID, stream
    // channel, block ID, timestamp, then the event's data). False when the map has no event
    // port of that ID (nothing changes then). A null buffer with a non-zero length raises
    // -2003; no map attached raises -2006.
    bool DeliverEvent(uint64_t EventID, const uint8_t* pData, int64_t Length);

private:
    INodeMap* m_pNodeMap;
};

}  // namespace Korvantis::GenApi
