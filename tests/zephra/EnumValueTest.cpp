// Enumerations set by their device-independent values, and entries read back as those values,
// on the simulated camera.
#include <cstdint>
#include <string>

#include "ZephraEnumTable.h"
#include "ZephraTestSupport.h"
#include "korvgenapi/Pointer.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace zephra_test;
namespace GenApi = Korvantis::GenApi;
namespace z = korvc::zephra;

namespace {

size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

constexpr uint64_t k2To32 = uint64_t{1} << 32;

class EnumValue : public SimCamera {
protected:
    void SetUp() override {
        SimCamera::SetUp();
        ASSERT_EQ(korvCameraInit(camera_), KORV_ERR_SUCCESS);
        map_ = CameraNodeMap();
    }

    korvNodeHandle Node(const char* name, korvNodeMapHandle map = nullptr) {
        korvNodeHandle h = nullptr;
        EXPECT_EQ(korvNodeMapGetNode(map ? map : map_, name, &h), KORV_ERR_SUCCESS);
        return h;
    }
    korvNodeHandle Entry(korvNodeHandle enumeration, const char* symbolic) {
        korvNodeHandle h = nullptr;
        EXPECT_EQ(korvEnumerationGetEntryByName(enumeration, symbolic, &h), KORV_ERR_SUCCESS);
        return h;
    }
    static std::string Current(korvNodeHandle enumeration) {
        GenApi::CPointer<GenApi::IEnumeration> e(NodeOf(enumeration));
        GenApi::IEnumEntry* entry = e->GetCurrentEntry();
        return entry ? entry->GetSymbolic().c_str() : "<none>";
    }

    korvNodeMapHandle map_ = nullptr;
};

// Every value of every table feature that the camera offers selects its entry, and reading the
// current entry back gives the value; values whose entry the camera lacks, or past the
// feature's entries, fail and change nothing.
TEST_F(EnumValue, EveryValueTheCameraOffersRoundTrips) {
    size_t features = 0, set = 0, lacking = 0;
    for (const z::EnumFeature& f : z::EnumFeatures()) {
        const std::string name(f.name);
        korvNodeHandle h = Node(name.c_str());
        if (!h || korvc::Record(h)->kind != korvc::KIND_ENUMERATION_NODE) continue;
        GenApi::CPointer<GenApi::IEnumeration> e(NodeOf(h));
        if (!GenApi::IsWritable(NodeOf(h))) continue;
        ++features;
        for (uint32_t k = 0; k < f.entries.size(); ++k) {
            SCOPED_TRACE(name + "_" + std::string(f.entries[k]));
            GenApi::IEnumEntry* entry = e->GetEntryByName(std::string(f.entries[k]).c_str());
            const std::string before = Current(h);
            if (!entry) {
                EXPECT_EQ(korvEnumerationSetEnumValue(h, k), KORV_ERR_INVALID_PARAMETER);
                EXPECT_EQ(Current(h), before);
                ++lacking;
                continue;
            }
            if (!GenApi::IsAvailable(entry)) continue;
            // Only the low 32 bits count.
            ASSERT_EQ(korvEnumerationSetEnumValue(h, (k & 1) ? k + k2To32 : k), KORV_ERR_SUCCESS);
            EXPECT_EQ(e->GetIntValue(), entry->GetValue());
            korvNodeHandle current = nullptr;
            ASSERT_EQ(korvEnumerationGetCurrentEntry(h, &current), KORV_ERR_SUCCESS);
            size_t value = SIZE_MAX;
            ASSERT_EQ(korvEnumerationEntryGetEnumValue(current, &value), KORV_ERR_SUCCESS);
            EXPECT_EQ(value, k);
            ++set;
        }
        const std::string before = Current(h);
        EXPECT_EQ(korvEnumerationSetEnumValue(h, f.entries.size()), KORV_ERR_INVALID_PARAMETER) << name;
        EXPECT_EQ(Current(h), before) << name;
    }
    EXPECT_GT(features, 100u);
    EXPECT_GT(set, 500u);
    EXPECT_GT(lacking, 0u);
}

struct Failure {
    _korvError code;
    std::string message;
    std::string file;
    std::string function;
    int64_t line;
    size_t logLines;
};

void ExpectFailure(_korvError got, LogLines& log, const Failure& want) {
    EXPECT_EQ(got, want.code);
    const LastError e = TakeLastError();
    EXPECT_EQ(e.code, want.code);
    EXPECT_EQ(e.message, want.message);
    EXPECT_EQ(e.file, want.file);
    EXPECT_EQ(e.function, want.function);
    EXPECT_EQ(e.line, want.line);
    EXPECT_EQ(log.Lines().size(), want.logLines);
}

const std::string kNullHandle = "Handle is NULL";
const std::string kLogical = "LogicalErrorException NULL pointer dereferenced";
const std::string kPointerFile = "include/korvgenapi/Pointer.h";

TEST_F(EnumValue, SetRefusesWhatIsNoTableEntryOfAnEnumeration) {
    korvNodeHandle exposureMode = Node("ExposureMode");
    korvNodeHandle pixelFormat = Node("PixelFormat");
    ASSERT_NE(exposureMode, nullptr);
    ASSERT_NE(pixelFormat, nullptr);
    korvNodeMapHandle streamMap = nullptr;
    ASSERT_EQ(korvCameraGetTLStreamNodeMap(camera_, &streamMap), KORV_ERR_SUCCESS);
    korvNodeHandle notInTable = Node("StreamBufferHandlingMode", streamMap);
    ASSERT_NE(notInTable, nullptr);
    // An enumeration record whose node is no enumeration.
    korvc::HandleRecord* fakeEnum = korvc::NewRecord(korvc::KIND_ENUMERATION_NODE, NodeOf(Node("Width")));
    korvc::AppendChild(korvc::Record(map_), fakeEnum);

    // The first table value of PixelFormat whose entry this camera lacks.
    uint32_t lacking = 0;
    GenApi::CPointer<GenApi::IEnumeration> pf(NodeOf(pixelFormat));
    for (const auto& f : z::EnumFeatures())
        if (f.name == "PixelFormat")
            while (pf->GetEntryByName(std::string(f.entries[lacking]).c_str())) ++lacking;

    const std::string kWrongKind =
        "Korvantis Exception: Incorrect handle exception thrown. Expected: Enumeration Node Handle.";
    const std::string kNotFound = "Zephra enumeration entry was not found.";
    const std::string kSetFn = "`anonymous-namespace'::zephraEnumerationSetEnumValue";
    struct Case {
        const char* what;
        korvNodeHandle handle;
        size_t value;
        Failure want;
    };
    const Case cases[] = {
        {"null", nullptr, 0,
         {KORV_ERR_INVALID_HANDLE, kNullHandle, "KorvantisUtilsC.cpp", "`anonymous-namespace'::CheckNullHandle", 84, 1}},
        {"entry", Entry(pixelFormat, "Mono8"), 0,
         {KORV_ERR_INVALID_HANDLE, kWrongKind, "CameraC.cpp", "korvEnumerationSetEnumValue", 2973, 1}},
        {"integer", Node("Width"), 0,
         {KORV_ERR_INVALID_HANDLE, kWrongKind, "CameraC.cpp", "korvEnumerationSetEnumValue", 2973, 1}},
        {"camera", camera_, 0,
         {KORV_ERR_INVALID_HANDLE, kWrongKind, "CameraC.cpp", "korvEnumerationSetEnumValue", 2973, 1}},
        {"past the entries", exposureMode, 3,
         {KORV_ERR_INVALID_PARAMETER, kNotFound, "CameraC.cpp", kSetFn, 1481, 1}},
        {"high bits do not reach past", exposureMode, k2To32 + 2,
         {KORV_ERR_INVALID_PARAMETER, kNotFound, "CameraC.cpp", kSetFn, 1481, 1}},
        {"feature not in the table", notInTable, 0,
         {KORV_ERR_INVALID_PARAMETER, kNotFound, "CameraC.cpp", kSetFn, 1481, 1}},
        {"entry the camera lacks", pixelFormat, lacking,
         {KORV_ERR_INVALID_PARAMETER, "Zephra enumeration entry is not offered by the device.", "CameraC.cpp",
          kSetFn, 1489, 1}},
        {"record over a node that is no enumeration", fakeEnum, 0,
         {KORV_ERR_GENICAM_LOGICAL, kLogical, kPointerFile,
          "Korvantis::GenApi::CPointer<struct Korvantis::GenApi::IEnumeration,struct "
          "Korvantis::GenApi::IBase>::operator ->",
          148, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pixelBefore = Current(pixelFormat), exposureBefore = Current(exposureMode);
        LogLines log;
        ExpectFailure(korvEnumerationSetEnumValue(c.handle, c.value), log, c.want);
        EXPECT_EQ(Current(pixelFormat), pixelBefore);
        EXPECT_EQ(Current(exposureMode), exposureBefore);
    }
}

TEST_F(EnumValue, SetWritesTheDevicesOwnValue) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    ASSERT_EQ(korvEnumerationSetEnumValue(pixelFormat, PixelFormat_Mono16), KORV_ERR_SUCCESS);
    EXPECT_EQ(Current(pixelFormat), "Mono16");
    ASSERT_EQ(korvEnumerationSetEnumValue(pixelFormat, k2To32 + PixelFormat_Mono8), KORV_ERR_SUCCESS);
    EXPECT_EQ(Current(pixelFormat), "Mono8");
    GenApi::CPointer<GenApi::IEnumeration> e(NodeOf(pixelFormat));
    EXPECT_EQ(e->GetIntValue(), e->GetEntryByName("Mono8")->GetValue());
    EXPECT_NE(e->GetIntValue(), 0);
}

TEST_F(EnumValue, EntryValues) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    struct Case {
        korvNodeHandle enumeration;
        const char* symbolic;
        size_t value;
    };
    const Case cases[] = {
        {pixelFormat, "Mono8", PixelFormat_Mono8},
        {pixelFormat, "Mono16", PixelFormat_Mono16},
        // The monochrome camera numbers its line sources itself (ExposureActive is its 7).
        {Node("LineSource"), "ExposureActive", LineSource_ExposureActive},
        {Node("LineFormat"), "OptoCoupled", LineFormat_OptoCoupled},
        {Node("TriggerMode"), "On", TriggerMode_On},
        {Node("EventNotification"), "On", EventNotification_On},
    };
    for (const Case& c : cases) {
        korvNodeHandle entry = Entry(c.enumeration, c.symbolic);
        ASSERT_NE(entry, nullptr) << c.symbolic;
        size_t value = SIZE_MAX;  // the upper half is cleared too
        EXPECT_EQ(korvEnumerationEntryGetEnumValue(entry, &value), KORV_ERR_SUCCESS);
        EXPECT_EQ(value, c.value) << c.symbolic;
    }
}

TEST_F(EnumValue, EntryValueFailuresLeaveTheVariable) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    korvNodeMapHandle streamMap = nullptr;
    ASSERT_EQ(korvCameraGetTLStreamNodeMap(camera_, &streamMap), KORV_ERR_SUCCESS);
    korvNodeHandle notInTable = Node("StreamBufferHandlingMode", streamMap);
    korvNodeHandle notInTableEntry = nullptr;
    ASSERT_EQ(korvEnumerationGetEntryByIndex(notInTable, 0, &notInTableEntry), KORV_ERR_SUCCESS);
    ASSERT_NE(notInTableEntry, nullptr);
    // Entry records over no node and over a node that is no entry.
    korvc::HandleRecord* noNode = korvc::NewRecord(korvc::KIND_ENUM_ENTRY_NODE, nullptr);
    korvc::HandleRecord* enumNode = korvc::NewRecord(korvc::KIND_ENUM_ENTRY_NODE, NodeOf(pixelFormat));
    korvc::AppendChild(korvc::Record(map_), noNode);
    korvc::AppendChild(korvc::Record(map_), enumNode);

    const std::string kWrongKind =
        "Korvantis Exception: Incorrect handle exception thrown. Expected: Enumeration Entry Node Handle.";
    const std::string kEntryPointerFn =
        "Korvantis::GenApi::CPointer<struct Korvantis::GenApi::IEnumEntry,struct Korvantis::GenApi::IBase>::operator ->";
    struct Case {
        const char* what;
        korvNodeHandle handle;
        bool nullOut;
        Failure want;
    };
    const Case cases[] = {
        {"null", nullptr, false,
         {KORV_ERR_INVALID_HANDLE, kNullHandle, "KorvantisUtilsC.cpp", "`anonymous-namespace'::CheckNullHandle", 84, 1}},
        {"null out", Entry(pixelFormat, "Mono8"), true,
         {KORV_ERR_INVALID_PARAMETER, "Parameter is NULL", "KorvantisUtilsC.cpp",
          "`anonymous-namespace'::CheckNullParam", 92, 1}},
        {"null out before the kind", pixelFormat, true,
         {KORV_ERR_INVALID_PARAMETER, "Parameter is NULL", "KorvantisUtilsC.cpp",
          "`anonymous-namespace'::CheckNullParam", 92, 1}},
        {"enumeration", pixelFormat, false,
         {KORV_ERR_INVALID_HANDLE, kWrongKind, "CameraC.cpp", "korvEnumerationEntryGetEnumValue", 2991, 1}},
        {"entry of a feature not in the table", notInTableEntry, false,
         {KORV_ERR_INVALID_PARAMETER, "Zephra enum value not found.", "CameraC.cpp",
          "`anonymous-namespace'::zephraEnumerationEntryGetEnumValue", 2953, 1}},
        {"entry record without a node", noNode, false,
         {KORV_ERR_GENICAM_LOGICAL, kLogical, kPointerFile, kEntryPointerFn, 148, 0}},
        {"entry record over an enumeration", enumNode, false,
         {KORV_ERR_GENICAM_LOGICAL, kLogical, kPointerFile, kEntryPointerFn, 148, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t value = 77;
        LogLines log;
        ExpectFailure(korvEnumerationEntryGetEnumValue(c.handle, c.nullOut ? nullptr : &value), log, c.want);
        EXPECT_EQ(value, 77u);
    }
}

TEST_F(EnumValue, ManyCallsHoldNoMoreMemory) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    korvNodeHandle mono8 = Entry(pixelFormat, "Mono8");
    korvNodeMapHandle streamMap = nullptr;
    ASSERT_EQ(korvCameraGetTLStreamNodeMap(camera_, &streamMap), KORV_ERR_SUCCESS);
    korvNodeHandle notInTable = nullptr;
    ASSERT_EQ(korvEnumerationGetEntryByIndex(Node("StreamBufferHandlingMode", streamMap), 0, &notInTable),
              KORV_ERR_SUCCESS);
    const auto round = [&] {
        size_t value = 0;
        korvEnumerationSetEnumValue(pixelFormat, PixelFormat_Mono8);
        korvEnumerationSetEnumValue(pixelFormat, 5000);
        korvEnumerationEntryGetEnumValue(mono8, &value);
        korvEnumerationEntryGetEnumValue(notInTable, &value);
        korvEnumerationEntryGetEnumValue(nullptr, &value);
    };
    for (int i = 0; i < 100; ++i) round();
    const size_t before = AllocatedBytes();
    for (int i = 0; i < 5000; ++i) round();
    // A byte kept per call would be 25000 bytes; the slack covers other threads of the process.
    EXPECT_LE(AllocatedBytes(), before + 4096);
}

}  // namespace
