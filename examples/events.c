/* Events: count the images a camera delivers, hear the end of each exposure, and print the
 * library's error lines as they are logged. */
#define _POSIX_C_SOURCE 199309L
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "KorvantisC.h"

/* Usable only in a function returning int, as it leaves the caller with 1 on failure. The do/while
   makes it a single statement, and #call prints the source text of the failed call. */
#define CHECK(call)                                                              \
    do {                                                                         \
        _korvError err_ = (call);                                                \
        if (err_ != KORV_ERR_SUCCESS) {                                          \
            fprintf(stderr, "%s failed with %d\n", #call, (int)err_);            \
            return 1;                                                            \
        }                                                                        \
    } while (0)

/* Image events run on the camera's stream thread; the image is valid during the call. */
typedef struct {
    unsigned frames;
    /* Overwritten by each image, so it ends up as the ID of the last one delivered. */
    uint64_t lastFrameId;
    /* Taken from the first image only. */
    size_t width, height;
} ImageCount;

/* pUserData is the ImageCount given to korvImageEventCreate. It is written here without a lock,
   which works because main reads it only after unregistering the event. */
static void onImage(const korvImage hImage, void* pUserData) {
    ImageCount* count = (ImageCount*)pUserData;
    korvImageGetFrameID(hImage, &count->lastFrameId);
    if (count->frames == 0) {
        korvImageGetWidth(hImage, &count->width);
        korvImageGetHeight(hImage, &count->height);
    }
    count->frames++;
}

/* The exposure-end payload: frame ID and time stamp, 64-bit little-endian each. */
static uint64_t le64(const uint8_t* p) {
    uint64_t v = 0;
    int i;
    /* Starts at p[7], so p[0] ends up in the lowest byte: the bytes 10 27 followed by six zeros
       (hex) give 0x2710, or 10000. Building the value by shifts makes it independent of the host's
       byte order and of the payload's alignment. */
    for (i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

static void onExposureEnd(const korvDeviceEventData hEventData, const char* pEventName, void* pUserData) {
    unsigned* exposures = (unsigned*)pUserData;
    const uint8_t* payload = NULL;
    size_t size = 0;
    uint64_t id = 0;
    korvDeviceEventGetId(hEventData, &id);
    korvDeviceEventGetPayloadData(hEventData, &payload, &size);
    /* The size test comes first because the two reads cover bytes 0 to 15; a shorter payload is
       neither printed nor counted. The increment compares the old count, so the events seen at
       counts 0 to 4 are printed and later ones are only counted. */
    if (size >= 16 && (*exposures)++ < 5)
        printf("%s (id 0x%llx): frame %llu, time stamp %llu ns\n", pEventName, (unsigned long long)id,
               (unsigned long long)le64(payload), (unsigned long long)le64(payload + 8));
}

/* Every line the library logs at the logging level in force (errors by default). */
static void onLog(const korvLogEventData hEventData, void* pUserData) {
    char priority[32];
    char message[1024];
    size_t priorityLen = sizeof priority;
    size_t messageLen = sizeof message;
    (void)pUserData;
    /* If either text cannot be fetched the line is dropped, since the buffers have no contents of
       their own to print. */
    if (korvLogDataGetPriorityName(hEventData, priority, &priorityLen) != KORV_ERR_SUCCESS) return;
    if (korvLogDataGetLogMessage(hEventData, message, &messageLen) != KORV_ERR_SUCCESS) return;
    printf("log %s: %s\n", priority, message);
}

/* Sets an enumeration feature by entry name: finds the entry, reads its integer value and writes
   that to the feature. Each step runs only if the ones before it succeeded, and the first error is
   returned. */
static _korvError setEnum(korvNodeMapHandle hNodeMap, const char* feature, const char* entryName) {
    korvNodeHandle hNode = NULL;
    korvNodeHandle hEntry = NULL;
    int64_t value = 0;
    _korvError err = korvNodeMapGetNode(hNodeMap, feature, &hNode);
    if (err == KORV_ERR_SUCCESS) err = korvEnumerationGetEntryByName(hNode, entryName, &hEntry);
    /* A lookup that succeeds without finding an entry is turned into an error, so a null handle is
       not used below. */
    if (err == KORV_ERR_SUCCESS && hEntry == NULL) err = KORV_ERR_INVALID_PARAMETER;
    if (err == KORV_ERR_SUCCESS) err = korvEnumerationEntryGetIntValue(hEntry, &value);
    if (err == KORV_ERR_SUCCESS) err = korvEnumerationSetIntValue(hNode, value);
    return err;
}

int main(void) {
    korvSystem hSystem = NULL;
    korvCameraList hCameras = NULL;
    korvCamera hCamera = NULL;
    korvNodeMapHandle hNodeMap = NULL;
    korvImageEvent hImageEvent = NULL;
    korvDeviceEvent hDeviceEvent = NULL;
    korvLogEvent hLogEvent = NULL;
    ImageCount count;
    unsigned exposures = 0;
    size_t numCameras = 0;
    struct timespec second = {1, 0};

    /* onImage relies on frames starting at 0 to recognise the first image. */
    memset(&count, 0, sizeof count);
    CHECK(korvSystemGetInstance(&hSystem));
    /* Registered before any camera work, so the handler is in place for the deliberate mistake
       below. */
    CHECK(korvLogEventCreate(&hLogEvent, onLog, NULL));
    CHECK(korvSystemRegisterLogEvent(hSystem, hLogEvent));

    CHECK(korvCameraListCreateEmpty(&hCameras));
    CHECK(korvSystemGetCameras(hSystem, hCameras));
    CHECK(korvCameraListGetSize(hCameras, &numCameras));
    if (numCameras == 0) {
        printf("no camera found\n");
        return 1;
    }
    CHECK(korvCameraListGet(hCameras, 0, &hCamera));
    CHECK(korvCameraInit(hCamera));
    CHECK(korvCameraGetNodeMap(hCamera, &hNodeMap));

    /* A mistake on purpose: the log handler prints the library's error line. */
    if (korvCameraGetNodeMap(hCamera, NULL) != KORV_ERR_INVALID_PARAMETER) return 1;

    /* The handlers get pointers to main's own variables, which must stay alive until the events
       are unregistered. */
    CHECK(korvImageEventCreate(&hImageEvent, onImage, &count));
    CHECK(korvCameraRegisterImageEvent(hCamera, hImageEvent));
    CHECK(korvDeviceEventCreate(&hDeviceEvent, onExposureEnd, &exposures));
    CHECK(korvCameraRegisterDeviceEventEx(hCamera, hDeviceEvent, "EventExposureEnd"));
    /* The selector must be set first: EventNotification applies to whichever event EventSelector
       currently names. The selector entry is "ExposureEnd", while the handler above is registered
       under "EventExposureEnd". */
    CHECK(setEnum(hNodeMap, "EventSelector", "ExposureEnd"));
    CHECK(setEnum(hNodeMap, "EventNotification", "On"));
    /* Continuous mode keeps frames coming until acquisition is ended, rather than stopping after a
       set number. */
    CHECK(setEnum(hNodeMap, "AcquisitionMode", "Continuous"));

    CHECK(korvCameraBeginAcquisition(hCamera));
    /* The main thread only waits here; the counting happens in the callbacks. */
    nanosleep(&second, NULL);
    CHECK(korvCameraEndAcquisition(hCamera));

    /* Unregistering waits for a callback still running, so the counts are final. */
    CHECK(korvCameraUnregisterImageEvent(hCamera, hImageEvent));
    CHECK(korvCameraUnregisterDeviceEvent(hCamera, hDeviceEvent));
    printf("%u images of %zu x %zu, last frame %llu; %u exposure ends\n", count.frames, count.width, count.height,
           (unsigned long long)count.lastFrameId, exposures);

    /* Teardown runs in reverse: event objects go once they are unregistered, the camera is
       de-initialised before its handle is released, and the system goes last. The log event stays
       registered until the camera and list are gone, so errors logged while releasing them are
       still printed. */
    CHECK(korvImageEventDestroy(hImageEvent));
    CHECK(korvDeviceEventDestroy(hDeviceEvent));
    CHECK(korvCameraDeInit(hCamera));
    CHECK(korvCameraRelease(hCamera));
    CHECK(korvCameraListClear(hCameras));
    CHECK(korvCameraListDestroy(hCameras));
    CHECK(korvSystemUnregisterLogEvent(hSystem, hLogEvent));
    CHECK(korvLogEventDestroy(hLogEvent));
    CHECK(korvSystemReleaseInstance(hSystem));
    /* Exit status 0 needs at least one image and one exposure end with a full payload. */
    return count.frames > 0 && exposures > 0 ? 0 : 1;
}
