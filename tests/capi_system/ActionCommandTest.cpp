// Action commands through the system and through an interface: keys reach the cameras as
// their low 32 bits, answers are copied back up to the caller's capacity, and the count
// tells how many cameras answered.
#include <cstring>

#include "CapiFixture.h"

namespace {

using capi::LastMessage;

// Action registers of the simulated camera (little-endian, 8 bytes each; action 0).
constexpr uint64_t kActionDeviceKey = 0x11DD0;
constexpr uint64_t kActionGroupMask = 0x11DE8;
constexpr uint64_t kActionGroupKey = 0x11DF8;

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
            Write(cam, kActionDeviceKey, kDeviceKey);
            Write(cam, kActionGroupKey, kGroupKey);
            Write(cam, kActionGroupMask, kGroupMask);
        }
    }

    void TearDown() override {
        if (second != nullptr) {
            korvCameraDeInit(second);
            EXPECT_EQ(korvCameraRelease(second), KORV_ERR_SUCCESS);
        }
        capi::SystemFixture::TearDown();
    }

    static void Write(korvCamera cam, uint64_t address, uint64_t value) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
        ASSERT_EQ(korvCameraWritePort(cam, address, bytes, sizeof bytes), KORV_ERR_SUCCESS) << LastMessage();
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

TEST_F(ActionCommandTest, PortWritesReadBack) {
    unsigned char bytes[8] = {};
    ASSERT_EQ(korvCameraReadPort(camera, kActionGroupKey, bytes, sizeof bytes), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(bytes[0], kGroupKey);
    // A null buffer is the core's to refuse.
    EXPECT_EQ(korvCameraReadPort(camera, kActionGroupKey, nullptr, 8), KORV_ERR_INVALID_PARAMETER);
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
