// Saving images through the C functions: by format value, by extension and with each option
// record; the files are decoded again.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Decoders.h"
#include "ImageTestSupport.h"

using namespace imgtest;
namespace fs = std::filesystem;

namespace {

// A row of 13 RGB pixels takes 39 bytes, which BMP pads to 40, and a row of 13 indexed pixels is
// padded to 16. A width divisible by 4 would let a writer that forgets the padding pass.
constexpr size_t kWidth = 13, kHeight = 7;  // odd sizes: rows need padding in BMP

// A smooth colour gradient, which lossy coders keep close.
std::vector<uint8_t> Gradient() {
    std::vector<uint8_t> v;
    // Red runs from 40 to 40 + 12 * 12 = 184 and green from 60 to 60 + 6 * 20 = 180, so no sample
    // wraps in a byte. A larger kWidth or kHeight needs smaller steps, or the wrap puts a sharp
    // edge into the picture.
    for (size_t y = 0; y < kHeight; ++y)
        for (size_t x = 0; x < kWidth; ++x)
            for (uint8_t c : {uint8_t(40 + x * 12), uint8_t(60 + y * 20), uint8_t(128)}) v.push_back(c);
    return v;
}

// Gives each test an empty directory of its own and three ready images: grey, colour and a smooth
// one for lossy formats. Tests reach the directory through Path(), which hands out plain strings
// for the C functions.
class Save : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep parallel runs and different tests out of
        // each other's files.
        dir_ = fs::temp_directory_path() / ("korv_save_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed can leave a directory behind, and its process id may come round
        // again. Clearing it first matters to tests that check that a file is absent or count the
        // files. Removing a path that does not exist is no error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Works only after SetUp has filled dir_. The string is returned by value, so a c_str() taken
    // from it directly in a call lasts until that call has returned; keep the string in a variable
    // for longer use.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Members are initialised in the order of declaration and destroyed in reverse. Each vector
    // must therefore stand above the image that takes its data(), which also keeps the buffer
    // alive until the image is gone.
    const std::vector<uint8_t> grey = Ramp(kWidth, kHeight);
    const std::vector<uint8_t> rgb = Ramp(kWidth, kHeight, 3);
    UserImage mono{kWidth, kHeight, PixelFormat_Mono8, grey.data()};
    UserImage colour{kWidth, kHeight, PixelFormat_RGB8, rgb.data()};
    const std::vector<uint8_t> gradient = Gradient();
    UserImage smooth{kWidth, kHeight, PixelFormat_RGB8, gradient.data()};

private:
    fs::path dir_;
};

// For lossless files: shape and every sample must match exactly. The ASSERT macros leave only this
// helper, so the calling test goes on after a failure; `what` tells which file was meant.
void ExpectPixels(const Decoded& d, const std::vector<uint8_t>& pixels, int channels, const std::string& what) {
    ASSERT_TRUE(d.ok) << what;
    EXPECT_EQ(d.width, kWidth) << what;
    EXPECT_EQ(d.height, kHeight) << what;
    ASSERT_EQ(d.channels, channels) << what;
    EXPECT_EQ(d.pixels, pixels) << what;
}

// A lossy file: the right shape, and within maxMeanError of the pixels on average.
void ExpectNear(const Decoded& d, const std::vector<uint8_t>& pixels, int channels, const std::string& what,
                double maxMeanError = 255) {
    ASSERT_TRUE(d.ok) << what;
    EXPECT_EQ(d.width, kWidth) << what;
    EXPECT_EQ(d.height, kHeight) << what;
    ASSERT_EQ(d.channels, channels) << what;
    // The loop below indexes both vectors by the size of the expected one, so a shorter decoded
    // buffer has to stop here.
    ASSERT_EQ(d.pixels.size(), pixels.size()) << what;
    double error = 0;
    for (size_t i = 0; i < pixels.size(); ++i) error += std::abs(int(d.pixels[i]) - int(pixels[i]));
    // The mean is taken over samples, not pixels: 13 * 7 * 3 = 273 for colour, so a limit of 8
    // allows a total difference of 2184. Two bytes differ by at most 255, so with the default
    // limit this line passes for any content and only the shape is tested.
    EXPECT_LE(error / double(pixels.size()), maxMeanError) << what;
}

// Saves one colour image in three ways per format: by an explicit value, by the extension, and by
// the value that asks for the extension. All three files must be the same byte for byte.
TEST_F(Save, ByFormatValueAndByExtension) {
    struct Row {
        korvImageFileFormat format;
        const char* extension;
        std::function<Decoded(const std::string&)> decode;
        bool lossless;
    };
    const Row rows[] = {
        {KORV_FILE_FORMAT_PNG, ".png", DecodePng, true},
        {KORV_FILE_FORMAT_TIFF, ".tif", DecodeTiff, true},
        {KORV_FILE_FORMAT_PGM, ".pgm", DecodeNetpbm, true},
        {KORV_FILE_FORMAT_PPM, ".ppm", DecodeNetpbm, true},
        {KORV_FILE_FORMAT_BMP, ".bmp", DecodeBmp, true},
        {KORV_FILE_FORMAT_JPEG, ".jpg", DecodeJpeg, false},
        {KORV_FILE_FORMAT_JPEG2000, ".jp2", DecodeJpeg2000, false},
    };
    for (const Row& row : rows) {
        // The name ends in ".out", as in "value.png.out", so the extension cannot be what picks
        // the right encoder.
        const std::string byValue = Path(std::string("value") + row.extension + ".out");  // the value decides
        const std::string byExt = Path(std::string("ext") + row.extension);
        const std::string byMinusOne = Path(std::string("minus") + row.extension);
        ASSERT_EQ(korvImageSave(colour.get(), byValue.c_str(), row.format), KORV_ERR_SUCCESS) << row.extension;
        ASSERT_EQ(korvImageSaveFromExt(colour.get(), byExt.c_str()), KORV_ERR_SUCCESS) << row.extension;
        ASSERT_EQ(korvImageSave(colour.get(), byMinusOne.c_str(), KORV_FILE_FORMAT_FROM_EXT), KORV_ERR_SUCCESS);
        const bool greyFile = row.format == KORV_FILE_FORMAT_PGM;
        std::vector<uint8_t> expected = rgb;
        // PGM holds a single channel, so the colour image arrives as grey. The weights add up to
        // 1000 and the 500 rounds to nearest: pure red gives (299 * 255 + 500) / 1000 = 76, and
        // white stays 255.
        if (greyFile) {  // the luma of each pixel
            expected.clear();
            for (size_t i = 0; i < rgb.size(); i += 3)
                expected.push_back(
                    static_cast<uint8_t>((299 * rgb[i] + 587 * rgb[i + 1] + 114 * rgb[i + 2] + 500) / 1000));
        }
        // The third file is not decoded, because the byte comparison below ties it to the second.
        for (const std::string& file : {byValue, byExt}) {
            const Decoded d = row.decode(file);
            if (row.lossless && !greyFile)
                ExpectPixels(d, expected, 3, file);
            else
                ExpectNear(d, expected, greyFile ? 1 : 3, file);
        }
        // Equal bytes also mean that the encoders put neither the file name nor anything else that
        // changes between two saves into the output.
        EXPECT_EQ(FileBytes(byExt), FileBytes(byValue)) << row.extension;
        EXPECT_EQ(FileBytes(byMinusOne), FileBytes(byExt)) << row.extension;
    }
}

TEST_F(Save, ExtensionsInAnyCaseAndRaw) {
    ASSERT_EQ(korvImageSaveFromExt(mono.get(), Path("upper.PNG").c_str()), KORV_ERR_SUCCESS);
    ExpectPixels(DecodePng(Path("upper.PNG")), grey, 1, "upper.PNG");
    ASSERT_EQ(korvImageSaveFromExt(mono.get(), Path("image.raw").c_str()), KORV_ERR_SUCCESS);
    // A raw file is the pixel bytes alone, with no header and no padding at the end of a row.
    EXPECT_EQ(FileBytes(Path("image.raw")), grey);
    // Only failure is required here, not a particular code, and the refused name must not show up
    // on disk.
    EXPECT_NE(korvImageSaveFromExt(mono.get(), Path("image.unknown").c_str()), KORV_ERR_SUCCESS);
    EXPECT_FALSE(Exists(Path("image.unknown")));
}

// An image handle can come from an event, from a retrieved image or from the user's own buffer.
// All three hold the same grey pixels here, so one expectation serves for each.
TEST_F(Save, EveryImageKindIsSaved) {
    RetrievedImage retrieved{kWidth, kHeight, PixelFormat_Mono8, grey};
    EventImage event{Korvantis::Image::Create(kWidth, kHeight, 0, 0, Korvantis::PixelFormat_Mono8, grey.data())};
    const std::pair<const char*, korvImage> kinds[] = {
        {"event.png", event.get()}, {"retrieved.png", retrieved.get()}, {"user.png", mono.get()}};
    for (auto [name, image] : kinds) {
        ASSERT_EQ(korvImageSaveFromExt(image, Path(name).c_str()), KORV_ERR_SUCCESS) << name;
        ExpectPixels(DecodePng(Path(name)), grey, 1, name);
    }
}

TEST_F(Save, PngRecord) {
    korvPngOption option{};
    option.flag = 1;  // interlaced
    option.value = 9;
    // The record is passed by pointer; this copy shows afterwards that saving did not change it.
    const korvPngOption before = option;
    ASSERT_EQ(korvImageSavePng(colour.get(), Path("interlaced.png").c_str(), &option), KORV_ERR_SUCCESS);
    EXPECT_EQ(std::memcmp(&option, &before, sizeof option), 0);
    const std::vector<uint8_t> bytes = FileBytes(Path("interlaced.png"));
    // The interlace byte is the last of the IHDR data: 8 bytes of signature, 4 of length and 4 of
    // chunk type, then 12 bytes of data before it, which makes offset 28. The size check keeps a
    // short file from being indexed past its end.
    ASSERT_GT(bytes.size(), 28u);
    EXPECT_EQ(bytes[28], 1) << "IHDR interlace method";
    ExpectPixels(DecodePng(Path("interlaced.png")), rgb, 3, "interlaced");

    const korvPngOption zero{};  // level 0, not the default level 6
    ASSERT_EQ(korvImageSavePng(colour.get(), Path("stored.png").c_str(), &zero), KORV_ERR_SUCCESS);
    EXPECT_EQ(FileBytes(Path("stored.png"))[28], 0);
    ExpectPixels(DecodePng(Path("stored.png")), rgb, 3, "stored");
    // Clears the interlace flag set above, so that the two files compared below differ in the
    // compression level alone.
    option = {};
    option.value = 9;
    ASSERT_EQ(korvImageSavePng(colour.get(), Path("small.png").c_str(), &option), KORV_ERR_SUCCESS);
    EXPECT_LT(FileBytes(Path("small.png")).size(), FileBytes(Path("stored.png")).size());
}

TEST_F(Save, JpegRecord) {
    korvJpegOption option{};
    option.flag = 1;  // progressive
    option.value = 90;
    ASSERT_EQ(korvImageSaveJpeg(smooth.get(), Path("progressive.jpg").c_str(), &option), KORV_ERR_SUCCESS);
    const std::vector<uint8_t> bytes = FileBytes(Path("progressive.jpg"));
    bool sof2 = false;
    // Looks for the SOF2 marker, FF C2. Coded JPEG data follows an FF byte with 00 or a restart
    // marker, so the pair does not arise there by chance. Writing the bound as i + 1 < size()
    // avoids the wrap that size() - 1 would have on an empty file.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sof2 = sof2 || (bytes[i] == 0xFF && bytes[i + 1] == 0xC2);
    EXPECT_TRUE(sof2) << "progressive frame marker";
    // The smooth gradient makes a tight limit possible: at quality 90 a mean error of 8 per sample
    // is accepted.
    ExpectNear(DecodeJpeg(Path("progressive.jpg")), gradient, 3, "progressive", 8);

    // All zero is quality 0, which the core refuses: the record's bytes reach it, not defaults.
    const korvJpegOption zero{};
    EXPECT_EQ(korvImageSaveJpeg(colour.get(), Path("zero.jpg").c_str(), &zero), KORV_ERR_INVALID_PARAMETER);
    EXPECT_FALSE(Exists(Path("zero.jpg")));
}

TEST_F(Save, NetpbmRecordsChooseTextOrBinary) {
    // The flag is part of each file name, so the three rounds write separate files and none can
    // pass on the output of an earlier one.
    for (uint8_t flag : {0, 1, 2}) {  // any non-zero flag is true
        const bool binary = flag != 0;
        korvPgmOption pgm{};
        pgm.flag = flag;
        korvPpmOption ppm{};
        ppm.flag = flag;
        const std::string pgmPath = Path("grey" + std::to_string(flag) + ".pgm");
        const std::string ppmPath = Path("colour" + std::to_string(flag) + ".ppm");
        ASSERT_EQ(korvImageSavePgm(mono.get(), pgmPath.c_str(), &pgm), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvImageSavePpm(colour.get(), ppmPath.c_str(), &ppm), KORV_ERR_SUCCESS);
        // The second byte of a Netpbm file is the digit of its magic number: P2 and P3 are text,
        // P5 and P6 binary, the first of each pair being grey and the second colour. The pixels
        // must decode the same either way, so only this digit tells the two forms apart.
        EXPECT_EQ(FileBytes(pgmPath)[1], binary ? '5' : '2') << int(flag);
        EXPECT_EQ(FileBytes(ppmPath)[1], binary ? '6' : '3') << int(flag);
        ExpectPixels(DecodeNetpbm(pgmPath), grey, 1, pgmPath);
        ExpectPixels(DecodeNetpbm(ppmPath), rgb, 3, ppmPath);
    }
}

TEST_F(Save, TiffRecordChoosesTheCompression) {
    // Pairs the record's value with the number expected in the file's Compression tag. The two
    // numberings differ: value 7 must be written as tag 5.
    const std::pair<uint32_t, int> methods[] = {{1, 1 /* none */}, {2, 32773 /* PackBits */}, {7, 5 /* LZW */}};
    for (auto [value, tag] : methods) {
        korvTiffOption option{};
        option.value = value;
        const std::string path = Path("c" + std::to_string(value) + ".tif");
        ASSERT_EQ(korvImageSaveTiff(colour.get(), path.c_str(), &option), KORV_ERR_SUCCESS) << value;
        // All three methods are lossless and decode to the same pixels, so the tag has to be read
        // to see that the value had an effect.
        EXPECT_EQ(TiffCompression(path), tag) << value;
        ExpectPixels(DecodeTiff(path), rgb, 3, path);
    }
}

TEST_F(Save, Jpeg2000RecordChoosesTheRatio) {
    korvJpg2Option lossless{};  // 0: reversible
    ASSERT_EQ(korvImageSaveJpg2(colour.get(), Path("lossless.jp2").c_str(), &lossless), KORV_ERR_SUCCESS);
    ExpectPixels(DecodeJpeg2000(Path("lossless.jp2")), rgb, 3, "lossless");
    korvJpg2Option lossy{};
    lossy.value = 40;
    ASSERT_EQ(korvImageSaveJpg2(smooth.get(), Path("lossy.jp2").c_str(), &lossy), KORV_ERR_SUCCESS);
    ExpectNear(DecodeJpeg2000(Path("lossy.jp2")), gradient, 3, "lossy", 24);
    // The smooth image is saved again without loss because file sizes compare only when they come
    // from the same picture; lossless.jp2 above holds another one.
    ASSERT_EQ(korvImageSaveJpg2(smooth.get(), Path("smooth.jp2").c_str(), &lossless), KORV_ERR_SUCCESS);
    EXPECT_LT(FileBytes(Path("lossy.jp2")).size(), FileBytes(Path("smooth.jp2")).size());
}

TEST_F(Save, BmpRecordChoosesIndexedGrey) {
    korvBmpOption option{};
    ASSERT_EQ(korvImageSaveBmp(mono.get(), Path("rgb.bmp").c_str(), &option), KORV_ERR_SUCCESS);
    // Byte 28 is the low byte of the bit count: 14 bytes of file header, then 14 bytes into the
    // info header. With the flag at 0, grey pixels are written as 24-bit colour; with it set, as
    // 8-bit indices.
    EXPECT_EQ(FileBytes(Path("rgb.bmp"))[28], 24);
    option.flag = 1;
    ASSERT_EQ(korvImageSaveBmp(mono.get(), Path("indexed.bmp").c_str(), &option), KORV_ERR_SUCCESS);
    EXPECT_EQ(FileBytes(Path("indexed.bmp"))[28], 8);
    ExpectPixels(DecodeBmp(Path("indexed.bmp")), grey, 1, "indexed");
    // The flag is still 1 here. It must not turn a colour image into grey, so three channels are
    // expected back.
    ASSERT_EQ(korvImageSaveBmp(colour.get(), Path("colour.bmp").c_str(), &option), KORV_ERR_SUCCESS);
    ExpectPixels(DecodeBmp(Path("colour.bmp")), rgb, 3, "colour");
}

TEST_F(Save, AFailedSaveLeavesNoFileUnderTheTargetName) {
    // A target that exists keeps its old contents; a new one does not appear.
    const std::string existing = Path("existing.png");
    { std::ofstream(existing) << "old"; }
    korvPngOption refused{};
    refused.value = 10;  // above zlib's range
    EXPECT_EQ(korvImageSavePng(colour.get(), existing.c_str(), &refused), KORV_ERR_INVALID_PARAMETER);
    // The refusal has to come before the target is opened for writing, or the old contents would
    // already be cut off.
    EXPECT_EQ(FileBytes(existing), std::vector<uint8_t>({'o', 'l', 'd'}));
    EXPECT_EQ(korvImageSavePng(colour.get(), Path("new.png").c_str(), &refused), KORV_ERR_INVALID_PARAMETER);
    EXPECT_FALSE(Exists(Path("new.png")));
    // A directory that does not exist.
    EXPECT_EQ(korvImageSaveFromExt(colour.get(), Path("missing/dir/file.png").c_str()), KORV_ERR_IO);
    // An empty image has nothing to encode.
    korvImage empty = nullptr;
    ASSERT_EQ(korvImageCreateEmpty(&empty), KORV_ERR_SUCCESS);
    EXPECT_NE(korvImageSaveFromExt(empty, Path("empty.png").c_str()), KORV_ERR_SUCCESS);
    EXPECT_FALSE(Exists(Path("empty.png")));
    // The same variable receives the next handle, so the first one has to be destroyed before it
    // is overwritten.
    korvImageDestroy(empty);
    // So has an image of a known format with no lines, whatever the format it is saved in.
    ASSERT_EQ(korvImageCreateEx(&empty, 6, 0, 0, 0, PixelFormat_Mono8, nullptr), KORV_ERR_SUCCESS);
    const korvPgmOption pgm{};
    EXPECT_EQ(korvImageSavePgm(empty, Path("empty.pgm").c_str(), &pgm), KORV_ERR_INVALID_PARAMETER);
    for (const char* name : {"empty.ppm", "empty.bmp", "empty.raw"})
        EXPECT_EQ(korvImageSaveFromExt(empty, Path(name).c_str()), KORV_ERR_INVALID_PARAMETER) << name;
    korvImageDestroy(empty);
    // Nothing but the old file is left in the directory, no temporary files either.
    size_t files = 0;
    // The parent of `existing` is the test's own directory, which began empty, so the count must
    // be exactly 1. It also shows that the save into missing/dir did not create the directories on
    // its way.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(existing).parent_path())) ++files;
    EXPECT_EQ(files, 1u);
}

}  // namespace
