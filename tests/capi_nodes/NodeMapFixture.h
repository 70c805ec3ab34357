#pragma once
// A node map built from data/Nodes.xml over a memory port, handed out as a node-map handle
// as a camera would hand it out; the handle tree is released after each test.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvgenapi/GenApi.h"

namespace nodes_test {

// Register addresses of the fixture.
enum : int64_t {
    kWidthReg = 0x100,
    kHeightReg = 0x104,
    kPixelFormatReg = 0x108,
    kTestPatternReg = 0x10C,
    kReverseXReg = 0x110,
    kAcquisitionStartReg = 0x114,
    kExposureTimeReg = 0x118,
    kWriteOnlyReg = 0x120,
    kReadOnlyReg = 0x124,
    kTemperatureReg = 0x130,
    kModelNameReg = 0x200,
    kUserIdReg = 0x220,
    kLutReg = 0x300,
};

constexpr int64_t kMono8 = 17301505;
constexpr int64_t kMono12 = 17825797;
constexpr int64_t kMono16 = 17825799;

inline korvc::HandleRecord* Rec(void* handle) { return static_cast<korvc::HandleRecord*>(handle); }
inline int32_t KindOf(void* handle) { return Rec(handle)->kind; }
inline size_t NumChildren(void* handle) { return Rec(handle)->children.size(); }

inline std::string LastMessage() {
    char buf[1024];
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastMessage(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}

inline std::string LastFunction() {
    char buf[1024];
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastFunctionName(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}

inline int64_t LastLine() {
    int64_t line = -1;
    EXPECT_EQ(korvErrorGetLastLineNumber(&line), KORV_ERR_SUCCESS);
    return line;
}

inline _korvError LastCode() {
    _korvError code = KORV_ERR_SUCCESS;
    EXPECT_EQ(korvErrorGetLast(&code), KORV_ERR_SUCCESS);
    return code;
}

// The name of a node handle's node.
inline std::string NameOf(korvNodeHandle node) {
    char buf[256];
    size_t len = sizeof buf;
    EXPECT_EQ(korvNodeGetName(node, buf, &len), KORV_ERR_SUCCESS);
    return buf;
}

class NodeMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Poke32(kWidthReg, 640);
        Poke32(kHeightReg, 480);
        Poke32(kPixelFormatReg, static_cast<uint32_t>(kMono8));
        Poke32(kTestPatternReg, 7);  // no entry has it
        const double exposure = 5000.0;
        std::memcpy(port_.Data() + kExposureTimeReg, &exposure, sizeof exposure);
        std::strcpy(reinterpret_cast<char*>(port_.Data() + kModelNameReg), "Fixture Model 1000");
        Poke32(kTemperatureReg, 41);
        map_ = Korvantis::GenApi::CNodeMapFactory::FromFile(KORV_TEST_DATA_DIR "/Nodes.xml");
        ASSERT_TRUE(map_->Connect(&port_, "Device"));
        hMap_ = korvc::NewRecord(korvc::KIND_NODEMAP, map_.get());
    }

    void TearDown() override {
        if (hMap_) korvc::ReleaseHandleTree(Rec(hMap_));
    }

    // A node looked up by name; fails the test when the map lacks it.
    korvNodeHandle Node(const char* name) {
        korvNodeHandle node = nullptr;
        EXPECT_EQ(korvNodeMapGetNode(hMap_, name, &node), KORV_ERR_SUCCESS) << name;
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    // A category feature of Root whose node is missing: the port listed there.
    korvNodeHandle Unavailable() {
        korvNodeHandle root = Node("Root");
        size_t count = 0;
        EXPECT_EQ(korvCategoryGetNumFeatures(root, &count), KORV_ERR_SUCCESS);
        korvNodeHandle feature = nullptr;
        EXPECT_EQ(korvCategoryGetFeatureByIndex(root, count - 1, &feature), KORV_ERR_SUCCESS);
        EXPECT_EQ(KindOf(feature), korvc::KIND_UNAVAILABLE_NODE);
        return feature;
    }

    // The current entry of TestPattern, whose value no entry has: an entry handle without a node.
    korvNodeHandle EntryWithoutNode() {
        korvNodeHandle entry = nullptr;
        EXPECT_EQ(korvEnumerationGetCurrentEntry(Node("TestPattern"), &entry), KORV_ERR_SUCCESS);
        EXPECT_NE(entry, nullptr);
        EXPECT_EQ(Rec(entry)->object, nullptr);
        return entry;
    }

    void Poke32(int64_t address, uint32_t value) { std::memcpy(port_.Data() + address, &value, sizeof value); }
    uint32_t Peek32(int64_t address) {
        uint32_t value;
        std::memcpy(&value, port_.Data() + address, sizeof value);
        return value;
    }

    Korvantis::GenApi::CMemoryPort port_{0x1000};  // outlives the map
    std::unique_ptr<Korvantis::GenApi::INodeMap> map_;
    korvNodeMapHandle hMap_ = nullptr;
};

}  // namespace nodes_test
