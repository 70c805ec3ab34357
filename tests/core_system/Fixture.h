/*
 * Gives the core tests a simulated system reset to the default topology, and short helpers that
 * reach feature nodes by name. SetUp restores the topology before it obtains the system, and
 * TearDown releases the system before restoring again, so cameras added or removed by one test
 * don't reach the next. The camera helpers look devices up through the `system` member, which a
 * test may release and replace midway. CodeOf turns a thrown library exception into a number to
 * compare with the KORV_ERR codes.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "korvantis/Simulation.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

namespace core_system {

using namespace Korvantis;
using namespace Korvantis::GenApi;

// A system over the default topology; every test starts from power-up cameras.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Simulation::RestoreDefaultTopology();
        system = System::GetInstance();
    }
    // Also runs after a test that has released the system itself; a repeated ReleaseInstance has
    // nothing more to do.
    void TearDown() override {
        system->ReleaseInstance();
        Simulation::RestoreDefaultTopology();
    }

    // EXPECT_TRUE records a missing serial without stopping the caller, so the returned pointer
    // can be empty.
    CameraPtr Camera(const char* serial) {
        CameraPtr camera = system->GetCameras().GetBySerial(serial);
        EXPECT_TRUE(camera) << serial;
        return camera;
    }
    // The monochrome camera, initialised.
    CameraPtr Mono() {
        CameraPtr camera = Camera("21000001");
        camera->Init();
        return camera;
    }
    CameraPtr Color() {
        CameraPtr camera = Camera("21000002");
        camera->Init();
        return camera;
    }
    // A colour camera of the full model (every feature and entry of the record), initialised.
    CameraPtr Full() {
        // The device must be added before Camera looks it up. A second call in one test would
        // throw, because AddCamera refuses a serial that is already present.
        Simulation::CameraConfig config;
        config.serialNumber = "29000001";
        config.color = true;
        config.allFeatures = true;
        Simulation::AddCamera(config);
        CameraPtr camera = Camera("29000001");
        camera->Init();
        return camera;
    }

    static int64_t Int(INodeMap& map, const char* name) { return CIntegerPtr(map.GetNode(name))->GetValue(); }
    static void SetInt(INodeMap& map, const char* name, int64_t v) { CIntegerPtr(map.GetNode(name))->SetValue(v); }
    static double Float(INodeMap& map, const char* name) { return CFloatPtr(map.GetNode(name))->GetValue(); }
    static void SetFloat(INodeMap& map, const char* name, double v) { CFloatPtr(map.GetNode(name))->SetValue(v); }
    static std::string Enum(INodeMap& map, const char* name) {
        return CEnumerationPtr(map.GetNode(name))->GetCurrentEntry()->GetSymbolic().str();
    }
    // Resolves the symbolic name to its entry and writes the entry's integer value, so the name
    // must exist in this camera's enumeration.
    static void SetEnum(INodeMap& map, const char* name, const char* entry) {
        CEnumerationPtr e = map.GetNode(name);
        e->SetIntValue(CEnumEntryPtr(e->GetEntryByName(entry))->GetValue());
    }
    static void Execute(INodeMap& map, const char* name) { CCommandPtr(map.GetNode(name))->Execute(); }

    // The condition is checked before the deadline, so it runs at least once even with ms = 0.
    static bool WaitFor(const std::function<bool()>& condition, int ms = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    SystemPtr system;
};

// The code of the core failure that fn raises (0 when it raises none).
inline int32_t CodeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Korvantis::Exception& e) {
        return e.GetError();
    }
    return 0;
}

}  // namespace core_system
