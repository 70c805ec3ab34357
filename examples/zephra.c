/* Reaches a camera's features through the Zephra records instead of looking each up by name,
 * and selects enumeration entries by device-independent values. */
#include <stdio.h>

#include "KorvantisC.h"

#define CHECK(call)                                                                   \
    do {                                                                              \
        _korvError err_ = (call);                                                     \
        if (err_ != KORV_ERR_SUCCESS) {                                               \
            fprintf(stderr, "%s failed: %d\n", #call, (int)err_);                     \
            return err_;                                                              \
        }                                                                             \
    } while (0)

/* Prints a string feature; a null field means the device lacks the feature. */
static void printString(const char* label, korvNodeHandle hNode) {
    char text[256];
    size_t len = sizeof text;
    if (hNode == NULL) {
        printf("%-22s (not offered)\n", label);
    } else if (korvStringGetValue(hNode, text, &len) == KORV_ERR_SUCCESS) {
        printf("%-22s %s\n", label, text);
    }
}

/* Sets an enumeration by its value and reads the current entry back. */
static _korvError selectEntry(const char* label, korvNodeHandle hEnum, size_t value) {
    korvNodeHandle hEntry = NULL;
    size_t current = 0;
    char symbolic[64];
    size_t len = sizeof symbolic;
    if (hEnum == NULL) return KORV_ERR_SUCCESS;
    CHECK(korvEnumerationSetEnumValue(hEnum, value));
    CHECK(korvEnumerationGetCurrentEntry(hEnum, &hEntry));
    CHECK(korvEnumerationEntryGetEnumValue(hEntry, &current));
    CHECK(korvEnumerationEntryGetSymbolic(hEntry, symbolic, &len));
    printf("%-22s %s (value %u)\n", label, symbolic, (unsigned)current);
    return KORV_ERR_SUCCESS;
}

static _korvError run(korvCamera hCamera) {
    zephraCameraNodes camera;
    zephraTLDeviceNodes device;
    zephraTLStreamNodes stream;
    double exposure = 0.0;
    int64_t bufferCount = 0;

    CHECK(korvCameraInit(hCamera));
    /* All three records of the camera in one call. */
    CHECK(zephraInitEx(hCamera, &camera, &device, &stream));

    printString("Model", camera.DeviceModelName);
    printString("Serial number", camera.DeviceSerialNumber);
    printString("Transport layer", device.DeviceDisplayName);
    printString("Stream", stream.StreamID);

    CHECK(selectEntry("Pixel format", camera.PixelFormat, PixelFormat_Mono8));
    CHECK(selectEntry("Acquisition mode", camera.AcquisitionMode, AcquisitionMode_Continuous));
    CHECK(selectEntry("Exposure auto", camera.ExposureAuto, ExposureAuto_Off));

    if (camera.ExposureTime != NULL) {
        CHECK(korvFloatSetValue(camera.ExposureTime, 5000.0));
        CHECK(korvFloatGetValue(camera.ExposureTime, &exposure));
        printf("%-22s %.1f us\n", "Exposure time", exposure);
    }
    if (stream.StreamBufferCountResult != NULL) {
        CHECK(korvIntegerGetValue(stream.StreamBufferCountResult, &bufferCount));
        printf("%-22s %lld\n", "Stream buffers", (long long)bufferCount);
    }

    /* The handles in the records are freed with the camera. */
    CHECK(korvCameraDeInit(hCamera));
    return KORV_ERR_SUCCESS;
}

int main(void) {
    korvSystem hSystem = NULL;
    korvCameraList hCameras = NULL;
    korvCamera hCamera = NULL;
    size_t count = 0;
    _korvError err;

    CHECK(korvSystemGetInstance(&hSystem));
    CHECK(korvCameraListCreateEmpty(&hCameras));
    CHECK(korvSystemGetCameras(hSystem, hCameras));
    CHECK(korvCameraListGetSize(hCameras, &count));
    if (count == 0) {
        printf("No camera found.\n");
        err = KORV_ERR_SUCCESS;
    } else {
        CHECK(korvCameraListGet(hCameras, 0, &hCamera));
        err = run(hCamera);
        korvCameraRelease(hCamera);
    }
    korvCameraListClear(hCameras);
    korvCameraListDestroy(hCameras);
    korvSystemReleaseInstance(hSystem);
    return err == KORV_ERR_SUCCESS ? 0 : 1;
}
