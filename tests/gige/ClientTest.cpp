// The GVCP control channel against a scripted device: register and memory access, the
// packet limits, and every fault a network or a device can show.
#include <gtest/gtest.h>

#include <numeric>

#include "GigeFixture.h"
#include "ScriptedPeer.h"
#include "gige/GvcpClient.h"
#include "korvantis/Exception.h"

namespace gige_test {
namespace {

using namespace Korvantis;
using namespace std::chrono_literals;

constexpr const char* kPeerIp = "127.0.14.20";

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!EnsureLoopbackAddress(kPeerIp)) GTEST_SKIP() << "cannot add " << kPeerIp << " to lo";
        peer = std::make_unique<ScriptedPeer>(Ip(kPeerIp));
        client = std::make_unique<GvcpClient>(Ip(kPeerIp));
        client->SetTiming(50ms, 2);
    }
    Error CodeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Exception& e) {
            return e.GetError();
        }
        return KORV_ERR_SUCCESS;
    }
    std::unique_ptr<ScriptedPeer> peer;
    std::unique_ptr<GvcpClient> client;
};

TEST_F(ClientTest, RegistersAndMemoryRoundTripAcrossPacketLimits) {
    client->WriteReg(0x100, 0xA1B2C3D4);
    EXPECT_EQ(peer->Reg(0x100), 0xA1B2C3D4u);
    EXPECT_EQ(client->ReadReg(0x100), 0xA1B2C3D4u);

    // More registers than one command carries.
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    std::vector<uint32_t> addresses;
    for (uint32_t i = 0; i < 300; ++i) {
        writes.emplace_back(0x1000 + 4 * i, i * 7);
        addresses.push_back(0x1000 + 4 * i);
    }
    client->WriteRegs(writes.data(), writes.size());
    std::vector<uint32_t> values(addresses.size());
    client->ReadRegs(addresses.data(), values.data(), values.size());
    for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(values[i], i * 7) << i;
    EXPECT_GE(peer->Commands(WRITEREG_CMD), 5);

    // Memory longer than a packet, and unaligned at both ends.
    std::vector<uint8_t> data(3001);
    std::iota(data.begin(), data.end(), uint8_t(1));
    client->WriteMem(0x4001, data.data(), data.size());
    std::vector<uint8_t> back(data.size());
    client->ReadMem(0x4001, back.data(), back.size());
    EXPECT_EQ(back, data);
    uint8_t edge[2];
    client->ReadMem(0x4000, edge, 2);
    EXPECT_EQ(edge[0], 0);  // the byte before the write is untouched
    EXPECT_EQ(edge[1], 1);
}

TEST_F(ClientTest, DeviceStatusesAndRangeFailures) {
    EXPECT_EQ(CodeOf([&] { client->ReadReg(0x7FFFFF00); }), KORV_ERR_INVALID_ADDRESS);
    EXPECT_EQ(CodeOf([&] { client->ReadReg(0x102); }), KORV_ERR_INVALID_ADDRESS);
    uint8_t b[8];
    EXPECT_EQ(CodeOf([&] { client->ReadMem(0xFFFFFFFCull, b, 8); }), KORV_ERR_INVALID_ADDRESS);
    EXPECT_EQ(CodeOf([&] { client->Transact(0x0F00, nullptr, 0); }), KORV_ERR_NOT_IMPLEMENTED);
}

TEST_F(ClientTest, FaultsOfTheNetworkAndTheDevice) {
    peer->SetReg(0x200, 42);
    const struct {
        const char* what;
        ScriptedPeer::Faults faults;
        Error expected;
    } cases[] = {
        {"lost commands are resent", {.dropFirst = 2}, KORV_ERR_SUCCESS},
        {"a pending acknowledgement extends the wait", {.pendingAck = true, .pendingMs = 150}, KORV_ERR_SUCCESS},
        {"a command pending for ever", {.pendingAck = true, .pendingMs = 60, .pendingForever = true}, KORV_ERR_TIMEOUT},
        {"junk, stale IDs and duplicates are dropped", {.junkFirst = true}, KORV_ERR_SUCCESS},
        {"more losses than retries", {.dropFirst = 3}, KORV_ERR_TIMEOUT},
        {"a silent device", {.silent = true}, KORV_ERR_TIMEOUT},
        {"a device answering only nonsense", {.onlyJunk = true}, KORV_ERR_IO},
        {"an acknowledgement without its values", {.shortReadAck = true}, KORV_ERR_IO},
    };
    for (const auto& c : cases) {
        peer->SetFaults(c.faults);
        uint32_t value = 0;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(CodeOf([&] { value = client->ReadReg(0x200); }), c.expected) << c.what;
        if (c.expected == KORV_ERR_SUCCESS) {
            EXPECT_EQ(value, 42u) << c.what;
        }
        // Bounded: three attempts of 50 ms, or the announced pending time (ten times over at most).
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << c.what;
        peer->SetFaults({});
        EXPECT_EQ(client->ReadReg(0x200), 42u) << "after " << c.what;
    }
}

TEST_F(ClientTest, AClosedPortFailsAtOnceWithIo) {
    GvcpClient nobody(Ip("127.0.14.21"));  // nothing listens there
    nobody.SetTiming(1s, 3);
    if (!EnsureLoopbackAddress("127.0.14.21")) GTEST_SKIP();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(CodeOf([&] { nobody.ReadReg(0); }), KORV_ERR_IO);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

TEST_F(ClientTest, ConcurrentCallersShareTheChannel) {
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (uint32_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (uint32_t i = 0; i < 50; ++i) {
                client->WriteReg(0x300 + 4 * t, i);
                if (client->ReadReg(0x300 + 4 * t) != i) ++wrong;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace gige_test
