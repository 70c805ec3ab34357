/*
 * enumerate: lists every interface the system sees and the cameras reached through each,
 * with what their transport-layer node maps tell of them.
 */
#include <stdio.h>

#include "KorvantisC.h"

/* Call this straight after the failing call, before any other library call, because it reads the
   library's record of the last error. The message starts out empty, so the line still prints as a
   valid string if no text can be fetched. */
static void printError(const char* what) {
    char message[512] = "";
    size_t length = sizeof message;
    korvErrorGetLastMessage(message, &length);
    fprintf(stderr, "%s failed: %s\n", what, message);
}

/* A text feature of a node map, or "?" when the map lacks it. */
static void readText(korvNodeMapHandle map, const char* name, char* text, size_t size) {
    korvNodeHandle node = NULL;
    size_t length = size;
    /* The tests run left to right and stop at the first failure: a lookup can succeed and still
       leave node null, and the string is read only when there is a node to read. */
    if (korvNodeMapGetNode(map, name, &node) != KORV_ERR_SUCCESS || node == NULL ||
        korvStringGetValue(node, text, &length) != KORV_ERR_SUCCESS) {
        snprintf(text, size, "?");
    }
}

/* Best effort: a query that fails is not reported, and its field keeps the starting value set
   here, so one silent camera does not end the listing. */
static void printCamera(size_t index, korvCamera camera) {
    korvNodeMapHandle device = NULL;
    korvAccessMode access = KORV_ACCESS_MODE_NI;
    char vendor[128] = "?";
    char model[128] = "?";
    char serial[64] = "?";
    char id[256] = "?";
    size_t length = sizeof id;

    if (korvCameraGetTLDeviceNodeMap(camera, &device) == KORV_ERR_SUCCESS) {
        readText(device, "DeviceVendorName", vendor, sizeof vendor);
        readText(device, "DeviceModelName", model, sizeof model);
        readText(device, "DeviceSerialNumber", serial, sizeof serial);
    }
    korvCameraGetUniqueID(camera, id, &length);
    /* access starts as KORV_ACCESS_MODE_NI, so a query that fails without writing it prints "not
       available", as does every mode other than RW and RO. */
    korvCameraGetAccessMode(camera, &access);
    printf("  camera %zu: %s %s, serial %s\n", index, vendor, model, serial);
    printf("    unique ID %s, %s\n", id,
           access == KORV_ACCESS_MODE_RW   ? "free to open"
           : access == KORV_ACCESS_MODE_RO ? "opened by another application"
                                           : "not available");
}

/* Lists the cameras reached through one interface; returns 0 on success. */
static int listCameras(korvInterface iface) {
    korvCameraList cameras = NULL;
    size_t count = 0;
    size_t i;
    int status = 0;

    if (korvCameraListCreateEmpty(&cameras) != KORV_ERR_SUCCESS) {
        printError("korvCameraListCreateEmpty");
        return 1;
    }
    /* A failure here does not return at once: status becomes 1, the loop below is skipped, and the
       list just created is still destroyed. */
    if (korvInterfaceGetCameras(iface, cameras) != KORV_ERR_SUCCESS ||
        korvCameraListGetSize(cameras, &count) != KORV_ERR_SUCCESS) {
        printError("korvInterfaceGetCameras");
        status = 1;
    }
    for (i = 0; i < count && status == 0; ++i) {
        korvCamera camera = NULL;
        if (korvCameraListGet(cameras, i, &camera) != KORV_ERR_SUCCESS) {
            printError("korvCameraListGet");
            status = 1;
            break;
        }
        printCamera(i, camera);
        /* Each handle taken from the list is released before the next one is fetched. The break
           above needs no release, since the fetch gave no handle. */
        korvCameraRelease(camera);
    }
    korvCameraListDestroy(cameras);
    return status;
}

int main(void) {
    korvSystem system = NULL;
    korvInterfaceList interfaces = NULL;
    size_t count = 0;
    size_t i;
    int status = 0;

    if (korvSystemGetInstance(&system) != KORV_ERR_SUCCESS) {
        printError("korvSystemGetInstance");
        return 1;
    }
    /* If creating the list fails, the other two calls are skipped and interfaces can still be
       null, which is why the cleanup tests it. */
    if (korvInterfaceListCreateEmpty(&interfaces) != KORV_ERR_SUCCESS ||
        korvSystemGetInterfaces(system, interfaces) != KORV_ERR_SUCCESS ||
        korvInterfaceListGetSize(interfaces, &count) != KORV_ERR_SUCCESS) {
        printError("korvSystemGetInterfaces");
        status = 1;
    }
    printf("%zu interface(s)\n", count);
    for (i = 0; i < count && status == 0; ++i) {
        korvInterface iface = NULL;
        korvNodeMapHandle tl = NULL;
        char name[128] = "?";

        if (korvInterfaceListGet(interfaces, i, &iface) != KORV_ERR_SUCCESS) {
            printError("korvInterfaceListGet");
            status = 1;
            break;
        }
        if (korvInterfaceGetTLNodeMap(iface, &tl) == KORV_ERR_SUCCESS) {
            readText(tl, "InterfaceDisplayName", name, sizeof name);
        }
        printf("interface %zu: %s\n", i, name);
        /* A failure in one interface's cameras ends the loop through its condition, but only after
           this interface's handle is released. */
        status = listCameras(iface);
        korvInterfaceRelease(iface);
    }
    /* The list goes before the system instance it was filled from. */
    if (interfaces != NULL) korvInterfaceListDestroy(interfaces);
    korvSystemReleaseInstance(system);
    return status;
}
