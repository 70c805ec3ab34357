/*
 * Keeps an image's pixels, geometry and stream details in one ImageState and builds creation,
 * conversion, copying, CRC checks and saving on it. Owned pixels live in 64-byte aligned blocks
 * that come from and go back to a small shared list of freed blocks, guarded by one mutex. A
 * retrieved image instead borrows its buffer and carries a callback that hands it back at most
 * once: on Release, on being overwritten by DeepCopy, or on destruction. Operations that read
 * pixels for conversion, saving or statistics first go through PixelsOf, which checks that the
 * buffer holds the geometry.
 */
#include "korvantis/Image.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "image/ImageState.h"
#include "image/ImageView.h"
#include "korvantis/Exception.h"

namespace Korvantis {
namespace detail {

namespace {

// Freed blocks kept for reuse, the most recently freed first. A few blocks are enough for the
// images in flight at once (the source, the conversion being made, the one it replaces).
constexpr std::size_t kKeptBlocks = 4;
// A soft limit of 64 MiB: the newest block stays even when it alone is larger, so a single freed
// 100 MiB block is kept and the older ones are evicted.
constexpr std::size_t kKeptBytes = std::size_t(64) << 20;

// An entry owns its block until it is taken off the list. The capacity is the size really
// allocated, which can exceed what the last user asked for.
struct KeptBlock {
    uint8_t* p;
    std::size_t capacity;
};

// Guards the three variables below. While it is free, gKept[0] to gKept[gKeptCount - 1] are the
// blocks, newest first, and gKeptTotal is the sum of their capacities.
std::mutex gKeptMutex;
KeptBlock gKept[kKeptBlocks];
std::size_t gKeptCount = 0;
std::size_t gKeptTotal = 0;

}  // namespace

// Puts the block at the front of the kept list instead of freeing it, then evicts from the back.
// It is noexcept and allocates nothing: the evicted blocks are gathered in a fixed array. Four
// entries suffice, since a full list drops one block in the shift and the byte limit can drop at
// most three more.
void FreeDeleter::operator()(uint8_t* p) const noexcept {
    if (!p) return;
    KeptBlock evicted[kKeptBlocks];
    std::size_t evictedCount = 0;
    {
        std::lock_guard<std::mutex> lock(gKeptMutex);
        // The new block goes first; the oldest go while there are too many or too many bytes,
        // but the newest always stays.
        for (std::size_t i = gKeptCount; i > 0; --i) {
            if (i < kKeptBlocks) gKept[i] = gKept[i - 1];
            else evicted[evictedCount++] = gKept[i - 1];
        }
        // A full list keeps its count, because the shift above moved its last block to evicted[0];
        // only that block's bytes leave the total.
        if (gKeptCount == kKeptBlocks) gKeptTotal -= evicted[0].capacity;
        else ++gKeptCount;
        gKept[0] = {p, capacity};
        gKeptTotal += capacity;
        while (gKeptCount > 1 && gKeptTotal > kKeptBytes) {
            evicted[evictedCount++] = gKept[--gKeptCount];
            gKeptTotal -= evicted[evictedCount - 1].capacity;
        }
    }
    // The blocks are already off the list, so they are freed after the lock is dropped and other
    // threads need not wait for it.
    for (std::size_t i = 0; i < evictedCount; ++i) std::free(evicted[i].p);
}

ByteBuffer AllocateBytes(std::size_t size, bool zero) {
    // Rounds up to a multiple of 64, as aligned_alloc wants for this alignment; an empty request
    // still gets a real block. For example 0 gives 64 and 100 gives 128.
    const std::size_t rounded = ((size ? size : 1) + 63) / 64 * 64;
    uint8_t* p = nullptr;
    std::size_t capacity = rounded;
    {
        // The smallest kept block that holds the request without wasting more than half.
        std::lock_guard<std::mutex> lock(gKeptMutex);
        // gKeptCount stands for "none found". A request rounded to 128 can take a kept block of
        // 256, as half of it is 128, but not one of 320, whose half is 160.
        std::size_t best = gKeptCount;
        for (std::size_t i = 0; i < gKeptCount; ++i)
            if (gKept[i].capacity >= rounded && gKept[i].capacity / 2 <= rounded &&
                (best == gKeptCount || gKept[i].capacity < gKept[best].capacity))
                best = i;
        if (best != gKeptCount) {
            p = gKept[best].p;
            // The block's full capacity, not the request, must go into the deleter below.
            // Otherwise a reused block would seem to shrink with each smaller use, and the byte
            // total would drift from what is held.
            capacity = gKept[best].capacity;
            gKeptTotal -= capacity;
            for (std::size_t i = best + 1; i < gKeptCount; ++i) gKept[i - 1] = gKept[i];
            --gKeptCount;
        }
    }
    if (!p) p = static_cast<uint8_t*>(std::aligned_alloc(64, rounded));
    if (!p) KORV_THROW(KORV_ERR_OUT_OF_MEMORY, "Unable to allocate " + std::to_string(size) + " bytes of image data");
    // A reused block still holds the bytes of its last image, so a caller that passes false must
    // overwrite whatever it exposes.
    if (zero) std::memset(p, 0, rounded);
    return ByteBuffer(p, FreeDeleter{capacity});
}

std::unique_ptr<ImageState> NewImageState() {
    static std::atomic<uint64_t> nextID{1};
    auto state = std::make_unique<ImageState>();
    // IDs start at 1 and are unique within the process. Relaxed order is enough, as the counter
    // publishes no other data.
    state->id = nextID.fetch_add(1, std::memory_order_relaxed);
    return state;
}

namespace {

std::atomic<int32_t> gDefaultAlgorithm{BILINEAR};

// Refuses geometry whose byte count overflows.
void CheckGeometry(std::size_t width, std::size_t height, PixelFormatEnums format) {
    const PixelFormatInfo* info = GetPixelFormatInfo(format);
    if (!info && format != UNKNOWN_PIXELFORMAT)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unknown pixel format value " + std::to_string(int(format)));
    // Leaves a factor of 64 between the pixel count and the largest size_t, as room for the bytes
    // of a pixel and for rounding. Dividing the limit by the width tests the product without
    // computing it, and the test for zero prevents a division by zero.
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / 64;
    if (width > limit || height > limit || (width && height > limit / width))
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Image of " + std::to_string(width) + " x " +
                                                   std::to_string(height) + " pixels is too large");
}

// zero: clear the bytes when no data is given (a conversion writes them all itself).
void Fill(ImageState& s, std::size_t width, std::size_t height, std::size_t offsetX,
          std::size_t offsetY, PixelFormatEnums format, const void* data, bool zero = true) {
    CheckGeometry(width, height, format);
    const std::size_t size = ComputeImageSize(format, width, height, 0);
    // Allocation and copy come before any change to the state, so a throw leaves the image as it
    // was. The order also lets data point into the image's own old buffer, which is not let go
    // until the move below.
    ByteBuffer bytes = AllocateBytes(size, data == nullptr && zero);
    if (data && size) std::memcpy(bytes.get(), data, size);
    s.owned = std::move(bytes);
    s.data = s.owned.get();
    s.bufferSize = size;
    s.payloadSize = size;
    s.width = width;
    s.height = height;
    s.offsetX = offsetX;
    s.offsetY = offsetY;
    s.paddingX = 0;
    s.paddingY = 0;
    // Only buffer, geometry and format are set here; frame ID, timestamp and status are left to
    // the caller, as Convert does after this call.
    s.format = format;
    s.tlPixelFormat = GetPixelFormatPFNC(format);
}

}  // namespace

unsigned ProcessingThreads();

}  // namespace detail

using detail::ImageState;

// ---- Creation ------------------------------------------------------------------------------

Image::Image(std::unique_ptr<ImageState> state) : state_(std::move(state)) {}

// Hands back a stream buffer that Release has not already returned. The callback is moved out
// under the lock and run after it, so it does not run with releaseMutex held.
Image::~Image() {
    std::function<void()> giveBack;
    {
        std::lock_guard<std::mutex> lock(state_->releaseMutex);
        if (state_->fromStream && !state_->released) giveBack = std::move(state_->returnToStream);
        state_->released = true;
    }
    if (giveBack) giveBack();
}

ImagePtr Image::Create() {
    return ImagePtr(std::make_shared<Image>(detail::NewImageState()));
}

ImagePtr Image::Create(const ImagePtr source) {
    ImagePtr image = Create();
    image->DeepCopy(source);
    return image;
}

ImagePtr Image::Create(std::size_t width, std::size_t height, std::size_t offsetX, std::size_t offsetY,
                       PixelFormatEnums format, const void* data) {
    auto state = detail::NewImageState();
    detail::Fill(*state, width, height, offsetX, offsetY, format, data);
    return ImagePtr(std::make_shared<Image>(std::move(state)));
}

void Image::SetDefaultColorProcessing(ColorProcessingAlgorithm algorithm) {
    if (algorithm < DEFAULT || algorithm > DIRECTIONAL_FILTER)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   "Unknown colour processing algorithm " + std::to_string(int(algorithm)));
    // DEFAULT is stored as BILINEAR, so GetDefaultColorProcessing never returns DEFAULT and
    // Convert can use its result without resolving it again.
    detail::gDefaultAlgorithm.store(algorithm == DEFAULT ? BILINEAR : algorithm);
}

ColorProcessingAlgorithm Image::GetDefaultColorProcessing() {
    return static_cast<ColorProcessingAlgorithm>(detail::gDefaultAlgorithm.load());
}

const char* Image::GetImageStatusDescription(ImageStatus status) {
    switch (status) {
    case IMAGE_UNKNOWN_ERROR: return "Image has an unknown error";
    case IMAGE_NO_ERROR: return "Image has no error";
    case IMAGE_CRC_CHECK_FAILED: return "Image failed its CRC check";
    case IMAGE_DATA_OVERFLOW: return "Image data overflowed the buffer";
    case IMAGE_MISSING_PACKETS: return "Image is missing packets";
    case IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT: return "Image leader and buffer size are inconsistent";
    case IMAGE_TRAILER_BUFFER_SIZE_INCONSISTENT: return "Image trailer and buffer size are inconsistent";
    case IMAGE_PACKETID_INCONSISTENT: return "Image packet IDs are inconsistent";
    case IMAGE_MISSING_LEADER: return "Image is missing its leader";
    case IMAGE_MISSING_TRAILER: return "Image is missing its trailer";
    case IMAGE_DATA_INCOMPLETE: return "Image data is incomplete";
    case IMAGE_INFO_INCONSISTENT: return "Image information is inconsistent";
    case IMAGE_CHUNK_DATA_INVALID: return "Image chunk data is invalid";
    case IMAGE_NO_SYSTEM_RESOURCES: return "No system resources for the image";
    }
    // Reached for a value outside the cases above, such as a number cast to the enum.
    return "Unknown image status";
}

// ---- Properties ----------------------------------------------------------------------------

uint64_t Image::GetID() const { return state_->id; }
// After release the buffer belongs to the stream again, so the pointer is withheld although the
// state still stores it. The geometry getters go on working.
void* Image::GetData() const { return state_->released ? nullptr : state_->data; }
void* Image::GetPrivateData() const { return GetData(); }
std::size_t Image::GetBufferSize() const { return state_->bufferSize; }
std::size_t Image::GetWidth() const { return state_->width; }
std::size_t Image::GetHeight() const { return state_->height; }
std::size_t Image::GetOffsetX() const { return state_->offsetX; }
std::size_t Image::GetOffsetY() const { return state_->offsetY; }
std::size_t Image::GetPaddingX() const { return state_->paddingX; }
std::size_t Image::GetPaddingY() const { return state_->paddingY; }
uint64_t Image::GetFrameID() const { return state_->frameID; }
uint64_t Image::GetTimeStamp() const { return state_->timestamp; }
PayloadTypeInfoIDs Image::GetPayloadType() const { return state_->payloadType; }
int32_t Image::GetTLPayloadType() const { return state_->tlPayloadType; }
PixelFormatEnums Image::GetPixelFormat() const { return state_->format; }
uint64_t Image::GetTLPixelFormat() const { return state_->tlPixelFormat; }
PixelFormatNamespaceID Image::GetTLPixelFormatNamespace() const {
    return state_->tlPixelFormat ? PIXELFORMAT_NAMESPACE_PFNC_32BIT : PIXELFORMAT_NAMESPACE_UNKNOWN;
}
GenICam::gcstring Image::GetPixelFormatName() const { return ::Korvantis::GetPixelFormatName(state_->format); }
bool Image::IsIncomplete() const { return state_->incomplete; }
std::size_t Image::GetValidPayloadSize() const { return state_->payloadSize; }
uint64_t Image::GetChunkLayoutID() const { return state_->chunkLayoutID; }
ImageStatus Image::GetStatus() const { return state_->status; }
std::size_t Image::GetBitsPerPixel() const { return GetPixelFormatBitsPerPixel(state_->format); }
// Computed from format, geometry and line padding, so it can differ from GetBufferSize, which is
// what the buffer really holds.
std::size_t Image::GetSize() const {
    return detail::ComputeImageSize(state_->format, state_->width, state_->height, state_->paddingX);
}
std::size_t Image::GetStride() const {
    return detail::ComputeStride(state_->format, state_->width, state_->paddingX);
}
ColorProcessingAlgorithm Image::GetColorProcessing() const { return state_->colorProcessing; }
bool Image::IsReleased() const { return state_->released; }
const ChunkData& Image::GetChunkData() const { return state_->chunks; }
bool Image::HasCRC() const { return state_->chunks.HasCRC(); }

namespace {

// The pixels of an image, refusing a released one and an image whose bytes do not hold its
// geometry.
detail::ImageView PixelsOf(const Image& image, const char* operation) {
    // The view borrows the image's bytes and owns nothing; it must not be used once the image is
    // released, reset or destroyed.
    const ImageState& s = image.state();
    if (s.released)
        KORV_THROW(KORV_ERR_NOT_AVAILABLE,
                   std::string("Unable to ") + operation + ": the image has been released");
    detail::ImageView v;
    v.format = s.format;
    v.info = GetPixelFormatInfo(s.format);
    v.width = s.width;
    v.height = s.height;
    v.paddingX = s.paddingX;
    v.stride = detail::ComputeStride(s.format, s.width, s.paddingX);
    v.data = s.data;
    if (!v.info)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   std::string("Unable to ") + operation + ": the image has no known pixel format");
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / 64;
    // Checked before the size is computed, since a wrapped product could come out small and pass
    // the buffer test. Width and padding are each at most a 64th of the range here, so their sum
    // cannot overflow.
    if (s.width > limit || s.paddingX > limit || (s.width && s.height > limit / (s.width + s.paddingX)))
        KORV_THROW(KORV_ERR_INVALID_BUFFER, std::string("Unable to ") + operation + ": the image geometry is too large");
    const std::size_t size = detail::ComputeImageSize(s.format, s.width, s.height, s.paddingX);
    // A null buffer is accepted only when the geometry needs no bytes, as for a width of zero.
    if (size > s.bufferSize || (size && !s.data))
        KORV_THROW(KORV_ERR_INVALID_BUFFER, std::string("Unable to ") + operation + ": the image needs " +
                                                std::to_string(size) + " bytes but its buffer holds " +
                                                std::to_string(s.bufferSize));
    return v;
}

}  // namespace

bool Image::CheckCRC() const {
    const ImageState& s = *state_;
    if (s.released)
        KORV_THROW(KORV_ERR_NOT_AVAILABLE, "Unable to check the CRC: the image has been released");
    // False means "no CRC" as well as "does not match"; HasCRC tells the two apart. A covered size
    // beyond the payload or the buffer also gives false, before any byte is read.
    if (!s.chunks.HasCRC()) return false;
    const std::size_t covered = s.chunks.GetCRCCoveredSize();
    if (covered > s.payloadSize || covered > s.bufferSize) return false;
    uLong crc = crc32(0L, Z_NULL, 0);
    const uint8_t* p = s.data;
    std::size_t left = covered;
    while (left) {  // crc32 takes a 32-bit length
        // Steps of 1 GiB fit the 32-bit length. With 2.5 GiB covered the loop makes three calls,
        // each continuing from the CRC of the one before.
        const uInt n = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<uint32_t>(crc) == s.chunks.GetCRC();
}

// ---- Operations ----------------------------------------------------------------------------

ImagePtr Image::Convert(PixelFormatEnums format, ColorProcessingAlgorithm algorithm) const {
    const detail::ImageView src = PixelsOf(*this, "convert the image");
    if (!GetPixelFormatInfo(format))
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, std::string("Unable to convert from ") + src.info->name +
                                                   ": unknown target pixel format value " +
                                                   std::to_string(int(format)));
    if (algorithm < DEFAULT || algorithm > DIRECTIONAL_FILTER)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   "Unknown colour processing algorithm " + std::to_string(int(algorithm)));
    if (algorithm == DEFAULT) algorithm = GetDefaultColorProcessing();

    auto state = detail::NewImageState();
    // The target has no line padding and is not cleared, because ConvertPixels writes it in full.
    // Passing false saves a pass over the memory.
    detail::Fill(*state, src.width, src.height, state_->offsetX, state_->offsetY, format, nullptr, false);
    detail::ConvertPixels(src, format, algorithm, state->data);
    state->frameID = state_->frameID;
    state->timestamp = state_->timestamp;
    state->status = state_->status;
    state->incomplete = state_->incomplete;
    // The algorithm is recorded only where it had an effect: a Bayer source is demosaiced, other
    // layouts are not.
    state->colorProcessing = src.info->layout == PixelLayout::Bayer ? algorithm : NO_COLOR_PROCESSING;
    return ImagePtr(std::make_shared<Image>(std::move(state)));
}

void Image::Reset(std::size_t width, std::size_t height, std::size_t offsetX, std::size_t offsetY,
                  PixelFormatEnums format) {
    Reset(width, height, offsetX, offsetY, format, nullptr);
}

void Image::Reset(std::size_t width, std::size_t height, std::size_t offsetX, std::size_t offsetY,
                  PixelFormatEnums format, const void* data) {
    // The buffer of a retrieved image belongs to the stream, and this refusal holds even after
    // Release. DeepCopy turns such an image into an owning one, which can then be reset.
    if (state_->fromStream)
        KORV_THROW(KORV_ERR_INVALID_HANDLE, "Unable to reset an image retrieved from a camera");
    detail::Fill(*state_, width, height, offsetX, offsetY, format, data);
    // The old chunk data described the replaced buffer.
    state_->chunks = ChunkData();
}

void Image::DeepCopy(const ImagePtr source) {
    if (!source) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unable to copy from a null image");
    const Image* src = dynamic_cast<const Image*>(source.get());
    if (!src) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unable to copy from an image of another kind");
    // Copying onto itself must stop here: the steps below would return the very buffer and
    // callback that the image still relies on.
    if (src == this) return;
    const ImageState& from = src->state();
    if (from.released)
        KORV_THROW(KORV_ERR_NOT_AVAILABLE, "Unable to copy the image: the source has been released");

    // Copy the bytes first, so a failure leaves this image untouched.
    const std::size_t size = std::min(from.payloadSize ? from.payloadSize : from.bufferSize, from.bufferSize);
    detail::ByteBuffer bytes = detail::AllocateBytes(size, false);
    if (size) std::memcpy(bytes.get(), from.data, size);

    std::function<void()> giveBack;
    {
        std::lock_guard<std::mutex> lock(state_->releaseMutex);
        if (state_->fromStream && !state_->released) giveBack = std::move(state_->returnToStream);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly. From
        // here on the image counts as an ordinary owning one, and a released image becomes usable
        // again.
        state_->returnToStream = nullptr;
        state_->released = false;
        state_->fromStream = false;
    }
    if (giveBack) giveBack();

    ImageState& s = *state_;
    s.owned = std::move(bytes);
    s.data = s.owned.get();
    s.bufferSize = size;
    s.payloadSize = size;
    s.width = from.width;
    s.height = from.height;
    s.offsetX = from.offsetX;
    s.offsetY = from.offsetY;
    s.paddingX = from.paddingX;
    s.paddingY = from.paddingY;
    s.format = from.format;
    s.tlPixelFormat = from.tlPixelFormat;
    s.frameID = from.frameID;
    s.timestamp = from.timestamp;
    s.status = from.status;
    s.incomplete = from.incomplete;
    s.payloadType = from.payloadType;
    s.tlPayloadType = from.tlPayloadType;
    s.chunkLayoutID = from.chunkLayoutID;
    s.colorProcessing = from.colorProcessing;
    s.chunks = from.chunks;
}

void Image::Release() {
    std::function<void()> giveBack;
    {
        std::lock_guard<std::mutex> lock(state_->releaseMutex);
        // Does nothing for an image that owns its pixels and on a second call. Test and flag
        // change share one lock, so of two threads calling at once only one gets the callback.
        if (!state_->fromStream || state_->released) return;
        giveBack = std::move(state_->returnToStream);
        state_->returnToStream = nullptr;
        state_->released = true;
    }
    if (giveBack) giveBack();
}

// ---- Saving and statistics -----------------------------------------------------------------

namespace {
// The request holds bare pointers to the caller's option objects. That works because SaveImage
// finishes before Save returns.
void SaveWith(const Image& image, const char* fileName, detail::SaveRequest request) {
    if (!fileName) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unable to save the image: no file name");
    detail::SaveImage(PixelsOf(image, "save the image"), fileName, request);
}
}  // namespace

void Image::Save(const char* fileName, ImageFileFormat format) const {
    // No option pointer is set here, so SaveImage falls back to its default options; the overloads
    // below each fix the format and pass their own option.
    detail::SaveRequest r;
    r.format = format;
    SaveWith(*this, fileName, r);
}
void Image::Save(const char* fileName, const PNGOption& option) const {
    detail::SaveRequest r;
    r.format = PNG;
    r.png = &option;
    SaveWith(*this, fileName, r);
}
void Image::Save(const char* fileName, const JPEGOption& option) const {
    detail::SaveRequest r;
    r.format = JPEG;
    r.jpeg = &option;
    SaveWith(*this, fileName, r);
}
void Image::Save(const char* fileName, const PPMOption& option) const {
    detail::SaveRequest r;
    r.format = PPM;
    r.ppm = &option;
    SaveWith(*this, fileName, r);
}
void Image::Save(const char* fileName, const PGMOption& option) const {
    detail::SaveRequest r;
    r.format = PGM;
    r.pgm = &option;
    SaveWith(*this, fileName, r);
}
void Image::Save(const char* fileName, const TIFFOption& option) const {
    detail::SaveRequest r;
    r.format = TIFF;
    r.tiff = &option;
    SaveWith(*this, fileName, r);
}
void Image::Save(const char* fileName, const JPG2Option& option) const {
    detail::SaveRequest r;
    r.format = JPEG2000;
    r.jpg2 = &option;
    SaveWith(*this, fileName, r);
}
void Image::Save(const char* fileName, const BMPOption& option) const {
    detail::SaveRequest r;
    r.format = BMP;
    r.bmp = &option;
    SaveWith(*this, fileName, r);
}

void Image::CalculateStatistics(ImageStatistics& statistics) const {
    detail::ComputeStatistics(PixelsOf(*this, "calculate statistics"), statistics);
}

// ---- Retrieved images ----------------------------------------------------------------------

namespace detail {

ImagePtr MakeStreamImage(const StreamBufferInfo& info, std::function<void()> returnToStream,
                         const ChunkData* deviceChunks) {
    auto state = NewImageState();
    ImageState& s = *state;
    s.fromStream = true;
    s.returnToStream = std::move(returnToStream);
    s.data = static_cast<uint8_t*>(info.buffer);
    s.bufferSize = info.buffer ? info.bufferSize : 0;
    // Bounds the payload by the buffer, so that the chunk parser and DeepCopy stay inside it. A
    // null buffer has size 0 and therefore payload 0.
    s.payloadSize = std::min(info.payloadSize, s.bufferSize);
    s.width = info.width;
    s.height = info.height;
    s.offsetX = info.offsetX;
    s.offsetY = info.offsetY;
    s.paddingX = info.paddingX;
    s.paddingY = info.paddingY;
    // A format value missing from the table becomes UNKNOWN_PIXELFORMAT, which PixelsOf later
    // refuses; the image itself is still delivered. The raw transport value, when there is one,
    // stays readable through tlPixelFormat.
    s.format = GetPixelFormatInfo(info.pixelFormat) ? info.pixelFormat : UNKNOWN_PIXELFORMAT;
    s.tlPixelFormat = info.tlPixelFormat ? info.tlPixelFormat : GetPixelFormatPFNC(s.format);
    s.frameID = info.frameID;
    s.timestamp = info.timestamp;
    s.status = info.status;
    s.incomplete = info.incomplete;
    s.payloadType = info.payloadType;
    s.tlPayloadType = info.payloadType;
    s.chunkLayoutID = info.chunkLayoutID;
    // Chunks come from one of two sources: already read by the device side, or parsed from the
    // buffer's payload. An incomplete image on the first path gets no chunk data, and its status
    // is left alone.
    if (info.hasChunkData && info.deviceChunkIDs) {
        if (deviceChunks && !info.incomplete) {
            s.chunks = *deviceChunks;
            if (!s.chunks.IsValid() && s.status == IMAGE_NO_ERROR) s.status = IMAGE_CHUNK_DATA_INVALID;
        }
    } else if (info.hasChunkData && s.data) {
        s.chunks = ChunkData::Parse(s.data, s.payloadSize);
        // An image size of 0 means there is nothing to compare with. Otherwise the size found by
        // the parser must match it, or the chunk data is dropped.
        const bool consistent = s.chunks.IsValid() &&
                                (info.imageDataSize == 0 || s.chunks.GetImageSize() == info.imageDataSize);
        if (!consistent) {
            s.chunks = ChunkData();
            // An earlier error keeps its place: only a status of no error is replaced by the chunk
            // error.
            if (s.status == IMAGE_NO_ERROR) s.status = IMAGE_CHUNK_DATA_INVALID;
        }
    }
    // The buffer goes back to the stream even if the image cannot be made: once the Image
    // exists its destructor does it (shared_ptr deletes it if its own allocation fails).
    Image* image = nullptr;
    try {
        image = new Image(std::move(state));
    } catch (...) {
        // If the allocation throws, state has not been moved from yet and still holds the
        // callback. Once the constructor has taken it, state is null and this test skips the call.
        if (state && state->returnToStream) state->returnToStream();
        throw;
    }
    return ImagePtr(std::shared_ptr<IImage>(image));
}

}  // namespace detail

}  // namespace Korvantis
