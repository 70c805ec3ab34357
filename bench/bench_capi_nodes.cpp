// What the C functions add to the node-map engine: a cached integer read and a node lookup by
// name, each beside the same operation on the engine directly (the node tests' fixture over a
// memory port), and walks by index over every node of a large map and every entry of a large
// enumeration, each beside one copy of the engine's whole list: at two sizes, so that a walk
// that is linear shows the same ratio at both.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// A map of n integers beside an enumeration of n entries.
std::string LargeXml(std::size_t n) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<RegisterDescription ModelName=\"Large\" VendorName=\"Korvantis\" "
        "SchemaMajorVersion=\"1\" SchemaMinorVersion=\"1\" SchemaSubMinorVersion=\"0\" MajorVersion=\"1\" "
        "MinorVersion=\"0\" SubMinorVersion=\"0\" StandardNameSpace=\"None\" "
        "ProductGuid=\"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0\" VersionGuid=\"1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809\" "
        "xmlns=\"http://www.genicam.org/GenApi/Version_1_1\">\n";
    for (std::size_t i = 0; i < n; ++i)
        xml += "<Integer Name=\"Value" + std::to_string(i) + "\"><Value>" + std::to_string(i) + "</Value></Integer>\n";
    xml += "<Enumeration Name=\"Large\">\n";
    for (std::size_t i = 0; i < n; ++i)
        xml += "<EnumEntry Name=\"Entry" + std::to_string(i) + "\"><Value>" + std::to_string(i) + "</Value></EnumEntry>\n";
    xml += "<Value>0</Value></Enumeration>\n</RegisterDescription>\n";
    return xml;
}

// Frees the records below record.
void DropChildren(korvc::HandleRecord* record) {
    boost::mutex::scoped_lock guard(record->lock);
    for (korvc::HandleRecord* child : record->children) korvc::ReleaseHandleTree(child);
    record->children.clear();
}

template <std::size_t N>
struct LargeMap {
    LargeMap() : map(CNodeMapFactory::FromXml(LargeXml(N))) {
        record = korvc::NewRecord(korvc::KIND_NODEMAP, map.get());
        korvNodeMapGetNode(record, "Large", &hLarge);
        korvNodeMapGetNumNodes(record, &nodes);
        korvEnumerationGetNumEntries(hLarge, &entries);
        enumeration = dynamic_cast<IEnumeration*>(map->GetNode("Large"));
    }
    ~LargeMap() { korvc::ReleaseHandleTree(record); }
    static LargeMap& Get() {
        static LargeMap m;
        return m;
    }

    std::unique_ptr<INodeMap> map;
    korvc::HandleRecord* record = nullptr;
    korvNodeHandle hLarge = nullptr;  // the enumeration, the node map's first child
    IEnumeration* enumeration = nullptr;
    size_t nodes = 0, entries = 0;
};

template <std::size_t N>
void CoreGetNodes(benchmark::State& state) {
    LargeMap<N>& m = LargeMap<N>::Get();
    node_vector nodes;
    for (auto _ : state) {
        m.map->GetNodes(nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
}
BENCHMARK_TEMPLATE(CoreGetNodes, 1000);
BENCHMARK_TEMPLATE(CoreGetNodes, 8000);

// Every node by index, each handed out as a record (freed outside the timing).
template <std::size_t N>
void CWalkNodesByIndex(benchmark::State& state) {
    LargeMap<N>& m = LargeMap<N>::Get();
    korvNodeHandle node = nullptr;
    for (auto _ : state) {
        for (size_t i = 0; i < m.nodes; ++i) {
            korvNodeMapGetNodeByIndex(m.record, i, &node);
            benchmark::DoNotOptimize(node);
        }
        state.PauseTiming();
        {
            boost::mutex::scoped_lock guard(m.record->lock);
            for (size_t i = 1; i < m.record->children.size(); ++i) korvc::ReleaseHandleTree(m.record->children[i]);
            m.record->children.resize(1);
        }
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(m.nodes);
}
BENCHMARK_TEMPLATE(CWalkNodesByIndex, 1000);
BENCHMARK_TEMPLATE(CWalkNodesByIndex, 8000);

template <std::size_t N>
void CoreGetEntries(benchmark::State& state) {
    LargeMap<N>& m = LargeMap<N>::Get();
    node_vector entries;
    for (auto _ : state) {
        m.enumeration->GetEntries(entries);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK_TEMPLATE(CoreGetEntries, 1000);
BENCHMARK_TEMPLATE(CoreGetEntries, 8000);

template <std::size_t N>
void CWalkEntriesByIndex(benchmark::State& state) {
    LargeMap<N>& m = LargeMap<N>::Get();
    korvc::HandleRecord* large = static_cast<korvc::HandleRecord*>(m.hLarge);
    korvNodeHandle entry = nullptr;
    for (auto _ : state) {
        for (size_t i = 0; i < m.entries; ++i) {
            korvEnumerationGetEntryByIndex(m.hLarge, i, &entry);
            benchmark::DoNotOptimize(entry);
        }
        state.PauseTiming();
        DropChildren(large);
        state.ResumeTiming();
    }
    state.counters["entries"] = double(m.entries);
}
BENCHMARK_TEMPLATE(CWalkEntriesByIndex, 1000);
BENCHMARK_TEMPLATE(CWalkEntriesByIndex, 8000);

}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv, {{"CIntegerRead", "CoreIntegerRead"},
                                            {"CIntegerRead", "CoreIntegerReadCastEachTime"},
                                            {"CNodeMapGetNode", "CoreGetNode"},
                                            {"CWalkNodesByIndex<1000>", "CoreGetNodes<1000>"},
                                            {"CWalkNodesByIndex<8000>", "CoreGetNodes<8000>"},
                                            {"CWalkEntriesByIndex<1000>", "CoreGetEntries<1000>"},
                                            {"CWalkEntriesByIndex<8000>", "CoreGetEntries<8000>"}});
}
