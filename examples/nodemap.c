/*
 * nodemap: walks the first camera's feature tree from its root category and prints every
 * readable feature with its type and value, indented by category.
 */
#include <stdio.h>
#include <stdlib.h>

#include "KorvantisC.h"

/* Prints the failure and leaves when a call fails. */
static void check(_korvError err, const char* what) {
    if (err == KORV_ERR_SUCCESS) return;
    char message[512];
    size_t len = sizeof message;
    if (korvErrorGetLastMessage(message, &len) != KORV_ERR_SUCCESS) message[0] = '\0';
    fprintf(stderr, "%s failed (%d): %s\n", what, (int)err, message);
    exit(EXIT_FAILURE);
}

static const char* typeName(korvNodeType type) {
    switch (type) {
        case KORV_NODE_TYPE_INTEGER: return "integer";
        case KORV_NODE_TYPE_BOOLEAN: return "boolean";
        case KORV_NODE_TYPE_FLOAT: return "float";
        case KORV_NODE_TYPE_COMMAND: return "command";
        case KORV_NODE_TYPE_STRING: return "string";
        case KORV_NODE_TYPE_REGISTER: return "register";
        case KORV_NODE_TYPE_ENUMERATION: return "enumeration";
        case KORV_NODE_TYPE_ENUM_ENTRY: return "entry";
        case KORV_NODE_TYPE_CATEGORY: return "category";
        default: return "other";
    }
}

/* A readable feature's value as text. A text longer than the buffer fails with
 * KORV_ERR_INVALID_BUFFER and leaves len as it was; a null buffer then asks for the size the
 * text needs (its length plus one), and the text is read again into memory of that size. */
static void printText(korvNodeHandle node) {
    char text[256];
    char* longText = NULL;
    size_t len = sizeof text;
    _korvError err = korvNodeToString(node, text, &len);
    if (err == KORV_ERR_INVALID_BUFFER) {
        err = korvNodeToString(node, NULL, &len);
        if (err == KORV_ERR_SUCCESS) {
            longText = malloc(len);
            err = longText ? korvNodeToString(node, longText, &len) : KORV_ERR_OUT_OF_MEMORY;
        }
    }
    if (err == KORV_ERR_SUCCESS) {
        printf("%s\n", longText ? longText : text);
    } else {
        printf("(unreadable now: %d)\n", (int)err);
    }
    free(longText);
}

/* The value of a readable feature; registers as their first bytes in hex, commands as whether
 * they have finished, everything else as text. */
static void printValue(korvNodeHandle node, korvNodeType type) {
    if (type == KORV_NODE_TYPE_REGISTER) {
        int64_t length = 0;
        uint8_t bytes[8];
        int64_t i;
        check(korvRegisterGetLength(node, &length), "korvRegisterGetLength");
        if (length > (int64_t)sizeof bytes) length = (int64_t)sizeof bytes;
        check(korvRegisterGet(node, bytes, length), "korvRegisterGet");
        for (i = 0; i < length; ++i) printf("%02x", bytes[i]);
        printf("...\n");
        return;
    }
    if (type == KORV_NODE_TYPE_COMMAND) {
        bool8_t done = False;
        check(korvCommandIsDone(node, &done), "korvCommandIsDone");
        printf("%s\n", done ? "done" : "running");
        return;
    }
    printText(node);
}

static void walk(korvNodeHandle category, int depth) {
    size_t count = 0;
    size_t i;
    check(korvCategoryGetNumFeatures(category, &count), "korvCategoryGetNumFeatures");
    for (i = 0; i < count; ++i) {
        korvNodeHandle feature = NULL;
        korvNodeType type = KORV_NODE_TYPE_UNKNOWN;
        bool8_t available = False;
        bool8_t readable = False;
        char name[128];
        size_t len = sizeof name;
        check(korvCategoryGetFeatureByIndex(category, i, &feature), "korvCategoryGetFeatureByIndex");
        check(korvNodeIsAvailable(feature, &available), "korvNodeIsAvailable");
        if (!available) continue; /* not there, or not now */
        check(korvNodeIsReadable(feature, &readable), "korvNodeIsReadable");
        check(korvNodeGetName(feature, name, &len), "korvNodeGetName");
        check(korvNodeGetType(feature, &type), "korvNodeGetType");
        if (type == KORV_NODE_TYPE_CATEGORY) {
            printf("%*s%s\n", 2 * depth, "", name);
            walk(feature, depth + 1);
        } else if (readable) {
            printf("%*s%s (%s): ", 2 * depth, "", name, typeName(type));
            printValue(feature, type);
        }
    }
}

int main(void) {
    korvSystem system = NULL;
    korvCameraList cameras = NULL;
    korvCamera camera = NULL;
    korvNodeMapHandle nodeMap = NULL;
    korvNodeHandle root = NULL;
    size_t numCameras = 0;

    check(korvSystemGetInstance(&system), "korvSystemGetInstance");
    check(korvCameraListCreateEmpty(&cameras), "korvCameraListCreateEmpty");
    check(korvSystemGetCameras(system, cameras), "korvSystemGetCameras");
    check(korvCameraListGetSize(cameras, &numCameras), "korvCameraListGetSize");
    if (numCameras == 0) {
        printf("No camera found.\n");
    } else {
        check(korvCameraListGet(cameras, 0, &camera), "korvCameraListGet");
        check(korvCameraInit(camera), "korvCameraInit");
        check(korvCameraGetNodeMap(camera, &nodeMap), "korvCameraGetNodeMap");
        check(korvNodeMapGetNode(nodeMap, "Root", &root), "korvNodeMapGetNode");
        if (root) walk(root, 0);
        check(korvCameraDeInit(camera), "korvCameraDeInit");
        /* Frees the node-map and node handles with the camera handle. */
        check(korvCameraRelease(camera), "korvCameraRelease");
    }
    check(korvCameraListClear(cameras), "korvCameraListClear");
    check(korvCameraListDestroy(cameras), "korvCameraListDestroy");
    check(korvSystemReleaseInstance(system), "korvSystemReleaseInstance");
    return EXIT_SUCCESS;
}
