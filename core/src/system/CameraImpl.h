#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "events/EventRegistry.h"
#include "korvantis/Camera.h"
#include "korvgenapi/INodeMap.h"
#include "system/RegisterSpace.h"
#include "system/Stream.h"
#include "system/Transport.h"

namespace Korvantis::detail {

// Init, DeInit, Begin/EndAcquisition and Invalidate of one camera, one at a time, each whole.
// A mutex that knows its holder, so that a call that would wait for itself fails at once with
// KORV_ERR_BUSY instead: one from the holder's own thread (a node or log callback run inside
// the held call), and one from a thread the holder waits for (an image or device-event
// callback of the camera) once the holder has begun waiting for it.
class AcquisitionMutex {
public:
    class Hold {
    public:
        Hold(AcquisitionMutex& m, bool fromCallbackThread, const char* call, const std::string& serial);
        ~Hold() { mutex_.Unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        AcquisitionMutex& mutex_;
    };
    // The holder is about to wait for the camera's delivery or message thread.
    void Joining();

private:
    void Unlock();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::thread::id owner_;
    bool joining_ = false;
};

// The state behind a Camera (see Camera.h for the behaviour it promises).
class CameraImpl final : public std::enable_shared_from_this<CameraImpl> {
public:
    CameraImpl(std::shared_ptr<ITransportDevice> device, DeviceInfo info);
    ~CameraImpl();

    void Init();
    void DeInit();
    bool IsInitialized() const;
    bool IsValid() const;
    bool IsStreaming() const;
    GenApi::INodeMap& NodeMap() const;
    GenApi::INodeMap& TLDeviceNodeMap();
    GenApi::INodeMap& TLStreamNodeMap();
    GenApi::EAccessMode AccessMode() const;
    void ReadPort(uint64_t address, void* buffer, size_t length);
    void WritePort(uint64_t address, const void* buffer, size_t length);
    void BeginAcquisition();
    void EndAcquisition();
    ImagePtr GetNextImage(uint64_t timeout, uint64_t streamIndex);
    unsigned ImagesInUse() const { return imagesInUse_->load(); }
    std::string UniqueId() const { return info_.id; }
    std::string SerialNumber() const { return info_.serialNumber; }
    std::string GuiXml() const;
    void RegisterEvent(Event& e);
    void RegisterEvent(Event& e, const GenICam::gcstring& name);
    void UnregisterEvent(Event& e);
    uint32_t DiscoverMaxPacketSize();

    // The device left (deviceGone) or the system was released: the camera is invalid for
    // good. Safe from any thread, including the camera's own stream thread.
    void Invalidate(bool deviceGone);

private:
    class EventForwarder;
    void RequireValid() const;
    void RequireInitialized() const;
    void EndLocked();
    // On a thread that Init, DeInit, EndAcquisition or Invalidate may wait for: this camera's
    // image delivery or its device-event delivery.
    bool OnCallbackThread() const;
    // Stops an acquisition the device may still run, before a new one starts.
    static void StopDeviceAcquisition(GenApi::INodeMap& map);
    // The DeviceAccessStatus entry value that is true now.
    int64_t AccessStatus(bool connected) const;
    void BuildDeviceMap();
    void CloseDevice();  // closes the device if this camera holds it
    std::size_t BufferCount();
    void BuildTLDevice();
    void BuildTLStream();

    const std::shared_ptr<ITransportDevice> device_;
    const DeviceInfo info_;

    AcquisitionMutex acquisitionMutex_;
    mutable std::mutex mutex_;             // the flags and the stream pointer
    std::atomic<bool> valid_{true};
    std::atomic<bool> initialized_{false};
    std::shared_ptr<Stream> stream_;

    // Node maps live as long as the camera once built.
    class DevicePort;
    std::unique_ptr<DevicePort> devicePort_;
    std::mutex mapMutex_;  // the building of the device map
    std::unique_ptr<GenApi::INodeMap> deviceMap_;
    std::shared_ptr<ChunkBinding> chunks_;  // the device map's chunk ports (Stream.h)
    std::mutex tlMutex_;
    std::unique_ptr<ITransportLayerMap> tlDeviceHooks_, tlStreamHooks_;  // the transport's registers
    std::unique_ptr<RegisterSpace> tlDeviceRegs_, tlStreamRegs_;
    std::unique_ptr<GenApi::INodeMap> tlDeviceMap_, tlStreamMap_;

    std::shared_ptr<std::atomic<int64_t>> handlingMode_ = std::make_shared<std::atomic<int64_t>>(0);
    std::shared_ptr<StreamStats> stats_ = std::make_shared<StreamStats>();
    std::shared_ptr<std::atomic<unsigned>> imagesInUse_ = std::make_shared<std::atomic<unsigned>>(0);
    std::shared_ptr<events::EventRegistry> events_;
    std::shared_ptr<EventForwarder> eventForwarder_;
};

}  // namespace Korvantis::detail
