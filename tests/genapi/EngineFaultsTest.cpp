// Small fixtures, each showing one fault the engine once had.
#include <malloc.h>

#include <cfloat>

#include "TestDevice.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator answers this; glibc's counts do not see it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace genapi_test;

namespace {

// A node map from inline XML over a zeroed 4 KiB register space (the port "Device").
struct Map : genapi_test::Device {
    explicit Map(const std::string& body)
        : Device(FromText{}, "<RegisterDescription>" + body + "<Port Name='Device'/></RegisterDescription>") {}
};

const char* const kReg = "<AccessMode>RW</AccessMode><pPort>Device</pPort>";

// Bytes the process holds on its heap now.
std::size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace

// Expressions of TO and FROM see the value of this call, not of the one before.
TEST(EngineFaults, ConverterExpressionsUseThisCallsToAndFrom) {
    Map m(std::string("<IntReg Name='Raw'><Address>0</Address><Length>4</Length>") + kReg + "</IntReg>"
          "<Converter Name='Float'><Expression Name='T2'>TO * 2</Expression><Expression Name='F2'>FROM / 2</Expression>"
          "<FormulaTo>F2</FormulaTo><FormulaFrom>T2</FormulaFrom><pValue>Raw</pValue></Converter>"
          "<IntConverter Name='Int'><Expression Name='T3'>TO * 3</Expression><Expression Name='F3'>FROM / 3</Expression>"
          "<FormulaTo>F3</FormulaTo><FormulaFrom>T3</FormulaFrom><pValue>Raw</pValue></IntConverter>");
    CFloatPtr f = m.map->GetNode("Float");
    CIntegerPtr i = m.map->GetNode("Int");
    m.Poke32(0, 10);
    EXPECT_DOUBLE_EQ(f->GetValue(), 20.0);
    EXPECT_EQ(i->GetValue(), 30);
    f->SetValue(100.0, false);
    EXPECT_EQ(m.Peek32(0), 50u);
    EXPECT_DOUBLE_EQ(f->GetValue(), 100.0);
    i->SetValue(300, false);
    EXPECT_EQ(m.Peek32(0), 100u);
    EXPECT_EQ(i->GetValue(), 300);
}

// Invalidating a feature, its poll running out, or its selector switching drops the cached
// bytes of the registers it reads, not only its own value.
TEST(EngineFaults, InvalidationReachesTheRegistersAFeatureReads) {
    Map m(std::string("<Integer Name='Gain'><pValue>GainReg</pValue></Integer>"
                      "<Boolean Name='Flag'><pValue>FlagReg</pValue></Boolean>"
                      "<Integer Name='Temperature'><pValue>TempReg</pValue><PollingTime>100</PollingTime></Integer>"
                      "<Integer Name='GainSelector'><Value>0</Value><pSelected>Gain</pSelected></Integer>"
                      "<IntReg Name='GainReg'><Address>0</Address><Length>4</Length>") +
          kReg + "</IntReg><IntReg Name='FlagReg'><Address>4</Address><Length>4</Length>" + kReg +
          "</IntReg><IntReg Name='TempReg'><Address>8</Address><Length>4</Length>" + kReg + "</IntReg>");
    CIntegerPtr gain = m.map->GetNode("Gain"), temperature = m.map->GetNode("Temperature");
    CBooleanPtr flag = m.map->GetNode("Flag");
    EXPECT_EQ(gain->GetValue(), 0);
    EXPECT_FALSE(flag->GetValue());
    EXPECT_EQ(temperature->GetValue(), 0);

    m.Poke32(0, 7);
    m.Poke32(4, 1);
    m.Poke32(8, 40);
    m.map->GetNode("Gain")->InvalidateNode();
    m.map->GetNode("Flag")->InvalidateNode();
    EXPECT_EQ(gain->GetValue(), 7);
    EXPECT_TRUE(flag->GetValue());
    m.map->Poll(50);
    EXPECT_EQ(temperature->GetValue(), 0);  // not yet due
    m.map->Poll(60);
    EXPECT_EQ(temperature->GetValue(), 40);

    m.Poke32(0, 9);  // the device's gain of the channel the selector now picks
    CIntegerPtr(m.map->GetNode("GainSelector"))->SetValue(1);
    EXPECT_EQ(gain->GetValue(), 9);
}

TEST(EngineFaults, NodesAboveAWriteAroundRegisterReportItsMode) {
    Map m(std::string("<IntReg Name='Around'><Address>0</Address><Length>4</Length>") + kReg +
          "<Cachable>WriteAround</Cachable></IntReg><Integer Name='Feature'><pValue>Around</pValue></Integer>"
          "<IntSwissKnife Name='Twice'><pVariable Name='A'>Feature</pVariable><Formula>A * 2</Formula></IntSwissKnife>");
    for (const char* name : {"Around", "Feature", "Twice"})
        EXPECT_EQ(m.map->GetNode(name)->GetCachingMode(), WriteAround) << name;
}

TEST(EngineFaults, FloatSwissKnifeHasFloatLimits) {
    Map m("<SwissKnife Name='Half'><Formula>1 / 2</Formula></SwissKnife>"
          "<IntSwissKnife Name='Whole'><Formula>1</Formula></IntSwissKnife>");
    CFloatPtr half = m.map->GetNode("Half");
    EXPECT_DOUBLE_EQ(half->GetValue(), 0.5);
    EXPECT_EQ(half->GetMin(), -DBL_MAX);
    EXPECT_EQ(half->GetMax(), DBL_MAX);
    EXPECT_EQ(CIntegerPtr(m.map->GetNode("Whole"))->GetMax(), INT64_MAX);
}

// A register re-pointed at another register reads and writes through that register's port.
TEST(EngineFaults, SetReferenceAcceptsARegisterForItsPort) {
    Map m(std::string("<IntReg Name='A'><Address>0x10</Address><Length>4</Length>") + kReg +
          "</IntReg><Port Name='Other'/><IntReg Name='OnOther'><Address>0</Address><Length>4</Length>"
          "<AccessMode>RW</AccessMode><pPort>Other</pPort></IntReg>");
    CMemoryPort other(64);
    m.map->Connect(&other, "Other");
    CRegisterPtr a = m.map->GetNode("A");
    a->SetReference(m.map->GetNode("OnOther"));
    CIntegerPtr(m.map->GetNode("A"))->SetValue(0x55);
    uint32_t v;
    std::memcpy(&v, other.Data() + 0x10, 4);
    EXPECT_EQ(v, 0x55u);
    EXPECT_EQ(m.Peek32(0x10), 0u);
    a->SetReference(m.map->GetNode("Device"));  // a port node still serves
    CIntegerPtr(m.map->GetNode("A"))->SetValue(0x66);
    EXPECT_EQ(m.Peek32(0x10), 0x66u);
    EXPECT_EQ(CodeOf([&] { a->SetReference(nullptr); }), -2003);
    Map n("<Integer Name='Plain'><Value>1</Value></Integer>");
    EXPECT_EQ(CodeOf([&] { a->SetReference(n.map->GetNode("Plain")); }), -2003);
}

// A failure names the operation the caller called, with its file and line.
TEST(EngineFaults, FailuresNameTheOperationTheCallerCalled) {
    Map m(std::string("<IntReg Name='R'><Address>0</Address><Length>1</Length>") + kReg +
          "</IntReg><Integer Name='Bounded'><pValue>R</pValue><Min>0</Min><Max>10</Max></Integer>"
          "<Enumeration Name='E'><EnumEntry Name='A'><Value>0</Value></EnumEntry><pValue>R</pValue></Enumeration>");
    const struct {
        const char* function;
        std::function<void()> call;
    } cases[] = {
        {"IInteger::SetValue", [&] { CIntegerPtr(m.map->GetNode("Bounded"))->SetValue(11); }},
        {"IInteger::SetValue", [&] { CIntegerPtr(m.map->GetNode("R"))->SetValue(300, false); }},
        {"IValue::FromString", [&] { CIntegerPtr(m.map->GetNode("Bounded"))->FromString("many"); }},
        {"IEnumeration::SetIntValue", [&] { CEnumerationPtr(m.map->GetNode("E"))->SetIntValue(5); }},
        {"IRegister::Get", [&] {
             uint8_t b[2];
             CRegisterPtr(m.map->GetNode("R"))->Get(b, 2);
         }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.function << " did not fail";
        } catch (const Korvantis::Exception& e) {
            EXPECT_STREQ(e.GetFunctionName(), c.function);
            EXPECT_STRNE(e.GetFileName(), "NodeBase.cpp") << c.function;
            EXPECT_GT(e.GetLineNumber(), 0);
        }
    }
}

// An IntConverter's range is FormulaFrom at its pValue's limits, in order, without the
// wrap of 64-bit arithmetic near the ends of int64.
TEST(EngineFaults, ConverterLimitsNeitherWrapNorComeOutOfOrder) {
    const struct {
        const char* from;
        const char* to;
        const char* limits;  // of the Integer under the converter
        int64_t min, max;
    } cases[] = {
        {"TO * 100", "FROM / 100", "", INT64_MIN, INT64_MAX},  // both ends would wrap
        {"0 - TO", "0 - FROM", "<Min>0</Min><Max>10</Max>", -10, 0},
        {"0 - TO * 4", "0 - FROM / 4", "", INT64_MIN, INT64_MAX},
        {"TO + 1", "FROM - 1", "<Min>-5</Min><Max>9223372036854775800</Max>", -4, 9223372036854775801},
        {"TO * 2 - 1", "(FROM + 1) / 2", "<Min>-4611686018427387904</Min><Max>0</Max>", INT64_MIN, -1},
    };
    for (const auto& c : cases) {
        Map m(std::string("<IntReg Name='Raw'><Address>0</Address><Length>8</Length><Sign>Signed</Sign>") + kReg +
              "</IntReg><Integer Name='Value'><pValue>Raw</pValue>" + c.limits + "</Integer>"
              "<IntConverter Name='C'><FormulaTo>" + c.to + "</FormulaTo><FormulaFrom>" + c.from +
              "</FormulaFrom><pValue>Value</pValue></IntConverter>");
        CIntegerPtr conv = m.map->GetNode("C");
        EXPECT_EQ(conv->GetMin(), c.min) << c.from;
        EXPECT_EQ(conv->GetMax(), c.max) << c.from;
    }
    // The node reads 10000 and takes writes inside its range.
    Map m(std::string("<IntReg Name='Raw'><Address>0</Address><Length>8</Length><Sign>Signed</Sign>") + kReg +
          "</IntReg><IntConverter Name='C'><FormulaTo>FROM / 100</FormulaTo><FormulaFrom>TO * 100</FormulaFrom>"
          "<pValue>Raw</pValue></IntConverter>");
    m.Poke32(0, 100);
    CIntegerPtr conv = m.map->GetNode("C");
    EXPECT_EQ(conv->GetValue(), 10000);
    conv->SetValue(100);
    EXPECT_EQ(m.Peek32(0), 1u);
}

// In an integer formula, PI, E and functions whose value is no integer are evaluated in
// floating point and the result rounded; integer operators keep integer semantics.
TEST(EngineFaults, IntegerFormulasTakeConstantsAndFunctionsAsNumbers) {
    const struct {
        const char* formula;
        int64_t value;
    } cases[] = {
        {"LN(E)", 1},       {"COS(PI)", -1},       {"SIN(-PI/2)", -1},  {"SQRT(16) + 1", 5},
        {"E * 100", 272},   {"ATAN(1) * 4 * 1000", 3142},              {"7 / 2", 3},
        {"ABS(-7) / 2", 3}, {"(-7) >> 1", -4},
    };
    for (const auto& c : cases) {
        Map m(std::string("<IntSwissKnife Name='K'><Formula>") + c.formula + "</Formula></IntSwissKnife>");
        EXPECT_EQ(CIntegerPtr(m.map->GetNode("K"))->GetValue(), c.value) << c.formula;
    }
}

// Documents write optional properties empty, or with values the schema does not know: the
// property keeps its default.
TEST(EngineFaults, EmptyOrUnknownOptionalPropertiesKeepTheirDefaults) {
    Map m(std::string("<Integer Name='I'><Streamable></Streamable><Visibility/><Representation> </Representation>"
                      "<DisplayNotation>Roman</DisplayNotation><ImposedAccessMode></ImposedAccessMode>"
                      "<pValue>R</pValue></Integer>"
                      "<IntReg Name='R'><Address>0</Address><Length>2</Length>") +
          kReg + "<Cachable/><Sign></Sign><Endianess>Middle</Endianess></IntReg>"
                 "<Command Name='Go'><pValue>R</pValue><CommandValue>1</CommandValue><IsSelfClearing/></Command>");
    INode* i = m.map->GetNode("I");
    EXPECT_FALSE(i->IsStreamable());
    EXPECT_EQ(i->GetVisibility(), Beginner);
    EXPECT_EQ(i->GetAccessMode(), RW);
    EXPECT_EQ(m.map->GetNode("R")->GetCachingMode(), WriteThrough);
    m.Poke(0, {0xFE, 0xFF});  // unsigned, little-endian
    EXPECT_EQ(CIntegerPtr(i)->GetValue(), 0xFFFE);
}

// A long chain of availability predicates loads in memory proportional to its length (the
// set of nodes each change reaches was once kept per node: quadratic), and a change at its
// end still reaches its head.
TEST(EngineFaults, LongPredicateChainsLoadInLinearMemory) {
    constexpr int kLength = 10000;
    std::string body;
    for (int i = 0; i < kLength; ++i)
        body += "<Integer Name='N" + std::to_string(i) + "'><pIsAvailable>N" + std::to_string(i + 1) +
                "</pIsAvailable><Value>1</Value></Integer>";
    body += "<Integer Name='N" + std::to_string(kLength) + "'><Value>1</Value></Integer>";
    Counter head(nullptr);  // outlives the map
    const std::size_t before = HeapBytes();
    Map m(body);
    const std::size_t held = HeapBytes() - before;
    EXPECT_LT(held, std::size_t(kLength) * 4096) << held / kLength << " bytes a node";

    m.map->GetNode("N0")->RegisterCallback(&head);
    CIntegerPtr(m.map->GetNode("N" + std::to_string(kLength)))->SetValue(2);
    EXPECT_EQ(head.calls, 1);
}
