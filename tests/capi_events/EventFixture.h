#pragma once
// A system with its first interface and cameras, and node-map helpers, for the event tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvantis/Camera.h"

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(korvSystemGetInstance(&system_), KORV_ERR_SUCCESS);
        korvInterfaceList interfaces = nullptr;
        ASSERT_EQ(korvInterfaceListCreateEmpty(&interfaces), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvSystemGetInterfaces(system_, interfaces), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvInterfaceListGet(interfaces, 0, &interface_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvInterfaceListClear(interfaces), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvInterfaceListDestroy(interfaces), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvCameraListCreateEmpty(&cameraList_), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvSystemGetCameras(system_, cameraList_), KORV_ERR_SUCCESS);
        size_t count = 0;
        ASSERT_EQ(korvCameraListGetSize(cameraList_, &count), KORV_ERR_SUCCESS);
        ASSERT_GE(count, 2u);
        for (size_t i = 0; i < count; ++i) {
            korvCamera camera = nullptr;
            ASSERT_EQ(korvCameraListGet(cameraList_, i, &camera), KORV_ERR_SUCCESS);
            cameras_.push_back(camera);
        }
    }

    void TearDown() override {
        for (korvCamera camera : cameras_) {
            bool8_t flag = False;
            if (korvCameraIsStreaming(camera, &flag) == KORV_ERR_SUCCESS && flag) korvCameraEndAcquisition(camera);
            if (korvCameraIsInitialized(camera, &flag) == KORV_ERR_SUCCESS && flag) korvCameraDeInit(camera);
            EXPECT_EQ(korvCameraRelease(camera), KORV_ERR_SUCCESS);
        }
        if (cameraList_) {
            EXPECT_EQ(korvCameraListClear(cameraList_), KORV_ERR_SUCCESS);
            EXPECT_EQ(korvCameraListDestroy(cameraList_), KORV_ERR_SUCCESS);
        }
        if (interface_) {
            EXPECT_EQ(korvInterfaceRelease(interface_), KORV_ERR_SUCCESS);
        }
        if (system_) {
            EXPECT_EQ(korvSystemReleaseInstance(system_), KORV_ERR_SUCCESS);
        }
    }

    // The core camera behind a handle, for what the C functions do not tell.
    static Korvantis::Camera& Camera(korvCamera camera) {
        return **static_cast<Korvantis::CameraPtr*>(korvc::Record(camera)->object);
    }

    static korvNodeHandle Node(korvCamera camera, const char* name) {
        korvNodeMapHandle nodeMap = nullptr;
        EXPECT_EQ(korvCameraGetNodeMap(camera, &nodeMap), KORV_ERR_SUCCESS);
        korvNodeHandle node = nullptr;
        EXPECT_EQ(korvNodeMapGetNode(nodeMap, name, &node), KORV_ERR_SUCCESS);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    static void SetEnum(korvCamera camera, const char* feature, const char* entryName) {
        korvNodeHandle node = Node(camera, feature);
        korvNodeHandle entry = nullptr;
        ASSERT_EQ(korvEnumerationGetEntryByName(node, entryName, &entry), KORV_ERR_SUCCESS);
        ASSERT_NE(entry, nullptr) << feature << " " << entryName;
        int64_t value = 0;
        ASSERT_EQ(korvEnumerationEntryGetIntValue(entry, &value), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvEnumerationSetIntValue(node, value), KORV_ERR_SUCCESS) << feature << " " << entryName;
    }

    static int64_t GetInt(korvCamera camera, const char* feature) {
        int64_t value = 0;
        EXPECT_EQ(korvIntegerGetValue(Node(camera, feature), &value), KORV_ERR_SUCCESS) << feature;
        return value;
    }

    // Continuous acquisition.
    static void StartAcquisition(korvCamera camera) {
        bool8_t initialized = False;
        ASSERT_EQ(korvCameraIsInitialized(camera, &initialized), KORV_ERR_SUCCESS);
        if (!initialized) {
            ASSERT_EQ(korvCameraInit(camera), KORV_ERR_SUCCESS);
        }
        SetEnum(camera, "AcquisitionMode", "Continuous");
        ASSERT_EQ(korvCameraBeginAcquisition(camera), KORV_ERR_SUCCESS);
    }

    // Turns on the notification of one device event (an EventSelector entry).
    static void EnableNotification(korvCamera camera, const char* selectorEntry) {
        SetEnum(camera, "EventSelector", selectorEntry);
        SetEnum(camera, "EventNotification", "On");
    }

    korvSystem system_ = nullptr;
    korvInterface interface_ = nullptr;
    korvCameraList cameraList_ = nullptr;
    std::vector<korvCamera> cameras_;
};
