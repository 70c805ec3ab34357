// Calls into a camera from callbacks that run while the camera's own Init, DeInit or
// Begin/EndAcquisition is in progress: each either completes or fails at once with
// KORV_ERR_BUSY, and never waits for itself.
#include <atomic>
#include <cstdlib>
#include <optional>

#include "../common/RunsToTheEnd.h"
#include "Fixture.h"
#include "korvantis/Events.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"

namespace core_system {
namespace {

using korv_test::RunsToTheEnd;

// The code a call fails with, KORV_ERR_SUCCESS when it returns.
Error CodeOf(const std::function<void()>& call) {
    try {
        call();
        return KORV_ERR_SUCCESS;
    } catch (const Exception& e) {
        return e.GetError();
    }
}

struct CameraCall {
    const char* name;
    void (*call)(ICameraBase&);
};
const CameraCall kCameraCalls[] = {
    {"Init", [](ICameraBase& c) { c.Init(); }},
    {"DeInit", [](ICameraBase& c) { c.DeInit(); }},
    {"BeginAcquisition", [](ICameraBase& c) { c.BeginAcquisition(); }},
    {"EndAcquisition", [](ICameraBase& c) { c.EndAcquisition(); }},
};

class NodeHook final : public CNodeCallback {
public:
    NodeHook(INode* node, std::function<void()> fn) : CNodeCallback(node, cbPostOutsideLock), fn_(std::move(fn)) {
        handle_ = node->RegisterCallback(this);
    }
    ~NodeHook() override { m_pNode->DeregisterCallback(handle_); }
    void operator()(ECallbackType) const override { fn_(); }
    void Destroy() override {}

private:
    std::function<void()> fn_;
    CallbackHandleType handle_ = 0;
};

using CallbackReentry = SystemTest;

// The core writes TLParamsLocked inside BeginAcquisition, with the camera's acquisition lock
// held; a node callback on it runs there on the same thread.
TEST_F(CallbackReentry, NodeCallbacksInsideBeginAcquisitionAreRefusedTheCameraCalls) {
    for (const CameraCall& c : kCameraCalls) {
        SCOPED_TRACE(c.name);
        CameraPtr cam = Mono();
        std::optional<Error> fromCallback;
        {
            NodeHook hook(cam->GetNodeMap().GetNode("TLParamsLocked"), [&] {
                if (!fromCallback) fromCallback = CodeOf([&] { c.call(*cam); });
            });
            RunsToTheEnd(c.name, [&] { cam->BeginAcquisition(); });
        }
        EXPECT_EQ(fromCallback, KORV_ERR_BUSY);
        EXPECT_TRUE(cam->IsStreaming());
        cam->GetNextImage(2000)->Release();  // the acquisition runs on
        cam->EndAcquisition();
        cam->DeInit();
    }
}

// The warning about an unreadable KORVANTIS_MAX_PAYLOAD_SIZE is logged by BeginAcquisition
// before it takes the camera's lock: a log callback may deinitialise the camera from it.
TEST_F(CallbackReentry, ALogCallbackForABeginAcquisitionLineMayDeInitTheCamera) {
    CameraPtr cam = Mono();
    ::setenv("KORVANTIS_MAX_PAYLOAD_SIZE", "abc", 1);
    const int32_t level = Log::GetLevel();
    Log::SetLevel(LOG_LEVEL_WARN);
    std::optional<Error> deInit;
    std::thread::id beginThread;
    const uint64_t token = Log::AddReceiver([&](const LogRecord& r) {
        if (std::this_thread::get_id() == beginThread && !deInit &&
            r.message.find("KORVANTIS_MAX_PAYLOAD_SIZE") != std::string::npos)
            deInit = CodeOf([&] { cam->DeInit(); });
    });
    Error begin = KORV_ERR_ERROR;
    RunsToTheEnd("BeginAcquisition", [&] {
        beginThread = std::this_thread::get_id();
        begin = CodeOf([&] { cam->BeginAcquisition(); });
    });
    Log::RemoveReceiver(token);
    Log::SetLevel(level);
    ::unsetenv("KORVANTIS_MAX_PAYLOAD_SIZE");
    EXPECT_EQ(deInit, KORV_ERR_SUCCESS);
    EXPECT_EQ(begin, KORV_ERR_NOT_INITIALIZED);
    EXPECT_FALSE(cam->IsInitialized());
    EXPECT_FALSE(cam->IsStreaming());
}

// An image callback that ends or closes its camera while another thread is doing so: that
// thread holds the camera's lock and waits for the delivery thread the callback runs on.
TEST_F(CallbackReentry, AnImageCallbackEndingItsCameraWhileAnotherThreadDoesFailsAtOnce) {
    struct Case {
        const char* fromCallback;
        const char* ender;
    };
    const Case cases[] = {{"EndAcquisition", "EndAcquisition"},
                          {"DeInit", "EndAcquisition"},
                          {"EndAcquisition", "DeInit"},
                          {"DeInit", "DeInit"}};
    const auto find = [](const char* name) {
        for (const CameraCall& c : kCameraCalls)
            if (std::string(c.name) == name) return c.call;
        return static_cast<void (*)(ICameraBase&)>(nullptr);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.fromCallback) + " from the callback, " + k.ender + " elsewhere");
        CameraPtr cam = Mono();
        std::atomic<bool> entered{false}, armed{false}, enderHoldsTheLock{false};
        std::optional<Error> fromCallback;
        struct Handler final : ImageEvent {
            std::function<void()> fn;
            void HandleImageEvent(ImagePtr) override { fn(); }
        } handler;
        handler.fn = [&] {
            if (entered.exchange(true)) return;
            while (!enderHoldsTheLock) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fromCallback = CodeOf([&] { find(k.fromCallback)(*cam); });
        };
        // The ender executes AcquisitionStop with the lock held, before it stops the stream
        // (BeginAcquisition executes it too, before the start).
        NodeHook stop(cam->GetNodeMap().GetNode("AcquisitionStop"), [&] { enderHoldsTheLock = armed.load(); });
        cam->RegisterEvent(handler);
        cam->BeginAcquisition();
        ASSERT_TRUE(WaitFor([&] { return entered.load(); }));
        armed = true;
        RunsToTheEnd(k.ender, [&] { find(k.ender)(*cam); });
        cam->UnregisterEvent(handler);
        EXPECT_EQ(fromCallback, KORV_ERR_BUSY);
        EXPECT_FALSE(cam->IsStreaming());
        EXPECT_EQ(cam->IsInitialized(), std::string(k.ender) == "EndAcquisition");
        cam->DeInit();
    }
}

}  // namespace
}  // namespace core_system
