// Image handles: user-created images, the release of retrieved ones, colour processing,
// conversion, reset and deep copy.
#include "ImagesC.h"

using namespace korvc;

namespace {

void Convert(korvImage hSrcImage, korvPixelFormatEnums pixelFormat, korvColorProcessingAlgorithm algorithm,
             korvImage hDestImage) {
    CheckNullHandle(hSrcImage);
    CheckNullParam(hDestImage);
    checkObjectType(KIND_IMAGE, Record(hSrcImage));
    checkObjectType(KIND_IMAGE_USER, Record(hDestImage));
    // The copy keeps the source alive while the destination, which may be the source itself,
    // is given the conversion; a failed conversion leaves the destination as it was.
    const Korvantis::ImagePtr source = ImagePtrOf(hSrcImage);
    ImagePtrOf(hDestImage) = source->Convert(CoreFormat(pixelFormat), CoreAlgorithm(algorithm));
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvImageCreateEmpty(korvImage* phImage) {
    return Frame([&] {
        CheckNullParam(phImage);
        HandOutUserImage(phImage, [] { return Korvantis::Image::Create(); });
    });
}

KORVANTISC_API _korvError korvImageCreate(korvImage hSrcImage, korvImage* phImage) {
    return Frame([&] {
        CheckNullParam(phImage);
        CheckNullHandle(hSrcImage);
        checkObjectType(KIND_IMAGE, Record(hSrcImage));
        const Korvantis::ImagePtr source = ImagePtrOf(hSrcImage);
        HandOutUserImage(phImage, [&] { return Korvantis::Image::Create(source); });
    });
}

KORVANTISC_API _korvError korvImageCreateEx(korvImage* phImage, size_t width, size_t height, size_t offsetX,
                                            size_t offsetY, korvPixelFormatEnums pixelFormat, void* pData) {
    return Frame([&] {
        CheckNullParam(phImage);
        HandOutUserImage(phImage, [&] {
            return Korvantis::Image::Create(width, height, offsetX, offsetY, CoreFormat(pixelFormat), pData);
        });
    });
}

KORVANTISC_API _korvError korvImageDestroy(korvImage hImage) {
    return Frame([&] {
        CheckHandle(hImage, KIND_IMAGE_USER);
        delete &ImagePtrOf(hImage);
        delete Record(hImage);
    });
}

KORVANTISC_API _korvError korvImageRelease(korvImage hImage) {
    return Frame([&] {
        CheckHandle(hImage, KIND_IMAGE_RETRIEVED);
        // If the core cannot take the image back, the handle stays as it was.
        ImagePtrOf(hImage)->Release();
        delete &ImagePtrOf(hImage);
        delete Record(hImage);
    });
}

// The properties an acquisition loop reads of every frame; the others are in ImageProperties.cpp.
KORVANTISC_API _korvError korvImageGetData(korvImage hImage, void** ppData) {
    return ReadImageProperty(hImage, ppData, [](const Korvantis::IImage& i) { return i.GetData(); });
}

KORVANTISC_API _korvError korvImageGetWidth(korvImage hImage, size_t* pWidth) {
    return ReadImageProperty(hImage, pWidth, [](const Korvantis::IImage& i) { return i.GetWidth(); });
}

KORVANTISC_API _korvError korvImageGetHeight(korvImage hImage, size_t* pHeight) {
    return ReadImageProperty(hImage, pHeight, [](const Korvantis::IImage& i) { return i.GetHeight(); });
}

KORVANTISC_API _korvError korvImageGetFrameID(korvImage hImage, uint64_t* pFrameID) {
    return ReadImageProperty(hImage, pFrameID, [](const Korvantis::IImage& i) { return i.GetFrameID(); });
}

KORVANTISC_API _korvError korvImageGetTimeStamp(korvImage hImage, uint64_t* pTimeStamp) {
    return ReadImageProperty(hImage, pTimeStamp, [](const Korvantis::IImage& i) { return i.GetTimeStamp(); });
}

KORVANTISC_API _korvError korvImageGetSize(korvImage hImage, size_t* pSize) {
    return ReadImageProperty(hImage, pSize, [](const Korvantis::IImage& i) { return i.GetSize(); });
}

KORVANTISC_API _korvError korvImageSetDefaultColorProcessing(korvColorProcessingAlgorithm algorithm) {
    return Frame([&] { Korvantis::Image::SetDefaultColorProcessing(CoreAlgorithm(algorithm)); });
}

KORVANTISC_API _korvError korvImageGetDefaultColorProcessing(korvColorProcessingAlgorithm* pAlgorithm) {
    return Frame([&] {
        CheckNullParam(pAlgorithm);
        *pAlgorithm = static_cast<korvColorProcessingAlgorithm>(Korvantis::Image::GetDefaultColorProcessing());
    });
}

KORVANTISC_API _korvError korvImageGetColorProcessing(korvImage hImage, korvColorProcessingAlgorithm* pAlgorithm) {
    return Frame([&] {
        CheckNullHandle(hImage);
        CheckNullParam(pAlgorithm);
        checkObjectType(KIND_IMAGE, Record(hImage));
        *pAlgorithm = static_cast<korvColorProcessingAlgorithm>(ImagePtrOf(hImage)->GetColorProcessing());
    });
}

KORVANTISC_API _korvError korvImageConvert(korvImage hSrcImage, korvPixelFormatEnums pixelFormat,
                                           korvImage hDestImage) {
    return Frame([&] { Convert(hSrcImage, pixelFormat, KORV_COLOR_PROCESSING_DEFAULT, hDestImage); });
}

KORVANTISC_API _korvError korvImageConvertEx(korvImage hSrcImage, korvPixelFormatEnums pixelFormat,
                                             korvColorProcessingAlgorithm algorithm, korvImage hDestImage) {
    return Frame([&] { Convert(hSrcImage, pixelFormat, algorithm, hDestImage); });
}

KORVANTISC_API _korvError korvImageReset(korvImage hImage, size_t width, size_t height, size_t offsetX, size_t offsetY,
                                         korvPixelFormatEnums pixelFormat) {
    return Frame([&] {
        CheckHandle(hImage, KIND_IMAGE_USER);
        ImagePtrOf(hImage)->Reset(width, height, offsetX, offsetY, CoreFormat(pixelFormat));
    });
}

KORVANTISC_API _korvError korvImageResetEx(korvImage hImage, size_t width, size_t height, size_t offsetX,
                                           size_t offsetY, korvPixelFormatEnums pixelFormat, void* pData) {
    return Frame([&] {
        CheckHandle(hImage, KIND_IMAGE_USER);
        ImagePtrOf(hImage)->Reset(width, height, offsetX, offsetY, CoreFormat(pixelFormat), pData);
    });
}

KORVANTISC_API _korvError korvImageDeepCopy(korvImage hSrcImage, korvImage hDestImage) {
    return Frame([&] {
        CheckNullHandle(hDestImage);
        CheckNullHandle(hSrcImage);
        checkObjectType(KIND_IMAGE, Record(hSrcImage));
        checkObjectType(KIND_IMAGE, Record(hDestImage));
        const Korvantis::ImagePtr source = ImagePtrOf(hSrcImage);
        ImagePtrOf(hDestImage)->DeepCopy(source);
    });
}

}  // extern "C"
