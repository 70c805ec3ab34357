// Device descriptions of real cameras (../shared/genicam-xml) load, and every feature reads.
#include <dirent.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "TestDevice.h"

#ifdef KORV_HAVE_ARAVIS
#include <arv.h>
#endif

using namespace genapi_test;

namespace {

const std::string kDir = KORV_GENICAM_XML_DIR;

// A register space over the whole 64-bit address range, zero until written.
class SparsePort : public IPort {
public:
    EAccessMode GetAccessMode() const override { return RW; }
    void Read(void* pBuffer, int64_t Address, int64_t Length) override {
        for (int64_t i = 0; i < Length; ++i) static_cast<uint8_t*>(pBuffer)[i] = *At(Address + i);
    }
    void Write(const void* pBuffer, int64_t Address, int64_t Length) override {
        for (int64_t i = 0; i < Length; ++i) *At(Address + i) = static_cast<const uint8_t*>(pBuffer)[i];
    }
    void PutBE32(uint64_t address, uint32_t v) {
        for (int i = 0; i < 4; ++i) *At(static_cast<int64_t>(address) + i) = static_cast<uint8_t>(v >> (24 - 8 * i));
    }

private:
    uint8_t* At(int64_t address) {
        auto& page = pages_[static_cast<uint64_t>(address) >> 12];
        if (page.empty()) page.resize(4096);
        return &page[static_cast<uint64_t>(address) & 4095];
    }
    std::unordered_map<uint64_t, std::vector<uint8_t>> pages_;
};

// The description the fake GigE Vision camera of libaravis hands out; empty without it.
std::string FakeCameraXml() {
#ifdef KORV_HAVE_ARAVIS
    ArvFakeCamera* camera = arv_fake_camera_new("KORV0001");
    std::size_t size = 0;
    const char* xml = arv_fake_camera_get_genicam_xml(camera, &size);
    std::string text(xml ? xml : "", xml ? size : 0);
    g_object_unref(camera);
    return text;
#else
    return {};
#endif
}

constexpr const char* kFakeCamera = "(arv-fake-gv-camera)";

struct Camera {
    explicit Camera(const std::string& file)
        : map(file == kFakeCamera ? CNodeMapFactory::FromXml(FakeCameraXml())
                                  : CNodeMapFactory::FromFile(kDir + "/" + file)) {
        map->Connect(&port);
    }
    SparsePort port;
    std::unique_ptr<INodeMap> map;
};

// The files of the folder and the fake camera's description.
std::vector<std::string> Documents() {
    std::vector<std::string> files;
    if (!FakeCameraXml().empty()) files.push_back(kFakeCamera);
    if (DIR* d = opendir(kDir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) files.push_back(name);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Over zeroed registers a read may fail only for what the zeros mean to the device (a value
// that matches no entry, a division by zero, an increment of 0) or for chunk data not
// attached (limits over chunks). Anything else (an access fault of a readable node, a node
// re-entered, a missing interface) is the engine's.
TEST(RealDocuments, EveryDocumentLoadsAndEveryReadableFeatureReads) {
    const std::vector<std::string> files = Documents();
    ASSERT_EQ(files.size(), 30u) << "expected the 29 documents of " << kDir << " and the fake camera's";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<Camera> cam;
        ASSERT_EQ(CodeOf([&] { cam = std::make_unique<Camera>(file); }), 0);
        node_vector nodes;
        cam->map->GetNodes(nodes);
        ASSERT_GT(nodes.size(), 20u);
        std::size_t readable = 0, read = 0;
        for (INode* n : nodes) {
            node_vector related;
            n->GetChildren(related);
            n->GetParents(related);
            CValuePtr value(n);
            if (!value || !IsReadable(n)) continue;
            ++readable;
            std::string msg;
            const int32_t code = CodeOf(
                [&] {
                    value->ToString();
                    value->IsValueCacheValid();
                    if (CIntegerPtr i = n) i->GetMin(), i->GetMax(), i->GetInc();
                    if (CFloatPtr f = n) f->GetMin(), f->GetMax(), f->GetInc();
                    if (CEnumerationPtr e = n) {
                        Korvantis::GenICam::gcstring_vector symbolics;
                        e->GetSymbolics(symbolics);
                    }
                },
                &msg);
            if (code == 0) {
                ++read;
                continue;
            }
            const bool deviceState = (code == -2006 && msg.find("data of ID") != std::string::npos) ||  // no chunk yet
                                     (code == -2004 && (msg.find("matches no entry") != std::string::npos ||
                                                        msg.find("is neither OnValue") != std::string::npos)) ||
                                     (code == -2010 && (msg.find("division by zero") != std::string::npos ||
                                                        msg.find("is not positive") != std::string::npos));
            EXPECT_TRUE(deviceState) << n->GetName() << ": " << code << " " << msg;
        }
        EXPECT_GT(read * 4, readable * 3);
    }
}

TEST(RealDocuments, ValuesTheDocumentsFix) {
    {
        Camera c("aravis_tests_genicam.xml");
        const struct {
            const char* node;
            int64_t value;
        } ints[] = {
            {"IntSwissKnifeTestEntity", 0x10305070},  // 0x12345678 & 0x10305070
            {"IntSwissKnifeTestEntity2", 3},          // (0 && 1) ? 2 : 3
            {"IntSwissKnifeTestSubAndConstant", 140}, // TEN * (TEN + X), X = 4
            {"IntSwissKnifeBug699228", 4},            // 16 nested ternaries, none true
            {"IntConverter", 10},                     // 0.1 * 100
            {"Table", 200},                           // selector 20
            {"Multiplexer", 200},
        };
        for (const auto& t : ints) EXPECT_EQ(CIntegerPtr(c.map->GetNode(t.node))->GetValue(), t.value) << t.node;
        EXPECT_DOUBLE_EQ(CFloatPtr(c.map->GetNode("Converter"))->GetValue(), 200.0);
        EXPECT_DOUBLE_EQ(CFloatPtr(c.map->GetNode("FloatTable"))->GetValue(), 200.2);
        EXPECT_EQ(CStringPtr(c.map->GetNode("StringNodeB"))->GetValue().str(), "Hello World!");
        // 100 + 20 + 5 * 1000 + 3 * 10000 + 2 * Length
        EXPECT_EQ(CRegisterPtr(c.map->GetNode("IndexedRegister"))->GetAddress(), 35128);
        // The named formula inside a register is a node; the register adds it to its address.
        EXPECT_EQ(CIntegerPtr(c.map->GetNode("IntRegisterBAddress"))->GetValue(), 0xff);
        EXPECT_EQ(CRegisterPtr(c.map->GetNode("IntRegisterB"))->GetAddress(), 0x2000 + 0xff);
        // AccessMode 'R' reads as RO (once its chunk is there); a pIsLocked on a Float locks
        // when non-zero.
        EXPECT_EQ(c.map->GetNode("ChunkInt")->GetAccessMode(), NA);
        const uint8_t chunk[] = {0, 0, 0x30, 0x39, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 4};
        CChunkAdapter chunks(c.map.get());
        chunks.AttachBuffer(chunk, sizeof chunk);
        EXPECT_EQ(c.map->GetNode("ChunkInt")->GetAccessMode(), RO);
        EXPECT_EQ(CIntegerPtr(c.map->GetNode("ChunkInt"))->GetValue(), 12345);
        EXPECT_EQ(c.map->GetNode("LockedByFloat")->GetAccessMode(), RW);
        // A register without pPort uses the port "Device".
        EXPECT_EQ(CRegisterPtr(c.map->GetNode("ROIntRegisterA"))->GetAddress(), 0x1050);

        CEnumerationPtr e = c.map->GetNode("Enumeration");
        EXPECT_EQ(e->ToString().str(), "Entry0");
        EXPECT_EQ(e->GetCurrentEntry()->GetNode()->GetName().str(), "EnumEntry_Enumeration_Entry0");
        EXPECT_EQ(c.map->GetNode("EnumEntry_Enumeration_Entry1"), e->GetEntryByName("Entry1")->GetNode());
        EXPECT_EQ(c.map->GetNode("Entry1"), nullptr);
    }
    {
        // Exposure time = Value * Mult / Div, over big-endian registers.
        Camera c("Orca_Fire_C16240-20UP.xml");
        c.port.PutBE32(0xE204002C, 3);     // Mult
        c.port.PutBE32(0xE2040030, 4);     // Div
        c.port.PutBE32(0xE204003C, 1000);  // Value
        c.port.PutBE32(0xE20200FC, 12);    // pixel size
        CFloatPtr exposure = c.map->GetNode("ExposureTime");
        EXPECT_DOUBLE_EQ(exposure->GetValue(), 750.0);
        exposure->SetValue(300.0, false);  // FormulaTo: FROM * Div / Mult
        EXPECT_EQ(CIntegerPtr(c.map->GetNode("ExposureTimeReg_Value"))->GetValue(), 400);
        CEnumerationPtr format = c.map->GetNode("PixelFormat");
        EXPECT_EQ(format->ToString().str(), "Mono12");
        EXPECT_EQ(format->GetCurrentEntry()->GetNode()->GetName().str(), "EnumEntry_PixelFormat_Mono12");
    }
    {
        // Entries named like features ("PixelFormat" under ChunkSelector) no longer clash.
        Camera c("Basler-acA1300-60gm.xml");
        EXPECT_EQ(c.map->GetNode("PixelFormat")->GetInterfaceType(), intfIEnumeration);
        INode* entry = c.map->GetNode("EnumEntry_ChunkSelector_PixelFormat");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(CEnumEntryPtr(entry)->GetSymbolic().str(), "PixelFormat");
    }
    {
        Camera c("Allied_Vision_1800_U-811m.xml");
        EXPECT_EQ(CIntegerPtr(c.map->GetNode("StructDeviceVendorNameImpl_Offset"))->GetValue(), 4);
        EXPECT_EQ(CRegisterPtr(c.map->GetNode("RegDeviceVendorNameImpl"))->GetAddress(), 0x00800004);
    }
}
