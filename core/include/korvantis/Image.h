#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "korvantis/BasePtr.h"
#include "korvantis/ChunkData.h"
#include "korvantis/Config.h"
#include "korvantis/GCString.h"
#include "korvantis/ImageFormats.h"
#include "korvantis/ImageStatistics.h"
#include "korvantis/PixelFormat.h"

namespace Korvantis {

// Demosaicing algorithms of Convert. Borders are reflected (pixel -1 is pixel 1), which keeps the
// mosaic's phase. Interpolated samples are rounded to nearest (halves up); samples of 10 to 14
// bits ignore the unused high bits of their words. 8-bit mosaics run vectorised. Costs:
// BayerRG8 to BGR8, 2448 x 2048, one thread, relative to BILINEAR.
//   DEFAULT              the process-wide setting (Image::SetDefaultColorProcessing; starts
//                        as BILINEAR)
//   NO_COLOR_PROCESSING  no demosaicing: the raw mosaic is taken as a mono image of the same
//                        depth (a colour target gets the raw sample in all three channels)
//   NEAREST_NEIGHBOR     each pixel keeps its own sample; the missing colours come from its 2x2
//                        cell, green as the mean of the cell's two greens (about 1x)
//   BILINEAR             missing colours as the rounded mean of the 2 or 4 nearest samples of
//                        that colour (1x)
//   EDGE_SENSING         green along the smaller of the horizontal and vertical gradients, then
//                        red and blue from the colour differences to green (about 1.5x)
//   HQ_LINEAR            high-quality linear: bilinear plus a gradient correction from the
//                        pixel's own colour, as 5x5 kernels (about 1.5x)
//   DIRECTIONAL_FILTER   green along the direction of least gradient plus Laplacian, with the
//                        Laplacian correction, then red and blue from the colour differences
//                        (about 2x)
// Images of formats that are not Bayer ignore the algorithm.
enum ColorProcessingAlgorithm : int32_t {
    DEFAULT = 0,
    NO_COLOR_PROCESSING = 1,
    NEAREST_NEIGHBOR = 2,
    BILINEAR = 3,
    EDGE_SENSING = 4,
    HQ_LINEAR = 5,
    DIRECTIONAL_FILTER = 6,
};

// Status of a retrieved image (transport-layer outcome of its transfer).
enum ImageStatus : int32_t {
    IMAGE_UNKNOWN_ERROR = -1,
    IMAGE_NO_ERROR = 0,
    IMAGE_CRC_CHECK_FAILED = 1,
    IMAGE_DATA_OVERFLOW = 2,
    IMAGE_MISSING_PACKETS = 3,
    IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT = 4,
    IMAGE_TRAILER_BUFFER_SIZE_INCONSISTENT = 5,
    IMAGE_PACKETID_INCONSISTENT = 6,
    IMAGE_MISSING_LEADER = 7,
    IMAGE_MISSING_TRAILER = 8,
    IMAGE_DATA_INCOMPLETE = 9,
    IMAGE_INFO_INCONSISTENT = 10,
    IMAGE_CHUNK_DATA_INVALID = 11,
    IMAGE_NO_SYSTEM_RESOURCES = 12,
};

// Payload types (GenTL numbering).
enum PayloadTypeInfoIDs : int32_t {
    PAYLOAD_TYPE_UNKNOWN = 0,
    PAYLOAD_TYPE_IMAGE = 1,
    PAYLOAD_TYPE_RAW_DATA = 2,
    PAYLOAD_TYPE_FILE = 3,
    PAYLOAD_TYPE_CHUNK_DATA = 4,   // image data followed by a chunk trailer
    PAYLOAD_TYPE_JPEG = 5,
    PAYLOAD_TYPE_JPEG2000 = 6,
    PAYLOAD_TYPE_H264 = 7,
    PAYLOAD_TYPE_CHUNK_ONLY = 8,
    PAYLOAD_TYPE_DEVICE_SPECIFIC = 9,
    PAYLOAD_TYPE_MULTI_PART = 10,
};

class IImage;
using ImagePtr = BasePtr<IImage>;

// One image: geometry, pixel format, metadata of its transfer and its bytes. Images are made
// with Image::Create (user-created images, which own their bytes) or handed out by a camera's
// stream (retrieved images, which view a stream buffer until released).
//
// Geometry: the stride is ceil(width * bitsPerPixel / 8) + paddingX bytes; GetSize is stride *
// height for unpacked formats and ceil(width * height * bitsPerPixel / 8) for bit-packed ones,
// whose lines follow each other without alignment; paddingY bytes may follow the image.
//
// Failures throw Korvantis::Exception.
class KORVANTIS_API IImage {
public:
    virtual ~IImage() = default;

    virtual uint64_t GetID() const = 0;             // unique per process, from 1
    virtual void* GetData() const = 0;              // first image byte; nullptr if none/released
    virtual void* GetPrivateData() const = 0;       // the transport buffer (== GetData here)
    virtual std::size_t GetBufferSize() const = 0;  // bytes of the buffer holding the image
    virtual std::size_t GetWidth() const = 0;
    virtual std::size_t GetHeight() const = 0;
    virtual std::size_t GetOffsetX() const = 0;
    virtual std::size_t GetOffsetY() const = 0;
    virtual std::size_t GetPaddingX() const = 0;
    virtual std::size_t GetPaddingY() const = 0;
    virtual uint64_t GetFrameID() const = 0;
    virtual uint64_t GetTimeStamp() const = 0;      // nanoseconds, camera clock
    virtual PayloadTypeInfoIDs GetPayloadType() const = 0;
    virtual int32_t GetTLPayloadType() const = 0;   // as the transport layer reported it
    virtual PixelFormatEnums GetPixelFormat() const = 0;
    virtual uint64_t GetTLPixelFormat() const = 0;  // PFNC code
    virtual PixelFormatNamespaceID GetTLPixelFormatNamespace() const = 0;
    virtual GenICam::gcstring GetPixelFormatName() const = 0;
    virtual bool IsIncomplete() const = 0;
    virtual std::size_t GetValidPayloadSize() const = 0;  // bytes of payload (image + chunks)
    virtual uint64_t GetChunkLayoutID() const = 0;
    virtual ImageStatus GetStatus() const = 0;
    virtual std::size_t GetBitsPerPixel() const = 0;
    virtual std::size_t GetSize() const = 0;
    virtual std::size_t GetStride() const = 0;
    virtual ColorProcessingAlgorithm GetColorProcessing() const = 0;  // of the last Convert that made it
    virtual bool IsReleased() const = 0;

    // CRC chunk present; its CRC-32 matches the payload (false when there is no CRC chunk).
    // A real camera's own CRC chunk (e.g. a 16-bit payload CRC) is not one: HasCRC() is false.
    virtual bool HasCRC() const = 0;
    virtual bool CheckCRC() const = 0;
    // Chunk values (all 0 and IsValid() false when the image carries no valid trailer), taken
    // when the image was retrieved: each image keeps its own. A GigE Vision camera's chunks
    // are read through the standard chunk features of its device node map (ChunkData.h).
    //
    // The device node map's chunk features (ChunkFrameID, ChunkExposureTime, ..., and so the
    // Zephra record's Chunk* handles) read the chunks of the image retrieved last, in place in
    // its buffer, until that image goes back to the stream (Release, its last reference, or a
    // DeepCopy into it): then, and when the image retrieved last has no valid chunks or is
    // incomplete, they are not available (reads fail with KORV_ERR_GENICAM_ACCESS) until the
    // next image with chunks is retrieved. The values the map showed stay in the image's
    // ChunkData.
    virtual const ChunkData& GetChunkData() const = 0;

    // A new user-created image in the given format. KORV_ERR_NOT_IMPLEMENTED names both formats
    // when the core cannot convert between them. Targets: Mono8, Mono16, RGB8, BGR8, RGBa8,
    // BGRa8, RGB16, BGR16 (an alpha source keeps its alpha, others are opaque). Sources: mono
    // and Bayer up to 16 bits, unpacked or packed; interleaved, bit-packed (RGB10p ... BGRa12p,
    // RGB10p32) and planar RGB; 8-bit YUV and YCbCr 4:4:4, 4:2:2 and 4:1:1. Grey of colour is
    // the BT.601 luma, grey of YUV its own Y (range-expanded where the format is studio range).
    // A planar image is an R, a G and a B plane one after the other, each of height lines of a
    // third of the stride (padding that does not divide by three is refused); RGB10p32 is one
    // little-endian 32-bit word a pixel, R in bits 0-9, G in 10-19, B in 20-29.
    virtual ImagePtr Convert(PixelFormatEnums format,
                             ColorProcessingAlgorithm algorithm = DEFAULT) const = 0;
    // Reshapes a user-created image, keeping metadata; the bytes are zeroed, or copied from data
    // (GetSize() bytes of the new geometry). KORV_ERR_INVALID_HANDLE for a retrieved image.
    virtual void Reset(std::size_t width, std::size_t height, std::size_t offsetX,
                       std::size_t offsetY, PixelFormatEnums format) = 0;
    virtual void Reset(std::size_t width, std::size_t height, std::size_t offsetX,
                       std::size_t offsetY, PixelFormatEnums format, const void* data) = 0;
    // Makes this image an independent copy of source (bytes, geometry, format and metadata,
    // chunk data included). A retrieved image gives its stream buffer back first.
    virtual void DeepCopy(const ImagePtr source) = 0;
    // Gives a retrieved image's buffer back to its stream (once; later calls do nothing). A
    // released image keeps its metadata, but GetData gives nullptr and every operation that reads
    // pixels (Convert, Save, CalculateStatistics, CheckCRC, DeepCopy from it) fails with
    // KORV_ERR_NOT_AVAILABLE. Does nothing for a user-created image.
    virtual void Release() = 0;

    // Saving; see ImageFormats.h. An unwritable path fails with KORV_ERR_IO naming the path; the
    // file is written beside the target and renamed, so the target never holds a partial file.
    // Only a regular file is replaced: a target that is a directory, a device node, a FIFO or a
    // socket fails with KORV_ERR_IO and stays as it is. A symbolic link is followed, as a plain
    // write through it would be: the regular file it names is replaced (written beside that
    // file) and the link stays; a link to anything else, or to nothing, fails with KORV_ERR_IO.
    // Any name the file system takes is saved (up to 255 bytes). An empty path, a path ending
    // in "/" and an empty image (width or height 0) are refused in every format with
    // KORV_ERR_INVALID_PARAMETER, and no file is written.
    virtual void Save(const char* fileName, ImageFileFormat format = FROM_FILE_EXT) const = 0;
    virtual void Save(const char* fileName, const PNGOption& option) const = 0;
    virtual void Save(const char* fileName, const JPEGOption& option) const = 0;
    virtual void Save(const char* fileName, const PPMOption& option) const = 0;
    virtual void Save(const char* fileName, const PGMOption& option) const = 0;
    virtual void Save(const char* fileName, const TIFFOption& option) const = 0;
    virtual void Save(const char* fileName, const JPG2Option& option) const = 0;
    virtual void Save(const char* fileName, const BMPOption& option) const = 0;

    virtual void CalculateStatistics(ImageStatistics& statistics) const = 0;
};

namespace detail {
struct ImageState;
}

// The core's image.
class KORVANTIS_API Image : public IImage {
public:
    // An empty image (0 x 0, UNKNOWN_PIXELFORMAT).
    static ImagePtr Create();
    // A deep copy of source.
    static ImagePtr Create(const ImagePtr source);
    // An image of the given geometry and format; its bytes are copied from data (GetSize()
    // bytes), or zeroed if data is null.
    static ImagePtr Create(std::size_t width, std::size_t height, std::size_t offsetX,
                           std::size_t offsetY, PixelFormatEnums format, const void* data);

    // Process-wide algorithm that DEFAULT stands for. Setting DEFAULT itself restores BILINEAR;
    // a value outside the enumeration fails with KORV_ERR_INVALID_PARAMETER.
    static void SetDefaultColorProcessing(ColorProcessingAlgorithm algorithm);
    static ColorProcessingAlgorithm GetDefaultColorProcessing();
    // Text of a status ("Image has no error", ...); "Unknown image status" for other values.
    static const char* GetImageStatusDescription(ImageStatus status);

    explicit Image(std::unique_ptr<detail::ImageState> state);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    uint64_t GetID() const override;
    void* GetData() const override;
    void* GetPrivateData() const override;
    std::size_t GetBufferSize() const override;
    std::size_t GetWidth() const override;
    std::size_t GetHeight() const override;
    std::size_t GetOffsetX() const override;
    std::size_t GetOffsetY() const override;
    std::size_t GetPaddingX() const override;
    std::size_t GetPaddingY() const override;
    uint64_t GetFrameID() const override;
    uint64_t GetTimeStamp() const override;
    PayloadTypeInfoIDs GetPayloadType() const override;
    int32_t GetTLPayloadType() const override;
    PixelFormatEnums GetPixelFormat() const override;
    uint64_t GetTLPixelFormat() const override;
    PixelFormatNamespaceID GetTLPixelFormatNamespace() const override;
    GenICam::gcstring GetPixelFormatName() const override;
    bool IsIncomplete() const override;
    std::size_t GetValidPayloadSize() const override;
    uint64_t GetChunkLayoutID() const override;
    ImageStatus GetStatus() const override;
    std::size_t GetBitsPerPixel() const override;
    std::size_t GetSize() const override;
    std::size_t GetStride() const override;
    ColorProcessingAlgorithm GetColorProcessing() const override;
    bool IsReleased() const override;
    bool HasCRC() const override;
    bool CheckCRC() const override;
    const ChunkData& GetChunkData() const override;

    ImagePtr Convert(PixelFormatEnums format, ColorProcessingAlgorithm algorithm = DEFAULT) const override;
    void Reset(std::size_t width, std::size_t height, std::size_t offsetX, std::size_t offsetY,
               PixelFormatEnums format) override;
    void Reset(std::size_t width, std::size_t height, std::size_t offsetX, std::size_t offsetY,
               PixelFormatEnums format, const void* data) override;
    void DeepCopy(const ImagePtr source) override;
    void Release() override;

    void Save(const char* fileName, ImageFileFormat format = FROM_FILE_EXT) const override;
    void Save(const char* fileName, const PNGOption& option) const override;
    void Save(const char* fileName, const JPEGOption& option) const override;
    void Save(const char* fileName, const PPMOption& option) const override;
    void Save(const char* fileName, const PGMOption& option) const override;
    void Save(const char* fileName, const TIFFOption& option) const override;
    void Save(const char* fileName, const JPG2Option& option) const override;
    void Save(const char* fileName, const BMPOption& option) const override;

    void CalculateStatistics(ImageStatistics& statistics) const override;

    detail::ImageState& state() const { return *state_; }

private:
    std::unique_ptr<detail::ImageState> state_;
};

namespace detail {

// What a stream knows of a filled buffer.
struct StreamBufferInfo {
    void* buffer = nullptr;            // start of the buffer; the image's first byte
    std::size_t bufferSize = 0;        // bytes of the buffer
    std::size_t payloadSize = 0;       // bytes the transfer filled (image and chunk trailer)
    std::size_t imageDataSize = 0;     // bytes of image data; the chunk trailer, if any,
                                       // starts here (0: payloadSize, no trailer)
    bool hasChunkData = false;         // payload is in the chunk layout of ChunkData.h
    bool deviceChunkIDs = false;       // ... with big-endian tags and the device's own chunk
                                       // IDs (GigE Vision): values through its node map
    std::size_t width = 0, height = 0;
    std::size_t offsetX = 0, offsetY = 0;
    std::size_t paddingX = 0, paddingY = 0;
    PixelFormatEnums pixelFormat = UNKNOWN_PIXELFORMAT;  // e.g. PixelFormatFromName(entry name)
    uint64_t tlPixelFormat = 0;        // PFNC code (0: taken from pixelFormat)
    uint64_t frameID = 0;
    uint64_t timestamp = 0;            // ns
    ImageStatus status = IMAGE_NO_ERROR;
    bool incomplete = false;
    PayloadTypeInfoIDs payloadType = PAYLOAD_TYPE_IMAGE;
    uint64_t chunkLayoutID = 0;
};

// A retrieved image over a stream buffer. The image does not copy the buffer. returnToStream
// runs exactly once: at Release(), or when the last reference goes if the image was never
// released (or at DeepCopy into it). It must not throw. When hasChunkData is set the payload
// [buffer, buffer + payloadSize) is parsed as a chunk trailer; a trailer that does not parse
// leaves the chunk data invalid and sets the status to IMAGE_CHUNK_DATA_INVALID if it was
// IMAGE_NO_ERROR. With deviceChunkIDs the image takes deviceChunks instead (read through the
// device node map, ChunkData::FromNodeMap), with the same rule when they are invalid; without
// them, or for an incomplete frame, its chunk data stays empty.
KORVANTIS_API ImagePtr MakeStreamImage(const StreamBufferInfo& info, std::function<void()> returnToStream,
                                       const ChunkData* deviceChunks = nullptr);

// Number of threads that conversion and statistics of large images use; 0 (the default) means
// one per hardware thread, 1 keeps the work on the caller's thread.
KORVANTIS_API void SetImageProcessingThreads(unsigned threads);

}  // namespace detail

}  // namespace Korvantis
