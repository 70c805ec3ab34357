#pragma once
#include <cstdint>

#include "korvantis/Config.h"

namespace Korvantis {

// Failure codes of the core. System, camera and stream failures use the transport-layer
// numbering (-1001 ... -1022); node-map failures start at -2001.
enum Error : int32_t {
    KORV_ERR_SUCCESS = 0,
    KORV_ERR_ERROR = -1001,               // general failure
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
    KORV_ERR_INVALID_BUFFER = -1013,      // also: a caller's buffer is too small for a text
    KORV_ERR_NOT_AVAILABLE = -1014,
    KORV_ERR_INVALID_ADDRESS = -1015,
    KORV_ERR_BUFFER_TOO_SMALL = -1016,
    KORV_ERR_INVALID_INDEX = -1017,
    KORV_ERR_PARSING_CHUNK_DATA = -1018,
    KORV_ERR_INVALID_VALUE = -1019,
    KORV_ERR_RESOURCE_EXHAUSTED = -1020,
    KORV_ERR_OUT_OF_MEMORY = -1021,
    KORV_ERR_BUSY = -1022,

    KORV_ERR_GENICAM_GENERIC = -2001,     // node-map failure without a closer code
    KORV_ERR_GENICAM_BAD_ALLOCATION = -2002,
    KORV_ERR_GENICAM_INVALID_ARGUMENT = -2003,
    KORV_ERR_GENICAM_OUT_OF_RANGE = -2004,
    KORV_ERR_GENICAM_LOGICAL = -2005,     // e.g. a node lacks the interface asked for
    KORV_ERR_GENICAM_ACCESS = -2006,      // not readable / not writable / not available
    KORV_ERR_GENICAM_TIMEOUT = -2007,
    KORV_ERR_GENICAM_DYNAMIC_CAST = -2008,
    KORV_ERR_GENICAM_PROPERTY = -2009,    // malformed node-map description
    KORV_ERR_GENICAM_RUNTIME = -2010,
};

// Short name of a code ("KORV_ERR_TIMEOUT", "LogicalErrorException" ...); "Unknown error" otherwise.
KORVANTIS_API const char* GetErrorName(Error code) noexcept;

}  // namespace Korvantis
