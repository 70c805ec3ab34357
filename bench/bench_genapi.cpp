// Node-map engine: loading, cached and uncached reads, writes with a dependent callback,
// SwissKnife evaluation. The cached reads (integer, access mode, enumeration, boolean) are
// set against one std::unordered_map lookup of the node's name, measured in the same run; loading three real cameras' descriptions
// (../shared/genicam-xml: a small, a middle, the largest) against libaravis' arv_gc_new on
// the same text. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "korvgenapi/GenApi.h"

#ifdef KORV_HAVE_ARAVIS
#include <arv.h>
#endif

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

// Cached reads of other kinds: the access mode, an enumeration's value and symbol, a boolean.
void BM_CachedIsReadable(benchmark::State& state) {
    Bench b;
    INode* n = b.map->GetNode("Int117");
    for (auto _ : state) benchmark::DoNotOptimize(IsReadable(n));
}
BENCHMARK(BM_CachedIsReadable);

void BM_CachedEnumerationRead(benchmark::State& state) {
    Bench b;
    IEnumeration* e = CEnumerationPtr(b.map->GetNode("Enum117"));
    e->SetIntValue(2);
    for (auto _ : state) benchmark::DoNotOptimize(e->GetIntValue());
}
BENCHMARK(BM_CachedEnumerationRead);

void BM_CachedEnumerationSymbol(benchmark::State& state) {
    Bench b;
    IEnumeration* e = CEnumerationPtr(b.map->GetNode("Enum117"));
    e->SetIntValue(2);
    for (auto _ : state) benchmark::DoNotOptimize(e->ToString());
}
BENCHMARK(BM_CachedEnumerationSymbol);

void BM_CachedBooleanRead(benchmark::State& state) {
    Bench b;
    IBoolean* f = CBooleanPtr(b.map->GetNode("Bool17"));
    f->SetValue(true);
    for (auto _ : state) benchmark::DoNotOptimize(f->GetValue());
}
BENCHMARK(BM_CachedBooleanRead);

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


// ---- real cameras' descriptions, against libaravis ----

// Three of ../shared/genicam-xml: a small, a middle and the largest document.
std::string RealXml(const char* file) {
    std::ifstream f(std::string(KORV_GENICAM_XML_DIR) + "/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void BM_LoadReal(benchmark::State& state, const char* file) {
    const std::string xml = RealXml(file);
    if (xml.empty()) return state.SkipWithError("document not found");
    for (auto _ : state) benchmark::DoNotOptimize(CNodeMapFactory::FromXml(xml));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK_CAPTURE(BM_LoadReal, small, "TIS_dmk_33GX174.xml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadReal, middle, "Baumer_HXG20.xml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadReal, largest, "Hikrobot.xml")->Unit(benchmark::kMillisecond);

#ifdef KORV_HAVE_ARAVIS
// The peer: libaravis parses the same text into its own node tree (arv_gc_new).
void BM_AravisLoad(benchmark::State& state, const char* file) {
    const std::string xml = RealXml(file);
    if (xml.empty()) return state.SkipWithError("document not found");
    for (auto _ : state) {
        ArvGc* gc = arv_gc_new(nullptr, xml.data(), xml.size());
        benchmark::DoNotOptimize(gc);
        g_object_unref(gc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK_CAPTURE(BM_AravisLoad, small, "TIS_dmk_33GX174.xml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AravisLoad, middle, "Baumer_HXG20.xml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AravisLoad, largest, "Hikrobot.xml")->Unit(benchmark::kMillisecond);
#endif

// Width over a register space of zeros with a plausible value.
struct RealCamera {
    explicit RealCamera(const char* file) : map(CNodeMapFactory::FromXml(RealXml(file))) { map->Connect(&port); }
    struct Port : IPort {
        EAccessMode GetAccessMode() const override { return RW; }
        void Read(void* pBuffer, int64_t, int64_t Length) override { std::memset(pBuffer, 0, std::size_t(Length)); }
        void Write(const void*, int64_t, int64_t) override {}
    } port;
    std::unique_ptr<INodeMap> map;
};

void BM_CachedRealRead(benchmark::State& state, const char* file) {
    RealCamera c(file);
    IInteger* width = CIntegerPtr(c.map->GetNode("Width"));
    width->GetValue();
    for (auto _ : state) benchmark::DoNotOptimize(width->GetValue());
}
BENCHMARK_CAPTURE(BM_CachedRealRead, small, "TIS_dmk_33GX174.xml");
BENCHMARK_CAPTURE(BM_CachedRealRead, middle, "Baumer_HXG20.xml");
BENCHMARK_CAPTURE(BM_CachedRealRead, largest, "Hikrobot.xml");

void BM_UncachedRealRead(benchmark::State& state, const char* file) {
    RealCamera c(file);
    IInteger* width = CIntegerPtr(c.map->GetNode("Width"));
    for (auto _ : state) benchmark::DoNotOptimize(width->GetValue(false, true));
}
BENCHMARK_CAPTURE(BM_UncachedRealRead, small, "TIS_dmk_33GX174.xml");
BENCHMARK_CAPTURE(BM_UncachedRealRead, middle, "Baumer_HXG20.xml");
BENCHMARK_CAPTURE(BM_UncachedRealRead, largest, "Hikrobot.xml");

}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv,
                               {{"BM_CachedIntegerRead", "BM_UnorderedMapLookup"},
                                {"BM_CachedIsReadable", "BM_UnorderedMapLookup"},
                                {"BM_CachedEnumerationRead", "BM_UnorderedMapLookup"},
                                {"BM_CachedBooleanRead", "BM_UnorderedMapLookup"},
                                {"BM_LoadReal/small", "BM_AravisLoad/small"},
                                {"BM_LoadReal/middle", "BM_AravisLoad/middle"},
                                {"BM_LoadReal/largest", "BM_AravisLoad/largest"},
                                {"BM_CachedRealRead/largest", "BM_UnorderedMapLookup"}});
}
