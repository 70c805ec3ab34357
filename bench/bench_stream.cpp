// Frames per second of a simulated camera's stream with immediate release, beside a memcpy of
// the same frames in the same run, and the hand-over cost (GetNextImage + Release) per frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

#include "korvantis/Simulation.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::GenApi;

// The simulated camera is set up from the first four fields, while Memcpy uses only bytes. That
// size must therefore agree with the others by hand: width times height for these one-byte
// formats.
struct Format {
    const char* serial;
    const char* pixelFormat;
    int64_t width, height;
    std::size_t bytes;
};
const Format kMono8{"21000001", "Mono8", 1920, 1200, 1920 * 1200};
const Format kBayerRG8{"21000002", "BayerRG8", 2448, 2048, 2448 * 2048};

// Returns a camera that is initialised and configured but not yet streaming. The caller starts and
// ends acquisition and calls DeInit.
CameraPtr Prepare(const Format& f, int64_t buffers) {
    SystemPtr system = System::GetInstance();
    CameraPtr cam = system->GetCameras().GetBySerial(f.serial);
    cam->Init();
    INodeMap& map = cam->GetNodeMap();
    CEnumerationPtr format = map.GetNode("PixelFormat");
    // The entry is looked up by name and its integer value written, so no numeric format code is
    // needed here.
    format->SetIntValue(format->GetEntryByName(f.pixelFormat)->GetValue());
    CIntegerPtr(map.GetNode("Width"))->SetValue(f.width);
    CIntegerPtr(map.GetNode("Height"))->SetValue(f.height);
    CFloatPtr(map.GetNode("ExposureTime"))->SetValue(10.0);  // the shortest: as fast as it goes
    // With the frame rate control left on, the stream could be held to a set rate instead of
    // running as fast as it can.
    CBooleanPtr(map.GetNode("AcquisitionFrameRateEnable"))->SetValue(false);
    INodeMap& stream = cam->GetTLStreamNodeMap();
    CEnumerationPtr mode = stream.GetNode("StreamBufferCountMode");
    mode->SetIntValue(mode->GetEntryByName("Manual")->GetValue());
    CIntegerPtr(stream.GetNode("StreamBufferCountManual"))->SetValue(buffers);
    return cam;
}

void Stream(benchmark::State& state, const Format& f) {
    CameraPtr cam = Prepare(f, 10);
    cam->BeginAcquisition();
    for (auto _ : state) {
        ImagePtr image = cam->GetNextImage(1000);
        benchmark::DoNotOptimize(image->GetData());
        // Releasing within the iteration means the loop holds no more than one of the 10 buffers
        // at a time.
        image->Release();
    }
    // kIsRate divides the count by the elapsed time. Memcpy reports a counter of the same name, so
    // the two rows can be read side by side.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Read while the acquisition is still running and after the loop, so the query is not timed.
    state.counters["lost"] = double(CIntegerPtr(cam->GetTLStreamNodeMap().GetNode("StreamLostFrameCount"))->GetValue());
    cam->EndAcquisition();
    cam->DeInit();
}

void Memcpy(benchmark::State& state, const Format& f) {
    std::vector<uint8_t> src(f.bytes, 0x5A), dst(f.bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), f.bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// GetNextImage + Release of frames that are already waiting (triggered beforehand, outside
// the timed region). Small frames: the hand-over copies nothing, so its cost does not depend
// on the frame size.
void HandOver(benchmark::State& state) {
    constexpr int64_t kBatch = 32;
    const Format small{"21000001", "Mono8", 640, 480, 640 * 480};
    // As many buffers as frames in a batch, because all 32 wait at once before the first is
    // released.
    CameraPtr cam = Prepare(small, kBatch);
    INodeMap& map = cam->GetNodeMap();
    CEnumerationPtr selector = map.GetNode("TriggerSelector"), mode = map.GetNode("TriggerMode");
    // TriggerMode applies to the trigger chosen by the selector, so the selector is set first.
    selector->SetIntValue(selector->GetEntryByName("FrameStart")->GetValue());
    mode->SetIntValue(mode->GetEntryByName("On")->GetValue());
    CCommandPtr trigger = map.GetNode("TriggerSoftware");
    CIntegerPtr waiting = cam->GetTLStreamNodeMap().GetNode("StreamOutputBufferCount");
    const auto waitFor = [&](int64_t n) {
        while (waiting->GetValue() < n) std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    cam->BeginAcquisition();
    // Each pass counts as 32 iterations, so the reported time is per frame and not per batch.
    while (state.KeepRunningBatch(kBatch)) {
        state.PauseTiming();
        for (int64_t i = 0; i < kBatch; ++i) {
            // After 16 triggers the loop waits until those 16 frames are ready, which empties the
            // queue for triggers 17 to 32.
            if (i == 16) waitFor(16);  // the trigger queue holds 16
            trigger->Execute();
        }
        waitFor(kBatch);
        state.ResumeTiming();
        for (int64_t i = 0; i < kBatch; ++i) {
            // All 32 frames are already waiting, so a timeout of 0 is enough and no waiting time
            // enters the result.
            ImagePtr image = cam->GetNextImage(0);
            benchmark::DoNotOptimize(image->GetData());
            image->Release();
        }
    }
    state.SetItemsProcessed(state.iterations());
    cam->EndAcquisition();
    mode->SetIntValue(mode->GetEntryByName("Off")->GetValue());
    cam->DeInit();
}

BENCHMARK_CAPTURE(Memcpy, Mono8_1920x1200, kMono8)->UseRealTime();
BENCHMARK_CAPTURE(Stream, Mono8_1920x1200, kMono8)->UseRealTime();
BENCHMARK_CAPTURE(Memcpy, BayerRG8_2448x2048, kBayerRG8)->UseRealTime();
BENCHMARK_CAPTURE(Stream, BayerRG8_2448x2048, kBayerRG8)->UseRealTime();
// 3200 iterations are 100 full batches; the count should stay a multiple of kBatch.
BENCHMARK(HandOver)->Iterations(32 * 100);

}  // namespace

BENCHMARK_MAIN();
