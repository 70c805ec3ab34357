#pragma once
#include <memory>
#include <mutex>

#include "korvantis/Image.h"
#include "korvgenapi/Adapters.h"

namespace Korvantis::detail {

// The device node map's chunk features over the most recently retrieved image.
//
// A camera whose images carry its own chunk IDs (GigE Vision: big-endian tags, the IDs its XML
// gives its chunk ports) has each retrieved image's payload attached to the chunk adapter of
// its device node map, so that ChunkFrameID, ChunkExposureTime, ... of the map (and the
// Zephra record's Chunk* handles, which are nodes of that map) read the chunks of the image
// retrieved last. Each image keeps a snapshot of those values in its ChunkData, taken at
// retrieval. The map reads the image's buffer in place, without a copy; when that image goes
// back to the stream (Release, its last reference, DeepCopy into it) its buffer is detached
// before the stream may reuse it, and the map's chunk features are not available (not
// readable, reads fail with KORV_ERR_GENICAM_ACCESS) until the next image is retrieved.
// Releasing an older image leaves the newest one attached. An image without the device's
// chunks, or handed over incomplete (its trailer may be stale bytes of an earlier frame),
// leaves the map detached and its chunk data empty; a trailer that does not walk, or whose
// first (image) chunk is shorter than the image, leaves the map detached and the image's chunk
// data invalid (IMAGE_CHUNK_DATA_INVALID).
class ChunkBinding {
public:
    explicit ChunkBinding(GenApi::INodeMap* map);
    ~ChunkBinding();
    ChunkBinding(const ChunkBinding&) = delete;
    ChunkBinding& operator=(const ChunkBinding&) = delete;

    // Called for every image retrieved: attaches the payload of owner's buffer and reads its
    // chunk values (see above); the chunk data to give MakeStreamImage.
    ChunkData Attach(const void* owner, const StreamBufferInfo& info);
    // owner's buffer goes back to its stream: detached if it is the one attached.
    void Release(const void* owner);
    // The node map goes away: detached and forgotten; later calls do nothing.
    void Close();

private:
    std::recursive_mutex mutex_;  // node callbacks fired by attaching may release an image
    std::unique_ptr<GenApi::CChunkAdapter> adapter_;
    GenApi::INodeMap* map_ = nullptr;
    const void* attached_ = nullptr;
};

}  // namespace Korvantis::detail
