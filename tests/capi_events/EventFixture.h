#pragma once
// A system with its first interface and cameras, and node-map helpers, for the event tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvantis/Camera.h"
#include "korvantis/Interface.h"
#include "korvantis/System.h"

// The owners' handles, made as the library's system and camera functions make them.
class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        systemPtr_ = Korvantis::System::GetInstance();
        system_ = korvc::NewRecord(korvc::KIND_SYSTEM, systemPtr_.get());
        Korvantis::InterfaceList interfaces = systemPtr_->GetInterfaces();
        ASSERT_GE(interfaces.GetSize(), 1u);
        interface_ = korvc::NewRecord(korvc::KIND_INTERFACE, new Korvantis::InterfacePtr(interfaces.GetByIndex(0)));
        Korvantis::CameraList cameras = systemPtr_->GetCameras();
        ASSERT_GE(cameras.GetSize(), 2u);
        for (uint32_t i = 0; i < cameras.GetSize(); ++i)
            cameras_.push_back(korvc::NewRecord(korvc::KIND_CAMERA, new Korvantis::CameraPtr(cameras.GetByIndex(i))));
    }

    void TearDown() override {
        for (korvNodeMapHandle nodeMap : nodeMaps_) korvc::ReleaseHandleTree(korvc::Record(nodeMap));
        for (korvCamera camera : cameras_) {
            Korvantis::Camera& c = Camera(camera);
            if (c.IsValid() && c.IsStreaming()) c.EndAcquisition();
            if (c.IsValid() && c.IsInitialized()) c.DeInit();
            delete static_cast<Korvantis::CameraPtr*>(korvc::Record(camera)->object);
            korvc::ReleaseHandleTree(korvc::Record(camera));
        }
        delete static_cast<Korvantis::InterfacePtr*>(korvc::Record(interface_)->object);
        korvc::ReleaseHandleTree(korvc::Record(interface_));
        korvc::ReleaseHandleTree(korvc::Record(system_));
        systemPtr_->ReleaseInstance();
    }

    static Korvantis::Camera& Camera(korvCamera camera) {
        return **static_cast<Korvantis::CameraPtr*>(korvc::Record(camera)->object);
    }

    static _korvError Init(korvCamera camera) {
        return korvc::Frame([&] { Camera(camera).Init(); });
    }
    static _korvError Begin(korvCamera camera) {
        return korvc::Frame([&] { Camera(camera).BeginAcquisition(); });
    }
    static _korvError End(korvCamera camera) {
        return korvc::Frame([&] { Camera(camera).EndAcquisition(); });
    }
    // An image record as retrieved images get (kind 19); korvImageRelease ends it.
    static _korvError NextImage(korvCamera camera, uint64_t timeoutMs, korvImage* image) {
        return korvc::Frame([&] {
            Korvantis::ImagePtr next = Camera(camera).GetNextImage(timeoutMs);
            *image = korvc::NewRecord(korvc::KIND_IMAGE_RETRIEVED, new Korvantis::ImagePtr(next));
        });
    }

    korvNodeHandle Node(korvCamera camera, const char* name) {
        korvNodeMapHandle nodeMap = korvc::NewRecord(korvc::KIND_NODEMAP, &Camera(camera).GetNodeMap());
        nodeMaps_.push_back(nodeMap);
        korvNodeHandle node = nullptr;
        EXPECT_EQ(korvNodeMapGetNode(nodeMap, name, &node), KORV_ERR_SUCCESS);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    void SetEnum(korvCamera camera, const char* feature, const char* entryName) {
        korvNodeHandle node = Node(camera, feature);
        korvNodeHandle entry = nullptr;
        ASSERT_EQ(korvEnumerationGetEntryByName(node, entryName, &entry), KORV_ERR_SUCCESS);
        ASSERT_NE(entry, nullptr) << feature << " " << entryName;
        int64_t value = 0;
        ASSERT_EQ(korvEnumerationEntryGetIntValue(entry, &value), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvEnumerationSetIntValue(node, value), KORV_ERR_SUCCESS) << feature << " " << entryName;
    }

    int64_t GetInt(korvCamera camera, const char* feature) {
        int64_t value = 0;
        EXPECT_EQ(korvIntegerGetValue(Node(camera, feature), &value), KORV_ERR_SUCCESS) << feature;
        return value;
    }

    // Continuous acquisition.
    void StartAcquisition(korvCamera camera) {
        if (!Camera(camera).IsInitialized()) {
            ASSERT_EQ(Init(camera), KORV_ERR_SUCCESS);
        }
        SetEnum(camera, "AcquisitionMode", "Continuous");
        ASSERT_EQ(Begin(camera), KORV_ERR_SUCCESS);
    }

    // Turns on the notification of one device event (an EventSelector entry).
    void EnableNotification(korvCamera camera, const char* selectorEntry) {
        SetEnum(camera, "EventSelector", selectorEntry);
        SetEnum(camera, "EventNotification", "On");
    }

    Korvantis::SystemPtr systemPtr_;
    korvSystem system_ = nullptr;
    korvInterface interface_ = nullptr;
    std::vector<korvCamera> cameras_;
    std::vector<korvNodeMapHandle> nodeMaps_;
};
