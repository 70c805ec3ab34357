#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image/ImageView.h"

namespace Korvantis::detail {

// Pixels in the shape an encoder takes: grey or interleaved colour, 8 or 16 bits per sample
// (16-bit samples in host order, using the full 16-bit range).
struct EncoderPixels {
    const uint8_t* data = nullptr;
    std::size_t stride = 0;   // bytes per line
    std::size_t width = 0, height = 0;
    int channels = 1;         // 1 grey; 3 colour; 4 colour with an unused fourth byte
    int depth = 8;            // bits per sample
    bool bgr = false;         // colour in B, G, R order
    std::vector<uint8_t> storage;  // converted pixels, when the image's own could not be used

    const uint8_t* row(std::size_t y) const { return data + y * stride; }
    bool grey() const { return channels == 1; }
};

// What an encoder can take; anything else is converted first.
struct EncoderAccepts {
    bool grey = true;
    bool color = true;
    bool sixteen = true;
    bool narrowing = true;   // without sixteen: wider samples are narrowed to 8 bits, else refused
    bool bgr = false;        // B, G, R order
    bool rgb = true;         // R, G, B order
    bool fourth = false;     // a fourth, ignored byte per pixel
};

EncoderPixels PrepareForEncoder(const ImageView& v, const EncoderAccepts& accepts, const char* formatName);

// A file written under a temporary name beside the target and renamed over it on Commit; the
// temporary file goes if the writer is destroyed before Commit. The target must be a regular
// file or none (a symbolic link: the regular file it names, see IImage::Save); anything else
// fails with KORV_ERR_IO before a file is made.
class AtomicFile {
public:
    explicit AtomicFile(const char* target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    FILE* stream() const { return stream_; }
    const std::string& temporaryPath() const { return temp_; }
    const std::string& target() const { return target_; }
    // Closes the stream (and with it the descriptor) without committing, for writers that open
    // the temporary path themselves.
    void CloseStream();
    // Hands the descriptor to a library that closes it itself.
    int ReleaseDescriptor();
    void Write(const void* data, std::size_t size);
    void Commit();
    [[noreturn]] void Fail(const std::string& why) const;

private:
    std::string target_;  // as the caller named it
    std::string file_;    // what Commit replaces: the target, or the file its link names
    std::string temp_;
    FILE* stream_ = nullptr;
    bool committed_ = false;
};

void WritePng(const EncoderPixels& p, AtomicFile& file, const PNGOption& option);
void WriteJpeg(const EncoderPixels& p, AtomicFile& file, const JPEGOption& option);
void WriteTiff(const EncoderPixels& p, AtomicFile& file, const TIFFOption& option);
void WriteJpeg2000(const EncoderPixels& p, AtomicFile& file, const JPG2Option& option, bool codestream);
void WriteBmp(const EncoderPixels& p, AtomicFile& file, const BMPOption& option);
void WriteNetpbm(const EncoderPixels& p, AtomicFile& file, bool binary);

}  // namespace Korvantis::detail
