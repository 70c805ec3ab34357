#pragma once
// A simulated GigE Vision-like camera: a register space laid out by its model's XML, the
// behaviour of its features on writes, and a worker thread that produces frames and events.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "korvantis/System.h"
#include "sim/SimPattern.h"
#include "system/RegisterSpace.h"
#include "system/Transport.h"

namespace Korvantis::gige {
struct NetAddress;
}

namespace Korvantis::sim {

class SimWorld;

// What survives a reset: the device's identity and its non-volatile memory (user sets).
struct SimDeviceConfig {
    std::string serialNumber;
    bool color = false;
    bool allFeatures = false;  // the full model: every feature of the record, not only a GigE camera's
    uint32_t sensorWidth = 0, sensorHeight = 0;
    std::string modelName;
    std::string userId;
    uint32_t ipAddress = 0;
    uint64_t macAddress = 0;
};
struct SimFlash {
    std::vector<uint8_t> userSets[2];  // UserSet0, UserSet1 (empty: never saved)
    int64_t userSetDefault = 0;        // UserSetDefault at power-up
};

class SimDevice final : public detail::ITransportDevice, public std::enable_shared_from_this<SimDevice> {
public:
    static std::shared_ptr<SimDevice> Create(SimWorld& world, const SimDeviceConfig& config,
                                             std::shared_ptr<SimFlash> flash);
    ~SimDevice() override;

    const SimDeviceConfig& Config() const noexcept { return config_; }
    std::string DeviceId() const;
    // The device's GenICam XML file: its model's description.
    const char* Document() const noexcept;

    detail::DeviceInfo Info() const override;
    bool IsConnected() const override;
    void Open(std::shared_ptr<detail::IDeviceEventSink> events) override;
    void Close() override;
    bool IsOpen() const override;
    void ReadPort(uint64_t address, void* buffer, uint64_t length) override;
    void WritePort(uint64_t address, const void* buffer, uint64_t length) override;
    std::string GenICamXml() const override;
    void StartStream(std::shared_ptr<detail::IFrameSink> sink) override;
    void StopStream() override;
    uint32_t DiscoverMaxPacketSize() override;
    // The GigE Vision registers of its transport-layer device map, from its own (SimTLMaps.cpp).
    std::unique_ptr<detail::ITransportLayerMap> DeviceMap() override;
    // Its network address, as its current-address registers hold it (SimTLMaps.cpp).
    gige::NetAddress Address() const;

    // An action command reaching the device; an answer when it accepts it.
    std::optional<ActionCommandResult> OnActionCommand(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask,
                                                       uint64_t actionTime);
    // The device leaves: its port fails with KORV_ERR_IO, frames and events stop.
    void Disconnect();

private:
    using Reg = detail::RegisterLayout::Reg;
    using Clock = std::chrono::steady_clock;

    SimDevice(SimWorld& world, const SimDeviceConfig& config, std::shared_ptr<SimFlash> flash);
    void PowerUp();
    void Recompute();  // derived registers after a change
    void BeforeWrite(uint64_t address, const uint8_t* data, uint64_t length);
    void AfterWrite(uint64_t address, uint64_t length);
    void BeforeRead(uint64_t address, uint64_t length);
    void Execute(const Reg& reg, uint32_t index);
    void Trigger(uint32_t selector, uint64_t dueNs);
    void LoadUserSet(int64_t set);
    std::vector<uint8_t> Snapshot() const;
    void Restore(const std::vector<uint8_t>& snapshot);
    void QueueEvent(uint64_t id, const char* name, uint64_t frameId, uint64_t timestamp);
    uint64_t Now() const;  // device timestamp, ns
    double FramePeriodUs() const;
    FrameSettings Settings() const;
    std::size_t PayloadSize() const;

    static void WorkerMain(std::shared_ptr<SimDevice> self);
    void Run();
    // One frame: lock held on entry and exit, released while rendering.
    void ProduceFrame(std::unique_lock<std::mutex>& lock, bool triggered);
    void DeliverEvents(std::unique_lock<std::mutex>& lock);

    SimWorld& world_;
    const SimDeviceConfig config_;
    std::shared_ptr<SimFlash> flash_;
    detail::RegisterSpace regs_;
    static constexpr uint32_t kLinkPacketSize = 9000;  // the simulated link carries jumbo frames
    std::atomic<uint32_t> maxPacketSize_{1500};        // as last discovered
    std::condition_variable cv_;

    // Registers the device touches often.
    const Reg *width_, *height_, *offsetX_, *offsetY_, *pixelFormat_, *binH_, *binV_, *exposure_, *gain_,
        *blackLevel_, *frameRate_, *frameRateEnable_, *acqMode_, *frameCount_, *burstCount_, *triggerMode_,
        *triggerSource_, *triggerDelay_, *testPattern_, *reverseX_, *reverseY_, *balanceRatio_,
        *chunkMode_, *chunkEnable_, *tlLocked_, *eventNotification_, *timestamp_, *uptime_, *linkUptime_,
        *temperature_, *acquisitionStatus_, *throughput_;

    // Under regs_'s lock:
    bool connected_ = true;
    bool quit_ = false;
    bool open_ = false;
    bool acquiring_ = false;         // between AcquisitionStart and its end
    bool acquisitionTriggered_ = false;
    bool inSink_ = false;
    std::shared_ptr<detail::IFrameSink> sink_;
    std::shared_ptr<detail::IDeviceEventSink> events_;
    uint64_t nextFrameId_ = 0;
    uint64_t framesThisAcquisition_ = 0;
    Clock::time_point nextFrameTime_{};
    struct PendingTrigger {
        uint32_t selector;
        uint64_t dueNs;
    };
    std::deque<PendingTrigger> triggers_;
    struct PendingEvent {
        uint64_t id;
        GenICam::gcstring name;
        std::vector<uint8_t> payload;
    };
    std::deque<PendingEvent> pendingEvents_;
    std::vector<uint8_t> factorySettings_;
    Clock::time_point epoch_;        // timestamp 0
    Clock::time_point poweredUp_;
    std::thread worker_;
};

}  // namespace Korvantis::sim
