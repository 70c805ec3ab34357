#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "KorvantisC.h"
#include "ZephraEnumTable.h"

namespace z = korvc::zephra;

namespace {

std::string NodeName(std::string_view feature, std::string_view entry) {
    return "EnumEntry_" + std::string(feature) + "_" + std::string(entry);
}

TEST(ZephraEnumTable, HoldsEveryFeatureAndEntryOnce) {
    const auto features = z::EnumFeatures();
    ASSERT_EQ(features.size(), 180u);
    EXPECT_EQ(z::EnumEntryCount(), 1460u);
    size_t entries = 0;
    size_t single = 0;
    std::set<std::string> keys;
    std::set<std::string_view> names;
    for (const auto& f : features) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        entries += f.entries.size();
        single += f.entries.size() == 1;
        for (std::string_view e : f.entries) EXPECT_TRUE(keys.insert(NodeName(f.name, e)).second) << f.name << e;
    }
    EXPECT_EQ(entries, 1460u);
    EXPECT_EQ(keys.size(), 1460u);
    EXPECT_EQ(single, 12u);
    size_t shortest = SIZE_MAX, longest = 0;
    for (const std::string& k : keys) shortest = std::min(shortest, k.size()), longest = std::max(longest, k.size());
    EXPECT_EQ(shortest, 22u);
    EXPECT_EQ(longest, 64u);

    EXPECT_EQ(features.front().name, "LUTSelector");
    EXPECT_EQ(features.front().entries.front(), "LUT1");
    EXPECT_EQ(features.back().name, "CxpPoCxpStatus");
    EXPECT_EQ(features.back().entries.back(), "Tripped");
}

TEST(ZephraEnumTable, EveryRowRoundTrips) {
    for (const auto& f : z::EnumFeatures()) {
        for (uint32_t k = 0; k < f.entries.size(); ++k) {
            EXPECT_EQ(z::EnumEntryName(f.name, k), f.entries[k]);
            EXPECT_EQ(z::EnumEntryOrdinal(NodeName(f.name, f.entries[k])), k) << f.name << "_" << f.entries[k];
        }
        EXPECT_EQ(z::EnumEntryName(f.name, static_cast<uint32_t>(f.entries.size())), std::nullopt) << f.name;
    }
}

TEST(ZephraEnumTable, ForwardLookup) {
    struct Case {
        const char* feature;
        uint32_t ordinal;
        const char* entry;  // null: no row
    };
    const Case cases[] = {
        {"PixelFormat", 0, "Mono8"},
        {"PixelFormat", 237, "B12_Jpeg"},
        {"PixelFormat", 238, nullptr},
        {"LUTSelector", 1, nullptr},
        {"AutoExposureMeteringMode", 4, "HistgramPeak"},
        {"DeviceTapGeometry", 4, "Geometry_2X_1Y2"},
        {"DeviceTapGeometry", 5, "Geometry_2XE_1Y"},
        {"DeviceTapGeometry", 23, "Geometry_2X2E_1Y"},
        {"DeviceTapGeometry", 24, "Geometry_2X2M_1Y"},
        {"DeviceTapGeometry", 46, "Geometry_10X"},
        {"DeviceTapGeometry", 47, nullptr},
        {"GainSelector", 0, "All"},
        {"GainSelector", 1, nullptr},
        {"Gain", 0, nullptr},
        {"pixelformat", 0, nullptr},
        {"PixelFormat ", 0, nullptr},
        {"", 0, nullptr},
        {"PixelFormat", 0xFFFFFFFFu, nullptr},
    };
    for (const Case& c : cases) {
        const auto entry = z::EnumEntryName(c.feature, c.ordinal);
        if (c.entry)
            EXPECT_EQ(entry, c.entry) << c.feature << " " << c.ordinal;
        else
            EXPECT_EQ(entry, std::nullopt) << c.feature << " " << c.ordinal;
    }
}

TEST(ZephraEnumTable, ReverseLookupMatchesWholeNamesOnly) {
    struct Case {
        std::string_view name;
        std::optional<uint32_t> ordinal;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"EnumEntry_LUTSelector_LUT1", 0},
        {"EnumEntry_ExposureMode_Timed", 0},
        {"EnumEntry_ExposureMode_TriggerWidth", 1},
        {"EnumEntry_PixelFormat_Mono8", 0},
        {"EnumEntry_PixelFormat_B12_Jpeg", 237},
        {"EnumEntry_CxpPoCxpStatus_Tripped", 2},
        {"EnumEntry_TriggerMode_On", 1},
        {"EnumEntry_EventNotification_On", 0},
        {"EnumEntry_DeviceTapGeometry_Geometry_1X2_1Y2", 2},
        {"EnumEntry_ChunkPixelFormat_YCbCr601_422_8_CbYCrY", 9},
        {"PixelFormat_Mono8", std::nullopt},
        {"EnumEntry_PixelFormat", std::nullopt},
        {"EnumEntry_PixelFormat_", std::nullopt},
        {"EnumEntry_PixelFormat_mono8", std::nullopt},
        {"Enumentry_PixelFormat_Mono8", std::nullopt},
        {"xEnumEntry_PixelFormat_Mono8", std::nullopt},
        {"EnumEntry_PixelFormat_Mono8 ", std::nullopt},
        {"EnumEntry_PixelFormat_Mono", std::nullopt},
        {"EnumEntry_PixelFormat__Mono8", std::nullopt},
        {"EnumEntry_AutoExposureMeteringMode_HistogramPeak", std::nullopt},
        {"EnumEntry_Gain_All", std::nullopt},
        {"EnumEntry__", std::nullopt},
        {"", std::nullopt},
        {"EnumEntry_PixelFormat_Mono8\0x"sv, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(z::EnumEntryOrdinal(c.name), c.ordinal) << c.name;
}

}  // namespace
