// Action commands through the system and through an interface: keys reach the cameras as
// their low 32 bits, answers are copied back up to the caller's capacity, and the count
// tells how many cameras answered.
#include <cstring>

#include "CapiFixture.h"

namespace {

using capi::LastMessage;

// The register behind ActionGroupKey (action 0) on the simulated monochrome camera
// (CameraMono.xml): little-endian, 8 bytes.
constexpr uint64_t kActionGroupKeyAddress = 0x11D08;

constexpr uint64_t kDeviceKey = 0x12345678;
constexpr uint64_t kGroupKey = 0x21;
constexpr uint64_t kGroupMask = 0x1;
constexpr uint64_t kHigh = 0xABCD000000000000ull;  // bits the library must drop

class ActionCommandTest : public capi::SystemFixture {
protected:
    void SetUp() override {
        capi::SystemFixture::SetUp();
        ASSERT_EQ(korvCameraListGet(cameras, 1, &second), KORV_ERR_SUCCESS);
        for (korvCamera cam : {camera, second}) {
            ASSERT_EQ(korvCameraInit(cam), KORV_ERR_SUCCESS) << LastMessage();
            SetFeature(cam, "ActionDeviceKey", kDeviceKey);
            SetFeature(cam, "ActionSelector", 0);
            SetFeature(cam, "ActionGroupKey", kGroupKey);
            SetFeature(cam, "ActionGroupMask", kGroupMask);
        }
    }

    void TearDown() override {
        if (second != nullptr) {
            korvCameraDeInit(second);
            EXPECT_EQ(korvCameraRelease(second), KORV_ERR_SUCCESS);
        }
        capi::SystemFixture::TearDown();
    }

    static korvNodeHandle Feature(korvCamera cam, const char* name) {
        korvNodeMapHandle map = nullptr;
        korvNodeHandle node = nullptr;
        EXPECT_EQ(korvCameraGetNodeMap(cam, &map), KORV_ERR_SUCCESS) << LastMessage();
        EXPECT_EQ(korvNodeMapGetNode(map, name, &node), KORV_ERR_SUCCESS) << LastMessage();
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    static void SetFeature(korvCamera cam, const char* name, uint64_t value) {
        ASSERT_EQ(korvIntegerSetValue(Feature(cam, name), static_cast<int64_t>(value)), KORV_ERR_SUCCESS)
            << name << ": " << LastMessage();
    }

    // Sends the command with the keys widened by kHigh; returns the count written back.
    size_t Send(size_t capacity, korvActionCommandResult* results) {
        size_t count = capacity;
        EXPECT_EQ(korvSystemSendActionCommand(system, kHigh | kDeviceKey, kHigh | kGroupKey, kHigh | kGroupMask, 0,
                                              &count, results),
                  KORV_ERR_SUCCESS)
            << LastMessage();
        return count;
    }

    korvCamera second = nullptr;
};

TEST_F(ActionCommandTest, PortAccessReachesTheRegistersBehindTheFeatures) {
    unsigned char bytes[8] = {};
    ASSERT_EQ(korvCameraReadPort(camera, kActionGroupKeyAddress, bytes, sizeof bytes), KORV_ERR_SUCCESS)
        << LastMessage();
    EXPECT_EQ(bytes[0], kGroupKey);

    const unsigned char written[8] = {0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0};
    ASSERT_EQ(korvCameraWritePort(camera, kActionGroupKeyAddress, written, sizeof written), KORV_ERR_SUCCESS)
        << LastMessage();
    int64_t value = 0;
    ASSERT_EQ(korvIntegerGetValue(Feature(camera, "ActionGroupKey"), &value), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(value, 0x11223344);

    // The library passes a null buffer on; the core refuses it.
    EXPECT_EQ(korvCameraReadPort(camera, kActionGroupKeyAddress, nullptr, 8), KORV_ERR_INVALID_PARAMETER);
}

TEST_F(ActionCommandTest, AnswersAreCopiedUpToTheCapacity) {
    korvActionCommandResult results[4];
    std::memset(results, 0xEE, sizeof results);
    EXPECT_EQ(Send(4, results), 2u) << "both cameras answer: the keys reached them as their low 32 bits";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(results[i].value2, 0u) << "status OK";
    EXPECT_NE(results[0].value1, results[1].value1) << "two cameras, two addresses";
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(results[i].value1, 0xEEEEEEEEu);
        EXPECT_EQ(results[i].value2, 0xEEEEEEEEu);
    }

    // Capacity 1: one record copied, the count still says two.
    std::memset(results, 0xEE, sizeof results);
    EXPECT_EQ(Send(1, results), 2u);
    EXPECT_EQ(results[0].value2, 0u);
    EXPECT_EQ(results[1].value1, 0xEEEEEEEEu);

    // Capacity 0: nothing copied, the count is the core's.
    std::memset(results, 0xEE, sizeof results);
    EXPECT_EQ(Send(0, results), 2u);
    EXPECT_EQ(results[0].value1, 0xEEEEEEEEu);

    // No count: sent, nothing collected.
    EXPECT_EQ(korvSystemSendActionCommand(system, kDeviceKey, kGroupKey, kGroupMask, 0, nullptr, nullptr),
              KORV_ERR_SUCCESS)
        << LastMessage();
}

// Capacities past 32 bits: the answers written are the core's, not what their low 32 bits
// would leave (2^32 would be none at all). The array is larger than the two answers.
TEST_F(ActionCommandTest, CapacitiesOf32BitsAndMoreGetTheRealAnswers) {
    for (const uint64_t capacity : {uint64_t(1) << 32, (uint64_t(1) << 32) + 1, ~uint64_t(0)}) {
        SCOPED_TRACE(capacity);
        korvActionCommandResult results[4];
        std::memset(results, 0xEE, sizeof results);
        EXPECT_EQ(Send(static_cast<size_t>(capacity), results), 2u);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(results[i].value2, 0u) << "status OK";
        EXPECT_NE(results[0].value1, results[1].value1);
        EXPECT_NE(results[0].value1, 0xEEEEEEEEu);
        EXPECT_EQ(results[2].value1, 0xEEEEEEEEu);
    }
}

TEST_F(ActionCommandTest, OtherKeysGetNoAnswer) {
    korvActionCommandResult results[2];
    size_t count = 2;
    ASSERT_EQ(korvSystemSendActionCommand(system, kDeviceKey + 1, kGroupKey, kGroupMask, 0, &count, results),
              KORV_ERR_SUCCESS);
    EXPECT_EQ(count, 0u);
}

TEST_F(ActionCommandTest, ThroughAnInterface) {
    korvActionCommandResult results[3];
    std::memset(results, 0xEE, sizeof results);
    size_t count = 3;
    ASSERT_EQ(korvInterfaceSendActionCommand(iface, kHigh | kDeviceKey, kGroupKey, kHigh | kGroupMask, 0, &count,
                                             results),
              KORV_ERR_SUCCESS)
        << LastMessage();
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(results[2].value1, 0xEEEEEEEEu);

    count = 0;
    ASSERT_EQ(korvInterfaceSendActionCommand(iface, kDeviceKey, kGroupKey, kGroupMask, 0, &count, results),
              KORV_ERR_SUCCESS);
    EXPECT_EQ(count, 2u);
}

}  // namespace
