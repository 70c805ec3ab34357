#include <zlib.h>

#include <cstdio>
#include <vector>

#include "TestDevice.h"

using namespace genapi_test;

TEST(Loader, NodesInDocumentOrderFoundByPlainOrQualifiedName) {
    Device d("registers.xml");
    node_vector nodes;
    d.map->GetNodes(nodes);
    ASSERT_EQ(nodes.size(), d.map->GetNumNodes());
    // Groups are transparent; StructReg entries become nodes of their own.
    const std::vector<std::string> head = {"Root", "Registers", "U16LE", "S16BE", "S32LE", "U64BE",
                                           "NibbleLE", "SignedFieldBE", "FlagBit", "CtrlEnable", "CtrlMode", "Width"};
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(nodes[i]->GetName().str(), head[i]) << i;
    EXPECT_EQ(nodes.back()->GetName().str(), "Other");

    EXPECT_EQ(d.map->GetNode("Width"), d.map->GetNode("Std::Width"));
    EXPECT_EQ(d.map->GetNode("Nope"), nullptr);
    EXPECT_EQ(d.map->GetNode(""), nullptr);
    EXPECT_EQ(d.map->GetDeviceName().str(), "Device");
}

TEST(Loader, NodeProperties) {
    Device d("registers.xml");
    INode* width = d.map->GetNode("Width");
    EXPECT_EQ(width->GetName(true).str(), "Std::Width");
    EXPECT_EQ(width->GetNameSpace(), Standard);
    EXPECT_EQ(width->GetToolTip().str(), "Width of the image");
    EXPECT_EQ(width->GetDescription().str(), "Width of the image in pixels.");
    EXPECT_EQ(width->GetDisplayName().str(), "Width");  // defaults to the name
    EXPECT_EQ(width->GetVisibility(), Beginner);
    EXPECT_EQ(width->GetPollingTime(), -1);
    EXPECT_TRUE(width->IsFeature());
    EXPECT_FALSE(d.map->GetNode("WidthReg")->IsFeature());
    EXPECT_EQ(width->GetNodeMap(), d.map.get());

    node_vector children;
    width->GetChildren(children);
    EXPECT_EQ(children.size(), 2u);  // WidthReg, WidthMax
    node_vector parents;
    d.map->GetNode("WidthReg")->GetParents(parents);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], width);

    const struct {
        const char* name;
        EInterfaceType type;
    } types[] = {{"Root", intfICategory}, {"Width", intfIInteger}, {"U16LE", intfIInteger},
                 {"NibbleLE", intfIInteger}, {"CtrlMode", intfIInteger}, {"Float32BE", intfIFloat},
                 {"DeviceUserID", intfIString}, {"Blob", intfIRegister}, {"Device", intfIPort}};
    for (const auto& t : types) EXPECT_EQ(d.map->GetNode(t.name)->GetInterfaceType(), t.type) << t.name;

    // Every register-backed node tells its address and length.
    CRegisterPtr gain = d.map->GetNode("CtrlMode");
    EXPECT_EQ(gain->GetAddress(), 0x28);
    EXPECT_EQ(gain->GetLength(), 4);
    EXPECT_FALSE(CValuePtr(d.map->GetNode("Device")).IsValid());
}

TEST(Loader, BrokenDocumentsFailNamingNodeAndLine) {
    const struct {
        const char* file;
        const char* expect[2];
    } cases[] = {
        {"broken/malformed.xml", {"line 5", "malformed XML"}},
        {"broken/dangling.xml", {"Node 'Width' (line 7)", "'WidthMax', which does not exist"}},
        {"broken/cycle.xml", {"reference cycle", "A -> B -> C -> A"}},
        {"broken/badformula.xml", {"Node 'Broken'", "does not parse"}},
        {"broken/badlength.xml", {"Node 'Huge'", "Length 4294967296"}},
        {"broken/duplicate.xml", {"Node 'Gain' (line 4)", "exists already"}},
    };
    for (const auto& c : cases) {
        std::string msg;
        EXPECT_EQ(CodeOf([&] { CNodeMapFactory::FromXml(Fixture(c.file)); }, &msg), -2009) << c.file;
        for (const char* part : c.expect) EXPECT_NE(msg.find(part), std::string::npos) << c.file << ": " << msg;
    }
    const char* inline_cases[] = {
        "",
        "<Foo/>",
        "<RegisterDescription SchemaMajorVersion='2'/>",
        "<RegisterDescription><Integer><Value>1</Value></Integer></RegisterDescription>",
        "<RegisterDescription><Integer Name='A'><Value>x</Value></Integer></RegisterDescription>",
        "<RegisterDescription><Integer Name='A'/></RegisterDescription>",
        "<RegisterDescription><Integer Name='A'><pValue>A</pValue></Integer></RegisterDescription>",
        "<RegisterDescription><IntReg Name='R'><Address>0</Address><Length>4</Length></IntReg></RegisterDescription>",
        "<RegisterDescription><Integer Name='A'><Value>1</Value></Integer>"
        "<IntReg Name='R'><Address>0</Address><Length>4</Length><pPort>A</pPort></IntReg></RegisterDescription>",
        "<RegisterDescription><Port Name='P'/><MaskedIntReg Name='M'><Address>0</Address><Length>2</Length>"
        "<LSB>3</LSB><MSB>16</MSB><pPort>P</pPort></MaskedIntReg></RegisterDescription>",
        "<RegisterDescription><IntSwissKnife Name='K'><Formula>Q+1</Formula></IntSwissKnife></RegisterDescription>",
    };
    for (const char* xml : inline_cases)
        EXPECT_EQ(CodeOf([&] { CNodeMapFactory::FromXml(xml); }), -2009) << xml;
}

TEST(Loader, UnknownElementsAndLegacyNodesAreSkipped) {
    auto map = CNodeMapFactory::FromXml(
        "<RegisterDescription SchemaMajorVersion='1' SchemaMinorVersion='0'>"
        "<ConfRom Name='Old'/><EnumEntry Name='Stray'><Value>1</Value></EnumEntry><Integer Name='A'><Extension><Anything/></Extension><Value>5</Value>"
        "<FancyNewProperty>1</FancyNewProperty></Integer></RegisterDescription>");
    EXPECT_EQ(map->GetNumNodes(), 1u);
    EXPECT_EQ(CIntegerPtr(map->GetNode("A"))->GetValue(), 5);
}

namespace {

// A ZIP archive holding one deflated file.
std::string Zip(const std::string& name, const std::string& content) {
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(content.size())) + 16);
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    s.avail_in = static_cast<uInt>(content.size());
    s.next_out = packed.data();
    s.avail_out = static_cast<uInt>(packed.size());
    deflate(&s, Z_FINISH);
    packed.resize(s.total_out);
    deflateEnd(&s);
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    std::string z;
    auto u16 = [&](uint32_t v) { z += char(v & 0xFF); z += char((v >> 8) & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    u32(0x04034b50); u16(20); u16(0); u16(8); u16(0); u16(0); u32(crc);
    u32(static_cast<uint32_t>(packed.size())); u32(static_cast<uint32_t>(content.size()));
    u16(static_cast<uint32_t>(name.size())); u16(0); z += name;
    z.append(reinterpret_cast<const char*>(packed.data()), packed.size());
    const auto cd = static_cast<uint32_t>(z.size());
    u32(0x02014b50); u16(20); u16(20); u16(0); u16(8); u16(0); u16(0); u32(crc);
    u32(static_cast<uint32_t>(packed.size())); u32(static_cast<uint32_t>(content.size()));
    u16(static_cast<uint32_t>(name.size())); u16(0); u16(0); u16(0); u16(0); u32(0); u32(0); z += name;
    const auto cdSize = static_cast<uint32_t>(z.size()) - cd;
    u32(0x06054b50); u16(0); u16(0); u16(1); u16(1); u32(cdSize); u32(cd); u16(0);
    return z;
}

}  // namespace

TEST(Loader, ZippedDescriptionsAndFiles) {
    const std::string xml = Fixture("features.xml");
    const std::string zip = Zip("Camera.xml", xml);
    auto fromZip = CNodeMapFactory::FromZip(zip.data(), zip.size());
    auto detected = CNodeMapFactory::FromXml(zip);
    EXPECT_EQ(fromZip->GetNumNodes(), CNodeMapFactory::FromXml(xml)->GetNumNodes());
    EXPECT_EQ(detected->GetNumNodes(), fromZip->GetNumNodes());

    std::string corrupt = zip;
    corrupt[40] ^= 0x5A;  // inside the deflated data
    EXPECT_NE(CodeOf([&] { CNodeMapFactory::FromZip(corrupt.data(), corrupt.size()); }), 0);
    EXPECT_EQ(CodeOf([&] { CNodeMapFactory::FromZip(zip.data(), 30); }), -2010);

    const std::string path = std::string(KORV_TEST_DATA_DIR) + "/features.xml";
    EXPECT_EQ(CNodeMapFactory::FromFile(path, "TLDevice")->GetDeviceName().str(), "TLDevice");
    EXPECT_EQ(CodeOf([] { CNodeMapFactory::FromFile("/nonexistent/file.xml"); }), -2010);
}

TEST(Loader, CyclesThroughLimitsAndPredicatesLoadAndFailOnlyTheReadThatReentersANode) {
    // Height's maximum depends on OffsetY, whose maximum depends on Height: the load refuses
    // only cycles among value references.
    auto map = CNodeMapFactory::FromXml(R"(<RegisterDescription>
      <Integer Name="Height"><Value>100</Value><Min>1</Min><pMax>HeightMax</pMax></Integer>
      <IntSwissKnife Name="HeightMax"><pVariable Name="O">OffsetY</pVariable><Formula>480 - O</Formula></IntSwissKnife>
      <Integer Name="OffsetY"><Value>80</Value><Min>0</Min><pMax>OffsetYMax</pMax></Integer>
      <IntSwissKnife Name="OffsetYMax"><pVariable Name="H">Height</pVariable><Formula>480 - H</Formula></IntSwissKnife>
      <Integer Name="SelfLimited"><Value>1</Value><pMax>OwnMax</pMax></Integer>
      <IntSwissKnife Name="OwnMax"><pVariable Name="S">SelfLimited</pVariable><Formula>S.Max</Formula></IntSwissKnife>
      <Integer Name="A"><Value>1</Value><pIsAvailable>B</pIsAvailable></Integer>
      <Integer Name="B"><Value>1</Value><pIsAvailable>A</pIsAvailable></Integer>
    </RegisterDescription>)");
    CIntegerPtr height = map->GetNode("Height"), offset = map->GetNode("OffsetY");
    EXPECT_EQ(height->GetMax(), 400);
    EXPECT_EQ(offset->GetMax(), 380);
    height->SetValue(300);
    EXPECT_EQ(offset->GetMax(), 180);
    EXPECT_EQ(CodeOf([&] { offset->SetValue(200); }), -2004);

    std::string msg;
    EXPECT_EQ(CodeOf([&] { CIntegerPtr(map->GetNode("SelfLimited"))->GetMax(); }, &msg), -2010);
    EXPECT_NE(msg.find("reference cycle"), std::string::npos) << msg;
    EXPECT_EQ(CIntegerPtr(map->GetNode("SelfLimited"))->GetValue(), 1);  // the value does not read the limit
    EXPECT_NE(map->GetNode("A")->GetAccessMode(), RW);  // each waits for the other: not available
}

TEST(Loader, RepresentationAndUnitComeFromThePValueNodeWhenTheNodeGivesNone) {
    auto map = CNodeMapFactory::FromXml(R"(<RegisterDescription>
      <Integer Name="Address"><pValue>AddressReg</pValue></Integer>
      <Integer Name="Own"><pValue>AddressReg</pValue><Representation>HexNumber</Representation><Unit>B</Unit></Integer>
      <IntReg Name="AddressReg"><Address>0</Address><Length>4</Length><pPort>Device</pPort>
        <Representation>IPV4Address</Representation><Unit>ip</Unit></IntReg>
      <Float Name="Time"><pValue>TimeReg</pValue></Float>
      <FloatReg Name="TimeReg"><Address>4</Address><Length>4</Length><pPort>Device</pPort><Unit>us</Unit></FloatReg>
      <Port Name="Device"/>
    </RegisterDescription>)");
    CIntegerPtr address = map->GetNode("Address"), own = map->GetNode("Own");
    EXPECT_EQ(address->GetRepresentation(), IPV4Address);
    EXPECT_EQ(address->GetUnit().str(), "ip");
    EXPECT_EQ(own->GetRepresentation(), HexNumber);
    EXPECT_EQ(own->GetUnit().str(), "B");
    EXPECT_EQ(CFloatPtr(map->GetNode("Time"))->GetUnit().str(), "us");
}
