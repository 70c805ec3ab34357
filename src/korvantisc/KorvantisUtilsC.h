#pragma once
// Handle records, argument checks, text copy-out, the error trace and the export frame
// shared by every exported function of the C library.
#include <boost/thread/mutex.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "KorvantisC.h"
#include "korvantis/Exception.h"
#include "korvantis/GCString.h"
#include "korvantis/Logging.h"

namespace Korvantis::GenApi {
struct INode;
}

namespace korvc {

// What a handle stands for. The values are part of the failure texts callers see.
enum HandleKind : int32_t {
    KIND_NONE = 0,
    KIND_NODEMAP = 1,
    KIND_NODE = 2,  // expected only: any node kind 2 to 12
    KIND_STRING_NODE = 3,
    KIND_INTEGER_NODE = 4,
    KIND_FLOAT_NODE = 5,
    KIND_BOOLEAN_NODE = 6,
    KIND_ENUMERATION_NODE = 7,
    KIND_ENUM_ENTRY_NODE = 8,
    KIND_COMMAND_NODE = 9,
    KIND_REGISTER_NODE = 10,
    KIND_CATEGORY_NODE = 11,
    KIND_UNAVAILABLE_NODE = 12,
    KIND_SYSTEM = 13,
    KIND_INTERFACE_LIST = 14,
    KIND_INTERFACE = 15,
    KIND_CAMERA_LIST = 16,
    KIND_CAMERA = 17,
    KIND_IMAGE = 18,  // expected: any image kind 18 to 20; made for image-event callbacks
    KIND_IMAGE_RETRIEVED = 19,
    KIND_IMAGE_USER = 20,
    KIND_IMAGE_STATISTICS = 21,
    KIND_DEVICE_EVENT = 22,
    KIND_IMAGE_EVENT = 23,
    KIND_ARRIVAL_EVENT = 24,
    KIND_REMOVAL_EVENT = 25,
    KIND_INTERFACE_EVENT = 26,
    KIND_LOG_EVENT = 27,
    KIND_CALLBACK = 28,
    KIND_LOG_EVENT_DATA = 29,
    KIND_DEVICE_EVENT_DATA = 30,
    KIND_AVI_RECORDER = 31,
};

// The record behind every handle.
struct HandleRecord {
    int32_t kind = KIND_NONE;
    void* object = nullptr;
    std::vector<HandleRecord*> children;
    boost::mutex lock;  // guards children
};

// Node type codes returned by korvNodeGetType.
enum NodeTypeCode : int32_t {
    NODE_TYPE_VALUE = 0,
    NODE_TYPE_BASE = 1,
    NODE_TYPE_INTEGER = 2,
    NODE_TYPE_BOOLEAN = 3,
    NODE_TYPE_FLOAT = 4,
    NODE_TYPE_COMMAND = 5,
    NODE_TYPE_STRING = 6,
    NODE_TYPE_REGISTER = 7,
    NODE_TYPE_ENUMERATION = 8,
    NODE_TYPE_ENUM_ENTRY = 9,
    NODE_TYPE_CATEGORY = 10,
    NODE_TYPE_PORT = 11,
    NODE_TYPE_UNKNOWN = -1,
};

// File texts the library's own failures name.
inline constexpr const char* kFileUtils = "KorvantisUtilsC.cpp";
inline constexpr const char* kFileKorvantisC = "KorvantisC.cpp";
inline constexpr const char* kFileGenApiC = "KorvantisGenApiC.cpp";
inline constexpr const char* kFileZephraC = "ZephraC.cpp";
inline constexpr const char* kFileCameraC = "CameraC.cpp";

// The build of the library: one date and time pair for all of it, the core's.
const char* BuildDate() noexcept;
const char* BuildTime() noexcept;

// "Korv Trace: <file>line <line>, <function>: Message = <message> Code = <code>"
std::string BuildTraceMessage(int32_t line, const char* file, const char* function, const char* buildDate,
                              const char* buildTime, const char* message, int32_t code);
void LogError(std::string text);

// The common failure path: one trace line to the core's log, then a Korvantis::Exception
// with the library's build date and time.
[[noreturn]] void RaiseFailure(int32_t line, const char* file, const char* function, const std::string& message,
                               int32_t code);

void CheckNullHandle(const void* handle);
void CheckNullParam(const void* param);
void SetString(const Korvantis::GenICam::gcstring& text, char* buffer, size_t* length);

inline bool BoolFromC(uint8_t value) noexcept { return value != 0; }
inline uint8_t BoolToC(bool value) noexcept { return value ? 1 : 0; }

const char* GetHandleKindName(int32_t kind) noexcept;
void checkObjectType(int32_t expected, const HandleRecord* record);
void assignNodeType(Korvantis::GenApi::INode* node, int32_t* kind);
int32_t MapInterfaceTypeToNodeType(int32_t interfaceType) noexcept;
void ReleaseHandleTree(HandleRecord* record);

// The record behind a handle the caller passed; checked for null and kind first.
inline HandleRecord* Record(void* handle) { return static_cast<HandleRecord*>(handle); }

// Null check, then kind check, of a handle argument.
inline HandleRecord* CheckHandle(void* handle, int32_t expected) {
    CheckNullHandle(handle);
    checkObjectType(expected, Record(handle));
    return Record(handle);
}

// A new record of that kind over that object; the caller hands it out.
HandleRecord* NewRecord(int32_t kind, void* object);
// Appends child to parent's children under parent's lock.
void AppendChild(HandleRecord* parent, HandleRecord* child);

// The last-error record.
void ClearLastError();
_korvError StoreLastError(const Korvantis::Exception& e);
_korvError StoreLastError(const std::exception& e);

// Reading the last-error record (for the error queries, which never clear it).
enum class LastErrorText { Message, BuildDate, BuildTime, FileName, FullMessage, FunctionName };
int32_t LastErrorCode();
int32_t LastErrorLine();
std::string LastErrorTextOf(LastErrorText which);

// The frame of the error queries: like Frame, without the clearing.
template <class Work>
_korvError QueryFrame(Work&& work) noexcept {
    try {
        work();
        return KORV_ERR_SUCCESS;
    } catch (const Korvantis::Exception& e) {
        return StoreLastError(e);
    } catch (const std::exception& e) {
        return StoreLastError(e);
    }
}

// The frame every exported function runs its work in: clear the last-error record, run the
// work, and turn a failure into a stored last error and a returned code.
template <class Work>
_korvError Frame(Work&& work) noexcept {
    ClearLastError();
    try {
        work();
        return KORV_ERR_SUCCESS;
    } catch (const Korvantis::Exception& e) {
        return StoreLastError(e);
    } catch (const std::exception& e) {
        return StoreLastError(e);
    }
}

}  // namespace korvc
