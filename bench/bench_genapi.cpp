// Node-map engine: loading, cached and uncached reads, writes with a dependent callback,
// SwissKnife evaluation. The cached read is set against one std::unordered_map lookup of
// the node's name, measured in the same run; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "korvgenapi/GenApi.h"

using namespace Korvantis::GenApi;

namespace {

// A camera-like description: 200 integer features over registers, 200 float features
// through converters, 150 enumerations with four entries, 100 SwissKnifes, 60 booleans,
// 40 commands, in 20 categories under Root: 750 features.
const std::string& GeneratedXml() {
    static const std::string xml = [] {
        std::string x = "<?xml version=\"1.0\"?>\n<RegisterDescription ModelName=\"Bench\" VendorName=\"Korvantis\" "
                        "SchemaMajorVersion=\"1\" SchemaMinorVersion=\"1\">\n";
        std::string root = "<Category Name=\"Root\">";
        std::string cats;
        int feature = 0;
        auto add = [&](const std::string& name) {
            const int cat = feature++ % 20;
            cats += "<pFeature>" + name + "</pFeature>";
            (void)cat;
        };
        int address = 0;
        auto reg = [&](const std::string& name, int len, const char* extra = "") {
            x += "<IntReg Name=\"" + name + "\"><Address>" + std::to_string(address) + "</Address><Length>" +
                 std::to_string(len) + "</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>" + extra +
                 "</IntReg>\n";
            address += len;
        };
        for (int i = 0; i < 200; ++i) {
            const std::string n = "Int" + std::to_string(i);
            x += "<Integer Name=\"" + n + "\" NameSpace=\"Standard\"><ToolTip>Integer feature " + std::to_string(i) +
                 "</ToolTip><pValue>" + n + "Reg</pValue><Min>0</Min><Max>65535</Max><Inc>1</Inc></Integer>\n";
            reg(n + "Reg", 4);
            add(n);
        }
        for (int i = 0; i < 200; ++i) {
            const std::string n = "Float" + std::to_string(i);
            x += "<Converter Name=\"" + n + "\"><pVariable Name=\"S\">" + n +
                 "Step</pVariable><FormulaTo>FROM / S</FormulaTo><FormulaFrom>TO * S</FormulaFrom><pValue>" + n +
                 "Raw</pValue><Unit>us</Unit></Converter>\n<Float Name=\"" + n + "Step\"><Value>0.5</Value></Float>\n";
            reg(n + "Raw", 4);
            add(n);
        }
        for (int i = 0; i < 150; ++i) {
            const std::string n = "Enum" + std::to_string(i);
            x += "<Enumeration Name=\"" + n + "\">";
            for (int e = 0; e < 4; ++e)
                x += "<EnumEntry Name=\"EnumEntry_" + n + "_E" + std::to_string(e) + "\"><Value>" + std::to_string(e) +
                     "</Value></EnumEntry>";
            x += "<pValue>" + n + "Reg</pValue></Enumeration>\n";
            reg(n + "Reg", 4);
            add(n);
        }
        for (int i = 0; i < 100; ++i) {
            const std::string n = "Knife" + std::to_string(i);
            x += "<IntSwissKnife Name=\"" + n + "\"><pVariable Name=\"A\">Int" + std::to_string(i) +
                 "</pVariable><pVariable Name=\"B\">Int" + std::to_string(i + 1) +
                 "</pVariable><Formula>(A + B) * 2 - (A &gt;&gt; 1)</Formula></IntSwissKnife>\n";
            add(n);
        }
        for (int i = 0; i < 60; ++i) {
            const std::string n = "Bool" + std::to_string(i);
            x += "<Boolean Name=\"" + n + "\"><pValue>" + n + "Reg</pValue></Boolean>\n";
            reg(n + "Reg", 1);
            add(n);
        }
        for (int i = 0; i < 40; ++i) {
            const std::string n = "Cmd" + std::to_string(i);
            x += "<Command Name=\"" + n + "\"><pValue>" + n + "Reg</pValue><CommandValue>1</CommandValue></Command>\n";
            reg(n + "Reg", 4, "<Cachable>NoCache</Cachable>");
            add(n);
        }
        x += root + cats + "</Category>\n<Port Name=\"Device\"/>\n</RegisterDescription>\n";
        return x;
    }();
    return xml;
}

std::string CameraXml() {
    std::string path = __FILE__;
    path = path.substr(0, path.rfind('/')) + "/../core/sim/xml/Camera.xml";
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Bench {
    Bench() : map(CNodeMapFactory::FromXml(GeneratedXml())) { map->Connect(&port, "Device"); }
    CMemoryPort port{1 << 16};
    std::unique_ptr<INodeMap> map;
};

class Changes : public CNodeCallback {
public:
    explicit Changes(INode* n) : CNodeCallback(n, cbPostOutsideLock) {}
    void operator()(ECallbackType) const override { ++count; }
    void Destroy() override {}
    mutable int64_t count = 0;
};

void BM_LoadGenerated(benchmark::State& state) {
    const std::string& xml = GeneratedXml();
    for (auto _ : state) benchmark::DoNotOptimize(CNodeMapFactory::FromXml(xml));
    state.counters["features"] = 750;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_LoadGenerated)->Unit(benchmark::kMillisecond);

void BM_LoadSimulatedCamera(benchmark::State& state) {
    const std::string xml = CameraXml();
    if (xml.empty()) {
        state.SkipWithError("Camera.xml not found");
        return;
    }
    uint64_t nodes = 0;
    for (auto _ : state) nodes = CNodeMapFactory::FromXml(xml)->GetNumNodes();
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LoadSimulatedCamera)->Unit(benchmark::kMillisecond);

void BM_CachedIntegerRead(benchmark::State& state) {
    Bench b;
    CIntegerPtr p = b.map->GetNode("Int117");
    p->SetValue(42);
    IInteger* i = p;
    for (auto _ : state) benchmark::DoNotOptimize(i->GetValue());
}
BENCHMARK(BM_CachedIntegerRead);

// The reference: one lookup of the same name in a map of the same size.
void BM_UnorderedMapLookup(benchmark::State& state) {
    Bench b;
    node_vector nodes;
    b.map->GetNodes(nodes);
    std::unordered_map<std::string, int64_t> values;
    for (INode* n : nodes) values.emplace(n->GetName().str(), 0);
    const std::string name = "Int117";
    for (auto _ : state) benchmark::DoNotOptimize(values.find(name)->second);
}
BENCHMARK(BM_UnorderedMapLookup);

void BM_UncachedRegisterRead(benchmark::State& state) {
    Bench b;
    IInteger* p = CIntegerPtr(b.map->GetNode("Int117Reg"));
    for (auto _ : state) benchmark::DoNotOptimize(p->GetValue(false, true));
}
BENCHMARK(BM_UncachedRegisterRead);

void BM_IntegerWriteWithDependentCallback(benchmark::State& state) {
    Bench b;
    IInteger* p = CIntegerPtr(b.map->GetNode("Int10"));
    INode* knife = b.map->GetNode("Knife10");  // depends on Int10
    Changes cb(knife);
    const auto h = knife->RegisterCallback(&cb);
    int64_t v = 0;
    for (auto _ : state) p->SetValue(++v & 0xFFFF);
    knife->DeregisterCallback(h);
    if (cb.count != static_cast<int64_t>(state.iterations())) state.SkipWithError("callback count mismatch");
}
BENCHMARK(BM_IntegerWriteWithDependentCallback);

void BM_SwissKnifeEvaluation(benchmark::State& state) {
    Bench b;
    CIntegerPtr(b.map->GetNode("Int20"))->SetValue(100);
    CIntegerPtr(b.map->GetNode("Int21"))->SetValue(7);
    IInteger* k = CIntegerPtr(b.map->GetNode("Knife20"));
    // Verify bypasses the remembered result: the formula runs over the cached variables.
    for (auto _ : state) benchmark::DoNotOptimize(k->GetValue(true));
}
BENCHMARK(BM_SwissKnifeEvaluation);

}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv, {{"BM_CachedIntegerRead", "BM_UnorderedMapLookup"}});
}
