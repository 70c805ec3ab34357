/*
 * Builds the exception's complete text once, at construction, so that reading it later needs no
 * allocation and cannot fail. The short constructor forwards to the long one with this library's
 * own build stamp. The error code is turned into a name by a lookup that yields a string literal
 * for any value, including codes it does not know.
 */
#include "korvantis/Exception.h"

#include <string>

namespace Korvantis {

namespace {
// Constructing a std::string from a null pointer is undefined, so a null argument becomes an empty
// text here.
std::string Text(const char* s) { return s ? s : ""; }
}  // namespace

// The macros expand where this file is compiled, so the stamp is that of this translation unit and
// not of the code that throws.
const char* CoreBuildDate() noexcept { return __DATE__; }
const char* CoreBuildTime() noexcept { return __TIME__; }

Exception::Exception(int32_t line, const char* fileName, const char* funcName, const char* buildDate,
                     const char* buildTime, const char* errMsg, Error err)
    : line_(line),
      file_(Text(fileName)),
      function_(Text(funcName)),
      buildDate_(Text(buildDate)),
      buildTime_(Text(buildTime)),
      message_(Text(errMsg)),
      error_(err) {
    // Composed in the body, once the members it reads are set. An empty archive in the unzip code,
    // for example, starts "Korvantis Exception: Zipped XML: the archive is empty (", followed by
    // the number and KORV_ERR_IO. The build date and time are kept apart and do not appear in it.
    fullMessage_ = "Korvantis Exception: " + message_ + " (" + std::to_string(static_cast<int32_t>(err)) + " " +
                   GetErrorName(err) + ") in " + function_ + ", " + file_ + " line " + std::to_string(line_);
}

Exception::Exception(int32_t line, const char* fileName, const char* funcName, const char* errMsg, Error err)
    : Exception(line, fileName, funcName, CoreBuildDate(), CoreBuildTime(), errMsg, err) {}

// The pointer belongs to this object and is valid only as long as the exception lives.
const char* Exception::what() const noexcept { return fullMessage_.c_str(); }

// Never returns null, which the constructor relies on when it appends the result to a string.
const char* GetErrorName(Error code) noexcept {
    switch (code) {
        case KORV_ERR_SUCCESS: return "KORV_ERR_SUCCESS";
        case KORV_ERR_ERROR: return "KORV_ERR_ERROR";
        case KORV_ERR_NOT_INITIALIZED: return "KORV_ERR_NOT_INITIALIZED";
        case KORV_ERR_NOT_IMPLEMENTED: return "KORV_ERR_NOT_IMPLEMENTED";
        case KORV_ERR_RESOURCE_IN_USE: return "KORV_ERR_RESOURCE_IN_USE";
        case KORV_ERR_ACCESS_DENIED: return "KORV_ERR_ACCESS_DENIED";
        case KORV_ERR_INVALID_HANDLE: return "KORV_ERR_INVALID_HANDLE";
        case KORV_ERR_INVALID_ID: return "KORV_ERR_INVALID_ID";
        case KORV_ERR_NO_DATA: return "KORV_ERR_NO_DATA";
        case KORV_ERR_INVALID_PARAMETER: return "KORV_ERR_INVALID_PARAMETER";
        case KORV_ERR_IO: return "KORV_ERR_IO";
        case KORV_ERR_TIMEOUT: return "KORV_ERR_TIMEOUT";
        case KORV_ERR_ABORT: return "KORV_ERR_ABORT";
        case KORV_ERR_INVALID_BUFFER: return "KORV_ERR_INVALID_BUFFER";
        case KORV_ERR_NOT_AVAILABLE: return "KORV_ERR_NOT_AVAILABLE";
        case KORV_ERR_INVALID_ADDRESS: return "KORV_ERR_INVALID_ADDRESS";
        case KORV_ERR_BUFFER_TOO_SMALL: return "KORV_ERR_BUFFER_TOO_SMALL";
        case KORV_ERR_INVALID_INDEX: return "KORV_ERR_INVALID_INDEX";
        case KORV_ERR_PARSING_CHUNK_DATA: return "KORV_ERR_PARSING_CHUNK_DATA";
        case KORV_ERR_INVALID_VALUE: return "KORV_ERR_INVALID_VALUE";
        case KORV_ERR_RESOURCE_EXHAUSTED: return "KORV_ERR_RESOURCE_EXHAUSTED";
        case KORV_ERR_OUT_OF_MEMORY: return "KORV_ERR_OUT_OF_MEMORY";
        case KORV_ERR_BUSY: return "KORV_ERR_BUSY";
        // From here on the codes map to the names of GenICam's exception classes instead of the
        // constants' own names.
        case KORV_ERR_GENICAM_GENERIC: return "GenericException";
        case KORV_ERR_GENICAM_BAD_ALLOCATION: return "BadAllocationException";
        case KORV_ERR_GENICAM_INVALID_ARGUMENT: return "InvalidArgumentException";
        case KORV_ERR_GENICAM_OUT_OF_RANGE: return "OutOfRangeException";
        case KORV_ERR_GENICAM_LOGICAL: return "LogicalErrorException";
        case KORV_ERR_GENICAM_ACCESS: return "AccessException";
        case KORV_ERR_GENICAM_TIMEOUT: return "TimeoutException";
        case KORV_ERR_GENICAM_DYNAMIC_CAST: return "DynamicCastException";
        case KORV_ERR_GENICAM_PROPERTY: return "PropertyException";
        case KORV_ERR_GENICAM_RUNTIME: return "RuntimeException";
    }
    return "Unknown error";
}

}  // namespace Korvantis
