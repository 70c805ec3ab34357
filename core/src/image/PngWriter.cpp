/*
 * Writes an image as a PNG through libpng and turns the library's longjmp on error into a message
 * for the output file. WritePng checks the option and collects the row pointers, Encode makes the
 * libpng calls, and OnPngError stores the text in the PngFailure they share. Encode then returns
 * false and WritePng passes the text to the file.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "image/ImageFile.h"
#include "korvantis/Exception.h"

namespace Korvantis::detail {
namespace {

struct PngFailure {
    char message[256];
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "libpng error");
    longjmp(png_jmpbuf(png), 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Only plain data lives in this frame, since libpng leaves it by longjmp on failure.
bool Encode(FILE* out, const EncoderPixels* p, png_bytep* rows, int level, bool interlaced, PngFailure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Has to come before the calls below, since OnPngError jumps back here with a non-zero value.
    // png and info are not reassigned between this point and such a jump, so they still hold the
    // pointers to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(p->width), png_uint_32(p->height), p->depth,
                 p->grey() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_write_info(png, info);
    // The sample transformations follow png_write_info because libpng checks them against the bit
    // depth and colour type recorded there.
    if (p->depth == 16) png_set_swap(png);  // samples are in host (little-endian) order
    if (p->bgr) png_set_bgr(png);
    if (p->channels == 4) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePng(const EncoderPixels& p, AtomicFile& file, const PNGOption& option) {
    if (option.compressionLevel > 9)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   "PNG compression level " + std::to_string(option.compressionLevel) + " is not in 0 .. 9");
    std::vector<png_bytep> rows(p.height);
    for (std::size_t y = 0; y < p.height; ++y) rows[y] = const_cast<png_bytep>(p.row(y));
    PngFailure failure{"unable to set up libpng"};
    if (!Encode(file.stream(), &p, rows.data(), int(option.compressionLevel), FlagByte(option.interlaced), &failure))
        file.Fail(failure.message);
}

}  // namespace Korvantis::detail
