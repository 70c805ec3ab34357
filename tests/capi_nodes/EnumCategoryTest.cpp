// Enumerations walked by index, by name and by current entry; categories walked recursively.
#include <cstring>
#include <functional>
#include <vector>

#include "NodeMapFixture.h"

using namespace nodes_test;

namespace {

using Enumerations = NodeMapTest;
using Categories = NodeMapTest;

std::string SymbolicOf(korvNodeHandle entry) {
    size_t len = 0;
    EXPECT_EQ(korvEnumerationEntryGetSymbolic(entry, nullptr, &len), KORV_ERR_SUCCESS);
    std::string text(len, '\0');
    EXPECT_EQ(korvEnumerationEntryGetSymbolic(entry, text.data(), &len), KORV_ERR_SUCCESS);
    text.resize(len - 1);
    return text;
}

TEST_F(Enumerations, EntriesByIndexAndByNameAgree) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    size_t count = 0;
    ASSERT_EQ(korvEnumerationGetNumEntries(pixelFormat, &count), KORV_ERR_SUCCESS);
    ASSERT_EQ(count, 3u);
    const struct {
        const char* symbolic;
        int64_t value;
    } expected[] = {{"Mono8", kMono8}, {"Mono12", kMono12}, {"Mono16", kMono16}};
    for (size_t i = 0; i < count; ++i) {
        korvNodeHandle byIndex = nullptr;
        ASSERT_EQ(korvEnumerationGetEntryByIndex(pixelFormat, i, &byIndex), KORV_ERR_SUCCESS);
        ASSERT_NE(byIndex, nullptr);
        EXPECT_EQ(KindOf(byIndex), korvc::KIND_ENUM_ENTRY_NODE);
        EXPECT_EQ(Rec(pixelFormat)->children.back(), byIndex);
        EXPECT_EQ(SymbolicOf(byIndex), expected[i].symbolic);
        int64_t value = 0;
        EXPECT_EQ(korvEnumerationEntryGetIntValue(byIndex, &value), KORV_ERR_SUCCESS);
        EXPECT_EQ(value, expected[i].value);

        korvNodeHandle byName = nullptr;
        ASSERT_EQ(korvEnumerationGetEntryByName(pixelFormat, expected[i].symbolic, &byName), KORV_ERR_SUCCESS);
        ASSERT_NE(byName, nullptr);
        EXPECT_NE(byName, byIndex);
        bool8_t equal = 0;
        EXPECT_EQ(korvNodeIsEqual(byIndex, byName, &equal), KORV_ERR_SUCCESS);
        EXPECT_EQ(equal, 1);
        EXPECT_EQ(NameOf(byName), std::string("EnumEntry_PixelFormat_") + expected[i].symbolic);
    }
    EXPECT_EQ(NumChildren(pixelFormat), 2 * count);

    korvNodeHandle missing = pixelFormat;
    EXPECT_EQ(korvEnumerationGetEntryByName(pixelFormat, "Mono9", &missing), KORV_ERR_SUCCESS);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(NumChildren(pixelFormat), 2 * count);

    // An index past the last entry fails and leaves the output as it was.
    korvNodeHandle past = pixelFormat;
    EXPECT_EQ(korvEnumerationGetEntryByIndex(pixelFormat, count, &past), KORV_ERR_ERROR);
    EXPECT_EQ(past, pixelFormat);
    EXPECT_EQ(NumChildren(pixelFormat), 2 * count);
}

TEST_F(Enumerations, CurrentEntryFollowsTheValueSet) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    korvNodeHandle mono8 = nullptr;
    ASSERT_EQ(korvEnumerationGetCurrentEntry(pixelFormat, &mono8), KORV_ERR_SUCCESS);
    EXPECT_EQ(SymbolicOf(mono8), "Mono8");

    ASSERT_EQ(korvEnumerationSetIntValue(pixelFormat, kMono16), KORV_ERR_SUCCESS);
    EXPECT_EQ(Peek32(kPixelFormatReg), static_cast<uint32_t>(kMono16));
    korvNodeHandle current = nullptr;
    ASSERT_EQ(korvEnumerationGetCurrentEntry(pixelFormat, &current), KORV_ERR_SUCCESS);
    EXPECT_EQ(SymbolicOf(current), "Mono16");
    // An entry handle keeps the entry it was made for.
    EXPECT_EQ(SymbolicOf(mono8), "Mono8");

    // A value that no entry has is refused and changes nothing.
    EXPECT_EQ(korvEnumerationSetIntValue(pixelFormat, 12345), KORV_ERR_GENICAM_INVALID_ARGUMENT);
    EXPECT_EQ(Peek32(kPixelFormatReg), static_cast<uint32_t>(kMono16));
}

TEST_F(Enumerations, NoCurrentEntryGivesAnEntryHandleWithoutANode) {
    korvNodeHandle entry = EntryWithoutNode();
    EXPECT_EQ(KindOf(entry), korvc::KIND_ENUM_ENTRY_NODE);
    bool8_t available = 0xAA;
    EXPECT_EQ(korvNodeIsAvailable(entry, &available), KORV_ERR_SUCCESS);
    EXPECT_EQ(available, 0);
    int64_t value = 99;
    EXPECT_EQ(korvEnumerationEntryGetIntValue(entry, &value), KORV_ERR_GENICAM_LOGICAL);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(LastFunction(),
              "Korvantis::GenApi::CPointer<struct Korvantis::GenApi::IEnumEntry,struct "
              "Korvantis::GenApi::IBase>::operator ->");
    size_t len = 0;
    EXPECT_EQ(korvEnumerationEntryGetSymbolic(entry, nullptr, &len), KORV_ERR_GENICAM_LOGICAL);
    EXPECT_EQ(len, 0u);
}

// Walks a category and everything below it, depth first.
void Walk(korvNodeHandle category, int depth, std::vector<std::string>& out) {
    size_t count = 0;
    ASSERT_EQ(korvCategoryGetNumFeatures(category, &count), KORV_ERR_SUCCESS);
    for (size_t i = 0; i < count; ++i) {
        korvNodeHandle feature = nullptr;
        ASSERT_EQ(korvCategoryGetFeatureByIndex(category, i, &feature), KORV_ERR_SUCCESS);
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(Rec(category)->children.back(), feature);
        if (KindOf(feature) == korvc::KIND_UNAVAILABLE_NODE) {
            out.push_back(std::string(depth, ' ') + "(unavailable)");
            continue;
        }
        out.push_back(std::string(depth, ' ') + NameOf(feature));
        if (KindOf(feature) == korvc::KIND_CATEGORY_NODE) Walk(feature, depth + 1, out);
    }
}

TEST_F(Categories, TheTreeWalksRecursively) {
    std::vector<std::string> tree;
    Walk(Node("Root"), 0, tree);
    const std::vector<std::string> expected = {
        "ImageFormatControl",  " Width",       " Height",           " PixelFormat",     " ReverseX",
        " PayloadSize",        "AcquisitionControl", " AcquisitionStart", " ExposureTime", " DeviceModelName",
        " DeviceUserID",       " LUTValueAll", " TestPattern",      " DeviceTemperature", "AccessModes",
        " NotImplementedValue", " NotAvailableValue", " WriteOnlyValue", " ReadOnlyValue", "(unavailable)",
    };
    EXPECT_EQ(tree, expected);
}

TEST_F(Categories, FeatureRecordsHaveTheKindOfTheirNode) {
    korvNodeHandle imageFormat = Node("ImageFormatControl");
    const int32_t kinds[] = {korvc::KIND_INTEGER_NODE, korvc::KIND_INTEGER_NODE, korvc::KIND_ENUMERATION_NODE,
                             korvc::KIND_BOOLEAN_NODE, korvc::KIND_INTEGER_NODE};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        korvNodeHandle feature = nullptr;
        ASSERT_EQ(korvCategoryGetFeatureByIndex(imageFormat, i, &feature), KORV_ERR_SUCCESS);
        EXPECT_EQ(KindOf(feature), kinds[i]) << i;
    }
    // Feature handles are full node handles: the typed functions take them.
    korvNodeHandle width = nullptr;
    ASSERT_EQ(korvCategoryGetFeatureByIndex(imageFormat, 0, &width), KORV_ERR_SUCCESS);
    int64_t value = 0;
    EXPECT_EQ(korvIntegerGetValue(width, &value), KORV_ERR_SUCCESS);
    EXPECT_EQ(value, 640);

    korvNodeHandle out = imageFormat;
    EXPECT_EQ(korvCategoryGetFeatureByIndex(imageFormat, std::size(kinds), &out), KORV_ERR_ERROR);
    EXPECT_EQ(out, imageFormat);
    EXPECT_EQ(NumChildren(imageFormat), std::size(kinds) + 1);
}

TEST_F(Categories, AMissingFeatureIsAnUnavailableNode) {
    korvNodeHandle feature = Unavailable();
    char buf[16];
    size_t len = sizeof buf;
    EXPECT_EQ(korvNodeToString(feature, buf, &len), KORV_ERR_GENICAM_LOGICAL);
    // Kind 12 is a node for the generic functions only.
    size_t count = 0;
    EXPECT_EQ(korvCategoryGetNumFeatures(feature, &count), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(),
              "Korvantis Exception: Incorrect handle exception thrown. Expected: Category node handle; Received: "
              "Unavailable node.");
}

}  // namespace
