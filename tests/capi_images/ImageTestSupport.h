#pragma once
// Images of the three kinds, statistics handles and last-error reading for the image tests.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvantis/Image.h"

namespace imgtest {

inline std::string LastMessage() {
    char buf[512] = {};
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastMessage(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}

inline _korvError LastCode() {
    _korvError code = KORV_ERR_ERROR;
    EXPECT_EQ(korvErrorGetLast(&code), KORV_ERR_SUCCESS);
    return code;
}

inline std::string Mismatch(const char* expected, const char* received) {
    return std::string("Korvantis Exception: Incorrect handle exception thrown. Expected: ") + expected +
           "; Received: " + received + ".";
}

// A user-created image (kind 20), destroyed with the object.
class UserImage {
public:
    UserImage(size_t width, size_t height, korvPixelFormatEnums format, const void* data = nullptr) {
        EXPECT_EQ(korvImageCreateEx(&h_, width, height, 0, 0, format, const_cast<void*>(data)), KORV_ERR_SUCCESS);
    }
    ~UserImage() {
        if (h_) {
            EXPECT_EQ(korvImageDestroy(h_), KORV_ERR_SUCCESS);
        }
    }
    UserImage(const UserImage&) = delete;
    UserImage& operator=(const UserImage&) = delete;
    korvImage get() const { return h_; }

private:
    korvImage h_ = nullptr;
};

// The chunk trailer a camera appends: the image as chunk 0, then the given chunks, then a CRC
// over everything before the CRC's data.
class ChunkPayload {
public:
    explicit ChunkPayload(const std::vector<uint8_t>& image) : bytes_(image) {
        Tag(Korvantis::CHUNK_ID_IMAGE, image.size());
    }
    ChunkPayload& Int(Korvantis::ChunkID id, int64_t value) { return Raw(id, &value, sizeof value); }
    ChunkPayload& Float(Korvantis::ChunkID id, double value) { return Raw(id, &value, sizeof value); }
    std::vector<uint8_t> WithCRC() const {
        std::vector<uint8_t> out = bytes_;
        const uint32_t crc = static_cast<uint32_t>(crc32(0L, out.data(), static_cast<uInt>(out.size())));
        Append(out, &crc, sizeof crc);
        const uint32_t tag[2] = {Korvantis::CHUNK_ID_CRC, sizeof crc};
        Append(out, tag, sizeof tag);
        return out;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    ChunkPayload& Raw(Korvantis::ChunkID id, const void* data, size_t size) {
        Append(bytes_, data, size);
        Tag(id, size);
        return *this;
    }
    void Tag(uint32_t id, size_t size) {
        const uint32_t tag[2] = {id, static_cast<uint32_t>(size)};
        Append(bytes_, tag, sizeof tag);
    }
    static void Append(std::vector<uint8_t>& v, const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        v.insert(v.end(), p, p + size);
    }
    std::vector<uint8_t> bytes_;
};

// An image as a camera's stream hands it out (kind 19), over a buffer this object owns.
// Released with korvImageRelease unless the test did so.
class RetrievedImage {
public:
    RetrievedImage(size_t width, size_t height, korvPixelFormatEnums format, std::vector<uint8_t> payload,
                   bool chunks = false, uint64_t frameID = 7)
        : buffer_(std::move(payload)) {
        Korvantis::detail::StreamBufferInfo info;
        info.buffer = buffer_.data();
        info.bufferSize = buffer_.size();
        info.payloadSize = buffer_.size();
        info.hasChunkData = chunks;
        info.width = width;
        info.height = height;
        info.pixelFormat = static_cast<Korvantis::PixelFormatEnums>(format);
        info.frameID = frameID;
        info.timestamp = 123456789;
        info.payloadType = chunks ? Korvantis::PAYLOAD_TYPE_CHUNK_DATA : Korvantis::PAYLOAD_TYPE_IMAGE;
        auto ptr = std::make_unique<Korvantis::ImagePtr>();
        *ptr = Korvantis::detail::MakeStreamImage(info, [this] { ++returned_; });
        h_ = korvc::NewRecord(korvc::KIND_IMAGE_RETRIEVED, ptr.release());
    }
    ~RetrievedImage() {
        if (h_) {
            EXPECT_EQ(korvImageRelease(h_), KORV_ERR_SUCCESS);
        }
    }
    RetrievedImage(const RetrievedImage&) = delete;
    RetrievedImage& operator=(const RetrievedImage&) = delete;
    korvImage get() const { return h_; }
    void Released() { h_ = nullptr; }  // the test released it itself
    int ReturnedToStream() const { return returned_; }
    std::vector<uint8_t>& Buffer() { return buffer_; }

private:
    std::vector<uint8_t> buffer_;
    int returned_ = 0;
    korvImage h_ = nullptr;
};

// An image as an image callback receives it (kind 18): a record on the stack over the
// handler's smart pointer.
class EventImage {
public:
    explicit EventImage(Korvantis::ImagePtr image) : image_(std::move(image)) {
        record_.kind = korvc::KIND_IMAGE;
        record_.object = &image_;
    }
    korvImage get() { return &record_; }

private:
    Korvantis::ImagePtr image_;
    korvc::HandleRecord record_;
};

class Statistics {
public:
    Statistics() { EXPECT_EQ(korvImageStatisticsCreate(&h_), KORV_ERR_SUCCESS); }
    ~Statistics() {
        if (h_) {
            EXPECT_EQ(korvImageStatisticsDestroy(h_), KORV_ERR_SUCCESS);
        }
    }
    Statistics(const Statistics&) = delete;
    Statistics& operator=(const Statistics&) = delete;
    korvImageStatistics get() const { return h_; }

private:
    korvImageStatistics h_ = nullptr;
};

// Bytes of a w x h image of that many channels, in a fixed pattern that covers many values.
inline std::vector<uint8_t> Ramp(size_t width, size_t height, size_t channels = 1) {
    std::vector<uint8_t> v(width * height * channels);
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 7 + i / 3);
    return v;
}

}  // namespace imgtest
