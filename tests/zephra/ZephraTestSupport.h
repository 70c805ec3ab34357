#pragma once
// Shared pieces of the Zephra tests: the last-error record as one value, and the simulated
// system with its first interface and camera.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvgenapi/INode.h"
#include "korvgenapi/INodeMap.h"
#include "korvantis/Logging.h"

namespace zephra_test {

struct LastError {
    _korvError code = KORV_ERR_SUCCESS;
    int64_t line = 0;
    std::string message, file, function;
};

inline std::string ReadText(_korvError (*query)(char*, size_t*)) {
    size_t len = 0;
    if (query(nullptr, &len) != KORV_ERR_SUCCESS) return "<query failed>";
    std::string text(len, '\0');
    if (query(text.data(), &len) != KORV_ERR_SUCCESS) return "<query failed>";
    text.resize(len - 1);
    return text;
}

inline LastError TakeLastError() {
    LastError e;
    korvErrorGetLast(&e.code);
    korvErrorGetLastLineNumber(&e.line);
    e.message = ReadText(korvErrorGetLastMessage);
    e.file = ReadText(korvErrorGetLastFileName);
    e.function = ReadText(korvErrorGetLastFunctionName);
    return e;
}

inline Korvantis::GenApi::INode* NodeOf(korvNodeHandle h) {
    return static_cast<Korvantis::GenApi::INode*>(korvc::Record(h)->object);
}
inline Korvantis::GenApi::INodeMap* NodeMapOf(korvNodeMapHandle h) {
    return static_cast<Korvantis::GenApi::INodeMap*>(korvc::Record(h)->object);
}
inline size_t ChildCount(void* h) {
    auto* record = korvc::Record(h);
    boost::mutex::scoped_lock guard(record->lock);
    return record->children.size();
}

// The handle kind a node record of this interface type gets.
inline int32_t KindFor(Korvantis::GenApi::EInterfaceType type) {
    using namespace Korvantis::GenApi;
    switch (type) {
        case intfIInteger: return korvc::KIND_INTEGER_NODE;
        case intfIBoolean: return korvc::KIND_BOOLEAN_NODE;
        case intfICommand: return korvc::KIND_COMMAND_NODE;
        case intfIFloat: return korvc::KIND_FLOAT_NODE;
        case intfIString: return korvc::KIND_STRING_NODE;
        case intfIRegister: return korvc::KIND_REGISTER_NODE;
        case intfICategory: return korvc::KIND_CATEGORY_NODE;
        case intfIEnumeration: return korvc::KIND_ENUMERATION_NODE;
        case intfIEnumEntry: return korvc::KIND_ENUM_ENTRY_NODE;
        default: return korvc::KIND_NONE;
    }
}

// The simulated system, its first interface and its first camera (not initialised).
class SimCamera : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(korvSystemGetInstance(&system_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvInterfaceListCreateEmpty(&interfaces_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvSystemGetInterfaces(system_, interfaces_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvInterfaceListGet(interfaces_, 0, &interface_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraListCreateEmpty(&cameras_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvSystemGetCameras(system_, cameras_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraListGet(cameras_, 0, &camera_), KORV_ERR_SUCCESS);
    }
    void TearDown() override {
        if (camera_) {
            korvCameraDeInit(camera_);
            korvCameraRelease(camera_);
        }
        if (interface_) korvInterfaceRelease(interface_);
        if (cameras_) {
            korvCameraListClear(cameras_);
            korvCameraListDestroy(cameras_);
        }
        if (interfaces_) {
            korvInterfaceListClear(interfaces_);
            korvInterfaceListDestroy(interfaces_);
        }
        if (system_) korvSystemReleaseInstance(system_);
    }

    korvNodeMapHandle CameraNodeMap() {
        korvNodeMapHandle map = nullptr;
        EXPECT_EQ(korvCameraGetNodeMap(camera_, &map), KORV_ERR_SUCCESS);
        return map;
    }

    korvSystem system_ = nullptr;
    korvInterfaceList interfaces_ = nullptr;
    korvInterface interface_ = nullptr;
    korvCameraList cameras_ = nullptr;
    korvCamera camera_ = nullptr;
};

}  // namespace zephra_test

namespace zephra_test {

// Counts the lines the core's log hands to its receivers while in scope.
class LogLines {
public:
    LogLines() {
        token_ = Korvantis::Log::AddReceiver([this](const Korvantis::LogRecord& r) {
            std::lock_guard lock(mutex_);
            lines_.push_back(r.message);
        });
    }
    ~LogLines() { Korvantis::Log::RemoveReceiver(token_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    uint64_t token_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace zephra_test
