#pragma once
// The picture a simulated sensor sees: a deterministic function of the frame ID, the
// geometry, the pixel format and the exposure settings.
#include <cstddef>
#include <cstdint>

namespace Korvantis::sim {

enum class TestPattern : int { Off = 0, Increment = 1, SensorTestPattern = 2 };

struct FrameSettings {
    uint32_t width = 0, height = 0, offsetX = 0, offsetY = 0;
    uint32_t sensorWidth = 0;        // at the current binning
    uint64_t pfnc = 0;
    TestPattern pattern = TestPattern::Off;
    double exposureUs = 10000.0;
    double gainDb = 0.0;
    double blackLevelPercent = 0.0;
    double balanceRed = 1.0, balanceBlue = 1.0;
    bool reverseX = false, reverseY = false;
    uint64_t frameId = 0;
};

// Formats the simulated sensors deliver.
bool IsSupportedFormat(uint64_t pfnc, bool colorSensor) noexcept;
uint32_t BitsPerPixel(uint64_t pfnc) noexcept;   // 0 for an unknown format
uint32_t SignificantBits(uint64_t pfnc) noexcept;
bool IsColorFormat(uint64_t pfnc) noexcept;
// Bytes of one image (bit-packed formats run on across lines).
std::size_t ImageBytes(uint32_t width, uint32_t height, uint64_t pfnc) noexcept;

// Writes the frame's image (ImageBytes bytes) to dst.
//   Off                the scene: diagonal stripes that move two pixels per frame, their
//                      brightness proportional to exposure time (10 ms: the nominal level)
//                      and to the gain (dB), raised by the black level; colour sensors see
//                      a warm scene (red 1.0, green 0.8, blue 0.6 before the balance ratios)
//   Increment          pixel value (x + y + frameId) modulo the format's range, in sensor
//                      coordinates, independent of exposure
//   SensorTestPattern  eight vertical grey bars across the sensor, independent of the frame
// ReverseX/ReverseY mirror the picture.
void Render(const FrameSettings& settings, uint8_t* dst);

}  // namespace Korvantis::sim
