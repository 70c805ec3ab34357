#include "KorvantisUtilsC.h"

#include <boost/thread/locks.hpp>

#include <atomic>
#include <cstring>
#include <sstream>

#include "korvantis/Logging.h"
#include "korvgenapi/INode.h"

namespace korvc {

namespace {

constexpr const char* kFnCheckNullHandle = "`anonymous-namespace'::CheckNullHandle";
constexpr const char* kFnCheckNullParam = "`anonymous-namespace'::CheckNullParam";
constexpr const char* kFnSetString = "`anonymous-namespace'::SetString";
constexpr const char* kFnCheckObjectType = "`anonymous-namespace'::checkObjectType";
constexpr const char* kFnAssignNodeType = "`anonymous-namespace'::assignNodeType";

struct LastErrorRecord {
    int32_t code = 0;
    int32_t line = 0;
    std::string message;
    std::string buildDate;
    std::string buildTime;
    std::string fileName;
    std::string fullMessage;
    std::string functionName;
    boost::mutex lock;
    // Set under lock whenever a failure is stored, cleared under lock with the fields: a frame
    // that finds the record clear has nothing to clear and need not take the lock.
    std::atomic<bool> holdsFailure{false};
};

// Created when the library loads, destroyed when it unloads.
LastErrorRecord gLastError;

[[noreturn]] void RaiseKindMismatch(int32_t line, int32_t expected, int32_t received) {
    RaiseFailure(line, kFileUtils, kFnCheckObjectType,
                 std::string("Korvantis Exception: Incorrect handle exception thrown. Expected: ") +
                     GetHandleKindName(expected) + "; Received: " + GetHandleKindName(received) + ".",
                 KORV_ERR_INVALID_HANDLE);
}

}  // namespace

const char* BuildDate() noexcept { return Korvantis::CoreBuildDate(); }
const char* BuildTime() noexcept { return Korvantis::CoreBuildTime(); }

std::string BuildTraceMessage(int32_t line, const char* file, const char* function, const char* /*buildDate*/,
                              const char* /*buildTime*/, const char* message, int32_t code) {
    std::ostringstream os;
    os << "Korv Trace: " << file << "line " << line << ", " << function << ": "
       << "Message = " << message << " Code = " << code;
    return os.str();
}

void LogError(std::string text) { Korvantis::LoggerWrapper::LoggingError(Korvantis::GenICam::gcstring(text)); }

void RaiseFailure(int32_t line, const char* file, const char* function, const std::string& message, int32_t code) {
    // The trace is only built when the log would take it.
    if (Korvantis::Log::Passes(Korvantis::LOG_LEVEL_ERROR))
        LogError(BuildTraceMessage(line, file, function, BuildDate(), BuildTime(), message.c_str(), code));
    throw Korvantis::Exception(line, file, function, BuildDate(), BuildTime(), message.c_str(),
                               static_cast<Korvantis::Error>(code));
}

void CheckNullHandle(const void* handle) {
    if (!handle) RaiseFailure(84, kFileUtils, kFnCheckNullHandle, "Handle is NULL", KORV_ERR_INVALID_HANDLE);
}

void CheckNullParam(const void* param) {
    if (!param) RaiseFailure(92, kFileUtils, kFnCheckNullParam, "Parameter is NULL", KORV_ERR_INVALID_PARAMETER);
}

void SetString(const Korvantis::GenICam::gcstring& text, char* buffer, size_t* length) {
    CheckNullParam(length);
    const size_t needed = text.length() + 1;
    if (!buffer) {
        *length = needed;
        return;
    }
    if (needed > *length) RaiseFailure(116, kFileUtils, kFnSetString, "Buffer is too Small", KORV_ERR_INVALID_BUFFER);
    std::memset(buffer, 0, *length);
    std::memcpy(buffer, text.c_str(), text.length());
    *length = needed;
}

const char* GetHandleKindName(int32_t kind) noexcept {
    static constexpr const char* kNames[] = {
        "Unknown handle",
        "Nodemap handle",
        "Node handle",
        "String node handle",
        "Integer node handle",
        "Float node handle",
        "Boolean node handle",
        "Enumeration node handle",
        "Enumeration entry node handle",
        "Command node handle",
        "Register node handle",
        "Category node handle",
        "Unavailable node",
        "System handle",
        "Interface list handle",
        "Interface handle",
        "Camera list handle",
        "Camera handle",
        "Image handle",
        "Image retrieved from camera",
        "User-created image",
        "Image statistics handle",
        "Device event handle",
        "Image event handle",
        "Arrival event handle",
        "Removal event handle",
        "Interface event handle",
        "Logging event handle",
        "Callback handle",
        "Logging event data handle",
        "Device event data handle",
        "AVI recorder handle",
    };
    return kind >= 1 && kind <= 31 ? kNames[kind] : kNames[0];
}

void checkObjectType(int32_t expected, const HandleRecord* record) {
    const int32_t received = record->kind;
    if (expected == KIND_NODE) {
        if (received < KIND_NODE || received > KIND_UNAVAILABLE_NODE) RaiseKindMismatch(227, expected, received);
    } else if (expected == KIND_IMAGE) {
        if (received < KIND_IMAGE || received > KIND_IMAGE_USER) RaiseKindMismatch(238, expected, received);
    } else if (received != expected) {
        RaiseKindMismatch(247, expected, received);
    }
}

void assignNodeType(Korvantis::GenApi::INode* node, int32_t* kind) {
    if (!node) {
        *kind = KIND_UNAVAILABLE_NODE;
        return;
    }
    using namespace Korvantis::GenApi;
    switch (node->GetInterfaceType()) {
        case intfIInteger: *kind = KIND_INTEGER_NODE; return;
        case intfIBoolean: *kind = KIND_BOOLEAN_NODE; return;
        case intfICommand: *kind = KIND_COMMAND_NODE; return;
        case intfIFloat: *kind = KIND_FLOAT_NODE; return;
        case intfIString: *kind = KIND_STRING_NODE; return;
        case intfIRegister: *kind = KIND_REGISTER_NODE; return;
        case intfICategory: *kind = KIND_CATEGORY_NODE; return;
        case intfIEnumeration: *kind = KIND_ENUMERATION_NODE; return;
        case intfIEnumEntry: *kind = KIND_ENUM_ENTRY_NODE; return;
        default:
            RaiseFailure(203, kFileUtils, kFnAssignNodeType,
                         "Korvantis Exception: internal node type assignment failure.", KORV_ERR_ERROR);
    }
}

int32_t MapInterfaceTypeToNodeType(int32_t interfaceType) noexcept {
    static constexpr int32_t kMap[] = {
        NODE_TYPE_VALUE,   NODE_TYPE_BASE,     NODE_TYPE_INTEGER,     NODE_TYPE_BOOLEAN,
        NODE_TYPE_COMMAND, NODE_TYPE_FLOAT,    NODE_TYPE_STRING,      NODE_TYPE_REGISTER,
        NODE_TYPE_CATEGORY, NODE_TYPE_ENUMERATION, NODE_TYPE_ENUM_ENTRY, NODE_TYPE_PORT,
    };
    return interfaceType >= 0 && interfaceType <= 11 ? kMap[interfaceType] : NODE_TYPE_UNKNOWN;
}

void ReleaseHandleTree(HandleRecord* record) {
    {
        boost::mutex::scoped_lock guard(record->lock);
        for (size_t i = 0; i < record->children.size(); ++i) ReleaseHandleTree(record->children[i]);
    }
    delete record;
}

HandleRecord* NewRecord(int32_t kind, void* object) {
    auto* record = new HandleRecord;
    record->kind = kind;
    record->object = object;
    return record;
}

void AppendChild(HandleRecord* parent, HandleRecord* child) {
    boost::mutex::scoped_lock guard(parent->lock);
    parent->children.push_back(child);
}

void ClearLastError() {
    if (!gLastError.holdsFailure.load(std::memory_order_acquire)) return;
    boost::mutex::scoped_lock guard(gLastError.lock);
    gLastError.holdsFailure.store(false, std::memory_order_relaxed);
    gLastError.functionName.clear();
    gLastError.fullMessage.clear();
    gLastError.fileName.clear();
    gLastError.buildTime.clear();
    gLastError.buildDate.clear();
    gLastError.message.clear();
    gLastError.code = 0;
    gLastError.line = 0;
}

_korvError StoreLastError(const Korvantis::Exception& e) {
    boost::mutex::scoped_lock guard(gLastError.lock);
    gLastError.code = e.GetError();
    gLastError.message = e.GetErrorMessage();
    gLastError.buildDate = e.GetBuildDate();
    gLastError.buildTime = e.GetBuildTime();
    gLastError.fileName = e.GetFileName();
    gLastError.fullMessage = e.GetFullErrorMessage();
    gLastError.functionName = e.GetFunctionName();
    gLastError.line = e.GetLineNumber();
    gLastError.holdsFailure.store(true, std::memory_order_release);
    return static_cast<_korvError>(gLastError.code);
}

_korvError StoreLastError(const std::exception& e) {
    boost::mutex::scoped_lock guard(gLastError.lock);
    gLastError.code = KORV_ERR_ERROR;
    gLastError.message = e.what();
    gLastError.holdsFailure.store(true, std::memory_order_release);
    return KORV_ERR_ERROR;
}

int32_t LastErrorCode() {
    boost::mutex::scoped_lock guard(gLastError.lock);
    return gLastError.code;
}

int32_t LastErrorLine() {
    boost::mutex::scoped_lock guard(gLastError.lock);
    return gLastError.line;
}

std::string LastErrorTextOf(LastErrorText which) {
    boost::mutex::scoped_lock guard(gLastError.lock);
    switch (which) {
        case LastErrorText::Message: return gLastError.message;
        case LastErrorText::BuildDate: return gLastError.buildDate;
        case LastErrorText::BuildTime: return gLastError.buildTime;
        case LastErrorText::FileName: return gLastError.fileName;
        case LastErrorText::FullMessage: return gLastError.fullMessage;
        case LastErrorText::FunctionName: return gLastError.functionName;
    }
    return {};
}

}  // namespace korvc
