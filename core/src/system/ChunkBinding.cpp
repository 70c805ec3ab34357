#include "system/ChunkBinding.h"

#include "korvantis/Exception.h"

namespace Korvantis::detail {

ChunkBinding::ChunkBinding(GenApi::INodeMap* map)
    : adapter_(std::make_unique<GenApi::CChunkAdapter>(map, GenApi::ChunkTagsBigEndian)), map_(map) {}

ChunkBinding::~ChunkBinding() { Close(); }

ChunkData ChunkBinding::Attach(const void* owner, const StreamBufferInfo& info) {
    std::lock_guard lock(mutex_);
    if (!map_) return ChunkData();
    const auto* payload = static_cast<const uint8_t*>(info.buffer);
    const auto size = int64_t(info.payloadSize);
    // Whatever this image lacks, the map shows no older image's chunks in its place.
    if (!info.hasChunkData || !info.deviceChunkIDs || info.incomplete || !adapter_->CheckBufferLayout(payload, size)) {
        Release(attached_);
        return ChunkData();
    }
    try {
        adapter_->AttachBuffer(payload, size);
    } catch (const Exception&) {  // a node callback's failure: the ports stay bound
    }
    attached_ = owner;
    const ChunkData chunks = ChunkData::FromNodeMap(payload, info.payloadSize, *map_);
    if (!chunks.IsValid() || chunks.GetImageSize() < info.imageDataSize) {
        Release(owner);
        return ChunkData();
    }
    return chunks;
}

void ChunkBinding::Release(const void* owner) {
    std::lock_guard lock(mutex_);
    if (!map_ || !owner || attached_ != owner) return;
    attached_ = nullptr;
    try {
        adapter_->DetachBuffer();
    } catch (const Exception&) {  // a node callback's failure; the ports are unbound already
    }
}

void ChunkBinding::Close() {
    std::lock_guard lock(mutex_);
    Release(attached_);
    try {
        adapter_->DetachNodeMap();
    } catch (const Exception&) {
    }
    map_ = nullptr;
}

}  // namespace Korvantis::detail
