/*
 * Simulates a camera behind a register map: clients read and write registers, and hooks on those
 * accesses refresh live values, refuse bad writes and run commands. Commands only change state or
 * queue work; a worker thread turns that state into rendered frames for the frame sink and events
 * for the event sink. The mutex of the register space guards the registers and the acquisition
 * state, and one condition variable reports changes. The worker lets go of the mutex while it
 * calls a sink. Frames flow only while a stream sink is set and an acquisition runs, and
 * Disconnect ends the worker.
 */
#include "sim/SimDevice.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "base/EmbeddedFiles.h"
#include "korvantis/ChunkData.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"
#include "korvantis/PixelFormat.h"
#include "sim/SimWorld.h"

namespace Korvantis::sim {

namespace {

using detail::RegisterLayout;

// Entry values that the behaviour depends on (every model numbers these entries alike).
constexpr int64_t kTriggerOn = 1;
constexpr int64_t kTriggerSourceSoftware = 0;
constexpr int64_t kTriggerSourceAction0 = 15;
constexpr uint32_t kTriggerAcquisitionStart = 0, kTriggerFrameStart = 1, kTriggerFrameBurstStart = 2;
constexpr int64_t kModeContinuous = 0, kModeSingleFrame = 1;
// On is 0 here, so a notification register that reads zero lets its event through.
constexpr int64_t kNotificationOn = 0;
constexpr uint32_t kEventError = 0, kEventExposureEnd = 1;
constexpr int64_t kErrorTriggerOverrun = 1;  // EventErrorCode: a trigger came while the queue was full
constexpr uint32_t kStatusAcquisitionTriggerWait = 0, kStatusAcquisitionActive = 1, kStatusFrameTriggerWait = 3;
constexpr int64_t kUserSetDefault = 0;
// One queue holds the triggers of all three selectors, so this limits their sum.
constexpr std::size_t kTriggerQueueSize = 16;

constexpr uint64_t kEventIdExposureEnd = 0x9001, kEventIdError = 0x9002, kEventIdTest = 0x4FFF;

// Chunks the device can append, by ChunkSelector value.
struct ChunkKind {
    uint32_t selector;
    ChunkID id;
};
// Each chunk listed here carries eight bytes of data, which PayloadSize and ProduceFrame both
// count on. The selector also indexes ProduceFrame's chunkOn array, so a new entry must stay below
// its 15 slots.
constexpr ChunkKind kChunks[] = {
    {2, CHUNK_ID_FRAME_ID}, {3, CHUNK_ID_OFFSET_X}, {4, CHUNK_ID_OFFSET_Y},   {5, CHUNK_ID_WIDTH},
    {6, CHUNK_ID_HEIGHT},   {7, CHUNK_ID_EXPOSURE_TIME}, {8, CHUNK_ID_GAIN},  {9, CHUNK_ID_BLACK_LEVEL},
    {10, CHUNK_ID_PIXEL_FORMAT}, {11, CHUNK_ID_TIMESTAMP}, {12, CHUNK_ID_SEQUENCER_SET_ACTIVE},
    {14, CHUNK_ID_EXPOSURE_END_LINE_STATUS_ALL},
};
// The CRC is kept out of kChunks because it is four bytes long and has to come last, after the
// data it covers.
constexpr uint32_t kChunkSelectorCRC = 1;

// Writes a chunk's tag, ID then length in the host's byte order, and moves p past it. The tag
// follows its data, so a reader can walk the chunks back from the end of the buffer. The 8 bytes
// must match kChunkTagSize, with which PayloadSize reserves the room.
void PutTag(uint8_t*& p, uint32_t id, uint32_t length) {
    std::memcpy(p, &id, 4);
    std::memcpy(p + 4, &length, 4);
    p += 8;
}

// The register layout of a camera model's description, parsed once per model.
std::shared_ptr<const RegisterLayout> CameraLayout(const char* document, const char* defaults) {
    // The cache never drops an entry, so the register pointers that devices keep into a layout
    // stay valid.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const RegisterLayout>> layouts;
    std::lock_guard lock(mutex);
    // The key is the document alone, so a document must come with the same defaults each time, as
    // FilesOf ensures. If Parse throws, the null entry stays and the next call parses again.
    auto& layout = layouts[document];
    if (!layout) layout = RegisterLayout::Parse(detail::EmbeddedFileText(document), detail::EmbeddedFileText(defaults));
    return layout;
}

// The descriptions of the models and their power-up values.
struct ModelFiles {
    const char* document;
    const char* defaults;
};
// allFeatures takes precedence: with it set, color no longer chooses the description, though it
// still decides the pixel format in PowerUp.
ModelFiles FilesOf(const SimDeviceConfig& c) {
    if (c.allFeatures) return {"Camera.xml", "CameraDefaults.xml"};
    return c.color ? ModelFiles{"CameraColor.xml", "CameraColorDefaults.xml"}
                   : ModelFiles{"CameraMono.xml", "CameraMonoDefaults.xml"};
}

}  // namespace

// The worker gets its own shared pointer, so it can start only once the object is owned by one,
// not in the constructor. That reference keeps the device alive until WorkerMain returns, so
// dropping the outside pointers doesn't stop the worker; Disconnect does.
std::shared_ptr<SimDevice> SimDevice::Create(SimWorld& world, const SimDeviceConfig& config,
                                             std::shared_ptr<SimFlash> flash) {
    std::shared_ptr<SimDevice> device(new SimDevice(world, config, std::move(flash)));
    device->worker_ = std::thread(&SimDevice::WorkerMain, device);
    return device;
}

// Resolves the registers used often to pointers up front. BeforeWrite recognises a register by
// comparing these pointers with the one the layout returns for an address.
SimDevice::SimDevice(SimWorld& world, const SimDeviceConfig& config, std::shared_ptr<SimFlash> flash)
    : world_(world), config_(config), flash_(std::move(flash)),
      regs_(CameraLayout(FilesOf(config).document, FilesOf(config).defaults), 0x100000) {
    const RegisterLayout& l = regs_.Layout();
    width_ = &l.Get("WidthReg");
    height_ = &l.Get("HeightReg");
    offsetX_ = &l.Get("OffsetXReg");
    offsetY_ = &l.Get("OffsetYReg");
    pixelFormat_ = &l.Get("PixelFormatReg");
    binH_ = &l.Get("BinningHorizontalReg");
    binV_ = &l.Get("BinningVerticalReg");
    exposure_ = &l.Get("ExposureTimeReg");
    gain_ = &l.Get("GainReg");
    blackLevel_ = &l.Get("BlackLevelReg");
    frameRate_ = &l.Get("AcquisitionFrameRateReg");
    frameRateEnable_ = &l.Get("AcquisitionFrameRateEnableReg");
    acqMode_ = &l.Get("AcquisitionModeReg");
    frameCount_ = &l.Get("AcquisitionFrameCountReg");
    burstCount_ = &l.Get("AcquisitionBurstFrameCountReg");
    triggerMode_ = &l.Get("TriggerModeReg");
    triggerSource_ = &l.Get("TriggerSourceReg");
    triggerDelay_ = &l.Get("TriggerDelayReg");
    testPattern_ = &l.Get("TestPatternReg");
    reverseX_ = &l.Get("ReverseXReg");
    reverseY_ = &l.Get("ReverseYReg");
    // May be null, so Settings tests it before use.
    balanceRatio_ = l.Find("BalanceRatioReg");  // colour sensors only
    chunkMode_ = &l.Get("ChunkModeActiveReg");
    chunkEnable_ = &l.Get("ChunkEnableReg");
    tlLocked_ = &l.Get("TLParamsLockedReg");
    eventNotification_ = &l.Get("EventNotificationReg");
    timestamp_ = &l.Get("TimestampReg");
    uptime_ = &l.Get("DeviceUptimeReg");
    linkUptime_ = &l.Get("LinkUptimeReg");
    temperature_ = &l.Get("DeviceTemperatureReg");
    acquisitionStatus_ = &l.Get("AcquisitionStatusReg");
    throughput_ = &l.Get("DeviceLinkCurrentThroughputReg");

    // The hooks take no lock themselves although they touch state that the register mutex guards,
    // so it must be held when they run. SetInt has to bypass them: AfterWrite calls Recompute,
    // which sets registers and would otherwise never end.
    regs_.beforeWrite = [this](uint64_t a, const uint8_t* d, uint64_t n) { BeforeWrite(a, d, n); };
    regs_.afterWrite = [this](uint64_t a, uint64_t n) { AfterWrite(a, n); };
    regs_.beforeRead = [this](uint64_t a, uint64_t n) { BeforeRead(a, n); };
    auto lock = regs_.Lock();
    PowerUp();
}

SimDevice::~SimDevice() {
    {
        // quit_ changes under the mutex so that the worker can't miss it between testing it and
        // going to sleep.
        auto lock = regs_.Lock();
        quit_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) {
        // A thread that joins itself gets a std::system_error, which would be thrown out of a
        // destructor here, so this case must detach.
        if (worker_.get_id() == std::this_thread::get_id())
            worker_.detach();  // the worker dropped the last reference on its way out
        else
            worker_.join();
    }
}

std::string SimDevice::DeviceId() const {
    return "KorvSim-" + config_.serialNumber;
}

const char* SimDevice::Document() const noexcept { return FilesOf(config_).document; }

// ---- power-up and derived registers ------------------------------------------------------

void SimDevice::PowerUp() {
    // The order matters: the defaults come first, the values of this unit go over them, Recompute
    // makes the dependent registers fit, and only then is the factory snapshot taken.
    regs_.LoadDefaults();
    const uint32_t sensorW = config_.sensorWidth, sensorH = config_.sensorHeight;
    regs_.SetString("DeviceVendorName", "Korvantis");
    regs_.SetString("DeviceModelName", config_.modelName);
    regs_.SetString("DeviceFamilyName", "Korvantis Sim");
    regs_.SetString("DeviceVersion", "1.0.0");
    regs_.SetString("DeviceFirmwareVersion", "2.1.3.0");
    regs_.SetString("DeviceManufacturerInfo", "Simulated area-scan camera");
    regs_.SetString("DeviceSerialNumber", config_.serialNumber);
    regs_.SetString("DeviceID", config_.serialNumber);
    regs_.SetString("DeviceUserID", config_.userId);
    regs_.SetString("SensorDescription", config_.color ? "Simulated colour CMOS (BayerRG)" : "Simulated mono CMOS");
    regs_.SetString("GevFirstURL", std::string("Local:") + Document());
    regs_.SetString("GevSecondURL", "");
    regs_.SetString("DeviceManifestPrimaryURL", std::string("Local:") + Document(), 1);
    regs_.SetInt("DeviceManifestXMLMajorVersionReg", 1, 1);
    regs_.SetInt("DeviceManifestSchemaMajorVersionReg", 1, 1);
    regs_.SetInt("DeviceManifestSchemaMinorVersionReg", 1, 1);
    regs_.SetInt("SensorWidthReg", sensorW);
    regs_.SetInt("SensorHeightReg", sensorH);
    regs_.SetInt("DeviceColorSensorReg", config_.color ? 1 : 0);
    regs_.SetInt(*width_, sensorW);
    regs_.SetInt(*height_, sensorH);
    regs_.SetInt(*pixelFormat_, int64_t(config_.color ? 0x01080009 : 0x01080001));  // BayerRG8 / Mono8
    regs_.SetInt("DeviceTLVersionMajorReg", 2);
    regs_.SetInt("DeviceSFNCVersionMajorReg", 2);
    regs_.SetInt("DeviceSFNCVersionMinorReg", 7);
    regs_.SetInt("DeviceStreamChannelCountReg", 1);
    regs_.SetInt("DeviceEventChannelCountReg", 1);
    regs_.SetInt("MaxDeviceResetTimeReg", 200);
    regs_.SetInt("ActionQueueSizeReg", int64_t(kTriggerQueueSize));
    regs_.SetInt("GevTimestampTickFrequencyReg", 1000000000);
    regs_.SetInt("GevNumberOfInterfacesReg", 1);
    regs_.SetInt("DeviceLinkSpeedReg", 125000000);
    regs_.SetInt("DeviceMaxThroughputReg", 125000000);
    regs_.SetInt("GevCurrentIPAddressReg", config_.ipAddress);
    regs_.SetInt("GevCurrentSubnetMaskReg", 0xFFFFFF00);
    // Keeps the network part and puts 1 in the host byte: a unit whose address ends in 50 gets a
    // gateway ending in 1.
    regs_.SetInt("GevCurrentDefaultGatewayReg", (config_.ipAddress & 0xFFFFFF00) | 1);
    regs_.SetInt("GevPersistentIPAddressReg", config_.ipAddress);
    regs_.SetInt("GevPersistentSubnetMaskReg", 0xFFFFFF00);
    regs_.SetInt("GevMACAddressReg", int64_t(config_.macAddress));
    regs_.SetInt("GevCurrentIPConfigurationPersistentIPReg", 1);
    regs_.SetInt("EventExposureEndReg", kEventIdExposureEnd);
    regs_.SetInt("EventErrorReg", kEventIdError);
    regs_.SetInt("EventTestReg", kEventIdTest);
    regs_.SetFloat("PowerSupplyVoltageReg", 12.0);
    regs_.SetFloat("PowerSupplyCurrentReg", 0.25);
    regs_.SetFloat("DeviceClockFrequencyReg", 74250000.0);
    Recompute();
    // Taken before a saved user set is loaded, so LoadUserSet can return to the untouched factory
    // values.
    factorySettings_ = Snapshot();
    // flash_ comes from the caller, so a choice that an earlier device object stored there can be
    // picked up here.
    regs_.SetInt("UserSetDefaultReg", flash_->userSetDefault);
    if (flash_->userSetDefault != kUserSetDefault) LoadUserSet(flash_->userSetDefault);
    // Timestamps count from epoch_, which TimestampResetReg moves; uptime counts from poweredUp_,
    // which stays.
    poweredUp_ = epoch_ = Clock::now();
}

// Adds up the bytes of one frame the way ProduceFrame writes them; the two must change together,
// or the frame overruns its buffer. With the frame ID and CRC chunks on, that is the image and a
// tag, 8 bytes and a tag, then 4 bytes and a tag. Outside chunk mode the enable registers have no
// effect.
std::size_t SimDevice::PayloadSize() const {
    const uint32_t w = uint32_t(regs_.GetInt(*width_)), h = uint32_t(regs_.GetInt(*height_));
    std::size_t size = ImageBytes(w, h, uint64_t(regs_.GetInt(*pixelFormat_)));
    if (regs_.GetInt(*chunkMode_)) {
        size += kChunkTagSize;  // the image chunk's tag
        for (const ChunkKind& c : kChunks)
            if (regs_.GetInt(*chunkEnable_, c.selector)) size += 8 + kChunkTagSize;
        if (regs_.GetInt(*chunkEnable_, kChunkSelectorCRC)) size += 4 + kChunkTagSize;
    }
    return size;
}

// The longer of the exposure and the frame-rate period wins. With an exposure of 5000 us and the
// rate enabled at 100 Hz the period is 10000 us; an exposure of 20000 us makes it 20000. The
// floors of 10 us and 1 Hz keep the divisions here and in the callers away from zero.
double SimDevice::FramePeriodUs() const {
    double period = std::max(regs_.GetFloat(*exposure_), 10.0);
    if (regs_.GetInt(*frameRateEnable_)) period = std::max(period, 1e6 / std::max(regs_.GetFloat(*frameRate_), 1.0));
    return period;
}

// Clamps the image region into the binned sensor and brings the dependent registers in line with
// those a client can set. It runs after client writes, at power-up and after a restore, so running
// it again with nothing changed must leave the registers as they are.
void SimDevice::Recompute() {
    const int64_t binH = std::clamp<int64_t>(regs_.GetInt(*binH_), 1, 4);
    const int64_t binV = std::clamp<int64_t>(regs_.GetInt(*binV_), 1, 4);
    // Integer division cuts the binned size down to the step: a sensor 1936 wide at binning 3
    // gives 645, then 640; a height of 1216 gives 405, then 404.
    const int64_t effW = int64_t(config_.sensorWidth) / binH / 8 * 8;
    const int64_t effH = int64_t(config_.sensorHeight) / binV / 2 * 2;
    // Size is settled before offset, so a region that no longer fits moves towards the origin
    // before it shrinks. With 640 columns left, a width of 480 at offset 400 keeps its width and
    // moves to offset 160.
    int64_t w = std::clamp<int64_t>(regs_.GetInt(*width_), 16, effW);
    int64_t h = std::clamp<int64_t>(regs_.GetInt(*height_), 8, effH);
    int64_t ox = std::clamp<int64_t>(regs_.GetInt(*offsetX_), 0, effW - w);
    int64_t oy = std::clamp<int64_t>(regs_.GetInt(*offsetY_), 0, effH - h);
    regs_.SetInt(*width_, w);
    regs_.SetInt(*height_, h);
    regs_.SetInt(*offsetX_, ox);
    regs_.SetInt(*offsetY_, oy);
    // Each maximum depends on the other register: of 640 columns, an offset of 160 leaves 480 for
    // the width.
    regs_.SetInt("WidthMaxReg", effW - ox);
    regs_.SetInt("HeightMaxReg", effH - oy);
    regs_.SetInt("OffsetXMaxReg", effW - w);
    regs_.SetInt("OffsetYMaxReg", effH - h);
    const uint64_t pfnc = uint64_t(regs_.GetInt(*pixelFormat_));
    // PayloadSize reads the width and height registers, so this must follow their clamping.
    regs_.SetInt("PayloadSizeReg", int64_t(PayloadSize()));
    regs_.SetInt("PixelSizeReg", BitsPerPixel(pfnc));
    regs_.SetInt("PixelDynamicRangeMinReg", 0);
    // Twelve significant bits give 4096 - 1 = 4095.
    regs_.SetInt("PixelDynamicRangeMaxReg", (int64_t(1) << SignificantBits(pfnc)) - 1);
    int64_t filter = 0;  // None
    switch (pfnc) {
        case 0x01080009: case 0x0110002F: filter = 1; break;  // BayerRG
        case 0x0108000A: case 0x01100030: filter = 2; break;  // BayerGB
        case 0x01080008: case 0x0110002E: filter = 3; break;  // BayerGR
        case 0x0108000B: case 0x01100031: filter = 4; break;  // BayerBG
        default: break;
    }
    regs_.SetInt("PixelColorFilterReg", filter);
    const double exposure = std::max(regs_.GetFloat(*exposure_), 10.0);
    // The highest rate the exposure allows: 5000 us gives 200 frames per second.
    regs_.SetFloat("AcquisitionFrameRateMaxReg", std::min(1e6 / exposure, 100000.0));
    regs_.SetFloat("AcquisitionResultingFrameRateReg", 1e6 / FramePeriodUs());
    regs_.SetInt("ChunkPixelFormatReg", int64_t(pfnc));
}

// Copies what Render needs out of the registers, so that ProduceFrame can draw without the lock
// while clients go on changing them.
FrameSettings SimDevice::Settings() const {
    FrameSettings s;
    s.width = uint32_t(regs_.GetInt(*width_));
    s.height = uint32_t(regs_.GetInt(*height_));
    s.offsetX = uint32_t(regs_.GetInt(*offsetX_));
    s.offsetY = uint32_t(regs_.GetInt(*offsetY_));
    s.sensorWidth = uint32_t(config_.sensorWidth / std::max<int64_t>(1, regs_.GetInt(*binH_)));
    s.pfnc = uint64_t(regs_.GetInt(*pixelFormat_));
    // Clamped before the cast, so no register value can become a pattern outside 0..2.
    s.pattern = static_cast<TestPattern>(std::clamp<int64_t>(regs_.GetInt(*testPattern_), 0, 2));
    s.exposureUs = regs_.GetFloat(*exposure_);
    s.gainDb = regs_.GetFloat(*gain_);
    s.blackLevelPercent = regs_.GetFloat(*blackLevel_);
    // Index 0 is red and index 1 is blue. Sensors without the register use a neutral 1.0.
    s.balanceRed = balanceRatio_ ? regs_.GetFloat(*balanceRatio_, 0) : 1.0;
    s.balanceBlue = balanceRatio_ ? regs_.GetFloat(*balanceRatio_, 1) : 1.0;
    s.reverseX = regs_.GetInt(*reverseX_) != 0;
    s.reverseY = regs_.GetInt(*reverseY_) != 0;
    return s;
}

// Nanoseconds since epoch_, the common time base of frame timestamps, trigger due times and
// events.
uint64_t SimDevice::Now() const {
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - epoch_).count());
}

// ---- user sets -----------------------------------------------------------------------------

// The settings a user set holds: every writable register of the feature space except the
// user-set control itself and the transport lock.
static bool Persistent(const RegisterLayout::Reg& reg) {
    // Commands hold no setting, and registers below 0x10000 are left out. Changing this test
    // changes the layout of every snapshot, including those already held in flash_.
    return reg.writable && !reg.command && reg.address >= 0x10000 && reg.name != "UserSetSelectorReg" &&
           reg.name != "UserSetDefaultReg" && reg.name != "TLParamsLockedReg";
}

// Packs the persistent registers back to back in layout order, without names or addresses, so
// Restore can read a snapshot only with the layout it was made with.
std::vector<uint8_t> SimDevice::Snapshot() const {
    std::vector<uint8_t> out;
    auto& bytes = const_cast<detail::RegisterSpace&>(regs_).Bytes();
    for (const auto& reg : regs_.Layout().Registers()) {
        if (!Persistent(reg)) continue;
        // An array register takes stride * count bytes, so 3 elements at stride 4 take 12; without
        // a stride the length counts.
        const std::size_t size = std::size_t(reg.stride ? reg.stride : reg.length) * reg.count;
        out.insert(out.end(), bytes.begin() + std::ptrdiff_t(reg.address),
                   bytes.begin() + std::ptrdiff_t(reg.address + size));
    }
    return out;
}

// Mirrors Snapshot: same registers, same order, same sizes. It copies straight into the register
// bytes, past the checks in BeforeWrite, so Recompute must follow to clamp the region and refresh
// what depends on it.
void SimDevice::Restore(const std::vector<uint8_t>& snapshot) {
    auto& bytes = regs_.Bytes();
    std::size_t at = 0;
    for (const auto& reg : regs_.Layout().Registers()) {
        if (!Persistent(reg)) continue;
        const std::size_t size = std::size_t(reg.stride ? reg.stride : reg.length) * reg.count;
        // A snapshot that is too short ends the copy; the registers after that point keep their
        // present values.
        if (at + size > snapshot.size()) break;
        std::memcpy(bytes.data() + reg.address, snapshot.data() + at, size);
        at += size;
    }
    Recompute();
}

// Falls back to the factory settings for set 0, for a number outside 1..2 and for a set never
// saved. The range tests must come before the lookup, since set 1 lives at index 0.
void SimDevice::LoadUserSet(int64_t set) {
    if (set == kUserSetDefault || set < 0 || set > 2 || flash_->userSets[set - 1].empty())
        Restore(factorySettings_);
    else
        Restore(flash_->userSets[set - 1]);
}

// ---- register behaviour ----------------------------------------------------------------------

void SimDevice::BeforeRead(uint64_t address, uint64_t length) {
    if (!connected_) KORV_THROW(KORV_ERR_IO, "The device " + config_.serialNumber + " is no longer connected");
    // Registers whose value is the moment's, refreshed when a read covers them.
    const auto covers = [&](const RegisterLayout::Reg* reg) {
        // Overlap of two half-open ranges: for an 8-byte register at 0x100, a read of 4 bytes at
        // 0x104 covers it and one at 0x108 doesn't.
        const uint64_t size = uint64_t(reg->stride ? reg->stride : reg->length) * reg->count;
        return address < reg->address + size && reg->address < address + length;
    };
    if (covers(timestamp_)) regs_.SetInt(*timestamp_, int64_t(Now()));
    const double uptime = std::chrono::duration<double>(Clock::now() - poweredUp_).count();
    if (covers(uptime_)) regs_.SetInt(*uptime_, int64_t(uptime));
    if (covers(linkUptime_)) regs_.SetInt(*linkUptime_, int64_t(uptime));
    // Climbs from 31 towards 40 with a time constant of 300 s, so it is at about 36.7 after five
    // minutes, with 1.5 on top while acquiring.
    if (covers(temperature_))
        regs_.SetFloat(*temperature_, 31.0 + 9.0 * (1.0 - std::exp(-uptime / 300.0)) + (acquiring_ ? 1.5 : 0.0));
    if (covers(acquisitionStatus_)) {
        // These flags restate the conditions on which Run waits, so a change to the trigger
        // handling there belongs here too.
        const bool acqWait = acquiring_ && regs_.GetInt(*triggerMode_, kTriggerAcquisitionStart) == kTriggerOn &&
                             !acquisitionTriggered_;
        const bool frameWait = acquiring_ && (regs_.GetInt(*triggerMode_, kTriggerFrameStart) == kTriggerOn ||
                                              regs_.GetInt(*triggerMode_, kTriggerFrameBurstStart) == kTriggerOn);
        regs_.SetInt(*acquisitionStatus_, acqWait ? 1 : 0, kStatusAcquisitionTriggerWait);
        regs_.SetInt(*acquisitionStatus_, acquiring_ ? 1 : 0, kStatusAcquisitionActive);
        regs_.SetInt(*acquisitionStatus_, frameWait ? 1 : 0, kStatusFrameTriggerWait);
    }
    if (covers(throughput_)) {
        // Bytes per second, capped at the link speed set in PowerUp: 100 frames of 1000000 bytes
        // give 100000000, while 200 frames hit the cap.
        const double rate = acquiring_ ? 1e6 / FramePeriodUs() : 0.0;
        regs_.SetInt(*throughput_, int64_t(std::min(rate * double(PayloadSize()), 125000000.0)));
    }
}

// Walks over the register slots that a client write touches and throws at the first one that is
// read-only, locked or given a bad value. Addresses with no register behind them are passed over a
// byte at a time.
void SimDevice::BeforeWrite(uint64_t address, const uint8_t* data, uint64_t length) {
    if (!connected_) KORV_THROW(KORV_ERR_IO, "The device " + config_.serialNumber + " is no longer connected");
    const RegisterLayout& layout = regs_.Layout();
    const bool locked = regs_.GetInt(*tlLocked_) != 0;
    // Not rounded down as in Recompute, which makes no difference to the checks below: a width and
    // an offset in steps of 8 that add up to at most 645 add up to at most 640.
    const int64_t effW = int64_t(config_.sensorWidth) / std::max<int64_t>(1, regs_.GetInt(*binH_));
    const int64_t effH = int64_t(config_.sensorHeight) / std::max<int64_t>(1, regs_.GetInt(*binV_));
    for (uint64_t a = address; a < address + length;) {
        const RegisterLayout::Reg* reg = layout.At(a);
        if (!reg) {
            ++a;
            continue;
        }
        // Finds the array element that the address falls into: with an array at 0x200 and a stride
        // of 4, address 0x209 gives index 2 and slot 0x208.
        const uint64_t slotSize = reg->stride ? reg->stride : reg->length;
        const uint32_t index = uint32_t((a - reg->address) / slotSize);
        const uint64_t slot = reg->address + uint64_t(index) * slotSize;
        if (!reg->writable)
            KORV_THROW(KORV_ERR_ACCESS_DENIED, "The register " + reg->name + " is read-only");
        const std::string& n = reg->name;
        // The lock holds the settings that shape the payload, and the acquisition mode. Loading a
        // user set is locked as well, because it could overwrite them all at once.
        if (locked && (reg == width_ || reg == height_ || reg == offsetX_ || reg == offsetY_ || reg == pixelFormat_ ||
                       reg == binH_ || reg == binV_ || reg == chunkMode_ || reg == chunkEnable_ || reg == acqMode_ ||
                       n == "UserSetLoadReg"))
            KORV_THROW(KORV_ERR_ACCESS_DENIED, "The register " + n + " is locked while the stream runs");
        // The value written, when the write covers the whole register.
        if (reg->kind == RegisterLayout::Int && a == slot && address + length >= slot + reg->length) {
            // v starts at zero, so on a little-endian host a 4-byte register fills just the low
            // half and can't come out negative: all ones reads as 4294967295 and fails the upper
            // bounds.
            int64_t v = 0;
            std::memcpy(&v, data + (slot - address), std::min<std::size_t>(reg->length, 8));
            const auto refuse = [&](const char* why) {
                KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Value " + std::to_string(v) + " refused by " + n + ": " + why);
            };
            // The bound uses the stored offset, so a client that widens a shifted region must
            // lower the offset first: with 640 columns and an offset of 160, a width of 480 passes
            // and 488 is refused.
            if (reg == width_ && (v < 16 || v % 8 || v + regs_.GetInt(*offsetX_) > effW)) refuse("outside 16..WidthMax in steps of 8");
            if (reg == height_ && (v < 8 || v % 2 || v + regs_.GetInt(*offsetY_) > effH)) refuse("outside 8..HeightMax in steps of 2");
            if (reg == offsetX_ && (v < 0 || v % 8 || v + regs_.GetInt(*width_) > effW)) refuse("outside 0..OffsetXMax in steps of 8");
            if (reg == offsetY_ && (v < 0 || v % 2 || v + regs_.GetInt(*height_) > effH)) refuse("outside 0..OffsetYMax in steps of 2");
            if ((reg == binH_ || reg == binV_) && (v < 1 || v > 4)) refuse("outside 1..4");
            if (reg == pixelFormat_ && !IsSupportedFormat(uint64_t(v), config_.color)) refuse("format not supported by the sensor");
            // The index is the number of the set. Saving to the others is let through and done by
            // Execute.
            if (n == "UserSetSaveReg" && v && index == kUserSetDefault)
                KORV_THROW(KORV_ERR_ACCESS_DENIED, "The Default user set cannot be overwritten");
        }
        // Goes on at the next slot, even when the write began in the middle of this one.
        a = slot + slotSize;
    }
}

// Runs the commands that a write has set, then refreshes the derived registers, whether or not a
// command was among them.
void SimDevice::AfterWrite(uint64_t address, uint64_t length) {
    const RegisterLayout& layout = regs_.Layout();
    for (uint64_t a = address; a < address + length;) {
        const RegisterLayout::Reg* reg = layout.At(a);
        if (!reg) {
            ++a;
            continue;
        }
        const uint64_t slotSize = reg->stride ? reg->stride : reg->length;
        const uint32_t index = uint32_t((a - reg->address) / slotSize);
        // Writing zero to a command does nothing. The register is cleared before Execute, so it
        // reads as done even if Execute throws.
        if (reg->command && regs_.GetInt(*reg, index) != 0) {
            regs_.SetInt(*reg, 0, index);  // self-clearing: the command is done when it returns
            Execute(*reg, index);
        }
        a = reg->address + uint64_t(index + 1) * slotSize;
    }
    Recompute();
}

// Picks the command by register name. It only changes state or queues work; frames and events come
// from the worker, hence the notify_all calls. For commands that exist once per selector, index
// says which trigger or user set is meant.
void SimDevice::Execute(const RegisterLayout::Reg& reg, uint32_t index) {
    const std::string& n = reg.name;
    if (n == "AcquisitionStartReg") {
        // A start during a running acquisition is ignored, so frame numbering and queued triggers
        // carry on.
        if (!acquiring_) {
            acquiring_ = true;
            acquisitionTriggered_ = false;
            framesThisAcquisition_ = 0;
            nextFrameId_ = 0;
            triggers_.clear();
            // Makes the first free-running frame due at once.
            nextFrameTime_ = Clock::now();
            cv_.notify_all();
        }
    } else if (n == "AcquisitionStopReg" || n == "AcquisitionAbortReg") {
        // This also cuts short a triggered exposure, because the wait in Run tests acquiring_.
        acquiring_ = false;
        triggers_.clear();
        cv_.notify_all();
    } else if (n == "TriggerSoftwareReg") {
        // A software trigger counts only if its selector has the software source chosen; otherwise
        // it is dropped silently.
        if (regs_.GetInt(*triggerSource_, index) == kTriggerSourceSoftware) Trigger(index, Now());
    } else if (n == "TimestampLatchReg") {
        regs_.SetInt("TimestampLatchValueReg", int64_t(Now()));
    } else if (n == "TimestampResetReg") {
        epoch_ = Clock::now();
    } else if (n == "UserSetLoadReg") {
        LoadUserSet(index);
    } else if (n == "UserSetSaveReg") {
        if (index >= 1 && index <= 2) flash_->userSets[index - 1] = Snapshot();
    } else if (n == "DeviceResetReg" || n == "FactoryResetReg") {
        // The register goes to flash_ first, where PowerUp looks for it; a factory reset then
        // replaces it together with the saved sets. The restart itself is left to world_.
        flash_->userSetDefault = regs_.GetInt("UserSetDefaultReg");
        if (n == "FactoryResetReg") *flash_ = SimFlash{};
        world_.ScheduleReset(config_.serialNumber);
    } else if (n == "TestEventGenerateReg" || n == "TriggerEventTestReg") {
        const uint64_t now = Now();
        regs_.SetInt("EventTestTimestampReg", int64_t(now));
        QueueEvent(kEventIdTest, "EventTest", 0, now);
    }
}

// Queues a trigger that falls due at dueNs on the device's clock. Outside an acquisition, or with
// the selector's trigger mode off, it is dropped without an event.
void SimDevice::Trigger(uint32_t selector, uint64_t dueNs) {
    if (!acquiring_ || regs_.GetInt(*triggerMode_, selector) != kTriggerOn) return;
    if (triggers_.size() >= kTriggerQueueSize) {
        // The trigger is ignored; the camera reports it as an error event.
        if (regs_.GetInt(*eventNotification_, kEventError) == kNotificationOn) {
            const uint64_t now = Now();
            regs_.SetInt("EventErrorCodeReg", kErrorTriggerOverrun);
            // A dropped trigger makes no frame, so the event names the ID that the next frame will
            // get.
            regs_.SetInt("EventErrorFrameIDReg", int64_t(nextFrameId_));
            regs_.SetInt("EventErrorTimestampReg", int64_t(now));
            QueueEvent(kEventIdError, "EventError", nextFrameId_, now);
        }
        return;
    }
    // The delay is in microseconds and due times are in nanoseconds, so a delay of 250 adds
    // 250000. A negative delay counts as zero, since casting it to unsigned would be undefined.
    dueNs += uint64_t(std::max(0.0, regs_.GetFloat(*triggerDelay_, selector)) * 1000.0);
    triggers_.push_back({selector, dueNs});
    cv_.notify_all();
}

// Only queues the event; callers hold the register mutex, so the worker sends it later through
// DeliverEvents. The payload is 16 bytes, frame ID then timestamp, in the host's byte order. With
// no event sink set, the event is dropped.
void SimDevice::QueueEvent(uint64_t id, const char* name, uint64_t frameId, uint64_t timestamp) {
    if (!events_) return;
    PendingEvent e{id, name, std::vector<uint8_t>(16)};
    std::memcpy(e.payload.data(), &frameId, 8);
    std::memcpy(e.payload.data() + 8, &timestamp, 8);
    pendingEvents_.push_back(std::move(e));
    cv_.notify_all();
}

// ---- transport seam ----------------------------------------------------------------------

detail::DeviceInfo SimDevice::Info() const {
    detail::DeviceInfo info;
    info.id = DeviceId();
    info.serialNumber = config_.serialNumber;
    info.vendorName = "Korvantis";
    info.modelName = config_.modelName;
    info.displayName = "Korvantis " + config_.modelName + " (" + config_.serialNumber + ")";
    info.version = "1.0.0";
    info.firmwareVersion = "2.1.3.0";
    info.driverVersion = "1.0.0.0";
    info.linkSpeed = 125000000;
    // Just the user ID and the open state can change while the device lives, so the lock starts
    // here.
    auto lock = regs_.Lock();
    info.userId = regs_.GetString("DeviceUserID");
    info.open = open_;
    return info;
}

bool SimDevice::IsConnected() const {
    auto lock = regs_.Lock();
    return connected_;
}

// Opening is exclusive: a second call throws until Close, and leaves the first caller's event sink
// in place.
void SimDevice::Open(std::shared_ptr<detail::IDeviceEventSink> events) {
    auto lock = regs_.Lock();
    if (!connected_) KORV_THROW(KORV_ERR_IO, "The device " + config_.serialNumber + " is no longer connected");
    if (open_) KORV_THROW(KORV_ERR_RESOURCE_IN_USE, "The device " + config_.serialNumber + " is open already");
    open_ = true;
    events_ = std::move(events);
}

// Stops the acquisition and drops queued events, so they don't reach the sink of the next opener.
// Clearing the transport lock matters too: if a client left it set, the next one could not change
// the width or pixel format.
void SimDevice::Close() {
    auto lock = regs_.Lock();
    open_ = false;
    events_.reset();
    pendingEvents_.clear();
    acquiring_ = false;
    regs_.SetInt(*tlLocked_, 0);
    cv_.notify_all();
}

bool SimDevice::IsOpen() const {
    auto lock = regs_.Lock();
    return open_;
}

void SimDevice::ReadPort(uint64_t address, void* buffer, uint64_t length) {
    regs_.Read(buffer, int64_t(address), int64_t(length));
}

// BeforeWrite can refuse the write by throwing, and commands have been executed by the time
// AfterWrite is through.
void SimDevice::WritePort(uint64_t address, const void* buffer, uint64_t length) {
    regs_.Write(buffer, int64_t(address), int64_t(length));
}

std::string SimDevice::GenICamXml() const {
    std::string url;
    {
        // The lock is needed just for the state and the URL register, and ends with this block.
        auto lock = regs_.Lock();
        if (!connected_) KORV_THROW(KORV_ERR_IO, "The device " + config_.serialNumber + " is no longer connected");
        url = regs_.GetString("GevFirstURL");
    }
    // "Local:<file>[;address;length]": a file of the device's own memory.
    if (url.rfind("Local:", 0) != 0) KORV_THROW(KORV_ERR_NOT_AVAILABLE, "Unsupported XML location " + url);
    // Takes what lies between the prefix and the first semicolon: in "Local:Camera.xml;1000;200"
    // that is at position 16, so 16 - 6 = 10 characters remain, "Camera.xml".
    const std::string file = url.substr(6, url.find(';') == std::string::npos ? std::string::npos : url.find(';') - 6);
    const std::string_view text = detail::EmbeddedFileText(file);
    if (text.empty()) KORV_THROW(KORV_ERR_NOT_AVAILABLE, "The device has no file " + file);
    return std::string(text);
}

// Sets the sink and wakes the worker. Frames also need a running acquisition, and the two may be
// started in either order.
void SimDevice::StartStream(std::shared_ptr<detail::IFrameSink> sink) {
    auto lock = regs_.Lock();
    if (!connected_) KORV_THROW(KORV_ERR_IO, "The device " + config_.serialNumber + " is no longer connected");
    sink_ = std::move(sink);
    cv_.notify_all();
}

// Waits until the worker is out of the sink, so that no frame call is under way on return. On the
// worker's own thread the wait is skipped: a sink that calls this from its callback would wait for
// itself for ever.
void SimDevice::StopStream() {
    auto lock = regs_.Lock();
    sink_.reset();
    if (worker_.get_id() != std::this_thread::get_id()) cv_.wait(lock, [&] { return !inSink_; });
}

// Holds no lock around IsConnected, which takes the non-recursive mutex itself.
uint32_t SimDevice::DiscoverMaxPacketSize() {
    if (!IsConnected()) KORV_THROW(KORV_ERR_IO, "The device " + config_.serialNumber + " is no longer connected");
    maxPacketSize_ = kLinkPacketSize;
    return kLinkPacketSize;
}

// No result means that the device stays silent: it is disconnected, the device key differs, it is
// closed without unconditional mode, or no group matches. Otherwise the result carries the address
// and a status.
std::optional<ActionCommandResult> SimDevice::OnActionCommand(uint32_t deviceKey, uint32_t groupKey,
                                                              uint32_t groupMask, uint64_t actionTime) {
    auto lock = regs_.Lock();
    if (!connected_ || uint32_t(regs_.GetInt("ActionDeviceKeyReg")) != deviceKey) return std::nullopt;
    if (!open_ && regs_.GetInt("ActionUnconditionalModeReg") != 1) return std::nullopt;
    const auto& keys = regs_.Layout().Get("ActionGroupKeyReg");
    const uint64_t now = Now();
    bool accepted = false, overflow = false;
    for (uint32_t a = 0; a < keys.count; ++a) {
        // The key must be equal, but the masks need to share just one bit: a register mask of 0x5
        // accepts a command mask of 0x4 and ignores 0x2.
        if (uint32_t(regs_.GetInt(keys, a)) != groupKey || (uint32_t(regs_.GetInt("ActionGroupMaskReg", a)) & groupMask) == 0)
            continue;
        accepted = true;
        if (a != 0) continue;  // only Action0 is a trigger source
        for (uint32_t sel = 0; sel < 3; ++sel) {
            if (regs_.GetInt(*triggerSource_, sel) != kTriggerSourceAction0) continue;
            // Looked at before the call, because Trigger doesn't report back when it drops one.
            if (triggers_.size() >= kTriggerQueueSize) overflow = true;
            // An action time of 0 or in the past means now; a later one waits in the queue until
            // Run finds it due.
            Trigger(sel, std::max(actionTime, now));
        }
    }
    if (!accepted) return std::nullopt;
    ActionCommandResult result{config_.ipAddress, ACTION_COMMAND_STATUS_OK};
    // Overflow outranks lateness, and a time of 0 asks for immediate action, so it doesn't count
    // as late.
    if (overflow)
        result.Status = ACTION_COMMAND_STATUS_OVERFLOW;
    else if (actionTime != 0 && actionTime < now)
        result.Status = ACTION_COMMAND_STATUS_ACTION_LATE;
    return result;
}

// Makes later reads, writes and opens fail and stops the worker. The join comes after the lock is
// released, because the worker needs the mutex to see quit_. When a sink calls this on the
// worker's thread, the join is skipped and the worker leaves Run after the callback returns.
void SimDevice::Disconnect() {
    {
        auto lock = regs_.Lock();
        connected_ = false;
        quit_ = true;
        acquiring_ = false;
        open_ = false;
        sink_.reset();
        events_.reset();
        pendingEvents_.clear();
    }
    cv_.notify_all();
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

// ---- the worker: frames and events ---------------------------------------------------------

void SimDevice::WorkerMain(std::shared_ptr<SimDevice> self) {
    // Linux takes thread names of at most 15 characters plus the terminator and rejects longer
    // ones, hence the cut.
    pthread_setname_np(pthread_self(), ("sim-" + self->config_.serialNumber).substr(0, 15).c_str());
    self->Run();
}

// Each pass looks at the state afresh under the lock, then delivers events, waits, or makes a
// frame or burst, and starts over. Waits therefore need no condition of their own: a spurious
// wake-up just costs a pass. Pending events go before frames.
void SimDevice::Run() {
    std::unique_lock lock(regs_.Mutex());
    while (!quit_) {
        if (!pendingEvents_.empty()) {
            DeliverEvents(lock);
            continue;
        }
        if (!acquiring_ || !sink_) {
            cv_.wait(lock);
            continue;
        }
        // A trigger of that selector that is due now; otherwise when to look again.
        Clock::time_point wake = Clock::time_point::max();
        // Removes the first due trigger of the selector and returns at once, since the erase
        // invalidates the iterator. If none is due, it lowers wake to the earliest due time it
        // saw, which bounds the sleep in waitForWake.
        const auto takeTrigger = [&](uint32_t selector) {
            const uint64_t now = Now();
            for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
                if (it->selector != selector) continue;
                if (it->dueNs <= now) {
                    triggers_.erase(it);
                    return true;
                }
                // (an action time centuries ahead waits like no trigger at all)
                if (it->dueNs - now < uint64_t(1) << 62) wake = std::min(wake, epoch_ + std::chrono::nanoseconds(it->dueNs));
            }
            return false;
        };
        // wake is still max() when there is no due time to wait for; then only a notification ends
        // the sleep.
        const auto waitForWake = [&] {
            if (wake == Clock::time_point::max())
                cv_.wait(lock);
            else
                cv_.wait_until(lock, wake);
        };
        // One acquisition trigger opens the gate until the next AcquisitionStartReg command closes
        // it again.
        if (regs_.GetInt(*triggerMode_, kTriggerAcquisitionStart) == kTriggerOn && !acquisitionTriggered_) {
            if (!takeTrigger(kTriggerAcquisitionStart)) {
                waitForWake();
                continue;
            }
            acquisitionTriggered_ = true;
            // Restarts the schedule, so the time spent waiting for the trigger doesn't count as
            // delay.
            nextFrameTime_ = Clock::now();
        }
        int64_t burst = 1;
        bool triggered = false;
        // FrameStart wins when both frame triggers are on; the schedule in nextFrameTime_ applies
        // when both are off.
        if (regs_.GetInt(*triggerMode_, kTriggerFrameStart) == kTriggerOn) {
            if (!takeTrigger(kTriggerFrameStart)) {
                waitForWake();
                continue;
            }
            triggered = true;
        } else if (regs_.GetInt(*triggerMode_, kTriggerFrameBurstStart) == kTriggerOn) {
            if (!takeTrigger(kTriggerFrameBurstStart)) {
                waitForWake();
                continue;
            }
            triggered = true;
            burst = std::max<int64_t>(1, regs_.GetInt(*burstCount_));
        } else if (Clock::now() < nextFrameTime_) {
            cv_.wait_until(lock, nextFrameTime_);
            continue;
        }
        // ProduceFrame lets go of the lock and can end the acquisition, so the state is tested
        // again before each frame of a burst.
        for (int64_t i = 0; i < burst && acquiring_ && sink_ && !quit_; ++i) {
            if (triggered) {
                // The exposure of a triggered frame takes its time.
                const auto exposure = std::chrono::microseconds(int64_t(regs_.GetFloat(*exposure_)));
                const auto until = Clock::now() + exposure;
                // True means that the predicate held before the exposure was over; the frame is
                // then given up without using an ID.
                if (cv_.wait_until(lock, until, [&] { return quit_ || !acquiring_ || !sink_; })) break;
            }
            ProduceFrame(lock, triggered);
        }
    }
}

// Makes one frame and hands it to the sink. It is entered with the lock held, releases it while
// rendering and calling the sink, and holds it again on return. What it needs from the registers
// is copied first, as they may change in between.
void SimDevice::ProduceFrame(std::unique_lock<std::mutex>& lock, bool triggered) {
    FrameSettings settings = Settings();
    // The ID is used up even if the sink refuses the frame below, so a refused frame shows as a
    // gap in the numbers.
    settings.frameId = nextFrameId_++;
    const bool chunkMode = regs_.GetInt(*chunkMode_) != 0;
    bool chunkOn[15] = {};
    if (chunkMode)
        for (uint32_t c = 0; c < 15; ++c) chunkOn[c] = regs_.GetInt(*chunkEnable_, c) != 0;
    const std::size_t imageBytes = ImageBytes(settings.width, settings.height, settings.pfnc);
    const std::size_t payload = PayloadSize();
    // A free-running frame starts on its schedule, a triggered one now.
    const auto now = Clock::now();
    const auto start = triggered ? now : std::min(nextFrameTime_, now);
    // start can lie before epoch_ when the timestamp was reset after the frame was scheduled; the
    // clamp gives 0 instead of a wrapped, huge number.
    const uint64_t timestamp = uint64_t(std::max<int64_t>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(start - epoch_).count()));
    const double gain = settings.gainDb, black = settings.blackLevelPercent, exposure = settings.exposureUs;
    const auto period = std::chrono::nanoseconds(int64_t(FramePeriodUs() * 1000.0));
    // Keeps the rhythm after a small delay but drops a backlog. With a period of 10 ms and a frame
    // scheduled at 100 ms, running at 103 makes the next one due at 110; running at 125 makes it
    // due at 125.
    nextFrameTime_ = std::max(start + period, now);
    std::shared_ptr<detail::IFrameSink> sink = sink_;
    // Set before the unlock, so StopStream can't get in between and return while the sink is about
    // to be called.
    inSink_ = true;
    lock.unlock();

    detail::FrameBuffer buffer;
    // On false nothing is rendered or completed, yet the counting and the exposure event below
    // still take place.
    if (sink->BeginFrame(payload, buffer)) {
        Render(settings, buffer.data);
        detail::StreamBufferInfo info;
        info.payloadSize = payload;
        info.width = settings.width;
        info.height = settings.height;
        info.offsetX = settings.offsetX;
        info.offsetY = settings.offsetY;
        info.pixelFormat = PixelFormatFromPFNC(settings.pfnc);
        info.tlPixelFormat = settings.pfnc;
        info.frameID = settings.frameId;
        info.timestamp = timestamp;
        if (chunkMode) {
            // Chunks start right behind the image. Their room is part of payload, which was
            // computed under the same lock as chunkOn.
            uint8_t* p = buffer.data + imageBytes;
            PutTag(p, CHUNK_ID_IMAGE, uint32_t(imageBytes));
            for (const ChunkKind& c : kChunks) {
                if (!chunkOn[c.selector]) continue;
                // Kinds without a case below, such as the sequencer set and the line status, go
                // out as eight zero bytes.
                int64_t iv = 0;
                double fv = 0;
                bool isFloat = false;
                switch (c.id) {
                    case CHUNK_ID_FRAME_ID: iv = int64_t(settings.frameId); break;
                    case CHUNK_ID_OFFSET_X: iv = settings.offsetX; break;
                    case CHUNK_ID_OFFSET_Y: iv = settings.offsetY; break;
                    case CHUNK_ID_WIDTH: iv = settings.width; break;
                    case CHUNK_ID_HEIGHT: iv = settings.height; break;
                    case CHUNK_ID_PIXEL_FORMAT: iv = int64_t(settings.pfnc); break;
                    case CHUNK_ID_TIMESTAMP: iv = int64_t(timestamp); break;
                    case CHUNK_ID_EXPOSURE_TIME: fv = exposure, isFloat = true; break;
                    case CHUNK_ID_GAIN: fv = gain, isFloat = true; break;
                    case CHUNK_ID_BLACK_LEVEL: fv = black, isFloat = true; break;
                    default: break;
                }
                if (isFloat)
                    std::memcpy(p, &fv, 8);
                else
                    std::memcpy(p, &iv, 8);
                p += 8;
                PutTag(p, c.id, 8);
            }
            if (chunkOn[kChunkSelectorCRC]) {
                // The CRC runs over the image and the chunks and tags written so far, but not over
                // its own tag.
                const auto covered = std::size_t(p - buffer.data);
                const uint32_t crc = uint32_t(crc32(0L, buffer.data, uInt(covered)));
                std::memcpy(p, &crc, 4);
                p += 4;
                PutTag(p, CHUNK_ID_CRC, 4);
            }
            info.hasChunkData = true;
            info.imageDataSize = imageBytes;
            info.payloadType = PAYLOAD_TYPE_CHUNK_DATA;
        }
        sink->CompleteFrame(buffer, info);
    }
    // Dropped before the lock is taken and inSink_ is cleared: if this was the last reference, the
    // sink's destructor runs without the mutex, and before a waiting StopStream returns.
    sink.reset();

    lock.lock();
    inSink_ = false;
    cv_.notify_all();
    ++framesThisAcquisition_;
    // Filled from the copies made above, because the settings registers may have moved on while
    // the lock was released.
    if (chunkMode) {
        regs_.SetInt("ChunkFrameIDReg", int64_t(settings.frameId));
        regs_.SetInt("ChunkTimestampReg", int64_t(timestamp));
        regs_.SetInt("ChunkWidthReg", settings.width);
        regs_.SetInt("ChunkHeightReg", settings.height);
        regs_.SetInt("ChunkOffsetXReg", settings.offsetX);
        regs_.SetInt("ChunkOffsetYReg", settings.offsetY);
        regs_.SetFloat("ChunkExposureTimeReg", exposure);
        regs_.SetFloat("ChunkGainReg", gain);
    }
    if (regs_.GetInt(*eventNotification_, kEventExposureEnd) == kNotificationOn) {
        regs_.SetInt("EventExposureEndFrameIDReg", int64_t(settings.frameId));
        regs_.SetInt("EventExposureEndTimestampReg", int64_t(timestamp));
        QueueEvent(kEventIdExposureEnd, "EventExposureEnd", settings.frameId, timestamp);
    }
    // Single-frame mode ends after one frame; a mode other than that and continuous ends after
    // AcquisitionFrameCountReg frames, with a count of 0 taken as 1. Triggers left in the queue
    // are dropped.
    const int64_t mode = regs_.GetInt(*acqMode_);
    if ((mode == kModeSingleFrame && framesThisAcquisition_ >= 1) ||
        (mode != kModeContinuous && mode != kModeSingleFrame &&
         framesThisAcquisition_ >= uint64_t(std::max<int64_t>(1, regs_.GetInt(*frameCount_))))) {
        acquiring_ = false;
        triggers_.clear();
    }
}

// Swaps the whole queue out under the lock and calls the sink without it, so a handler can call
// methods that lock, such as IsOpen, without a deadlock. Events queued meanwhile land in the
// emptied queue and wait for the next pass of Run.
void SimDevice::DeliverEvents(std::unique_lock<std::mutex>& lock) {
    std::deque<PendingEvent> events;
    events.swap(pendingEvents_);
    std::shared_ptr<detail::IDeviceEventSink> sink = events_;
    lock.unlock();
    if (sink)
        for (const PendingEvent& e : events) sink->OnDeviceEvent(e.id, e.name, e.payload.data(), e.payload.size());
    // Released before locking again, so that a sink destroyed here doesn't run its destructor
    // under the mutex.
    sink.reset();
    lock.lock();
}

}  // namespace Korvantis::sim
