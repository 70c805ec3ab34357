#include "Decoders.h"

#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace imgtest {

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

Decoded DecodePng(const std::string& path) {
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
    const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    image.format = colour ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    d.width = image.width;
    d.height = image.height;
    d.channels = colour ? 3 : 1;
    d.pixels.resize(PNG_IMAGE_SIZE(image));
    d.ok = png_image_finish_read(&image, nullptr, d.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return d;
}

Decoded DecodeJpeg(const std::string& path) {
    Decoded d;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return d;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
        jpeg_start_decompress(&cinfo);
        d.width = cinfo.output_width;
        d.height = cinfo.output_height;
        d.channels = cinfo.output_components;
        d.pixels.resize(d.width * d.height * d.channels);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = d.pixels.data() + cinfo.output_scanline * d.width * d.channels;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        d.ok = true;
    }
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return d;
}

Decoded DecodeTiff(const std::string& path) {
    Decoded d;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) return d;
    uint32_t w = 0, h = 0;
    uint16_t spp = 1, bps = 8;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    if (bps == 8) {
        d.width = w;
        d.height = h;
        d.channels = spp;
        d.pixels.resize(size_t(w) * h * spp);
        d.ok = true;
        for (uint32_t y = 0; y < h && d.ok; ++y)
            d.ok = TIFFReadScanline(tif, d.pixels.data() + size_t(y) * w * spp, y) == 1;
    }
    TIFFClose(tif);
    return d;
}

int TiffCompression(const std::string& path) {
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) return -1;
    uint16_t compression = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tif);
    return compression;
}

Decoded DecodeJpeg2000(const std::string& path) {
    Decoded d;
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_TRUE);
    if (!stream) return d;
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* image = nullptr;
    if (opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &image) &&
        opj_decode(codec, stream, image) && opj_end_decompress(codec, stream)) {
        d.width = image->comps[0].w;
        d.height = image->comps[0].h;
        d.channels = static_cast<int>(image->numcomps);
        d.pixels.resize(d.width * d.height * d.channels);
        for (size_t i = 0; i < d.width * d.height; ++i)
            for (int c = 0; c < d.channels; ++c)
                d.pixels[i * d.channels + c] = static_cast<uint8_t>(image->comps[c].data[i]);
        d.ok = true;
    }
    if (image) opj_image_destroy(image);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    return d;
}

Decoded DecodeBmp(const std::string& path) {
    Decoded d;
    const std::vector<uint8_t> b = FileBytes(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return d;
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    const uint32_t offset = u32(10);
    const int32_t w = static_cast<int32_t>(u32(18));
    const int32_t hSigned = static_cast<int32_t>(u32(22));
    const int bpp = b[28] | b[29] << 8;
    const bool bottomUp = hSigned > 0;
    const size_t h = static_cast<size_t>(bottomUp ? hSigned : -hSigned);
    if (bpp != 8 && bpp != 24) return d;
    const size_t stride = (size_t(w) * bpp / 8 + 3) / 4 * 4;
    if (offset + stride * h > b.size()) return d;
    d.width = size_t(w);
    d.height = h;
    d.channels = bpp == 8 ? 1 : 3;
    d.pixels.resize(d.width * h * d.channels);
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* row = b.data() + offset + stride * (bottomUp ? h - 1 - y : y);
        for (size_t x = 0; x < d.width; ++x) {
            if (bpp == 8) {
                d.pixels[y * d.width + x] = b[14 + u32(14) + 4 * row[x]];  // the palette entry's blue
            } else {
                for (int c = 0; c < 3; ++c) d.pixels[(y * d.width + x) * 3 + c] = row[x * 3 + 2 - c];
            }
        }
    }
    d.ok = true;
    return d;
}

Decoded DecodeNetpbm(const std::string& path) {
    Decoded d;
    const std::vector<uint8_t> b = FileBytes(path);
    if (b.size() < 2 || b[0] != 'P') return d;
    const char kind = static_cast<char>(b[1]);
    const bool text = kind == '2' || kind == '3';
    d.channels = kind == '3' || kind == '6' ? 3 : 1;
    std::string s(b.begin(), b.end());
    std::istringstream in(s.substr(2));
    size_t maxValue = 0;
    in >> d.width >> d.height >> maxValue;
    if (!in || maxValue != 255) return d;
    const size_t count = d.width * d.height * d.channels;
    d.pixels.resize(count);
    if (text) {
        for (size_t i = 0; i < count; ++i) {
            int v = -1;
            in >> v;
            d.pixels[i] = static_cast<uint8_t>(v);
        }
        d.ok = static_cast<bool>(in);
    } else {
        const size_t start = 2 + static_cast<size_t>(in.tellg()) + 1;  // one white-space byte after maxval
        if (start + count > b.size()) return d;
        std::memcpy(d.pixels.data(), b.data() + start, count);
        d.ok = true;
    }
    return d;
}

}  // namespace imgtest
