// The system handle: records over the one core system, the logging level, the version, the
// update and in-use flags, list refills and action commands.
#include <cstring>

#include "CapiFixture.h"

namespace {

using capi::LastMessage;
using capi::UniqueID;

class SystemTest : public capi::SystemFixture {};

TEST_F(SystemTest, TwoRecordsStandOverOneCoreSystem) {
    korvSystem second = nullptr;
    ASSERT_EQ(korvSystemGetInstance(&second), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_NE(second, system);

    // A level set through one record is read back through the other.
    korvLoggingLevel before = KORV_LOG_LEVEL_OFF;
    ASSERT_EQ(korvSystemGetLoggingLevel(system, &before), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemSetLoggingLevel(second, KORV_LOG_LEVEL_DEBUG), KORV_ERR_SUCCESS) << LastMessage();
    korvLoggingLevel level = KORV_LOG_LEVEL_OFF;
    ASSERT_EQ(korvSystemGetLoggingLevel(system, &level), KORV_ERR_SUCCESS);
    EXPECT_EQ(level, KORV_LOG_LEVEL_DEBUG);
    ASSERT_EQ(korvSystemSetLoggingLevel(system, before), KORV_ERR_SUCCESS);

    // Both fill lists with the same cameras.
    korvCameraList other = nullptr;
    ASSERT_EQ(korvCameraListCreateEmpty(&other), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemGetCameras(second, other), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(IDsOf(other), IDsOf(cameras));
    EXPECT_EQ(korvCameraListDestroy(other), KORV_ERR_SUCCESS);
    // Releasing either record ends the system for both; the other record stays safe to call
    // and to release.
    ASSERT_EQ(korvSystemReleaseInstance(second), KORV_ERR_SUCCESS) << LastMessage();
    korvCameraList after = nullptr;
    ASSERT_EQ(korvCameraListCreateEmpty(&after), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvSystemGetCameras(system, after), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(korvCameraListDestroy(after), KORV_ERR_SUCCESS);
}

// Records made, used and released in any order: each holds its own reference, so a record
// made after an earlier release keeps working until the system is released again.
TEST_F(SystemTest, RecordsMadeAfterAReleaseWorkUntilTheNextOne) {
    korvSystem first = nullptr, second = nullptr, third = nullptr;
    ASSERT_EQ(korvSystemGetInstance(&first), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemReleaseInstance(system), KORV_ERR_SUCCESS);  // ends the fixture's system and first's
    system = nullptr;
    ASSERT_EQ(korvSystemGetInstance(&second), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvSystemGetInstance(&third), KORV_ERR_SUCCESS);
    korvCameraList list = nullptr;
    ASSERT_EQ(korvCameraListCreateEmpty(&list), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvSystemGetCameras(first, list), KORV_ERR_NOT_AVAILABLE);
    EXPECT_EQ(korvSystemGetCameras(second, list), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(korvSystemReleaseInstance(first), KORV_ERR_SUCCESS);  // an ended record leaves the new system alone
    EXPECT_EQ(korvSystemGetCameras(third, list), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_GT(CameraCount(list), 0u);
    EXPECT_EQ(korvCameraListDestroy(list), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvSystemReleaseInstance(third), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvSystemReleaseInstance(second), KORV_ERR_SUCCESS);
}

TEST_F(SystemTest, LoggingLevelPassesThroughUnchanged) {
    korvLoggingLevel before = KORV_LOG_LEVEL_OFF;
    ASSERT_EQ(korvSystemGetLoggingLevel(system, &before), KORV_ERR_SUCCESS);
    for (korvLoggingLevel set :
         {KORV_LOG_LEVEL_OFF, KORV_LOG_LEVEL_FATAL, KORV_LOG_LEVEL_WARN, KORV_LOG_LEVEL_NOTSET}) {
        ASSERT_EQ(korvSystemSetLoggingLevel(system, set), KORV_ERR_SUCCESS) << LastMessage();
        korvLoggingLevel level = KORV_LOG_LEVEL_FATAL;
        ASSERT_EQ(korvSystemGetLoggingLevel(system, &level), KORV_ERR_SUCCESS);
        EXPECT_EQ(level, set);
    }
    ASSERT_EQ(korvSystemSetLoggingLevel(system, before), KORV_ERR_SUCCESS);
}

TEST_F(SystemTest, BooleanOutputsAreExactlyZeroOrOne) {
    bool8_t inUse = 0xAA;
    ASSERT_EQ(korvSystemIsInUse(system, &inUse), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_TRUE(inUse == 0 || inUse == 1);
    bool8_t changed = 0xAA;
    ASSERT_EQ(korvSystemUpdateCameras(system, &changed), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_TRUE(changed == 0 || changed == 1);
    changed = 0xAA;
    ASSERT_EQ(korvSystemUpdateCamerasEx(system, 2, &changed), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(changed, 0) << "nothing was plugged in or out since the last update";
}

TEST_F(SystemTest, LibraryVersionIsTheCoresVersion) {
    korvLibraryVersion version;
    std::memset(&version, 0xFF, sizeof version);
    ASSERT_EQ(korvSystemGetLibraryVersion(system, &version), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(version.component1, 1u);
    EXPECT_EQ(version.component2, 0u);
    EXPECT_EQ(version.component3, 0u);
    EXPECT_EQ(version.component4, 0u);
}

TEST_F(SystemTest, RefillReplacesTheContentsAndKeepsEarlierHandles) {
    const std::vector<std::string> ids = IDsOf(cameras);
    ASSERT_GE(ids.size(), 2u);
    const std::string first = UniqueID(camera);

    // Filling a list that already holds cameras leaves exactly the system's cameras in it.
    ASSERT_EQ(korvSystemGetCameras(system, cameras), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(IDsOf(cameras), ids);
    ASSERT_EQ(korvSystemGetCamerasEx(system, 0, 2, cameras), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(IDsOf(cameras), ids);

    size_t size = 0;
    ASSERT_EQ(korvSystemGetInterfaces(system, interfaces), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvInterfaceListGetSize(interfaces, &size), KORV_ERR_SUCCESS);
    EXPECT_GE(size, 1u);

    // Handles taken before the refills are their own.
    EXPECT_EQ(UniqueID(camera), first);
    bool8_t inUse = 0xAA;
    EXPECT_EQ(korvInterfaceIsInUse(iface, &inUse), KORV_ERR_SUCCESS) << LastMessage();
}

}  // namespace
