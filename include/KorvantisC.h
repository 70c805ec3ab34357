/*
 * KorvantisC: the C interface of the Korvantis camera SDK.
 *
 * Every function returns a _korvError (0 on success) and hands its results back through
 * out-parameters. The details of the last failure are kept in one process-wide record that
 * the korvErrorGetLast* functions read.
 *
 * Texts go out through a caller buffer and an in/out length: a null buffer asks for the
 * needed size (text length plus one); a short buffer fails with KORV_ERR_INVALID_BUFFER and
 * leaves the length as it was.
 *
 * Units: an image's time stamp is ns on the camera's clock (korvImageGetTimeStamp); time-outs
 * and polling times are ms; sizes, strides and paddings bytes; widths, heights and offsets
 * pixels.
 * Threads and callbacks: see the section of that name below.
 */
#ifndef KORVANTISC_H
#define KORVANTISC_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(KORVANTISC_BUILDING)
#    define KORVANTISC_API __declspec(dllexport)
#  else
#    define KORVANTISC_API __declspec(dllimport)
#  endif
#else
#  define KORVANTISC_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A C boolean: one byte; any non-zero input is true; outputs are exactly 0 or 1. */
typedef uint8_t bool8_t;
#define True 1
#define False 0

/* Failure codes. */
typedef enum _korvError {
    KORV_ERR_SUCCESS = 0,
    KORV_ERR_ERROR = -1001,
    KORV_ERR_NOT_INITIALIZED = -1002,
    KORV_ERR_NOT_IMPLEMENTED = -1003,
    KORV_ERR_RESOURCE_IN_USE = -1004,
    KORV_ERR_ACCESS_DENIED = -1005,
    KORV_ERR_INVALID_HANDLE = -1006,
    KORV_ERR_INVALID_ID = -1007,
    KORV_ERR_NO_DATA = -1008,
    KORV_ERR_INVALID_PARAMETER = -1009,
    KORV_ERR_IO = -1010,
    KORV_ERR_TIMEOUT = -1011,
    KORV_ERR_ABORT = -1012,
    KORV_ERR_INVALID_BUFFER = -1013,
    KORV_ERR_NOT_AVAILABLE = -1014,
    KORV_ERR_INVALID_ADDRESS = -1015,
    KORV_ERR_BUFFER_TOO_SMALL = -1016,
    KORV_ERR_INVALID_INDEX = -1017,
    KORV_ERR_PARSING_CHUNK_DATA = -1018,
    KORV_ERR_INVALID_VALUE = -1019,
    KORV_ERR_RESOURCE_EXHAUSTED = -1020,
    KORV_ERR_OUT_OF_MEMORY = -1021,
    KORV_ERR_BUSY = -1022,

    KORV_ERR_GENICAM_GENERIC = -2001,
    KORV_ERR_GENICAM_BAD_ALLOCATION = -2002,
    KORV_ERR_GENICAM_INVALID_ARGUMENT = -2003,
    KORV_ERR_GENICAM_OUT_OF_RANGE = -2004,
    KORV_ERR_GENICAM_LOGICAL = -2005,
    KORV_ERR_GENICAM_ACCESS = -2006,
    KORV_ERR_GENICAM_TIMEOUT = -2007,
    KORV_ERR_GENICAM_DYNAMIC_CAST = -2008,
    KORV_ERR_GENICAM_PROPERTY = -2009,
    KORV_ERR_GENICAM_RUNTIME = -2010,

    KORV_ERR_FORCE_32BITS = 0x7FFFFFFF
} _korvError;
typedef _korvError korvError;

/* Handles: opaque pointers to records the library allocates. */
typedef void* korvSystem;
typedef void* korvInterfaceList;
typedef void* korvInterface;
typedef void* korvCameraList;
typedef void* korvCamera;
typedef void* korvNodeMapHandle;
typedef void* korvNodeHandle;
typedef void* korvNodeCallbackHandle;
typedef void* korvImage;
typedef void* korvImageStatistics;
typedef void* korvDeviceEvent;
typedef void* korvImageEvent;
typedef void* korvArrivalEvent;
typedef void* korvRemovalEvent;
typedef void* korvInterfaceEvent;
typedef void* korvLogEvent;
typedef void* korvLogEventData;
typedef void* korvDeviceEventData;

/* ---- Threads and callbacks ----------------------------------------------------------------
 *
 * Calls from several threads. Every function may be called from several threads at once.
 * The core locks what it shares: each node map has one lock, and the feature calls on one node
 * map run one at a time, with one exception: a read of an integer or float value that the
 * node map holds in its cache (read before and not invalidated since; not a volatile feature)
 * answers without the lock, at the same time as other calls on that node map. A camera's Init,
 * DeInit, BeginAcquisition and EndAcquisition are serialised with each other and with the
 * camera's removal and release. Interface and camera lists are plain values without a lock:
 * share one list handle between threads only under a lock of your own.
 *
 * The last error is one record for the whole process, not one per thread. Every function
 * except the korvErrorGetLast* queries clears it when it starts and fills it when it fails,
 * on whichever thread it runs, callbacks included. With several threads a failure can
 * therefore be cleared or overwritten by another thread's call before korvErrorGetLast* reads
 * it, and two queries in a row may read two different failures. The code a function returns
 * is always its own: act on that, and read the record's details only where no other thread
 * calls the library in between.
 *
 * Where callbacks run. Never on an application thread, except where that thread's own call
 * causes the event:
 *   image events      the delivery thread of the camera's stream (one per stream, started
 *                     with the first frame a callback takes), for either transport. The thread
 *                     that fills the stream runs no image callbacks: GigE Vision's receive
 *                     thread, which reads the packets, runs only log callbacks, for its own
 *                     lines that pass the level; a simulated camera's frame thread runs its
 *                     device-event callbacks and node callbacks of its event features.
 *   device events     GigE Vision: the camera's message-channel thread (the event is
 *                     acknowledged to the camera before the callbacks run). Simulated
 *                     cameras: the camera's frame thread, between frames.
 *   arrival, removal, the thread that finds the change: a call that updates the camera lists
 *   interface events  (executing DeviceUpdateList included), or a thread of the transport
 *                     (GigE Vision: its worker thread, which looks for cameras once a second
 *                     while an arrival callback is registered and removes a camera whose
 *                     heartbeat failed; simulation: the thread that plugs or unplugs a
 *                     simulated camera, or its reset thread after a device reset).
 *   log events        the thread that logged the line, inside the call that logged it: any
 *                     thread above, GigE Vision's receive and heartbeat threads included.
 *   node callbacks    the thread whose write changed the node, after the node map's lock is
 *                     released, inside that write. Chunk features: the thread that attaches
 *                     an image's chunk data (the stream's delivery thread, or the caller of
 *                     korvCameraGetNextImage) and the thread that releases the image. Event
 *                     features: the thread that delivers the camera's device events (above),
 *                     before the device-event callbacks. TLParamsLocked, AcquisitionStart and
 *                     AcquisitionStop: also the caller of BeginAcquisition and
 *                     EndAcquisition (and of DeInit while the camera streams), inside that call.
 * The callbacks of one owner run one after the other, in registration order.
 *
 * What callbacks may call. From a callback every function of this library may be called,
 * registering and unregistering events included (the callback's own too), except:
 *   - A callback that runs inside a camera's Init, DeInit, BeginAcquisition or
 *     EndAcquisition (a node callback of TLParamsLocked, AcquisitionStart or AcquisitionStop
 *     fired by that call, a log callback for a line that call logs) may not call Init,
 *     DeInit, BeginAcquisition or EndAcquisition of that camera: the call fails at once with
 *     KORV_ERR_BUSY and changes nothing. Nor may it release the system that holds the camera:
 *     the camera's end there fails with KORV_ERR_BUSY.
 *   - An image or device-event callback of a camera (and a node callback run on its delivery
 *     or message thread) may end the camera's acquisition or deinitialise it, unless another
 *     thread is ending or deinitialising it at that moment: that thread waits for the callback
 *     to return, so the callback's Init, DeInit, BeginAcquisition or EndAcquisition of the
 *     camera fails at once with KORV_ERR_BUSY (the other thread's call completes).
 *   - A log callback runs under whatever locks the logging thread holds. Updating camera lists
 *     from a log callback of a GigE Vision discovery line (korvSystemUpdateCameras(Ex),
 *     korvInterfaceUpdateCameras, the Get*CamerasEx that update, DeviceUpdateList) takes the
 *     lists as they stand: it runs no discovery of its own. Lines of a camera's GigE Vision
 *     receive thread reach log callbacks on the log's own delivery thread, shortly after, so
 *     such a callback may end or deinitialise that camera.
 * A line logged inside a log callback goes to the log's destination but not to the log
 * callbacks again. Do not call korvCameraGetNextImage(Ex) on a camera that has image
 * callbacks, from a callback or elsewhere: new images go to the callbacks and do not wake it;
 * it takes one only if one is still waiting for them when it starts or when its time-out ends
 * (without a time-out, it may never return).
 *
 * What a slow callback costs. It holds up the thread it runs on and the callbacks after it:
 *   - image events: the stream goes on filling; completed frames wait in its queue. Once no
 *     free buffer is left, frames are lost as the stream's buffer handling mode says
 *     (OldestFirst: the new frame; OldestFirstOverwrite and NewestFirst: the oldest waiting
 *     one; NewestOnly: every waiting frame but the newest), counted in StreamLostFrameCount:
 *     whole frames, never packets (GigE Vision keeps reading them).
 *   - device events: the camera's later events wait. A simulated camera's device events run
 *     on its frame thread, so its frames wait too: its frame rate falls, and triggers wait in
 *     its queue of 16 (further ones are refused, with an EventError where that event's
 *     notification is on).
 *   - arrival, removal, interface and log events: the thread that found the change or logged
 *     the line waits, e.g. GigE Vision's worker thread or the caller of a failing function.
 */

/* ---- Errors ------------------------------------------------------------------------- */

/* The last failure's code, message, build date and time, source file, full message,
 * function and line, from the one record of the process (see Threads and callbacks: another
 * thread's call may have cleared or replaced it). These functions do not clear the record; a
 * query that fails itself replaces it with its own failure. */
KORVANTISC_API _korvError korvErrorGetLast(_korvError* pError);
KORVANTISC_API _korvError korvErrorGetLastMessage(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastBuildDate(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastBuildTime(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastFileName(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastFullMessage(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastFunctionName(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastLineNumber(int64_t* pLineNum);

/* ---- System, interface lists, camera lists, interfaces, cameras -------------------------- */

/* Version of the camera core library, as the core reports it. */
typedef struct _korvLibraryVersion {
    uint32_t component1; /* major */
    uint32_t component2; /* minor */
    uint32_t component3; /* type */
    uint32_t component4; /* build */
} korvLibraryVersion;

/* One answer to an action command: two values as the core reports them. */
typedef struct _korvActionCommandResult {
    uint32_t value1; /* the answering camera's IPv4 address, most significant byte first */
    uint32_t value2; /* its status: 0 accepted, 0x8015 action queue full, 0x8016 action time past */
} korvActionCommandResult;

/* Log priorities of the camera core: a line passes when its priority is at or below the
 * level in force. */
typedef enum _korvLoggingLevel {
    KORV_LOG_LEVEL_OFF = -1,
    KORV_LOG_LEVEL_FATAL = 0,
    KORV_LOG_LEVEL_ALERT = 100,
    KORV_LOG_LEVEL_CRIT = 200,
    KORV_LOG_LEVEL_ERROR = 300,
    KORV_LOG_LEVEL_WARN = 400,
    KORV_LOG_LEVEL_NOTICE = 500,
    KORV_LOG_LEVEL_INFO = 600,
    KORV_LOG_LEVEL_DEBUG = 700,
    KORV_LOG_LEVEL_NOTSET = 800,
    KORV_LOG_LEVEL_FORCE_32BITS = 0x7FFFFFFF
} korvLoggingLevel;

/* Access modes, numbered as in the GenICam standard. */
typedef enum _korvAccessMode {
    KORV_ACCESS_MODE_NI = 0, /* not implemented */
    KORV_ACCESS_MODE_NA = 1, /* not available */
    KORV_ACCESS_MODE_WO = 2, /* write only */
    KORV_ACCESS_MODE_RO = 3, /* read only */
    KORV_ACCESS_MODE_RW = 4, /* read and write */
    KORV_ACCESS_MODE_UNDEFINED = 5,
    KORV_ACCESS_MODE_FORCE_32BITS = 0x7FFFFFFF
} korvAccessMode;

/* korvCameraGetNextImage waits this long: for ever. korvCameraGetNextImageEx takes a time-out
 * in milliseconds. */
#define KORV_TIMEOUT_INFINITE 0xFFFFFFFFFFFFFFFFULL

/* The system. Every call gives a new handle over the one core system; releasing any of them
 * ends that system for all, so release it once, after everything obtained through it. */
KORVANTISC_API _korvError korvSystemGetInstance(korvSystem* phSystem);
KORVANTISC_API _korvError korvSystemReleaseInstance(korvSystem hSystem);
/* Refill a list (its previous contents are replaced; handles taken from it stay valid). */
KORVANTISC_API _korvError korvSystemGetInterfaces(korvSystem hSystem, korvInterfaceList hInterfaceList);
KORVANTISC_API _korvError korvSystemGetCameras(korvSystem hSystem, korvCameraList hCameraList);
KORVANTISC_API _korvError korvSystemGetCamerasEx(korvSystem hSystem, bool8_t bUpdateInterfaces,
                                                 bool8_t bUpdateCameras, korvCameraList hCameraList);
KORVANTISC_API _korvError korvSystemSetLoggingLevel(korvSystem hSystem, korvLoggingLevel logLevel);
KORVANTISC_API _korvError korvSystemGetLoggingLevel(korvSystem hSystem, korvLoggingLevel* pLogLevel);
KORVANTISC_API _korvError korvSystemIsInUse(korvSystem hSystem, bool8_t* pbIsInUse);
/* *pbChanged tells whether the set of cameras changed. */
KORVANTISC_API _korvError korvSystemUpdateCameras(korvSystem hSystem, bool8_t* pbChanged);
KORVANTISC_API _korvError korvSystemUpdateCamerasEx(korvSystem hSystem, bool8_t bUpdateInterfaces,
                                                    bool8_t* pbChanged);
/* Keys and mask reach the cameras as their low 32 bits; iActionTime is the time on the
 * cameras' clock at which they act, 0 at once. It reaches a GigE Vision camera unconverted,
 * so it counts the camera's ticks (GevTimestampTickFrequency per second); a simulated
 * camera's ticks are ns. *piResultSize is the capacity of
 * aResults in records on entry and the number of answers on return (which may exceed the
 * capacity; only as many as fit are copied). A null piResultSize sends without collecting. */
KORVANTISC_API _korvError korvSystemSendActionCommand(korvSystem hSystem, uint64_t iDeviceKey, uint64_t iGroupKey,
                                                      uint64_t iGroupMask, uint64_t iActionTime, size_t* piResultSize,
                                                      korvActionCommandResult aResults[]);
KORVANTISC_API _korvError korvSystemGetLibraryVersion(korvSystem hSystem, korvLibraryVersion* pLibraryVersion);

/* Interface lists. */
KORVANTISC_API _korvError korvInterfaceListCreateEmpty(korvInterfaceList* phInterfaceList);
KORVANTISC_API _korvError korvInterfaceListDestroy(korvInterfaceList hInterfaceList);
KORVANTISC_API _korvError korvInterfaceListGetSize(korvInterfaceList hInterfaceList, size_t* pSize);
/* A new, independent handle; the index reaches the list as its low 32 bits. */
KORVANTISC_API _korvError korvInterfaceListGet(korvInterfaceList hInterfaceList, size_t index,
                                               korvInterface* phInterface);
KORVANTISC_API _korvError korvInterfaceListClear(korvInterfaceList hInterfaceList);

/* Camera lists. */
KORVANTISC_API _korvError korvCameraListCreateEmpty(korvCameraList* phCameraList);
KORVANTISC_API _korvError korvCameraListDestroy(korvCameraList hCameraList);
KORVANTISC_API _korvError korvCameraListGetSize(korvCameraList hCameraList, size_t* pSize);
/* A new, independent handle; the index reaches the list as its low 32 bits. */
KORVANTISC_API _korvError korvCameraListGet(korvCameraList hCameraList, size_t index, korvCamera* phCamera);
KORVANTISC_API _korvError korvCameraListClear(korvCameraList hCameraList);
KORVANTISC_API _korvError korvCameraListRemove(korvCameraList hCameraList, size_t index);
KORVANTISC_API _korvError korvCameraListAppend(korvCameraList hCameraListBase, korvCameraList hCameraListToAdd);
/* A serial number the list does not hold gives a null handle and success. */
KORVANTISC_API _korvError korvCameraListGetBySerial(korvCameraList hCameraList, const char* pSerial,
                                                    korvCamera* phCamera);
KORVANTISC_API _korvError korvCameraListRemoveBySerial(korvCameraList hCameraList, const char* pSerial);

/* Interfaces. Node-map handles obtained here are freed with the interface handle. */
KORVANTISC_API _korvError korvInterfaceUpdateCameras(korvInterface hInterface, bool8_t* pbChanged);
KORVANTISC_API _korvError korvInterfaceGetCameras(korvInterface hInterface, korvCameraList hCameraList);
KORVANTISC_API _korvError korvInterfaceGetCamerasEx(korvInterface hInterface, bool8_t bUpdateCameras,
                                                    korvCameraList hCameraList);
KORVANTISC_API _korvError korvInterfaceGetTLNodeMap(korvInterface hInterface, korvNodeMapHandle* phNodeMap);
KORVANTISC_API _korvError korvInterfaceRelease(korvInterface hInterface);
KORVANTISC_API _korvError korvInterfaceIsInUse(korvInterface hInterface, bool8_t* pbIsInUse);
/* As korvSystemSendActionCommand, through this interface alone. */
KORVANTISC_API _korvError korvInterfaceSendActionCommand(korvInterface hInterface, uint64_t iDeviceKey,
                                                         uint64_t iGroupKey, uint64_t iGroupMask,
                                                         uint64_t iActionTime, size_t* piResultSize,
                                                         korvActionCommandResult aResults[]);

/* Cameras. Node-map handles obtained here are freed with the camera handle; retrieved images
 * are not, and go back with korvImageRelease. */
KORVANTISC_API _korvError korvCameraInit(korvCamera hCamera);
KORVANTISC_API _korvError korvCameraDeInit(korvCamera hCamera);
KORVANTISC_API _korvError korvCameraGetNodeMap(korvCamera hCamera, korvNodeMapHandle* phNodeMap);
KORVANTISC_API _korvError korvCameraGetTLDeviceNodeMap(korvCamera hCamera, korvNodeMapHandle* phNodeMap);
KORVANTISC_API _korvError korvCameraGetTLStreamNodeMap(korvCamera hCamera, korvNodeMapHandle* phNodeMap);
/* RW while this application may open the camera, RO while another holds it, NA once it is gone. */
KORVANTISC_API _korvError korvCameraGetAccessMode(korvCamera hCamera, korvAccessMode* pAccessMode);
/* Raw access to the device's register space at a byte address; the buffer must hold iSize
 * bytes. */
KORVANTISC_API _korvError korvCameraReadPort(korvCamera hCamera, uint64_t iAddress, void* pBuffer, size_t iSize);
KORVANTISC_API _korvError korvCameraWritePort(korvCamera hCamera, uint64_t iAddress, const void* pBuffer,
                                              size_t iSize);
KORVANTISC_API _korvError korvCameraBeginAcquisition(korvCamera hCamera);
KORVANTISC_API _korvError korvCameraEndAcquisition(korvCamera hCamera);
/* The next image of the stream, waiting for ever (Ex: at most grabTimeout milliseconds;
 * KORV_ERR_TIMEOUT then). Not for a camera with image callbacks: its new images go to them
 * (see Threads and callbacks). */
KORVANTISC_API _korvError korvCameraGetNextImage(korvCamera hCamera, korvImage* phImage);
KORVANTISC_API _korvError korvCameraGetNextImageEx(korvCamera hCamera, uint64_t grabTimeout, korvImage* phImage);
/* These two need a buffer: a null one fails rather than asking for the size. */
KORVANTISC_API _korvError korvCameraGetUniqueID(korvCamera hCamera, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvCameraGetGuiXml(korvCamera hCamera, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvCameraIsStreaming(korvCamera hCamera, bool8_t* pbIsStreaming);
KORVANTISC_API _korvError korvCameraIsValid(korvCamera hCamera, bool8_t* pbValid);
KORVANTISC_API _korvError korvCameraIsInitialized(korvCamera hCamera, bool8_t* pbInit);
/* The largest stream packet, in bytes, that reaches this host from the camera (GigE Vision:
 * measured with test packets; simulated cameras: 9000). */
KORVANTISC_API _korvError korvCameraDiscoverMaxPacketSize(korvCamera hCamera, uint32_t* pMaxPacketSize);
/* Frees the handle and every node-map and node handle obtained through it. It neither ends
 * acquisition nor de-initialises the camera. */
KORVANTISC_API _korvError korvCameraRelease(korvCamera hCamera);

/* ---- Node maps and nodes ----------------------------------------------------------------- */

/*
 * A node-map handle stands for the feature tree of a camera, of its transport layer's device
 * or stream, or of an interface. Node handles come from a node map, from an enumeration (its
 * entries) or from a category (its features); every lookup makes a new handle, and all of
 * them are freed with the camera or interface they came through, never one by one. A lookup
 * that finds nothing succeeds with a null handle.
 *
 * The functions taking any node (korvNode*) accept every node handle. The typed functions
 * (korvString*, korvInteger*, ...) take only handles of their type, as korvNodeGetType tells
 * it. Reads and text conversions without Ex pass verify false; writes, conversions from text
 * and commands pass verify true; the Ex variants take verify as their second argument.
 */

/* Node types, as korvNodeGetType reports them. */
typedef enum _korvNodeType {
    KORV_NODE_TYPE_VALUE = 0,
    KORV_NODE_TYPE_BASE = 1,
    KORV_NODE_TYPE_INTEGER = 2,
    KORV_NODE_TYPE_BOOLEAN = 3,
    KORV_NODE_TYPE_FLOAT = 4,
    KORV_NODE_TYPE_COMMAND = 5,
    KORV_NODE_TYPE_STRING = 6,
    KORV_NODE_TYPE_REGISTER = 7,
    KORV_NODE_TYPE_ENUMERATION = 8,
    KORV_NODE_TYPE_ENUM_ENTRY = 9,
    KORV_NODE_TYPE_CATEGORY = 10,
    KORV_NODE_TYPE_PORT = 11,
    KORV_NODE_TYPE_UNKNOWN = -1,
    KORV_NODE_TYPE_FORCE_32BITS = 0x7FFFFFFF
} korvNodeType;

/* Who a feature is meant for, numbered as in the GenICam standard. */
typedef enum _korvVisibility {
    KORV_VISIBILITY_BEGINNER = 0,
    KORV_VISIBILITY_EXPERT = 1,
    KORV_VISIBILITY_GURU = 2,
    KORV_VISIBILITY_INVISIBLE = 3,
    KORV_VISIBILITY_UNDEFINED = 99,
    KORV_VISIBILITY_FORCE_32BITS = 0x7FFFFFFF
} korvVisibility;

/* How a node caches its value. */
typedef enum _korvCachingMode {
    KORV_CACHING_MODE_NO_CACHE = 0,      /* every read goes to the device */
    KORV_CACHING_MODE_WRITE_THROUGH = 1, /* a write keeps the written value as the cached one */
    KORV_CACHING_MODE_WRITE_AROUND = 2,  /* a write drops the cache; the next read fetches */
    KORV_CACHING_MODE_UNDEFINED = 3,
    KORV_CACHING_MODE_FORCE_32BITS = 0x7FFFFFFF
} korvCachingMode;

/* Whether a feature's name is the standard's or the device maker's. */
typedef enum _korvNameSpace {
    KORV_NAME_SPACE_CUSTOM = 0,
    KORV_NAME_SPACE_STANDARD = 1,
    KORV_NAME_SPACE_UNDEFINED = 2,
    KORV_NAME_SPACE_FORCE_32BITS = 0x7FFFFFFF
} korvNameSpace;

/* How an integer or float value is best shown and entered. */
typedef enum _korvRepresentation {
    KORV_REPRESENTATION_LINEAR = 0,
    KORV_REPRESENTATION_LOGARITHMIC = 1,
    KORV_REPRESENTATION_BOOLEAN = 2,
    KORV_REPRESENTATION_PURE_NUMBER = 3,
    KORV_REPRESENTATION_HEX_NUMBER = 4,
    KORV_REPRESENTATION_IPV4_ADDRESS = 5,
    KORV_REPRESENTATION_MAC_ADDRESS = 6,
    KORV_REPRESENTATION_UNDEFINED = 7,
    KORV_REPRESENTATION_FORCE_32BITS = 0x7FFFFFFF
} korvRepresentation;

/* Node maps: lookup by name and by index (the index is not checked), the number of nodes,
 * and polling (the time elapsed since the last poll, in milliseconds). */
KORVANTISC_API _korvError korvNodeMapGetNode(korvNodeMapHandle hNodeMap, const char* pName, korvNodeHandle* phNode);
KORVANTISC_API _korvError korvNodeMapGetNumNodes(korvNodeMapHandle hNodeMap, size_t* pValue);
KORVANTISC_API _korvError korvNodeMapGetNodeByIndex(korvNodeMapHandle hNodeMap, size_t index,
                                                    korvNodeHandle* phNode);
KORVANTISC_API _korvError korvNodeMapPoll(korvNodeMapHandle hNodeMap, int64_t timestamp);

/* Any node. The four predicates answer False for a handle that holds no node (a category
 * feature that is not there, the current entry of an enumeration that has none). */
KORVANTISC_API _korvError korvNodeIsImplemented(korvNodeHandle hNode, bool8_t* pbResult);
KORVANTISC_API _korvError korvNodeIsAvailable(korvNodeHandle hNode, bool8_t* pbResult);
KORVANTISC_API _korvError korvNodeIsReadable(korvNodeHandle hNode, bool8_t* pbResult);
KORVANTISC_API _korvError korvNodeIsWritable(korvNodeHandle hNode, bool8_t* pbResult);
/* True when both handles stand for the same node. */
KORVANTISC_API _korvError korvNodeIsEqual(korvNodeHandle hNodeFirst, korvNodeHandle hNodeSecond, bool8_t* pbResult);
KORVANTISC_API _korvError korvNodeGetAccessMode(korvNodeHandle hNode, korvAccessMode* pAccessMode);
KORVANTISC_API _korvError korvNodeGetName(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvNodeGetNameSpace(korvNodeHandle hNode, korvNameSpace* pNamespace);
KORVANTISC_API _korvError korvNodeGetVisibility(korvNodeHandle hNode, korvVisibility* pVisibility);
KORVANTISC_API _korvError korvNodeInvalidateNode(korvNodeHandle hNode);
KORVANTISC_API _korvError korvNodeGetCachingMode(korvNodeHandle hNode, korvCachingMode* pCachingMode);
KORVANTISC_API _korvError korvNodeGetToolTip(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvNodeGetDescription(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvNodeGetDisplayName(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvNodeGetType(korvNodeHandle hNode, korvNodeType* pType);
/* Milliseconds between polls; -1 for a node that is not polled. */
KORVANTISC_API _korvError korvNodeGetPollingTime(korvNodeHandle hNode, int64_t* pPollingTime);
/* These two impose the given access mode or visibility on the node; they read nothing. */
KORVANTISC_API _korvError korvNodeGetImposedAccessMode(korvNodeHandle hNode, korvAccessMode imposedAccessMode);
KORVANTISC_API _korvError korvNodeGetImposedVisibility(korvNodeHandle hNode, korvVisibility imposedVisibility);
/* The value as text (integers in their representation, enumerations by symbolic name). */
KORVANTISC_API _korvError korvNodeToString(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvNodeToStringEx(korvNodeHandle hNode, bool8_t bVerify, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvNodeFromString(korvNodeHandle hNode, const char* pStr);
KORVANTISC_API _korvError korvNodeFromStringEx(korvNodeHandle hNode, bool8_t bVerify, const char* pStr);

/* Strings. */
KORVANTISC_API _korvError korvStringSetValue(korvNodeHandle hNode, const char* pValue);
KORVANTISC_API _korvError korvStringSetValueEx(korvNodeHandle hNode, bool8_t bVerify, const char* pValue);
KORVANTISC_API _korvError korvStringGetValue(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvStringGetValueEx(korvNodeHandle hNode, bool8_t bVerify, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvStringGetMaxLength(korvNodeHandle hNode, int64_t* pValue);

/* Integers. */
KORVANTISC_API _korvError korvIntegerSetValue(korvNodeHandle hNode, int64_t value);
KORVANTISC_API _korvError korvIntegerSetValueEx(korvNodeHandle hNode, bool8_t bVerify, int64_t value);
KORVANTISC_API _korvError korvIntegerGetValue(korvNodeHandle hNode, int64_t* pValue);
KORVANTISC_API _korvError korvIntegerGetValueEx(korvNodeHandle hNode, bool8_t bVerify, int64_t* pValue);
KORVANTISC_API _korvError korvIntegerGetMin(korvNodeHandle hNode, int64_t* pValue);
KORVANTISC_API _korvError korvIntegerGetMax(korvNodeHandle hNode, int64_t* pValue);
KORVANTISC_API _korvError korvIntegerGetInc(korvNodeHandle hNode, int64_t* pValue);
KORVANTISC_API _korvError korvIntegerGetRepresentation(korvNodeHandle hNode, korvRepresentation* pValue);

/* Floats. */
KORVANTISC_API _korvError korvFloatSetValue(korvNodeHandle hNode, double value);
KORVANTISC_API _korvError korvFloatSetValueEx(korvNodeHandle hNode, bool8_t bVerify, double value);
KORVANTISC_API _korvError korvFloatGetValue(korvNodeHandle hNode, double* pValue);
KORVANTISC_API _korvError korvFloatGetValueEx(korvNodeHandle hNode, bool8_t bVerify, double* pValue);
KORVANTISC_API _korvError korvFloatGetMin(korvNodeHandle hNode, double* pValue);
KORVANTISC_API _korvError korvFloatGetMax(korvNodeHandle hNode, double* pValue);
KORVANTISC_API _korvError korvFloatGetRepresentation(korvNodeHandle hNode, korvRepresentation* pValue);
KORVANTISC_API _korvError korvFloatGetUnit(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);

/* Booleans and commands. */
KORVANTISC_API _korvError korvBooleanSetValue(korvNodeHandle hNode, bool8_t value);
KORVANTISC_API _korvError korvBooleanGetValue(korvNodeHandle hNode, bool8_t* pbValue);
KORVANTISC_API _korvError korvCommandExecute(korvNodeHandle hNode);
KORVANTISC_API _korvError korvCommandIsDone(korvNodeHandle hNode, bool8_t* pbValue);

/* Enumerations: entries by index (not checked), by symbolic name (none: a null handle) and the
 * current one (none: a handle that holds no entry); setting by an entry's integer value. */
KORVANTISC_API _korvError korvEnumerationGetNumEntries(korvNodeHandle hNode, size_t* pValue);
KORVANTISC_API _korvError korvEnumerationGetEntryByIndex(korvNodeHandle hNode, size_t index,
                                                         korvNodeHandle* phEntry);
KORVANTISC_API _korvError korvEnumerationGetEntryByName(korvNodeHandle hNode, const char* pName,
                                                        korvNodeHandle* phEntry);
KORVANTISC_API _korvError korvEnumerationGetCurrentEntry(korvNodeHandle hNode, korvNodeHandle* phEntry);
KORVANTISC_API _korvError korvEnumerationSetIntValue(korvNodeHandle hNode, int64_t value);
KORVANTISC_API _korvError korvEnumerationEntryGetIntValue(korvNodeHandle hNode, int64_t* pValue);
KORVANTISC_API _korvError korvEnumerationEntryGetSymbolic(korvNodeHandle hNode, char* pBuf, size_t* pBufLen);

/* Categories: a feature that is not there gives a handle that holds no node; a feature that is
 * itself a category can be walked the same way. */
KORVANTISC_API _korvError korvCategoryGetNumFeatures(korvNodeHandle hNode, size_t* pValue);
KORVANTISC_API _korvError korvCategoryGetFeatureByIndex(korvNodeHandle hNode, size_t index,
                                                        korvNodeHandle* phFeature);

/* Registers: the buffer must hold length bytes; the device judges whether length fits. */
KORVANTISC_API _korvError korvRegisterGet(korvNodeHandle hNode, uint8_t* pBuf, int64_t length);
KORVANTISC_API _korvError korvRegisterGetEx(korvNodeHandle hNode, bool8_t bVerify, bool8_t bIgnoreCache,
                                            uint8_t* pBuf, int64_t length);
KORVANTISC_API _korvError korvRegisterGetAddress(korvNodeHandle hNode, int64_t* pAddress);
KORVANTISC_API _korvError korvRegisterGetLength(korvNodeHandle hNode, int64_t* pLength);
KORVANTISC_API _korvError korvRegisterSet(korvNodeHandle hNode, const uint8_t* pBuf, int64_t length);
/* Points the register at another port: that of the node hRef stands for, a register node
 * (the port it reads and writes through) or a port node. Any other node fails with -2003. */
KORVANTISC_API _korvError korvRegisterSetReference(korvNodeHandle hNode, korvNodeHandle hRef);
#ifdef __cplusplus
} /* korvRegisterSetEx alone is exported under its C++ name */
KORVANTISC_API _korvError korvRegisterSetEx(korvNodeHandle hNode, const uint8_t* pBuf, int64_t length,
                                            bool8_t bVerify);
extern "C" {
#endif

/* Node callbacks: the function is called, on the thread that changed the node, after a write
 * of the node or of a node its value depends on, with a handle of the node that is valid only
 * during the call (handles obtained through it end with it too). It may call any function of
 * this library. A registration lasts until korvNodeDeregisterCallback, given a handle of the
 * same node; releasing the camera or interface does not end it. */
typedef void (*korvNodeCallbackFunction)(korvNodeHandle hNode);
KORVANTISC_API _korvError korvNodeRegisterCallback(korvNodeHandle hNode, korvNodeCallbackFunction pFunction,
                                                   korvNodeCallbackHandle* phCallbackHandle);
KORVANTISC_API _korvError korvNodeDeregisterCallback(korvNodeHandle hNode, korvNodeCallbackHandle hCallbackHandle);

/* ---- Images, image statistics, chunk data ------------------------------------------------ */

/* Gives an image retrieved from a camera back to its stream and frees the handle. */
KORVANTISC_API _korvError korvImageRelease(korvImage hImage);
/* The frame's ID from the device, 64-bit. GigE Vision: the stream's block ID; a 16-bit block
 * ID is unwrapped to 64 bits, counting on past 65535 (the device skips 0 when it wraps, so
 * 65535 is followed by 65537), and an extended 64-bit ID is taken as it is. Simulated
 * cameras: the frames of each acquisition counted from 0. Copies keep the ID; images that
 * were not acquired have 0. */
KORVANTISC_API _korvError korvImageGetFrameID(korvImage hImage, uint64_t* pFrameID);
/* When the frame was taken, in ns on the camera's clock. GigE Vision: the device's time
 * stamp of the block, converted from its ticks to ns with GevTimestampTickFrequency (taken
 * as ns when the camera reports 0); the clock is the camera's own (since its power-up or its
 * last TimestampReset), not the host's. Simulated cameras: ns since the camera was powered up
 * or executed TimestampReset, on the host's steady clock, for the start of the frame's
 * exposure (a free-running frame: the time it was due). Copies keep it; images that were not
 * acquired have 0. */
KORVANTISC_API _korvError korvImageGetTimeStamp(korvImage hImage, uint64_t* pTimeStamp);
/* Geometry in pixels. */
KORVANTISC_API _korvError korvImageGetWidth(korvImage hImage, size_t* pWidth);
KORVANTISC_API _korvError korvImageGetHeight(korvImage hImage, size_t* pHeight);
/* The image's own data: no copy is made. Its size in bytes. */
KORVANTISC_API _korvError korvImageGetData(korvImage hImage, void** ppData);
KORVANTISC_API _korvError korvImageGetSize(korvImage hImage, size_t* pSize);

/* The enumerations below carry any 32-bit value a caller passes (a value the camera core does not
 * know is the core's to refuse), so C++ sees them with a 32-bit underlying type. */
#ifdef __cplusplus
#  define KORV_ENUM_INT32 : int32_t
#else
#  define KORV_ENUM_INT32
#endif

/* Pixel formats of images, numbered as the entries of the PixelFormat feature (Mono8 is 0):
 * images and korvEnumerationSetEnumValue share this one numbering. */
typedef enum _korvPixelFormatEnums KORV_ENUM_INT32 {
    PixelFormat_Mono8 = 0,
    PixelFormat_Mono16 = 1,
    PixelFormat_RGB8Packed = 2,
    PixelFormat_BayerGR8 = 3,
    PixelFormat_BayerRG8 = 4,
    PixelFormat_BayerGB8 = 5,
    PixelFormat_BayerBG8 = 6,
    PixelFormat_BayerGR16 = 7,
    PixelFormat_BayerRG16 = 8,
    PixelFormat_BayerGB16 = 9,
    PixelFormat_BayerBG16 = 10,
    PixelFormat_Mono12Packed = 11,
    PixelFormat_BayerGR12Packed = 12,
    PixelFormat_BayerRG12Packed = 13,
    PixelFormat_BayerGB12Packed = 14,
    PixelFormat_BayerBG12Packed = 15,
    PixelFormat_YUV411Packed = 16,
    PixelFormat_YUV422Packed = 17,
    PixelFormat_YUV444Packed = 18,
    PixelFormat_Mono12p = 19,
    PixelFormat_BayerGR12p = 20,
    PixelFormat_BayerRG12p = 21,
    PixelFormat_BayerGB12p = 22,
    PixelFormat_BayerBG12p = 23,
    PixelFormat_YCbCr8 = 24,
    PixelFormat_YCbCr422_8 = 25,
    PixelFormat_YCbCr411_8 = 26,
    PixelFormat_BGR8 = 27,
    PixelFormat_BGRa8 = 28,
    PixelFormat_Mono10Packed = 29,
    PixelFormat_BayerGR10Packed = 30,
    PixelFormat_BayerRG10Packed = 31,
    PixelFormat_BayerGB10Packed = 32,
    PixelFormat_BayerBG10Packed = 33,
    PixelFormat_Mono10p = 34,
    PixelFormat_BayerGR10p = 35,
    PixelFormat_BayerRG10p = 36,
    PixelFormat_BayerGB10p = 37,
    PixelFormat_BayerBG10p = 38,
    PixelFormat_Mono1p = 39,
    PixelFormat_Mono2p = 40,
    PixelFormat_Mono4p = 41,
    PixelFormat_Mono8s = 42,
    PixelFormat_Mono10 = 43,
    PixelFormat_Mono12 = 44,
    PixelFormat_Mono14 = 45,
    PixelFormat_BayerBG10 = 46,
    PixelFormat_BayerBG12 = 47,
    PixelFormat_BayerGB10 = 48,
    PixelFormat_BayerGB12 = 49,
    PixelFormat_BayerGR10 = 50,
    PixelFormat_BayerGR12 = 51,
    PixelFormat_BayerRG10 = 52,
    PixelFormat_BayerRG12 = 53,
    PixelFormat_RGBa8 = 54,
    PixelFormat_RGBa10 = 55,
    PixelFormat_RGBa10p = 56,
    PixelFormat_RGBa12 = 57,
    PixelFormat_RGBa12p = 58,
    PixelFormat_RGBa14 = 59,
    PixelFormat_RGBa16 = 60,
    PixelFormat_RGB8 = 61,
    PixelFormat_RGB8_Planar = 62,
    PixelFormat_RGB10 = 63,
    PixelFormat_RGB10_Planar = 64,
    PixelFormat_RGB10p = 65,
    PixelFormat_RGB10p32 = 66,
    PixelFormat_RGB12 = 67,
    PixelFormat_RGB12_Planar = 68,
    PixelFormat_RGB12p = 69,
    PixelFormat_RGB14 = 70,
    PixelFormat_RGB16 = 71,
    PixelFormat_RGB16_Planar = 72,
    PixelFormat_RGB565p = 73,
    PixelFormat_BGRa10 = 74,
    PixelFormat_BGRa10p = 75,
    PixelFormat_BGRa12 = 76,
    PixelFormat_BGRa12p = 77,
    PixelFormat_BGRa14 = 78,
    PixelFormat_BGRa16 = 79,
    PixelFormat_BGR10 = 80,
    PixelFormat_BGR10p = 81,
    PixelFormat_BGR12 = 82,
    PixelFormat_BGR12p = 83,
    PixelFormat_BGR14 = 84,
    PixelFormat_BGR16 = 85,
    PixelFormat_BGR565p = 86,
    PixelFormat_R8 = 87,
    PixelFormat_R10 = 88,
    PixelFormat_R12 = 89,
    PixelFormat_R16 = 90,
    PixelFormat_G8 = 91,
    PixelFormat_G10 = 92,
    PixelFormat_G12 = 93,
    PixelFormat_G16 = 94,
    PixelFormat_B8 = 95,
    PixelFormat_B10 = 96,
    PixelFormat_B12 = 97,
    PixelFormat_B16 = 98,
    PixelFormat_Coord3D_ABC8 = 99,
    PixelFormat_Coord3D_ABC8_Planar = 100,
    PixelFormat_Coord3D_ABC10p = 101,
    PixelFormat_Coord3D_ABC10p_Planar = 102,
    PixelFormat_Coord3D_ABC12p = 103,
    PixelFormat_Coord3D_ABC12p_Planar = 104,
    PixelFormat_Coord3D_ABC16 = 105,
    PixelFormat_Coord3D_ABC16_Planar = 106,
    PixelFormat_Coord3D_ABC32f = 107,
    PixelFormat_Coord3D_ABC32f_Planar = 108,
    PixelFormat_Coord3D_AC8 = 109,
    PixelFormat_Coord3D_AC8_Planar = 110,
    PixelFormat_Coord3D_AC10p = 111,
    PixelFormat_Coord3D_AC10p_Planar = 112,
    PixelFormat_Coord3D_AC12p = 113,
    PixelFormat_Coord3D_AC12p_Planar = 114,
    PixelFormat_Coord3D_AC16 = 115,
    PixelFormat_Coord3D_AC16_Planar = 116,
    PixelFormat_Coord3D_AC32f = 117,
    PixelFormat_Coord3D_AC32f_Planar = 118,
    PixelFormat_Coord3D_A8 = 119,
    PixelFormat_Coord3D_A10p = 120,
    PixelFormat_Coord3D_A12p = 121,
    PixelFormat_Coord3D_A16 = 122,
    PixelFormat_Coord3D_A32f = 123,
    PixelFormat_Coord3D_B8 = 124,
    PixelFormat_Coord3D_B10p = 125,
    PixelFormat_Coord3D_B12p = 126,
    PixelFormat_Coord3D_B16 = 127,
    PixelFormat_Coord3D_B32f = 128,
    PixelFormat_Coord3D_C8 = 129,
    PixelFormat_Coord3D_C10p = 130,
    PixelFormat_Coord3D_C12p = 131,
    PixelFormat_Coord3D_C16 = 132,
    PixelFormat_Coord3D_C32f = 133,
    PixelFormat_Confidence1 = 134,
    PixelFormat_Confidence1p = 135,
    PixelFormat_Confidence8 = 136,
    PixelFormat_Confidence16 = 137,
    PixelFormat_Confidence32f = 138,
    PixelFormat_BiColorBGRG8 = 139,
    PixelFormat_BiColorBGRG10 = 140,
    PixelFormat_BiColorBGRG10p = 141,
    PixelFormat_BiColorBGRG12 = 142,
    PixelFormat_BiColorBGRG12p = 143,
    PixelFormat_BiColorRGBG8 = 144,
    PixelFormat_BiColorRGBG10 = 145,
    PixelFormat_BiColorRGBG10p = 146,
    PixelFormat_BiColorRGBG12 = 147,
    PixelFormat_BiColorRGBG12p = 148,
    PixelFormat_SCF1WBWG8 = 149,
    PixelFormat_SCF1WBWG10 = 150,
    PixelFormat_SCF1WBWG10p = 151,
    PixelFormat_SCF1WBWG12 = 152,
    PixelFormat_SCF1WBWG12p = 153,
    PixelFormat_SCF1WBWG14 = 154,
    PixelFormat_SCF1WBWG16 = 155,
    PixelFormat_SCF1WGWB8 = 156,
    PixelFormat_SCF1WGWB10 = 157,
    PixelFormat_SCF1WGWB10p = 158,
    PixelFormat_SCF1WGWB12 = 159,
    PixelFormat_SCF1WGWB12p = 160,
    PixelFormat_SCF1WGWB14 = 161,
    PixelFormat_SCF1WGWB16 = 162,
    PixelFormat_SCF1WGWR8 = 163,
    PixelFormat_SCF1WGWR10 = 164,
    PixelFormat_SCF1WGWR10p = 165,
    PixelFormat_SCF1WGWR12 = 166,
    PixelFormat_SCF1WGWR12p = 167,
    PixelFormat_SCF1WGWR14 = 168,
    PixelFormat_SCF1WGWR16 = 169,
    PixelFormat_SCF1WRWG8 = 170,
    PixelFormat_SCF1WRWG10 = 171,
    PixelFormat_SCF1WRWG10p = 172,
    PixelFormat_SCF1WRWG12 = 173,
    PixelFormat_SCF1WRWG12p = 174,
    PixelFormat_SCF1WRWG14 = 175,
    PixelFormat_SCF1WRWG16 = 176,
    PixelFormat_YCbCr8_CbYCr = 177,
    PixelFormat_YCbCr10_CbYCr = 178,
    PixelFormat_YCbCr10p_CbYCr = 179,
    PixelFormat_YCbCr12_CbYCr = 180,
    PixelFormat_YCbCr12p_CbYCr = 181,
    PixelFormat_YCbCr411_8_CbYYCrYY = 182,
    PixelFormat_YCbCr422_8_CbYCrY = 183,
    PixelFormat_YCbCr422_10 = 184,
    PixelFormat_YCbCr422_10_CbYCrY = 185,
    PixelFormat_YCbCr422_10p = 186,
    PixelFormat_YCbCr422_10p_CbYCrY = 187,
    PixelFormat_YCbCr422_12 = 188,
    PixelFormat_YCbCr422_12_CbYCrY = 189,
    PixelFormat_YCbCr422_12p = 190,
    PixelFormat_YCbCr422_12p_CbYCrY = 191,
    PixelFormat_YCbCr601_8_CbYCr = 192,
    PixelFormat_YCbCr601_10_CbYCr = 193,
    PixelFormat_YCbCr601_10p_CbYCr = 194,
    PixelFormat_YCbCr601_12_CbYCr = 195,
    PixelFormat_YCbCr601_12p_CbYCr = 196,
    PixelFormat_YCbCr601_411_8_CbYYCrYY = 197,
    PixelFormat_YCbCr601_422_8 = 198,
    PixelFormat_YCbCr601_422_8_CbYCrY = 199,
    PixelFormat_YCbCr601_422_10 = 200,
    PixelFormat_YCbCr601_422_10_CbYCrY = 201,
    PixelFormat_YCbCr601_422_10p = 202,
    PixelFormat_YCbCr601_422_10p_CbYCrY = 203,
    PixelFormat_YCbCr601_422_12 = 204,
    PixelFormat_YCbCr601_422_12_CbYCrY = 205,
    PixelFormat_YCbCr601_422_12p = 206,
    PixelFormat_YCbCr601_422_12p_CbYCrY = 207,
    PixelFormat_YCbCr709_8_CbYCr = 208,
    PixelFormat_YCbCr709_10_CbYCr = 209,
    PixelFormat_YCbCr709_10p_CbYCr = 210,
    PixelFormat_YCbCr709_12_CbYCr = 211,
    PixelFormat_YCbCr709_12p_CbYCr = 212,
    PixelFormat_YCbCr709_411_8_CbYYCrYY = 213,
    PixelFormat_YCbCr709_422_8 = 214,
    PixelFormat_YCbCr709_422_8_CbYCrY = 215,
    PixelFormat_YCbCr709_422_10 = 216,
    PixelFormat_YCbCr709_422_10_CbYCrY = 217,
    PixelFormat_YCbCr709_422_10p = 218,
    PixelFormat_YCbCr709_422_10p_CbYCrY = 219,
    PixelFormat_YCbCr709_422_12 = 220,
    PixelFormat_YCbCr709_422_12_CbYCrY = 221,
    PixelFormat_YCbCr709_422_12p = 222,
    PixelFormat_YCbCr709_422_12p_CbYCrY = 223,
    PixelFormat_YUV8_UYV = 224,
    PixelFormat_YUV411_8_UYYVYY = 225,
    PixelFormat_YUV422_8 = 226,
    PixelFormat_YUV422_8_UYVY = 227,
    PixelFormat_Polarized8 = 228,
    PixelFormat_Polarized10p = 229,
    PixelFormat_Polarized12p = 230,
    PixelFormat_Polarized16 = 231,
    PixelFormat_Raw16 = 232,
    PixelFormat_Raw8 = 233,
    PixelFormat_R12_Jpeg = 234,
    PixelFormat_GR12_Jpeg = 235,
    PixelFormat_GB12_Jpeg = 236,
    PixelFormat_B12_Jpeg = 237,
    UNKNOWN_PIXELFORMAT = -1 /* an empty image */
} korvPixelFormatEnums;

/* Demosaicing algorithms of korvImageConvertEx, cheapest first; images whose format is not
 * Bayer ignore the algorithm. */
typedef enum _korvColorProcessingAlgorithm KORV_ENUM_INT32 {
    KORV_COLOR_PROCESSING_DEFAULT = 0,            /* the process-wide default (starts as bilinear) */
    KORV_COLOR_PROCESSING_NONE = 1,               /* the raw mosaic, treated as mono */
    KORV_COLOR_PROCESSING_NEAREST_NEIGHBOR = 2,
    KORV_COLOR_PROCESSING_BILINEAR = 3,
    KORV_COLOR_PROCESSING_EDGE_SENSING = 4,
    KORV_COLOR_PROCESSING_HQ_LINEAR = 5,
    KORV_COLOR_PROCESSING_DIRECTIONAL_FILTER = 6,
    KORV_COLOR_PROCESSING_FORCE_32BITS = 0x7FFFFFFF
} korvColorProcessingAlgorithm;

/* Outcome of an image's transfer; korvImageGetStatusDescription gives its text. */
typedef enum _korvImageStatus KORV_ENUM_INT32 {
    KORV_IMAGE_UNKNOWN_ERROR = -1,
    KORV_IMAGE_NO_ERROR = 0,
    KORV_IMAGE_CRC_CHECK_FAILED = 1,
    KORV_IMAGE_DATA_OVERFLOW = 2,
    KORV_IMAGE_MISSING_PACKETS = 3,
    KORV_IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT = 4,
    KORV_IMAGE_TRAILER_BUFFER_SIZE_INCONSISTENT = 5,
    KORV_IMAGE_PACKETID_INCONSISTENT = 6,
    KORV_IMAGE_MISSING_LEADER = 7,
    KORV_IMAGE_MISSING_TRAILER = 8,
    KORV_IMAGE_DATA_INCOMPLETE = 9,
    KORV_IMAGE_INFO_INCONSISTENT = 10,
    KORV_IMAGE_CHUNK_DATA_INVALID = 11,
    KORV_IMAGE_NO_SYSTEM_RESOURCES = 12,
    KORV_IMAGE_STATUS_FORCE_32BITS = 0x7FFFFFFF
} korvImageStatus;

/* File formats of korvImageSave. FROM_EXT takes the format from the file name's extension:
 * .pgm, .ppm, .bmp, .jpg/.jpeg, .jp2/.j2k, .tif/.tiff, .png, .raw (in any letter case). */
typedef enum _korvImageFileFormat KORV_ENUM_INT32 {
    KORV_FILE_FORMAT_FROM_EXT = -1,
    KORV_FILE_FORMAT_PGM = 0,      /* 8/16-bit grey; colour images are saved as their grey */
    KORV_FILE_FORMAT_PPM = 1,      /* 8/16-bit RGB */
    KORV_FILE_FORMAT_BMP = 2,      /* 24-bit colour, or 8-bit indexed grey */
    KORV_FILE_FORMAT_JPEG = 3,     /* 8-bit grey or colour */
    KORV_FILE_FORMAT_JPEG2000 = 4, /* .jp2 container; a .j2k name gives a bare codestream */
    KORV_FILE_FORMAT_TIFF = 5,     /* 8/16-bit grey or colour */
    KORV_FILE_FORMAT_PNG = 6,      /* 8/16-bit grey or colour */
    KORV_FILE_FORMAT_RAW = 7,      /* the image bytes as they are in memory, no header */
    KORV_FILE_FORMAT_FORCE_32BITS = 0x7FFFFFFF
} korvImageFileFormat;

/* Options of the per-format save functions. Each record is copied whole over the camera core's
 * options, so every byte counts: start from the defaults given here (an all-zero record means
 * flags false and values 0, not the defaults). The reserved words are ignored. */

/* PNG: flag = Adam7 interlacing, value = zlib compression level 0 (none) to 9 (smallest).
 * Defaults: 0, 6. */
typedef struct _korvPngOption {
    bool8_t flag;
    uint32_t value;
    uint32_t reserved[16];
} korvPngOption;

/* PPM: flag = binary (P6); 0 writes the text form (P3). Default: 1. */
typedef struct _korvPpmOption {
    bool8_t flag;
    uint32_t reserved[16];
} korvPpmOption;

/* PGM: flag = binary (P5); 0 writes the text form (P2). Default: 1. */
typedef struct _korvPgmOption {
    bool8_t flag;
    uint32_t reserved[16];
} korvPgmOption;

/* TIFF: value = compression: 1 none, 2 PackBits, 3 Deflate, 4 Adobe Deflate, 7 LZW, 8 JPEG
 * (8-bit images only); 5 and 6 (CCITT fax) suit bilevel images only and are refused.
 * Default: 7. */
typedef struct _korvTiffOption {
    uint32_t value;
    uint32_t reserved[16];
} korvTiffOption;

/* JPEG: flag = progressive encoding, value = quality 1 to 100. Defaults: 0, 75. */
typedef struct _korvJpegOption {
    bool8_t flag;
    uint32_t value;
    uint32_t reserved[16];
} korvJpegOption;

/* JPEG 2000: value = compression ratio (the file is about 1/value of the raw size); 0 or 1 is
 * lossless. Default: 16. */
typedef struct _korvJpg2Option {
    uint32_t value;
    uint32_t reserved[16];
} korvJpg2Option;

/* BMP: flag = grey images as 8-bit indexed colour (a 256-entry grey palette). Default: 0. */
typedef struct _korvBmpOption {
    bool8_t flag;
    uint32_t reserved[16];
} korvBmpOption;

/* Channels of image statistics. Grey is the sample of mono images, the luma of colour ones and
 * the pixel's own Y of luma-chroma ones (expanded to full range where they are studio range);
 * red, green and blue equal grey for mono images; hue is in degrees (0 to 359), saturation
 * and lightness in percent. Of a Bayer image, red, green and blue are the samples of their
 * mosaic sites, grey is every sample, and hue, saturation and lightness are those of the image
 * demosaiced with the default colour processing. */
typedef enum _korvStatisticsChannel KORV_ENUM_INT32 {
    KORV_STATISTICS_CHANNEL_GREY = 0,
    KORV_STATISTICS_CHANNEL_RED = 1,
    KORV_STATISTICS_CHANNEL_GREEN = 2,
    KORV_STATISTICS_CHANNEL_BLUE = 3,
    KORV_STATISTICS_CHANNEL_HUE = 4,
    KORV_STATISTICS_CHANNEL_SATURATION = 5,
    KORV_STATISTICS_CHANNEL_LIGHTNESS = 6,
    KORV_STATISTICS_CHANNEL_FORCE_32BITS = 0x7FFFFFFF
} korvStatisticsChannel;

/*
 * Images. Three kinds of image handle:
 *   - retrieved from a camera (korvCameraGetNextImage), ended by korvImageRelease;
 *   - handed to an image-event callback, valid until the callback returns and ended by nothing;
 *   - user-created (korvImageCreate*), ended by korvImageDestroy.
 * Every function that reads, saves, measures or copies an image takes any of them. Only a
 * user-created image can be reset or be the destination of a conversion; any image can be
 * the destination of a deep copy.
 */

/* User-created images: empty; a deep copy of another image; of the given geometry and format,
 * its bytes copied from pData (korvImageGetSize bytes) or zeroed when pData is null. */
KORVANTISC_API _korvError korvImageCreateEmpty(korvImage* phImage);
KORVANTISC_API _korvError korvImageCreate(korvImage hSrcImage, korvImage* phImage);
KORVANTISC_API _korvError korvImageCreateEx(korvImage* phImage, size_t width, size_t height, size_t offsetX,
                                            size_t offsetY, korvPixelFormatEnums pixelFormat, void* pData);
KORVANTISC_API _korvError korvImageDestroy(korvImage hImage);

/* The algorithm that KORV_COLOR_PROCESSING_DEFAULT stands for, process-wide; setting DEFAULT
 * itself restores bilinear. korvImageGetColorProcessing: the algorithm of the conversion that
 * made the image. */
KORVANTISC_API _korvError korvImageSetDefaultColorProcessing(korvColorProcessingAlgorithm algorithm);
KORVANTISC_API _korvError korvImageGetDefaultColorProcessing(korvColorProcessingAlgorithm* pAlgorithm);
KORVANTISC_API _korvError korvImageGetColorProcessing(korvImage hImage, korvColorProcessingAlgorithm* pAlgorithm);

/* Converts hSrcImage into a new image that hDestImage (a user-created image, hSrcImage itself
 * allowed) stands for from then on; on failure hDestImage keeps its image. */
KORVANTISC_API _korvError korvImageConvert(korvImage hSrcImage, korvPixelFormatEnums pixelFormat,
                                           korvImage hDestImage);
KORVANTISC_API _korvError korvImageConvertEx(korvImage hSrcImage, korvPixelFormatEnums pixelFormat,
                                             korvColorProcessingAlgorithm algorithm, korvImage hDestImage);
/* Reshapes a user-created image; its bytes are zeroed (Ex: copied from pData). */
KORVANTISC_API _korvError korvImageReset(korvImage hImage, size_t width, size_t height, size_t offsetX,
                                         size_t offsetY, korvPixelFormatEnums pixelFormat);
KORVANTISC_API _korvError korvImageResetEx(korvImage hImage, size_t width, size_t height, size_t offsetX,
                                           size_t offsetY, korvPixelFormatEnums pixelFormat, void* pData);
/* Makes hDestImage an independent copy of hSrcImage: bytes, geometry, format, metadata and
 * chunk data. A retrieved destination gives its stream buffer back first. */
KORVANTISC_API _korvError korvImageDeepCopy(korvImage hSrcImage, korvImage hDestImage);

/* Properties. The ID is the library's, not the device's (that is korvImageGetFrameID): a
 * number counted from 1 in the process, new for every image made. */
KORVANTISC_API _korvError korvImageGetID(korvImage hImage, uint64_t* pID);
/* The transport buffer that holds the image (the same address as korvImageGetData). */
KORVANTISC_API _korvError korvImageGetPrivateData(korvImage hImage, void** ppData);
/* Bytes of the buffer; offsets in pixels; padding in bytes at the end of each line (X) and
 * of the image (Y). */
KORVANTISC_API _korvError korvImageGetBufferSize(korvImage hImage, size_t* pSize);
KORVANTISC_API _korvError korvImageGetOffsetX(korvImage hImage, size_t* pOffsetX);
KORVANTISC_API _korvError korvImageGetOffsetY(korvImage hImage, size_t* pOffsetY);
KORVANTISC_API _korvError korvImageGetPaddingX(korvImage hImage, size_t* pPaddingX);
KORVANTISC_API _korvError korvImageGetPaddingY(korvImage hImage, size_t* pPaddingY);
/* GenTL payload type: 1 image, 4 image with chunk data, ... */
KORVANTISC_API _korvError korvImageGetPayloadType(korvImage hImage, int64_t* pPayloadType);
KORVANTISC_API _korvError korvImageGetTLPayloadType(korvImage hImage, int32_t* pPayloadType);
KORVANTISC_API _korvError korvImageGetPixelFormat(korvImage hImage, korvPixelFormatEnums* pPixelFormat);
/* The transport layer's code of the pixel format (PFNC) and its namespace (GenTL numbering). */
KORVANTISC_API _korvError korvImageGetTLPixelFormat(korvImage hImage, uint64_t* pPixelFormat);
KORVANTISC_API _korvError korvImageGetTLPixelFormatNamespace(korvImage hImage, int32_t* pNamespace);
/* The GenICam name of the pixel format ("Mono8"). Needs a buffer: a null one fails rather than
 * asking for the size. */
KORVANTISC_API _korvError korvImageGetPixelFormatName(korvImage hImage, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvImageIsIncomplete(korvImage hImage, bool8_t* pbIsIncomplete);
/* Bytes of payload the transfer filled: the image and its chunk data. */
KORVANTISC_API _korvError korvImageGetValidPayloadSize(korvImage hImage, size_t* pSize);
/* The chunk layout ID the device sends with the frame, which changes when the layout of its
 * chunk data does (GigE Vision: the block's trailer; simulated cameras send none: 0). */
KORVANTISC_API _korvError korvImageGetChunkLayoutID(korvImage hImage, uint64_t* pChunkLayoutID);
KORVANTISC_API _korvError korvImageGetStatus(korvImage hImage, korvImageStatus* pStatus);
/* The text of a status; needs no image. */
KORVANTISC_API _korvError korvImageGetStatusDescription(korvImageStatus status, char* pBuf, size_t* pBufLen);
/* Whether the image carries a CRC chunk, and whether that CRC matches its payload (0 when it
 * carries none). */
KORVANTISC_API _korvError korvImageHasCRC(korvImage hImage, bool8_t* pbHasCRC);
KORVANTISC_API _korvError korvImageCheckCRC(korvImage hImage, bool8_t* pbCRCValid);
/* Bits of one pixel, all its channels. */
KORVANTISC_API _korvError korvImageGetBitsPerPixel(korvImage hImage, size_t* pBitsPerPixel);
/* Bytes of one line, padding included. */
KORVANTISC_API _korvError korvImageGetStride(korvImage hImage, size_t* pStride);

/* Saving: the format named, the one the extension implies, or a format with its options. The
 * file is written beside the target and then renamed, so a failed save leaves no partial file
 * under the target's name. */
KORVANTISC_API _korvError korvImageSave(korvImage hImage, const char* pFilename, korvImageFileFormat format);
KORVANTISC_API _korvError korvImageSaveFromExt(korvImage hImage, const char* pFilename);
KORVANTISC_API _korvError korvImageSavePng(korvImage hImage, const char* pFilename, const korvPngOption* pOption);
KORVANTISC_API _korvError korvImageSavePpm(korvImage hImage, const char* pFilename, const korvPpmOption* pOption);
KORVANTISC_API _korvError korvImageSavePgm(korvImage hImage, const char* pFilename, const korvPgmOption* pOption);
KORVANTISC_API _korvError korvImageSaveTiff(korvImage hImage, const char* pFilename,
                                            const korvTiffOption* pOption);
KORVANTISC_API _korvError korvImageSaveJpeg(korvImage hImage, const char* pFilename,
                                            const korvJpegOption* pOption);
KORVANTISC_API _korvError korvImageSaveJpg2(korvImage hImage, const char* pFilename,
                                            const korvJpg2Option* pOption);
KORVANTISC_API _korvError korvImageSaveBmp(korvImage hImage, const char* pFilename, const korvBmpOption* pOption);

/*
 * Image statistics: create a handle, choose its channels (a new handle has all of them), let
 * korvImageCalculateStatistics fill it from any image, read the channels, destroy it. A getter
 * of a channel the last calculation did not compute fails with KORV_ERR_NOT_AVAILABLE. The
 * histogram (range maximum + 1 bins) belongs to the handle and stays valid until its next
 * calculation or its destruction.
 */
KORVANTISC_API _korvError korvImageStatisticsCreate(korvImageStatistics* phStatistics);
KORVANTISC_API _korvError korvImageStatisticsDestroy(korvImageStatistics hStatistics);
KORVANTISC_API _korvError korvImageStatisticsEnableAll(korvImageStatistics hStatistics);
KORVANTISC_API _korvError korvImageStatisticsDisableAll(korvImageStatistics hStatistics);
KORVANTISC_API _korvError korvImageStatisticsEnableGreyOnly(korvImageStatistics hStatistics);
KORVANTISC_API _korvError korvImageStatisticsEnableRgbOnly(korvImageStatistics hStatistics);
KORVANTISC_API _korvError korvImageStatisticsEnableHslOnly(korvImageStatistics hStatistics);
KORVANTISC_API _korvError korvImageStatisticsGetChannelStatus(korvImageStatistics hStatistics,
                                                              korvStatisticsChannel channel, bool8_t* pbEnabled);
KORVANTISC_API _korvError korvImageStatisticsSetChannelStatus(korvImageStatistics hStatistics,
                                                              korvStatisticsChannel channel, bool8_t bEnable);
/* The values a sample of the channel can take. */
KORVANTISC_API _korvError korvImageStatisticsGetRange(korvImageStatistics hStatistics, korvStatisticsChannel channel,
                                                      uint32_t* pMin, uint32_t* pMax);
/* The smallest and largest value that occurs. */
KORVANTISC_API _korvError korvImageStatisticsGetPixelValueRange(korvImageStatistics hStatistics,
                                                                korvStatisticsChannel channel, uint32_t* pMin,
                                                                uint32_t* pMax);
/* How many distinct values occur. */
KORVANTISC_API _korvError korvImageStatisticsGetNumPixelValues(korvImageStatistics hStatistics,
                                                               korvStatisticsChannel channel,
                                                               uint32_t* pNumValues);
KORVANTISC_API _korvError korvImageStatisticsGetMean(korvImageStatistics hStatistics, korvStatisticsChannel channel,
                                                     float* pMean);
KORVANTISC_API _korvError korvImageStatisticsGetHistogram(korvImageStatistics hStatistics,
                                                          korvStatisticsChannel channel, int32_t** ppHistogram);
KORVANTISC_API _korvError korvImageStatisticsGetAll(korvImageStatistics hStatistics, korvStatisticsChannel channel,
                                                    uint32_t* pRangeMin, uint32_t* pRangeMax,
                                                    uint32_t* pPixelValueMin, uint32_t* pPixelValueMax,
                                                    uint32_t* pNumPixelValues, float* pPixelValueMean,
                                                    int32_t** ppHistogram);
KORVANTISC_API _korvError korvImageCalculateStatistics(korvImage hImage, korvImageStatistics hStatistics);

/* Chunk data of an image by the name of its chunk feature ("ChunkWidth", "ChunkExposureTime"),
 * spelled exactly. A chunk the camera did not send reads 0. An unknown name fails with
 * KORV_ERR_INVALID_PARAMETER and leaves no last error. "ChunkImage" and "ChunkCRC" are known
 * to the integer function and read nothing. */
KORVANTISC_API _korvError korvImageChunkDataGetIntValue(korvImage hImage, const char* pName, int64_t* pValue);
KORVANTISC_API _korvError korvImageChunkDataGetFloatValue(korvImage hImage, const char* pName, double* pValue);

/* ---- Events ------------------------------------------------------------------------------ */

/*
 * Event handles carry a C function and a user-data pointer into the camera core, which calls
 * the function when the event happens, on one of the core's threads (which one, and what a
 * slow callback costs: see Threads and callbacks). The user data is passed back unchanged.
 *
 * Handles and texts passed to a callback are valid only until the callback returns. An image
 * callback's image handle works with every image function that takes any image; it is neither
 * released nor destroyed by the caller. The image goes back to its stream when the callback
 * returns: keep it with korvImageCreate or korvImageDeepCopy. While image events are registered
 * on a camera, its images go to them instead of korvCameraGetNextImage.
 *
 * Arrival and removal pass the device's serial number as a number (0 when the serial number
 * is not a decimal number). A callback may call any function of this library.
 *
 * Registering a handle twice with one owner, or unregistering one that is not registered there,
 * fails with KORV_ERR_INVALID_PARAMETER. Unregistering waits for calls of the handle running on
 * other threads, except when called from inside a callback. Unregister a handle from every
 * owner before destroying it.
 */

/* Device event: the data handle (read with korvDeviceEventGet*) and the event's name. */
typedef void (*korvDeviceEventFunction)(const korvDeviceEventData hEventData, const char* pEventName,
                                        void* pUserData);
typedef void (*korvImageEventFunction)(const korvImage hImage, void* pUserData);
/* The serial number of the device that arrived or left. */
typedef void (*korvArrivalEventFunction)(uint64_t deviceSerialNumber, void* pUserData);
typedef void (*korvRemovalEventFunction)(uint64_t deviceSerialNumber, void* pUserData);
typedef void (*korvLogEventFunction)(const korvLogEventData hEventData, void* pUserData);

KORVANTISC_API _korvError korvDeviceEventCreate(korvDeviceEvent* phDeviceEvent, korvDeviceEventFunction pFunction,
                                                void* pUserData);
KORVANTISC_API _korvError korvImageEventCreate(korvImageEvent* phImageEvent, korvImageEventFunction pFunction,
                                               void* pUserData);
KORVANTISC_API _korvError korvArrivalEventCreate(korvArrivalEvent* phArrivalEvent, korvArrivalEventFunction pFunction,
                                                 void* pUserData);
KORVANTISC_API _korvError korvRemovalEventCreate(korvRemovalEvent* phRemovalEvent, korvRemovalEventFunction pFunction,
                                                 void* pUserData);
/* One handle for both: arrival and removal functions with one user-data pointer. */
KORVANTISC_API _korvError korvInterfaceEventCreate(korvInterfaceEvent* phInterfaceEvent,
                                                   korvArrivalEventFunction pFunctionArrival,
                                                   korvRemovalEventFunction pFunctionRemoval, void* pUserData);
KORVANTISC_API _korvError korvLogEventCreate(korvLogEvent* phLogEvent, korvLogEventFunction pFunction,
                                             void* pUserData);
/* Destroying does not unregister. */
KORVANTISC_API _korvError korvDeviceEventDestroy(korvDeviceEvent hDeviceEvent);
KORVANTISC_API _korvError korvImageEventDestroy(korvImageEvent hImageEvent);
KORVANTISC_API _korvError korvArrivalEventDestroy(korvArrivalEvent hArrivalEvent);
KORVANTISC_API _korvError korvRemovalEventDestroy(korvRemovalEvent hRemovalEvent);
KORVANTISC_API _korvError korvInterfaceEventDestroy(korvInterfaceEvent hInterfaceEvent);
KORVANTISC_API _korvError korvLogEventDestroy(korvLogEvent hLogEvent);

/* Log events: every line the core logs at or above the logging level. */
KORVANTISC_API _korvError korvSystemRegisterLogEvent(korvSystem hSystem, korvLogEvent hLogEvent);
KORVANTISC_API _korvError korvSystemUnregisterLogEvent(korvSystem hSystem, korvLogEvent hLogEvent);
KORVANTISC_API _korvError korvSystemUnregisterAllLogEvents(korvSystem hSystem);
/* On the system: devices arriving at or leaving any interface. */
KORVANTISC_API _korvError korvSystemRegisterArrivalEvent(korvSystem hSystem, korvArrivalEvent hArrivalEvent);
KORVANTISC_API _korvError korvSystemRegisterRemovalEvent(korvSystem hSystem, korvRemovalEvent hRemovalEvent);
KORVANTISC_API _korvError korvSystemRegisterInterfaceEvent(korvSystem hSystem, korvInterfaceEvent hInterfaceEvent);
KORVANTISC_API _korvError korvSystemUnregisterArrivalEvent(korvSystem hSystem, korvArrivalEvent hArrivalEvent);
KORVANTISC_API _korvError korvSystemUnregisterRemovalEvent(korvSystem hSystem, korvRemovalEvent hRemovalEvent);
KORVANTISC_API _korvError korvSystemUnregisterInterfaceEvent(korvSystem hSystem, korvInterfaceEvent hInterfaceEvent);
/* On an interface: devices arriving at or leaving that interface alone. */
KORVANTISC_API _korvError korvInterfaceRegisterArrivalEvent(korvInterface hInterface, korvArrivalEvent hArrivalEvent);
KORVANTISC_API _korvError korvInterfaceRegisterRemovalEvent(korvInterface hInterface, korvRemovalEvent hRemovalEvent);
KORVANTISC_API _korvError korvInterfaceRegisterInterfaceEvent(korvInterface hInterface,
                                                              korvInterfaceEvent hInterfaceEvent);
KORVANTISC_API _korvError korvInterfaceUnregisterArrivalEvent(korvInterface hInterface,
                                                              korvArrivalEvent hArrivalEvent);
KORVANTISC_API _korvError korvInterfaceUnregisterRemovalEvent(korvInterface hInterface,
                                                              korvRemovalEvent hRemovalEvent);
KORVANTISC_API _korvError korvInterfaceUnregisterInterfaceEvent(korvInterface hInterface,
                                                                korvInterfaceEvent hInterfaceEvent);
/* On a camera. Device events arrive for each event whose notification is on (EventSelector,
 * EventNotification); the Ex form registers for the one event of that name alone, named as in
 * the node map ("EventExposureEnd", "EventError", "EventTest"). */
KORVANTISC_API _korvError korvCameraRegisterDeviceEvent(korvCamera hCamera, korvDeviceEvent hDeviceEvent);
KORVANTISC_API _korvError korvCameraRegisterDeviceEventEx(korvCamera hCamera, korvDeviceEvent hDeviceEvent,
                                                          const char* pEventName);
KORVANTISC_API _korvError korvCameraUnregisterDeviceEvent(korvCamera hCamera, korvDeviceEvent hDeviceEvent);
KORVANTISC_API _korvError korvCameraRegisterImageEvent(korvCamera hCamera, korvImageEvent hImageEvent);
KORVANTISC_API _korvError korvCameraUnregisterImageEvent(korvCamera hCamera, korvImageEvent hImageEvent);

/* Reading a log line inside a log callback. The texts allow the size query (null buffer). */
KORVANTISC_API _korvError korvLogDataGetCategoryName(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvLogDataGetPriority(korvLogEventData hLogEventData, int64_t* pValue);
KORVANTISC_API _korvError korvLogDataGetPriorityName(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen);
/* The host's local time of the line, "YYYY-MM-DD HH:MM:SS.mmm". */
KORVANTISC_API _korvError korvLogDataGetTimestamp(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvLogDataGetNDC(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvLogDataGetThreadName(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvLogDataGetLogMessage(korvLogEventData hLogEventData, char* pBuf, size_t* pBufLen);

/* Reading a device event inside a device event callback. The payload stays the core's and is
 * valid only during the callback. The name needs a buffer: a null one fails. */
KORVANTISC_API _korvError korvDeviceEventGetId(korvDeviceEventData hDeviceEventData, uint64_t* pEventId);
KORVANTISC_API _korvError korvDeviceEventGetPayloadData(korvDeviceEventData hDeviceEventData,
                                                        const uint8_t** ppPayLoadData, size_t* pPayLoadDataSize);
KORVANTISC_API _korvError korvDeviceEventGetPayloadDataSize(korvDeviceEventData hDeviceEventData,
                                                            size_t* pPayLoadDataSize);
KORVANTISC_API _korvError korvDeviceEventGetName(korvDeviceEventData hDeviceEventData, char* pBuf, size_t* pBufLen);

/* ---- Zephra node-handle records and enumeration values ----------------------------------- */

/*
 * Zephra: one call fills a record with ready node handles, one field for each feature, named
 * as the feature. A field whose feature the node map lacks is null; a field whose lookup failed
 * keeps what it held. The handles are ordinary node handles of the node map that the call
 * obtained; they are freed with the camera or interface and never one by one.
 */

/* The camera's device node map: 667 node handles, 5336 bytes. */
typedef struct _zephraCameraNodes {
    korvNodeHandle LUTIndex;
    korvNodeHandle LUTEnable;
    korvNodeHandle LUTValue;
    korvNodeHandle LUTSelector;
    korvNodeHandle ExposureTime;
    korvNodeHandle AcquisitionStop;
    korvNodeHandle AcquisitionResultingFrameRate;
    korvNodeHandle AcquisitionLineRate;
    korvNodeHandle AcquisitionStart;
    korvNodeHandle TriggerSoftware;
    korvNodeHandle ExposureMode;
    korvNodeHandle AcquisitionMode;
    korvNodeHandle AcquisitionFrameCount;
    korvNodeHandle TriggerSource;
    korvNodeHandle TriggerActivation;
    korvNodeHandle SensorShutterMode;
    korvNodeHandle TriggerDelay;
    korvNodeHandle TriggerMode;
    korvNodeHandle AcquisitionFrameRate;
    korvNodeHandle TriggerOverlap;
    korvNodeHandle TriggerSelector;
    korvNodeHandle AcquisitionFrameRateEnable;
    korvNodeHandle ExposureAuto;
    korvNodeHandle AcquisitionBurstFrameCount;
    korvNodeHandle EventTest;
    korvNodeHandle EventTestTimestamp;
    korvNodeHandle EventExposureEndFrameID;
    korvNodeHandle EventExposureEnd;
    korvNodeHandle EventExposureEndTimestamp;
    korvNodeHandle EventError;
    korvNodeHandle EventErrorTimestamp;
    korvNodeHandle EventErrorCode;
    korvNodeHandle EventErrorFrameID;
    korvNodeHandle EventSelector;
    korvNodeHandle EventSerialReceiveOverflow;
    korvNodeHandle EventSerialPortReceive;
    korvNodeHandle EventSerialPortReceiveTimestamp;
    korvNodeHandle EventSerialData;
    korvNodeHandle EventSerialDataLength;
    korvNodeHandle EventNotification;
    korvNodeHandle LogicBlockLUTRowIndex;
    korvNodeHandle LogicBlockSelector;
    korvNodeHandle LogicBlockLUTInputActivation;
    korvNodeHandle LogicBlockLUTInputSelector;
    korvNodeHandle LogicBlockLUTInputSource;
    korvNodeHandle LogicBlockLUTOutputValue;
    korvNodeHandle LogicBlockLUTOutputValueAll;
    korvNodeHandle LogicBlockLUTSelector;
    korvNodeHandle ColorTransformationValue;
    korvNodeHandle ColorTransformationEnable;
    korvNodeHandle ColorTransformationSelector;
    korvNodeHandle RgbTransformLightSource;
    korvNodeHandle Saturation;
    korvNodeHandle SaturationEnable;
    korvNodeHandle ColorTransformationValueSelector;
    korvNodeHandle TimestampLatchValue;
    korvNodeHandle TimestampReset;
    korvNodeHandle DeviceUserID;
    korvNodeHandle DeviceTemperature;
    korvNodeHandle MaxDeviceResetTime;
    korvNodeHandle DeviceTLVersionMinor;
    korvNodeHandle DeviceSerialNumber;
    korvNodeHandle DeviceVendorName;
    korvNodeHandle DeviceRegistersEndianness;
    korvNodeHandle DeviceManufacturerInfo;
    korvNodeHandle DeviceLinkSpeed;
    korvNodeHandle LinkUptime;
    korvNodeHandle DeviceEventChannelCount;
    korvNodeHandle TimestampLatch;
    korvNodeHandle DeviceScanType;
    korvNodeHandle DeviceReset;
    korvNodeHandle DeviceCharacterSet;
    korvNodeHandle DeviceLinkThroughputLimit;
    korvNodeHandle DeviceFirmwareVersion;
    korvNodeHandle DeviceStreamChannelCount;
    korvNodeHandle DeviceTLType;
    korvNodeHandle DeviceVersion;
    korvNodeHandle DevicePowerSupplySelector;
    korvNodeHandle SensorDescription;
    korvNodeHandle DeviceModelName;
    korvNodeHandle DeviceTLVersionMajor;
    korvNodeHandle DeviceTemperatureSelector;
    korvNodeHandle EnumerationCount;
    korvNodeHandle PowerSupplyCurrent;
    korvNodeHandle DeviceID;
    korvNodeHandle DeviceUptime;
    korvNodeHandle DeviceLinkCurrentThroughput;
    korvNodeHandle DeviceMaxThroughput;
    korvNodeHandle FactoryReset;
    korvNodeHandle PowerSupplyVoltage;
    korvNodeHandle DeviceIndicatorMode;
    korvNodeHandle DeviceLinkBandwidthReserve;
    korvNodeHandle AasRoiOffsetY;
    korvNodeHandle AasRoiOffsetX;
    korvNodeHandle AutoExposureControlPriority;
    korvNodeHandle BalanceWhiteAutoLowerLimit;
    korvNodeHandle BalanceWhiteAutoDamping;
    korvNodeHandle AasRoiHeight;
    korvNodeHandle AutoExposureGreyValueUpperLimit;
    korvNodeHandle AutoExposureTargetGreyValue;
    korvNodeHandle AutoExposureGainLowerLimit;
    korvNodeHandle AutoExposureGreyValueLowerLimit;
    korvNodeHandle AutoExposureMeteringMode;
    korvNodeHandle AutoExposureExposureTimeUpperLimit;
    korvNodeHandle AutoExposureGainUpperLimit;
    korvNodeHandle AutoExposureControlLoopDamping;
    korvNodeHandle AutoExposureEVCompensation;
    korvNodeHandle AutoExposureExposureTimeLowerLimit;
    korvNodeHandle BalanceWhiteAutoProfile;
    korvNodeHandle AutoAlgorithmSelector;
    korvNodeHandle AutoExposureTargetGreyValueAuto;
    korvNodeHandle AasRoiEnable;
    korvNodeHandle AutoExposureLightingMode;
    korvNodeHandle AasRoiWidth;
    korvNodeHandle BalanceWhiteAutoUpperLimit;
    korvNodeHandle LinkErrorCount;
    korvNodeHandle GevCurrentIPConfigurationDHCP;
    korvNodeHandle GevInterfaceSelector;
    korvNodeHandle GevSCPD;
    korvNodeHandle GevTimestampTickFrequency;
    korvNodeHandle GevSCPSPacketSize;
    korvNodeHandle GevCurrentDefaultGateway;
    korvNodeHandle GevSCCFGUnconditionalStreaming;
    korvNodeHandle GevMCTT;
    korvNodeHandle GevSCPSDoNotFragment;
    korvNodeHandle GevCurrentSubnetMask;
    korvNodeHandle GevStreamChannelSelector;
    korvNodeHandle GevCurrentIPAddress;
    korvNodeHandle GevMCSP;
    korvNodeHandle GevGVCPPendingTimeout;
    korvNodeHandle GevIEEE1588Status;
    korvNodeHandle GevFirstURL;
    korvNodeHandle GevMACAddress;
    korvNodeHandle GevPersistentSubnetMask;
    korvNodeHandle GevMCPHostPort;
    korvNodeHandle GevSCPHostPort;
    korvNodeHandle GevGVCPPendingAck;
    korvNodeHandle GevSCPInterfaceIndex;
    korvNodeHandle GevSupportedOption;
    korvNodeHandle GevIEEE1588Mode;
    korvNodeHandle GevCurrentIPConfigurationLLA;
    korvNodeHandle GevSCSP;
    korvNodeHandle GevIEEE1588;
    korvNodeHandle GevSCCFGExtendedChunkData;
    korvNodeHandle GevPersistentIPAddress;
    korvNodeHandle GevCurrentIPConfigurationPersistentIP;
    korvNodeHandle GevIEEE1588ClockAccuracy;
    korvNodeHandle GevHeartbeatTimeout;
    korvNodeHandle GevPersistentDefaultGateway;
    korvNodeHandle GevCCP;
    korvNodeHandle GevMCDA;
    korvNodeHandle GevSCDA;
    korvNodeHandle GevSCPDirection;
    korvNodeHandle GevSCPSFireTestPacket;
    korvNodeHandle GevSecondURL;
    korvNodeHandle GevSupportedOptionSelector;
    korvNodeHandle GevGVCPHeartbeatDisable;
    korvNodeHandle GevMCRC;
    korvNodeHandle GevSCPSBigEndian;
    korvNodeHandle GevNumberOfInterfaces;
    korvNodeHandle TLParamsLocked;
    korvNodeHandle PayloadSize;
    korvNodeHandle PacketResendRequestCount;
    korvNodeHandle SharpeningEnable;
    korvNodeHandle BlackLevelSelector;
    korvNodeHandle GammaEnable;
    korvNodeHandle SharpeningAuto;
    korvNodeHandle BlackLevelClampingEnable;
    korvNodeHandle BalanceRatio;
    korvNodeHandle BalanceWhiteAuto;
    korvNodeHandle SharpeningThreshold;
    korvNodeHandle GainAuto;
    korvNodeHandle Sharpening;
    korvNodeHandle Gain;
    korvNodeHandle BalanceRatioSelector;
    korvNodeHandle GainSelector;
    korvNodeHandle BlackLevel;
    korvNodeHandle BlackLevelRaw;
    korvNodeHandle Gamma;
    korvNodeHandle DefectTableIndex;
    korvNodeHandle DefectTableFactoryRestore;
    korvNodeHandle DefectTableCoordinateY;
    korvNodeHandle DefectTableSave;
    korvNodeHandle DefectCorrectionMode;
    korvNodeHandle DefectTableCoordinateX;
    korvNodeHandle DefectTablePixelCount;
    korvNodeHandle DefectCorrectStaticEnable;
    korvNodeHandle DefectTableApply;
    korvNodeHandle UserSetFeatureEnable;
    korvNodeHandle UserSetSave;
    korvNodeHandle UserSetSelector;
    korvNodeHandle UserSetLoad;
    korvNodeHandle UserSetDefault;
    korvNodeHandle SerialPortBaudRate;
    korvNodeHandle SerialPortDataBits;
    korvNodeHandle SerialPortParity;
    korvNodeHandle SerialTransmitQueueMaxCharacterCount;
    korvNodeHandle SerialReceiveQueueCurrentCharacterCount;
    korvNodeHandle SerialPortSelector;
    korvNodeHandle SerialPortStopBits;
    korvNodeHandle SerialReceiveQueueClear;
    korvNodeHandle SerialReceiveFramingErrorCount;
    korvNodeHandle SerialTransmitQueueCurrentCharacterCount;
    korvNodeHandle SerialReceiveParityErrorCount;
    korvNodeHandle SerialPortSource;
    korvNodeHandle SerialReceiveQueueMaxCharacterCount;
    korvNodeHandle SequencerSetStart;
    korvNodeHandle SequencerMode;
    korvNodeHandle SequencerConfigurationValid;
    korvNodeHandle SequencerSetValid;
    korvNodeHandle SequencerSetSelector;
    korvNodeHandle SequencerTriggerActivation;
    korvNodeHandle SequencerConfigurationMode;
    korvNodeHandle SequencerSetSave;
    korvNodeHandle SequencerTriggerSource;
    korvNodeHandle SequencerSetActive;
    korvNodeHandle SequencerSetNext;
    korvNodeHandle SequencerSetLoad;
    korvNodeHandle SequencerPathSelector;
    korvNodeHandle SequencerFeatureEnable;
    korvNodeHandle TransferBlockCount;
    korvNodeHandle TransferStart;
    korvNodeHandle TransferQueueMaxBlockCount;
    korvNodeHandle TransferQueueCurrentBlockCount;
    korvNodeHandle TransferQueueMode;
    korvNodeHandle TransferOperationMode;
    korvNodeHandle TransferStop;
    korvNodeHandle TransferQueueOverflowCount;
    korvNodeHandle TransferControlMode;
    korvNodeHandle ChunkBlackLevel;
    korvNodeHandle ChunkFrameID;
    korvNodeHandle ChunkSerialData;
    korvNodeHandle ChunkExposureTime;
    korvNodeHandle ChunkSerialReceiveOverflow;
    korvNodeHandle ChunkTimestamp;
    korvNodeHandle ChunkModeActive;
    korvNodeHandle ChunkExposureEndLineStatusAll;
    korvNodeHandle ChunkGainSelector;
    korvNodeHandle ChunkSelector;
    korvNodeHandle ChunkBlackLevelSelector;
    korvNodeHandle ChunkWidth;
    korvNodeHandle ChunkImage;
    korvNodeHandle ChunkHeight;
    korvNodeHandle ChunkPixelFormat;
    korvNodeHandle ChunkGain;
    korvNodeHandle ChunkSequencerSetActive;
    korvNodeHandle ChunkCRC;
    korvNodeHandle ChunkOffsetX;
    korvNodeHandle ChunkOffsetY;
    korvNodeHandle ChunkEnable;
    korvNodeHandle ChunkSerialDataLength;
    korvNodeHandle FileAccessOffset;
    korvNodeHandle FileAccessLength;
    korvNodeHandle FileOperationStatus;
    korvNodeHandle FileOperationExecute;
    korvNodeHandle FileOpenMode;
    korvNodeHandle FileOperationResult;
    korvNodeHandle FileOperationSelector;
    korvNodeHandle FileSelector;
    korvNodeHandle FileSize;
    korvNodeHandle BinningSelector;
    korvNodeHandle PixelDynamicRangeMin;
    korvNodeHandle PixelDynamicRangeMax;
    korvNodeHandle OffsetY;
    korvNodeHandle BinningHorizontal;
    korvNodeHandle Width;
    korvNodeHandle TestPatternGeneratorSelector;
    korvNodeHandle CompressionRatio;
    korvNodeHandle ReverseX;
    korvNodeHandle ReverseY;
    korvNodeHandle TestPattern;
    korvNodeHandle PixelColorFilter;
    korvNodeHandle WidthMax;
    korvNodeHandle AdcBitDepth;
    korvNodeHandle BinningVertical;
    korvNodeHandle DecimationHorizontalMode;
    korvNodeHandle BinningVerticalMode;
    korvNodeHandle OffsetX;
    korvNodeHandle HeightMax;
    korvNodeHandle DecimationHorizontal;
    korvNodeHandle PixelSize;
    korvNodeHandle SensorHeight;
    korvNodeHandle DecimationSelector;
    korvNodeHandle IspEnable;
    korvNodeHandle AdaptiveCompressionEnable;
    korvNodeHandle ImageCompressionMode;
    korvNodeHandle DecimationVertical;
    korvNodeHandle Height;
    korvNodeHandle BinningHorizontalMode;
    korvNodeHandle PixelFormat;
    korvNodeHandle SensorWidth;
    korvNodeHandle DecimationVerticalMode;
    korvNodeHandle TestEventGenerate;
    korvNodeHandle TriggerEventTest;
    korvNodeHandle GuiXmlManifestAddress;
    korvNodeHandle Test0001;
    korvNodeHandle V3_3Enable;
    korvNodeHandle LineMode;
    korvNodeHandle LineSource;
    korvNodeHandle LineInputFilterSelector;
    korvNodeHandle UserOutputValue;
    korvNodeHandle UserOutputValueAll;
    korvNodeHandle UserOutputSelector;
    korvNodeHandle LineStatus;
    korvNodeHandle LineFormat;
    korvNodeHandle LineStatusAll;
    korvNodeHandle LineSelector;
    korvNodeHandle ExposureActiveMode;
    korvNodeHandle LineInverter;
    korvNodeHandle LineFilterWidth;
    korvNodeHandle CounterTriggerActivation;
    korvNodeHandle CounterValue;
    korvNodeHandle CounterSelector;
    korvNodeHandle CounterValueAtReset;
    korvNodeHandle CounterStatus;
    korvNodeHandle CounterTriggerSource;
    korvNodeHandle CounterDelay;
    korvNodeHandle CounterResetSource;
    korvNodeHandle CounterEventSource;
    korvNodeHandle CounterEventActivation;
    korvNodeHandle CounterDuration;
    korvNodeHandle CounterResetActivation;
    korvNodeHandle DeviceType;
    korvNodeHandle DeviceFamilyName;
    korvNodeHandle DeviceSFNCVersionMajor;
    korvNodeHandle DeviceSFNCVersionMinor;
    korvNodeHandle DeviceSFNCVersionSubMinor;
    korvNodeHandle DeviceManifestEntrySelector;
    korvNodeHandle DeviceManifestXMLMajorVersion;
    korvNodeHandle DeviceManifestXMLMinorVersion;
    korvNodeHandle DeviceManifestXMLSubMinorVersion;
    korvNodeHandle DeviceManifestSchemaMajorVersion;
    korvNodeHandle DeviceManifestSchemaMinorVersion;
    korvNodeHandle DeviceManifestPrimaryURL;
    korvNodeHandle DeviceManifestSecondaryURL;
    korvNodeHandle DeviceTLVersionSubMinor;
    korvNodeHandle DeviceGenCPVersionMajor;
    korvNodeHandle DeviceGenCPVersionMinor;
    korvNodeHandle DeviceConnectionSelector;
    korvNodeHandle DeviceConnectionSpeed;
    korvNodeHandle DeviceConnectionStatus;
    korvNodeHandle DeviceLinkSelector;
    korvNodeHandle DeviceLinkThroughputLimitMode;
    korvNodeHandle DeviceLinkConnectionCount;
    korvNodeHandle DeviceLinkHeartbeatMode;
    korvNodeHandle DeviceLinkHeartbeatTimeout;
    korvNodeHandle DeviceLinkCommandTimeout;
    korvNodeHandle DeviceStreamChannelSelector;
    korvNodeHandle DeviceStreamChannelType;
    korvNodeHandle DeviceStreamChannelLink;
    korvNodeHandle DeviceStreamChannelEndianness;
    korvNodeHandle DeviceStreamChannelPacketSize;
    korvNodeHandle DeviceFeaturePersistenceStart;
    korvNodeHandle DeviceFeaturePersistenceEnd;
    korvNodeHandle DeviceRegistersStreamingStart;
    korvNodeHandle DeviceRegistersStreamingEnd;
    korvNodeHandle DeviceRegistersCheck;
    korvNodeHandle DeviceRegistersValid;
    korvNodeHandle DeviceClockSelector;
    korvNodeHandle DeviceClockFrequency;
    korvNodeHandle DeviceSerialPortSelector;
    korvNodeHandle DeviceSerialPortBaudRate;
    korvNodeHandle Timestamp;
    korvNodeHandle SensorTaps;
    korvNodeHandle SensorDigitizationTaps;
    korvNodeHandle RegionSelector;
    korvNodeHandle RegionMode;
    korvNodeHandle RegionDestination;
    korvNodeHandle ImageComponentSelector;
    korvNodeHandle ImageComponentEnable;
    korvNodeHandle LinePitch;
    korvNodeHandle PixelFormatInfoSelector;
    korvNodeHandle PixelFormatInfoID;
    korvNodeHandle Deinterlacing;
    korvNodeHandle ImageCompressionRateOption;
    korvNodeHandle ImageCompressionQuality;
    korvNodeHandle ImageCompressionBitrate;
    korvNodeHandle ImageCompressionJPEGFormatOption;
    korvNodeHandle AcquisitionAbort;
    korvNodeHandle AcquisitionArm;
    korvNodeHandle AcquisitionStatusSelector;
    korvNodeHandle AcquisitionStatus;
    korvNodeHandle TriggerDivider;
    korvNodeHandle TriggerMultiplier;
    korvNodeHandle ExposureTimeMode;
    korvNodeHandle ExposureTimeSelector;
    korvNodeHandle GainAutoBalance;
    korvNodeHandle BlackLevelAuto;
    korvNodeHandle BlackLevelAutoBalance;
    korvNodeHandle WhiteClipSelector;
    korvNodeHandle WhiteClip;
    korvNodeHandle LUTValueAll;
    korvNodeHandle UserOutputValueAllMask;
    korvNodeHandle CounterReset;
    korvNodeHandle TimerSelector;
    korvNodeHandle TimerDuration;
    korvNodeHandle TimerDelay;
    korvNodeHandle TimerReset;
    korvNodeHandle TimerValue;
    korvNodeHandle TimerStatus;
    korvNodeHandle TimerTriggerSource;
    korvNodeHandle TimerTriggerActivation;
    korvNodeHandle EncoderSelector;
    korvNodeHandle EncoderSourceA;
    korvNodeHandle EncoderSourceB;
    korvNodeHandle EncoderMode;
    korvNodeHandle EncoderDivider;
    korvNodeHandle EncoderOutputMode;
    korvNodeHandle EncoderStatus;
    korvNodeHandle EncoderTimeout;
    korvNodeHandle EncoderResetSource;
    korvNodeHandle EncoderResetActivation;
    korvNodeHandle EncoderReset;
    korvNodeHandle EncoderValue;
    korvNodeHandle EncoderValueAtReset;
    korvNodeHandle SoftwareSignalSelector;
    korvNodeHandle SoftwareSignalPulse;
    korvNodeHandle ActionUnconditionalMode;
    korvNodeHandle ActionDeviceKey;
    korvNodeHandle ActionQueueSize;
    korvNodeHandle ActionSelector;
    korvNodeHandle ActionGroupMask;
    korvNodeHandle ActionGroupKey;
    korvNodeHandle EventAcquisitionTrigger;
    korvNodeHandle EventAcquisitionTriggerTimestamp;
    korvNodeHandle EventAcquisitionTriggerFrameID;
    korvNodeHandle EventAcquisitionStart;
    korvNodeHandle EventAcquisitionStartTimestamp;
    korvNodeHandle EventAcquisitionStartFrameID;
    korvNodeHandle EventAcquisitionEnd;
    korvNodeHandle EventAcquisitionEndTimestamp;
    korvNodeHandle EventAcquisitionEndFrameID;
    korvNodeHandle EventAcquisitionTransferStart;
    korvNodeHandle EventAcquisitionTransferStartTimestamp;
    korvNodeHandle EventAcquisitionTransferStartFrameID;
    korvNodeHandle EventAcquisitionTransferEnd;
    korvNodeHandle EventAcquisitionTransferEndTimestamp;
    korvNodeHandle EventAcquisitionTransferEndFrameID;
    korvNodeHandle EventAcquisitionError;
    korvNodeHandle EventAcquisitionErrorTimestamp;
    korvNodeHandle EventAcquisitionErrorFrameID;
    korvNodeHandle EventFrameTrigger;
    korvNodeHandle EventFrameTriggerTimestamp;
    korvNodeHandle EventFrameTriggerFrameID;
    korvNodeHandle EventFrameStart;
    korvNodeHandle EventFrameStartTimestamp;
    korvNodeHandle EventFrameStartFrameID;
    korvNodeHandle EventFrameEnd;
    korvNodeHandle EventFrameEndTimestamp;
    korvNodeHandle EventFrameEndFrameID;
    korvNodeHandle EventFrameBurstStart;
    korvNodeHandle EventFrameBurstStartTimestamp;
    korvNodeHandle EventFrameBurstStartFrameID;
    korvNodeHandle EventFrameBurstEnd;
    korvNodeHandle EventFrameBurstEndTimestamp;
    korvNodeHandle EventFrameBurstEndFrameID;
    korvNodeHandle EventFrameTransferStart;
    korvNodeHandle EventFrameTransferStartTimestamp;
    korvNodeHandle EventFrameTransferStartFrameID;
    korvNodeHandle EventFrameTransferEnd;
    korvNodeHandle EventFrameTransferEndTimestamp;
    korvNodeHandle EventFrameTransferEndFrameID;
    korvNodeHandle EventExposureStart;
    korvNodeHandle EventExposureStartTimestamp;
    korvNodeHandle EventExposureStartFrameID;
    korvNodeHandle EventStream0TransferStart;
    korvNodeHandle EventStream0TransferStartTimestamp;
    korvNodeHandle EventStream0TransferStartFrameID;
    korvNodeHandle EventStream0TransferEnd;
    korvNodeHandle EventStream0TransferEndTimestamp;
    korvNodeHandle EventStream0TransferEndFrameID;
    korvNodeHandle EventStream0TransferPause;
    korvNodeHandle EventStream0TransferPauseTimestamp;
    korvNodeHandle EventStream0TransferPauseFrameID;
    korvNodeHandle EventStream0TransferResume;
    korvNodeHandle EventStream0TransferResumeTimestamp;
    korvNodeHandle EventStream0TransferResumeFrameID;
    korvNodeHandle EventStream0TransferBlockStart;
    korvNodeHandle EventStream0TransferBlockStartTimestamp;
    korvNodeHandle EventStream0TransferBlockStartFrameID;
    korvNodeHandle EventStream0TransferBlockEnd;
    korvNodeHandle EventStream0TransferBlockEndTimestamp;
    korvNodeHandle EventStream0TransferBlockEndFrameID;
    korvNodeHandle EventStream0TransferBlockTrigger;
    korvNodeHandle EventStream0TransferBlockTriggerTimestamp;
    korvNodeHandle EventStream0TransferBlockTriggerFrameID;
    korvNodeHandle EventStream0TransferBurstStart;
    korvNodeHandle EventStream0TransferBurstStartTimestamp;
    korvNodeHandle EventStream0TransferBurstStartFrameID;
    korvNodeHandle EventStream0TransferBurstEnd;
    korvNodeHandle EventStream0TransferBurstEndTimestamp;
    korvNodeHandle EventStream0TransferBurstEndFrameID;
    korvNodeHandle EventStream0TransferOverflow;
    korvNodeHandle EventStream0TransferOverflowTimestamp;
    korvNodeHandle EventStream0TransferOverflowFrameID;
    korvNodeHandle EventSequencerSetChange;
    korvNodeHandle EventSequencerSetChangeTimestamp;
    korvNodeHandle EventSequencerSetChangeFrameID;
    korvNodeHandle EventCounter0Start;
    korvNodeHandle EventCounter0StartTimestamp;
    korvNodeHandle EventCounter0StartFrameID;
    korvNodeHandle EventCounter1Start;
    korvNodeHandle EventCounter1StartTimestamp;
    korvNodeHandle EventCounter1StartFrameID;
    korvNodeHandle EventCounter0End;
    korvNodeHandle EventCounter0EndTimestamp;
    korvNodeHandle EventCounter0EndFrameID;
    korvNodeHandle EventCounter1End;
    korvNodeHandle EventCounter1EndTimestamp;
    korvNodeHandle EventCounter1EndFrameID;
    korvNodeHandle EventTimer0Start;
    korvNodeHandle EventTimer0StartTimestamp;
    korvNodeHandle EventTimer0StartFrameID;
    korvNodeHandle EventTimer1Start;
    korvNodeHandle EventTimer1StartTimestamp;
    korvNodeHandle EventTimer1StartFrameID;
    korvNodeHandle EventTimer0End;
    korvNodeHandle EventTimer0EndTimestamp;
    korvNodeHandle EventTimer0EndFrameID;
    korvNodeHandle EventTimer1End;
    korvNodeHandle EventTimer1EndTimestamp;
    korvNodeHandle EventTimer1EndFrameID;
    korvNodeHandle EventEncoder0Stopped;
    korvNodeHandle EventEncoder0StoppedTimestamp;
    korvNodeHandle EventEncoder0StoppedFrameID;
    korvNodeHandle EventEncoder1Stopped;
    korvNodeHandle EventEncoder1StoppedTimestamp;
    korvNodeHandle EventEncoder1StoppedFrameID;
    korvNodeHandle EventEncoder0Restarted;
    korvNodeHandle EventEncoder0RestartedTimestamp;
    korvNodeHandle EventEncoder0RestartedFrameID;
    korvNodeHandle EventEncoder1Restarted;
    korvNodeHandle EventEncoder1RestartedTimestamp;
    korvNodeHandle EventEncoder1RestartedFrameID;
    korvNodeHandle EventLine0RisingEdge;
    korvNodeHandle EventLine0RisingEdgeTimestamp;
    korvNodeHandle EventLine0RisingEdgeFrameID;
    korvNodeHandle EventLine1RisingEdge;
    korvNodeHandle EventLine1RisingEdgeTimestamp;
    korvNodeHandle EventLine1RisingEdgeFrameID;
    korvNodeHandle EventLine0FallingEdge;
    korvNodeHandle EventLine0FallingEdgeTimestamp;
    korvNodeHandle EventLine0FallingEdgeFrameID;
    korvNodeHandle EventLine1FallingEdge;
    korvNodeHandle EventLine1FallingEdgeTimestamp;
    korvNodeHandle EventLine1FallingEdgeFrameID;
    korvNodeHandle EventLine0AnyEdge;
    korvNodeHandle EventLine0AnyEdgeTimestamp;
    korvNodeHandle EventLine0AnyEdgeFrameID;
    korvNodeHandle EventLine1AnyEdge;
    korvNodeHandle EventLine1AnyEdgeTimestamp;
    korvNodeHandle EventLine1AnyEdgeFrameID;
    korvNodeHandle EventLinkTrigger0;
    korvNodeHandle EventLinkTrigger0Timestamp;
    korvNodeHandle EventLinkTrigger0FrameID;
    korvNodeHandle EventLinkTrigger1;
    korvNodeHandle EventLinkTrigger1Timestamp;
    korvNodeHandle EventLinkTrigger1FrameID;
    korvNodeHandle EventActionLate;
    korvNodeHandle EventActionLateTimestamp;
    korvNodeHandle EventActionLateFrameID;
    korvNodeHandle EventLinkSpeedChange;
    korvNodeHandle EventLinkSpeedChangeTimestamp;
    korvNodeHandle EventLinkSpeedChangeFrameID;
    korvNodeHandle FileAccessBuffer;
    korvNodeHandle SourceCount;
    korvNodeHandle SourceSelector;
    korvNodeHandle TransferSelector;
    korvNodeHandle TransferBurstCount;
    korvNodeHandle TransferAbort;
    korvNodeHandle TransferPause;
    korvNodeHandle TransferResume;
    korvNodeHandle TransferTriggerSelector;
    korvNodeHandle TransferTriggerMode;
    korvNodeHandle TransferTriggerSource;
    korvNodeHandle TransferTriggerActivation;
    korvNodeHandle TransferStatusSelector;
    korvNodeHandle TransferStatus;
    korvNodeHandle TransferComponentSelector;
    korvNodeHandle TransferStreamChannel;
    korvNodeHandle Scan3dDistanceUnit;
    korvNodeHandle Scan3dCoordinateSystem;
    korvNodeHandle Scan3dOutputMode;
    korvNodeHandle Scan3dCoordinateSystemReference;
    korvNodeHandle Scan3dCoordinateSelector;
    korvNodeHandle Scan3dCoordinateScale;
    korvNodeHandle Scan3dCoordinateOffset;
    korvNodeHandle Scan3dInvalidDataFlag;
    korvNodeHandle Scan3dInvalidDataValue;
    korvNodeHandle Scan3dAxisMin;
    korvNodeHandle Scan3dAxisMax;
    korvNodeHandle Scan3dCoordinateTransformSelector;
    korvNodeHandle Scan3dTransformValue;
    korvNodeHandle Scan3dCoordinateReferenceSelector;
    korvNodeHandle Scan3dCoordinateReferenceValue;
    korvNodeHandle ChunkPartSelector;
    korvNodeHandle ChunkImageComponent;
    korvNodeHandle ChunkPixelDynamicRangeMin;
    korvNodeHandle ChunkPixelDynamicRangeMax;
    korvNodeHandle ChunkTimestampLatchValue;
    korvNodeHandle ChunkLineStatusAll;
    korvNodeHandle ChunkCounterSelector;
    korvNodeHandle ChunkCounterValue;
    korvNodeHandle ChunkTimerSelector;
    korvNodeHandle ChunkTimerValue;
    korvNodeHandle ChunkEncoderSelector;
    korvNodeHandle ChunkScanLineSelector;
    korvNodeHandle ChunkEncoderValue;
    korvNodeHandle ChunkEncoderStatus;
    korvNodeHandle ChunkExposureTimeSelector;
    korvNodeHandle ChunkLinePitch;
    korvNodeHandle ChunkSourceID;
    korvNodeHandle ChunkRegionID;
    korvNodeHandle ChunkTransferBlockID;
    korvNodeHandle ChunkTransferStreamID;
    korvNodeHandle ChunkTransferQueueCurrentBlockCount;
    korvNodeHandle ChunkStreamChannelID;
    korvNodeHandle ChunkScan3dDistanceUnit;
    korvNodeHandle ChunkScan3dOutputMode;
    korvNodeHandle ChunkScan3dCoordinateSystem;
    korvNodeHandle ChunkScan3dCoordinateSystemReference;
    korvNodeHandle ChunkScan3dCoordinateSelector;
    korvNodeHandle ChunkScan3dCoordinateScale;
    korvNodeHandle ChunkScan3dCoordinateOffset;
    korvNodeHandle ChunkScan3dInvalidDataFlag;
    korvNodeHandle ChunkScan3dInvalidDataValue;
    korvNodeHandle ChunkScan3dAxisMin;
    korvNodeHandle ChunkScan3dAxisMax;
    korvNodeHandle ChunkScan3dCoordinateTransformSelector;
    korvNodeHandle ChunkScan3dTransformValue;
    korvNodeHandle ChunkScan3dCoordinateReferenceSelector;
    korvNodeHandle ChunkScan3dCoordinateReferenceValue;
    korvNodeHandle TestPendingAck;
    korvNodeHandle DeviceTapGeometry;
    korvNodeHandle GevPhysicalLinkConfiguration;
    korvNodeHandle GevCurrentPhysicalLinkConfiguration;
    korvNodeHandle GevActiveLinkCount;
    korvNodeHandle GevPAUSEFrameReception;
    korvNodeHandle GevPAUSEFrameTransmission;
    korvNodeHandle GevIPConfigurationStatus;
    korvNodeHandle GevDiscoveryAckDelay;
    korvNodeHandle GevGVCPExtendedStatusCodesSelector;
    korvNodeHandle GevGVCPExtendedStatusCodes;
    korvNodeHandle GevPrimaryApplicationSwitchoverKey;
    korvNodeHandle GevGVSPExtendedIDMode;
    korvNodeHandle GevPrimaryApplicationSocket;
    korvNodeHandle GevPrimaryApplicationIPAddress;
    korvNodeHandle GevSCCFGPacketResendDestination;
    korvNodeHandle GevSCCFGAllInTransmission;
    korvNodeHandle GevSCZoneCount;
    korvNodeHandle GevSCZoneDirectionAll;
    korvNodeHandle GevSCZoneConfigurationLock;
    korvNodeHandle aPAUSEMACCtrlFramesTransmitted;
    korvNodeHandle aPAUSEMACCtrlFramesReceived;
    korvNodeHandle ClConfiguration;
    korvNodeHandle ClTimeSlotsCount;
    korvNodeHandle CxpLinkConfigurationStatus;
    korvNodeHandle CxpLinkConfigurationPreferred;
    korvNodeHandle CxpLinkConfiguration;
    korvNodeHandle CxpConnectionSelector;
    korvNodeHandle CxpConnectionTestMode;
    korvNodeHandle CxpConnectionTestErrorCount;
    korvNodeHandle CxpConnectionTestPacketCount;
    korvNodeHandle CxpPoCxpAuto;
    korvNodeHandle CxpPoCxpTurnOff;
    korvNodeHandle CxpPoCxpTripReset;
    korvNodeHandle CxpPoCxpStatus;
} zephraCameraNodes;

/* The camera's transport-layer device node map: 35 node handles, 280 bytes. */
typedef struct _zephraTLDeviceNodes {
    korvNodeHandle DeviceID;
    korvNodeHandle DeviceSerialNumber;
    korvNodeHandle DeviceVendorName;
    korvNodeHandle DeviceModelName;
    korvNodeHandle DeviceType;
    korvNodeHandle DeviceDisplayName;
    korvNodeHandle DeviceAccessStatus;
    korvNodeHandle DeviceVersion;
    korvNodeHandle DeviceUserID;
    korvNodeHandle DeviceDriverVersion;
    korvNodeHandle DeviceIsUpdater;
    korvNodeHandle GevCCP;
    korvNodeHandle GUIXMLLocation;
    korvNodeHandle GUIXMLPath;
    korvNodeHandle GenICamXMLLocation;
    korvNodeHandle GenICamXMLPath;
    korvNodeHandle GevDeviceIPAddress;
    korvNodeHandle GevDeviceSubnetMask;
    korvNodeHandle GevDeviceMACAddress;
    korvNodeHandle GevDeviceGateway;
    korvNodeHandle DeviceLinkSpeed;
    korvNodeHandle GevVersionMajor;
    korvNodeHandle GevVersionMinor;
    korvNodeHandle GevDeviceModeIsBigEndian;
    korvNodeHandle GevDeviceReadAndWriteTimeout;
    korvNodeHandle GevDeviceMaximumRetryCount;
    korvNodeHandle GevDevicePort;
    korvNodeHandle GevDeviceDiscoverMaximumPacketSize;
    korvNodeHandle GevDeviceMaximumPacketSize;
    korvNodeHandle GevDeviceIsWrongSubnet;
    korvNodeHandle DeviceMulticastMonitorMode;
    korvNodeHandle DeviceEndianessMechanism;
    korvNodeHandle DeviceInstanceId;
    korvNodeHandle DeviceCurrentSpeed;
    korvNodeHandle DeviceU3VProtocol;
} zephraTLDeviceNodes;

/* The camera's transport-layer stream node map: 23 node handles, 184 bytes. */
typedef struct _zephraTLStreamNodes {
    korvNodeHandle StreamID;
    korvNodeHandle StreamType;
    korvNodeHandle StreamTotalBufferCount;
    korvNodeHandle StreamDefaultBufferCount;
    korvNodeHandle StreamDefaultBufferCountMax;
    korvNodeHandle StreamDefaultBufferCountMode;
    korvNodeHandle StreamBufferCountManual;
    korvNodeHandle StreamBufferCountResult;
    korvNodeHandle StreamBufferCountMax;
    korvNodeHandle StreamBufferCountMode;
    korvNodeHandle StreamBufferHandlingMode;
    korvNodeHandle StreamCRCCheckEnable;
    korvNodeHandle GevPacketResendMode;
    korvNodeHandle GevMaximumNumberResendRequests;
    korvNodeHandle GevPacketResendTimeout;
    korvNodeHandle GevMaximumNumberResendBuffers;
    korvNodeHandle GevTotalPacketCount;
    korvNodeHandle GevFailedPacketCount;
    korvNodeHandle GevResendPacketCount;
    korvNodeHandle StreamFailedBufferCount;
    korvNodeHandle StreamBufferUnderrunCount;
    korvNodeHandle GevResendRequestCount;
    korvNodeHandle StreamBlockTransferSize;
} zephraTLStreamNodes;

/* An interface's transport-layer node map: 33 node handles, 264 bytes. */
typedef struct _zephraTLInterfaceNodes {
    korvNodeHandle InterfaceID;
    korvNodeHandle InterfaceDisplayName;
    korvNodeHandle InterfaceType;
    korvNodeHandle GevInterfaceGateway;
    korvNodeHandle GevInterfaceMACAddress;
    korvNodeHandle GevInterfaceIPAddress;
    korvNodeHandle GevInterfaceSubnetMask;
    korvNodeHandle POEStatus;
    korvNodeHandle GevActionDeviceKey;
    korvNodeHandle GevActionGroupKey;
    korvNodeHandle GevActionGroupMask;
    korvNodeHandle GevActionTime;
    korvNodeHandle ActionCommand;
    korvNodeHandle DeviceUnlock;
    korvNodeHandle DeviceUpdateList;
    korvNodeHandle DeviceCount;
    korvNodeHandle DeviceSelector;
    korvNodeHandle DeviceID;
    korvNodeHandle DeviceVendorName;
    korvNodeHandle DeviceModelName;
    korvNodeHandle DeviceAccessStatus;
    korvNodeHandle GevDeviceIPAddress;
    korvNodeHandle GevDeviceSubnetMask;
    korvNodeHandle GevDeviceMACAddress;
    korvNodeHandle AutoForceIP;
    korvNodeHandle IncompatibleDeviceCount;
    korvNodeHandle IncompatibleDeviceSelector;
    korvNodeHandle IncompatibleDeviceID;
    korvNodeHandle IncompatibleDeviceVendorName;
    korvNodeHandle IncompatibleDeviceModelName;
    korvNodeHandle IncompatibleGevDeviceIPAddress;
    korvNodeHandle IncompatibleGevDeviceSubnetMask;
    korvNodeHandle IncompatibleGevDeviceMACAddress;
} zephraTLInterfaceNodes;

/*
 * Device-independent values of the entries of enumeration features: <Feature>_<Entry>, numbered
 * 0, 1, 2 ... whatever integer values a device gives its entries. korvEnumerationSetEnumValue
 * takes them; korvEnumerationEntryGetEnumValue gives them back.
 */

typedef enum _korvLUTSelectorEnums {
    LUTSelector_LUT1 = 0
} korvLUTSelectorEnums;

typedef enum _korvExposureModeEnums {
    ExposureMode_Timed = 0,
    ExposureMode_TriggerWidth = 1
} korvExposureModeEnums;

typedef enum _korvAcquisitionModeEnums {
    AcquisitionMode_Continuous = 0,
    AcquisitionMode_SingleFrame = 1,
    AcquisitionMode_MultiFrame = 2
} korvAcquisitionModeEnums;

typedef enum _korvTriggerSourceEnums {
    TriggerSource_Software = 0,
    TriggerSource_Line0 = 1,
    TriggerSource_Line1 = 2,
    TriggerSource_Line2 = 3,
    TriggerSource_Line3 = 4,
    TriggerSource_UserOutput0 = 5,
    TriggerSource_UserOutput1 = 6,
    TriggerSource_UserOutput2 = 7,
    TriggerSource_UserOutput3 = 8,
    TriggerSource_Counter0Start = 9,
    TriggerSource_Counter1Start = 10,
    TriggerSource_Counter0End = 11,
    TriggerSource_Counter1End = 12,
    TriggerSource_LogicBlock0 = 13,
    TriggerSource_LogicBlock1 = 14,
    TriggerSource_Action0 = 15
} korvTriggerSourceEnums;

typedef enum _korvTriggerActivationEnums {
    TriggerActivation_LevelLow = 0,
    TriggerActivation_LevelHigh = 1,
    TriggerActivation_FallingEdge = 2,
    TriggerActivation_RisingEdge = 3,
    TriggerActivation_AnyEdge = 4
} korvTriggerActivationEnums;

typedef enum _korvSensorShutterModeEnums {
    SensorShutterMode_Global = 0,
    SensorShutterMode_Rolling = 1,
    SensorShutterMode_GlobalReset = 2
} korvSensorShutterModeEnums;

typedef enum _korvTriggerModeEnums {
    TriggerMode_Off = 0,
    TriggerMode_On = 1
} korvTriggerModeEnums;

typedef enum _korvTriggerOverlapEnums {
    TriggerOverlap_Off = 0,
    TriggerOverlap_ReadOut = 1,
    TriggerOverlap_PreviousFrame = 2
} korvTriggerOverlapEnums;

typedef enum _korvTriggerSelectorEnums {
    TriggerSelector_AcquisitionStart = 0,
    TriggerSelector_FrameStart = 1,
    TriggerSelector_FrameBurstStart = 2
} korvTriggerSelectorEnums;

typedef enum _korvExposureAutoEnums {
    ExposureAuto_Off = 0,
    ExposureAuto_Once = 1,
    ExposureAuto_Continuous = 2
} korvExposureAutoEnums;

typedef enum _korvEventSelectorEnums {
    EventSelector_Error = 0,
    EventSelector_ExposureEnd = 1,
    EventSelector_SerialPortReceive = 2
} korvEventSelectorEnums;

typedef enum _korvEventNotificationEnums {
    EventNotification_On = 0,
    EventNotification_Off = 1
} korvEventNotificationEnums;

typedef enum _korvLogicBlockSelectorEnums {
    LogicBlockSelector_LogicBlock0 = 0,
    LogicBlockSelector_LogicBlock1 = 1
} korvLogicBlockSelectorEnums;

typedef enum _korvLogicBlockLUTInputActivationEnums {
    LogicBlockLUTInputActivation_LevelLow = 0,
    LogicBlockLUTInputActivation_LevelHigh = 1,
    LogicBlockLUTInputActivation_FallingEdge = 2,
    LogicBlockLUTInputActivation_RisingEdge = 3,
    LogicBlockLUTInputActivation_AnyEdge = 4
} korvLogicBlockLUTInputActivationEnums;

typedef enum _korvLogicBlockLUTInputSelectorEnums {
    LogicBlockLUTInputSelector_Input0 = 0,
    LogicBlockLUTInputSelector_Input1 = 1,
    LogicBlockLUTInputSelector_Input2 = 2,
    LogicBlockLUTInputSelector_Input3 = 3
} korvLogicBlockLUTInputSelectorEnums;

typedef enum _korvLogicBlockLUTInputSourceEnums {
    LogicBlockLUTInputSource_Zero = 0,
    LogicBlockLUTInputSource_Line0 = 1,
    LogicBlockLUTInputSource_Line1 = 2,
    LogicBlockLUTInputSource_Line2 = 3,
    LogicBlockLUTInputSource_Line3 = 4,
    LogicBlockLUTInputSource_UserOutput0 = 5,
    LogicBlockLUTInputSource_UserOutput1 = 6,
    LogicBlockLUTInputSource_UserOutput2 = 7,
    LogicBlockLUTInputSource_UserOutput3 = 8,
    LogicBlockLUTInputSource_Counter0Start = 9,
    LogicBlockLUTInputSource_Counter1Start = 10,
    LogicBlockLUTInputSource_Counter0End = 11,
    LogicBlockLUTInputSource_Counter1End = 12,
    LogicBlockLUTInputSource_LogicBlock0 = 13,
    LogicBlockLUTInputSource_LogicBlock1 = 14,
    LogicBlockLUTInputSource_ExposureStart = 15,
    LogicBlockLUTInputSource_ExposureEnd = 16,
    LogicBlockLUTInputSource_FrameTriggerWait = 17,
    LogicBlockLUTInputSource_AcquisitionActive = 18
} korvLogicBlockLUTInputSourceEnums;

typedef enum _korvLogicBlockLUTSelectorEnums {
    LogicBlockLUTSelector_Value = 0,
    LogicBlockLUTSelector_Enable = 1
} korvLogicBlockLUTSelectorEnums;

typedef enum _korvColorTransformationSelectorEnums {
    ColorTransformationSelector_RGBtoRGB = 0,
    ColorTransformationSelector_RGBtoYUV = 1
} korvColorTransformationSelectorEnums;

typedef enum _korvRgbTransformLightSourceEnums {
    RgbTransformLightSource_General = 0,
    RgbTransformLightSource_Tungsten2800K = 1,
    RgbTransformLightSource_WarmFluorescent3000K = 2,
    RgbTransformLightSource_CoolFluorescent4000K = 3,
    RgbTransformLightSource_Daylight5000K = 4,
    RgbTransformLightSource_Cloudy6500K = 5,
    RgbTransformLightSource_Shade8000K = 6,
    RgbTransformLightSource_Custom = 7
} korvRgbTransformLightSourceEnums;

typedef enum _korvColorTransformationValueSelectorEnums {
    ColorTransformationValueSelector_Gain00 = 0,
    ColorTransformationValueSelector_Gain01 = 1,
    ColorTransformationValueSelector_Gain02 = 2,
    ColorTransformationValueSelector_Gain10 = 3,
    ColorTransformationValueSelector_Gain11 = 4,
    ColorTransformationValueSelector_Gain12 = 5,
    ColorTransformationValueSelector_Gain20 = 6,
    ColorTransformationValueSelector_Gain21 = 7,
    ColorTransformationValueSelector_Gain22 = 8,
    ColorTransformationValueSelector_Offset0 = 9,
    ColorTransformationValueSelector_Offset1 = 10,
    ColorTransformationValueSelector_Offset2 = 11
} korvColorTransformationValueSelectorEnums;

typedef enum _korvDeviceRegistersEndiannessEnums {
    DeviceRegistersEndianness_Little = 0,
    DeviceRegistersEndianness_Big = 1
} korvDeviceRegistersEndiannessEnums;

typedef enum _korvDeviceScanTypeEnums {
    DeviceScanType_Areascan = 0
} korvDeviceScanTypeEnums;

typedef enum _korvDeviceCharacterSetEnums {
    DeviceCharacterSet_UTF8 = 0,
    DeviceCharacterSet_ASCII = 1
} korvDeviceCharacterSetEnums;

typedef enum _korvDeviceTLTypeEnums {
    DeviceTLType_GigEVision = 0,
    DeviceTLType_CameraLink = 1,
    DeviceTLType_CameraLinkHS = 2,
    DeviceTLType_CoaXPress = 3,
    DeviceTLType_USB3Vision = 4,
    DeviceTLType_Custom = 5
} korvDeviceTLTypeEnums;

typedef enum _korvDevicePowerSupplySelectorEnums {
    DevicePowerSupplySelector_External = 0
} korvDevicePowerSupplySelectorEnums;

typedef enum _korvDeviceTemperatureSelectorEnums {
    DeviceTemperatureSelector_Sensor = 0
} korvDeviceTemperatureSelectorEnums;

typedef enum _korvDeviceIndicatorModeEnums {
    DeviceIndicatorMode_Inactive = 0,
    DeviceIndicatorMode_Active = 1,
    DeviceIndicatorMode_ErrorStatus = 2
} korvDeviceIndicatorModeEnums;

typedef enum _korvAutoExposureControlPriorityEnums {
    AutoExposureControlPriority_Gain = 0,
    AutoExposureControlPriority_ExposureTime = 1
} korvAutoExposureControlPriorityEnums;

typedef enum _korvAutoExposureMeteringModeEnums {
    AutoExposureMeteringMode_Average = 0,
    AutoExposureMeteringMode_Spot = 1,
    AutoExposureMeteringMode_Partial = 2,
    AutoExposureMeteringMode_CenterWeighted = 3,
    AutoExposureMeteringMode_HistgramPeak = 4
} korvAutoExposureMeteringModeEnums;

typedef enum _korvBalanceWhiteAutoProfileEnums {
    BalanceWhiteAutoProfile_Indoor = 0,
    BalanceWhiteAutoProfile_Outdoor = 1
} korvBalanceWhiteAutoProfileEnums;

typedef enum _korvAutoAlgorithmSelectorEnums {
    AutoAlgorithmSelector_Awb = 0,
    AutoAlgorithmSelector_Ae = 1
} korvAutoAlgorithmSelectorEnums;

typedef enum _korvAutoExposureTargetGreyValueAutoEnums {
    AutoExposureTargetGreyValueAuto_Off = 0,
    AutoExposureTargetGreyValueAuto_Continuous = 1
} korvAutoExposureTargetGreyValueAutoEnums;

typedef enum _korvAutoExposureLightingModeEnums {
    AutoExposureLightingMode_AutoDetect = 0,
    AutoExposureLightingMode_Backlight = 1,
    AutoExposureLightingMode_Frontlight = 2,
    AutoExposureLightingMode_Normal = 3
} korvAutoExposureLightingModeEnums;

typedef enum _korvGevIEEE1588StatusEnums {
    GevIEEE1588Status_Initializing = 0,
    GevIEEE1588Status_Faulty = 1,
    GevIEEE1588Status_Disabled = 2,
    GevIEEE1588Status_Listening = 3,
    GevIEEE1588Status_PreMaster = 4,
    GevIEEE1588Status_Master = 5,
    GevIEEE1588Status_Passive = 6,
    GevIEEE1588Status_Uncalibrated = 7,
    GevIEEE1588Status_Slave = 8
} korvGevIEEE1588StatusEnums;

typedef enum _korvGevIEEE1588ModeEnums {
    GevIEEE1588Mode_Auto = 0,
    GevIEEE1588Mode_SlaveOnly = 1
} korvGevIEEE1588ModeEnums;

typedef enum _korvGevIEEE1588ClockAccuracyEnums {
    GevIEEE1588ClockAccuracy_Unknown = 0
} korvGevIEEE1588ClockAccuracyEnums;

typedef enum _korvGevCCPEnums {
    GevCCP_OpenAccess = 0,
    GevCCP_ExclusiveAccess = 1,
    GevCCP_ControlAccess = 2
} korvGevCCPEnums;

typedef enum _korvGevSupportedOptionSelectorEnums {
    GevSupportedOptionSelector_UserDefinedName = 0,
    GevSupportedOptionSelector_SerialNumber = 1,
    GevSupportedOptionSelector_HeartbeatDisable = 2,
    GevSupportedOptionSelector_LinkSpeed = 3,
    GevSupportedOptionSelector_CCPApplicationSocket = 4,
    GevSupportedOptionSelector_ManifestTable = 5,
    GevSupportedOptionSelector_TestData = 6,
    GevSupportedOptionSelector_DiscoveryAckDelay = 7,
    GevSupportedOptionSelector_DiscoveryAckDelayWritable = 8,
    GevSupportedOptionSelector_ExtendedStatusCodes = 9,
    GevSupportedOptionSelector_Action = 10,
    GevSupportedOptionSelector_PendingAck = 11,
    GevSupportedOptionSelector_EventData = 12,
    GevSupportedOptionSelector_Event = 13,
    GevSupportedOptionSelector_PacketResend = 14,
    GevSupportedOptionSelector_WriteMem = 15,
    GevSupportedOptionSelector_CommandsConcatenation = 16,
    GevSupportedOptionSelector_IPConfigurationLLA = 17,
    GevSupportedOptionSelector_IPConfigurationDHCP = 18,
    GevSupportedOptionSelector_IPConfigurationPersistentIP = 19,
    GevSupportedOptionSelector_StreamChannelSourceSocket = 20,
    GevSupportedOptionSelector_MessageChannelSourceSocket = 21
} korvGevSupportedOptionSelectorEnums;

typedef enum _korvBlackLevelSelectorEnums {
    BlackLevelSelector_All = 0,
    BlackLevelSelector_Analog = 1,
    BlackLevelSelector_Digital = 2
} korvBlackLevelSelectorEnums;

typedef enum _korvBalanceWhiteAutoEnums {
    BalanceWhiteAuto_Off = 0,
    BalanceWhiteAuto_Once = 1,
    BalanceWhiteAuto_Continuous = 2
} korvBalanceWhiteAutoEnums;

typedef enum _korvGainAutoEnums {
    GainAuto_Off = 0,
    GainAuto_Once = 1,
    GainAuto_Continuous = 2
} korvGainAutoEnums;

typedef enum _korvBalanceRatioSelectorEnums {
    BalanceRatioSelector_Red = 0,
    BalanceRatioSelector_Blue = 1
} korvBalanceRatioSelectorEnums;

typedef enum _korvGainSelectorEnums {
    GainSelector_All = 0
} korvGainSelectorEnums;

typedef enum _korvDefectCorrectionModeEnums {
    DefectCorrectionMode_Average = 0,
    DefectCorrectionMode_Highlight = 1,
    DefectCorrectionMode_Zero = 2
} korvDefectCorrectionModeEnums;

typedef enum _korvUserSetSelectorEnums {
    UserSetSelector_Default = 0,
    UserSetSelector_UserSet0 = 1,
    UserSetSelector_UserSet1 = 2
} korvUserSetSelectorEnums;

typedef enum _korvUserSetDefaultEnums {
    UserSetDefault_Default = 0,
    UserSetDefault_UserSet0 = 1,
    UserSetDefault_UserSet1 = 2
} korvUserSetDefaultEnums;

typedef enum _korvSerialPortBaudRateEnums {
    SerialPortBaudRate_Baud300 = 0,
    SerialPortBaudRate_Baud600 = 1,
    SerialPortBaudRate_Baud1200 = 2,
    SerialPortBaudRate_Baud2400 = 3,
    SerialPortBaudRate_Baud4800 = 4,
    SerialPortBaudRate_Baud9600 = 5,
    SerialPortBaudRate_Baud14400 = 6,
    SerialPortBaudRate_Baud19200 = 7,
    SerialPortBaudRate_Baud38400 = 8,
    SerialPortBaudRate_Baud57600 = 9,
    SerialPortBaudRate_Baud115200 = 10,
    SerialPortBaudRate_Baud230400 = 11,
    SerialPortBaudRate_Baud460800 = 12,
    SerialPortBaudRate_Baud921600 = 13
} korvSerialPortBaudRateEnums;

typedef enum _korvSerialPortParityEnums {
    SerialPortParity_None = 0,
    SerialPortParity_Odd = 1,
    SerialPortParity_Even = 2,
    SerialPortParity_Mark = 3,
    SerialPortParity_Space = 4
} korvSerialPortParityEnums;

typedef enum _korvSerialPortSelectorEnums {
    SerialPortSelector_SerialPort0 = 0
} korvSerialPortSelectorEnums;

typedef enum _korvSerialPortStopBitsEnums {
    SerialPortStopBits_Bits1 = 0,
    SerialPortStopBits_Bits1AndAHalf = 1,
    SerialPortStopBits_Bits2 = 2
} korvSerialPortStopBitsEnums;

typedef enum _korvSerialPortSourceEnums {
    SerialPortSource_Line0 = 0,
    SerialPortSource_Line1 = 1,
    SerialPortSource_Line2 = 2,
    SerialPortSource_Line3 = 3,
    SerialPortSource_Off = 4
} korvSerialPortSourceEnums;

typedef enum _korvSequencerModeEnums {
    SequencerMode_Off = 0,
    SequencerMode_On = 1
} korvSequencerModeEnums;

typedef enum _korvSequencerConfigurationValidEnums {
    SequencerConfigurationValid_No = 0,
    SequencerConfigurationValid_Yes = 1
} korvSequencerConfigurationValidEnums;

typedef enum _korvSequencerSetValidEnums {
    SequencerSetValid_No = 0,
    SequencerSetValid_Yes = 1
} korvSequencerSetValidEnums;

typedef enum _korvSequencerTriggerActivationEnums {
    SequencerTriggerActivation_RisingEdge = 0,
    SequencerTriggerActivation_FallingEdge = 1,
    SequencerTriggerActivation_AnyEdge = 2,
    SequencerTriggerActivation_LevelHigh = 3,
    SequencerTriggerActivation_LevelLow = 4
} korvSequencerTriggerActivationEnums;

typedef enum _korvSequencerConfigurationModeEnums {
    SequencerConfigurationMode_Off = 0,
    SequencerConfigurationMode_On = 1
} korvSequencerConfigurationModeEnums;

typedef enum _korvSequencerTriggerSourceEnums {
    SequencerTriggerSource_Off = 0,
    SequencerTriggerSource_FrameStart = 1
} korvSequencerTriggerSourceEnums;

typedef enum _korvTransferQueueModeEnums {
    TransferQueueMode_FirstInFirstOut = 0
} korvTransferQueueModeEnums;

typedef enum _korvTransferOperationModeEnums {
    TransferOperationMode_Continuous = 0,
    TransferOperationMode_MultiBlock = 1
} korvTransferOperationModeEnums;

typedef enum _korvTransferControlModeEnums {
    TransferControlMode_Basic = 0,
    TransferControlMode_Automatic = 1,
    TransferControlMode_UserControlled = 2
} korvTransferControlModeEnums;

typedef enum _korvChunkGainSelectorEnums {
    ChunkGainSelector_All = 0,
    ChunkGainSelector_Red = 1,
    ChunkGainSelector_Green = 2,
    ChunkGainSelector_Blue = 3
} korvChunkGainSelectorEnums;

typedef enum _korvChunkSelectorEnums {
    ChunkSelector_Image = 0,
    ChunkSelector_CRC = 1,
    ChunkSelector_FrameID = 2,
    ChunkSelector_OffsetX = 3,
    ChunkSelector_OffsetY = 4,
    ChunkSelector_Width = 5,
    ChunkSelector_Height = 6,
    ChunkSelector_ExposureTime = 7,
    ChunkSelector_Gain = 8,
    ChunkSelector_BlackLevel = 9,
    ChunkSelector_PixelFormat = 10,
    ChunkSelector_Timestamp = 11,
    ChunkSelector_SequencerSetActive = 12,
    ChunkSelector_SerialData = 13,
    ChunkSelector_ExposureEndLineStatusAll = 14
} korvChunkSelectorEnums;

typedef enum _korvChunkBlackLevelSelectorEnums {
    ChunkBlackLevelSelector_All = 0
} korvChunkBlackLevelSelectorEnums;

typedef enum _korvChunkPixelFormatEnums {
    ChunkPixelFormat_Mono8 = 0,
    ChunkPixelFormat_Mono12Packed = 1,
    ChunkPixelFormat_Mono16 = 2,
    ChunkPixelFormat_RGB8Packed = 3,
    ChunkPixelFormat_YUV422Packed = 4,
    ChunkPixelFormat_BayerGR8 = 5,
    ChunkPixelFormat_BayerRG8 = 6,
    ChunkPixelFormat_BayerGB8 = 7,
    ChunkPixelFormat_BayerBG8 = 8,
    ChunkPixelFormat_YCbCr601_422_8_CbYCrY = 9
} korvChunkPixelFormatEnums;

typedef enum _korvFileOperationStatusEnums {
    FileOperationStatus_Success = 0,
    FileOperationStatus_Failure = 1,
    FileOperationStatus_Overflow = 2
} korvFileOperationStatusEnums;

typedef enum _korvFileOpenModeEnums {
    FileOpenMode_Read = 0,
    FileOpenMode_Write = 1,
    FileOpenMode_ReadWrite = 2
} korvFileOpenModeEnums;

typedef enum _korvFileOperationSelectorEnums {
    FileOperationSelector_Open = 0,
    FileOperationSelector_Close = 1,
    FileOperationSelector_Read = 2,
    FileOperationSelector_Write = 3,
    FileOperationSelector_Delete = 4
} korvFileOperationSelectorEnums;

typedef enum _korvFileSelectorEnums {
    FileSelector_UserSetDefault = 0,
    FileSelector_UserSet0 = 1,
    FileSelector_UserSet1 = 2,
    FileSelector_UserFile1 = 3,
    FileSelector_SerialPort0 = 4
} korvFileSelectorEnums;

typedef enum _korvBinningSelectorEnums {
    BinningSelector_All = 0,
    BinningSelector_Sensor = 1,
    BinningSelector_ISP = 2
} korvBinningSelectorEnums;

typedef enum _korvTestPatternGeneratorSelectorEnums {
    TestPatternGeneratorSelector_Sensor = 0,
    TestPatternGeneratorSelector_PipelineStart = 1
} korvTestPatternGeneratorSelectorEnums;

typedef enum _korvTestPatternEnums {
    TestPattern_Off = 0,
    TestPattern_Increment = 1,
    TestPattern_SensorTestPattern = 2
} korvTestPatternEnums;

typedef enum _korvPixelColorFilterEnums {
    PixelColorFilter_None = 0,
    PixelColorFilter_BayerRG = 1,
    PixelColorFilter_BayerGB = 2,
    PixelColorFilter_BayerGR = 3,
    PixelColorFilter_BayerBG = 4
} korvPixelColorFilterEnums;

typedef enum _korvAdcBitDepthEnums {
    AdcBitDepth_Bit8 = 0,
    AdcBitDepth_Bit10 = 1,
    AdcBitDepth_Bit12 = 2,
    AdcBitDepth_Bit14 = 3
} korvAdcBitDepthEnums;

typedef enum _korvDecimationHorizontalModeEnums {
    DecimationHorizontalMode_Discard = 0
} korvDecimationHorizontalModeEnums;

typedef enum _korvBinningVerticalModeEnums {
    BinningVerticalMode_Sum = 0,
    BinningVerticalMode_Average = 1
} korvBinningVerticalModeEnums;

typedef enum _korvPixelSizeEnums {
    PixelSize_Bpp1 = 0,
    PixelSize_Bpp2 = 1,
    PixelSize_Bpp4 = 2,
    PixelSize_Bpp8 = 3,
    PixelSize_Bpp10 = 4,
    PixelSize_Bpp12 = 5,
    PixelSize_Bpp14 = 6,
    PixelSize_Bpp16 = 7,
    PixelSize_Bpp20 = 8,
    PixelSize_Bpp24 = 9,
    PixelSize_Bpp30 = 10,
    PixelSize_Bpp32 = 11,
    PixelSize_Bpp36 = 12,
    PixelSize_Bpp48 = 13,
    PixelSize_Bpp64 = 14,
    PixelSize_Bpp96 = 15
} korvPixelSizeEnums;

typedef enum _korvDecimationSelectorEnums {
    DecimationSelector_All = 0,
    DecimationSelector_Sensor = 1
} korvDecimationSelectorEnums;

typedef enum _korvImageCompressionModeEnums {
    ImageCompressionMode_Off = 0,
    ImageCompressionMode_Lossless = 1
} korvImageCompressionModeEnums;

typedef enum _korvBinningHorizontalModeEnums {
    BinningHorizontalMode_Sum = 0,
    BinningHorizontalMode_Average = 1
} korvBinningHorizontalModeEnums;

/* PixelFormat: korvPixelFormatEnums, with the images above. */

typedef enum _korvDecimationVerticalModeEnums {
    DecimationVerticalMode_Discard = 0
} korvDecimationVerticalModeEnums;

typedef enum _korvLineModeEnums {
    LineMode_Input = 0,
    LineMode_Output = 1
} korvLineModeEnums;

typedef enum _korvLineSourceEnums {
    LineSource_Off = 0,
    LineSource_Line0 = 1,
    LineSource_Line1 = 2,
    LineSource_Line2 = 3,
    LineSource_Line3 = 4,
    LineSource_UserOutput0 = 5,
    LineSource_UserOutput1 = 6,
    LineSource_UserOutput2 = 7,
    LineSource_UserOutput3 = 8,
    LineSource_Counter0Active = 9,
    LineSource_Counter1Active = 10,
    LineSource_LogicBlock0 = 11,
    LineSource_LogicBlock1 = 12,
    LineSource_ExposureActive = 13,
    LineSource_FrameTriggerWait = 14,
    LineSource_SerialPort0 = 15,
    LineSource_PPSSignal = 16,
    LineSource_AllPixel = 17,
    LineSource_AnyPixel = 18
} korvLineSourceEnums;

typedef enum _korvLineInputFilterSelectorEnums {
    LineInputFilterSelector_Deglitch = 0,
    LineInputFilterSelector_Debounce = 1
} korvLineInputFilterSelectorEnums;

typedef enum _korvUserOutputSelectorEnums {
    UserOutputSelector_UserOutput0 = 0,
    UserOutputSelector_UserOutput1 = 1,
    UserOutputSelector_UserOutput2 = 2,
    UserOutputSelector_UserOutput3 = 3
} korvUserOutputSelectorEnums;

typedef enum _korvLineFormatEnums {
    LineFormat_NoConnect = 0,
    LineFormat_TriState = 1,
    LineFormat_TTL = 2,
    LineFormat_LVDS = 3,
    LineFormat_RS422 = 4,
    LineFormat_OptoCoupled = 5,
    LineFormat_OpenDrain = 6
} korvLineFormatEnums;

typedef enum _korvLineSelectorEnums {
    LineSelector_Line0 = 0,
    LineSelector_Line1 = 1,
    LineSelector_Line2 = 2,
    LineSelector_Line3 = 3
} korvLineSelectorEnums;

typedef enum _korvExposureActiveModeEnums {
    ExposureActiveMode_Line1 = 0,
    ExposureActiveMode_AnyPixels = 1,
    ExposureActiveMode_AllPixels = 2
} korvExposureActiveModeEnums;

typedef enum _korvCounterTriggerActivationEnums {
    CounterTriggerActivation_LevelLow = 0,
    CounterTriggerActivation_LevelHigh = 1,
    CounterTriggerActivation_FallingEdge = 2,
    CounterTriggerActivation_RisingEdge = 3,
    CounterTriggerActivation_AnyEdge = 4
} korvCounterTriggerActivationEnums;

typedef enum _korvCounterSelectorEnums {
    CounterSelector_Counter0 = 0,
    CounterSelector_Counter1 = 1
} korvCounterSelectorEnums;

typedef enum _korvCounterStatusEnums {
    CounterStatus_CounterIdle = 0,
    CounterStatus_CounterTriggerWait = 1,
    CounterStatus_CounterActive = 2,
    CounterStatus_CounterCompleted = 3,
    CounterStatus_CounterOverflow = 4
} korvCounterStatusEnums;

typedef enum _korvCounterTriggerSourceEnums {
    CounterTriggerSource_Off = 0,
    CounterTriggerSource_Line0 = 1,
    CounterTriggerSource_Line1 = 2,
    CounterTriggerSource_Line2 = 3,
    CounterTriggerSource_Line3 = 4,
    CounterTriggerSource_UserOutput0 = 5,
    CounterTriggerSource_UserOutput1 = 6,
    CounterTriggerSource_UserOutput2 = 7,
    CounterTriggerSource_UserOutput3 = 8,
    CounterTriggerSource_Counter0Start = 9,
    CounterTriggerSource_Counter1Start = 10,
    CounterTriggerSource_Counter0End = 11,
    CounterTriggerSource_Counter1End = 12,
    CounterTriggerSource_LogicBlock0 = 13,
    CounterTriggerSource_LogicBlock1 = 14,
    CounterTriggerSource_ExposureStart = 15,
    CounterTriggerSource_ExposureEnd = 16,
    CounterTriggerSource_FrameTriggerWait = 17
} korvCounterTriggerSourceEnums;

typedef enum _korvCounterResetSourceEnums {
    CounterResetSource_Off = 0,
    CounterResetSource_Line0 = 1,
    CounterResetSource_Line1 = 2,
    CounterResetSource_Line2 = 3,
    CounterResetSource_Line3 = 4,
    CounterResetSource_UserOutput0 = 5,
    CounterResetSource_UserOutput1 = 6,
    CounterResetSource_UserOutput2 = 7,
    CounterResetSource_UserOutput3 = 8,
    CounterResetSource_Counter0Start = 9,
    CounterResetSource_Counter1Start = 10,
    CounterResetSource_Counter0End = 11,
    CounterResetSource_Counter1End = 12,
    CounterResetSource_LogicBlock0 = 13,
    CounterResetSource_LogicBlock1 = 14,
    CounterResetSource_ExposureStart = 15,
    CounterResetSource_ExposureEnd = 16,
    CounterResetSource_FrameTriggerWait = 17
} korvCounterResetSourceEnums;

typedef enum _korvCounterEventSourceEnums {
    CounterEventSource_Off = 0,
    CounterEventSource_MHzTick = 1,
    CounterEventSource_Line0 = 2,
    CounterEventSource_Line1 = 3,
    CounterEventSource_Line2 = 4,
    CounterEventSource_Line3 = 5,
    CounterEventSource_UserOutput0 = 6,
    CounterEventSource_UserOutput1 = 7,
    CounterEventSource_UserOutput2 = 8,
    CounterEventSource_UserOutput3 = 9,
    CounterEventSource_Counter0Start = 10,
    CounterEventSource_Counter1Start = 11,
    CounterEventSource_Counter0End = 12,
    CounterEventSource_Counter1End = 13,
    CounterEventSource_LogicBlock0 = 14,
    CounterEventSource_LogicBlock1 = 15,
    CounterEventSource_ExposureStart = 16,
    CounterEventSource_ExposureEnd = 17,
    CounterEventSource_FrameTriggerWait = 18
} korvCounterEventSourceEnums;

typedef enum _korvCounterEventActivationEnums {
    CounterEventActivation_LevelLow = 0,
    CounterEventActivation_LevelHigh = 1,
    CounterEventActivation_FallingEdge = 2,
    CounterEventActivation_RisingEdge = 3,
    CounterEventActivation_AnyEdge = 4
} korvCounterEventActivationEnums;

typedef enum _korvCounterResetActivationEnums {
    CounterResetActivation_LevelLow = 0,
    CounterResetActivation_LevelHigh = 1,
    CounterResetActivation_FallingEdge = 2,
    CounterResetActivation_RisingEdge = 3,
    CounterResetActivation_AnyEdge = 4
} korvCounterResetActivationEnums;

typedef enum _korvDeviceTypeEnums {
    DeviceType_Transmitter = 0,
    DeviceType_Receiver = 1,
    DeviceType_Transceiver = 2,
    DeviceType_Peripheral = 3
} korvDeviceTypeEnums;

typedef enum _korvDeviceConnectionStatusEnums {
    DeviceConnectionStatus_Active = 0,
    DeviceConnectionStatus_Inactive = 1
} korvDeviceConnectionStatusEnums;

typedef enum _korvDeviceLinkThroughputLimitModeEnums {
    DeviceLinkThroughputLimitMode_On = 0,
    DeviceLinkThroughputLimitMode_Off = 1
} korvDeviceLinkThroughputLimitModeEnums;

typedef enum _korvDeviceLinkHeartbeatModeEnums {
    DeviceLinkHeartbeatMode_On = 0,
    DeviceLinkHeartbeatMode_Off = 1
} korvDeviceLinkHeartbeatModeEnums;

typedef enum _korvDeviceStreamChannelTypeEnums {
    DeviceStreamChannelType_Transmitter = 0,
    DeviceStreamChannelType_Receiver = 1
} korvDeviceStreamChannelTypeEnums;

typedef enum _korvDeviceStreamChannelEndiannessEnums {
    DeviceStreamChannelEndianness_Big = 0,
    DeviceStreamChannelEndianness_Little = 1
} korvDeviceStreamChannelEndiannessEnums;

typedef enum _korvDeviceClockSelectorEnums {
    DeviceClockSelector_Sensor = 0,
    DeviceClockSelector_SensorDigitization = 1,
    DeviceClockSelector_CameraLink = 2
} korvDeviceClockSelectorEnums;

typedef enum _korvDeviceSerialPortSelectorEnums {
    DeviceSerialPortSelector_CameraLink = 0
} korvDeviceSerialPortSelectorEnums;

typedef enum _korvDeviceSerialPortBaudRateEnums {
    DeviceSerialPortBaudRate_Baud9600 = 0,
    DeviceSerialPortBaudRate_Baud19200 = 1,
    DeviceSerialPortBaudRate_Baud38400 = 2,
    DeviceSerialPortBaudRate_Baud57600 = 3,
    DeviceSerialPortBaudRate_Baud115200 = 4,
    DeviceSerialPortBaudRate_Baud230400 = 5,
    DeviceSerialPortBaudRate_Baud460800 = 6,
    DeviceSerialPortBaudRate_Baud921600 = 7
} korvDeviceSerialPortBaudRateEnums;

typedef enum _korvSensorTapsEnums {
    SensorTaps_One = 0,
    SensorTaps_Two = 1,
    SensorTaps_Three = 2,
    SensorTaps_Four = 3,
    SensorTaps_Eight = 4,
    SensorTaps_Ten = 5
} korvSensorTapsEnums;

typedef enum _korvSensorDigitizationTapsEnums {
    SensorDigitizationTaps_One = 0,
    SensorDigitizationTaps_Two = 1,
    SensorDigitizationTaps_Three = 2,
    SensorDigitizationTaps_Four = 3,
    SensorDigitizationTaps_Eight = 4,
    SensorDigitizationTaps_Ten = 5
} korvSensorDigitizationTapsEnums;

typedef enum _korvRegionSelectorEnums {
    RegionSelector_Region0 = 0,
    RegionSelector_Region1 = 1,
    RegionSelector_Region2 = 2,
    RegionSelector_All = 3
} korvRegionSelectorEnums;

typedef enum _korvRegionModeEnums {
    RegionMode_Off = 0,
    RegionMode_On = 1
} korvRegionModeEnums;

typedef enum _korvRegionDestinationEnums {
    RegionDestination_Stream0 = 0,
    RegionDestination_Stream1 = 1,
    RegionDestination_Stream2 = 2
} korvRegionDestinationEnums;

typedef enum _korvImageComponentSelectorEnums {
    ImageComponentSelector_Intensity = 0,
    ImageComponentSelector_Color = 1,
    ImageComponentSelector_Infrared = 2,
    ImageComponentSelector_Ultraviolet = 3,
    ImageComponentSelector_Range = 4,
    ImageComponentSelector_Disparity = 5,
    ImageComponentSelector_Confidence = 6,
    ImageComponentSelector_Scatter = 7
} korvImageComponentSelectorEnums;

typedef enum _korvPixelFormatInfoSelectorEnums {
    PixelFormatInfoSelector_Mono1p = 0,
    PixelFormatInfoSelector_Mono2p = 1,
    PixelFormatInfoSelector_Mono4p = 2,
    PixelFormatInfoSelector_Mono8 = 3,
    PixelFormatInfoSelector_Mono8s = 4,
    PixelFormatInfoSelector_Mono10 = 5,
    PixelFormatInfoSelector_Mono10p = 6,
    PixelFormatInfoSelector_Mono12 = 7,
    PixelFormatInfoSelector_Mono12p = 8,
    PixelFormatInfoSelector_Mono14 = 9,
    PixelFormatInfoSelector_Mono16 = 10,
    PixelFormatInfoSelector_BayerBG8 = 11,
    PixelFormatInfoSelector_BayerBG10 = 12,
    PixelFormatInfoSelector_BayerBG10p = 13,
    PixelFormatInfoSelector_BayerBG12 = 14,
    PixelFormatInfoSelector_BayerBG12p = 15,
    PixelFormatInfoSelector_BayerBG16 = 16,
    PixelFormatInfoSelector_BayerGB8 = 17,
    PixelFormatInfoSelector_BayerGB10 = 18,
    PixelFormatInfoSelector_BayerGB10p = 19,
    PixelFormatInfoSelector_BayerGB12 = 20,
    PixelFormatInfoSelector_BayerGB12p = 21,
    PixelFormatInfoSelector_BayerGB16 = 22,
    PixelFormatInfoSelector_BayerGR8 = 23,
    PixelFormatInfoSelector_BayerGR10 = 24,
    PixelFormatInfoSelector_BayerGR10p = 25,
    PixelFormatInfoSelector_BayerGR12 = 26,
    PixelFormatInfoSelector_BayerGR12p = 27,
    PixelFormatInfoSelector_BayerGR16 = 28,
    PixelFormatInfoSelector_BayerRG8 = 29,
    PixelFormatInfoSelector_BayerRG10 = 30,
    PixelFormatInfoSelector_BayerRG10p = 31,
    PixelFormatInfoSelector_BayerRG12 = 32,
    PixelFormatInfoSelector_BayerRG12p = 33,
    PixelFormatInfoSelector_BayerRG16 = 34,
    PixelFormatInfoSelector_RGBa8 = 35,
    PixelFormatInfoSelector_RGBa10 = 36,
    PixelFormatInfoSelector_RGBa10p = 37,
    PixelFormatInfoSelector_RGBa12 = 38,
    PixelFormatInfoSelector_RGBa12p = 39,
    PixelFormatInfoSelector_RGBa14 = 40,
    PixelFormatInfoSelector_RGBa16 = 41,
    PixelFormatInfoSelector_RGB8 = 42,
    PixelFormatInfoSelector_RGB8_Planar = 43,
    PixelFormatInfoSelector_RGB10 = 44,
    PixelFormatInfoSelector_RGB10_Planar = 45,
    PixelFormatInfoSelector_RGB10p = 46,
    PixelFormatInfoSelector_RGB10p32 = 47,
    PixelFormatInfoSelector_RGB12 = 48,
    PixelFormatInfoSelector_RGB12_Planar = 49,
    PixelFormatInfoSelector_RGB12p = 50,
    PixelFormatInfoSelector_RGB14 = 51,
    PixelFormatInfoSelector_RGB16 = 52,
    PixelFormatInfoSelector_RGB16_Planar = 53,
    PixelFormatInfoSelector_RGB565p = 54,
    PixelFormatInfoSelector_BGRa8 = 55,
    PixelFormatInfoSelector_BGRa10 = 56,
    PixelFormatInfoSelector_BGRa10p = 57,
    PixelFormatInfoSelector_BGRa12 = 58,
    PixelFormatInfoSelector_BGRa12p = 59,
    PixelFormatInfoSelector_BGRa14 = 60,
    PixelFormatInfoSelector_BGRa16 = 61,
    PixelFormatInfoSelector_BGR8 = 62,
    PixelFormatInfoSelector_BGR10 = 63,
    PixelFormatInfoSelector_BGR10p = 64,
    PixelFormatInfoSelector_BGR12 = 65,
    PixelFormatInfoSelector_BGR12p = 66,
    PixelFormatInfoSelector_BGR14 = 67,
    PixelFormatInfoSelector_BGR16 = 68,
    PixelFormatInfoSelector_BGR565p = 69,
    PixelFormatInfoSelector_R8 = 70,
    PixelFormatInfoSelector_R10 = 71,
    PixelFormatInfoSelector_R12 = 72,
    PixelFormatInfoSelector_R16 = 73,
    PixelFormatInfoSelector_G8 = 74,
    PixelFormatInfoSelector_G10 = 75,
    PixelFormatInfoSelector_G12 = 76,
    PixelFormatInfoSelector_G16 = 77,
    PixelFormatInfoSelector_B8 = 78,
    PixelFormatInfoSelector_B10 = 79,
    PixelFormatInfoSelector_B12 = 80,
    PixelFormatInfoSelector_B16 = 81,
    PixelFormatInfoSelector_Coord3D_ABC8 = 82,
    PixelFormatInfoSelector_Coord3D_ABC8_Planar = 83,
    PixelFormatInfoSelector_Coord3D_ABC10p = 84,
    PixelFormatInfoSelector_Coord3D_ABC10p_Planar = 85,
    PixelFormatInfoSelector_Coord3D_ABC12p = 86,
    PixelFormatInfoSelector_Coord3D_ABC12p_Planar = 87,
    PixelFormatInfoSelector_Coord3D_ABC16 = 88,
    PixelFormatInfoSelector_Coord3D_ABC16_Planar = 89,
    PixelFormatInfoSelector_Coord3D_ABC32f = 90,
    PixelFormatInfoSelector_Coord3D_ABC32f_Planar = 91,
    PixelFormatInfoSelector_Coord3D_AC8 = 92,
    PixelFormatInfoSelector_Coord3D_AC8_Planar = 93,
    PixelFormatInfoSelector_Coord3D_AC10p = 94,
    PixelFormatInfoSelector_Coord3D_AC10p_Planar = 95,
    PixelFormatInfoSelector_Coord3D_AC12p = 96,
    PixelFormatInfoSelector_Coord3D_AC12p_Planar = 97,
    PixelFormatInfoSelector_Coord3D_AC16 = 98,
    PixelFormatInfoSelector_Coord3D_AC16_Planar = 99,
    PixelFormatInfoSelector_Coord3D_AC32f = 100,
    PixelFormatInfoSelector_Coord3D_AC32f_Planar = 101,
    PixelFormatInfoSelector_Coord3D_A8 = 102,
    PixelFormatInfoSelector_Coord3D_A10p = 103,
    PixelFormatInfoSelector_Coord3D_A12p = 104,
    PixelFormatInfoSelector_Coord3D_A16 = 105,
    PixelFormatInfoSelector_Coord3D_A32f = 106,
    PixelFormatInfoSelector_Coord3D_B8 = 107,
    PixelFormatInfoSelector_Coord3D_B10p = 108,
    PixelFormatInfoSelector_Coord3D_B12p = 109,
    PixelFormatInfoSelector_Coord3D_B16 = 110,
    PixelFormatInfoSelector_Coord3D_B32f = 111,
    PixelFormatInfoSelector_Coord3D_C8 = 112,
    PixelFormatInfoSelector_Coord3D_C10p = 113,
    PixelFormatInfoSelector_Coord3D_C12p = 114,
    PixelFormatInfoSelector_Coord3D_C16 = 115,
    PixelFormatInfoSelector_Coord3D_C32f = 116,
    PixelFormatInfoSelector_Confidence1 = 117,
    PixelFormatInfoSelector_Confidence1p = 118,
    PixelFormatInfoSelector_Confidence8 = 119,
    PixelFormatInfoSelector_Confidence16 = 120,
    PixelFormatInfoSelector_Confidence32f = 121,
    PixelFormatInfoSelector_BiColorBGRG8 = 122,
    PixelFormatInfoSelector_BiColorBGRG10 = 123,
    PixelFormatInfoSelector_BiColorBGRG10p = 124,
    PixelFormatInfoSelector_BiColorBGRG12 = 125,
    PixelFormatInfoSelector_BiColorBGRG12p = 126,
    PixelFormatInfoSelector_BiColorRGBG8 = 127,
    PixelFormatInfoSelector_BiColorRGBG10 = 128,
    PixelFormatInfoSelector_BiColorRGBG10p = 129,
    PixelFormatInfoSelector_BiColorRGBG12 = 130,
    PixelFormatInfoSelector_BiColorRGBG12p = 131,
    PixelFormatInfoSelector_SCF1WBWG8 = 132,
    PixelFormatInfoSelector_SCF1WBWG10 = 133,
    PixelFormatInfoSelector_SCF1WBWG10p = 134,
    PixelFormatInfoSelector_SCF1WBWG12 = 135,
    PixelFormatInfoSelector_SCF1WBWG12p = 136,
    PixelFormatInfoSelector_SCF1WBWG14 = 137,
    PixelFormatInfoSelector_SCF1WBWG16 = 138,
    PixelFormatInfoSelector_SCF1WGWB8 = 139,
    PixelFormatInfoSelector_SCF1WGWB10 = 140,
    PixelFormatInfoSelector_SCF1WGWB10p = 141,
    PixelFormatInfoSelector_SCF1WGWB12 = 142,
    PixelFormatInfoSelector_SCF1WGWB12p = 143,
    PixelFormatInfoSelector_SCF1WGWB14 = 144,
    PixelFormatInfoSelector_SCF1WGWB16 = 145,
    PixelFormatInfoSelector_SCF1WGWR8 = 146,
    PixelFormatInfoSelector_SCF1WGWR10 = 147,
    PixelFormatInfoSelector_SCF1WGWR10p = 148,
    PixelFormatInfoSelector_SCF1WGWR12 = 149,
    PixelFormatInfoSelector_SCF1WGWR12p = 150,
    PixelFormatInfoSelector_SCF1WGWR14 = 151,
    PixelFormatInfoSelector_SCF1WGWR16 = 152,
    PixelFormatInfoSelector_SCF1WRWG8 = 153,
    PixelFormatInfoSelector_SCF1WRWG10 = 154,
    PixelFormatInfoSelector_SCF1WRWG10p = 155,
    PixelFormatInfoSelector_SCF1WRWG12 = 156,
    PixelFormatInfoSelector_SCF1WRWG12p = 157,
    PixelFormatInfoSelector_SCF1WRWG14 = 158,
    PixelFormatInfoSelector_SCF1WRWG16 = 159,
    PixelFormatInfoSelector_YCbCr8 = 160,
    PixelFormatInfoSelector_YCbCr8_CbYCr = 161,
    PixelFormatInfoSelector_YCbCr10_CbYCr = 162,
    PixelFormatInfoSelector_YCbCr10p_CbYCr = 163,
    PixelFormatInfoSelector_YCbCr12_CbYCr = 164,
    PixelFormatInfoSelector_YCbCr12p_CbYCr = 165,
    PixelFormatInfoSelector_YCbCr411_8 = 166,
    PixelFormatInfoSelector_YCbCr411_8_CbYYCrYY = 167,
    PixelFormatInfoSelector_YCbCr422_8 = 168,
    PixelFormatInfoSelector_YCbCr422_8_CbYCrY = 169,
    PixelFormatInfoSelector_YCbCr422_10 = 170,
    PixelFormatInfoSelector_YCbCr422_10_CbYCrY = 171,
    PixelFormatInfoSelector_YCbCr422_10p = 172,
    PixelFormatInfoSelector_YCbCr422_10p_CbYCrY = 173,
    PixelFormatInfoSelector_YCbCr422_12 = 174,
    PixelFormatInfoSelector_YCbCr422_12_CbYCrY = 175,
    PixelFormatInfoSelector_YCbCr422_12p = 176,
    PixelFormatInfoSelector_YCbCr422_12p_CbYCrY = 177,
    PixelFormatInfoSelector_YCbCr601_8_CbYCr = 178,
    PixelFormatInfoSelector_YCbCr601_10_CbYCr = 179,
    PixelFormatInfoSelector_YCbCr601_10p_CbYCr = 180,
    PixelFormatInfoSelector_YCbCr601_12_CbYCr = 181,
    PixelFormatInfoSelector_YCbCr601_12p_CbYCr = 182,
    PixelFormatInfoSelector_YCbCr601_411_8_CbYYCrYY = 183,
    PixelFormatInfoSelector_YCbCr601_422_8 = 184,
    PixelFormatInfoSelector_YCbCr601_422_8_CbYCrY = 185,
    PixelFormatInfoSelector_YCbCr601_422_10 = 186,
    PixelFormatInfoSelector_YCbCr601_422_10_CbYCrY = 187,
    PixelFormatInfoSelector_YCbCr601_422_10p = 188,
    PixelFormatInfoSelector_YCbCr601_422_10p_CbYCrY = 189,
    PixelFormatInfoSelector_YCbCr601_422_12 = 190,
    PixelFormatInfoSelector_YCbCr601_422_12_CbYCrY = 191,
    PixelFormatInfoSelector_YCbCr601_422_12p = 192,
    PixelFormatInfoSelector_YCbCr601_422_12p_CbYCrY = 193,
    PixelFormatInfoSelector_YCbCr709_8_CbYCr = 194,
    PixelFormatInfoSelector_YCbCr709_10_CbYCr = 195,
    PixelFormatInfoSelector_YCbCr709_10p_CbYCr = 196,
    PixelFormatInfoSelector_YCbCr709_12_CbYCr = 197,
    PixelFormatInfoSelector_YCbCr709_12p_CbYCr = 198,
    PixelFormatInfoSelector_YCbCr709_411_8_CbYYCrYY = 199,
    PixelFormatInfoSelector_YCbCr709_422_8 = 200,
    PixelFormatInfoSelector_YCbCr709_422_8_CbYCrY = 201,
    PixelFormatInfoSelector_YCbCr709_422_10 = 202,
    PixelFormatInfoSelector_YCbCr709_422_10_CbYCrY = 203,
    PixelFormatInfoSelector_YCbCr709_422_10p = 204,
    PixelFormatInfoSelector_YCbCr709_422_10p_CbYCrY = 205,
    PixelFormatInfoSelector_YCbCr709_422_12 = 206,
    PixelFormatInfoSelector_YCbCr709_422_12_CbYCrY = 207,
    PixelFormatInfoSelector_YCbCr709_422_12p = 208,
    PixelFormatInfoSelector_YCbCr709_422_12p_CbYCrY = 209,
    PixelFormatInfoSelector_YUV8_UYV = 210,
    PixelFormatInfoSelector_YUV411_8_UYYVYY = 211,
    PixelFormatInfoSelector_YUV422_8 = 212,
    PixelFormatInfoSelector_YUV422_8_UYVY = 213,
    PixelFormatInfoSelector_Polarized8 = 214,
    PixelFormatInfoSelector_Polarized10p = 215,
    PixelFormatInfoSelector_Polarized12p = 216,
    PixelFormatInfoSelector_Polarized16 = 217
} korvPixelFormatInfoSelectorEnums;

typedef enum _korvDeinterlacingEnums {
    Deinterlacing_Off = 0,
    Deinterlacing_LineDuplication = 1,
    Deinterlacing_Weave = 2
} korvDeinterlacingEnums;

typedef enum _korvImageCompressionRateOptionEnums {
    ImageCompressionRateOption_FixBitrate = 0,
    ImageCompressionRateOption_FixQuality = 1
} korvImageCompressionRateOptionEnums;

typedef enum _korvImageCompressionJPEGFormatOptionEnums {
    ImageCompressionJPEGFormatOption_Lossless = 0,
    ImageCompressionJPEGFormatOption_BaselineStandard = 1,
    ImageCompressionJPEGFormatOption_BaselineOptimized = 2,
    ImageCompressionJPEGFormatOption_Progressive = 3
} korvImageCompressionJPEGFormatOptionEnums;

typedef enum _korvAcquisitionStatusSelectorEnums {
    AcquisitionStatusSelector_AcquisitionTriggerWait = 0,
    AcquisitionStatusSelector_AcquisitionActive = 1,
    AcquisitionStatusSelector_AcquisitionTransfer = 2,
    AcquisitionStatusSelector_FrameTriggerWait = 3,
    AcquisitionStatusSelector_FrameActive = 4,
    AcquisitionStatusSelector_ExposureActive = 5
} korvAcquisitionStatusSelectorEnums;

typedef enum _korvExposureTimeModeEnums {
    ExposureTimeMode_Common = 0,
    ExposureTimeMode_Individual = 1
} korvExposureTimeModeEnums;

typedef enum _korvExposureTimeSelectorEnums {
    ExposureTimeSelector_Common = 0,
    ExposureTimeSelector_Red = 1,
    ExposureTimeSelector_Green = 2,
    ExposureTimeSelector_Blue = 3,
    ExposureTimeSelector_Cyan = 4,
    ExposureTimeSelector_Magenta = 5,
    ExposureTimeSelector_Yellow = 6,
    ExposureTimeSelector_Infrared = 7,
    ExposureTimeSelector_Ultraviolet = 8,
    ExposureTimeSelector_Stage1 = 9,
    ExposureTimeSelector_Stage2 = 10
} korvExposureTimeSelectorEnums;

typedef enum _korvGainAutoBalanceEnums {
    GainAutoBalance_Off = 0,
    GainAutoBalance_Once = 1,
    GainAutoBalance_Continuous = 2
} korvGainAutoBalanceEnums;

typedef enum _korvBlackLevelAutoEnums {
    BlackLevelAuto_Off = 0,
    BlackLevelAuto_Once = 1,
    BlackLevelAuto_Continuous = 2
} korvBlackLevelAutoEnums;

typedef enum _korvBlackLevelAutoBalanceEnums {
    BlackLevelAutoBalance_Off = 0,
    BlackLevelAutoBalance_Once = 1,
    BlackLevelAutoBalance_Continuous = 2
} korvBlackLevelAutoBalanceEnums;

typedef enum _korvWhiteClipSelectorEnums {
    WhiteClipSelector_All = 0,
    WhiteClipSelector_Red = 1,
    WhiteClipSelector_Green = 2,
    WhiteClipSelector_Blue = 3,
    WhiteClipSelector_Y = 4,
    WhiteClipSelector_U = 5,
    WhiteClipSelector_V = 6,
    WhiteClipSelector_Tap1 = 7,
    WhiteClipSelector_Tap2 = 8
} korvWhiteClipSelectorEnums;

typedef enum _korvTimerSelectorEnums {
    TimerSelector_Timer0 = 0,
    TimerSelector_Timer1 = 1,
    TimerSelector_Timer2 = 2
} korvTimerSelectorEnums;

typedef enum _korvTimerStatusEnums {
    TimerStatus_TimerIdle = 0,
    TimerStatus_TimerTriggerWait = 1,
    TimerStatus_TimerActive = 2,
    TimerStatus_TimerCompleted = 3
} korvTimerStatusEnums;

typedef enum _korvTimerTriggerSourceEnums {
    TimerTriggerSource_Off = 0,
    TimerTriggerSource_AcquisitionTrigger = 1,
    TimerTriggerSource_AcquisitionStart = 2,
    TimerTriggerSource_AcquisitionEnd = 3,
    TimerTriggerSource_FrameTrigger = 4,
    TimerTriggerSource_FrameStart = 5,
    TimerTriggerSource_FrameEnd = 6,
    TimerTriggerSource_FrameBurstStart = 7,
    TimerTriggerSource_FrameBurstEnd = 8,
    TimerTriggerSource_LineTrigger = 9,
    TimerTriggerSource_LineStart = 10,
    TimerTriggerSource_LineEnd = 11,
    TimerTriggerSource_ExposureStart = 12,
    TimerTriggerSource_ExposureEnd = 13,
    TimerTriggerSource_Line0 = 14,
    TimerTriggerSource_Line1 = 15,
    TimerTriggerSource_Line2 = 16,
    TimerTriggerSource_UserOutput0 = 17,
    TimerTriggerSource_UserOutput1 = 18,
    TimerTriggerSource_UserOutput2 = 19,
    TimerTriggerSource_Counter0Start = 20,
    TimerTriggerSource_Counter1Start = 21,
    TimerTriggerSource_Counter2Start = 22,
    TimerTriggerSource_Counter0End = 23,
    TimerTriggerSource_Counter1End = 24,
    TimerTriggerSource_Counter2End = 25,
    TimerTriggerSource_Timer0Start = 26,
    TimerTriggerSource_Timer1Start = 27,
    TimerTriggerSource_Timer2Start = 28,
    TimerTriggerSource_Timer0End = 29,
    TimerTriggerSource_Timer1End = 30,
    TimerTriggerSource_Timer2End = 31,
    TimerTriggerSource_Encoder0 = 32,
    TimerTriggerSource_Encoder1 = 33,
    TimerTriggerSource_Encoder2 = 34,
    TimerTriggerSource_SoftwareSignal0 = 35,
    TimerTriggerSource_SoftwareSignal1 = 36,
    TimerTriggerSource_SoftwareSignal2 = 37,
    TimerTriggerSource_Action0 = 38,
    TimerTriggerSource_Action1 = 39,
    TimerTriggerSource_Action2 = 40,
    TimerTriggerSource_LinkTrigger0 = 41,
    TimerTriggerSource_LinkTrigger1 = 42,
    TimerTriggerSource_LinkTrigger2 = 43
} korvTimerTriggerSourceEnums;

typedef enum _korvTimerTriggerActivationEnums {
    TimerTriggerActivation_RisingEdge = 0,
    TimerTriggerActivation_FallingEdge = 1,
    TimerTriggerActivation_AnyEdge = 2,
    TimerTriggerActivation_LevelHigh = 3,
    TimerTriggerActivation_LevelLow = 4
} korvTimerTriggerActivationEnums;

typedef enum _korvEncoderSelectorEnums {
    EncoderSelector_Encoder0 = 0,
    EncoderSelector_Encoder1 = 1,
    EncoderSelector_Encoder2 = 2
} korvEncoderSelectorEnums;

typedef enum _korvEncoderSourceAEnums {
    EncoderSourceA_Off = 0,
    EncoderSourceA_Line0 = 1,
    EncoderSourceA_Line1 = 2,
    EncoderSourceA_Line2 = 3
} korvEncoderSourceAEnums;

typedef enum _korvEncoderSourceBEnums {
    EncoderSourceB_Off = 0,
    EncoderSourceB_Line0 = 1,
    EncoderSourceB_Line1 = 2,
    EncoderSourceB_Line2 = 3
} korvEncoderSourceBEnums;

typedef enum _korvEncoderModeEnums {
    EncoderMode_FourPhase = 0,
    EncoderMode_HighResolution = 1
} korvEncoderModeEnums;

typedef enum _korvEncoderOutputModeEnums {
    EncoderOutputMode_Off = 0,
    EncoderOutputMode_PositionUp = 1,
    EncoderOutputMode_PositionDown = 2,
    EncoderOutputMode_DirectionUp = 3,
    EncoderOutputMode_DirectionDown = 4,
    EncoderOutputMode_Motion = 5
} korvEncoderOutputModeEnums;

typedef enum _korvEncoderStatusEnums {
    EncoderStatus_EncoderUp = 0,
    EncoderStatus_EncoderDown = 1,
    EncoderStatus_EncoderIdle = 2,
    EncoderStatus_EncoderStatic = 3
} korvEncoderStatusEnums;

typedef enum _korvEncoderResetSourceEnums {
    EncoderResetSource_Off = 0,
    EncoderResetSource_AcquisitionTrigger = 1,
    EncoderResetSource_AcquisitionStart = 2,
    EncoderResetSource_AcquisitionEnd = 3,
    EncoderResetSource_FrameTrigger = 4,
    EncoderResetSource_FrameStart = 5,
    EncoderResetSource_FrameEnd = 6,
    EncoderResetSource_ExposureStart = 7,
    EncoderResetSource_ExposureEnd = 8,
    EncoderResetSource_Line0 = 9,
    EncoderResetSource_Line1 = 10,
    EncoderResetSource_Line2 = 11,
    EncoderResetSource_Counter0Start = 12,
    EncoderResetSource_Counter1Start = 13,
    EncoderResetSource_Counter2Start = 14,
    EncoderResetSource_Counter0End = 15,
    EncoderResetSource_Counter1End = 16,
    EncoderResetSource_Counter2End = 17,
    EncoderResetSource_Timer0Start = 18,
    EncoderResetSource_Timer1Start = 19,
    EncoderResetSource_Timer2Start = 20,
    EncoderResetSource_Timer0End = 21,
    EncoderResetSource_Timer1End = 22,
    EncoderResetSource_Timer2End = 23,
    EncoderResetSource_UserOutput0 = 24,
    EncoderResetSource_UserOutput1 = 25,
    EncoderResetSource_UserOutput2 = 26,
    EncoderResetSource_SoftwareSignal0 = 27,
    EncoderResetSource_SoftwareSignal1 = 28,
    EncoderResetSource_SoftwareSignal2 = 29,
    EncoderResetSource_Action0 = 30,
    EncoderResetSource_Action1 = 31,
    EncoderResetSource_Action2 = 32,
    EncoderResetSource_LinkTrigger0 = 33,
    EncoderResetSource_LinkTrigger1 = 34,
    EncoderResetSource_LinkTrigger2 = 35
} korvEncoderResetSourceEnums;

typedef enum _korvEncoderResetActivationEnums {
    EncoderResetActivation_RisingEdge = 0,
    EncoderResetActivation_FallingEdge = 1,
    EncoderResetActivation_AnyEdge = 2,
    EncoderResetActivation_LevelHigh = 3,
    EncoderResetActivation_LevelLow = 4
} korvEncoderResetActivationEnums;

typedef enum _korvSoftwareSignalSelectorEnums {
    SoftwareSignalSelector_SoftwareSignal0 = 0,
    SoftwareSignalSelector_SoftwareSignal1 = 1,
    SoftwareSignalSelector_SoftwareSignal2 = 2
} korvSoftwareSignalSelectorEnums;

typedef enum _korvActionUnconditionalModeEnums {
    ActionUnconditionalMode_Off = 0,
    ActionUnconditionalMode_On = 1
} korvActionUnconditionalModeEnums;

typedef enum _korvSourceSelectorEnums {
    SourceSelector_Source0 = 0,
    SourceSelector_Source1 = 1,
    SourceSelector_Source2 = 2,
    SourceSelector_All = 3
} korvSourceSelectorEnums;

typedef enum _korvTransferSelectorEnums {
    TransferSelector_Stream0 = 0,
    TransferSelector_Stream1 = 1,
    TransferSelector_Stream2 = 2,
    TransferSelector_All = 3
} korvTransferSelectorEnums;

typedef enum _korvTransferTriggerSelectorEnums {
    TransferTriggerSelector_TransferStart = 0,
    TransferTriggerSelector_TransferStop = 1,
    TransferTriggerSelector_TransferAbort = 2,
    TransferTriggerSelector_TransferPause = 3,
    TransferTriggerSelector_TransferResume = 4,
    TransferTriggerSelector_TransferActive = 5,
    TransferTriggerSelector_TransferBurstStart = 6,
    TransferTriggerSelector_TransferBurstStop = 7
} korvTransferTriggerSelectorEnums;

typedef enum _korvTransferTriggerModeEnums {
    TransferTriggerMode_Off = 0,
    TransferTriggerMode_On = 1
} korvTransferTriggerModeEnums;

typedef enum _korvTransferTriggerSourceEnums {
    TransferTriggerSource_Line0 = 0,
    TransferTriggerSource_Line1 = 1,
    TransferTriggerSource_Line2 = 2,
    TransferTriggerSource_Counter0Start = 3,
    TransferTriggerSource_Counter1Start = 4,
    TransferTriggerSource_Counter2Start = 5,
    TransferTriggerSource_Counter0End = 6,
    TransferTriggerSource_Counter1End = 7,
    TransferTriggerSource_Counter2End = 8,
    TransferTriggerSource_Timer0Start = 9,
    TransferTriggerSource_Timer1Start = 10,
    TransferTriggerSource_Timer2Start = 11,
    TransferTriggerSource_Timer0End = 12,
    TransferTriggerSource_Timer1End = 13,
    TransferTriggerSource_Timer2End = 14,
    TransferTriggerSource_SoftwareSignal0 = 15,
    TransferTriggerSource_SoftwareSignal1 = 16,
    TransferTriggerSource_SoftwareSignal2 = 17,
    TransferTriggerSource_Action0 = 18,
    TransferTriggerSource_Action1 = 19,
    TransferTriggerSource_Action2 = 20
} korvTransferTriggerSourceEnums;

typedef enum _korvTransferTriggerActivationEnums {
    TransferTriggerActivation_RisingEdge = 0,
    TransferTriggerActivation_FallingEdge = 1,
    TransferTriggerActivation_AnyEdge = 2,
    TransferTriggerActivation_LevelHigh = 3,
    TransferTriggerActivation_LevelLow = 4
} korvTransferTriggerActivationEnums;

typedef enum _korvTransferStatusSelectorEnums {
    TransferStatusSelector_Streaming = 0,
    TransferStatusSelector_Paused = 1,
    TransferStatusSelector_Stopping = 2,
    TransferStatusSelector_Stopped = 3,
    TransferStatusSelector_QueueOverflow = 4
} korvTransferStatusSelectorEnums;

typedef enum _korvTransferComponentSelectorEnums {
    TransferComponentSelector_Red = 0,
    TransferComponentSelector_Green = 1,
    TransferComponentSelector_Blue = 2,
    TransferComponentSelector_All = 3
} korvTransferComponentSelectorEnums;

typedef enum _korvScan3dDistanceUnitEnums {
    Scan3dDistanceUnit_Millimeter = 0,
    Scan3dDistanceUnit_Inch = 1
} korvScan3dDistanceUnitEnums;

typedef enum _korvScan3dCoordinateSystemEnums {
    Scan3dCoordinateSystem_Cartesian = 0,
    Scan3dCoordinateSystem_Spherical = 1,
    Scan3dCoordinateSystem_Cylindrical = 2
} korvScan3dCoordinateSystemEnums;

typedef enum _korvScan3dOutputModeEnums {
    Scan3dOutputMode_UncalibratedC = 0,
    Scan3dOutputMode_CalibratedABC_Grid = 1,
    Scan3dOutputMode_CalibratedABC_PointCloud = 2,
    Scan3dOutputMode_CalibratedAC = 3,
    Scan3dOutputMode_CalibratedAC_Linescan = 4,
    Scan3dOutputMode_CalibratedC = 5,
    Scan3dOutputMode_CalibratedC_Linescan = 6,
    Scan3dOutputMode_RectifiedC = 7,
    Scan3dOutputMode_RectifiedC_Linescan = 8,
    Scan3dOutputMode_DisparityC = 9,
    Scan3dOutputMode_DisparityC_Linescan = 10
} korvScan3dOutputModeEnums;

typedef enum _korvScan3dCoordinateSystemReferenceEnums {
    Scan3dCoordinateSystemReference_Anchor = 0,
    Scan3dCoordinateSystemReference_Transformed = 1
} korvScan3dCoordinateSystemReferenceEnums;

typedef enum _korvScan3dCoordinateSelectorEnums {
    Scan3dCoordinateSelector_CoordinateA = 0,
    Scan3dCoordinateSelector_CoordinateB = 1,
    Scan3dCoordinateSelector_CoordinateC = 2
} korvScan3dCoordinateSelectorEnums;

typedef enum _korvScan3dCoordinateTransformSelectorEnums {
    Scan3dCoordinateTransformSelector_RotationX = 0,
    Scan3dCoordinateTransformSelector_RotationY = 1,
    Scan3dCoordinateTransformSelector_RotationZ = 2,
    Scan3dCoordinateTransformSelector_TranslationX = 3,
    Scan3dCoordinateTransformSelector_TranslationY = 4,
    Scan3dCoordinateTransformSelector_TranslationZ = 5
} korvScan3dCoordinateTransformSelectorEnums;

typedef enum _korvScan3dCoordinateReferenceSelectorEnums {
    Scan3dCoordinateReferenceSelector_RotationX = 0,
    Scan3dCoordinateReferenceSelector_RotationY = 1,
    Scan3dCoordinateReferenceSelector_RotationZ = 2,
    Scan3dCoordinateReferenceSelector_TranslationX = 3,
    Scan3dCoordinateReferenceSelector_TranslationY = 4,
    Scan3dCoordinateReferenceSelector_TranslationZ = 5
} korvScan3dCoordinateReferenceSelectorEnums;

typedef enum _korvChunkImageComponentEnums {
    ChunkImageComponent_Intensity = 0,
    ChunkImageComponent_Color = 1,
    ChunkImageComponent_Infrared = 2,
    ChunkImageComponent_Ultraviolet = 3,
    ChunkImageComponent_Range = 4,
    ChunkImageComponent_Disparity = 5,
    ChunkImageComponent_Confidence = 6,
    ChunkImageComponent_Scatter = 7
} korvChunkImageComponentEnums;

typedef enum _korvChunkCounterSelectorEnums {
    ChunkCounterSelector_Counter0 = 0,
    ChunkCounterSelector_Counter1 = 1,
    ChunkCounterSelector_Counter2 = 2
} korvChunkCounterSelectorEnums;

typedef enum _korvChunkTimerSelectorEnums {
    ChunkTimerSelector_Timer0 = 0,
    ChunkTimerSelector_Timer1 = 1,
    ChunkTimerSelector_Timer2 = 2
} korvChunkTimerSelectorEnums;

typedef enum _korvChunkEncoderSelectorEnums {
    ChunkEncoderSelector_Encoder0 = 0,
    ChunkEncoderSelector_Encoder1 = 1,
    ChunkEncoderSelector_Encoder2 = 2
} korvChunkEncoderSelectorEnums;

typedef enum _korvChunkEncoderStatusEnums {
    ChunkEncoderStatus_EncoderUp = 0,
    ChunkEncoderStatus_EncoderDown = 1,
    ChunkEncoderStatus_EncoderIdle = 2,
    ChunkEncoderStatus_EncoderStatic = 3
} korvChunkEncoderStatusEnums;

typedef enum _korvChunkExposureTimeSelectorEnums {
    ChunkExposureTimeSelector_Common = 0,
    ChunkExposureTimeSelector_Red = 1,
    ChunkExposureTimeSelector_Green = 2,
    ChunkExposureTimeSelector_Blue = 3,
    ChunkExposureTimeSelector_Cyan = 4,
    ChunkExposureTimeSelector_Magenta = 5,
    ChunkExposureTimeSelector_Yellow = 6,
    ChunkExposureTimeSelector_Infrared = 7,
    ChunkExposureTimeSelector_Ultraviolet = 8,
    ChunkExposureTimeSelector_Stage1 = 9,
    ChunkExposureTimeSelector_Stage2 = 10
} korvChunkExposureTimeSelectorEnums;

typedef enum _korvChunkSourceIDEnums {
    ChunkSourceID_Source0 = 0,
    ChunkSourceID_Source1 = 1,
    ChunkSourceID_Source2 = 2
} korvChunkSourceIDEnums;

typedef enum _korvChunkRegionIDEnums {
    ChunkRegionID_Region0 = 0,
    ChunkRegionID_Region1 = 1,
    ChunkRegionID_Region2 = 2
} korvChunkRegionIDEnums;

typedef enum _korvChunkTransferStreamIDEnums {
    ChunkTransferStreamID_Stream0 = 0,
    ChunkTransferStreamID_Stream1 = 1,
    ChunkTransferStreamID_Stream2 = 2,
    ChunkTransferStreamID_Stream3 = 3
} korvChunkTransferStreamIDEnums;

typedef enum _korvChunkScan3dDistanceUnitEnums {
    ChunkScan3dDistanceUnit_Millimeter = 0,
    ChunkScan3dDistanceUnit_Inch = 1
} korvChunkScan3dDistanceUnitEnums;

typedef enum _korvChunkScan3dOutputModeEnums {
    ChunkScan3dOutputMode_UncalibratedC = 0,
    ChunkScan3dOutputMode_CalibratedABC_Grid = 1,
    ChunkScan3dOutputMode_CalibratedABC_PointCloud = 2,
    ChunkScan3dOutputMode_CalibratedAC = 3,
    ChunkScan3dOutputMode_CalibratedAC_Linescan = 4,
    ChunkScan3dOutputMode_CalibratedC = 5,
    ChunkScan3dOutputMode_CalibratedC_Linescan = 6,
    ChunkScan3dOutputMode_RectifiedC = 7,
    ChunkScan3dOutputMode_RectifiedC_Linescan = 8,
    ChunkScan3dOutputMode_DisparityC = 9,
    ChunkScan3dOutputMode_DisparityC_Linescan = 10
} korvChunkScan3dOutputModeEnums;

typedef enum _korvChunkScan3dCoordinateSystemEnums {
    ChunkScan3dCoordinateSystem_Cartesian = 0,
    ChunkScan3dCoordinateSystem_Spherical = 1,
    ChunkScan3dCoordinateSystem_Cylindrical = 2
} korvChunkScan3dCoordinateSystemEnums;

typedef enum _korvChunkScan3dCoordinateSystemReferenceEnums {
    ChunkScan3dCoordinateSystemReference_Anchor = 0,
    ChunkScan3dCoordinateSystemReference_Transformed = 1
} korvChunkScan3dCoordinateSystemReferenceEnums;

typedef enum _korvChunkScan3dCoordinateSelectorEnums {
    ChunkScan3dCoordinateSelector_CoordinateA = 0,
    ChunkScan3dCoordinateSelector_CoordinateB = 1,
    ChunkScan3dCoordinateSelector_CoordinateC = 2
} korvChunkScan3dCoordinateSelectorEnums;

typedef enum _korvChunkScan3dCoordinateTransformSelectorEnums {
    ChunkScan3dCoordinateTransformSelector_RotationX = 0,
    ChunkScan3dCoordinateTransformSelector_RotationY = 1,
    ChunkScan3dCoordinateTransformSelector_RotationZ = 2,
    ChunkScan3dCoordinateTransformSelector_TranslationX = 3,
    ChunkScan3dCoordinateTransformSelector_TranslationY = 4,
    ChunkScan3dCoordinateTransformSelector_TranslationZ = 5
} korvChunkScan3dCoordinateTransformSelectorEnums;

typedef enum _korvChunkScan3dCoordinateReferenceSelectorEnums {
    ChunkScan3dCoordinateReferenceSelector_RotationX = 0,
    ChunkScan3dCoordinateReferenceSelector_RotationY = 1,
    ChunkScan3dCoordinateReferenceSelector_RotationZ = 2,
    ChunkScan3dCoordinateReferenceSelector_TranslationX = 3,
    ChunkScan3dCoordinateReferenceSelector_TranslationY = 4,
    ChunkScan3dCoordinateReferenceSelector_TranslationZ = 5
} korvChunkScan3dCoordinateReferenceSelectorEnums;

typedef enum _korvDeviceTapGeometryEnums {
    DeviceTapGeometry_Geometry_1X_1Y = 0,
    DeviceTapGeometry_Geometry_1X2_1Y = 1,
    DeviceTapGeometry_Geometry_1X2_1Y2 = 2,
    DeviceTapGeometry_Geometry_2X_1Y = 3,
    DeviceTapGeometry_Geometry_2X_1Y2 = 4,
    DeviceTapGeometry_Geometry_2XE_1Y = 5,
    DeviceTapGeometry_Geometry_2XE_1Y2 = 6,
    DeviceTapGeometry_Geometry_2XM_1Y = 7,
    DeviceTapGeometry_Geometry_2XM_1Y2 = 8,
    DeviceTapGeometry_Geometry_1X_1Y2 = 9,
    DeviceTapGeometry_Geometry_1X_2YE = 10,
    DeviceTapGeometry_Geometry_1X3_1Y = 11,
    DeviceTapGeometry_Geometry_3X_1Y = 12,
    DeviceTapGeometry_Geometry_1X = 13,
    DeviceTapGeometry_Geometry_1X2 = 14,
    DeviceTapGeometry_Geometry_2X = 15,
    DeviceTapGeometry_Geometry_2XE = 16,
    DeviceTapGeometry_Geometry_2XM = 17,
    DeviceTapGeometry_Geometry_1X3 = 18,
    DeviceTapGeometry_Geometry_3X = 19,
    DeviceTapGeometry_Geometry_1X4_1Y = 20,
    DeviceTapGeometry_Geometry_4X_1Y = 21,
    DeviceTapGeometry_Geometry_2X2_1Y = 22,
    DeviceTapGeometry_Geometry_2X2E_1Y = 23,
    DeviceTapGeometry_Geometry_2X2M_1Y = 24,
    DeviceTapGeometry_Geometry_1X2_2YE = 25,
    DeviceTapGeometry_Geometry_2X_2YE = 26,
    DeviceTapGeometry_Geometry_2XE_2YE = 27,
    DeviceTapGeometry_Geometry_2XM_2YE = 28,
    DeviceTapGeometry_Geometry_1X4 = 29,
    DeviceTapGeometry_Geometry_4X = 30,
    DeviceTapGeometry_Geometry_2X2 = 31,
    DeviceTapGeometry_Geometry_2X2E = 32,
    DeviceTapGeometry_Geometry_2X2M = 33,
    DeviceTapGeometry_Geometry_1X8_1Y = 34,
    DeviceTapGeometry_Geometry_8X_1Y = 35,
    DeviceTapGeometry_Geometry_4X2_1Y = 36,
    DeviceTapGeometry_Geometry_2X2E_2YE = 37,
    DeviceTapGeometry_Geometry_1X8 = 38,
    DeviceTapGeometry_Geometry_8X = 39,
    DeviceTapGeometry_Geometry_4X2 = 40,
    DeviceTapGeometry_Geometry_4X2E = 41,
    DeviceTapGeometry_Geometry_4X2E_1Y = 42,
    DeviceTapGeometry_Geometry_1X10_1Y = 43,
    DeviceTapGeometry_Geometry_10X_1Y = 44,
    DeviceTapGeometry_Geometry_1X10 = 45,
    DeviceTapGeometry_Geometry_10X = 46
} korvDeviceTapGeometryEnums;

typedef enum _korvGevPhysicalLinkConfigurationEnums {
    GevPhysicalLinkConfiguration_SingleLink = 0,
    GevPhysicalLinkConfiguration_MultiLink = 1,
    GevPhysicalLinkConfiguration_StaticLAG = 2,
    GevPhysicalLinkConfiguration_DynamicLAG = 3
} korvGevPhysicalLinkConfigurationEnums;

typedef enum _korvGevCurrentPhysicalLinkConfigurationEnums {
    GevCurrentPhysicalLinkConfiguration_SingleLink = 0,
    GevCurrentPhysicalLinkConfiguration_MultiLink = 1,
    GevCurrentPhysicalLinkConfiguration_StaticLAG = 2,
    GevCurrentPhysicalLinkConfiguration_DynamicLAG = 3
} korvGevCurrentPhysicalLinkConfigurationEnums;

typedef enum _korvGevIPConfigurationStatusEnums {
    GevIPConfigurationStatus_None = 0,
    GevIPConfigurationStatus_PersistentIP = 1,
    GevIPConfigurationStatus_DHCP = 2,
    GevIPConfigurationStatus_LLA = 3,
    GevIPConfigurationStatus_ForceIP = 4
} korvGevIPConfigurationStatusEnums;

typedef enum _korvGevGVCPExtendedStatusCodesSelectorEnums {
    GevGVCPExtendedStatusCodesSelector_Version1_1 = 0,
    GevGVCPExtendedStatusCodesSelector_Version2_0 = 1
} korvGevGVCPExtendedStatusCodesSelectorEnums;

typedef enum _korvGevGVSPExtendedIDModeEnums {
    GevGVSPExtendedIDMode_Off = 0,
    GevGVSPExtendedIDMode_On = 1
} korvGevGVSPExtendedIDModeEnums;

typedef enum _korvClConfigurationEnums {
    ClConfiguration_Base = 0,
    ClConfiguration_Medium = 1,
    ClConfiguration_Full = 2,
    ClConfiguration_DualBase = 3,
    ClConfiguration_EightyBit = 4
} korvClConfigurationEnums;

typedef enum _korvClTimeSlotsCountEnums {
    ClTimeSlotsCount_One = 0,
    ClTimeSlotsCount_Two = 1,
    ClTimeSlotsCount_Three = 2
} korvClTimeSlotsCountEnums;

typedef enum _korvCxpLinkConfigurationStatusEnums {
    CxpLinkConfigurationStatus_None = 0,
    CxpLinkConfigurationStatus_Pending = 1,
    CxpLinkConfigurationStatus_CXP1_X1 = 2,
    CxpLinkConfigurationStatus_CXP2_X1 = 3,
    CxpLinkConfigurationStatus_CXP3_X1 = 4,
    CxpLinkConfigurationStatus_CXP5_X1 = 5,
    CxpLinkConfigurationStatus_CXP6_X1 = 6,
    CxpLinkConfigurationStatus_CXP1_X2 = 7,
    CxpLinkConfigurationStatus_CXP2_X2 = 8,
    CxpLinkConfigurationStatus_CXP3_X2 = 9,
    CxpLinkConfigurationStatus_CXP5_X2 = 10,
    CxpLinkConfigurationStatus_CXP6_X2 = 11,
    CxpLinkConfigurationStatus_CXP1_X3 = 12,
    CxpLinkConfigurationStatus_CXP2_X3 = 13,
    CxpLinkConfigurationStatus_CXP3_X3 = 14,
    CxpLinkConfigurationStatus_CXP5_X3 = 15,
    CxpLinkConfigurationStatus_CXP6_X3 = 16,
    CxpLinkConfigurationStatus_CXP1_X4 = 17,
    CxpLinkConfigurationStatus_CXP2_X4 = 18,
    CxpLinkConfigurationStatus_CXP3_X4 = 19,
    CxpLinkConfigurationStatus_CXP5_X4 = 20,
    CxpLinkConfigurationStatus_CXP6_X4 = 21,
    CxpLinkConfigurationStatus_CXP1_X5 = 22,
    CxpLinkConfigurationStatus_CXP2_X5 = 23,
    CxpLinkConfigurationStatus_CXP3_X5 = 24,
    CxpLinkConfigurationStatus_CXP5_X5 = 25,
    CxpLinkConfigurationStatus_CXP6_X5 = 26,
    CxpLinkConfigurationStatus_CXP1_X6 = 27,
    CxpLinkConfigurationStatus_CXP2_X6 = 28,
    CxpLinkConfigurationStatus_CXP3_X6 = 29,
    CxpLinkConfigurationStatus_CXP5_X6 = 30,
    CxpLinkConfigurationStatus_CXP6_X6 = 31
} korvCxpLinkConfigurationStatusEnums;

typedef enum _korvCxpLinkConfigurationPreferredEnums {
    CxpLinkConfigurationPreferred_CXP1_X1 = 0,
    CxpLinkConfigurationPreferred_CXP2_X1 = 1,
    CxpLinkConfigurationPreferred_CXP3_X1 = 2,
    CxpLinkConfigurationPreferred_CXP5_X1 = 3,
    CxpLinkConfigurationPreferred_CXP6_X1 = 4,
    CxpLinkConfigurationPreferred_CXP1_X2 = 5,
    CxpLinkConfigurationPreferred_CXP2_X2 = 6,
    CxpLinkConfigurationPreferred_CXP3_X2 = 7,
    CxpLinkConfigurationPreferred_CXP5_X2 = 8,
    CxpLinkConfigurationPreferred_CXP6_X2 = 9,
    CxpLinkConfigurationPreferred_CXP1_X3 = 10,
    CxpLinkConfigurationPreferred_CXP2_X3 = 11,
    CxpLinkConfigurationPreferred_CXP3_X3 = 12,
    CxpLinkConfigurationPreferred_CXP5_X3 = 13,
    CxpLinkConfigurationPreferred_CXP6_X3 = 14,
    CxpLinkConfigurationPreferred_CXP1_X4 = 15,
    CxpLinkConfigurationPreferred_CXP2_X4 = 16,
    CxpLinkConfigurationPreferred_CXP3_X4 = 17,
    CxpLinkConfigurationPreferred_CXP5_X4 = 18,
    CxpLinkConfigurationPreferred_CXP6_X4 = 19,
    CxpLinkConfigurationPreferred_CXP1_X5 = 20,
    CxpLinkConfigurationPreferred_CXP2_X5 = 21,
    CxpLinkConfigurationPreferred_CXP3_X5 = 22,
    CxpLinkConfigurationPreferred_CXP5_X5 = 23,
    CxpLinkConfigurationPreferred_CXP6_X5 = 24,
    CxpLinkConfigurationPreferred_CXP1_X6 = 25,
    CxpLinkConfigurationPreferred_CXP2_X6 = 26,
    CxpLinkConfigurationPreferred_CXP3_X6 = 27,
    CxpLinkConfigurationPreferred_CXP5_X6 = 28,
    CxpLinkConfigurationPreferred_CXP6_X6 = 29
} korvCxpLinkConfigurationPreferredEnums;

typedef enum _korvCxpLinkConfigurationEnums {
    CxpLinkConfiguration_Auto = 0,
    CxpLinkConfiguration_CXP1_X1 = 1,
    CxpLinkConfiguration_CXP2_X1 = 2,
    CxpLinkConfiguration_CXP3_X1 = 3,
    CxpLinkConfiguration_CXP5_X1 = 4,
    CxpLinkConfiguration_CXP6_X1 = 5,
    CxpLinkConfiguration_CXP1_X2 = 6,
    CxpLinkConfiguration_CXP2_X2 = 7,
    CxpLinkConfiguration_CXP3_X2 = 8,
    CxpLinkConfiguration_CXP5_X2 = 9,
    CxpLinkConfiguration_CXP6_X2 = 10,
    CxpLinkConfiguration_CXP1_X3 = 11,
    CxpLinkConfiguration_CXP2_X3 = 12,
    CxpLinkConfiguration_CXP3_X3 = 13,
    CxpLinkConfiguration_CXP5_X3 = 14,
    CxpLinkConfiguration_CXP6_X3 = 15,
    CxpLinkConfiguration_CXP1_X4 = 16,
    CxpLinkConfiguration_CXP2_X4 = 17,
    CxpLinkConfiguration_CXP3_X4 = 18,
    CxpLinkConfiguration_CXP5_X4 = 19,
    CxpLinkConfiguration_CXP6_X4 = 20,
    CxpLinkConfiguration_CXP1_X5 = 21,
    CxpLinkConfiguration_CXP2_X5 = 22,
    CxpLinkConfiguration_CXP3_X5 = 23,
    CxpLinkConfiguration_CXP5_X5 = 24,
    CxpLinkConfiguration_CXP6_X5 = 25,
    CxpLinkConfiguration_CXP1_X6 = 26,
    CxpLinkConfiguration_CXP2_X6 = 27,
    CxpLinkConfiguration_CXP3_X6 = 28,
    CxpLinkConfiguration_CXP5_X6 = 29,
    CxpLinkConfiguration_CXP6_X6 = 30
} korvCxpLinkConfigurationEnums;

typedef enum _korvCxpConnectionTestModeEnums {
    CxpConnectionTestMode_Off = 0,
    CxpConnectionTestMode_Mode1 = 1
} korvCxpConnectionTestModeEnums;

typedef enum _korvCxpPoCxpStatusEnums {
    CxpPoCxpStatus_Auto = 0,
    CxpPoCxpStatus_Off = 1,
    CxpPoCxpStatus_Tripped = 2
} korvCxpPoCxpStatusEnums;

/* Fill the camera record from the camera's device node map; the camera must be initialised. */
KORVANTISC_API _korvError zephraInit(korvCamera hCamera, zephraCameraNodes* pCameraNodes);
/* Fill any of the camera, transport-layer device and stream records of one camera; a null record
 * is skipped. Stops at the first failure. */
KORVANTISC_API _korvError zephraInitEx(korvCamera hCamera, zephraCameraNodes* pCameraNodes,
                                       zephraTLDeviceNodes* pTLDeviceNodes,
                                       zephraTLStreamNodes* pTLStreamNodes);
KORVANTISC_API _korvError zephraTLDeviceInit(korvCamera hCamera, zephraTLDeviceNodes* pTLDeviceNodes);
KORVANTISC_API _korvError zephraTLStreamInit(korvCamera hCamera, zephraTLStreamNodes* pTLStreamNodes);
KORVANTISC_API _korvError zephraTLInterfaceInit(korvInterface hInterface,
                                                zephraTLInterfaceNodes* pTLInterfaceNodes);

/* Set an enumeration to the entry of that value (for example PixelFormat_Mono8); only the low
 * 32 bits of the value count. Fails with KORV_ERR_INVALID_PARAMETER when the value names no entry
 * of the feature, or an entry that the device lacks. */
KORVANTISC_API _korvError korvEnumerationSetEnumValue(korvNodeHandle hEnumNode, size_t value);
/* The value of an enumeration entry, as korvEnumerationSetEnumValue takes it. */
KORVANTISC_API _korvError korvEnumerationEntryGetEnumValue(korvNodeHandle hEntryNode, size_t* pValue);

#ifdef __cplusplus
}
#endif

#endif /* KORVANTISC_H */
