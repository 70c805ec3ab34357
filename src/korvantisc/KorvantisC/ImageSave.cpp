// Saving images: by format value, by the file name's extension, or with a format's option record.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "ImagesC.h"

using namespace korvc;

namespace {

// Each option record has the layout of the core's option object, so it is copied over it whole.
template <class CRecord, class Option>
constexpr bool kSameLayout = sizeof(CRecord) == sizeof(Option) &&
                             alignof(CRecord) == alignof(Option) && std::is_trivially_copyable_v<Option>;
static_assert(kSameLayout<korvPngOption, Korvantis::PNGOption> && sizeof(korvPngOption) == 72);
static_assert(kSameLayout<korvJpegOption, Korvantis::JPEGOption> && sizeof(korvJpegOption) == 72);
static_assert(kSameLayout<korvPpmOption, Korvantis::PPMOption> && sizeof(korvPpmOption) == 68);
static_assert(kSameLayout<korvPgmOption, Korvantis::PGMOption> && sizeof(korvPgmOption) == 68);
static_assert(kSameLayout<korvTiffOption, Korvantis::TIFFOption> && sizeof(korvTiffOption) == 68);
static_assert(kSameLayout<korvJpg2Option, Korvantis::JPG2Option> && sizeof(korvJpg2Option) == 68);
static_assert(kSameLayout<korvBmpOption, Korvantis::BMPOption> && sizeof(korvBmpOption) == 68);
static_assert(offsetof(korvPngOption, value) == offsetof(Korvantis::PNGOption, compressionLevel));
static_assert(offsetof(korvJpegOption, value) == offsetof(Korvantis::JPEGOption, quality));
static_assert(offsetof(korvTiffOption, value) == offsetof(Korvantis::TIFFOption, compression));
static_assert(offsetof(korvJpg2Option, value) == offsetof(Korvantis::JPG2Option, quality));

// The caller's record, byte for byte, over a default-constructed option object. A C boolean
// flag may hold any byte, which a C++ bool may not: it is made true or false as C reads it.
template <class Option, class CRecord>
Option OptionFrom(const CRecord& record) {
    Option option;
    std::memcpy(static_cast<void*>(&option), &record, sizeof(Option));
    if constexpr (requires { record.flag; }) {
        auto* flag = reinterpret_cast<unsigned char*>(&option);
        *flag = BoolToC(BoolFromC(record.flag));
    }
    return option;
}

template <class Option, class CRecord>
_korvError SaveWith(korvImage hImage, const char* pFilename, const CRecord* pOption) {
    return Frame([&] {
        CheckNullHandle(hImage);
        CheckNullParam(pFilename);
        CheckNullParam(pOption);
        checkObjectType(KIND_IMAGE, Record(hImage));
        const Korvantis::ImagePtr& image = ImagePtrOf(hImage);
        const Option option = OptionFrom<Option>(*pOption);
        image->Save(pFilename, option);
    });
}

_korvError SaveAs(korvImage hImage, const char* pFilename, Korvantis::ImageFileFormat format) {
    return Frame([&] {
        CheckNullHandle(hImage);
        CheckNullParam(pFilename);
        checkObjectType(KIND_IMAGE, Record(hImage));
        ImagePtrOf(hImage)->Save(pFilename, format);
    });
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvImageSave(korvImage hImage, const char* pFilename, korvImageFileFormat format) {
    return SaveAs(hImage, pFilename, static_cast<Korvantis::ImageFileFormat>(format));
}

KORVANTISC_API _korvError korvImageSaveFromExt(korvImage hImage, const char* pFilename) {
    return SaveAs(hImage, pFilename, Korvantis::FROM_FILE_EXT);
}

KORVANTISC_API _korvError korvImageSavePng(korvImage hImage, const char* pFilename, const korvPngOption* pOption) {
    return SaveWith<Korvantis::PNGOption>(hImage, pFilename, pOption);
}

KORVANTISC_API _korvError korvImageSavePpm(korvImage hImage, const char* pFilename, const korvPpmOption* pOption) {
    return SaveWith<Korvantis::PPMOption>(hImage, pFilename, pOption);
}

KORVANTISC_API _korvError korvImageSavePgm(korvImage hImage, const char* pFilename, const korvPgmOption* pOption) {
    return SaveWith<Korvantis::PGMOption>(hImage, pFilename, pOption);
}

KORVANTISC_API _korvError korvImageSaveTiff(korvImage hImage, const char* pFilename, const korvTiffOption* pOption) {
    return SaveWith<Korvantis::TIFFOption>(hImage, pFilename, pOption);
}

KORVANTISC_API _korvError korvImageSaveJpeg(korvImage hImage, const char* pFilename, const korvJpegOption* pOption) {
    return SaveWith<Korvantis::JPEGOption>(hImage, pFilename, pOption);
}

KORVANTISC_API _korvError korvImageSaveJpg2(korvImage hImage, const char* pFilename, const korvJpg2Option* pOption) {
    return SaveWith<Korvantis::JPG2Option>(hImage, pFilename, pOption);
}

KORVANTISC_API _korvError korvImageSaveBmp(korvImage hImage, const char* pFilename, const korvBmpOption* pOption) {
    return SaveWith<Korvantis::BMPOption>(hImage, pFilename, pOption);
}

}  // extern "C"
