// Interface and camera lists: handles taken from a list are independent of it and of each
// other; indexes reach the core as their low 32 bits; serial-number lookups and edits.
#include "CapiFixture.h"
#include "korvantis/Simulation.h"

namespace {

using capi::LastMessage;
using capi::UniqueID;

class ListsTest : public capi::SystemFixture {};

TEST_F(ListsTest, NewListsAreEmpty) {
    korvCameraList list = nullptr;
    ASSERT_EQ(korvCameraListCreateEmpty(&list), KORV_ERR_SUCCESS);
    EXPECT_EQ(CameraCount(list), 0u);
    EXPECT_EQ(korvCameraListDestroy(list), KORV_ERR_SUCCESS);

    korvInterfaceList ilist = nullptr;
    ASSERT_EQ(korvInterfaceListCreateEmpty(&ilist), KORV_ERR_SUCCESS);
    // Starts at a value other than 0, so the 0 expected below must have been written by the call.
    size_t size = 99;
    ASSERT_EQ(korvInterfaceListGetSize(ilist, &size), KORV_ERR_SUCCESS);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(korvInterfaceListDestroy(ilist), KORV_ERR_SUCCESS);
}

TEST_F(ListsTest, HandlesTakenFromAListAreIndependent) {
    // Both handles are taken from the same position, so they differ as handles while naming one
    // camera. Releasing the first and then reading the second shows that they do not share a
    // lifetime.
    korvCamera a = nullptr;
    korvCamera b = nullptr;
    ASSERT_EQ(korvCameraListGet(cameras, 1, &a), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvCameraListGet(cameras, 1, &b), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_NE(a, b);
    const std::string id = UniqueID(a);
    ASSERT_EQ(korvCameraRelease(a), KORV_ERR_SUCCESS);
    EXPECT_EQ(UniqueID(b), id);

    // Clearing and destroying the list leaves the handle usable.
    ASSERT_EQ(korvCameraListClear(cameras), KORV_ERR_SUCCESS);
    EXPECT_EQ(CameraCount(cameras), 0u);
    EXPECT_EQ(UniqueID(b), id);
    ASSERT_EQ(korvCameraListDestroy(cameras), KORV_ERR_SUCCESS);
    // TearDown destroys a list that is not null, so the member is cleared to keep it from being
    // destroyed twice.
    cameras = nullptr;
    EXPECT_EQ(UniqueID(b), id);
    EXPECT_EQ(korvCameraRelease(b), KORV_ERR_SUCCESS);

    korvInterface i1 = nullptr;
    korvInterface i2 = nullptr;
    ASSERT_EQ(korvInterfaceListGet(interfaces, 0, &i1), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceListGet(interfaces, 0, &i2), KORV_ERR_SUCCESS);
    EXPECT_NE(i1, i2);
    // The second interface handle has to outlast both the cleared list and the release of its
    // twin.
    ASSERT_EQ(korvInterfaceListClear(interfaces), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvInterfaceRelease(i1), KORV_ERR_SUCCESS);
    bool8_t inUse = 0xAA;
    EXPECT_EQ(korvInterfaceIsInUse(i2, &inUse), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(korvInterfaceRelease(i2), KORV_ERR_SUCCESS);
}

TEST_F(ListsTest, IndexesReachTheListAsTheirLow32Bits) {
    const std::vector<std::string> ids = IDsOf(cameras);
    // The test indexes ids[1] and removes the first camera, so it needs two cameras to mean
    // anything.
    ASSERT_GE(ids.size(), 2u);

    korvCamera cam = nullptr;
    // 2^32 + 1 has 1 in its low 32 bits, so the call must give the camera at index 1 and not an
    // index error. Had the full value been used, it would lie far past the end.
    ASSERT_EQ(korvCameraListGet(cameras, (size_t{1} << 32) + 1, &cam), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(UniqueID(cam), ids[1]);
    ASSERT_EQ(korvCameraRelease(cam), KORV_ERR_SUCCESS);

    korvInterface other = nullptr;
    ASSERT_EQ(korvInterfaceListGet(interfaces, size_t{1} << 32, &other), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_EQ(korvInterfaceRelease(other), KORV_ERR_SUCCESS);

    // Removing at bit 32 alone removes the first camera.
    ASSERT_EQ(korvCameraListRemove(cameras, size_t{1} << 32), KORV_ERR_SUCCESS) << LastMessage();
    // Index 2^32 is 0 in its low 32 bits, so the expected remainder starts at ids[1], in unchanged
    // order.
    std::vector<std::string> rest(ids.begin() + 1, ids.end());
    EXPECT_EQ(IDsOf(cameras), rest);
}

TEST_F(ListsTest, AnIndexPastTheEndFailsWithTheCoresCode) {
    // A marker address that is only compared, not followed. It shows that a failed Get leaves the
    // output as it was, whereas a lookup by an unknown serial sets it to null.
    korvCamera cam = reinterpret_cast<korvCamera>(0x1234);
    const _korvError err = korvCameraListGet(cameras, 1000, &cam);
    EXPECT_LT(err, 0);
    // Rules out the C layer's code for a bad handle: the list is valid and only the index is
    // wrong.
    EXPECT_NE(err, KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(cam, reinterpret_cast<korvCamera>(0x1234));
}

TEST_F(ListsTest, SerialNumbers) {
    const std::vector<std::string> ids = IDsOf(cameras);
    const std::vector<std::string> serials = Korvantis::Simulation::CameraSerialNumbers();
    // serials[1] is used below without assuming that serials and list share an order; the matching
    // unique ID is read from the camera found.
    ASSERT_EQ(serials.size(), ids.size());

    korvCamera found = nullptr;
    ASSERT_EQ(korvCameraListGetBySerial(cameras, serials[1].c_str(), &found), KORV_ERR_SUCCESS) << LastMessage();
    ASSERT_NE(found, nullptr);
    const std::string id = UniqueID(found);
    ASSERT_EQ(korvCameraRelease(found), KORV_ERR_SUCCESS);

    korvCamera missing = reinterpret_cast<korvCamera>(0x1234);
    // An unknown serial counts as a successful lookup with a null result, so callers must test the
    // handle as well as the code.
    ASSERT_EQ(korvCameraListGetBySerial(cameras, "no such serial", &missing), KORV_ERR_SUCCESS);
    EXPECT_EQ(missing, nullptr);
    // Seeded with an error, so the success checked below must come from the call: a lookup that
    // finds nothing leaves no error behind.
    _korvError last = KORV_ERR_ERROR;
    ASSERT_EQ(korvErrorGetLast(&last), KORV_ERR_SUCCESS);
    EXPECT_EQ(last, KORV_ERR_SUCCESS);

    ASSERT_EQ(korvCameraListRemoveBySerial(cameras, serials[1].c_str()), KORV_ERR_SUCCESS) << LastMessage();
    std::vector<std::string> rest = ids;
    // Drops the entry equal to id and keeps the order of the rest, which the list must match after
    // the removal.
    std::erase(rest, id);
    EXPECT_EQ(IDsOf(cameras), rest);
    // The old value is a released handle; a fresh marker makes sure that the null is written by
    // this lookup.
    found = reinterpret_cast<korvCamera>(0x1234);
    ASSERT_EQ(korvCameraListGetBySerial(cameras, serials[1].c_str(), &found), KORV_ERR_SUCCESS);
    EXPECT_EQ(found, nullptr);
    EXPECT_LT(korvCameraListRemoveBySerial(cameras, serials[1].c_str()), 0) << "the core refuses a serial it lacks";
}

TEST_F(ListsTest, AppendAddsTheOtherListsCameras) {
    const std::vector<std::string> ids = IDsOf(cameras);
    // The target starts empty, so after the append it must equal the source exactly, in order and
    // without duplicates.
    korvCameraList list = nullptr;
    ASSERT_EQ(korvCameraListCreateEmpty(&list), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvCameraListAppend(list, cameras), KORV_ERR_SUCCESS) << LastMessage();
    EXPECT_EQ(IDsOf(list), ids);
    EXPECT_EQ(IDsOf(cameras), ids) << "the appended list is unchanged";
    EXPECT_EQ(korvCameraListDestroy(list), KORV_ERR_SUCCESS);
}

}  // namespace
