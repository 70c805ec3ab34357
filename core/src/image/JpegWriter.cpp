/*
 * Compresses 8-bit grey or colour rows into the stream of an AtomicFile with libjpeg. WriteJpeg
 * checks the limits and owns the failure record; Encode runs the compressor and reports errors as
 * false, which WriteJpeg turns into Fail with libjpeg's message.
 */
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <string>

#include "image/ImageFile.h"
#include "korvantis/Exception.h"

namespace Korvantis::detail {
namespace {

// The manager must stay the first member: OnJpegError casts libjpeg's pointer to it back to the
// whole record.
struct JpegFailure {
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg doesn't expect error_exit to return, so the text is formatted first and control then
// jumps back into Encode.
void OnJpegError(j_common_ptr cinfo) {
    auto* failure = reinterpret_cast<JpegFailure*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, failure->message);
    longjmp(failure->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

// Only plain data lives in this frame, since libjpeg leaves it by longjmp on failure.
bool Encode(FILE* out, const EncoderPixels* p, int quality, bool progressive, JpegFailure* failure) {
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&failure->manager);
    failure->manager.error_exit = OnJpegError;
    failure->manager.output_message = OnJpegMessage;
    // Set before the compressor is created, so that an error in any later call lands here.
    if (setjmp(failure->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = JDIMENSION(p->width);
    cinfo.image_height = JDIMENSION(p->height);
    cinfo.input_components = p->channels;
    if (p->grey()) cinfo.in_color_space = JCS_GRAYSCALE;
    else if (p->channels == 3) cinfo.in_color_space = p->bgr ? JCS_EXT_BGR : JCS_RGB;
    else cinfo.in_color_space = p->bgr ? JCS_EXT_BGRX : JCS_EXT_RGBX;
    // The defaults depend on in_color_space, and they would overwrite quality and progression if
    // set later.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Hands over up to 16 rows a call: 40 rows go as 16, 16 and 8. next_scanline, advanced by
        // libjpeg, drives the loop.
        JSAMPROW rows[16];
        JDIMENSION n = 0;
        for (; n < 16 && cinfo.next_scanline + n < cinfo.image_height; ++n)
            rows[n] = const_cast<JSAMPROW>(p->row(cinfo.next_scanline + n));
        jpeg_write_scanlines(&cinfo, rows, n);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

void WriteJpeg(const EncoderPixels& p, AtomicFile& file, const JPEGOption& option) {
    if (option.quality < 1 || option.quality > 100)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   "JPEG quality " + std::to_string(option.quality) + " is not in 1 .. 100");
    if (p.width > 65500 || p.height > 65500) file.Fail("JPEG images are limited to 65500 pixels a side");
    JpegFailure failure{};
    if (!Encode(file.stream(), &p, int(option.quality), FlagByte(option.progressive), &failure))
        file.Fail(failure.message);
}

}  // namespace Korvantis::detail
