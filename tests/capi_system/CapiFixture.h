/*
 * Gives each test a running system and raw C handles to it, with small helpers that turn output
 * parameters into C++ values. SetUp fills both lists before it takes element 0 of each, and
 * TearDown goes the other way: images, camera, interface, lists, then the system. A test that ends
 * a handle early must set the member to null, because TearDown skips only null handles. The
 * helpers report failures without stopping the test, so a returned value may be empty or zero
 * after an error.
 */
#pragma once
// A system with its default simulated cameras, opened through the C functions only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvantisC.h"

namespace capi {

// A failing query gives placeholder text instead of a test failure, so this can be streamed into
// any assertion.
inline std::string LastMessage() {
    char text[512] = {};
    size_t length = sizeof text;
    if (korvErrorGetLastMessage(text, &length) != KORV_ERR_SUCCESS) return "<no message>";
    return text;
}

inline int64_t LastLine() {
    int64_t line = -1;
    korvErrorGetLastLineNumber(&line);
    return line;
}

inline std::string Mismatch(const std::string& expected, const std::string& received) {
    return "Korvantis Exception: Incorrect handle exception thrown. Expected: " + expected + "; Received: " +
           received + ".";
}

inline std::string UniqueID(korvCamera camera) {
    char text[256] = {};
    // Carries the buffer's capacity into the call. The buffer starts zeroed, so a call that writes
    // nothing yields an empty string.
    size_t length = sizeof text;
    EXPECT_EQ(korvCameraGetUniqueID(camera, text, &length), KORV_ERR_SUCCESS) << LastMessage();
    return text;
}

// The system, its interface list and camera list (filled), and the first interface and camera
// taken from them. Everything is released again after each test.
class SystemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once and GoogleTest skips the test body but still runs
        // TearDown; handles not reached yet are still null there.
        ASSERT_EQ(korvSystemGetInstance(&system), KORV_ERR_SUCCESS) << LastMessage();
        ASSERT_EQ(korvInterfaceListCreateEmpty(&interfaces), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraListCreateEmpty(&cameras), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvSystemGetInterfaces(system, interfaces), KORV_ERR_SUCCESS) << LastMessage();
        ASSERT_EQ(korvSystemGetCameras(system, cameras), KORV_ERR_SUCCESS) << LastMessage();
        ASSERT_EQ(korvInterfaceListGet(interfaces, 0, &iface), KORV_ERR_SUCCESS) << LastMessage();
        ASSERT_EQ(korvCameraListGet(cameras, 0, &camera), KORV_ERR_SUCCESS) << LastMessage();
    }

    void TearDown() override {
        // Every entry is released here, so an image that a test releases itself must not stay in
        // the vector.
        for (korvImage image : images) korvImageRelease(image);
        if (camera != nullptr) {
            bool8_t streaming = 0;
            // Streaming is ended before DeInit. If the query itself fails, the step is skipped
            // without failing the test.
            if (korvCameraIsStreaming(camera, &streaming) == KORV_ERR_SUCCESS && streaming) {
                korvCameraEndAcquisition(camera);
            }
            bool8_t initialised = 0;
            if (korvCameraIsInitialized(camera, &initialised) == KORV_ERR_SUCCESS && initialised) {
                korvCameraDeInit(camera);
            }
            EXPECT_EQ(korvCameraRelease(camera), KORV_ERR_SUCCESS) << LastMessage();
        }
        if (iface != nullptr) {
            EXPECT_EQ(korvInterfaceRelease(iface), KORV_ERR_SUCCESS) << LastMessage();
        }
        if (cameras != nullptr) {
            EXPECT_EQ(korvCameraListDestroy(cameras), KORV_ERR_SUCCESS);
        }
        if (interfaces != nullptr) {
            EXPECT_EQ(korvInterfaceListDestroy(interfaces), KORV_ERR_SUCCESS);
        }
        if (system != nullptr) {
            EXPECT_EQ(korvSystemReleaseInstance(system), KORV_ERR_SUCCESS) << LastMessage();
        }
    }

    size_t CameraCount(korvCameraList list) {
        size_t size = 0;
        EXPECT_EQ(korvCameraListGetSize(list, &size), KORV_ERR_SUCCESS) << LastMessage();
        return size;
    }

    // The unique IDs of a camera list's cameras, in list order.
    std::vector<std::string> IDsOf(korvCameraList list) {
        std::vector<std::string> ids;
        const size_t size = CameraCount(list);
        for (size_t i = 0; i < size; ++i) {
            korvCamera cam = nullptr;
            EXPECT_EQ(korvCameraListGet(list, i, &cam), KORV_ERR_SUCCESS) << LastMessage();
            ids.push_back(UniqueID(cam));
            // Each Get hands out a handle of its own, which has to be released even though the
            // list still holds the camera.
            EXPECT_EQ(korvCameraRelease(cam), KORV_ERR_SUCCESS);
        }
        return ids;
    }

    korvSystem system = nullptr;
    korvInterfaceList interfaces = nullptr;
    korvCameraList cameras = nullptr;
    korvInterface iface = nullptr;
    korvCamera camera = nullptr;
    std::vector<korvImage> images;  // released after the test
};

}  // namespace capi
