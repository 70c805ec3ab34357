// What a log event costs: a log line with no log handler, with a C++ handler of the core, and
// with a C handler reading the message (the handler copies all seven values of the line
// before calling the C function).
#include <benchmark/benchmark.h>

#include <cstring>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvantis/Events.h"
#include "korvantis/Logging.h"
#include "korvantis/System.h"

namespace {

const char* const kLine = "Korv Trace: KorvantisC.cppline 2480, korvDeviceEventCreate: Message = a message";

class NullHandler : public Korvantis::LoggingEvent {
public:
    void HandleLogEvent(Korvantis::LoggingEventDataPtr data) override { benchmark::DoNotOptimize(data.get()); }
};

void ReadMessage(korvLogEventData data, void* user) {
    char buf[256];
    size_t len = sizeof buf;
    korvLogDataGetLogMessage(data, buf, &len);
    *static_cast<size_t*>(user) += len;
}

void LogLineNoHandler(benchmark::State& state) {
    for (auto _ : state) Korvantis::Log::Write(Korvantis::LOG_LEVEL_ERROR, kLine);
}
BENCHMARK(LogLineNoHandler);

void LogLineCoreHandler(benchmark::State& state) {
    Korvantis::SystemPtr system = Korvantis::System::GetInstance();
    NullHandler handler;
    system->RegisterLogEvent(handler);
    for (auto _ : state) Korvantis::Log::Write(Korvantis::LOG_LEVEL_ERROR, kLine);
    system->UnregisterLogEvent(handler);
}
BENCHMARK(LogLineCoreHandler);

void LogLineCHandler(benchmark::State& state) {
    Korvantis::SystemPtr system = Korvantis::System::GetInstance();
    korvc::HandleRecord systemRecord;
    systemRecord.kind = korvc::KIND_SYSTEM;
    systemRecord.object = system.get();
    size_t bytes = 0;
    korvLogEvent event = nullptr;
    korvLogEventCreate(&event, ReadMessage, &bytes);
    korvSystemRegisterLogEvent(&systemRecord, event);
    for (auto _ : state) Korvantis::Log::Write(Korvantis::LOG_LEVEL_ERROR, kLine);
    korvSystemUnregisterLogEvent(&systemRecord, event);
    korvLogEventDestroy(event);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(LogLineCHandler);

}  // namespace

BENCHMARK_MAIN();
