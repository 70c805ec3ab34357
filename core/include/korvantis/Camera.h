#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "korvantis/BasePtr.h"
#include "korvantis/Config.h"
#include "korvantis/Events.h"
#include "korvantis/GCString.h"
#include "korvantis/Image.h"
#include "korvgenapi/Types.h"

namespace Korvantis {

namespace GenApi {
struct INodeMap;
}

// GetNextImage waits for ever with this time-out (any value of 2^40 ms or more does too).
inline constexpr uint64_t EVENT_TIMEOUT_INFINITE = 0xFFFFFFFFFFFFFFFFull;
// GetNextImage does not wait with this one: an image must be ready.
inline constexpr uint64_t EVENT_TIMEOUT_NONE = 0;

// A camera: one device reached through an interface.
//
// States. A camera is valid from its arrival until its device leaves (unplugged, reset, or
// the system released); an invalid camera stays invalid, and every operation below except
// IsValid, IsInitialized, IsStreaming and GetUniqueID then fails with KORV_ERR_NOT_AVAILABLE
// (-1014). Init opens the device for this application (KORV_ERR_RESOURCE_IN_USE, -1004,
// while another camera object holds it) and builds its node map; DeInit ends acquisition if
// it runs and closes the device. Init and DeInit may be repeated; the node maps stay the
// same objects for the camera's whole life.
//
// What needs an initialised camera (KORV_ERR_NOT_INITIALIZED, -1002, otherwise): the
// device node map, ReadPort/WritePort, BeginAcquisition, EndAcquisition and GetNextImage.
// Handles into the device node map reach the device only while this camera holds it open:
// after DeInit their access mode reads NA and the map's port fails with
// KORV_ERR_NOT_INITIALIZED, once the camera is invalid with KORV_ERR_NOT_AVAILABLE, so a
// handle kept too long never drives a device that another camera object has opened since.
// The transport-layer node maps (device and stream), GetUniqueID, GetGuiXml, GetAccessMode
// and DiscoverMaxPacketSize need no Init.
//
// Acquisition. BeginAcquisition locks the payload features (TLParamsLocked = 1), allocates
// the stream's buffer pool (StreamBufferCountResult buffers of PayloadSize bytes) and
// executes AcquisitionStart; a PayloadSize beyond the bound KORVANTIS_MAX_PAYLOAD_SIZE sets
// (bytes, default 1 GiB) is the device's error and fails it with KORV_ERR_RESOURCE_EXHAUSTED
// before anything is reserved; EndAcquisition executes AcquisitionStop, stops the stream,
// drops images not yet retrieved and unlocks. Images already retrieved stay valid until
// released. A second BeginAcquisition fails with KORV_ERR_RESOURCE_IN_USE; EndAcquisition
// without acquisition with KORV_ERR_NOT_INITIALIZED. Both are safe from several threads,
// and from a release of the system or a removal of the device on another thread: those wait
// for a BeginAcquisition under way and then end what it started, so no acquisition outlives
// its camera. Frames still waiting when the acquisition ends count as lost.
//
// Calls from callbacks. Init, DeInit, BeginAcquisition and EndAcquisition fail at once with
// KORV_ERR_BUSY, changing nothing, where they would wait for themselves: from a callback that
// runs inside one of them on the same camera (a node callback of TLParamsLocked,
// AcquisitionStart or AcquisitionStop that the call fires, a log receiver for a line it
// logs), and from the camera's image or device-event handler (or a node callback on its
// delivery or message thread) while another thread ends or deinitialises the camera and so
// waits for that handler. The camera's end by a release of the system fails the same way
// from the first kind of callback. Otherwise a handler may end or deinitialise its camera.
//
// Images are handed out without copying: a retrieved image is the stream buffer itself
// until Release (or its last ImagePtr goes). The stream has only its pool: an application
// that keeps every buffer starves it, and new frames are then lost (StreamLostFrameCount)
// as on a real transport layer. The buffer handling mode (StreamBufferHandlingMode) says
// which buffer a new frame fills and which one GetNextImage returns:
//   OldestFirst           frames queue in order; with no free buffer a new frame is lost
//   OldestFirstOverwrite  frames queue in order; with no free buffer the oldest queued one
//                         is overwritten (and counted lost)
//   NewestOnly            only the newest frame waits; older waiting frames are dropped
//   NewestFirst           the newest waiting frame comes first; with no free buffer the
//                         oldest waiting one is overwritten
//
// Image events: while image event handlers are registered, completed images go to them,
// on the stream's delivery thread, instead of to GetNextImage. A handler may keep the
// ImagePtr (the buffer then stays out of the pool until released). Device events
// (EventExposureEnd, EventTest, ...) are delivered when their EventNotification is On, on the
// device's message-channel thread (GigE Vision) or the simulated camera's frame thread.
class KORVANTIS_API ICameraBase {
public:
    virtual ~ICameraBase();

    virtual void Init() = 0;
    virtual void DeInit() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsStreaming() const = 0;

    virtual GenApi::INodeMap& GetNodeMap() const = 0;
    virtual GenApi::INodeMap& GetTLDeviceNodeMap() const = 0;
    virtual GenApi::INodeMap& GetTLStreamNodeMap() const = 0;

    // RW while this camera has the device open or nobody does, RO while another holder has
    // it, NA once the camera is invalid (GenApi::EAccessMode numbering: NI 0, NA 1, WO 2,
    // RO 3, RW 4).
    virtual GenApi::EAccessMode GetAccessMode() const = 0;

    // Raw register access (little-endian registers). length bytes at address; a range
    // outside the register space fails with KORV_ERR_INVALID_ADDRESS (-1015), a null buffer
    // with KORV_ERR_INVALID_PARAMETER (-1009); length 0 does nothing. Writes have the
    // effect that the register has (a command register executes).
    virtual void ReadPort(uint64_t address, void* buffer, size_t length) = 0;
    virtual void WritePort(uint64_t address, const void* buffer, size_t length) = 0;

    virtual void BeginAcquisition() = 0;
    virtual void EndAcquisition() = 0;

    // The next image of the stream. grabTimeout in milliseconds; EVENT_TIMEOUT_INFINITE
    // waits for ever; a time-out fails with KORV_ERR_TIMEOUT (-1011), an acquisition ended
    // (or a device that left) while waiting with KORV_ERR_ABORT (-1012). streamIndex: the
    // camera has one stream, 0; others fail with KORV_ERR_INVALID_INDEX.
    virtual ImagePtr GetNextImage(uint64_t grabTimeout = EVENT_TIMEOUT_INFINITE, uint64_t streamIndex = 0) = 0;

    // Images retrieved and not yet released.
    virtual unsigned int GetNumImagesInUse() = 0;
    virtual unsigned int GetNumDataStreams() = 0;

    // The transport's ID of the device (TL DeviceID); unique and stable across resets.
    virtual GenICam::gcstring GetUniqueID() = 0;
    // The device's GenICam XML, as its bootstrap names it.
    virtual GenICam::gcstring GetGuiXml() const = 0;

    // Device and image events (rules of Events.h). With an event name, a device event
    // handler receives only the device events of that name; a name that the camera's node
    // map lacks (a typo, or empty) fails with KORV_ERR_INVALID_PARAMETER (-1009).
    virtual void RegisterEvent(Event& eventHandler) = 0;
    virtual void RegisterEvent(Event& eventHandler, const GenICam::gcstring& eventName) = 0;
    virtual void UnregisterEvent(Event& eventHandler) = 0;

    // The largest packet size the link carries, in bytes (also stored in the TL device's
    // GevDeviceMaximumPacketSize).
    virtual uint32_t DiscoverMaxPacketSize() = 0;

protected:
    ICameraBase() = default;
    ICameraBase(const ICameraBase&) = delete;
    ICameraBase& operator=(const ICameraBase&) = delete;
};

namespace detail {
class CameraImpl;
}

class KORVANTIS_API Camera final : public ICameraBase {
public:
    explicit Camera(std::shared_ptr<detail::CameraImpl> impl);
    ~Camera() override;

    void Init() override;
    void DeInit() override;
    bool IsInitialized() const override;
    bool IsValid() const override;
    bool IsStreaming() const override;
    GenApi::INodeMap& GetNodeMap() const override;
    GenApi::INodeMap& GetTLDeviceNodeMap() const override;
    GenApi::INodeMap& GetTLStreamNodeMap() const override;
    GenApi::EAccessMode GetAccessMode() const override;
    void ReadPort(uint64_t address, void* buffer, size_t length) override;
    void WritePort(uint64_t address, const void* buffer, size_t length) override;
    void BeginAcquisition() override;
    void EndAcquisition() override;
    ImagePtr GetNextImage(uint64_t grabTimeout = EVENT_TIMEOUT_INFINITE, uint64_t streamIndex = 0) override;
    unsigned int GetNumImagesInUse() override;
    unsigned int GetNumDataStreams() override;
    GenICam::gcstring GetUniqueID() override;
    GenICam::gcstring GetGuiXml() const override;
    void RegisterEvent(Event& eventHandler) override;
    void RegisterEvent(Event& eventHandler, const GenICam::gcstring& eventName) override;
    void UnregisterEvent(Event& eventHandler) override;
    uint32_t DiscoverMaxPacketSize() override;

    detail::CameraImpl& impl() const noexcept { return *impl_; }

private:
    std::shared_ptr<detail::CameraImpl> impl_;
};

using CameraPtr = BasePtr<Camera>;

}  // namespace Korvantis
