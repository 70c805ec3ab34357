// Image events hand each frame over on the stream thread; a handler may keep the image.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "korvantis/Camera.h"
#include "korvantis/Events.h"
#include "korvantis/Image.h"
#include "korvantis/System.h"

namespace {

using namespace std::chrono_literals;

class KeepFirst : public Korvantis::ImageEvent {
public:
    void HandleImageEvent(Korvantis::ImagePtr image) override {
        if (std::this_thread::get_id() == caller) onCallerThread = true;
        if (image->GetData() == nullptr) ++withoutData;
        std::lock_guard lock(mutex);
        // Only the first image is kept; a later one loses this reference when the call returns.
        if (!kept) kept = image;
        // Raised after kept is set, so a test that sees a count above 0 knows that an image has
        // been stored.
        ++frames;
    }
    // Taken when the handler is constructed, so the object must be made on the thread that starts
    // the acquisition.
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onCallerThread{false};
    std::atomic<int> withoutData{0};
    std::atomic<int> frames{0};
    std::mutex mutex;
    Korvantis::ImagePtr kept;
};

}  // namespace

TEST(ImageHandOver, AKeptImageStaysOutOfTheStreamUntilItsLastCopyGoes) {
    Korvantis::SystemPtr system = Korvantis::System::GetInstance();
    Korvantis::CameraPtr camera = system->GetCameras().GetByIndex(0);
    camera->Init();
    KeepFirst handler;
    camera->RegisterEvent(handler);
    camera->BeginAcquisition();
    // Without a deadline, a stream that delivers nothing would hang the test; with it, the frame
    // count check fails instead.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (handler.frames < 3 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
    camera->EndAcquisition();
    // Unregistered before kept is read below without the mutex and before the local handler is
    // destroyed.
    camera->UnregisterEvent(handler);

    EXPECT_GE(handler.frames, 3);
    EXPECT_FALSE(handler.onCallerThread);
    EXPECT_EQ(handler.withoutData, 0);
    ASSERT_TRUE(handler.kept);
    EXPECT_NE(handler.kept->GetData(), nullptr);  // still the stream's buffer, still valid
    // At least three frames went through the handler, yet only the kept one still counts as in
    // use.
    EXPECT_EQ(camera->GetNumImagesInUse(), 1u);
    handler.kept.reset();
    EXPECT_EQ(camera->GetNumImagesInUse(), 0u);
    camera->DeInit();
    system->ReleaseInstance();
}
