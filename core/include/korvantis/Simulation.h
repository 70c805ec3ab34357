#pragma once
// The simulated transport: what a test or demo plugs in and out.
//
// With no set-up the simulated transport has one interface ("KorvSim-IF0") with two
// cameras: a monochrome one (serial number "21000001", 1920 x 1200) and a Bayer colour one
// ("21000002", 2448 x 2048, BayerRG). They describe themselves as GigE Vision area-scan
// cameras of their kind do: the monochrome one has no colour features, neither has Camera
// Link, CoaXPress or 3D features, each enumeration offers only the entries the camera
// supports, numbered as a device numbers them (PixelFormat by PFNC code). A third model,
// the full one, offers every feature and entry that applications can reach by name (a
// colour sensor unless CameraConfig says otherwise).
//
// The environment variable KORVANTIS_SIM_CAMERAS, read when the transport starts, adds
// cameras: a comma-separated list of "mono", "color" or "full", each optionally followed by
// ":" and a serial number, e.g. "mono,color:31000007,full".
//
// Cameras plugged in or out here are seen by every system at once: interfaces update their
// lists and arrival and removal handlers run on the calling thread before the call returns.
// A device reset (DeviceReset) removes the camera and plugs it in again, with its power-up
// settings, after MaxDeviceResetTime.
#include <cstdint>
#include <string>
#include <vector>

#include "korvantis/Config.h"

namespace Korvantis {

class KORVANTIS_API Simulation {
public:
    struct CameraConfig {
        std::string serialNumber;      // decimal digits; empty: the next free number
        bool color = false;            // Bayer colour sensor (BayerRG) instead of monochrome
        bool allFeatures = false;      // the full model instead of a GigE camera's features
        uint32_t sensorWidth = 0;      // 0: 1920 (mono) or 2448 (colour)
        uint32_t sensorHeight = 0;     // 0: 1200 (mono) or 2048 (colour)
        std::string modelName;         // empty: from the sensor
        std::string userId;            // DeviceUserID at power-up
    };

    // Plugs a camera into the first interface; returns its serial number. A serial number
    // already present fails with KORV_ERR_RESOURCE_IN_USE.
    static std::string AddCamera(const CameraConfig& config);
    static std::string AddCamera() { return AddCamera(CameraConfig{}); }
    // Unplugs it; KORV_ERR_NOT_AVAILABLE when no camera has that serial number.
    static void RemoveCamera(const std::string& serialNumber);
    // Serial numbers of the cameras plugged in now, in plug order.
    static std::vector<std::string> CameraSerialNumbers();
    // Back to the default topology: every other camera is unplugged, missing default ones
    // are plugged in (with power-up settings). For tests.
    static void RestoreDefaultTopology();
};

}  // namespace Korvantis
