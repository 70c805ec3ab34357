// The record and the ordinal lookups on the cameras' own maps: the default monochrome GigE
// camera lacks features and entries and numbers its entries itself; the full model has all.
#include <cstring>
#include <string>

#include "ZephraC.h"
#include "ZephraEnumTable.h"
#include "ZephraTestSupport.h"
#include "korvantis/Simulation.h"
#include "korvgenapi/Pointer.h"

using namespace zephra_test;
namespace GenApi = Korvantis::GenApi;
namespace z = korvc::zephra;

namespace {

constexpr const char* kFullSerial = "29000001";

korvNodeHandle FieldOf(const zephraCameraNodes& record, const z::ZephraField& field) {
    return *reinterpret_cast<const korvNodeHandle*>(reinterpret_cast<const unsigned char*>(&record) + field.offset);
}

// The table ordinal of an entry of a table feature.
size_t Ordinal(std::string_view feature, std::string_view entry) {
    for (const z::EnumFeature& f : z::EnumFeatures()) {
        if (f.name != feature) continue;
        for (size_t k = 0; k < f.entries.size(); ++k)
            if (f.entries[k] == entry) return k;
    }
    ADD_FAILURE() << feature << "_" << entry << " is no table entry";
    return SIZE_MAX;
}

class CameraModels : public SimCamera {
protected:
    void SetUp() override {
        Korvantis::Simulation::CameraConfig full;
        full.serialNumber = kFullSerial;
        full.color = true;
        full.allFeatures = true;
        Korvantis::Simulation::AddCamera(full);
        SimCamera::SetUp();  // camera_: the monochrome default camera
        ASSERT_EQ(korvCameraListGetBySerial(cameras_, kFullSerial, &full_), KORV_ERR_SUCCESS);
        for (korvCamera c : {camera_, full_}) ASSERT_EQ(korvCameraInit(c), KORV_ERR_SUCCESS);
    }
    void TearDown() override {
        if (full_) {
            korvCameraDeInit(full_);
            korvCameraRelease(full_);
        }
        SimCamera::TearDown();
        Korvantis::Simulation::RemoveCamera(kFullSerial);
    }

    static korvNodeHandle Node(korvCamera camera, const char* name) {
        korvNodeMapHandle map = nullptr;
        korvNodeHandle h = nullptr;
        EXPECT_EQ(korvCameraGetNodeMap(camera, &map), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvNodeMapGetNode(map, name, &h), KORV_ERR_SUCCESS);
        return h;
    }

    korvCamera full_ = nullptr;
};

TEST_F(CameraModels, TheMonoGigECameraLeavesFieldsNullWhereTheFullModelFillsThemAll) {
    zephraCameraNodes mono{}, full{};
    ASSERT_EQ(zephraInit(camera_, &mono), KORV_ERR_SUCCESS);
    ASSERT_EQ(zephraInit(full_, &full), KORV_ERR_SUCCESS);
    size_t nulls = 0;
    for (const z::ZephraField& field : z::CameraFields()) {
        EXPECT_NE(FieldOf(full, field), nullptr) << field.name;
        if (!FieldOf(mono, field)) ++nulls;
    }
    EXPECT_GT(nulls, 30u);
    // No colour, CoaXPress, Camera Link or 3D features on a monochrome GigE camera.
    for (korvNodeHandle absent : {mono.BalanceRatio, mono.ColorTransformationValue, mono.CxpLinkConfiguration,
                                  mono.ClConfiguration, mono.Scan3dOutputMode, mono.ChunkScan3dOutputMode})
        EXPECT_EQ(absent, nullptr);
    // What it has is there.
    for (korvNodeHandle present : {mono.PixelFormat, mono.ExposureTime, mono.Width, mono.TriggerSource,
                                   mono.GevSCPSPacketSize})
        EXPECT_NE(present, nullptr);
    EXPECT_EQ(zephraInit(camera_, &mono), KORV_ERR_SUCCESS);  // a second fill is as good
    EXPECT_EQ(mono.BalanceRatio, nullptr);
}

// Ordinals are the table's, values the device's: on the monochrome camera an entry it lacks
// is refused, and an entry it numbers differently is set by its ordinal and read back as it.
TEST_F(CameraModels, OrdinalLookupsOnTheMonoCamerasOwnValues) {
    struct Case {
        const char* feature;
        const char* entry;
        bool offered;
    } cases[] = {
        {"PixelFormat", "BayerRG8", false},
        {"PixelFormat", "RGB8", false},
        {"PixelFormat", "Mono12p", true},
        {"LineSource", "ExposureActive", true},
        {"LineSource", "Line2", false},
        {"LineFormat", "OptoCoupled", true},
        {"AutoExposureMeteringMode", "CenterWeighted", true},
        {"DeviceTLType", "CoaXPress", false},
    };
    size_t renumbered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + "_" + c.entry);
        korvNodeHandle h = Node(camera_, c.feature);
        ASSERT_NE(h, nullptr);
        GenApi::CEnumerationPtr e(NodeOf(h));
        const size_t ordinal = Ordinal(c.feature, c.entry);
        GenApi::CEnumEntryPtr entry(e->GetEntryByName(c.entry));
        ASSERT_EQ(entry.IsValid(), c.offered);
        if (!c.offered) {
            const int64_t before = GenApi::IsReadable(e) ? e->GetIntValue() : -1;
            EXPECT_EQ(korvEnumerationSetEnumValue(h, ordinal), KORV_ERR_INVALID_PARAMETER);
            if (before >= 0) {
                EXPECT_EQ(e->GetIntValue(), before);
            }
            continue;
        }
        if (entry->GetValue() != int64_t(ordinal)) ++renumbered;
        if (!GenApi::IsWritable(e)) continue;
        ASSERT_EQ(korvEnumerationSetEnumValue(h, ordinal), KORV_ERR_SUCCESS);
        EXPECT_EQ(e->GetIntValue(), entry->GetValue());
        korvNodeHandle current = nullptr;
        ASSERT_EQ(korvEnumerationGetCurrentEntry(h, &current), KORV_ERR_SUCCESS);
        size_t value = SIZE_MAX;
        ASSERT_EQ(korvEnumerationEntryGetEnumValue(current, &value), KORV_ERR_SUCCESS);
        EXPECT_EQ(value, ordinal);
    }
    EXPECT_GE(renumbered, 3u);  // device values that are not the ordinals
}

}  // namespace
