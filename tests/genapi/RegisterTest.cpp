#include <cmath>
#include <vector>

#include "TestDevice.h"

using namespace genapi_test;

TEST(Registers, DecodeSignAndByteOrderAndBitRanges) {
    const struct {
        const char* node;
        int64_t address;
        std::vector<uint8_t> bytes;
        int64_t value, min, max;
    } cases[] = {
        {"U16LE", 0x10, {0x34, 0x12}, 0x1234, 0, 65535},
        {"S16BE", 0x12, {0xFF, 0xFE}, -2, -32768, 32767},
        {"S32LE", 0x14, {0xFE, 0xFF, 0xFF, 0xFF}, -2, INT32_MIN, INT32_MAX},
        {"U64BE", 0x18, {0, 0, 0, 0, 0, 0, 1, 0}, 256, 0, INT64_MAX},
        {"NibbleLE", 0x20, {0xA5, 0, 0, 0x80}, 0xA, 0, 15},
        {"FlagBit", 0x20, {0xA5, 0, 0, 0x80}, 1, 0, 1},
        {"SignedFieldBE", 0x24, {0, 0, 0, 0x0E}, -2, -8, 7},
        {"CtrlEnable", 0x28, {0x85, 0, 0, 0}, 1, 0, 1},
        {"CtrlMode", 0x28, {0x85, 0, 0, 0}, 5, 0, 15},
    };
    for (const auto& c : cases) {
        Device d("registers.xml");
        std::memcpy(d.port.Data() + c.address, c.bytes.data(), c.bytes.size());
        auto* p = d.Get<IInteger>(c.node);
        EXPECT_EQ(p->GetValue(), c.value) << c.node;
        EXPECT_EQ(p->GetMin(), c.min) << c.node;
        EXPECT_EQ(p->GetMax(), c.max) << c.node;
    }
}

TEST(Registers, WritesEncodeAndKeepTheOtherBits) {
    const struct {
        const char* node;
        int64_t address;
        std::vector<uint8_t> before;
        int64_t value;
        std::vector<uint8_t> after;
    } cases[] = {
        {"U16LE", 0x10, {0, 0}, 0xBEEF, {0xEF, 0xBE}},
        {"S16BE", 0x12, {0, 0}, -3, {0xFF, 0xFD}},
        {"U64BE", 0x18, {0, 0, 0, 0, 0, 0, 0, 0}, 0x0102030405060708, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"CtrlMode", 0x28, {0x80, 0x11, 0x22, 0x33}, 0xA, {0x8A, 0x11, 0x22, 0x33}},
        {"SignedFieldBE", 0x24, {0x11, 0x22, 0x33, 0x40}, -3, {0x11, 0x22, 0x33, 0x4D}},
        {"FlagBit", 0x20, {0xA5, 0, 0, 0x00}, 1, {0xA5, 0, 0, 0x80}},
    };
    for (const auto& c : cases) {
        Device d("registers.xml");
        std::memcpy(d.port.Data() + c.address, c.before.data(), c.before.size());
        d.Get<IInteger>(c.node)->SetValue(c.value);
        EXPECT_EQ(std::vector<uint8_t>(d.port.Data() + c.address, d.port.Data() + c.address + c.after.size()), c.after)
            << c.node;
        EXPECT_EQ(d.Get<IInteger>(c.node)->GetValue(), c.value) << c.node;
    }
    Device d("registers.xml");
    for (auto [node, value] : {std::pair{"SignedFieldBE", 8}, {"SignedFieldBE", -9}, {"U16LE", 65536}, {"U16LE", -1}})
        EXPECT_EQ(CodeOf([&] { d.Get<IInteger>(node)->SetValue(value, false); }), -2004) << node << " " << value;
}

TEST(Registers, BitFieldsSharingARegisterStayConsistent) {
    Device d("registers.xml");
    auto* nibble = d.Get<IInteger>("NibbleLE");
    auto* flag = d.Get<IInteger>("FlagBit");
    EXPECT_EQ(nibble->GetValue(), 0);  // caches the word
    flag->SetValue(1);
    nibble->SetValue(3);  // must not write the stale word back
    EXPECT_EQ(d.Peek32(0x20), 0x80000030u);
    EXPECT_EQ(flag->GetValue(), 1);
}

TEST(Registers, FloatStringAndRawRegisters) {
    Device d("registers.xml");
    auto* f32 = d.Get<IFloat>("Float32BE");
    f32->SetValue(1.5);
    EXPECT_EQ(std::vector<uint8_t>(d.port.Data() + 0x50, d.port.Data() + 0x54), (std::vector<uint8_t>{0x3F, 0xC0, 0, 0}));
    EXPECT_EQ(CodeOf([&] { f32->SetValue(1e39); }), -2004);
    auto* f64 = d.Get<IFloat>("Float64LE");
    f64->SetValue(2.25);
    EXPECT_DOUBLE_EQ(f64->GetValue(), 2.25);
    EXPECT_EQ(f64->ToString().str(), "2.25");
    EXPECT_EQ(CodeOf([&] { f64->SetValue(std::nan("")); }), -2004);

    auto* id = d.Get<IString>("DeviceUserID");
    EXPECT_EQ(id->GetMaxLength(), 16);
    id->SetValue("cam1");
    EXPECT_STREQ(reinterpret_cast<const char*>(d.port.Data() + 0x60), "cam1");
    EXPECT_EQ(CodeOf([&] { id->SetValue("seventeen chars!!"); }), -2004);
    std::memset(d.port.Data() + 0x60, 'x', 16);
    EXPECT_EQ(id->GetValue(false, true).str(), std::string(16, 'x'));

    auto* blob = d.Get<IRegister>("Blob");
    const uint8_t in[6] = {1, 2, 3, 4, 5, 6};
    blob->Set(in, 6);
    uint8_t out[6] = {};
    blob->Get(out, 3);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(CodeOf([&] { blob->Get(out, 7); }), -2004);
    EXPECT_EQ(CodeOf([&] { blob->Get(out, 0); }), -2004);
    EXPECT_EQ(CodeOf([&] { blob->Get(nullptr, 6); }), -2003);
    EXPECT_EQ(blob->ToString().str(), "0x010203040506");
    blob->FromString("0xA0B0C0D0E0F0");
    EXPECT_EQ(d.port.Data()[0x75], 0xF0);
    EXPECT_EQ(CodeOf([&] { blob->FromString("0x123"); }), -2003);
}

TEST(Registers, SetReferenceRepointsTheRegisterAtAnotherPort) {
    Device d("registers.xml");
    CMemoryPort other(256);
    other.Data()[0x70] = 0x42;
    d.map->Connect(&other, "Other");
    CRegisterPtr blob = d.map->GetNode("Blob");
    uint8_t b = 0;
    blob->Get(&b, 1);
    EXPECT_EQ(b, 0);
    blob->SetReference(d.map->GetNode("Other"));
    blob->Get(&b, 1);  // the cache went with the old port
    EXPECT_EQ(b, 0x42);
    EXPECT_EQ(CodeOf([&] { blob->SetReference(d.map->GetNode("Width")); }), -2003);
    EXPECT_EQ(CodeOf([&] { blob->SetReference(nullptr); }), -2003);
}

TEST(Registers, AccessModesAndVerify) {
    Device d("registers.xml");
    EXPECT_EQ(d.map->GetNode("ReadOnlyReg")->GetAccessMode(), RO);
    EXPECT_EQ(CodeOf([&] { d.Get<IInteger>("ReadOnlyReg")->SetValue(1); }), -2006);
    EXPECT_EQ(CodeOf([&] { d.Get<IInteger>("WriteOnlyReg")->GetValue(); }), -2006);
    EXPECT_EQ(CodeOf([&] { d.Get<IValue>("WriteOnlyReg")->ToString(); }), -2006);
    d.Get<IInteger>("WriteOnlyReg")->SetValue(7);
    EXPECT_EQ(d.Peek32(0x38), 7u);

    auto* width = d.Get<IInteger>("Width");
    EXPECT_EQ(width->GetMin(), 16);
    EXPECT_EQ(width->GetMax(), 1024);
    EXPECT_EQ(width->GetInc(), 8);
    EXPECT_EQ(width->GetUnit().str(), "px");
    std::string msg;
    EXPECT_EQ(CodeOf([&] { width->SetValue(20); }, &msg), -2004);
    EXPECT_NE(msg.find("Node 'Width'"), std::string::npos) << msg;
    EXPECT_EQ(CodeOf([&] { width->SetValue(1032); }), -2004);
    EXPECT_EQ(CodeOf([&] { width->SetValue(8); }), -2004);
    width->SetValue(640);
    EXPECT_EQ(d.Peek32(0x30), 640u);
    width->SetValue(20, false);  // no verify: no range or increment check
    EXPECT_EQ(width->GetValue(), 20);
    d.Poke32(0x30, 4096);
    EXPECT_EQ(CodeOf([&] { width->GetValue(true, true); }), -2004);

    // Without a connected port nothing is available.
    auto lonely = CNodeMapFactory::FromXml(Fixture("registers.xml"));
    EXPECT_EQ(lonely->GetNode("Width")->GetAccessMode(), NA);
    EXPECT_EQ(CodeOf([&] { CIntegerPtr(lonely->GetNode("Width"))->GetValue(); }), -2006);
}

TEST(Registers, IntegerTextInEveryRepresentation) {
    Device d("registers.xml");
    const struct {
        const char* node;
        const char* in;
        int64_t value;
        const char* out;
    } cases[] = {
        {"IpReg", "192.168.1.20", 0xC0A80114, "192.168.1.20"},
        {"IpReg", "3232235796", 0xC0A80114, "192.168.1.20"},
        {"MacReg", "00:1a:2b:3c:4d:5e", 0x001A2B3C4D5E, "00:1a:2b:3c:4d:5e"},
        {"MacReg", "00-1A-2B-3C-4D-5F", 0x001A2B3C4D5F, "00:1a:2b:3c:4d:5f"},
        {"HexReg", "0x1f", 31, "0x1F"},
        {"HexReg", " 255 ", 255, "0xFF"},
        {"S32LE", "-42", -42, "-42"},
        {"S32LE", "0x10", 16, "16"},
    };
    for (const auto& c : cases) {
        auto* v = d.Get<IValue>(c.node);
        v->FromString(c.in);
        EXPECT_EQ(d.Get<IInteger>(c.node)->GetValue(), c.value) << c.in;
        EXPECT_EQ(v->ToString().str(), c.out) << c.in;
    }
    for (const char* bad : {"", "12abc", "1.2.3", "300.1.1.1", "0x", "99999999999999999999"})
        EXPECT_EQ(CodeOf([&] { d.Get<IValue>("S32LE")->FromString(bad); }), -2003) << bad;
    EXPECT_EQ(d.Get<IInteger>("IpReg")->GetRepresentation(), IPV4Address);
    EXPECT_EQ(d.Get<IInteger>("S32LE")->GetRepresentation(), PureNumber);
}

TEST(Registers, LengthsAndIncrementsFromNodesAreChecked) {
    auto map = CNodeMapFactory::FromXml(
        "<RegisterDescription><Port Name='Device'/>"
        "<Integer Name='Len'><Value>2</Value></Integer>"
        "<IntReg Name='R'><Address>0</Address><pLength>Len</pLength><pPort>Device</pPort></IntReg>"
        "<Integer Name='Step'><Value>0</Value></Integer>"
        "<Integer Name='I'><Value>4</Value><pInc>Step</pInc></Integer>"
        "</RegisterDescription>");
    CMemoryPort port(64);
    port.Data()[0] = 0x34;
    port.Data()[1] = 0x12;
    map->Connect(&port);
    CIntegerPtr r = map->GetNode("R");
    EXPECT_EQ(r->GetValue(), 0x1234);
    CIntegerPtr(map->GetNode("Len"))->SetValue(9);
    std::string msg;
    EXPECT_EQ(CodeOf([&] { r->GetValue(); }, &msg), -2010);
    EXPECT_NE(msg.find("Node 'R': length 9 is outside 1..8"), std::string::npos) << msg;
    EXPECT_EQ(CodeOf([&] { CIntegerPtr(map->GetNode("I"))->SetValue(8); }), -2010);
    CIntegerPtr(map->GetNode("I"))->SetValue(8, false);
}
