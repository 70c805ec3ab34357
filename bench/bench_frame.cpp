// What the export frame costs every exported function, beside an uncontended lock and unlock
// of the same Boost mutex.
#include <benchmark/benchmark.h>
#include <boost/thread/mutex.hpp>

#include "KorvantisUtilsC.h"

namespace {

void LockUnlock(benchmark::State& state) {
    boost::mutex m;
    for (auto _ : state) {
        m.lock();
        benchmark::ClobberMemory();
        m.unlock();
    }
}
BENCHMARK(LockUnlock);

void FrameSuccess(benchmark::State& state) {
    int handle = 0;
    for (auto _ : state) {
        const _korvError err = korvc::Frame([&] { korvc::CheckNullHandle(&handle); });
        benchmark::DoNotOptimize(err);
    }
}
BENCHMARK(FrameSuccess);

// A failing null-handle check: the trace line (to no destination), the exception, the stored record.
void FrameNullHandle(benchmark::State& state) {
    for (auto _ : state) {
        const _korvError err = korvc::Frame([] { korvc::CheckNullHandle(nullptr); });
        benchmark::DoNotOptimize(err);
    }
}
BENCHMARK(FrameNullHandle);

// The same with the log level set to off, which leaves the exception and the record.
void FrameNullHandleLogOff(benchmark::State& state) {
    Korvantis::Log::SetLevel(Korvantis::LOG_LEVEL_OFF);
    for (auto _ : state) {
        const _korvError err = korvc::Frame([] { korvc::CheckNullHandle(nullptr); });
        benchmark::DoNotOptimize(err);
    }
    Korvantis::Log::SetLevel(Korvantis::LOG_LEVEL_ERROR);
}
BENCHMARK(FrameNullHandleLogOff);

}  // namespace

BENCHMARK_MAIN();
