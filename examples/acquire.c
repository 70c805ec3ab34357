/*
 * acquire: finds the cameras, opens the first one and acquires a few frames from it.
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

/* Prints a few features of an initialised camera from its device node map and sets its
 * exposure time. A feature the camera lacks is skipped. */
static _korvError configure(korvCamera camera) {
    korvNodeMapHandle map = NULL;
    korvNodeHandle node = NULL;
    char model[128];
    char serial[64];
    char format[64] = "?";
    size_t length = sizeof format;
    int64_t width = 0;
    int64_t height = 0;
    double exposure = 0.0;
    _korvError err = report(korvCameraGetNodeMap(camera, &map), "korvCameraGetNodeMap");
    if (err != KORV_ERR_SUCCESS) return err;

    readText(map, "DeviceModelName", model, sizeof model);
    readText(map, "DeviceSerialNumber", serial, sizeof serial);
    if (korvNodeMapGetNode(map, "Width", &node) == KORV_ERR_SUCCESS && node) korvIntegerGetValue(node, &width);
    if (korvNodeMapGetNode(map, "Height", &node) == KORV_ERR_SUCCESS && node) korvIntegerGetValue(node, &height);
    if (korvNodeMapGetNode(map, "PixelFormat", &node) == KORV_ERR_SUCCESS && node) korvNodeToString(node, format, &length);
    printf("camera 0: %s, serial %s, %lld x %lld %s\n", model, serial, (long long)width, (long long)height, format);

    err = report(korvNodeMapGetNode(map, "ExposureTime", &node), "korvNodeMapGetNode");
    if (err != KORV_ERR_SUCCESS || node == NULL) return err;
    err = report(korvFloatGetValue(node, &exposure), "korvFloatGetValue");
    if (err != KORV_ERR_SUCCESS) return err;
    printf("exposure time %.1f us", exposure);
    err = report(korvFloatSetValue(node, 5000.0), "korvFloatSetValue");
    if (err == KORV_ERR_SUCCESS) err = report(korvFloatGetValue(node, &exposure), "korvFloatGetValue");
    if (err == KORV_ERR_SUCCESS) printf(", set to %.1f us", exposure);
    printf("\n");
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
    int frame;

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

    CHECK(korvCameraListGet(cameras, 0, &camera));
    CHECK(korvCameraInit(camera));
    CHECK(configure(camera));
    CHECK(korvCameraBeginAcquisition(camera));
    printf("acquiring %d frames from camera 0\n", FRAMES);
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
            err = saveFrame(image, "last-frame.png");
            if (err == KORV_ERR_SUCCESS) printf("saved the last frame to last-frame.png\n");
        }
        CHECK(korvImageRelease(image));
    }
    CHECK(korvCameraEndAcquisition(camera));
    CHECK(korvCameraDeInit(camera));

cleanup:
    if (camera != NULL) { /* after a failure the camera may still be streaming */
        bool8_t flag = False;
        if (korvCameraIsStreaming(camera, &flag) == KORV_ERR_SUCCESS && flag) korvCameraEndAcquisition(camera);
        if (korvCameraIsInitialized(camera, &flag) == KORV_ERR_SUCCESS && flag) korvCameraDeInit(camera);
        korvCameraRelease(camera);
    }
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
