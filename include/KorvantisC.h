/*
 * KorvantisC: the C interface of the Korvantis camera SDK.
 *
 * Every function returns a _korvError (0 on success) and hands its results back through
 * out-parameters. The details of the last failure are kept in one process-wide record that
 * the korvErrorGetLast* functions read.
 *
 * Texts go out through a caller buffer and an in/out length: a null buffer asks for the
 * needed size (text length plus one); a short buffer fails with KORV_ERR_INVALID_BUFFER.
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

/* ---- Errors ------------------------------------------------------------------------- */

/* The last failure's code, message, build date and time, source file, full message,
 * function and line. These functions do not clear the record; a query that fails itself
 * replaces it with its own failure. */
KORVANTISC_API _korvError korvErrorGetLast(_korvError* pError);
KORVANTISC_API _korvError korvErrorGetLastMessage(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastBuildDate(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastBuildTime(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastFileName(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastFullMessage(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastFunctionName(char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvErrorGetLastLineNumber(int64_t* pLineNum);

/* ---- System, interface lists, camera lists, interfaces, cameras -------------------------- */

/* Version of the camera core library: four values, copied unchanged from the core. */
typedef struct _korvLibraryVersion {
    uint32_t component1;
    uint32_t component2;
    uint32_t component3;
    uint32_t component4;
} korvLibraryVersion;

/* One answer to an action command: two values as the core reports them. */
typedef struct _korvActionCommandResult {
    uint32_t value1;
    uint32_t value2;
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
/* Keys and mask reach the cameras as their low 32 bits. *piResultSize is the capacity of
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
KORVANTISC_API _korvError korvCameraGetAccessMode(korvCamera hCamera, korvAccessMode* pAccessMode);
/* Raw access to the device's register space; the buffer must hold iSize bytes. */
KORVANTISC_API _korvError korvCameraReadPort(korvCamera hCamera, uint64_t iAddress, void* pBuffer, size_t iSize);
KORVANTISC_API _korvError korvCameraWritePort(korvCamera hCamera, uint64_t iAddress, void* pBuffer, size_t iSize);
KORVANTISC_API _korvError korvCameraBeginAcquisition(korvCamera hCamera);
KORVANTISC_API _korvError korvCameraEndAcquisition(korvCamera hCamera);
/* The next image of the stream, waiting for ever (Ex: at most grabTimeout milliseconds). */
KORVANTISC_API _korvError korvCameraGetNextImage(korvCamera hCamera, korvImage* phImage);
KORVANTISC_API _korvError korvCameraGetNextImageEx(korvCamera hCamera, uint64_t grabTimeout, korvImage* phImage);
/* These two need a buffer: a null one fails rather than asking for the size. */
KORVANTISC_API _korvError korvCameraGetUniqueID(korvCamera hCamera, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvCameraGetGuiXml(korvCamera hCamera, char* pBuf, size_t* pBufLen);
KORVANTISC_API _korvError korvCameraIsStreaming(korvCamera hCamera, bool8_t* pbIsStreaming);
KORVANTISC_API _korvError korvCameraIsValid(korvCamera hCamera, bool8_t* pbValid);
KORVANTISC_API _korvError korvCameraIsInitialized(korvCamera hCamera, bool8_t* pbInit);
KORVANTISC_API _korvError korvCameraDiscoverMaxPacketSize(korvCamera hCamera, uint32_t* pMaxPacketSize);
/* Frees the handle and every node-map and node handle obtained through it. It neither ends
 * acquisition nor de-initialises the camera. */
KORVANTISC_API _korvError korvCameraRelease(korvCamera hCamera);

/* ---- Node maps and nodes ----------------------------------------------------------------- */

/* ---- Images, image statistics, chunk data ------------------------------------------------ */

/* Gives an image retrieved from a camera back to its stream and frees the handle. */
KORVANTISC_API _korvError korvImageRelease(korvImage hImage);
KORVANTISC_API _korvError korvImageGetFrameID(korvImage hImage, uint64_t* pFrameID);
KORVANTISC_API _korvError korvImageGetTimeStamp(korvImage hImage, uint64_t* pTimeStamp);
KORVANTISC_API _korvError korvImageGetWidth(korvImage hImage, size_t* pWidth);
KORVANTISC_API _korvError korvImageGetHeight(korvImage hImage, size_t* pHeight);
/* The image's own data: no copy is made. */
KORVANTISC_API _korvError korvImageGetData(korvImage hImage, void** ppData);
KORVANTISC_API _korvError korvImageGetSize(korvImage hImage, size_t* pSize);

/* ---- Events ------------------------------------------------------------------------------ */

/* ---- Zephra node-handle records and enumeration values ----------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* KORVANTISC_H */
