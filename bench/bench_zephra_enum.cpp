// The entry-ordinal lookup: the library's compile-time index against an ordered map of every
// row's node name, built per call (the reference) or once. Then the exported calls on the
// simulated camera, by device-independent value beside their counterparts by integer value.
#include <benchmark/benchmark.h>

#include "KorvantisC.h"

#include <map>
#include <string>
#include <vector>

#include "ZephraEnumTable.h"

namespace z = korvc::zephra;

namespace {

// Spells each name as EnumEntry_, the feature, an underscore and the entry, exactly as BuildMap
// does. The two must agree or the map lookups would miss.
std::vector<std::string> AllNodeNames() {
    std::vector<std::string> names;
    for (const auto& f : z::EnumFeatures())
        for (std::string_view e : f.entries) names.push_back("EnumEntry_" + std::string(f.name) + "_" + std::string(e));
    return names;
}

// Cycles through 0 .. n-1.
size_t Next(size_t& i, size_t n) {
    // Hands out the current index and then advances it, wrapping by comparison instead of a
    // division: n = 3 gives 0, 1, 2, 0. It needs n of at least 1 and i below n.
    const size_t at = i;
    if (++i == n) i = 0;
    return at;
}

// The value is the entry's position within its own feature, so it starts again at 0 for each
// feature.
std::map<std::string, uint32_t> BuildMap() {
    std::map<std::string, uint32_t> map;
    for (const auto& f : z::EnumFeatures())
        for (uint32_t k = 0; k < f.entries.size(); ++k)
            map["EnumEntry_" + std::string(f.name) + "_" + std::string(f.entries[k])] = k;
    return map;
}

void BM_OrdinalMapPerCall(benchmark::State& state) {
    // The names are built before the loop, so composing them is not timed.
    const auto names = AllNodeNames();
    size_t i = 0;
    for (auto _ : state) {
        // Building and destroying the whole map falls inside each iteration, and that is the cost
        // this row shows.
        const auto map = BuildMap();
        benchmark::DoNotOptimize(map.find(names[Next(i, names.size())]));
    }
}
BENCHMARK(BM_OrdinalMapPerCall);

void BM_OrdinalMapOnce(benchmark::State& state) {
    const auto names = AllNodeNames();
    // The benchmark function may be called several times while the iteration count is being
    // settled. The static keeps the map across those calls, and it is ready before timing starts.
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
        // Picks the middle entry, for example index 2 of 5, or 0 when there is only one.
        benchmark::DoNotOptimize(z::EnumEntryName(f.name, static_cast<uint32_t>(f.entries.size() / 2)));
    }
}
BENCHMARK(BM_EntryNameIndex);

// The first simulated camera, initialised, with its PixelFormat node and Mono8 entry.
class Camera {
public:
    // Each call uses a handle filled in by an earlier one, from the system through the list and
    // camera to the node map, so the order is fixed.
    Camera() {
        korvSystemGetInstance(&system_);
        korvCameraListCreateEmpty(&list_);
        korvSystemGetCameras(system_, list_);
        korvCameraListGet(list_, 0, &camera_);
        korvCameraInit(camera_);
        korvNodeMapHandle map = nullptr;
        korvCameraGetNodeMap(camera_, &map);
        korvNodeMapGetNode(map, "PixelFormat", &pixelFormat);
        korvEnumerationGetEntryByName(pixelFormat, "Mono8", &mono8);
        korvEnumerationEntryGetIntValue(mono8, &mono8Value);
    }
    // Teardown runs the other way: the camera is shut down and released before the list, and the
    // system goes last.
    ~Camera() {
        korvCameraDeInit(camera_);
        korvCameraRelease(camera_);
        korvCameraListClear(list_);
        korvCameraListDestroy(list_);
        korvSystemReleaseInstance(system_);
    }
    // These handles come from the camera's node map, so use them only while this object lives.
    korvNodeHandle pixelFormat = nullptr;
    korvNodeHandle mono8 = nullptr;
    int64_t mono8Value = 0;

private:
    korvSystem system_ = nullptr;
    korvCameraList list_ = nullptr;
    korvCamera camera_ = nullptr;
};

void BM_SetIntValue(benchmark::State& state) {
    // Setup and teardown of the camera lie outside the loop. Each iteration writes the same Mono8
    // value again, so the setter is measured without a change of format.
    Camera c;
    for (auto _ : state) benchmark::DoNotOptimize(korvEnumerationSetIntValue(c.pixelFormat, c.mono8Value));
}
BENCHMARK(BM_SetIntValue);

void BM_SetEnumValue(benchmark::State& state) {
    Camera c;
    // Selects the same entry as BM_SetIntValue, but by the constant, so the difference between the
    // two rows is the cost of translating it.
    for (auto _ : state) benchmark::DoNotOptimize(korvEnumerationSetEnumValue(c.pixelFormat, PixelFormat_Mono8));
}
BENCHMARK(BM_SetEnumValue);

void BM_EntryGetIntValue(benchmark::State& state) {
    Camera c;
    int64_t value = 0;
    // DoNotOptimize receives the returned status, while the value itself arrives through the
    // pointer.
    for (auto _ : state) benchmark::DoNotOptimize(korvEnumerationEntryGetIntValue(c.mono8, &value));
}
BENCHMARK(BM_EntryGetIntValue);

void BM_EntryGetEnumValue(benchmark::State& state) {
    Camera c;
    size_t value = 0;
    // Reads the same entry node as BM_EntryGetIntValue, so the two rows differ only in the kind of
    // value asked for.
    for (auto _ : state) benchmark::DoNotOptimize(korvEnumerationEntryGetEnumValue(c.mono8, &value));
}
BENCHMARK(BM_EntryGetEnumValue);

}  // namespace

BENCHMARK_MAIN();
