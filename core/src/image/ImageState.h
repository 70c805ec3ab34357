#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include "korvantis/Image.h"

namespace Korvantis::detail {

// Gives image bytes back: the block is kept for a later image of about its size (see
// AllocateBytes).
struct FreeDeleter {
    std::size_t capacity = 0;
    void operator()(uint8_t* p) const noexcept;
};
using ByteBuffer = std::unique_ptr<uint8_t[], FreeDeleter>;

// 64-byte aligned bytes, zeroed if asked (at least one byte, so an empty image has a valid
// pointer). The last few freed blocks (up to four, 64 MiB in all, and always the last one
// whatever its size) are kept and handed out again for a request of up to a block's size and at
// least half of it, the smallest fitting block first. Converting frame after frame, small
// images or large, then reuses memory whose pages are mapped already, also where the previous
// result is still alive while the next one is made, instead of depending on what the allocator
// does with freed blocks.
ByteBuffer AllocateBytes(std::size_t size, bool zero);

// Bytes per line and bytes of the image for a format and geometry (see IImage).
std::size_t ComputeStride(PixelFormatEnums format, std::size_t width, std::size_t paddingX);
std::size_t ComputeImageSize(PixelFormatEnums format, std::size_t width, std::size_t height,
                             std::size_t paddingX);

// Everything an Image is.
struct ImageState {
    uint64_t id = 0;
    std::size_t width = 0, height = 0, offsetX = 0, offsetY = 0, paddingX = 0, paddingY = 0;
    PixelFormatEnums format = UNKNOWN_PIXELFORMAT;
    uint64_t tlPixelFormat = 0;
    uint64_t frameID = 0;
    uint64_t timestamp = 0;
    ImageStatus status = IMAGE_NO_ERROR;
    bool incomplete = false;
    PayloadTypeInfoIDs payloadType = PAYLOAD_TYPE_IMAGE;
    int32_t tlPayloadType = PAYLOAD_TYPE_IMAGE;
    uint64_t chunkLayoutID = 0;
    ColorProcessingAlgorithm colorProcessing = NO_COLOR_PROCESSING;

    uint8_t* data = nullptr;        // first image byte
    std::size_t bufferSize = 0;     // bytes at data
    std::size_t payloadSize = 0;    // valid payload bytes at data (image + chunk trailer)
    ByteBuffer owned;               // user-created images own their bytes
    ChunkData chunks;

    // Retrieved images: the stream's hand-back, run once.
    std::mutex releaseMutex;
    std::function<void()> returnToStream;
    bool fromStream = false;
    bool released = false;
};

// A new state with a fresh ID.
std::unique_ptr<ImageState> NewImageState();

}  // namespace Korvantis::detail
