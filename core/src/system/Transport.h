#pragma once
// The seam between the system and its transports. A transport offers interfaces; an
// interface reaches devices; a device has a register space (its port), a GenICam XML, a
// stream of payload buffers and a channel of device events. The types here carry what every
// transport has; what only one has (addresses, packets, action commands) stays behind the
// seam and reaches the application through the transport's part of the transport-layer maps.
// Behind it: the simulated transport (core/src/sim/) and GigE Vision (core/src/gige/).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "korvantis/GCString.h"
#include "korvantis/Image.h"
#include "korvantis/System.h"

namespace Korvantis::detail {

class RegisterSpace;

// A transport's own registers in one of the transport-layer node maps (a device's, its
// stream's, an interface's). The system fills and serves what every transport has and hands
// the map's register space here for the rest. Every call but Run holds the space's lock.
class ITransportLayerMap {
public:
    virtual ~ITransportLayerMap() = default;
    // Once, after the map's power-up values.
    virtual void Fill(RegisterSpace& regs) { (void)regs; }
    // Before a read of [address, address + length): volatile registers.
    virtual void Refresh(RegisterSpace& regs, uint64_t address, uint64_t length) {
        (void)regs, (void)address, (void)length;
    }
    // After a write at address: settings apply. May throw.
    virtual void Written(RegisterSpace& regs, uint64_t address) { (void)regs, (void)address; }
    // After a write at address, once the space's lock is released: commands that call out of
    // the space (the network, hot-plug handlers), which may read the map again. Takes the
    // space's lock itself to read and clear its registers. May throw.
    virtual void Run(RegisterSpace& regs, uint64_t address) { (void)regs, (void)address; }
    // Interface maps of transports whose devices take action commands: sends one, as the
    // map's own command does with the keys in its registers, and gives one result for each
    // device that accepted it. Without the space's lock. Elsewhere no device answers.
    virtual std::vector<ActionCommandResult> SendActionCommand(uint32_t deviceKey, uint32_t groupKey,
                                                               uint32_t groupMask, uint64_t actionTime) {
        (void)deviceKey, (void)groupKey, (void)groupMask, (void)actionTime;
        return {};
    }
};

// What discovery tells about a device, before it is opened: what every transport knows. What
// only one transport has (a GigE Vision device's addresses, where its XML lies) stays with it
// and reaches the application through that transport's part of the device's maps.
struct DeviceInfo {
    std::string id;            // unique on its interface, stable across resets
    std::string serialNumber;
    std::string vendorName;
    std::string modelName;
    std::string displayName;
    std::string userId;
    std::string version;
    std::string firmwareVersion;
    std::string driverVersion;
    uint64_t linkSpeed = 0;    // bytes per second
    bool open = false;         // opened by some application
};

// A buffer the transport fills with one frame's payload.
struct FrameBuffer {
    uint8_t* data = nullptr;
    std::size_t size = 0;
    void* token = nullptr;     // the stream's own bookkeeping
};

// The buffers of a stream's pool: how many, and the bytes of each (0: unknown).
struct BufferPoolInfo {
    std::size_t count = 0;
    std::size_t bufferSize = 0;
};

// Where a device's frames go while its stream is open. Called on the device's thread (Pool
// also from StartStream).
class IFrameSink {
public:
    virtual ~IFrameSink() = default;
    // The pool the frames go to, fixed for the sink's life: a transport may size its own
    // buffering by it.
    virtual BufferPoolInfo Pool() const { return {}; }
    // A buffer of at least payloadSize bytes for the frame about to start, or false when the
    // stream has none free (the frame is lost; the stream counts it).
    virtual bool BeginFrame(std::size_t payloadSize, FrameBuffer& buffer) = 0;
    // Packet transports: count frames the device sent of which nothing arrived (no buffer was
    // asked for them); each is a frame started and lost.
    virtual void FramesLost(uint64_t count) { (void)count; }
    // The frame is in the buffer; info describes it (its buffer fields are the sink's).
    virtual void CompleteFrame(const FrameBuffer& buffer, const StreamBufferInfo& info) = 0;
};

// Where a device's events go while a camera has it open.
class IDeviceEventSink {
public:
    virtual ~IDeviceEventSink() = default;
    virtual void OnDeviceEvent(uint64_t eventId, const GenICam::gcstring& name, const uint8_t* payload,
                               std::size_t payloadSize) = 0;
};

class ITransportDevice {
public:
    virtual ~ITransportDevice() = default;
    virtual DeviceInfo Info() const = 0;
    virtual bool IsConnected() const = 0;

    // Control access. Open fails with KORV_ERR_RESOURCE_IN_USE while another holder has it.
    virtual void Open(std::shared_ptr<IDeviceEventSink> events) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Open gave read access only (monitor mode).
    virtual bool IsReadOnly() const { return false; }
    // What another holder of the device leaves to this application: everything, reading
    // only (GigE Vision: another controller without exclusive access), or nothing. Asks the
    // device where it can tell.
    enum class HeldElsewhere { No, ReadableHere, Exclusively };
    virtual HeldElsewhere Holder() const { return IsOpen() ? HeldElsewhere::Exclusively : HeldElsewhere::No; }
    // The transport's part of the device's and of its stream's transport-layer node maps
    // (null: none). Each camera asks once; what it gets may outlive an Open.
    virtual std::unique_ptr<ITransportLayerMap> DeviceMap() { return nullptr; }
    virtual std::unique_ptr<ITransportLayerMap> StreamMap() { return nullptr; }

    // Register access: KORV_ERR_INVALID_ADDRESS outside the register space, KORV_ERR_IO
    // once the device is gone.
    virtual void ReadPort(uint64_t address, void* buffer, uint64_t length) = 0;
    virtual void WritePort(uint64_t address, const void* buffer, uint64_t length) = 0;

    // The GenICam XML that the device's bootstrap names.
    virtual std::string GenICamXml() const = 0;

    // Frames flow into sink from AcquisitionStart to AcquisitionStop while the stream is
    // open. StopStream returns once the sink is no longer called.
    virtual void StartStream(std::shared_ptr<IFrameSink> sink) = 0;
    virtual void StopStream() = 0;

    // The largest packet the link to the device carries, in bytes.
    virtual uint32_t DiscoverMaxPacketSize() = 0;
};

// Hot-plug notifications of a transport; called without any transport lock held, on the
// thread that plugged or unplugged the device.
class ITransportListener {
public:
    virtual ~ITransportListener() = default;
    virtual void OnDeviceArrival(const std::string& interfaceId, const std::string& deviceId) = 0;
    virtual void OnDeviceRemoval(const std::string& interfaceId, const std::string& deviceId) = 0;
    // Whether arrival handlers are registered: transports that must ask the network to see
    // devices arrive look for them in the background while this holds.
    virtual bool WantsArrivals() const { return false; }
};

struct InterfaceInfo {
    std::string id;
    std::string displayName;
};

class ITransportInterface {
public:
    virtual ~ITransportInterface() = default;
    virtual InterfaceInfo Info() const = 0;
    virtual std::vector<DeviceInfo> Devices() const = 0;
    // Looks for devices again where the transport has to ask the network; Devices() then
    // lists what it found. Bounded by the transport's discovery time-out.
    virtual void Refresh() {}
    // The system's first look, as it starts: like Refresh, but what it finds also serves the
    // update that follows soon after (an application's first GetCameras), so that a system
    // starts with one search of the network, not two.
    virtual void RefreshAtStart() { Refresh(); }
    // The device of that ID, or null when it is not (or no longer) there.
    virtual std::shared_ptr<ITransportDevice> Device(const std::string& deviceId) const = 0;
    // The transport's part of the interface's transport-layer node map (null: none): its
    // registers and commands, action commands among them. Refresh comes after the system's,
    // which has put each listed device's ID in its slot.
    virtual std::unique_ptr<ITransportLayerMap> InterfaceMap() { return nullptr; }
};

class ITransport {
public:
    virtual ~ITransport() = default;
    virtual std::vector<std::shared_ptr<ITransportInterface>> Interfaces() const = 0;
    virtual void AddListener(ITransportListener* listener) = 0;
    virtual void RemoveListener(ITransportListener* listener) = 0;
};

// The transports the system starts with.
std::vector<std::shared_ptr<ITransport>> BuiltInTransports();

}  // namespace Korvantis::detail
