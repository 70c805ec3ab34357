// The entry-ordinal lookup: the library's compile-time index against an ordered map of every
// row's node name, built per call (the reference) or once.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "ZephraEnumTable.h"

namespace z = korvc::zephra;

namespace {

std::vector<std::string> AllNodeNames() {
    std::vector<std::string> names;
    for (const auto& f : z::EnumFeatures())
        for (std::string_view e : f.entries) names.push_back("EnumEntry_" + std::string(f.name) + "_" + std::string(e));
    return names;
}

// Cycles through 0 .. n-1.
size_t Next(size_t& i, size_t n) {
    const size_t at = i;
    if (++i == n) i = 0;
    return at;
}

std::map<std::string, uint32_t> BuildMap() {
    std::map<std::string, uint32_t> map;
    for (const auto& f : z::EnumFeatures())
        for (uint32_t k = 0; k < f.entries.size(); ++k)
            map["EnumEntry_" + std::string(f.name) + "_" + std::string(f.entries[k])] = k;
    return map;
}

void BM_OrdinalMapPerCall(benchmark::State& state) {
    const auto names = AllNodeNames();
    size_t i = 0;
    for (auto _ : state) {
        const auto map = BuildMap();
        benchmark::DoNotOptimize(map.find(names[Next(i, names.size())]));
    }
}
BENCHMARK(BM_OrdinalMapPerCall);

void BM_OrdinalMapOnce(benchmark::State& state) {
    const auto names = AllNodeNames();
    static const auto map = BuildMap();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(map.find(names[Next(i, names.size())]));
}
BENCHMARK(BM_OrdinalMapOnce);

void BM_OrdinalIndex(benchmark::State& state) {
    const auto names = AllNodeNames();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(z::EnumEntryOrdinal(names[Next(i, names.size())]));
}
BENCHMARK(BM_OrdinalIndex);

void BM_EntryNameIndex(benchmark::State& state) {
    const auto features = z::EnumFeatures();
    size_t i = 0;
    for (auto _ : state) {
        const auto& f = features[Next(i, features.size())];
        benchmark::DoNotOptimize(z::EnumEntryName(f.name, static_cast<uint32_t>(f.entries.size() / 2)));
    }
}
BENCHMARK(BM_EntryNameIndex);

}  // namespace

BENCHMARK_MAIN();
