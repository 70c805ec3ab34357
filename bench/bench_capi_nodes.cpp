// What the C functions add to the node-map engine: a cached integer read and a node lookup by
// name, each beside the same operation on the engine directly. The node map is the node tests'
// fixture over a memory port.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvgenapi/GenApi.h"

namespace {

using namespace Korvantis::GenApi;

struct Fixture {
    Fixture() : port(0x1000) {
        const uint32_t width = 640;
        std::memcpy(port.Data() + 0x100, &width, sizeof width);
        map = CNodeMapFactory::FromFile(KORV_NODES_XML);
        map->Connect(&port, "Device");
        record = korvc::NewRecord(korvc::KIND_NODEMAP, map.get());
        width_ = map->GetNode("Width");
        korvNodeMapGetNode(record, "Width", &hWidth);
    }
    ~Fixture() { korvc::ReleaseHandleTree(record); }

    // Frees the node records that lookups left below the node map, keeping the first.
    void DropLookups() {
        boost::mutex::scoped_lock guard(record->lock);
        for (size_t i = 1; i < record->children.size(); ++i) korvc::ReleaseHandleTree(record->children[i]);
        record->children.resize(1);
    }

    CMemoryPort port;
    std::unique_ptr<INodeMap> map;
    korvc::HandleRecord* record = nullptr;
    INode* width_ = nullptr;
    korvNodeHandle hWidth = nullptr;
};

Fixture& Map() {
    static Fixture fixture;
    return fixture;
}

// The engine: an integer pointer held by the caller, read again and again.
void CoreIntegerRead(benchmark::State& state) {
    CIntegerPtr width(Map().width_);
    width->GetValue();  // fills the cache
    for (auto _ : state) benchmark::DoNotOptimize(width->GetValue());
}
BENCHMARK(CoreIntegerRead);

// The engine with the checked cast from the node made for every read, as the C layer does.
void CoreIntegerReadCastEachTime(benchmark::State& state) {
    INode* node = Map().width_;
    for (auto _ : state) {
        CIntegerPtr width(node);
        benchmark::DoNotOptimize(width->GetValue());
    }
}
BENCHMARK(CoreIntegerReadCastEachTime);

void CIntegerRead(benchmark::State& state) {
    korvNodeHandle width = Map().hWidth;
    int64_t value = 0;
    for (auto _ : state) {
        korvIntegerGetValue(width, &value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(CIntegerRead);

void CoreGetNode(benchmark::State& state) {
    INodeMap* map = Map().map.get();
    for (auto _ : state) benchmark::DoNotOptimize(map->GetNode("ExposureTime"));
}
BENCHMARK(CoreGetNode);

// Every lookup makes a record; they are freed in batches outside the timing.
void CNodeMapGetNode(benchmark::State& state) {
    Fixture& fixture = Map();
    korvNodeHandle node = nullptr;
    size_t made = 0;
    for (auto _ : state) {
        korvNodeMapGetNode(fixture.record, "ExposureTime", &node);
        benchmark::DoNotOptimize(node);
        if (++made == 1 << 16) {
            state.PauseTiming();
            fixture.DropLookups();
            made = 0;
            state.ResumeTiming();
        }
    }
    fixture.DropLookups();
}
BENCHMARK(CNodeMapGetNode);

}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv, {{"CIntegerRead", "CoreIntegerRead"},
                                            {"CIntegerRead", "CoreIntegerReadCastEachTime"},
                                            {"CNodeMapGetNode", "CoreGetNode"}});
}
