// Node lookup by name and by index, the records it makes, and polling.
#include <set>

#include "NodeMapFixture.h"

using namespace nodes_test;

namespace {

using NodeLookup = NodeMapTest;

TEST_F(NodeLookup, ByNameGivesANewChildRecordPerCall) {
    korvNodeHandle first = nullptr;
    korvNodeHandle second = nullptr;
    ASSERT_EQ(korvNodeMapGetNode(hMap_, "Width", &first), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvNodeMapGetNode(hMap_, "Width", &second), KORV_ERR_SUCCESS);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(KindOf(first), korvc::KIND_INTEGER_NODE);
    ASSERT_EQ(NumChildren(hMap_), 2u);
    EXPECT_EQ(Rec(hMap_)->children[0], first);
    EXPECT_EQ(Rec(hMap_)->children[1], second);

    bool8_t equal = 0xAA;
    EXPECT_EQ(korvNodeIsEqual(first, second, &equal), KORV_ERR_SUCCESS);
    EXPECT_EQ(equal, 1);
    EXPECT_EQ(korvNodeIsEqual(first, first, &equal), KORV_ERR_SUCCESS);
    EXPECT_EQ(equal, 1);
    EXPECT_EQ(korvNodeIsEqual(first, Node("Height"), &equal), KORV_ERR_SUCCESS);
    EXPECT_EQ(equal, 0);
}

TEST_F(NodeLookup, AMissingNameGivesNullAndSuccess) {
    korvNodeHandle node = Rec(hMap_);  // anything but null
    EXPECT_EQ(korvNodeMapGetNode(hMap_, "NoSuchFeature", &node), KORV_ERR_SUCCESS);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(LastCode(), KORV_ERR_SUCCESS);
    EXPECT_EQ(NumChildren(hMap_), 0u);
}

TEST_F(NodeLookup, ByIndexAgreesWithByName) {
    size_t count = 0;
    ASSERT_EQ(korvNodeMapGetNumNodes(hMap_, &count), KORV_ERR_SUCCESS);
    ASSERT_EQ(count, map_->GetNumNodes());
    std::set<std::string> seen;
    size_t ports = 0;
    for (size_t i = 0; i < count; ++i) {
        korvNodeHandle byIndex = Rec(hMap_);
        const _korvError err = korvNodeMapGetNodeByIndex(hMap_, i, &byIndex);
        if (err != KORV_ERR_SUCCESS) {
            // A port has no handle kind.
            EXPECT_EQ(err, KORV_ERR_ERROR);
            EXPECT_EQ(LastMessage(), "Korvantis Exception: internal node type assignment failure.");
            EXPECT_EQ(byIndex, Rec(hMap_));
            ++ports;
            continue;
        }
        ASSERT_NE(byIndex, nullptr);
        const std::string name = NameOf(byIndex);
        seen.insert(name);
        korvNodeHandle byName = Node(name.c_str());
        EXPECT_EQ(KindOf(byIndex), KindOf(byName)) << name;
        bool8_t equal = 0;
        EXPECT_EQ(korvNodeIsEqual(byIndex, byName, &equal), KORV_ERR_SUCCESS);
        EXPECT_EQ(equal, 1) << name;
    }
    EXPECT_EQ(ports, 1u);
    EXPECT_EQ(seen.size() + ports, count);
    EXPECT_TRUE(seen.count("EnumEntry_PixelFormat_Mono16"));
}

TEST_F(NodeLookup, AnIndexPastTheEndFailsAndLeavesTheOutput) {
    size_t count = 0;
    ASSERT_EQ(korvNodeMapGetNumNodes(hMap_, &count), KORV_ERR_SUCCESS);
    korvNodeHandle node = Rec(hMap_);
    EXPECT_EQ(korvNodeMapGetNodeByIndex(hMap_, count, &node), KORV_ERR_ERROR);
    EXPECT_EQ(node, Rec(hMap_));
    EXPECT_EQ(NumChildren(hMap_), 0u);
}

TEST_F(NodeLookup, APortHasNoHandleKind) {
    korvNodeHandle node = Rec(hMap_);
    EXPECT_EQ(korvNodeMapGetNode(hMap_, "Device", &node), KORV_ERR_ERROR);
    EXPECT_EQ(node, Rec(hMap_));
    EXPECT_EQ(NumChildren(hMap_), 0u);
    EXPECT_EQ(LastMessage(), "Korvantis Exception: internal node type assignment failure.");
    EXPECT_EQ(LastLine(), 203);
    EXPECT_EQ(LastFunction(), "`anonymous-namespace'::assignNodeType");
}

TEST_F(NodeLookup, PollPassesItsTimeToTheCore) {
    korvNodeHandle temperature = Node("DeviceTemperature");
    int64_t polling = 0;
    ASSERT_EQ(korvNodeGetPollingTime(temperature, &polling), KORV_ERR_SUCCESS);
    EXPECT_EQ(polling, 1000);
    int64_t value = 0;
    ASSERT_EQ(korvIntegerGetValue(temperature, &value), KORV_ERR_SUCCESS);
    EXPECT_EQ(value, 41);
    Poke32(kTemperatureReg, 45);  // the device changes it behind the cache
    for (int64_t elapsed : {int64_t{0}, int64_t{-5}, int64_t{999}}) {
        ASSERT_EQ(korvNodeMapPoll(hMap_, elapsed), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvIntegerGetValue(temperature, &value), KORV_ERR_SUCCESS);
        EXPECT_EQ(value, 41) << elapsed;
    }
    ASSERT_EQ(korvNodeMapPoll(hMap_, 1), KORV_ERR_SUCCESS);  // 1000 ms have passed
    ASSERT_EQ(korvIntegerGetValue(temperature, &value), KORV_ERR_SUCCESS);
    EXPECT_EQ(value, 45);
}

}  // namespace
