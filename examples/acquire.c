/*
 * acquire: finds the cameras and acquires a few frames from each, saving the last one.
 *
 * Every call returns a _korvError; on failure the program prints the last error's message
 * and releases what it holds.
 */
#include <stdio.h>
#include <string.h>

#include "KorvantisC.h"

#define FRAMES 10

/* Prints the failure of the call that just returned err; gives err back. */
static _korvError report(_korvError err, const char* what) {
    if (err != KORV_ERR_SUCCESS) {
        char message[512] = "";
        size_t length = sizeof message;
        korvErrorGetLastMessage(message, &length);
        fprintf(stderr, "%s failed (%d): %s\n", what, (int)err, message);
    }
    return err;
}

#define CHECK(call)                                 \
    do {                                            \
        err = report((call), #call);                \
        if (err != KORV_ERR_SUCCESS) goto cleanup;  \
    } while (0)

/* A text feature of a node map, or "?" when the map lacks it. */
static void readText(korvNodeMapHandle map, const char* name, char* text, size_t size) {
    korvNodeHandle node = NULL;
    size_t length = size;
    if (korvNodeMapGetNode(map, name, &node) != KORV_ERR_SUCCESS || node == NULL ||
        korvStringGetValue(node, text, &length) != KORV_ERR_SUCCESS) {
        snprintf(text, size, "?");
    }
}

static void printInterface(size_t index, korvInterface iface) {
    korvNodeMapHandle tl = NULL;
    char name[128];

    if (korvInterfaceGetTLNodeMap(iface, &tl) != KORV_ERR_SUCCESS) return;
    readText(tl, "InterfaceDisplayName", name, sizeof name);
    printf("  interface %zu: %s\n", index, name);
}

/* Vendor, model and serial number, read from the camera's transport-layer device node map
 * (reachable before the camera is initialised). The node-map and node handles go with the
 * camera handle. */
static void printCamera(size_t index, korvCamera camera) {
    korvNodeMapHandle device = NULL;
    char vendor[128];
    char model[128];
    char serial[64];

    if (korvCameraGetTLDeviceNodeMap(camera, &device) != KORV_ERR_SUCCESS) return;
    readText(device, "DeviceVendorName", vendor, sizeof vendor);
    readText(device, "DeviceModelName", model, sizeof model);
    readText(device, "DeviceSerialNumber", serial, sizeof serial);
    printf("  camera %zu: %s %s, serial %s\n", index, vendor, model, serial);
}

/* Saves a frame as a PNG file; a frame of a colour (Bayer) sensor is demosaiced into RGB first. */
static _korvError saveFrame(korvImage image, const char* path) {
    char format[64] = "";
    size_t length = sizeof format;
    korvImage colour = NULL;
    _korvError err = report(korvImageGetPixelFormatName(image, format, &length), "korvImageGetPixelFormatName");
    if (err != KORV_ERR_SUCCESS) return err;
    if (strncmp(format, "Bayer", 5) != 0) return report(korvImageSaveFromExt(image, path), "korvImageSaveFromExt");
    err = report(korvImageCreateEmpty(&colour), "korvImageCreateEmpty");
    if (err != KORV_ERR_SUCCESS) return err;
    err = report(korvImageConvert(image, PixelFormat_RGB8, colour), "korvImageConvert");
    if (err == KORV_ERR_SUCCESS) err = report(korvImageSaveFromExt(colour, path), "korvImageSaveFromExt");
    korvImageDestroy(colour);
    return err;
}

/* Reads a few features of an initialised camera through its Zephra record, selects its pixel
 * format by value (a Bayer format where the sensor has one, else Mono8) and sets its exposure
 * time. A feature the camera lacks stays a null field and is skipped. */
static _korvError configure(korvCamera camera) {
    zephraCameraNodes nodes;
    korvNodeHandle entry = NULL;
    char model[128] = "?";
    char serial[64] = "?";
    char format[64] = "?";
    size_t length;
    int64_t width = 0;
    int64_t height = 0;
    double exposure = 0.0;
    _korvError err = report(zephraInit(camera, &nodes), "zephraInit");
    if (err != KORV_ERR_SUCCESS) return err;

    if (nodes.PixelFormat != NULL &&
        korvEnumerationSetEnumValue(nodes.PixelFormat, PixelFormat_BayerRG8) != KORV_ERR_SUCCESS) {
        err = report(korvEnumerationSetEnumValue(nodes.PixelFormat, PixelFormat_Mono8), "korvEnumerationSetEnumValue");
        if (err != KORV_ERR_SUCCESS) return err;
    }
    length = sizeof model;
    if (nodes.DeviceModelName) korvStringGetValue(nodes.DeviceModelName, model, &length);
    length = sizeof serial;
    if (nodes.DeviceSerialNumber) korvStringGetValue(nodes.DeviceSerialNumber, serial, &length);
    if (nodes.Width) korvIntegerGetValue(nodes.Width, &width);
    if (nodes.Height) korvIntegerGetValue(nodes.Height, &height);
    length = sizeof format;
    if (nodes.PixelFormat && korvEnumerationGetCurrentEntry(nodes.PixelFormat, &entry) == KORV_ERR_SUCCESS)
        korvEnumerationEntryGetSymbolic(entry, format, &length);
    printf("%s, serial %s, %lld x %lld %s\n", model, serial, (long long)width, (long long)height, format);

    if (nodes.ExposureTime == NULL) return KORV_ERR_SUCCESS;
    err = report(korvFloatGetValue(nodes.ExposureTime, &exposure), "korvFloatGetValue");
    if (err != KORV_ERR_SUCCESS) return err;
    printf("  exposure time %.1f us", exposure);
    err = report(korvFloatSetValue(nodes.ExposureTime, 5000.0), "korvFloatSetValue");
    if (err == KORV_ERR_SUCCESS) err = report(korvFloatGetValue(nodes.ExposureTime, &exposure), "korvFloatGetValue");
    if (err == KORV_ERR_SUCCESS) printf(", set to %.1f us", exposure);
    printf("\n");
    return err;
}

/* Initialises a camera, acquires FRAMES frames from it and saves the last one as path. */
static _korvError acquire(korvCamera camera, const char* path) {
    _korvError err = KORV_ERR_SUCCESS;
    bool8_t streaming = False;
    int frame;

    CHECK(korvCameraInit(camera));
    CHECK(configure(camera));
    CHECK(korvCameraBeginAcquisition(camera));
    printf("  acquiring %d frames\n", FRAMES);
    for (frame = 0; frame < FRAMES; ++frame) {
        korvImage image = NULL;
        uint64_t frameID = 0;
        uint64_t timeStamp = 0;
        size_t width = 0;
        size_t height = 0;
        size_t size = 0;

        CHECK(korvCameraGetNextImageEx(camera, 1000, &image));
        korvImageGetFrameID(image, &frameID);
        korvImageGetTimeStamp(image, &timeStamp);
        korvImageGetWidth(image, &width);
        korvImageGetHeight(image, &height);
        korvImageGetSize(image, &size);
        printf("  frame %llu: %zu x %zu, %zu bytes, time stamp %llu\n", (unsigned long long)frameID, width, height,
               size, (unsigned long long)timeStamp);
        if (frame == FRAMES - 1) {
            err = saveFrame(image, path);
            if (err == KORV_ERR_SUCCESS) printf("  saved the last frame to %s\n", path);
        }
        CHECK(korvImageRelease(image));
    }

cleanup:
    if (korvCameraIsStreaming(camera, &streaming) == KORV_ERR_SUCCESS && streaming) korvCameraEndAcquisition(camera);
    korvCameraDeInit(camera);
    return err;
}

int main(void) {
    _korvError err = KORV_ERR_SUCCESS;
    korvSystem system = NULL;
    korvInterfaceList interfaces = NULL;
    korvCameraList cameras = NULL;
    korvCamera camera = NULL;
    size_t interfaceCount = 0;
    size_t cameraCount = 0;
    size_t i;

    CHECK(korvSystemGetInstance(&system));

    CHECK(korvInterfaceListCreateEmpty(&interfaces));
    CHECK(korvSystemGetInterfaces(system, interfaces));
    CHECK(korvInterfaceListGetSize(interfaces, &interfaceCount));
    printf("%zu interface(s)\n", interfaceCount);
    for (i = 0; i < interfaceCount; ++i) {
        korvInterface iface = NULL;
        CHECK(korvInterfaceListGet(interfaces, i, &iface));
        printInterface(i, iface);
        CHECK(korvInterfaceRelease(iface));
    }

    CHECK(korvCameraListCreateEmpty(&cameras));
    CHECK(korvSystemGetCameras(system, cameras));
    CHECK(korvCameraListGetSize(cameras, &cameraCount));
    printf("%zu camera(s)\n", cameraCount);
    for (i = 0; i < cameraCount; ++i) {
        korvCamera listed = NULL;
        CHECK(korvCameraListGet(cameras, i, &listed));
        printCamera(i, listed);
        CHECK(korvCameraRelease(listed));
    }
    if (cameraCount == 0) goto cleanup;

    for (i = 0; i < cameraCount; ++i) {
        char path[64];
        snprintf(path, sizeof path, "camera%zu-last-frame.png", i);
        CHECK(korvCameraListGet(cameras, i, &camera));
        printf("camera %zu: ", i);
        CHECK(acquire(camera, path));
        CHECK(korvCameraRelease(camera));
        camera = NULL;
    }

cleanup:
    if (camera != NULL) korvCameraRelease(camera);
    if (cameras != NULL) {
        korvCameraListClear(cameras);
        korvCameraListDestroy(cameras);
    }
    if (interfaces != NULL) {
        korvInterfaceListClear(interfaces);
        korvInterfaceListDestroy(interfaces);
    }
    if (system != NULL) korvSystemReleaseInstance(system);
    return err == KORV_ERR_SUCCESS ? 0 : 1;
}
