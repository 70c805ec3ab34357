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

/* ---- Node maps and nodes ----------------------------------------------------------------- */

/* ---- Images, image statistics, chunk data ------------------------------------------------ */

/* ---- Events ------------------------------------------------------------------------------ */

/* ---- Zephra node-handle records and enumeration values ----------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* KORVANTISC_H */
