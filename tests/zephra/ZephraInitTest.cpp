// The record initialisers on the simulated cameras, and the field fill on node maps that lack
// features or hold nodes no handle can stand for.
#include <cstring>
#include <functional>
#include <memory>
#include <span>

#include "ZephraC.h"
#include "ZephraTestSupport.h"
#include "korvgenapi/NodeMapFactory.h"

using namespace zephra_test;
using korvc::zephra::ZephraField;

namespace {

// A pattern no lookup writes: fields that keep it were not written.
void* const kUntouched = reinterpret_cast<void*>(uintptr_t{0x5a5a5a5a5a5a5a5a});

template <class Record>
Record Untouched() {
    Record r;
    korvNodeHandle* fields = reinterpret_cast<korvNodeHandle*>(&r);
    for (size_t k = 0; k < sizeof(Record) / sizeof(korvNodeHandle); ++k) fields[k] = kUntouched;
    return r;
}

template <class Record>
bool IsUntouched(const Record& r) {
    const korvNodeHandle* fields = reinterpret_cast<const korvNodeHandle*>(&r);
    for (size_t k = 0; k < sizeof(Record) / sizeof(korvNodeHandle); ++k)
        if (fields[k] != kUntouched) return false;
    return true;
}

korvNodeHandle FieldOf(const void* record, const ZephraField& field) {
    return *reinterpret_cast<const korvNodeHandle*>(static_cast<const unsigned char*>(record) + field.offset);
}

// After a fill: every feature the node map has is a new node record of its node's kind, a
// child of the node-map record the call made, in field order; every other field is null.
void ExpectFilled(const void* record, std::span<const ZephraField> fields, korvNodeMapHandle madeMap) {
    ASSERT_NE(madeMap, nullptr);
    Korvantis::GenApi::INodeMap* map = NodeMapOf(madeMap);
    std::vector<korvc::HandleRecord*> filled;
    for (const ZephraField& field : fields) {
        korvNodeHandle h = FieldOf(record, field);
        Korvantis::GenApi::INode* node = map->GetNode(field.name);
        if (!node) {
            EXPECT_EQ(h, nullptr) << field.name;
            continue;
        }
        ASSERT_NE(h, nullptr) << field.name;
        ASSERT_NE(h, kUntouched) << field.name;
        EXPECT_EQ(NodeOf(h), node) << field.name;
        EXPECT_EQ(korvc::Record(h)->kind, KindFor(node->GetInterfaceType())) << field.name;
        filled.push_back(korvc::Record(h));
    }
    EXPECT_FALSE(filled.empty());
    EXPECT_EQ(korvc::Record(madeMap)->children, filled);
}

korvNodeMapHandle LastChild(void* parent) {
    auto* record = korvc::Record(parent);
    return record->children.empty() ? nullptr : record->children.back();
}

class ZephraInit : public SimCamera {};

TEST_F(ZephraInit, FillsEachRecordFromItsNodeMap) {
    ASSERT_EQ(korvCameraInit(camera_), KORV_ERR_SUCCESS);
    struct Case {
        const char* record;
        std::span<const ZephraField> fields;
        std::function<_korvError(void*)> init;
        bool ofInterface;
    };
    auto camera = Untouched<zephraCameraNodes>();
    auto device = Untouched<zephraTLDeviceNodes>();
    auto stream = Untouched<zephraTLStreamNodes>();
    auto iface = Untouched<zephraTLInterfaceNodes>();
    const Case cases[] = {
        {"camera", korvc::zephra::CameraFields(),
         [&](void*) { return zephraInit(camera_, &camera); }, false},
        {"device", korvc::zephra::TLDeviceFields(),
         [&](void*) { return zephraTLDeviceInit(camera_, &device); }, false},
        {"stream", korvc::zephra::TLStreamFields(),
         [&](void*) { return zephraTLStreamInit(camera_, &stream); }, false},
        {"interface", korvc::zephra::TLInterfaceFields(),
         [&](void*) { return zephraTLInterfaceInit(interface_, &iface); }, true},
    };
    const void* records[] = {&camera, &device, &stream, &iface};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].record);
        void* owner = cases[i].ofInterface ? interface_ : camera_;
        const size_t before = ChildCount(owner);
        ASSERT_EQ(cases[i].init(nullptr), KORV_ERR_SUCCESS);
        EXPECT_EQ(TakeLastError().code, KORV_ERR_SUCCESS);
        ASSERT_EQ(ChildCount(owner), before + 1);
        ExpectFilled(records[i], cases[i].fields, LastChild(owner));
    }
}

TEST_F(ZephraInit, EveryCallMakesNewHandles) {
    ASSERT_EQ(korvCameraInit(camera_), KORV_ERR_SUCCESS);
    zephraCameraNodes first{}, second{};
    ASSERT_EQ(zephraInit(camera_, &first), KORV_ERR_SUCCESS);
    ASSERT_EQ(zephraInit(camera_, &second), KORV_ERR_SUCCESS);
    for (const ZephraField& field : korvc::zephra::CameraFields()) {
        korvNodeHandle a = FieldOf(&first, field), b = FieldOf(&second, field);
        if (!a) continue;
        EXPECT_NE(a, b) << field.name;
        EXPECT_EQ(NodeOf(a), NodeOf(b)) << field.name;
    }
    double exposure = 0;
    EXPECT_EQ(korvFloatGetValue(first.ExposureTime, &exposure), KORV_ERR_SUCCESS);
}

// The failures and what each leaves: the code, the last-error record and untouched records.
TEST_F(ZephraInit, FailuresLeaveTheRecordsUntouched) {
    const std::string kCameraExpected =
        "Korvantis Exception: Incorrect handle exception thrown. Expected: Camera handle; Received: ";
    const std::string kInterfaceExpected =
        "Korvantis Exception: Incorrect handle exception thrown. Expected: Interface handle; Received: ";
    auto camera = Untouched<zephraCameraNodes>();
    auto device = Untouched<zephraTLDeviceNodes>();
    auto stream = Untouched<zephraTLStreamNodes>();
    auto iface = Untouched<zephraTLInterfaceNodes>();
    struct Case {
        const char* what;
        std::function<_korvError()> call;
        _korvError code;
        std::string message;
        std::string function;
        int64_t line;
    };
    const Case cases[] = {
        {"camera not initialised", [&] { return zephraInit(camera_, &camera); }, KORV_ERR_NOT_INITIALIZED,
         "Unable to initialized Zephra without first initializing camera.", "zephraInit", 21},
        {"null camera", [&] { return zephraInit(nullptr, &camera); }, KORV_ERR_INVALID_HANDLE, "Handle is NULL",
         "`anonymous-namespace'::CheckNullHandle", 84},
        {"camera list as camera", [&] { return zephraInit(cameras_, &camera); }, KORV_ERR_INVALID_HANDLE,
         kCameraExpected + "Camera list handle.", "`anonymous-namespace'::checkObjectType", 247},
        {"Ex, null camera", [&] { return zephraInitEx(nullptr, nullptr, nullptr, nullptr); },
         KORV_ERR_INVALID_HANDLE, "Handle is NULL", "`anonymous-namespace'::CheckNullHandle", 84},
        {"Ex, camera not initialised", [&] { return zephraInitEx(camera_, &camera, &device, &stream); },
         KORV_ERR_NOT_INITIALIZED, "Unable to initialized Zephra without first initializing camera.", "zephraInit",
         21},
        {"Ex, interface as camera", [&] { return zephraInitEx(interface_, nullptr, &device, &stream); },
         KORV_ERR_INVALID_HANDLE, kCameraExpected + "Interface handle.", "`anonymous-namespace'::checkObjectType",
         247},
        {"device, interface as camera", [&] { return zephraTLDeviceInit(interface_, &device); },
         KORV_ERR_INVALID_HANDLE, kCameraExpected + "Interface handle.", "`anonymous-namespace'::checkObjectType",
         247},
        {"stream, null camera", [&] { return zephraTLStreamInit(nullptr, &stream); }, KORV_ERR_INVALID_HANDLE,
         "Handle is NULL", "`anonymous-namespace'::CheckNullHandle", 84},
        {"interface, camera as interface", [&] { return zephraTLInterfaceInit(camera_, &iface); },
         KORV_ERR_INVALID_HANDLE, kInterfaceExpected + "Camera handle.", "`anonymous-namespace'::checkObjectType",
         247},
        {"device, null record", [&] { return zephraTLDeviceInit(camera_, nullptr); }, KORV_ERR_INVALID_PARAMETER,
         "Parameter is NULL", "`anonymous-namespace'::CheckNullParam", 92},
        {"interface, null record", [&] { return zephraTLInterfaceInit(interface_, nullptr); },
         KORV_ERR_INVALID_PARAMETER, "Parameter is NULL", "`anonymous-namespace'::CheckNullParam", 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.code);
        const LastError e = TakeLastError();
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.message, c.message);
        EXPECT_EQ(e.function, c.function);
        EXPECT_EQ(e.line, c.line);
    }
    EXPECT_TRUE(IsUntouched(camera));
    EXPECT_TRUE(IsUntouched(device));
    EXPECT_TRUE(IsUntouched(stream));
    EXPECT_TRUE(IsUntouched(iface));
    EXPECT_EQ(TakeLastError().file, "KorvantisUtilsC.cpp");
}

TEST_F(ZephraInit, NullRecordOnAnInitialisedCameraMakesNothing) {
    ASSERT_EQ(korvCameraInit(camera_), KORV_ERR_SUCCESS);
    const size_t before = ChildCount(camera_);
    EXPECT_EQ(zephraInit(camera_, nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(ChildCount(camera_), before);
    EXPECT_EQ(zephraInitEx(camera_, nullptr, nullptr, nullptr), KORV_ERR_SUCCESS);
    EXPECT_EQ(ChildCount(camera_), before);
}

TEST_F(ZephraInit, ExFillsWhatItIsGivenInOrder) {
    // Without the camera record no initialisation test is made.
    auto device = Untouched<zephraTLDeviceNodes>();
    auto stream = Untouched<zephraTLStreamNodes>();
    korvNodeMapHandle probe = nullptr;
    const _korvError tl = korvCameraGetTLDeviceNodeMap(camera_, &probe);
    EXPECT_EQ(zephraInitEx(camera_, nullptr, &device, &stream), tl);
    if (tl == KORV_ERR_SUCCESS) {
        EXPECT_NE(device.DeviceID, kUntouched);
        EXPECT_NE(stream.StreamID, kUntouched);
    }

    ASSERT_EQ(korvCameraInit(camera_), KORV_ERR_SUCCESS);
    auto camera = Untouched<zephraCameraNodes>();
    const size_t before = ChildCount(camera_);
    ASSERT_EQ(zephraInitEx(camera_, &camera, &device, &stream), KORV_ERR_SUCCESS);
    // One node map for each record, made in the order camera, device, stream.
    ASSERT_EQ(ChildCount(camera_), before + 3);
    auto* children = &korvc::Record(camera_)->children;
    ExpectFilled(&camera, korvc::zephra::CameraFields(), (*children)[before]);
    ExpectFilled(&device, korvc::zephra::TLDeviceFields(), (*children)[before + 1]);
    ExpectFilled(&stream, korvc::zephra::TLStreamFields(), (*children)[before + 2]);
}

// A node map with ports named like the first and the last field of the camera record and the
// first of the interface record (no handle kind stands for a port, so their lookups fail), and
// a few of the camera record's features; the rest it lacks.
constexpr const char* kSparseXml = R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="Sparse" VendorName="Test" StandardNameSpace="None"
    SchemaMajorVersion="1" SchemaMinorVersion="1" SchemaSubMinorVersion="0"
    MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ProductGuid="00000000-0000-0000-0000-000000000001" VersionGuid="00000000-0000-0000-0000-000000000002"
    xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Category Name="Root"><pFeature>Width</pFeature><pFeature>PixelFormat</pFeature></Category>
  <Port Name="LUTIndex"/>
  <Port Name="CxpPoCxpStatus"/>
  <Port Name="InterfaceID"/>
  <Integer Name="Width"><Value>640</Value><Min>1</Min><Max>4096</Max></Integer>
  <Enumeration Name="PixelFormat">
    <EnumEntry Name="Mono8"><Value>17301505</Value></EnumEntry>
    <Value>17301505</Value>
  </Enumeration>
</RegisterDescription>
)";

class ZephraFill : public ::testing::Test {
protected:
    void SetUp() override {
        map_ = Korvantis::GenApi::CNodeMapFactory::FromXml(kSparseXml);
        record_ = korvc::NewRecord(korvc::KIND_NODEMAP, map_.get());
    }
    void TearDown() override { korvc::ReleaseHandleTree(record_); }

    std::unique_ptr<Korvantis::GenApi::INodeMap> map_;
    korvc::HandleRecord* record_ = nullptr;
};

TEST_F(ZephraFill, AbsentFeaturesAreNullAndFailedLookupsKeepTheirContent) {
    auto camera = Untouched<zephraCameraNodes>();
    korvc::zephra::LookUpFields(record_, &camera, korvc::zephra::CameraFields());
    EXPECT_EQ(camera.LUTIndex, kUntouched);
    EXPECT_EQ(camera.CxpPoCxpStatus, kUntouched);
    ASSERT_NE(camera.Width, nullptr);
    ASSERT_NE(camera.PixelFormat, nullptr);
    EXPECT_EQ(korvc::Record(camera.Width)->kind, korvc::KIND_INTEGER_NODE);
    EXPECT_EQ(korvc::Record(camera.PixelFormat)->kind, korvc::KIND_ENUMERATION_NODE);
    size_t nulls = 0;
    for (const ZephraField& field : korvc::zephra::CameraFields()) nulls += FieldOf(&camera, field) == nullptr;
    EXPECT_EQ(nulls, 667u - 4u);
    EXPECT_EQ(record_->children.size(), 2u);
    // The record holds the outcome of the last lookup: the port's failure.
    const LastError e = TakeLastError();
    EXPECT_EQ(e.code, KORV_ERR_ERROR);
    EXPECT_EQ(e.message, "Korvantis Exception: internal node type assignment failure.");

    // A failed lookup before the last leaves no trace.
    auto iface = Untouched<zephraTLInterfaceNodes>();
    korvc::zephra::LookUpFields(record_, &iface, korvc::zephra::TLInterfaceFields());
    EXPECT_EQ(TakeLastError().code, KORV_ERR_SUCCESS);
    EXPECT_EQ(iface.InterfaceID, kUntouched);
    EXPECT_EQ(iface.IncompatibleGevDeviceMACAddress, nullptr);
}

}  // namespace
