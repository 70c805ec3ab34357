/*
 * Loads device descriptions from text, fixture files and ZIP archives, then checks the resulting
 * node map or the error that stops the load. A fault in the description itself, such as a cycle
 * among value references, is expected as -2009, while a missing file or an archive that breaks a
 * limit gives -2010. The archives are built in memory by a small ZIP writer, so entry names,
 * counts and sizes can vary per case. Later tests read limits and properties through the loaded
 * map, where some cycles surface only at the read.
 */
#include <zlib.h>

#include <cstdio>
#include <cstring>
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
    // A port holds no value, so the cast to a value pointer comes out invalid instead of throwing.
    EXPECT_FALSE(CValuePtr(d.map->GetNode("Device")).IsValid());
}

// Each fixture must fail with both fragments in its message, so the text has to lead a reader to
// the fault; the right code alone is not enough.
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
    // Among the faults here are a foreign root element, schema major version 2, a missing Name, a
    // value that is no number, a node that is its own value, a register with neither a pPort nor a
    // port named Device, a pPort naming an Integer, an MSB of 16 where 2 bytes end at bit 15, and
    // a formula variable that is not declared.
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
    // ConfRom and the stray EnumEntry make no node, and inside A the unknown children are passed
    // over without losing the Value between them.
    EXPECT_EQ(map->GetNumNodes(), 1u);
    EXPECT_EQ(CIntegerPtr(map->GetNode("A"))->GetValue(), 5);
}

namespace {

// A ZIP archive of deflated files.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
    // z collects the local headers with their data, central the matching directory entries; they
    // are joined at the end because the directory follows the data.
    std::string z, central;
    // ZIP fields are little-endian, so the low byte goes first whatever the host: 0x0102 becomes
    // 02 01.
    auto u16 = [](std::string& to, uint32_t v) { to += char(v & 0xFF); to += char((v >> 8) & 0xFF); };
    auto u32 = [&](std::string& to, uint32_t v) { u16(to, v & 0xFFFF); u16(to, v >> 16); };
    for (const auto& [name, content] : files) {
        // Room for the worst case, so that one deflate call with Z_FINISH can complete the stream
        // and total_out is its full length.
        std::vector<uint8_t> packed(compressBound(static_cast<uLong>(content.size())) + 16);
        z_stream s{};
        // Negative window bits ask for raw deflate, without the zlib header and checksum, as
        // method 8 in a ZIP entry requires.
        deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        s.avail_in = static_cast<uInt>(content.size());
        s.next_out = packed.data();
        s.avail_out = static_cast<uInt>(packed.size());
        deflate(&s, Z_FINISH);
        packed.resize(s.total_out);
        deflateEnd(&s);
        const auto crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        // Taken before the header is appended, this is the entry's offset, which its directory
        // entry stores.
        const auto local = static_cast<uint32_t>(z.size());
        // Local header: signature, version, flags, method 8 for deflate, zero time and date, then
        // checksum, sizes and name lengths, 30 bytes before the name.
        u32(z, 0x04034b50); u16(z, 20); u16(z, 0); u16(z, 8); u16(z, 0); u16(z, 0); u32(z, crc);
        u32(z, static_cast<uint32_t>(packed.size())); u32(z, static_cast<uint32_t>(content.size()));
        u16(z, static_cast<uint32_t>(name.size())); u16(z, 0); z += name;
        z.append(reinterpret_cast<const char*>(packed.data()), packed.size());
        // The directory entry repeats these fields, adds zeros for comment, disk and attributes,
        // and ends in the local offset and the name.
        u32(central, 0x02014b50); u16(central, 20); u16(central, 20); u16(central, 0); u16(central, 8);
        u16(central, 0); u16(central, 0); u32(central, crc);
        u32(central, static_cast<uint32_t>(packed.size())); u32(central, static_cast<uint32_t>(content.size()));
        u16(central, static_cast<uint32_t>(name.size())); u16(central, 0); u16(central, 0); u16(central, 0);
        u16(central, 0); u32(central, 0); u32(central, local); central += name;
    }
    // Must be read before central is appended, as it is the offset where the directory starts.
    const auto cd = static_cast<uint32_t>(z.size());
    z += central;
    const auto n = static_cast<uint32_t>(files.size());
    // End record: the entry count appears twice, for this disk and for the whole archive, followed
    // by the directory's size and offset and a zero comment length.
    u32(z, 0x06054b50); u16(z, 0); u16(z, 0); u16(z, n); u16(z, n); u32(z, static_cast<uint32_t>(central.size()));
    u32(z, cd); u16(z, 0);
    return z;
}
std::string Zip(const std::string& name, const std::string& content) { return Zip({{name, content}}); }

}  // namespace

TEST(Loader, ZippedDescriptionsAndFiles) {
    const std::string xml = Fixture("features.xml");
    const std::string zip = Zip("Camera.xml", xml);
    auto fromZip = CNodeMapFactory::FromZip(zip.data(), zip.size());
    auto detected = CNodeMapFactory::FromXml(zip);
    EXPECT_EQ(fromZip->GetNumNodes(), CNodeMapFactory::FromXml(xml)->GetNumNodes());
    EXPECT_EQ(detected->GetNumNodes(), fromZip->GetNumNodes());

    std::string corrupt = zip;
    // The local header takes 30 bytes and the name Camera.xml 10, so byte 40 is the first deflated
    // one.
    corrupt[40] ^= 0x5A;  // inside the deflated data
    // Only a failure is required, since a changed byte may upset the inflating, the checksum or
    // the XML.
    EXPECT_NE(CodeOf([&] { CNodeMapFactory::FromZip(corrupt.data(), corrupt.size()); }), 0);
    // Cutting to 30 bytes loses the directory at the end, through which the entries are found.
    EXPECT_EQ(CodeOf([&] { CNodeMapFactory::FromZip(zip.data(), 30); }), -2010);

    // The archive's .xml entry is the description; an archive inside holds it in turn.
    const std::string withReadme = Zip({{"readme.txt", "not XML"}, {"Camera.XML", xml}});
    // The upper-case .XML still matches, and the readme ahead of it is passed over.
    EXPECT_EQ(CNodeMapFactory::FromXml(withReadme)->GetNumNodes(), fromZip->GetNumNodes());
    EXPECT_EQ(CNodeMapFactory::FromXml(Zip("Camera.zip", zip))->GetNumNodes(), fromZip->GetNumNodes());

    const std::string path = std::string(KORV_TEST_DATA_DIR) + "/features.xml";
    EXPECT_EQ(CNodeMapFactory::FromFile(path, "TLDevice")->GetDeviceName().str(), "TLDevice");
    EXPECT_EQ(CodeOf([] { CNodeMapFactory::FromFile("/nonexistent/file.xml"); }), -2010);
}

// Archives from a device are held to a count of entries, a size and a ratio of what they
// unpack to, archives inside archives too, and are read only inside their bytes.
TEST(Loader, HostileArchivesFailCleanly) {
    const std::string doc = "<RegisterDescription/>";
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 64; ++i) many.emplace_back(std::to_string(i) + ".txt", "x");
    many.emplace_back("Camera.xml", doc);
    std::string tiny(30, '\0');  // 8 bytes and an end of central directory pointing far out
    // An end record of 22 bytes that fills up the 30: one entry, a directory of 46 bytes, and its
    // offset 0x7FFFFFF0 in little-endian order.
    const uint8_t end[] = {0x50, 0x4b, 0x05, 0x06, 0, 0, 0, 0, 1, 0, 1, 0, 46, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x7F, 0, 0};
    std::memcpy(tiny.data() + 8, end, sizeof end);
    // The offset field sits 16 bytes into the record, at 8 + 16 = 24. Starting at 20, the 46 bytes
    // of directory would run to 66.
    std::string nearEnd = tiny;
    nearEnd[24] = 20, nearEnd[25] = nearEnd[26] = nearEnd[27] = 0;  // the directory starts at byte 20 of 30
    // One MiB above the limit. Such a run packs more than 1000 to 1 as well, so the size has to be
    // judged before the ratio for the message to say 64 MiB.
    const std::string big = "<RegisterDescription>" + std::string(65u << 20, ' ') + "</RegisterDescription>";
    const struct {
        const char* what;
        std::string zip;
        const char* says;
    } cases[] = {
        {"30 bytes, far directory", tiny, ""},
        {"30 bytes, directory past the end", nearEnd, ""},
        {"65 entries", Zip(many), "65 entries"},
        {"no .xml among two", Zip({{"a.txt", doc}, {"b.txt", doc}}), "no .xml"},
        {"65 MiB", Zip("Camera.xml", big), "64 MiB"},
        {"65 MiB inside an archive", Zip("Camera.zip", Zip("Camera.xml", big)), "64 MiB"},
        {"2 MiB of one byte", Zip("Camera.xml", std::string(2u << 20, ' ')), "1000 times"},
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_EQ(CodeOf([&] { CNodeMapFactory::FromZip(c.zip.data(), c.zip.size()); }, &message), -2010) << c.what;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
    }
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
    // 480 - 80 = 400: the formula reads OffsetY's value and not its limit, so the loop is not
    // entered.
    EXPECT_EQ(height->GetMax(), 400);
    EXPECT_EQ(offset->GetMax(), 380);
    height->SetValue(300);
    EXPECT_EQ(offset->GetMax(), 180);
    // Height at 300 has lowered the limit to 480 - 300 = 180, so 200 is out of range.
    EXPECT_EQ(CodeOf([&] { offset->SetValue(200); }), -2004);

    std::string msg;
    // The maximum reads OwnMax, whose formula asks for S.Max, the same maximum again; the re-entry
    // is reported as an error instead of recursing without end.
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
    // Address declares neither property, so both come from its pValue node; no port is connected
    // here, as neither needs a register read.
    EXPECT_EQ(address->GetRepresentation(), IPV4Address);
    EXPECT_EQ(address->GetUnit().str(), "ip");
    // A node's own settings win over those of AddressReg, which says IPV4Address and ip.
    EXPECT_EQ(own->GetRepresentation(), HexNumber);
    EXPECT_EQ(own->GetUnit().str(), "B");
    EXPECT_EQ(CFloatPtr(map->GetNode("Time"))->GetUnit().str(), "us");
}
