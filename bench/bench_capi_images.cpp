// The C image functions against the core calls they wrap: what the handle checks, the export
// frame and the chunk-name lookup add to a property read, a chunk read, a conversion and a
// statistics calculation; and small conversions into a destination that is reused.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <vector>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "RatioReporter.h"
#include "korvantis/Image.h"

namespace {

struct Fixture {
    Fixture(size_t width, size_t height, korvPixelFormatEnums format) {
        std::vector<uint8_t> pixels(width * height * 3);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 5);
        korvImageCreateEx(&handle, width, height, 0, 0, format, pixels.data());
        korvImageCreateEmpty(&destination);
        korvImageStatisticsCreate(&statistics);
    }
    ~Fixture() {
        korvImageStatisticsDestroy(statistics);
        korvImageDestroy(destination);
        korvImageDestroy(handle);
    }
    const Korvantis::ImagePtr& core() const {
        return *static_cast<Korvantis::ImagePtr*>(korvc::Record(handle)->object);
    }
    korvImage handle = nullptr;
    korvImage destination = nullptr;
    korvImageStatistics statistics = nullptr;
};

void BM_Width_Core(benchmark::State& state) {
    Fixture f(64, 64, PixelFormat_Mono8);
    const Korvantis::ImagePtr& image = f.core();
    for (auto _ : state) benchmark::DoNotOptimize(image->GetWidth());
}
BENCHMARK(BM_Width_Core);

void BM_Width_C(benchmark::State& state) {
    Fixture f(64, 64, PixelFormat_Mono8);
    size_t width = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvImageGetWidth(f.handle, &width));
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_Width_C);

void BM_Chunk_Core(benchmark::State& state) {
    Fixture f(64, 64, PixelFormat_Mono8);
    const Korvantis::ImagePtr& image = f.core();
    for (auto _ : state) benchmark::DoNotOptimize(image->GetChunkData().GetEncoderValue());
}
BENCHMARK(BM_Chunk_Core);

// The first and the last integer name of the lookup, and a name it does not know.
void BM_Chunk_C(benchmark::State& state, const char* name) {
    Fixture f(64, 64, PixelFormat_Mono8);
    int64_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvImageChunkDataGetIntValue(f.handle, name, &value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK_CAPTURE(BM_Chunk_C, first, "ChunkFrameID");
BENCHMARK_CAPTURE(BM_Chunk_C, last, "ChunkEncoderValue");
BENCHMARK_CAPTURE(BM_Chunk_C, unknown, "ChunkNothing");

// Conversion of small images (BayerRG8 to BGR8, bilinear, one thread) frame after frame. The
// reference is the core call whose result is dropped before the next call; against it, the core
// call whose result is kept until the next one replaces it, and the C function into the same
// destination handle each time (the old image alive while the new one is made, in both).
enum class ConvertPath { CoreDropped, CoreKept, C };

// Page faults of the process so far (first touches of freshly mapped memory among them).
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void SmallConvert(benchmark::State& state, size_t width, size_t height, ConvertPath path) {
    Korvantis::detail::SetImageProcessingThreads(1);
    Fixture f(width, height, PixelFormat_BayerRG8);
    const Korvantis::ImagePtr& image = f.core();
    Korvantis::ImagePtr kept;
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        switch (path) {
        case ConvertPath::CoreDropped:
            benchmark::DoNotOptimize(image->Convert(Korvantis::PixelFormat_BGR8, Korvantis::BILINEAR));
            break;
        case ConvertPath::CoreKept:
            kept = image->Convert(Korvantis::PixelFormat_BGR8, Korvantis::BILINEAR);
            benchmark::DoNotOptimize(kept->GetData());
            break;
        case ConvertPath::C:
            benchmark::DoNotOptimize(
                korvImageConvertEx(f.handle, PixelFormat_BGR8, KORV_COLOR_PROCESSING_BILINEAR, f.destination));
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(width * height));
    state.counters["faults"] = benchmark::Counter(double(MinorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    Korvantis::detail::SetImageProcessingThreads(0);
}
BENCHMARK_CAPTURE(SmallConvert, CoreDropped320, 320, 240, ConvertPath::CoreDropped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SmallConvert, CoreKept320, 320, 240, ConvertPath::CoreKept)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SmallConvert, C320, 320, 240, ConvertPath::C)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SmallConvert, CoreDropped640, 640, 480, ConvertPath::CoreDropped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SmallConvert, CoreKept640, 640, 480, ConvertPath::CoreKept)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SmallConvert, C640, 640, 480, ConvertPath::C)->Unit(benchmark::kMicrosecond);

void BM_Statistics_Core(benchmark::State& state) {
    Fixture f(640, 480, PixelFormat_Mono8);
    const Korvantis::ImagePtr& image = f.core();
    Korvantis::ImageStatistics statistics;
    for (auto _ : state) image->CalculateStatistics(statistics);
}
BENCHMARK(BM_Statistics_Core)->Unit(benchmark::kMicrosecond);

void BM_Statistics_C(benchmark::State& state) {
    Fixture f(640, 480, PixelFormat_Mono8);
    for (auto _ : state) benchmark::DoNotOptimize(korvImageCalculateStatistics(f.handle, f.statistics));
}
BENCHMARK(BM_Statistics_C)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Blocks from 128 KiB up come from fresh mappings, whose pages fault in at first touch: what
    // glibc does before its threshold adapts, and what allocators that return freed blocks to
    // the system do. The conversions must not depend on that.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return RatioReporter::Main(argc, argv, {{"SmallConvert/C320", "SmallConvert/CoreDropped320"},
                                            {"SmallConvert/CoreKept320", "SmallConvert/CoreDropped320"},
                                            {"SmallConvert/C640", "SmallConvert/CoreDropped640"},
                                            {"SmallConvert/CoreKept640", "SmallConvert/CoreDropped640"}});
}
