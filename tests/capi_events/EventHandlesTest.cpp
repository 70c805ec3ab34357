// Event handles: creation and destruction, the handlers' calls into C functions, and the
// accessors of the temporary log and device event data handles.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KorvantisC.h"
#include "KorvantisC/EventHandlers.h"
#include "KorvantisUtilsC.h"

using namespace korvc;

namespace {

std::string LastMessage() {
    char buf[512];
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastMessage(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}
std::string LastFunction() {
    char buf[256];
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastFunctionName(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}
std::string LastFile() {
    char buf[256];
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastFileName(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}
int64_t LastLine() {
    int64_t line = -1;
    EXPECT_EQ(korvErrorGetLastLineNumber(&line), KORV_ERR_SUCCESS);
    return line;
}
std::string Mismatch(const char* expected, const char* received) {
    return std::string("Korvantis Exception: Incorrect handle exception thrown. Expected: ") + expected +
           "; Received: " + received + ".";
}

void DeviceFn(korvDeviceEventData, const char*, void*) {}
void ImageFn(korvImage, void*) {}
void ArrivalFn(uint64_t, void*) {}
void RemovalFn(uint64_t, void*) {}
void LogFn(korvLogEventData, void*) {}

// Every create function, with all its functions given or the one of `nulled` (1 or 2) null.
struct CreateCase {
    const char* name;
    int32_t kind;
    std::function<_korvError(void** out, int nulled, void* user)> create;
    std::function<_korvError(void*)> destroy;
};

const std::vector<CreateCase>& Creates() {
    static const std::vector<CreateCase> cases = {
        {"korvDeviceEventCreate", KIND_DEVICE_EVENT,
         [](void** o, int n, void* u) { return korvDeviceEventCreate(o, n ? nullptr : DeviceFn, u); },
         korvDeviceEventDestroy},
        {"korvImageEventCreate", KIND_IMAGE_EVENT,
         [](void** o, int n, void* u) { return korvImageEventCreate(o, n ? nullptr : ImageFn, u); },
         korvImageEventDestroy},
        {"korvArrivalEventCreate", KIND_ARRIVAL_EVENT,
         [](void** o, int n, void* u) { return korvArrivalEventCreate(o, n ? nullptr : ArrivalFn, u); },
         korvArrivalEventDestroy},
        {"korvRemovalEventCreate", KIND_REMOVAL_EVENT,
         [](void** o, int n, void* u) { return korvRemovalEventCreate(o, n ? nullptr : RemovalFn, u); },
         korvRemovalEventDestroy},
        {"korvInterfaceEventCreate", KIND_INTERFACE_EVENT,
         [](void** o, int n, void* u) {
             return korvInterfaceEventCreate(o, n == 1 ? nullptr : ArrivalFn, n == 2 ? nullptr : RemovalFn, u);
         },
         korvInterfaceEventDestroy},
        {"korvLogEventCreate", KIND_LOG_EVENT,
         [](void** o, int n, void* u) { return korvLogEventCreate(o, n ? nullptr : LogFn, u); },
         korvLogEventDestroy},
    };
    return cases;
}

Korvantis::Event& HandlerOf(void* handle) { return *static_cast<Korvantis::Event*>(Record(handle)->object); }

}  // namespace

TEST(EventCreate, NullArgumentsFailBeforeAnythingIsMade) {
    struct NullFunction {
        const char* create;
        int nulled;
        const char* message;
        int64_t line;
    };
    const NullFunction nullFunctions[] = {
        {"korvDeviceEventCreate", 1, "korvDeviceEventFunction parameter is NULL", 2480},
        {"korvImageEventCreate", 1, "korvImageEventFunction parameter is NULL", 2520},
        {"korvArrivalEventCreate", 1, "korvArrivalEventFunction parameter is NULL", 2560},
        {"korvRemovalEventCreate", 1, "korvRemovalEventFunction parameter is NULL", 2583},
        {"korvInterfaceEventCreate", 1, "korvArrivalEventFunction parameter is NULL", 2644},
        {"korvInterfaceEventCreate", 2, "korvRemovalEventFunction parameter is NULL", 2649},
        {"korvLogEventCreate", 1, "korvLogEventFunction parameter is NULL", 2687},
    };
    for (const auto& c : Creates()) {
        SCOPED_TRACE(c.name);
        // The out pointer is checked before the function.
        EXPECT_EQ(c.create(nullptr, 1, nullptr), KORV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(LastMessage(), "Parameter is NULL");
        EXPECT_EQ(LastFunction(), "`anonymous-namespace'::CheckNullParam");
    }
    for (const auto& n : nullFunctions) {
        SCOPED_TRACE(std::string(n.create) + " " + n.message);
        const auto& c = *std::find_if(Creates().begin(), Creates().end(),
                                      [&](const CreateCase& k) { return std::strcmp(k.name, n.create) == 0; });
        void* out = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(c.create(&out, n.nulled, nullptr), KORV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));
        EXPECT_EQ(LastMessage(), n.message);
        EXPECT_EQ(LastLine(), n.line);
        EXPECT_EQ(LastFunction(), n.create);
        EXPECT_EQ(LastFile(), "KorvantisC.cpp");
    }
    // Both functions of an interface event null: the arrival function is named.
    void* out = nullptr;
    EXPECT_EQ(korvInterfaceEventCreate(&out, nullptr, nullptr, nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastLine(), 2644);
}

TEST(EventCreate, EachCallMakesItsOwnHandlerOfItsKind) {
    for (const auto& c : Creates()) {
        SCOPED_TRACE(c.name);
        void* a = nullptr;
        void* b = nullptr;
        ASSERT_EQ(c.create(&a, 0, nullptr), KORV_ERR_SUCCESS);
        ASSERT_EQ(c.create(&b, 0, nullptr), KORV_ERR_SUCCESS);
        EXPECT_NE(a, b);
        EXPECT_NE(Record(a)->object, Record(b)->object);
        EXPECT_EQ(Record(a)->kind, c.kind);
        EXPECT_TRUE(Record(a)->children.empty());
        EXPECT_EQ(c.destroy(a), KORV_ERR_SUCCESS);
        EXPECT_EQ(c.destroy(b), KORV_ERR_SUCCESS);
    }
}

TEST(EventDestroy, RefusesNullAndEveryOtherKindAndDestroysNothing) {
    std::vector<void*> handles;
    for (const auto& c : Creates()) {
        void* h = nullptr;
        ASSERT_EQ(c.create(&h, 0, nullptr), KORV_ERR_SUCCESS);
        handles.push_back(h);
    }
    for (size_t d = 0; d < Creates().size(); ++d) {
        const auto& destroyer = Creates()[d];
        SCOPED_TRACE(destroyer.name);
        EXPECT_EQ(destroyer.destroy(nullptr), KORV_ERR_INVALID_HANDLE);
        EXPECT_EQ(LastMessage(), "Handle is NULL");
        for (size_t h = 0; h < handles.size(); ++h) {
            if (h == d) continue;
            EXPECT_EQ(destroyer.destroy(handles[h]), KORV_ERR_INVALID_HANDLE);
            EXPECT_EQ(LastMessage(), Mismatch(GetHandleKindName(destroyer.kind), GetHandleKindName(Creates()[h].kind)));
        }
    }
    // Every handle survived the refused calls (a second free would be caught by the sanitizer).
    for (size_t h = 0; h < handles.size(); ++h) EXPECT_EQ(Creates()[h].destroy(handles[h]), KORV_ERR_SUCCESS);
}

namespace {

struct Heard {
    std::vector<std::string> calls;
};

void HeardArrival(uint64_t serial, void* user) {
    static_cast<Heard*>(user)->calls.push_back("arrival " + std::to_string(serial));
}
void HeardRemoval(uint64_t serial, void* user) {
    static_cast<Heard*>(user)->calls.push_back("removal " + std::to_string(serial));
}
void* gNullSeen = reinterpret_cast<void*>(1);
void RecordUserData(uint64_t, void* user) { gNullSeen = user; }

}  // namespace

TEST(EventHandlers, ArrivalRemovalAndInterfaceHandlersCallTheirFunctionsWithTheUserData) {
    Heard heard;
    void* arrival = nullptr;
    void* removal = nullptr;
    void* both = nullptr;
    ASSERT_EQ(korvArrivalEventCreate(&arrival, HeardArrival, &heard), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvRemovalEventCreate(&removal, HeardRemoval, &heard), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceEventCreate(&both, HeardArrival, HeardRemoval, &heard), KORV_ERR_SUCCESS);

    dynamic_cast<Korvantis::IArrivalEvent&>(HandlerOf(arrival)).HandleArrival(18446744073709551615ull);
    dynamic_cast<Korvantis::IRemovalEvent&>(HandlerOf(removal)).HandleRemoval(7);
    dynamic_cast<Korvantis::IArrivalEvent&>(HandlerOf(both)).HandleArrival(21);
    dynamic_cast<Korvantis::IRemovalEvent&>(HandlerOf(both)).HandleRemoval(22);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"arrival 18446744073709551615", "removal 7", "arrival 21",
                                                     "removal 22"}));
    // An interface handler holds a single Event base.
    EXPECT_EQ(&HandlerOf(both), static_cast<Korvantis::Event*>(
                                    &dynamic_cast<Korvantis::IRemovalEvent&>(HandlerOf(both))));

    void* nullUser = nullptr;
    ASSERT_EQ(korvArrivalEventCreate(&nullUser, RecordUserData, nullptr), KORV_ERR_SUCCESS);
    dynamic_cast<Korvantis::IArrivalEvent&>(HandlerOf(nullUser)).HandleArrival(1);
    EXPECT_EQ(gNullSeen, nullptr);

    EXPECT_EQ(korvArrivalEventDestroy(arrival), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvRemovalEventDestroy(removal), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvInterfaceEventDestroy(both), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvArrivalEventDestroy(nullUser), KORV_ERR_SUCCESS);
}

namespace {

// What a log callback read through the accessors.
struct LogSeen {
    void* user = nullptr;
    std::vector<std::string> texts;
    int64_t priority = 0;
    size_t emptyNdcLength = 0;
    size_t messageLength = 0;
    _korvError shortBuffer = KORV_ERR_SUCCESS;
    char untouched[4] = {'x', 'y', 'z', 0};
    size_t untouchedLength = 3;
};

std::string ReadLogText(_korvError (*fn)(korvLogEventData, char*, size_t*), korvLogEventData h) {
    char buf[256];
    size_t len = sizeof buf;
    EXPECT_EQ(fn(h, buf, &len), KORV_ERR_SUCCESS);
    EXPECT_EQ(len, std::strlen(buf) + 1);
    return buf;
}

void ReadLog(korvLogEventData h, void* user) {
    auto& seen = *static_cast<LogSeen*>(user);
    seen.user = user;
    seen.texts = {ReadLogText(korvLogDataGetCategoryName, h), ReadLogText(korvLogDataGetPriorityName, h),
                  ReadLogText(korvLogDataGetTimestamp, h),    ReadLogText(korvLogDataGetNDC, h),
                  ReadLogText(korvLogDataGetThreadName, h),   ReadLogText(korvLogDataGetLogMessage, h)};
    EXPECT_EQ(korvLogDataGetPriority(h, &seen.priority), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvLogDataGetLogMessage(h, nullptr, &seen.messageLength), KORV_ERR_SUCCESS);
    seen.shortBuffer = korvLogDataGetLogMessage(h, seen.untouched, &seen.untouchedLength);
}

}  // namespace

TEST(EventHandlers, LogHandlerCopiesEveryFieldOfTheLine) {
    LogSeen seen;
    void* event = nullptr;
    ASSERT_EQ(korvLogEventCreate(&event, ReadLog, &seen), KORV_ERR_SUCCESS);
    Korvantis::LoggingEventDataPtr line(std::make_shared<Korvantis::LoggingEventData>(
        "Korvantis", -1, "OFF", "2026-12-26 09:00:00.001", "", "grabber", "a message of some length"));
    dynamic_cast<Korvantis::ILoggingEvent&>(HandlerOf(event)).HandleLogEvent(line);

    EXPECT_EQ(seen.user, &seen);
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Korvantis", "OFF", "2026-12-26 09:00:00.001", "", "grabber",
                                                    "a message of some length"}));
    EXPECT_EQ(seen.priority, -1);  // widened with its sign
    EXPECT_EQ(seen.messageLength, std::strlen("a message of some length") + 1);
    EXPECT_EQ(seen.shortBuffer, KORV_ERR_INVALID_BUFFER);
    EXPECT_STREQ(seen.untouched, "xyz");
    EXPECT_EQ(seen.untouchedLength, 3u);
    EXPECT_EQ(korvLogEventDestroy(event), KORV_ERR_SUCCESS);
}

namespace {

struct DeviceSeen {
    std::string argumentName;
    std::string dataName;
    uint64_t id = 99;
    const uint8_t* payload = reinterpret_cast<const uint8_t*>(1);
    size_t size = 99;
    size_t sizeAlone = 98;
    _korvError nullBuffer = KORV_ERR_SUCCESS;
    size_t exactLength = 0;
};

void ReadDevice(korvDeviceEventData h, const char* name, void* user) {
    auto& seen = *static_cast<DeviceSeen*>(user);
    seen.argumentName = name;
    size_t len = 0;
    seen.nullBuffer = korvDeviceEventGetName(h, nullptr, &len);
    std::vector<char> exact(std::strlen(name) + 1, 'x');
    seen.exactLength = exact.size();
    EXPECT_EQ(korvDeviceEventGetName(h, exact.data(), &seen.exactLength), KORV_ERR_SUCCESS);
    seen.dataName = exact.data();
    EXPECT_EQ(korvDeviceEventGetId(h, &seen.id), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvDeviceEventGetPayloadData(h, &seen.payload, &seen.size), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvDeviceEventGetPayloadDataSize(h, &seen.sizeAlone), KORV_ERR_SUCCESS);
}

}  // namespace

TEST(EventHandlers, DeviceHandlerPassesTheNameAndItsData) {
    DeviceSeen seen;
    void* event = nullptr;
    ASSERT_EQ(korvDeviceEventCreate(&event, ReadDevice, &seen), KORV_ERR_SUCCESS);
    // Called outside a delivery of the core: the core gives ID 0 and no payload.
    dynamic_cast<Korvantis::IDeviceEvent&>(HandlerOf(event)).HandleDeviceEvent("EventTest");
    EXPECT_EQ(seen.argumentName, "EventTest");
    EXPECT_EQ(seen.dataName, "EventTest");
    EXPECT_EQ(seen.exactLength, std::strlen("EventTest") + 1);
    EXPECT_EQ(seen.nullBuffer, KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(seen.id, 0u);
    EXPECT_EQ(seen.payload, nullptr);
    EXPECT_EQ(seen.size, 0u);
    EXPECT_EQ(seen.sizeAlone, 0u);
    EXPECT_EQ(korvDeviceEventDestroy(event), KORV_ERR_SUCCESS);
}

TEST(EventDataAccessors, RefuseNullsAndOtherKindsInTheirOrder) {
    KorvLogEventData logData;
    logData.logMessage = "m";
    KorvDeviceEventData deviceData;
    deviceData.eventName = "EventTest";
    HandleRecord logRecord;
    logRecord.kind = KIND_LOG_EVENT_DATA;
    logRecord.object = &logData;
    HandleRecord deviceRecord;
    deviceRecord.kind = KIND_DEVICE_EVENT_DATA;
    deviceRecord.object = &deviceData;

    char buf[64];
    size_t len = sizeof buf;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    size_t size = 0;
    const uint8_t* payload = nullptr;
    using Call = std::function<_korvError(void* h, bool nullOut)>;
    struct Case {
        const char* name;
        int32_t kind;
        Call call;
    };
    const auto logText = [&](_korvError (*fn)(korvLogEventData, char*, size_t*)) {
        return [&, fn](void* h, bool nullOut) { return fn(h, buf, nullOut ? nullptr : &len); };
    };
    const Case cases[] = {
        {"korvLogDataGetCategoryName", KIND_LOG_EVENT_DATA, logText(korvLogDataGetCategoryName)},
        {"korvLogDataGetPriorityName", KIND_LOG_EVENT_DATA, logText(korvLogDataGetPriorityName)},
        {"korvLogDataGetTimestamp", KIND_LOG_EVENT_DATA, logText(korvLogDataGetTimestamp)},
        {"korvLogDataGetNDC", KIND_LOG_EVENT_DATA, logText(korvLogDataGetNDC)},
        {"korvLogDataGetThreadName", KIND_LOG_EVENT_DATA, logText(korvLogDataGetThreadName)},
        {"korvLogDataGetLogMessage", KIND_LOG_EVENT_DATA, logText(korvLogDataGetLogMessage)},
        {"korvLogDataGetPriority", KIND_LOG_EVENT_DATA,
         [&](void* h, bool n) { return korvLogDataGetPriority(h, n ? nullptr : &i64); }},
        {"korvDeviceEventGetId", KIND_DEVICE_EVENT_DATA,
         [&](void* h, bool n) { return korvDeviceEventGetId(h, n ? nullptr : &u64); }},
        {"korvDeviceEventGetPayloadData (payload)", KIND_DEVICE_EVENT_DATA,
         [&](void* h, bool n) { return korvDeviceEventGetPayloadData(h, n ? nullptr : &payload, &size); }},
        {"korvDeviceEventGetPayloadData (size)", KIND_DEVICE_EVENT_DATA,
         [&](void* h, bool n) { return korvDeviceEventGetPayloadData(h, &payload, n ? nullptr : &size); }},
        {"korvDeviceEventGetPayloadDataSize", KIND_DEVICE_EVENT_DATA,
         [&](void* h, bool n) { return korvDeviceEventGetPayloadDataSize(h, n ? nullptr : &size); }},
        {"korvDeviceEventGetName (buffer)", KIND_DEVICE_EVENT_DATA,
         [&](void* h, bool n) { return korvDeviceEventGetName(h, n ? nullptr : buf, &len); }},
        {"korvDeviceEventGetName (length)", KIND_DEVICE_EVENT_DATA,
         [&](void* h, bool n) { return korvDeviceEventGetName(h, buf, n ? nullptr : &len); }},
    };
    void* eventHandle = nullptr;
    ASSERT_EQ(korvDeviceEventCreate(&eventHandle, DeviceFn, nullptr), KORV_ERR_SUCCESS);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        void* own = c.kind == KIND_LOG_EVENT_DATA ? &logRecord : &deviceRecord;
        void* other = c.kind == KIND_LOG_EVENT_DATA ? &deviceRecord : &logRecord;
        len = sizeof buf;
        EXPECT_EQ(c.call(own, false), KORV_ERR_SUCCESS);
        // The handle is checked first, even when the out pointer is null too.
        EXPECT_EQ(c.call(nullptr, true), KORV_ERR_INVALID_HANDLE);
        EXPECT_EQ(LastMessage(), "Handle is NULL");
        EXPECT_EQ(c.call(own, true), KORV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(LastMessage(), "Parameter is NULL");
        // Out pointers are checked before the kind.
        EXPECT_EQ(c.call(other, true), KORV_ERR_INVALID_PARAMETER);
        for (void* wrong : {other, eventHandle}) {
            len = sizeof buf;
            EXPECT_EQ(c.call(wrong, false), KORV_ERR_INVALID_HANDLE);
            EXPECT_EQ(LastMessage(),
                      Mismatch(GetHandleKindName(c.kind), GetHandleKindName(Record(wrong)->kind)));
        }
    }
    EXPECT_EQ(korvDeviceEventDestroy(eventHandle), KORV_ERR_SUCCESS);
}
