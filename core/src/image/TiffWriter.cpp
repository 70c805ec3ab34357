/*
 * Encodes a grey or RGB pixel buffer as a TIFF into a temporary file. WriteTiff maps the
 * compression option to a libtiff tag, takes over the file's descriptor, sets the tags and then
 * writes the image line by line. libtiff reports errors through a process-wide callback, so the
 * handler leaves its text in a buffer from which WriteTiff builds the failure message.
 */
#include <tiffio.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "image/ImageFile.h"
#include "korvantis/Exception.h"

namespace Korvantis::detail {
namespace {

// Each thread keeps its own last message, so writers running in parallel don't mix up their
// errors.
thread_local char tTiffMessage[512];

void OnTiffError(const char* module, const char* format, va_list args) {
    char text[448];
    std::vsnprintf(text, sizeof text, format, args);
    std::snprintf(tTiffMessage, sizeof tTiffMessage, "%s%s%s", module ? module : "", module ? ": " : "", text);
}

// The function-local static makes the handlers go in once, even when threads race here.
void InstallTiffHandlers() {
    static const bool installed = [] {
        TIFFSetErrorHandler(OnTiffError);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)installed;
}

uint16_t CompressionTag(TIFFCompressionMethod method) {
    switch (method) {
    case TIFF_NONE: return COMPRESSION_NONE;
    case TIFF_PACKBITS: return COMPRESSION_PACKBITS;
    case TIFF_DEFLATE: return COMPRESSION_DEFLATE;
    case TIFF_ADOBE_DEFLATE: return COMPRESSION_ADOBE_DEFLATE;
    case TIFF_LZW: return COMPRESSION_LZW;
    case TIFF_JPG: return COMPRESSION_JPEG;
    case TIFF_CCITTFAX3:
    case TIFF_CCITTFAX4:
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "TIFF CCITT compression needs a bilevel image");
    }
    KORV_THROW(KORV_ERR_INVALID_PARAMETER,
               "Unknown TIFF compression method " + std::to_string(int(method)));
}

}  // namespace

void WriteTiff(const EncoderPixels& p, AtomicFile& file, const TIFFOption& option) {
    const uint16_t compression = CompressionTag(option.compression);
    if (!TIFFIsCODECConfigured(compression)) file.Fail("libtiff lacks the chosen compression method");
    InstallTiffHandlers();
    tTiffMessage[0] = '\0';

    // From here on the descriptor belongs to this function: libtiff takes it once the open
    // succeeds, otherwise it is closed by hand.
    const int fd = file.ReleaseDescriptor();
    ::TIFF* tif = TIFFFdOpen(fd, file.temporaryPath().c_str(), "w");
    if (!tif) {
        ::close(fd);
        file.Fail(tTiffMessage[0] ? tTiffMessage : "libtiff could not open the file");
    }
    const uint16_t samples = p.grey() ? 1 : 3;
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(p.width)) &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(p.height)) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(p.depth)) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, p.grey() ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, compression) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    // Bytes per line: 640 RGB pixels of 16 bits give 640 * 3 * 2 = 3840.
    const std::size_t line = p.width * samples * (p.depth / 8);
    std::vector<uint8_t> row(line);
    for (std::size_t y = 0; ok && y < p.height; ++y) {
        // libtiff may encode in place, so each line goes through a copy.
        std::memcpy(row.data(), p.row(y), line);
        ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) >= 0;
    }
    // TIFFClose returns no status, so the flush comes first to catch a failure in the last
    // buffered data.
    ok = ok && TIFFFlush(tif);
    TIFFClose(tif);  // closes fd
    if (!ok) file.Fail(tTiffMessage[0] ? tTiffMessage : "libtiff could not write the image");
}

}  // namespace Korvantis::detail
