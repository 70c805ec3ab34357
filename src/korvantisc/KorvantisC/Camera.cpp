// Camera handles: initialisation, the three node maps, port access, acquisition and image
// retrieval, the camera's texts and states, and the release of the handle with its node maps.
#include <memory>

#include "DevicesC.h"
#include "korvantis/Image.h"

using namespace korvc;

namespace {

Korvantis::Camera& CameraOf(void* handle) { return *CameraPtrOf(handle); }

// Checks of a camera function with one out-parameter: handle, parameter, kind.
Korvantis::Camera& CheckCameraAndParam(void* hCamera, const void* param) {
    CheckNullHandle(hCamera);
    CheckNullParam(param);
    checkObjectType(KIND_CAMERA, Record(hCamera));
    return CameraOf(hCamera);
}

// Checks of the text functions, which need the buffer as well as its length.
Korvantis::Camera& CheckCameraAndText(void* hCamera, const char* pBuf, const size_t* pBufLen) {
    CheckNullHandle(hCamera);
    CheckNullParam(pBuf);
    CheckNullParam(pBufLen);
    checkObjectType(KIND_CAMERA, Record(hCamera));
    return CameraOf(hCamera);
}

// A new record of kind "Image retrieved from camera" over the stream's next image.
void RetrieveImage(Korvantis::Camera& camera, uint64_t timeout, korvImage* phImage) {
    std::unique_ptr<HandleRecord> record(NewRecord(KIND_IMAGE_RETRIEVED, nullptr));
    auto image = std::make_unique<Korvantis::ImagePtr>();
    *image = camera.GetNextImage(timeout, 0);
    record->object = image.release();
    *phImage = record.release();
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvCameraInit(korvCamera hCamera) {
    return Frame([&] {
        CheckHandle(hCamera, KIND_CAMERA);
        CameraOf(hCamera).Init();
    });
}

KORVANTISC_API _korvError korvCameraDeInit(korvCamera hCamera) {
    return Frame([&] {
        CheckHandle(hCamera, KIND_CAMERA);
        CameraOf(hCamera).DeInit();
    });
}

KORVANTISC_API _korvError korvCameraGetNodeMap(korvCamera hCamera, korvNodeMapHandle* phNodeMap) {
    return Frame([&] {
        Korvantis::Camera& camera = CheckCameraAndParam(hCamera, phNodeMap);
        HandOutNodeMap(Record(hCamera), phNodeMap,
                       [&]() -> Korvantis::GenApi::INodeMap& { return camera.GetNodeMap(); });
    });
}

KORVANTISC_API _korvError korvCameraGetTLDeviceNodeMap(korvCamera hCamera, korvNodeMapHandle* phNodeMap) {
    return Frame([&] {
        Korvantis::Camera& camera = CheckCameraAndParam(hCamera, phNodeMap);
        HandOutNodeMap(Record(hCamera), phNodeMap,
                       [&]() -> Korvantis::GenApi::INodeMap& { return camera.GetTLDeviceNodeMap(); });
    });
}

KORVANTISC_API _korvError korvCameraGetTLStreamNodeMap(korvCamera hCamera, korvNodeMapHandle* phNodeMap) {
    return Frame([&] {
        Korvantis::Camera& camera = CheckCameraAndParam(hCamera, phNodeMap);
        HandOutNodeMap(Record(hCamera), phNodeMap,
                       [&]() -> Korvantis::GenApi::INodeMap& { return camera.GetTLStreamNodeMap(); });
    });
}

KORVANTISC_API _korvError korvCameraGetAccessMode(korvCamera hCamera, korvAccessMode* pAccessMode) {
    return Frame([&] {
        Korvantis::Camera& camera = CheckCameraAndParam(hCamera, pAccessMode);
        *pAccessMode = static_cast<korvAccessMode>(camera.GetAccessMode());
    });
}

KORVANTISC_API _korvError korvCameraReadPort(korvCamera hCamera, uint64_t iAddress, void* pBuffer, size_t iSize) {
    return Frame([&] {
        CheckHandle(hCamera, KIND_CAMERA);
        CameraOf(hCamera).ReadPort(iAddress, pBuffer, iSize);
    });
}

KORVANTISC_API _korvError korvCameraWritePort(korvCamera hCamera, uint64_t iAddress, const void* pBuffer,
                                              size_t iSize) {
    return Frame([&] {
        CheckHandle(hCamera, KIND_CAMERA);
        CameraOf(hCamera).WritePort(iAddress, pBuffer, iSize);
    });
}

KORVANTISC_API _korvError korvCameraBeginAcquisition(korvCamera hCamera) {
    return Frame([&] {
        CheckHandle(hCamera, KIND_CAMERA);
        CameraOf(hCamera).BeginAcquisition();
    });
}

KORVANTISC_API _korvError korvCameraEndAcquisition(korvCamera hCamera) {
    return Frame([&] {
        CheckHandle(hCamera, KIND_CAMERA);
        CameraOf(hCamera).EndAcquisition();
    });
}

KORVANTISC_API _korvError korvCameraGetNextImage(korvCamera hCamera, korvImage* phImage) {
    return Frame([&] { RetrieveImage(CheckCameraAndParam(hCamera, phImage), KORV_TIMEOUT_INFINITE, phImage); });
}

KORVANTISC_API _korvError korvCameraGetNextImageEx(korvCamera hCamera, uint64_t grabTimeout, korvImage* phImage) {
    return Frame([&] { RetrieveImage(CheckCameraAndParam(hCamera, phImage), grabTimeout, phImage); });
}

KORVANTISC_API _korvError korvCameraGetUniqueID(korvCamera hCamera, char* pBuf, size_t* pBufLen) {
    return Frame([&] { SetString(CheckCameraAndText(hCamera, pBuf, pBufLen).GetUniqueID(), pBuf, pBufLen); });
}

KORVANTISC_API _korvError korvCameraGetGuiXml(korvCamera hCamera, char* pBuf, size_t* pBufLen) {
    return Frame([&] { SetString(CheckCameraAndText(hCamera, pBuf, pBufLen).GetGuiXml(), pBuf, pBufLen); });
}

KORVANTISC_API _korvError korvCameraIsStreaming(korvCamera hCamera, bool8_t* pbIsStreaming) {
    return Frame([&] { *pbIsStreaming = BoolToC(CheckCameraAndParam(hCamera, pbIsStreaming).IsStreaming()); });
}

KORVANTISC_API _korvError korvCameraIsValid(korvCamera hCamera, bool8_t* pbValid) {
    return Frame([&] { *pbValid = BoolToC(CheckCameraAndParam(hCamera, pbValid).IsValid()); });
}

KORVANTISC_API _korvError korvCameraIsInitialized(korvCamera hCamera, bool8_t* pbInit) {
    return Frame([&] { *pbInit = BoolToC(CheckCameraAndParam(hCamera, pbInit).IsInitialized()); });
}

KORVANTISC_API _korvError korvCameraDiscoverMaxPacketSize(korvCamera hCamera, uint32_t* pMaxPacketSize) {
    return Frame([&] { *pMaxPacketSize = CheckCameraAndParam(hCamera, pMaxPacketSize).DiscoverMaxPacketSize(); });
}

KORVANTISC_API _korvError korvCameraRelease(korvCamera hCamera) {
    return Frame([&] {
        HandleRecord* record = CheckHandle(hCamera, KIND_CAMERA);
        delete static_cast<Korvantis::CameraPtr*>(record->object);
        record->object = nullptr;
        ReleaseHandleTree(record);
    });
}

}  // extern "C"
