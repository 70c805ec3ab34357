// The C image functions against the core calls they wrap: what the handle checks, the export
// frame and the chunk-name lookup add to a property read, a chunk read, a conversion and a
// statistics calculation.
#include <benchmark/benchmark.h>

#include <vector>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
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

void BM_Convert_Core(benchmark::State& state) {
    Fixture f(640, 480, PixelFormat_BayerRG8);
    const Korvantis::ImagePtr& image = f.core();
    for (auto _ : state) benchmark::DoNotOptimize(image->Convert(Korvantis::PixelFormat_RGB8, Korvantis::BILINEAR));
}
BENCHMARK(BM_Convert_Core)->Unit(benchmark::kMicrosecond);

void BM_Convert_C(benchmark::State& state) {
    Fixture f(640, 480, PixelFormat_BayerRG8);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            korvImageConvertEx(f.handle, PixelFormat_RGB8, KORV_COLOR_PROCESSING_BILINEAR, f.destination));
}
BENCHMARK(BM_Convert_C)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
