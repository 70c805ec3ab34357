/*
 * Encodes prepared pixels as JPEG 2000 through OpenJPEG, either as a bare codestream or in the JP2
 * container. The samples are first spread into one 32-bit plane per component, then compressed
 * into the temporary path of the AtomicFile. Failures end in Fail once the OpenJPEG objects are
 * freed; Commit is left to the caller.
 */
#include <openjpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "image/ImageFile.h"
#include "korvantis/Exception.h"

namespace Korvantis::detail {
namespace {

// Keeps just the first message, without its trailing line breaks, so later follow-up errors don't
// hide the cause.
void OnOpjError(const char* message, void* data) {
    auto* text = static_cast<std::string*>(data);
    if (text->empty() && message) {
        *text = message;
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
    }
}

}  // namespace

void WriteJpeg2000(const EncoderPixels& p, AtomicFile& file, const JPG2Option& option, bool codestream) {
    if (p.width > 0x7FFFFFFF || p.height > 0x7FFFFFFF) file.Fail("the image is too large for JPEG 2000");
    file.CloseStream();  // OpenJPEG writes the temporary file by name

    const int components = p.grey() ? 1 : 3;
    opj_image_cmptparm_t parameters[3];
    std::memset(parameters, 0, sizeof parameters);
    for (int c = 0; c < components; ++c) {
        parameters[c].dx = parameters[c].dy = 1;
        parameters[c].w = OPJ_UINT32(p.width);
        parameters[c].h = OPJ_UINT32(p.height);
        parameters[c].prec = OPJ_UINT32(p.depth);
        parameters[c].sgnd = 0;
    }
    opj_image_t* image = opj_image_create(OPJ_UINT32(components), parameters,
                                          components == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
    if (!image) file.Fail("OpenJPEG could not allocate the image");
    image->x0 = image->y0 = 0;
    image->x1 = OPJ_UINT32(p.width);
    image->y1 = OPJ_UINT32(p.height);
    for (std::size_t y = 0; y < p.height; ++y) {
        const uint8_t* s = p.row(y);
        for (int c = 0; c < components; ++c) {
            // For B, G, R input the outer channels swap: component 0 reads sample 2, 1 reads 1 and
            // 2 reads 0. A fourth sample is stepped over through p.channels but never read.
            const int source = components == 1 ? 0 : ((p.bgr && c != 1) ? 2 - c : c);
            OPJ_INT32* out = image->comps[c].data + y * p.width;
            if (p.depth == 8) {
                for (std::size_t x = 0; x < p.width; ++x) out[x] = s[x * std::size_t(p.channels) + source];
            } else {
                for (std::size_t x = 0; x < p.width; ++x) {
                    uint16_t v;
                    // memcpy reads the host-order sample without needing the row to be 2-byte
                    // aligned.
                    std::memcpy(&v, s + 2 * (x * std::size_t(p.channels) + source), 2);
                    out[x] = v;
                }
            }
        }
    }

    opj_cparameters_t cp;
    opj_set_default_encoder_parameters(&cp);
    cp.tcp_numlayers = 1;
    cp.cp_disto_alloc = 1;
    // Above 1, quality is a compression ratio, so 20 asks for about 20:1 with the irreversible
    // wavelet. A rate of 0 sets no size limit.
    if (option.quality <= 1) {
        cp.tcp_rates[0] = 0;  // lossless
        cp.irreversible = 0;
    } else {
        cp.tcp_rates[0] = float(option.quality);
        cp.irreversible = 1;
    }
    cp.tcp_mct = components == 3 ? 1 : 0;
    // Each resolution level halves the image, so levels are dropped until the smallest side can
    // carry them: with 6 levels and a side of 20, 32 > 20 leaves 5, and 16 fits.
    const std::size_t side = std::min(p.width, p.height);
    while (cp.numresolution > 1 && (std::size_t(1) << (cp.numresolution - 1)) > side) --cp.numresolution;

    std::string error;
    opj_codec_t* codec = opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    opj_stream_t* stream = nullptr;
    bool ok = codec != nullptr;
    if (ok) {
        opj_set_error_handler(codec, OnOpjError, &error);
        ok = opj_setup_encoder(codec, &cp, image);
    }
    if (ok) {
        stream = opj_stream_create_default_file_stream(file.temporaryPath().c_str(), OPJ_FALSE);
        ok = stream != nullptr;
    }
    ok = ok && opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
         opj_end_compress(codec, stream);
    // Destroying the stream closes the file. All three objects go before Fail, which doesn't
    // return.
    if (stream) opj_stream_destroy(stream);
    if (codec) opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok) file.Fail(error.empty() ? "OpenJPEG could not encode the image" : error);
}

}  // namespace Korvantis::detail
