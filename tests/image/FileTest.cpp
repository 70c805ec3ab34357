// Saving: every format is read back with a standard decoder and compared where lossless.
#include <gtest/gtest.h>
#include <openjpeg.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <jpeglib.h>
#include <sstream>
#include <string>

#include "Support.h"

using namespace imagetest;
namespace fs = std::filesystem;

namespace {

// Decoded pixels: channels 1 (grey) or 3 (RGB), 8 or 16 bits (host order).
struct Decoded {
    std::size_t w = 0, h = 0;
    int channels = 0, depth = 0;
    // Rows run from the top with channels interleaved and no padding, so channel c of pixel (x, y)
    // is at (y * w + x) * channels + c. An 8-bit sample is stored as its plain value: 200 stays
    // 200.
    std::vector<uint16_t> samples;
};

// Gives each test a directory of its own, named after the process id and the test's name, so that
// test programs running side by side don't meet in the same files.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korv_image_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would make ExpectOnly report
        // stray files, so the test starts from an empty one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the links to
    // /dev/null and to directories made by some tests are harmless here.
    void TearDown() override { fs::remove_all(dir_); }
    // Only joins the names. Nothing is created, so a path through a missing directory stays
    // unwritable.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Only the named files are in the directory (no temporary file was left behind).
    void ExpectOnly(std::vector<std::string> names) const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir_)) found.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so both lists are sorted before they are
        // compared. Subdirectories count as one entry and are not entered.
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(found, names);
    }
    fs::path dir_;
};

// Opens the file twice: libpng's simplified interface gives the size, then the classic one
// delivers the samples as stored, without the simplified interface's conversions.
Decoded ReadPng(const std::string& path) {
    Decoded d;
    png_image image{};
    // libpng requires the structure to be zeroed and its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    d.w = image.width;
    d.h = image.height;
    d.channels = (image.format & PNG_FORMAT_FLAG_COLOR) ? 3 : 1;
    d.depth = (image.format & PNG_FORMAT_FLAG_LINEAR) ? 16 : 8;
    // Read the raw samples through the classic interface to keep 16-bit values exact.
    png_image_free(&image);
    // Reading starts again at the signature, so the file needs a fresh handle.
    FILE* f = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it has to be set before the first
    // call that reads the file.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng failed on " << path;
        return d;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    d.depth = png_get_bit_depth(png, info);
    // These values replace the first guess above. The count includes an alpha channel, so a BGRa8
    // image that reads back with 3 channels was saved without its alpha.
    d.channels = png_get_channels(png, info);
    // PNG stores 16-bit samples high byte first. The swap turns the file's 12 34 into 34 12, which
    // the last loop joins as 0x34 | 0x12 << 8 = 0x1234.
    if (d.depth == 16) png_set_swap(png);
    // Must precede png_read_update_info. png_read_image then runs all passes of an interlaced file
    // over the same rows, so the returned pass count is not needed.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Valid only after png_read_update_info, which applies the transformations requested above to
    // the row size.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<uint8_t> bytes(rowBytes * d.h);
    std::vector<png_bytep> rows(d.h);
    // libpng wants one pointer per row. They point into a single block, so the rows end up back to
    // back in the order Decoded needs.
    for (std::size_t y = 0; y < d.h; ++y) rows[y] = bytes.data() + y * rowBytes;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    const std::size_t n = d.w * d.h * std::size_t(d.channels);
    d.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) d.samples[i] = d.depth == 16 ? uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8) : bytes[i];
    return d;
}

Decoded ReadJpeg(const std::string& path) {
    Decoded d;
    FILE* f = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_decompress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // The output fields are settled by jpeg_start_decompress, so they are read after it and not
    // straight after the header.
    d.w = cinfo.output_width;
    d.h = cinfo.output_height;
    d.channels = cinfo.output_components;
    d.depth = 8;
    std::vector<uint8_t> row(d.w * std::size_t(d.channels));
    // Each call delivers one line and advances output_scanline, which is what ends the loop. The
    // single row buffer is reused, so its content is appended before the next call.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
        d.samples.insert(d.samples.end(), row.begin(), row.end());
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return d;
}

Decoded ReadTiff(const std::string& path) {
    Decoded d;
    ::TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) {
        ADD_FAILURE() << "libtiff could not open " << path;
        return d;
    }
    // TIFFGetField takes its targets as variable arguments, without type conversion. The widths
    // must match the tags: 32 bits for the dimensions, 16 bits for the two sample counts.
    uint32_t w = 0, h = 0;
    uint16_t bps = 0, spp = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    d.w = w;
    d.h = h;
    d.depth = bps;
    d.channels = spp;
    std::vector<uint8_t> row(TIFFScanlineSize(tif));
    // Lines are requested strictly from the top, because compressed data can in general only be
    // decoded in sequence.
    for (uint32_t y = 0; y < h; ++y) {
        TIFFReadScanline(tif, row.data(), y, 0);
        // libtiff has already turned 16-bit samples into host order, so they are joined low byte
        // first here, whatever byte order the file has. The loop counts samples, not pixels: 9 RGB
        // pixels give 27.
        for (std::size_t i = 0; i < std::size_t(w) * spp; ++i)
            d.samples.push_back(bps == 16 ? uint16_t(row[2 * i] | row[2 * i + 1] << 8) : row[i]);
    }
    TIFFClose(tif);
    return d;
}

// The caller says which kind of file to expect: a bare codestream (.j2k) or one wrapped in the JP2
// container (.jp2). The codec is created for one of them and does not accept the other.
Decoded ReadJpeg2000(const std::string& path, bool codestream) {
    Decoded d;
    opj_codec_t* codec = opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    opj_dparameters_t p;
    opj_set_default_decoder_parameters(&p);
    opj_setup_decoder(codec, &p);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_TRUE);
    opj_image_t* image = nullptr;
    if (!opj_read_header(stream, codec, &image) || !opj_decode(codec, stream, image)) {
        ADD_FAILURE() << "OpenJPEG could not decode " << path;
    } else {
        // Size and precision are taken from the first component, as the images tested here have
        // the same ones in all components.
        d.w = image->comps[0].w;
        d.h = image->comps[0].h;
        d.channels = int(image->numcomps);
        d.depth = int(image->comps[0].prec);
        // OpenJPEG keeps a separate plane per component. Taking one value from each plane in turn
        // interleaves them: the first three samples of a colour image are R, G and B of pixel 0.
        for (std::size_t i = 0; i < d.w * d.h; ++i)
            for (int c = 0; c < d.channels; ++c) d.samples.push_back(uint16_t(image->comps[c].data[i]));
    }
    // The header call may have allocated the image even if decoding failed afterwards, so it is
    // released on both paths.
    if (image) opj_image_destroy(image);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    return d;
}

// Returns the bytes unchanged, zero bytes included. A file that cannot be opened gives an empty
// string, which the comparisons then report.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Widens without scaling, to match how the readers store 8-bit samples: 0xC8 becomes 0x00C8, not
// 0xC8C8.
std::vector<uint16_t> Samples8(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }
std::vector<uint16_t> Samples16(const ImagePtr& image) { return Pixels<uint16_t>(image); }

// The expected samples of converted images come from the converted image itself, so only saving is
// under test. The BGR8 and BGRa8 cases must read back as the RGB source, which shows that the
// channels are put in PNG's order.
TEST_F(FileTest, PngRoundTripsExactly) {
    const auto rgb = RandomBytes(13 * 7 * 3, 1);
    ImagePtr color = Make(PixelFormat_RGB8, 13, 7, rgb.data());
    struct Case {
        ImagePtr image;
        int channels, depth;
        std::vector<uint16_t> expected;
    } cases[] = {
        {color, 3, 8, Samples8(rgb)},
        {color->Convert(PixelFormat_BGR8), 3, 8, Samples8(rgb)},
        {color->Convert(PixelFormat_BGRa8), 3, 8, Samples8(rgb)},
        {color->Convert(PixelFormat_RGB16), 3, 16, Samples16(color->Convert(PixelFormat_RGB16))},
        {color->Convert(PixelFormat_Mono8), 1, 8, Samples8(Pixels<uint8_t>(color->Convert(PixelFormat_Mono8)))},
        {color->Convert(PixelFormat_Mono16), 1, 16, Samples16(color->Convert(PixelFormat_Mono16))},
    };
    // Numbers the files, so that the six images saved in two ways get twelve different names and
    // no read can pick up an earlier case's file.
    int n = 0;
    for (const Case& c : cases) {
        for (bool interlaced : {false, true}) {
            const std::string path = Path("image" + std::to_string(n++) + ".png");
            PNGOption option;
            option.interlaced = interlaced;
            // Pairs each interlace setting with one end of the compression range, which covers
            // both extremes without doubling the number of cases.
            option.compressionLevel = interlaced ? 9 : 0;
            c.image->Save(path.c_str(), option);
            const Decoded d = ReadPng(path);
            EXPECT_EQ(d.w, 13u);
            EXPECT_EQ(d.channels, c.channels);
            EXPECT_EQ(d.depth, c.depth);
            EXPECT_EQ(d.samples, c.expected) << c.image->GetPixelFormatName();
        }
    }
    // Mono12 saves as 16-bit, widened exactly.
    const auto twelve = RandomSamples(5 * 3, 12, 2);
    Make(PixelFormat_Mono12, 5, 3, twelve.data())->Save(Path("mono12.png").c_str());
    const Decoded d = ReadPng(Path("mono12.png"));
    ASSERT_EQ(d.samples.size(), twelve.size());
    // The 12 bits move to the top of the 16-bit sample and the low bits are zero: 0xABC must come
    // back as 0xABC0.
    for (std::size_t i = 0; i < twelve.size(); ++i) EXPECT_EQ(d.samples[i], uint16_t(twelve[i] << 4));
    // Bit-packed colour saves as 16-bit colour.
    const auto ten = RandomSamples(5 * 3 * 3, 10, 3);
    Make(PixelFormat_BGR10p, 5, 3, PackLsb(ten, 10).data())->Save(Path("bgr10p.png").c_str());
    const Decoded c = ReadPng(Path("bgr10p.png"));
    ASSERT_EQ(c.samples.size(), ten.size());
    EXPECT_EQ(c.depth, 16);
    // The index swaps blue and red within each pixel: for i = 3, 4, 5 it gives 5, 4, 3. The shift
    // by 6 puts 10 bits at the top, so 0x3FF becomes 0xFFC0.
    for (std::size_t i = 0; i < ten.size(); ++i) EXPECT_EQ(c.samples[i], uint16_t(ten[i / 3 * 3 + 2 - i % 3] << 6)) << i;
}

// Random samples leave no loss unnoticed: each compression method has to return the exact values
// for 16-bit colour, 8-bit colour and 8-bit grey.
TEST_F(FileTest, TiffRoundTripsWithEveryLosslessCompression) {
    const auto samples = RandomSamples(9 * 5 * 3, 16, 3);
    ImagePtr rgb16 = Make(PixelFormat_RGB16, 9, 5, samples.data());
    for (TIFFCompressionMethod m : {TIFF_NONE, TIFF_PACKBITS, TIFF_DEFLATE, TIFF_ADOBE_DEFLATE, TIFF_LZW}) {
        TIFFOption option;
        option.compression = m;
        for (ImagePtr image : {rgb16, rgb16->Convert(PixelFormat_BGR8), rgb16->Convert(PixelFormat_Mono8)}) {
            // The same name is used throughout, so from the second round on each save also has to
            // replace an existing file completely.
            const std::string path = Path("image.tif");
            image->Save(path.c_str(), option);
            const Decoded d = ReadTiff(path);
            const bool sixteen = image->GetPixelFormat() == PixelFormat_RGB16;
            // ReadTiff returns colour as R, G, B, so the BGR8 image is compared through its RGB8
            // conversion. The grey image is compared with its own bytes.
            std::vector<uint16_t> expected =
                sixteen ? samples
                        : Samples8(Pixels<uint8_t>(image->GetPixelFormat() == PixelFormat_Mono8 ? image : image->Convert(PixelFormat_RGB8)));
            EXPECT_EQ(d.samples, expected) << m << " " << image->GetPixelFormatName();
        }
    }
    // JPEG compression is lossy but readable, and takes 8-bit images only: a wider image is
    // refused rather than narrowed. CCITT is refused for grey images.
    TIFFOption jpeg;
    jpeg.compression = TIFF_JPG;
    rgb16->Convert(PixelFormat_RGB8)->Save(Path("jpeg.tif").c_str(), jpeg);
    EXPECT_EQ(ReadTiff(Path("jpeg.tif")).depth, 8);
    // 45 samples of 12 bits, a packed format. It shows that the limit concerns the bits of a
    // sample and not only formats stored in 16-bit words.
    const auto twelve = PackLsb(RandomSamples(9 * 5, 12, 4), 12);
    for (ImagePtr wide : {rgb16, rgb16->Convert(PixelFormat_Mono16), Make(PixelFormat_Mono12p, 9, 5, twelve.data())}) {
        try {
            wide->Save(Path("wide.tif").c_str(), jpeg);
            ADD_FAILURE() << wide->GetPixelFormatName();
        } catch (const Korvantis::Exception& e) {
            EXPECT_EQ(e.GetError(), KORV_ERR_INVALID_PARAMETER);
            // The message has to name the limit, since the same error code is used for other bad
            // arguments too.
            EXPECT_NE(std::string(e.GetErrorMessage()).find("8 bits"), std::string::npos) << e.GetErrorMessage();
        }
    }
    TIFFOption fax;
    fax.compression = TIFF_CCITTFAX4;
    EXPECT_THROW(rgb16->Save(Path("fax.tif").c_str(), fax), Korvantis::Exception);
    // The refused saves must not have created wide.tif or fax.tif, nor left a temporary file.
    ExpectOnly({"image.tif", "jpeg.tif"});
}

TEST_F(FileTest, JpegDecodesCloseToTheImage) {
    // A smooth image compresses with small errors at high quality.
    std::vector<uint8_t> rgb(32 * 16 * 3);
    for (std::size_t y = 0; y < 16; ++y)
        for (std::size_t x = 0; x < 32; ++x) {
            uint8_t* p = rgb.data() + (y * 32 + x) * 3;
            // Red climbs by 8 per column up to 248 and green by 16 per line up to 240, so neither
            // wraps past 255 and the picture has no sharp edges.
            p[0] = uint8_t(x * 8);
            p[1] = uint8_t(y * 16);
            p[2] = 128;
        }
    ImagePtr image = Make(PixelFormat_RGB8, 32, 16, rgb.data());
    for (ImagePtr source : {image, image->Convert(PixelFormat_BGRa8)})
        for (bool progressive : {false, true}) {
            JPEGOption option;
            option.quality = 95;
            option.progressive = progressive;
            source->Save(Path("image.jpg").c_str(), option);
            const Decoded d = ReadJpeg(Path("image.jpg"));
            ASSERT_EQ(d.samples.size(), rgb.size());
            // The comparison is made in int and allows a difference of 12 levels per sample, which
            // covers JPEG's rounding and its colour conversion.
            for (std::size_t i = 0; i < rgb.size(); ++i) EXPECT_NEAR(int(d.samples[i]), int(rgb[i]), 12) << i;
        }
    // A Bayer image is demosaiced for JPEG; a Mono16 one is narrowed to grey.
    Make(PixelFormat_BayerRG8, 16, 16, nullptr)->Save(Path("bayer.jpg").c_str());
    // Passing no pixel data gives a black image. That is enough, as only the number of channels in
    // the file matters here.
    EXPECT_EQ(ReadJpeg(Path("bayer.jpg")).channels, 3);
    Make(PixelFormat_Mono16, 16, 16, nullptr)->Save(Path("mono.jpeg").c_str());
    EXPECT_EQ(ReadJpeg(Path("mono.jpeg")).channels, 1);
    JPEGOption bad;
    // Zero lies below JPEG's quality range and is refused, unlike in JPG2Option, where zero
    // selects lossless coding.
    bad.quality = 0;
    EXPECT_THROW(image->Save(Path("bad.jpg").c_str(), bad), Korvantis::Exception);
}

// The source is random noise, which lossy coding could not reproduce, so equal samples prove that
// the lossless path was taken.
TEST_F(FileTest, Jpeg2000LosslessAndLossy) {
    const auto rgb = RandomBytes(17 * 11 * 3, 4);
    ImagePtr image = Make(PixelFormat_RGB8, 17, 11, rgb.data());
    JPG2Option lossless;
    lossless.quality = 0;
    image->Save(Path("image.jp2").c_str(), lossless);
    EXPECT_EQ(ReadJpeg2000(Path("image.jp2"), false).samples, Samples8(rgb));
    // The .j2k extension produces a bare codestream, hence the true passed to the reader. The BGR8
    // source must still decode to the RGB samples.
    image->Convert(PixelFormat_BGR8)->Save(Path("image.j2k").c_str(), lossless);
    EXPECT_EQ(ReadJpeg2000(Path("image.j2k"), true).samples, Samples8(rgb));
    ImagePtr mono16 = image->Convert(PixelFormat_Mono16);
    mono16->Save(Path("mono.jp2").c_str(), lossless);
    EXPECT_EQ(ReadJpeg2000(Path("mono.jp2"), false).samples, Samples16(mono16));
    image->Save(Path("lossy.jp2").c_str());  // default ratio 16
    // Noise at this ratio comes back visibly changed, so only the geometry is checked.
    const Decoded d = ReadJpeg2000(Path("lossy.jp2"), false);
    EXPECT_EQ(d.w, 17u);
    EXPECT_EQ(d.channels, 3);
}

TEST_F(FileTest, BmpLayoutAndIndexedGrey) {
    const auto rgb = RandomBytes(3 * 2 * 3, 5);
    ImagePtr image = Make(PixelFormat_RGB8, 3, 2, rgb.data());
    image->Save(Path("image.bmp").c_str());
    const std::string bmp = ReadFile(Path("image.bmp"));
    // 54 bytes are the 14-byte file header and the 40-byte information header.
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);  // lines of 9 bytes padded to 12
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // char may be signed, and a byte of 0x80 or more would then compare as negative, hence the
    // cast.
    auto u8 = [&](std::size_t i) { return uint8_t(bmp[i]); };
    EXPECT_EQ(u8(28), 24);  // bits per pixel
    // Bottom-up: the file's first line is the image's last, in B, G, R order.
    for (std::size_t x = 0; x < 3; ++x) {
        // The last line of the image starts at rgb[9]. For x = 1, file byte 57 is blue, rgb[14],
        // and file byte 59 is red, rgb[12].
        EXPECT_EQ(u8(54 + 3 * x), rgb[9 + 3 * x + 2]);
        EXPECT_EQ(u8(54 + 3 * x + 2), rgb[9 + 3 * x]);
        // The file's second line starts 12 bytes on, after the padding, and holds the image's
        // first line. Green is in the middle in either order.
        EXPECT_EQ(u8(54 + 12 + 3 * x + 1), rgb[3 * x + 1]);
    }
    const auto grey = RandomBytes(5 * 2, 6);
    BMPOption indexed;
    indexed.indexedColor_8bit = true;
    Make(PixelFormat_Mono8, 5, 2, grey.data())->Save(Path("grey.bmp").c_str(), indexed);
    const std::string g = ReadFile(Path("grey.bmp"));
    // The palette has 256 entries of 4 bytes, which makes 1024, and lines of 5 bytes are padded to
    // 8.
    ASSERT_EQ(g.size(), 54u + 1024 + 2 * 8);
    EXPECT_EQ(uint8_t(g[28]), 8);
    // Entry 200 starts 800 bytes into the palette. Its first byte equals its index, as a grey ramp
    // requires.
    EXPECT_EQ(uint8_t(g[54 + 4 * 200]), 200);  // grey palette
    // The fifth pixel of the file's first line is the last pixel of the image, grey[9], because
    // indexed files are bottom-up as well.
    EXPECT_EQ(uint8_t(g[54 + 1024 + 4]), grey[5 + 4]);
}

TEST_F(FileTest, NetpbmBinaryAndText) {
    // The values are given in B, G, R order while PPM wants R, G, B, so 1 2 3 must appear in the
    // file as 3 2 1.
    const uint8_t rgb[] = {1, 2, 3, 250, 251, 252};
    ImagePtr image = Make(PixelFormat_BGR8, 2, 1, rgb);
    image->Save(Path("a.ppm").c_str());
    EXPECT_EQ(ReadFile(Path("a.ppm")), std::string("P6\n2 1\n255\n") + char(3) + char(2) + char(1) + char(252) + char(251) + char(250));
    PPMOption text;
    text.binaryFile = false;
    image->Save(Path("b.ppm").c_str(), text);
    EXPECT_EQ(ReadFile(Path("b.ppm")), "P3\n2 1\n255\n3 2 1 252 251 250\n");
    const uint16_t mono[] = {0x1234, 0xFFFF};
    ImagePtr m16 = Make(PixelFormat_Mono16, 2, 1, mono);
    m16->Save(Path("c.pgm").c_str());
    // Netpbm stores 16-bit samples high byte first, so 0x1234 is written as 12 34. The length is
    // 13 header bytes plus 4 sample bytes.
    EXPECT_EQ(ReadFile(Path("c.pgm")), std::string("P5\n2 1\n65535\n\x12\x34\xFF\xFF", 17));
    PGMOption pgmText;
    pgmText.binaryFile = false;
    m16->Save(Path("d.pgm").c_str(), pgmText);
    EXPECT_EQ(ReadFile(Path("d.pgm")), "P2\n2 1\n65535\n4660 65535\n");
    // Any non-zero flag byte counts as true.
    PGMOption odd;
    // The flag byte is written through raw memory because assigning to a bool could only store 0
    // or 1. The option's first byte is taken to be its binaryFile flag, and P5 is the binary form.
    std::memset(static_cast<void*>(&odd), 0, sizeof odd);
    reinterpret_cast<unsigned char*>(&odd)[0] = 7;
    m16->Save(Path("e.pgm").c_str(), odd);
    EXPECT_EQ(ReadFile(Path("e.pgm")).substr(0, 2), "P5");
}

TEST_F(FileTest, RawAndFormatChoice) {
    const auto bytes = RandomBytes(15, 7);
    // 10 samples of 12 bits fill exactly 15 bytes, so the file must match the packed data with no
    // header, padding or unpacking.
    const auto packed = PackLsb(RandomSamples(10, 12, 8), 12);
    Make(PixelFormat_Mono12p, 5, 2, packed.data())->Save(Path("a.raw").c_str());
    EXPECT_EQ(ReadFile(Path("a.raw")), std::string(packed.begin(), packed.end()));
    ImagePtr image = Make(PixelFormat_RGB8, 5, 1, bytes.data());
    image->Save(Path("b.bin").c_str(), RAW);
    EXPECT_EQ(ReadFile(Path("b.bin")), std::string(bytes.begin(), bytes.end()));
    image->Save(Path("c.PNG").c_str());  // extension, any case
    EXPECT_EQ(ReadPng(Path("c.PNG")).samples, Samples8(bytes));
    image->Save(Path("d.img").c_str(), PNG);  // the format value wins over the name
    EXPECT_EQ(ReadPng(Path("d.img")).channels, 3);
    EXPECT_THROW(image->Save(Path("e.xyz").c_str()), Korvantis::Exception);
    EXPECT_THROW(image->Save(Path("noextension").c_str()), Korvantis::Exception);
    // An unknown format value is refused even though the name has a usable extension. The value is
    // not ignored in favour of the name.
    EXPECT_THROW(image->Save(Path("f.png").c_str(), ImageFileFormat(99)), Korvantis::Exception);
    // The three refused saves must not appear here. The upper-case extension is kept as given.
    ExpectOnly({"a.raw", "b.bin", "c.PNG", "d.img"});
}

TEST_F(FileTest, EmptyImagesAreRefusedInEveryFormatAndLeaveNoFile) {
    const char* names[] = {"e.pgm", "e.ppm", "e.bmp", "e.raw", "e.png", "e.jpg", "e.tif", "e.jp2"};
    // Zero width, zero height and both, since a check on only one of them would let the other
    // through.
    for (auto [w, h] : {std::pair<std::size_t, std::size_t>{0, 5}, {4, 0}, {0, 0}})
        for (PixelFormatEnums f : {PixelFormat_Mono8, PixelFormat_RGB8, PixelFormat_Mono12p}) {
            ImagePtr empty = Make(f, w, h, nullptr);
            for (const char* name : names) {
                try {
                    empty->Save(Path(name).c_str());
                    ADD_FAILURE() << name << " " << w << "x" << h;
                } catch (const Korvantis::Exception& e) {
                    EXPECT_EQ(e.GetError(), KORV_ERR_INVALID_PARAMETER) << name;
                    // The word "empty" separates this refusal from other invalid arguments that
                    // share the code.
                    EXPECT_NE(std::string(e.GetErrorMessage()).find("empty"), std::string::npos) << e.GetErrorMessage();
                }
            }
            // The option overloads take the same route.
            EXPECT_THROW(empty->Save(Path("o.pgm").c_str(), PGMOption()), Korvantis::Exception);
            EXPECT_THROW(empty->Save(Path("o.bmp").c_str(), BMPOption()), Korvantis::Exception);
            EXPECT_THROW(empty->Save(Path("o.raw").c_str(), RAW), Korvantis::Exception);
        }
    // Checked once after all attempts: 72 saves by extension and 27 through the overloads must
    // have left the directory untouched.
    ExpectOnly({});
}

TEST_F(FileTest, UnwritablePathFailsWithIoAndLeavesNothing) {
    ImagePtr image = Make(PixelFormat_Mono8, 4, 4, nullptr);
    // The missing parent directories must not be created on the way, which the final ExpectOnly
    // confirms.
    const std::string missing = Path("no/such/dir/image.png");
    try {
        image->Save(missing.c_str());
        ADD_FAILURE();
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_IO);
        // The message must contain the full path, so that the user can tell which file could not
        // be written.
        EXPECT_NE(std::string(e.GetErrorMessage()).find(missing), std::string::npos) << e.GetErrorMessage();
    }
    // A failing encoder leaves neither a partial target nor its temporary file; an existing
    // target keeps its old content.
    const std::string target = Path("keep.png");
    { std::ofstream(target) << "old"; }
    PNGOption bad;
    // One above 9, the highest level, which PngRoundTripsExactly uses successfully.
    bad.compressionLevel = 10;
    EXPECT_THROW(image->Save(target.c_str(), bad), Korvantis::Exception);
    EXPECT_EQ(ReadFile(target), "old");
    // A directory in the target's place.
    fs::create_directory(Path("dir.png"));
    try {
        image->Save(Path("dir.png").c_str());
        ADD_FAILURE();
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_IO);
    }
    ExpectOnly({"keep.png", "dir.png"});
}

// The save's error code, or KORV_ERR_SUCCESS when it saved.
template <class Save>
int32_t CodeOf(Save&& save) {
    // Only the library's own exception becomes a code. Any other type passes through and fails the
    // test.
    try {
        save();
        return KORV_ERR_SUCCESS;
    } catch (const Korvantis::Exception& e) {
        return e.GetError();
    }
}

TEST_F(FileTest, NamesUpToTheLongestTheFileSystemTakesAreSaved) {
    const auto bytes = RandomBytes(6, 3);
    ImagePtr image = Make(PixelFormat_Mono8, 3, 2, bytes.data());
    // A name's own length decides, not that of the temporary name beside it (8 bytes more),
    // also where a multi-byte character would be cut.
    const std::string accent = "\xC3\xA9";  // U+00E9, two bytes
    // Sizes are in bytes, so the accent counts as two. With 8 bytes added, 247 bytes of a name fit
    // into 255: in the third case that is 246 letters and the first half of the accent.
    const struct {
        std::string name;
        int32_t code;
    } cases[] = {
        {std::string(244, 'a') + ".png", KORV_ERR_SUCCESS},                 // 248 bytes
        {std::string(251, 'b') + ".png", KORV_ERR_SUCCESS},                 // 255
        {std::string(246, 'c') + accent + ".raw", KORV_ERR_SUCCESS},        // 252, cut inside the accent
        {std::string(252, 'd') + ".png", KORV_ERR_IO},                      // 256: no file system takes it
    };
    std::vector<std::string> saved;
    for (const auto& c : cases) {
        // An ASSERT, because the reads below need the files of the first three cases.
        ASSERT_EQ(CodeOf([&] { image->Save(Path(c.name).c_str()); }), c.code) << c.name.size();
        if (c.code == KORV_ERR_SUCCESS) saved.push_back(c.name);
    }
    EXPECT_EQ(ReadPng(Path(cases[0].name)).samples, Samples8(bytes));
    EXPECT_EQ(ReadPng(Path(cases[1].name)).samples, Samples8(bytes));
    EXPECT_EQ(ReadFile(Path(cases[2].name)), std::string(bytes.begin(), bytes.end()));
    // A temporary file left behind, or a file saved under a shortened name, would show up as an
    // extra or different entry.
    ExpectOnly(saved);
}

TEST_F(FileTest, OnlyARegularFileIsReplaced) {
    ImagePtr image = Make(PixelFormat_Mono8, 2, 2, nullptr);
    // Made before the cases, as the target of the todir.png link.
    fs::create_directory(Path("dir"));
    // Each target is made, saved to (by name and with a format) and must stay what it was.
    const struct {
        const char* name;
        // Receives the full path of the target. When it returns false, the case is skipped and not
        // counted as a failure, as for a device node that needs privileges the test may lack.
        std::function<bool(const std::string&)> make;  // false: the system does not allow it here
        fs::file_type stays;
    } cases[] = {
        {"fifo.png", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo},
        {"node.png", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         fs::file_type::character},
        {"null.png", [](const std::string& p) { fs::create_symlink("/dev/null", p); return true; },
         fs::file_type::symlink},
        {"todir.png", [this](const std::string& p) { fs::create_directory_symlink(Path("dir"), p); return true; },
         fs::file_type::symlink},
        {"dangling.png", [this](const std::string& p) { fs::create_symlink(Path("nowhere.png"), p); return true; },
         fs::file_type::symlink},
        {"loop.png", [](const std::string& p) { fs::create_symlink(p, p); return true; }, fs::file_type::symlink},
    };
    std::vector<std::string> made = {"dir"};
    for (const auto& c : cases) {
        const std::string path = Path(c.name);
        if (!c.make(path)) continue;
        // Only targets that were really made are listed, so the final check holds with and without
        // the skipped ones.
        made.push_back(c.name);
        EXPECT_EQ(CodeOf([&] { image->Save(path.c_str()); }), KORV_ERR_IO) << c.name;
        EXPECT_EQ(CodeOf([&] { image->Save(path.c_str(), RAW); }), KORV_ERR_IO) << c.name;
        // symlink_status looks at the link itself. Following it would describe the target instead,
        // and could not work for the link that points to itself.
        EXPECT_EQ(fs::symlink_status(path).type(), c.stays) << c.name;
    }
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    // Nothing was written through the link to the directory. Likewise, the check below would
    // reveal a nowhere.png created through the dangling link.
    EXPECT_TRUE(fs::is_empty(Path("dir")));
    ExpectOnly(made);
}

TEST_F(FileTest, ALinkToARegularFileReplacesThatFileAndStays) {
    const auto bytes = RandomBytes(12, 5);
    ImagePtr image = Make(PixelFormat_RGB8, 2, 2, bytes.data());
    fs::create_directory(Path("real"));
    { std::ofstream(Path("real/target.png")) << "old"; }
    fs::create_symlink("real/target.png", Path("link.png"));  // relative to the link's directory
    image->Save(Path("link.png").c_str());
    EXPECT_TRUE(fs::is_symlink(Path("link.png")));
    EXPECT_EQ(ReadPng(Path("real/target.png")).samples, Samples8(bytes));
    ExpectOnly({"link.png", "real"});
    // ExpectOnly does not look into subdirectories, so this covers the target's side: exactly one
    // entry means no temporary file stayed beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("real")), fs::directory_iterator()), 1);
}

TEST_F(FileTest, APathThatNamesNoFileIsAnInvalidArgument) {
    ImagePtr image = Make(PixelFormat_Mono8, 2, 2, nullptr);
    fs::create_directory(Path("sub"));
    // A trailing slash names a directory whether it exists (sub/) or not (a.png/), and the last
    // path is empty. These are errors in the argument, unlike an existing directory named without
    // a slash, which gives KORV_ERR_IO.
    for (const std::string& path : {Path("sub/"), Path("a.png/"), std::string()}) {
        EXPECT_EQ(CodeOf([&] { image->Save(path.c_str()); }), KORV_ERR_INVALID_PARAMETER) << path;
        EXPECT_EQ(CodeOf([&] { image->Save(path.c_str(), RAW); }), KORV_ERR_INVALID_PARAMETER) << path;
        EXPECT_EQ(CodeOf([&] { image->Save(path.c_str(), PNGOption()); }), KORV_ERR_INVALID_PARAMETER) << path;
    }
    EXPECT_TRUE(fs::is_empty(Path("sub")));
    ExpectOnly({"sub"});
}

}  // namespace
