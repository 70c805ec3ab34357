// Image properties: each getter asks the core image for one value and copies it out unchanged.
#include "ImagesC.h"

using namespace korvc;

extern "C" {

KORVANTISC_API _korvError korvImageGetID(korvImage hImage, uint64_t* pID) {
    return ReadImageProperty(hImage, pID, [](const Korvantis::IImage& i) { return i.GetID(); });
}

KORVANTISC_API _korvError korvImageGetPrivateData(korvImage hImage, void** ppData) {
    return ReadImageProperty(hImage, ppData, [](const Korvantis::IImage& i) { return i.GetPrivateData(); });
}

KORVANTISC_API _korvError korvImageGetBufferSize(korvImage hImage, size_t* pSize) {
    return ReadImageProperty(hImage, pSize, [](const Korvantis::IImage& i) { return i.GetBufferSize(); });
}

KORVANTISC_API _korvError korvImageGetOffsetX(korvImage hImage, size_t* pOffsetX) {
    return ReadImageProperty(hImage, pOffsetX, [](const Korvantis::IImage& i) { return i.GetOffsetX(); });
}

KORVANTISC_API _korvError korvImageGetOffsetY(korvImage hImage, size_t* pOffsetY) {
    return ReadImageProperty(hImage, pOffsetY, [](const Korvantis::IImage& i) { return i.GetOffsetY(); });
}

KORVANTISC_API _korvError korvImageGetPaddingX(korvImage hImage, size_t* pPaddingX) {
    return ReadImageProperty(hImage, pPaddingX, [](const Korvantis::IImage& i) { return i.GetPaddingX(); });
}

KORVANTISC_API _korvError korvImageGetPaddingY(korvImage hImage, size_t* pPaddingY) {
    return ReadImageProperty(hImage, pPaddingY, [](const Korvantis::IImage& i) { return i.GetPaddingY(); });
}

KORVANTISC_API _korvError korvImageGetPayloadType(korvImage hImage, int64_t* pPayloadType) {
    return ReadImageProperty(hImage, pPayloadType, [](const Korvantis::IImage& i) { return i.GetPayloadType(); });
}

KORVANTISC_API _korvError korvImageGetTLPayloadType(korvImage hImage, int32_t* pPayloadType) {
    return ReadImageProperty(hImage, pPayloadType, [](const Korvantis::IImage& i) { return i.GetTLPayloadType(); });
}

KORVANTISC_API _korvError korvImageGetPixelFormat(korvImage hImage, korvPixelFormatEnums* pPixelFormat) {
    return ReadImageProperty(hImage, pPixelFormat, [](const Korvantis::IImage& i) { return i.GetPixelFormat(); });
}

KORVANTISC_API _korvError korvImageGetTLPixelFormat(korvImage hImage, uint64_t* pPixelFormat) {
    return ReadImageProperty(hImage, pPixelFormat, [](const Korvantis::IImage& i) { return i.GetTLPixelFormat(); });
}

KORVANTISC_API _korvError korvImageGetTLPixelFormatNamespace(korvImage hImage, int32_t* pNamespace) {
    return ReadImageProperty(hImage, pNamespace,
                             [](const Korvantis::IImage& i) { return i.GetTLPixelFormatNamespace(); });
}

KORVANTISC_API _korvError korvImageIsIncomplete(korvImage hImage, bool8_t* pbIsIncomplete) {
    return ReadImageProperty(hImage, pbIsIncomplete,
                             [](const Korvantis::IImage& i) { return BoolToC(i.IsIncomplete()); });
}

KORVANTISC_API _korvError korvImageGetValidPayloadSize(korvImage hImage, size_t* pSize) {
    return ReadImageProperty(hImage, pSize, [](const Korvantis::IImage& i) { return i.GetValidPayloadSize(); });
}

KORVANTISC_API _korvError korvImageGetChunkLayoutID(korvImage hImage, uint64_t* pChunkLayoutID) {
    return ReadImageProperty(hImage, pChunkLayoutID, [](const Korvantis::IImage& i) { return i.GetChunkLayoutID(); });
}

KORVANTISC_API _korvError korvImageGetStatus(korvImage hImage, korvImageStatus* pStatus) {
    return ReadImageProperty(hImage, pStatus, [](const Korvantis::IImage& i) { return i.GetStatus(); });
}

KORVANTISC_API _korvError korvImageHasCRC(korvImage hImage, bool8_t* pbHasCRC) {
    return ReadImageProperty(hImage, pbHasCRC, [](const Korvantis::IImage& i) { return BoolToC(i.HasCRC()); });
}

KORVANTISC_API _korvError korvImageCheckCRC(korvImage hImage, bool8_t* pbCRCValid) {
    return ReadImageProperty(hImage, pbCRCValid, [](const Korvantis::IImage& i) { return BoolToC(i.CheckCRC()); });
}

KORVANTISC_API _korvError korvImageGetBitsPerPixel(korvImage hImage, size_t* pBitsPerPixel) {
    return ReadImageProperty(hImage, pBitsPerPixel, [](const Korvantis::IImage& i) { return i.GetBitsPerPixel(); });
}

KORVANTISC_API _korvError korvImageGetStride(korvImage hImage, size_t* pStride) {
    return ReadImageProperty(hImage, pStride, [](const Korvantis::IImage& i) { return i.GetStride(); });
}

KORVANTISC_API _korvError korvImageGetPixelFormatName(korvImage hImage, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hImage);
        CheckNullParam(pBuf);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_IMAGE, Record(hImage));
        SetString(ImagePtrOf(hImage)->GetPixelFormatName(), pBuf, pBufLen);
    });
}

KORVANTISC_API _korvError korvImageGetStatusDescription(korvImageStatus status, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullParam(pBufLen);
        const Korvantis::GenICam::gcstring text(
            Korvantis::Image::GetImageStatusDescription(static_cast<Korvantis::ImageStatus>(status)));
        SetString(text, pBuf, pBufLen);
    });
}

}  // extern "C"
