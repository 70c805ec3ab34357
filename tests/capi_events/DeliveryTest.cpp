// Events delivered by the simulated cameras and the core's log to C functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "EventFixture.h"
#include "KorvantisC.h"
#include "korvantis/Simulation.h"

namespace {

using namespace std::chrono_literals;

// Waits (at most a generous bound) until pred holds; the bound only keeps a broken build
// from hanging.
template <class Pred>
bool WaitFor(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct HotPlugSeen {
    std::mutex mutex;
    std::vector<std::string> calls;
    void Add(const std::string& s) {
        std::lock_guard lock(mutex);
        calls.push_back(s);
    }
};

struct Tagged {
    HotPlugSeen* seen;
    const char* tag;
};

void TaggedArrival(uint64_t serial, void* user) {
    auto* t = static_cast<Tagged*>(user);
    t->seen->Add(std::string(t->tag) + " arrival " + std::to_string(serial));
}
void TaggedRemoval(uint64_t serial, void* user) {
    auto* t = static_cast<Tagged*>(user);
    t->seen->Add(std::string(t->tag) + " removal " + std::to_string(serial));
}

class HotPlugTest : public EventTest {
protected:
    void TearDown() override {
        EventTest::TearDown();
        Korvantis::Simulation::RestoreDefaultTopology();
    }
};

}  // namespace

TEST_F(HotPlugTest, ArrivalAndRemovalReachSystemAndInterfaceHandlersWithTheirUserData) {
    HotPlugSeen seen;
    Tagged sysArrival{&seen, "system"}, sysRemoval{&seen, "system"}, ifBoth{&seen, "interface"};
    korvArrivalEvent arrival = nullptr;
    korvRemovalEvent removal = nullptr;
    korvInterfaceEvent both = nullptr;
    ASSERT_EQ(korvArrivalEventCreate(&arrival, TaggedArrival, &sysArrival), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvRemovalEventCreate(&removal, TaggedRemoval, &sysRemoval), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceEventCreate(&both, TaggedArrival, TaggedRemoval, &ifBoth), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemRegisterArrivalEvent(system_, arrival), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemRegisterRemovalEvent(system_, removal), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceRegisterInterfaceEvent(interface_, both), KORV_ERR_SUCCESS);

    Korvantis::Simulation::CameraConfig config;
    config.serialNumber = "31000042";
    Korvantis::Simulation::AddCamera(config);
    Korvantis::Simulation::RemoveCamera("31000042");
    {
        std::lock_guard lock(seen.mutex);
        // Delivered on the plugging thread before the call returns, system handlers first
        // or interface handlers first; both hear each change once.
        std::vector<std::string> sorted = seen.calls;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"interface arrival 31000042", "interface removal 31000042",
                                                    "system arrival 31000042", "system removal 31000042"}));
    }

    // Unregistered handlers hear nothing more.
    ASSERT_EQ(korvSystemUnregisterArrivalEvent(system_, arrival), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemUnregisterRemovalEvent(system_, removal), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceUnregisterInterfaceEvent(interface_, both), KORV_ERR_SUCCESS);
    const size_t before = seen.calls.size();
    config.serialNumber = "31000043";
    Korvantis::Simulation::AddCamera(config);
    Korvantis::Simulation::RemoveCamera("31000043");
    EXPECT_EQ(seen.calls.size(), before);

    EXPECT_EQ(korvArrivalEventDestroy(arrival), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvRemovalEventDestroy(removal), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvInterfaceEventDestroy(both), KORV_ERR_SUCCESS);
}

TEST_F(HotPlugTest, DeviceResetRemovesTheCameraAndBringsItBack) {
    HotPlugSeen seen;
    Tagged tag{&seen, "system"};
    korvInterfaceEvent both = nullptr;
    ASSERT_EQ(korvInterfaceEventCreate(&both, TaggedArrival, TaggedRemoval, &tag), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemRegisterInterfaceEvent(system_, both), KORV_ERR_SUCCESS);

    korvCamera camera = cameras_[0];
    ASSERT_EQ(korvCameraInit(camera), KORV_ERR_SUCCESS);
    char serial[64];
    size_t len = sizeof serial;
    ASSERT_EQ(korvStringGetValue(Node(camera, "DeviceSerialNumber"), serial, &len), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCommandExecute(Node(camera, "DeviceReset")), KORV_ERR_SUCCESS);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(seen.mutex);
        return seen.calls.size() >= 2;
    }));
    {
        std::lock_guard lock(seen.mutex);
        EXPECT_EQ(seen.calls, (std::vector<std::string>{std::string("system removal ") + serial,
                                                        std::string("system arrival ") + serial}));
    }
    ASSERT_EQ(korvSystemUnregisterInterfaceEvent(system_, both), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvInterfaceEventDestroy(both), KORV_ERR_SUCCESS);
}

namespace {

// What image callbacks saw, per camera.
struct ImageSeen {
    std::atomic<int> frames{0};
    std::atomic<int> failures{0};
    std::vector<uint64_t> frameIds;  // touched by the stream thread only, read after unregistering
    size_t width = 0;
    size_t height = 0;
    std::string savePath;
    bool saved = false;
    _korvError releaseRefused = KORV_ERR_SUCCESS;
    _korvError destroyRefused = KORV_ERR_SUCCESS;
    korvImage kept = nullptr;
    void* user = nullptr;
};

void OnImage(korvImage image, void* user) {
    auto& seen = *static_cast<ImageSeen*>(user);
    seen.user = user;
    uint64_t frameId = 0;
    if (korvImageGetFrameID(image, &frameId) != KORV_ERR_SUCCESS) ++seen.failures;
    seen.frameIds.push_back(frameId);
    if (seen.frames == 0) {
        if (korvImageGetWidth(image, &seen.width) != KORV_ERR_SUCCESS) ++seen.failures;
        if (korvImageGetHeight(image, &seen.height) != KORV_ERR_SUCCESS) ++seen.failures;
        if (!seen.savePath.empty())
            seen.saved = korvImageSave(image, seen.savePath.c_str(), KORV_FILE_FORMAT_FROM_EXT) == KORV_ERR_SUCCESS;
        seen.releaseRefused = korvImageRelease(image);
        seen.destroyRefused = korvImageDestroy(image);
        // A copy keeps the frame beyond the callback.
        if (korvImageCreate(image, &seen.kept) != KORV_ERR_SUCCESS) ++seen.failures;
    }
    ++seen.frames;
}

}  // namespace

TEST_F(EventTest, ImageEventsCarryEachFrameAndTheImageWorksInsideTheCall) {
    korvCamera camera = cameras_[0];
    ImageSeen seen;
    seen.savePath =
        (std::filesystem::temp_directory_path() / ("korv_event_image_" + std::to_string(::getpid()) + ".png")).string();
    std::filesystem::remove(seen.savePath);
    korvImageEvent event = nullptr;
    ASSERT_EQ(korvImageEventCreate(&event, OnImage, &seen), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraRegisterImageEvent(camera, event), KORV_ERR_SUCCESS);
    StartAcquisition(camera);
    ASSERT_TRUE(WaitFor([&] { return seen.frames >= 5; }));
    // While image events are registered, the images go to them instead of GetNextImage.
    korvImage next = nullptr;
    EXPECT_EQ(korvCameraGetNextImageEx(camera, 50, &next), KORV_ERR_TIMEOUT);
    ASSERT_EQ(korvCameraUnregisterImageEvent(camera, event), KORV_ERR_SUCCESS);
    const int delivered = seen.frames;

    // Unregistered: the stream goes back to GetNextImage and the callback hears nothing more.
    ASSERT_EQ(korvCameraGetNextImageEx(camera, 5000, &next), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvImageRelease(next), KORV_ERR_SUCCESS);
    EXPECT_EQ(seen.frames, delivered);
    // Every frame handed to the callbacks went back to the stream.
    EXPECT_EQ(Camera(camera).GetNumImagesInUse(), 0u);
    ASSERT_EQ(korvCameraEndAcquisition(camera), KORV_ERR_SUCCESS);

    EXPECT_EQ(seen.user, &seen);
    EXPECT_EQ(seen.failures, 0);
    EXPECT_EQ(static_cast<int64_t>(seen.width), GetInt(camera, "Width"));
    EXPECT_EQ(static_cast<int64_t>(seen.height), GetInt(camera, "Height"));
    for (size_t i = 1; i < seen.frameIds.size(); ++i) EXPECT_GT(seen.frameIds[i], seen.frameIds[i - 1]);
    EXPECT_TRUE(seen.saved);
    EXPECT_GT(std::filesystem::file_size(seen.savePath), 0u);
    EXPECT_EQ(seen.releaseRefused, KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(seen.destroyRefused, KORV_ERR_INVALID_HANDLE);
    // The copy made inside the call outlives it.
    size_t keptWidth = 0;
    EXPECT_EQ(korvImageGetWidth(seen.kept, &keptWidth), KORV_ERR_SUCCESS);
    EXPECT_EQ(keptWidth, seen.width);
    EXPECT_EQ(korvImageDestroy(seen.kept), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvImageEventDestroy(event), KORV_ERR_SUCCESS);
    std::filesystem::remove(seen.savePath);
}

namespace {

struct Unregistering {
    korvCamera camera = nullptr;
    korvImageEvent event = nullptr;
    std::atomic<int> calls{0};
    std::atomic<_korvError> result{KORV_ERR_ERROR};
};

void UnregisterSelf(korvImage, void* user) {
    auto& u = *static_cast<Unregistering*>(user);
    if (u.calls++ == 0) u.result = korvCameraUnregisterImageEvent(u.camera, u.event);
}

}  // namespace

TEST_F(EventTest, AnImageHandlerMayUnregisterItselfFromInsideTheCall) {
    Unregistering u;
    u.camera = cameras_[0];
    ASSERT_EQ(korvImageEventCreate(&u.event, UnregisterSelf, &u), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraRegisterImageEvent(u.camera, u.event), KORV_ERR_SUCCESS);
    StartAcquisition(u.camera);
    ASSERT_TRUE(WaitFor([&] { return u.calls >= 1; }));
    // Frames after the first go to GetNextImage again.
    korvImage next = nullptr;
    ASSERT_EQ(korvCameraGetNextImageEx(u.camera, 5000, &next), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvImageRelease(next), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraEndAcquisition(u.camera), KORV_ERR_SUCCESS);
    EXPECT_EQ(u.result, KORV_ERR_SUCCESS);
    EXPECT_EQ(u.calls, 1);
    EXPECT_EQ(korvImageEventDestroy(u.event), KORV_ERR_SUCCESS);
}

namespace {

struct DeviceEventSeen {
    korvNodeHandle frameIdNode = nullptr;  // read from inside the callback when set
    std::vector<int64_t> nodeFrameIds;
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<uint64_t> ids;
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<std::string> dataNames;
    int failures = 0;
};

void OnDeviceEvent(korvDeviceEventData data, const char* name, void* user) {
    auto& seen = *static_cast<DeviceEventSeen*>(user);
    uint64_t id = 0;
    const uint8_t* payload = nullptr;
    size_t size = 0;
    size_t sizeAlone = 0;
    char dataName[64];
    size_t len = sizeof dataName;
    int failures = 0;
    failures += korvDeviceEventGetId(data, &id) != KORV_ERR_SUCCESS;
    failures += korvDeviceEventGetPayloadData(data, &payload, &size) != KORV_ERR_SUCCESS;
    failures += korvDeviceEventGetPayloadDataSize(data, &sizeAlone) != KORV_ERR_SUCCESS;
    failures += korvDeviceEventGetName(data, dataName, &len) != KORV_ERR_SUCCESS;
    failures += size != sizeAlone;
    std::lock_guard lock(seen.mutex);
    seen.failures += failures;
    seen.names.push_back(name);
    seen.dataNames.push_back(dataName);
    seen.ids.push_back(id);
    seen.payloads.emplace_back(payload, payload + size);
    if (seen.frameIdNode) {
        int64_t frameId = -1;
        seen.failures += korvIntegerGetValue(seen.frameIdNode, &frameId) != KORV_ERR_SUCCESS;
        seen.nodeFrameIds.push_back(frameId);
    }
}

uint64_t Le64(const std::vector<uint8_t>& bytes, size_t offset) {
    uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    return v;
}

}  // namespace

TEST_F(EventTest, DeviceEventsArriveWhenTheirNotificationIsOnAndByNameAlone) {
    korvCamera camera = cameras_[0];
    DeviceEventSeen all, exposureOnly, testOnly;
    korvDeviceEvent allEvent = nullptr, exposureEvent = nullptr, testEvent = nullptr;
    ASSERT_EQ(korvDeviceEventCreate(&allEvent, OnDeviceEvent, &all), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvDeviceEventCreate(&exposureEvent, OnDeviceEvent, &exposureOnly), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvDeviceEventCreate(&testEvent, OnDeviceEvent, &testOnly), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraInit(camera), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraRegisterDeviceEvent(camera, allEvent), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraRegisterDeviceEventEx(camera, exposureEvent, "EventExposureEnd"), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraRegisterDeviceEventEx(camera, testEvent, "EventTest"), KORV_ERR_SUCCESS);
    // The exposure-end callback reads the camera's event data node on the stream thread.
    exposureOnly.frameIdNode = Node(camera, "EventExposureEndFrameID");

    // Notification off: acquiring raises no exposure-end events.
    ASSERT_EQ(korvCommandExecute(Node(camera, "TestEventGenerate")), KORV_ERR_SUCCESS);
    StartAcquisition(camera);
    korvImage image = nullptr;
    ASSERT_EQ(korvCameraGetNextImageEx(camera, 5000, &image), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvImageRelease(image), KORV_ERR_SUCCESS);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(all.mutex);
        return !all.names.empty();
    }));
    {
        std::lock_guard lock(all.mutex);
        EXPECT_EQ(all.names, std::vector<std::string>{"EventTest"});
    }

    EnableNotification(camera, "ExposureEnd");
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(exposureOnly.mutex);
        return exposureOnly.names.size() >= 3;
    }));
    ASSERT_EQ(korvCameraEndAcquisition(camera), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraUnregisterDeviceEvent(camera, allEvent), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraUnregisterDeviceEvent(camera, exposureEvent), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraUnregisterDeviceEvent(camera, testEvent), KORV_ERR_SUCCESS);

    const int64_t exposureEndId = GetInt(camera, "EventExposureEnd");
    EXPECT_EQ(testOnly.names, std::vector<std::string>{"EventTest"});
    EXPECT_EQ(testOnly.ids, std::vector<uint64_t>{static_cast<uint64_t>(GetInt(camera, "EventTest"))});
    EXPECT_EQ(exposureOnly.failures, 0);
    EXPECT_EQ(exposureOnly.names.size(), exposureOnly.dataNames.size());
    uint64_t lastFrame = 0;
    for (size_t i = 0; i < exposureOnly.names.size(); ++i) {
        EXPECT_EQ(exposureOnly.names[i], "EventExposureEnd");
        EXPECT_EQ(exposureOnly.dataNames[i], "EventExposureEnd");
        EXPECT_EQ(exposureOnly.ids[i], static_cast<uint64_t>(exposureEndId));
        // Payload: frame ID, then time stamp, 64-bit little-endian each.
        ASSERT_EQ(exposureOnly.payloads[i].size(), 16u);
        const uint64_t frame = Le64(exposureOnly.payloads[i], 0);
        if (i > 0) {
            EXPECT_GT(frame, lastFrame);
        }
        lastFrame = frame;
        // The node holds this exposure end or a later one.
        EXPECT_GE(static_cast<uint64_t>(exposureOnly.nodeFrameIds[i]), frame);
        EXPECT_GT(Le64(exposureOnly.payloads[i], 8), 0u);
    }
    // The handler registered for everything heard both kinds.
    EXPECT_EQ(all.names.front(), "EventTest");
    EXPECT_GE(all.names.size(), exposureOnly.names.size());
    // The camera's event data nodes hold the last exposure end.
    EXPECT_EQ(static_cast<uint64_t>(GetInt(camera, "EventExposureEndFrameID")), Le64(all.payloads.back(), 0));

    EXPECT_EQ(korvDeviceEventDestroy(allEvent), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvDeviceEventDestroy(exposureEvent), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvDeviceEventDestroy(testEvent), KORV_ERR_SUCCESS);
}

namespace {

struct LogSeen {
    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<int64_t> priorities;
    std::vector<std::string> priorityNames;
    std::vector<std::string> threads;
    std::vector<std::string> timestamps;
    bool callFromInside = false;
    _korvError insideResult = KORV_ERR_SUCCESS;
};

std::string Text(_korvError (*fn)(korvLogEventData, char*, size_t*), korvLogEventData data) {
    size_t len = 0;
    if (fn(data, nullptr, &len) != KORV_ERR_SUCCESS) return "<failed>";
    std::string text(len, '\0');
    if (fn(data, text.data(), &len) != KORV_ERR_SUCCESS) return "<failed>";
    text.resize(len - 1);
    return text;
}

// A call that fails with a trace line in the log.
_korvError FailingCall() {
    size_t width = 0;
    return korvImageGetWidth(nullptr, &width);
}

void OnLog(korvLogEventData data, void* user) {
    auto& seen = *static_cast<LogSeen*>(user);
    int64_t priority = 0;
    korvLogDataGetPriority(data, &priority);
    const std::string message = Text(korvLogDataGetLogMessage, data);
    {
        std::lock_guard lock(seen.mutex);
        seen.messages.push_back(message);
        seen.priorities.push_back(priority);
        seen.priorityNames.push_back(Text(korvLogDataGetPriorityName, data));
        seen.threads.push_back(Text(korvLogDataGetThreadName, data));
        seen.timestamps.push_back(Text(korvLogDataGetTimestamp, data));
    }
    // A failing call from inside the handler logs too; it must neither deadlock nor recurse.
    if (seen.callFromInside) seen.insideResult = korvDeviceEventGetId(nullptr, nullptr);
}

}  // namespace

TEST_F(EventTest, LogEventsCarryTheTraceLineOfAFailedCall) {
    LogSeen seen;
    seen.callFromInside = true;
    korvLogEvent event = nullptr;
    ASSERT_EQ(korvLogEventCreate(&event, OnLog, &seen), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemRegisterLogEvent(system_, event), KORV_ERR_SUCCESS);

    EXPECT_EQ(FailingCall(), KORV_ERR_INVALID_HANDLE);
    {
        std::lock_guard lock(seen.mutex);
        ASSERT_EQ(seen.messages.size(), 1u);  // the inner failure reached the log, not the handlers
        EXPECT_NE(seen.messages[0].find("Korv Trace: "), std::string::npos) << seen.messages[0];
        EXPECT_NE(seen.messages[0].find("Message = Handle is NULL Code = -1006"), std::string::npos);
        EXPECT_EQ(seen.priorities[0], 300);
        EXPECT_EQ(seen.priorityNames[0], "ERROR");
        EXPECT_FALSE(seen.threads[0].empty());
        EXPECT_FALSE(seen.timestamps[0].empty());
    }
    EXPECT_EQ(seen.insideResult, KORV_ERR_INVALID_HANDLE);

    // The logging level decides what passes.
    korvLoggingLevel level = KORV_LOG_LEVEL_ERROR;
    ASSERT_EQ(korvSystemGetLoggingLevel(system_, &level), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemSetLoggingLevel(system_, KORV_LOG_LEVEL_OFF), KORV_ERR_SUCCESS);
    EXPECT_EQ(FailingCall(), KORV_ERR_INVALID_HANDLE);
    ASSERT_EQ(korvSystemSetLoggingLevel(system_, level), KORV_ERR_SUCCESS);

    ASSERT_EQ(korvSystemUnregisterLogEvent(system_, event), KORV_ERR_SUCCESS);
    EXPECT_EQ(FailingCall(), KORV_ERR_INVALID_HANDLE);
    {
        std::lock_guard lock(seen.mutex);
        EXPECT_EQ(seen.messages.size(), 1u);
    }

    // UnregisterAll drops every log handler.
    LogSeen other;
    korvLogEvent second = nullptr;
    ASSERT_EQ(korvLogEventCreate(&second, OnLog, &other), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemRegisterLogEvent(system_, event), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemRegisterLogEvent(system_, second), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemUnregisterAllLogEvents(system_), KORV_ERR_SUCCESS);
    EXPECT_EQ(FailingCall(), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(seen.messages.size(), 1u);
    EXPECT_TRUE(other.messages.empty());
    EXPECT_EQ(korvLogEventDestroy(event), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvLogEventDestroy(second), KORV_ERR_SUCCESS);
}

TEST_F(EventTest, SeveralCamerasDeliverAtOnce) {
    const size_t n = cameras_.size();
    std::vector<ImageSeen> images(n);
    std::vector<DeviceEventSeen> devices(n);
    std::vector<korvImageEvent> imageEvents(n);
    std::vector<korvDeviceEvent> deviceEvents(n);
    // One shared log handler hears the cameras' threads too.
    LogSeen logs;
    korvLogEvent logEvent = nullptr;
    ASSERT_EQ(korvLogEventCreate(&logEvent, OnLog, &logs), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemRegisterLogEvent(system_, logEvent), KORV_ERR_SUCCESS);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(korvImageEventCreate(&imageEvents[i], OnImage, &images[i]), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvDeviceEventCreate(&deviceEvents[i], OnDeviceEvent, &devices[i]), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraRegisterImageEvent(cameras_[i], imageEvents[i]), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraRegisterDeviceEventEx(cameras_[i], deviceEvents[i], "EventExposureEnd"), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraInit(cameras_[i]), KORV_ERR_SUCCESS);
        EnableNotification(cameras_[i], "ExposureEnd");
    }
    for (size_t i = 0; i < n; ++i) StartAcquisition(cameras_[i]);
    // Failing calls from this thread while the cameras deliver.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(FailingCall(), KORV_ERR_INVALID_HANDLE);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_TRUE(WaitFor([&] { return images[i].frames >= 10; })) << i;
        ASSERT_TRUE(WaitFor([&] {
            std::lock_guard lock(devices[i].mutex);
            return devices[i].names.size() >= 10;
        })) << i;
    }
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(korvCameraEndAcquisition(cameras_[i]), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraUnregisterImageEvent(cameras_[i], imageEvents[i]), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraUnregisterDeviceEvent(cameras_[i], deviceEvents[i]), KORV_ERR_SUCCESS);
    }
    ASSERT_EQ(korvSystemUnregisterLogEvent(system_, logEvent), KORV_ERR_SUCCESS);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(images[i].failures, 0);
        EXPECT_EQ(images[i].user, &images[i]);
        EXPECT_EQ(devices[i].failures, 0);
        for (size_t f = 1; f < images[i].frameIds.size(); ++f)
            EXPECT_GT(images[i].frameIds[f], images[i].frameIds[f - 1]);
        if (images[i].kept) {
            EXPECT_EQ(korvImageDestroy(images[i].kept), KORV_ERR_SUCCESS);
        }
        EXPECT_EQ(korvImageEventDestroy(imageEvents[i]), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvDeviceEventDestroy(deviceEvents[i]), KORV_ERR_SUCCESS);
    }
    EXPECT_EQ(std::count_if(logs.messages.begin(), logs.messages.end(),
                            [](const std::string& m) { return m.find("Handle is NULL") != std::string::npos; }),
              20);
    EXPECT_EQ(korvLogEventDestroy(logEvent), KORV_ERR_SUCCESS);
}

TEST_F(EventTest, ATriggerOverrunRaisesAnErrorEvent) {
    korvCamera camera = cameras_[0];
    DeviceEventSeen errors;
    korvDeviceEvent event = nullptr;
    ASSERT_EQ(korvDeviceEventCreate(&event, OnDeviceEvent, &errors), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraInit(camera), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraRegisterDeviceEventEx(camera, event, "EventError"), KORV_ERR_SUCCESS);
    EnableNotification(camera, "Error");
    EnableNotification(camera, "ExposureEnd");  // heard by no handler here
    SetEnum(camera, "TriggerSelector", "FrameStart");
    SetEnum(camera, "TriggerSource", "Software");
    SetEnum(camera, "TriggerMode", "On");
    ASSERT_EQ(korvFloatSetValue(Node(camera, "ExposureTime"), 100000.0), KORV_ERR_SUCCESS);
    StartAcquisition(camera);
    // Long exposures: the trigger queue fills and the triggers beyond it are refused.
    korvNodeHandle trigger = Node(camera, "TriggerSoftware");
    for (int i = 0; i < 24; ++i) ASSERT_EQ(korvCommandExecute(trigger), KORV_ERR_SUCCESS);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(errors.mutex);
        return !errors.names.empty();
    }));
    ASSERT_EQ(korvCameraEndAcquisition(camera), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraUnregisterDeviceEvent(camera, event), KORV_ERR_SUCCESS);
    SetEnum(camera, "TriggerMode", "Off");

    EXPECT_EQ(errors.failures, 0);
    for (size_t i = 0; i < errors.names.size(); ++i) {
        EXPECT_EQ(errors.names[i], "EventError");
        EXPECT_EQ(errors.ids[i], static_cast<uint64_t>(GetInt(camera, "EventError")));
        EXPECT_EQ(errors.payloads[i].size(), 16u);
    }
    EXPECT_EQ(GetInt(camera, "EventErrorCode"), 1);
    EXPECT_EQ(static_cast<uint64_t>(GetInt(camera, "EventErrorTimestamp")), Le64(errors.payloads.back(), 8));
    EXPECT_EQ(korvDeviceEventDestroy(event), KORV_ERR_SUCCESS);
}
