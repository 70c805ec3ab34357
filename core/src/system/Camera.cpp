/*
 * Opens a camera through its transport device, offers its registers as node maps and runs its
 * image acquisition. Camera forwards its calls to a shared CameraImpl, whose Init, DeInit,
 * BeginAcquisition and EndAcquisition exclude one another through an AcquisitionMutex::Hold. Init
 * opens the device and builds its node map once; BeginAcquisition then sizes the buffers, starts
 * the stream and only last the device, and EndAcquisition and DeInit undo this in reverse.
 * GetNextImage stays outside that exclusion: it copies the stream pointer under mutex_ and waits
 * on the copy. Device events pass through EventForwarder, first into the node map and then to the
 * registered handlers. The transport-layer maps work on in-memory registers that hooks refresh
 * when they are read.
 */
#include "korvantis/Camera.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/EmbeddedFiles.h"
#include "genapi/EventPorts.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"
#include "korvgenapi/GenApi.h"
#include "system/CameraImpl.h"

namespace Korvantis {

namespace detail {

namespace {

// Entry values of TLStream.xml / TLDevice.xml.
constexpr int64_t kBufferCountManual = 0;
constexpr int64_t kAccessReadWrite = 1, kAccessReadOnly = 2, kAccessNoAccess = 3, kAccessBusy = 4,
                  kAccessOpenReadWrite = 5, kAccessOpenReadOnly = 6;

std::shared_ptr<const RegisterLayout> TLLayout(const char* xml, const char* defaults) {
    return RegisterLayout::Parse(EmbeddedFileText(xml), EmbeddedFileText(defaults));
}

// The map is connected to target by raw pointer, so the register space or port passed in has to
// outlive the map returned.
std::unique_ptr<GenApi::INodeMap> LoadMap(const char* file, const char* port, GenApi::IPort* target) {
    auto map = GenApi::CNodeMapFactory::FromXml(EmbeddedFileText(file), port);
    map->Connect(target, port);
    return map;
}

// The largest PayloadSize a camera's stream buffers are made for (KORVANTIS_MAX_PAYLOAD_SIZE,
// bytes): the device's word, so bounded before its buffers are reserved.
constexpr uint64_t kDefaultMaxPayloadSize = uint64_t(1) << 30;

// Unset or unusable text gives the default of 1073741824 bytes. "64k" stops the parse at 'k' and
// an empty value parses nothing, so both fall back with a warning; "1048576" is taken as it
// stands.
uint64_t MaxPayloadSize() {
    const char* text = std::getenv("KORVANTIS_MAX_PAYLOAD_SIZE");
    if (!text) return kDefaultMaxPayloadSize;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    const unsigned long long bytes = std::strtoull(text, &end, 10);
    // A leading minus sign is tested separately because strtoull accepts it and wraps: "-1" would
    // otherwise become the largest 64-bit number and lift the limit.
    if (end == text || *end != '\0' || errno || bytes == 0 || text[0] == '-') {
        Log::Write(LOG_LEVEL_WARN, std::string("KORVANTIS_MAX_PAYLOAD_SIZE: not a number of bytes: ") + text);
        return kDefaultMaxPayloadSize;
    }
    return bytes;
}

// The camera whose device event this thread delivers now (to the node map, then the handlers).
thread_local const events::EventRegistry* tDeviceEventsOf = nullptr;

}  // namespace

// Waits until the mutex is free, then records this thread as owner. The two cases that would
// deadlock are only noted under the lock and thrown after it. Because the throw leaves the
// constructor, ~Hold does not run, so a refused call does not release the real holder's mutex.
AcquisitionMutex::Hold::Hold(AcquisitionMutex& m, bool fromCallbackThread, const char* call, const std::string& serial)
    : mutex_(m) {
    const std::thread::id self = std::this_thread::get_id();
    bool mine, waitedFor;
    {
        std::unique_lock lock(m.mutex_);
        mine = m.owner_ == self;
        // An ordinary thread wakes only for a free mutex. A callback thread also wakes once the
        // holder announces that it is joining, since the holder is then waiting for this very
        // callback to return.
        if (!mine) m.cv_.wait(lock, [&] { return m.owner_ == std::thread::id() || (fromCallbackThread && m.joining_); });
        waitedFor = !mine && m.owner_ != std::thread::id();
        // Ownership is taken under the same lock as the test above, so two waiters woken together
        // cannot both get it.
        if (!mine && !waitedFor) m.owner_ = self;
    }
    // Thrown without the lock: the failure is logged, and a log callback may call in again.
    if (mine)
        KORV_THROW(KORV_ERR_BUSY, std::string(call) + " of camera " + serial +
                                      " is not allowed from inside a callback that runs within Init, DeInit, "
                                      "BeginAcquisition or EndAcquisition of that camera");
    if (waitedFor)
        KORV_THROW(KORV_ERR_BUSY, std::string(call) + " of camera " + serial +
                                      " is not allowed from inside its image or device-event callback while another "
                                      "thread ends its acquisition or closes it: that thread waits for the callback");
}

// joining_ is cleared together with the owner; left set, it would make callback threads fail at
// once against the next holder, which is not waiting for them yet.
void AcquisitionMutex::Unlock() {
    {
        std::lock_guard lock(mutex_);
        owner_ = std::thread::id();
        joining_ = false;
    }
    cv_.notify_all();
}

// Turns callback threads that are already waiting into KORV_ERR_BUSY failures, and later ones too,
// until the holder unlocks. It has to be called before the blocking stop or close, not after it.
void AcquisitionMutex::Joining() {
    {
        std::lock_guard lock(mutex_);
        // A caller that is not the owner changes nothing. Invalidate relies on this when it runs
        // inside an image handler, where it takes no Hold.
        if (owner_ != std::this_thread::get_id()) return;
        joining_ = true;
    }
    // Waiters have different wake conditions, so waking just one could pick an ordinary thread
    // that goes back to sleep while the callback thread stays blocked.
    cv_.notify_all();
}

// The device node map's port: the device's register space through the transport, open to
// this camera only while it holds the device. A node handle kept past DeInit, or past the
// system that made the camera, must not drive a device that another holder may have opened.
class CameraImpl::DevicePort final : public GenApi::IPort {
public:
    explicit DevicePort(const CameraImpl& camera) : camera_(camera) {}
    GenApi::EAccessMode GetAccessMode() const override {
        // Before Init and after DeInit the port reports NA, so nodes that depend on it are neither
        // readable nor writable although the map itself still exists.
        if (!camera_.initialized_ || !camera_.device_->IsConnected()) return GenApi::NA;
        return camera_.device_->IsReadOnly() ? GenApi::RO : GenApi::RW;
    }
    void Read(void* buffer, int64_t address, int64_t length) override {
        RequireHeld();
        camera_.device_->ReadPort(uint64_t(address), buffer, uint64_t(length));
    }
    void Write(const void* buffer, int64_t address, int64_t length) override {
        RequireHeld();
        camera_.device_->WritePort(uint64_t(address), buffer, uint64_t(length));
    }

private:
    void RequireHeld() const {
        // Tests initialized_ alone on the normal path. Invalidate clears valid_ first and
        // afterwards still executes AcquisitionStop through this port, which a test of valid_ here
        // would refuse. RequireInitialized is called just to choose the right error.
        if (!camera_.initialized_) camera_.RequireInitialized();
    }
    const CameraImpl& camera_;
};

// Device events of the transport, to the camera's registrations.
class CameraImpl::EventForwarder final : public IDeviceEventSink {
public:
    explicit EventForwarder(std::shared_ptr<events::EventRegistry> registry) : registry_(std::move(registry)) {}
    // The device node map once built: its event ports take each event's data before the
    // handlers run, so that they read the event's features.
    void SetMap(GenApi::INodeMap* map) { map_ = map; }
    // An event the transport does not name goes by the name of its event port in the map.
    void OnDeviceEvent(uint64_t id, const GenICam::gcstring& name, const uint8_t* payload, std::size_t size) override {
        // The previous mark is kept and put back on every way out, exceptions included, so a
        // nested delivery does not erase the outer one and the thread does not go on counting as a
        // callback thread afterwards.
        const events::EventRegistry* outer = tDeviceEventsOf;
        tDeviceEventsOf = registry_.get();
        struct Restore {
            const events::EventRegistry* outer;
            ~Restore() { tDeviceEventsOf = outer; }
        } restore{outer};
        GenApi::INodeMap* map = map_.load();
        if (map) {
            try {
                // A failure here is logged and not passed on: the handlers below still get the
                // event, though the map's event features may then not show its data.
                GenApi::CEventAdapter(map).DeliverEvent(id, payload, int64_t(size));
            } catch (const Exception& e) {
                Log::Write(LOG_LEVEL_WARN, std::string("Event data not delivered to the node map: ") + e.GetErrorMessage());
            }
        }
        // Without a map there is nothing to look a name up in, so the event goes out under the
        // name it came with, even an empty one.
        if (!name.empty() || !map) return registry_->DeliverDeviceEvent(id, name, payload, size);
        registry_->DeliverDeviceEvent(id, GenApi::detail::EventNameOf(*map, id).c_str(), payload, size);
    }

private:
    std::shared_ptr<events::EventRegistry> registry_;
    std::atomic<GenApi::INodeMap*> map_{nullptr};
};

CameraImpl::CameraImpl(std::shared_ptr<ITransportDevice> device, DeviceInfo info)
    : device_(std::move(device)), info_(std::move(info)),
      events_(std::make_shared<events::EventRegistry>(events::kDevice | events::kImage)),
      eventForwarder_(std::make_shared<EventForwarder>(events_)) {}

// A destructor must not throw, so failures of the final stop and close are swallowed. Invalidate
// does nothing if the camera was already ended.
CameraImpl::~CameraImpl() {
    try {
        Invalidate(false);
    } catch (...) {
    }
    // Images still out must not reach the map once it is gone.
    if (chunks_) chunks_->Close();
}

void CameraImpl::RequireValid() const {
    if (!valid_) KORV_THROW(KORV_ERR_NOT_AVAILABLE, "The camera " + info_.serialNumber + " is no longer valid");
}

// Validity is checked first, so a camera that is gone reports KORV_ERR_NOT_AVAILABLE and not the
// milder error that suggests calling Init.
void CameraImpl::RequireInitialized() const {
    RequireValid();
    if (!initialized_) KORV_THROW(KORV_ERR_NOT_INITIALIZED, "The camera " + info_.serialNumber + " is not initialized");
}

// Registries are compared by address, and each CameraImpl creates its own, so a device-event
// callback of one camera does not count as a callback thread of another.
bool CameraImpl::OnCallbackThread() const {
    return Stream::InImageHandlerOf(*events_) || tDeviceEventsOf == events_.get();
}

bool CameraImpl::IsInitialized() const { return initialized_; }
bool CameraImpl::IsValid() const { return valid_; }
// stream_ is set only once AcquisitionStart has succeeded, so this is still false while
// BeginAcquisition is at work.
bool CameraImpl::IsStreaming() const {
    std::lock_guard lock(mutex_);
    return stream_ != nullptr;
}

// A second Init of an open camera does nothing. If building the map fails, the device is closed
// again, so a later Init starts from the same state as this one.
void CameraImpl::Init() {
    AcquisitionMutex::Hold acq(acquisitionMutex_, OnCallbackThread(), "Init", info_.serialNumber);
    RequireValid();
    if (initialized_) return;
    TLDeviceNodeMap();  // the transport takes its settings from it before Open
    device_->Open(eventForwarder_);
    try {
        BuildDeviceMap();
    } catch (...) {
        device_->Close();
        throw;
    }
    // Set only after the open and the map have both succeeded; until then the device port refuses
    // access.
    initialized_ = true;
    deviceMap_->InvalidateNodes();  // access modes follow the hold on the device
}

// Has a mutex of its own because RegisterEvent with a name can get here without the acquisition
// mutex, at the same time as Init. The map is built once and kept across DeInit, so node pointers
// stay usable through later sessions.
void CameraImpl::BuildDeviceMap() {
    std::lock_guard lock(mapMutex_);
    if (deviceMap_) return;
    devicePort_ = std::make_unique<DevicePort>(*this);
    auto map = GenApi::CNodeMapFactory::FromXml(device_->GenICamXml(), "Device");
    map->Connect(devicePort_.get(), "Device");
    // Stored only when parsed and connected. If the XML cannot be loaded, deviceMap_ stays null
    // and the next call tries again.
    deviceMap_ = std::move(map);
    chunks_ = std::make_shared<ChunkBinding>(deviceMap_.get());
    eventForwarder_->SetMap(deviceMap_.get());
}

void CameraImpl::DeInit() {
    AcquisitionMutex::Hold acq(acquisitionMutex_, OnCallbackThread(), "DeInit", info_.serialNumber);
    if (!initialized_) return;
    bool streaming;
    {
        std::lock_guard lock(mutex_);
        streaming = stream_ != nullptr;
    }
    // The stream ends before the device closes, because AcquisitionStop goes through the device
    // port, which works only while initialized_ is set.
    if (streaming) EndLocked();
    CloseDevice();
}

void CameraImpl::CloseDevice() {
    // The exchange lets just one caller go on to close the device, and it shuts the device port
    // before the close begins.
    if (!initialized_.exchange(false)) return;
    acquisitionMutex_.Joining();  // closing joins the device's message thread
    device_->Close();
    // Drops what the nodes have cached, access modes included, so they are worked out again from a
    // port that now reports NA.
    if (deviceMap_) deviceMap_->InvalidateNodes();
}

GenApi::INodeMap& CameraImpl::NodeMap() const {
    RequireInitialized();
    return *deviceMap_;
}

// An initialized camera reports the mode in which it holds the device. Otherwise the answer
// depends on whether the device is open already: RO if it is, RW if not.
GenApi::EAccessMode CameraImpl::AccessMode() const {
    if (!valid_ || !device_->IsConnected()) return GenApi::NA;
    if (initialized_) return device_->IsReadOnly() ? GenApi::RO : GenApi::RW;
    return device_->IsOpen() ? GenApi::RO : GenApi::RW;
}

void CameraImpl::ReadPort(uint64_t address, void* buffer, size_t length) {
    RequireInitialized();
    device_->ReadPort(address, buffer, length);
}

// Goes straight to the device and past the node map, so nothing here invalidates a value the map
// has cached for the same address.
void CameraImpl::WritePort(uint64_t address, const void* buffer, size_t length) {
    RequireInitialized();
    device_->WritePort(address, buffer, length);
}

std::string CameraImpl::GuiXml() const {
    RequireValid();
    return device_->GenICamXml();
}

void CameraImpl::RegisterEvent(Event& e) {
    RequireValid();
    events_->Add(e);
}

void CameraImpl::RegisterEvent(Event& e, const GenICam::gcstring& name) {
    // The device's events are named as its node map names them; the map is built (it
    // reaches the device only once the camera holds it) if Init has not built it yet.
    RequireValid();
    BuildDeviceMap();
    if (name.empty() || !deviceMap_->GetNode(name))
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "The camera " + info_.serialNumber + " has no event '" + name.str() + "'");
    events_->Add(e, name);
}

// Does not ask for a valid camera, so handlers can still be removed after the device has left.
void CameraImpl::UnregisterEvent(Event& e) {
    events_->Remove(e);
}

uint32_t CameraImpl::DiscoverMaxPacketSize() {
    RequireValid();
    TLDeviceNodeMap();  // the transport's part of it shows the size found
    return device_->DiscoverMaxPacketSize();
}

// ---- acquisition ---------------------------------------------------------------------------

std::size_t CameraImpl::BufferCount() {
    // Called for its effect: it builds tlStreamRegs_, which the next line uses, if nobody has
    // asked for the map yet.
    TLStreamNodeMap();
    auto lock = tlStreamRegs_->Lock();
    if (tlStreamRegs_->GetInt("StreamBufferCountModeReg") == kBufferCountManual)
        return std::size_t(std::max<int64_t>(1, tlStreamRegs_->GetInt("StreamBufferCountManualReg")));
    // Auto: half a second of frames, 3 to 64 buffers.
    double rate = 30.0;
    // The frame rate is read through the device's node map, so the stream registers are not kept
    // locked during that access.
    lock.unlock();
    try {
        rate = GenApi::CFloatPtr(deviceMap_->GetNode("AcquisitionResultingFrameRate"))->GetValue();
    } catch (const Exception&) {
    }
    // 30 frames per second give 15 buffers; 4 give 2, raised to 3; 200 give 100, cut to 64. If the
    // rate cannot be read, the 30 set above stands.
    return std::size_t(std::clamp(std::ceil(rate / 2.0), 3.0, 64.0));
}

// Does its best and no more: a missing or unwritable command is passed over and a failed one only
// logged, because the device may well have nothing to stop.
void CameraImpl::StopDeviceAcquisition(GenApi::INodeMap& map) {
    GenApi::CCommandPtr stop = map.GetNode("AcquisitionStop");
    if (!stop || !GenApi::IsWritable(stop)) return;
    try {
        stop->Execute();
    } catch (const Exception& e) {
        Log::Write(LOG_LEVEL_DEBUG, std::string("AcquisitionStop before the start failed: ") + e.GetErrorMessage());
    }
}

void CameraImpl::BeginAcquisition() {
    const uint64_t limit = MaxPayloadSize();  // may log: read before the lock a log callback could need
    AcquisitionMutex::Hold acq(acquisitionMutex_, OnCallbackThread(), "BeginAcquisition", info_.serialNumber);
    RequireInitialized();
    {
        std::lock_guard lock(mutex_);
        if (stream_) KORV_THROW(KORV_ERR_RESOURCE_IN_USE, "The acquisition of camera " + info_.serialNumber + " runs already");
    }
    // A monitor watches another application's stream: it may not redirect it.
    if (device_->IsReadOnly())
        KORV_THROW(KORV_ERR_ACCESS_DENIED, "The camera " + info_.serialNumber + " is open for monitoring only");
    GenApi::INodeMap& map = *deviceMap_;
    const std::size_t count = BufferCount();
    GenApi::CIntegerPtr locked = map.GetNode("TLParamsLocked");
    // Set before PayloadSize is read, so that the parameters the device locks with it cannot
    // change the size once the buffers have been made for it.
    locked->SetValue(1);
    std::shared_ptr<Stream> stream;
    try {
        const int64_t claimed = GenApi::CIntegerPtr(map.GetNode("PayloadSize"))->GetValue();
        // Negative values need their own test: cast to unsigned, -1 is 18446744073709551615, which
        // a limit set that high would let through.
        if (claimed < 0 || uint64_t(claimed) > limit)
            KORV_THROW(KORV_ERR_RESOURCE_EXHAUSTED, "The camera " + info_.serialNumber + " reports a PayloadSize of " +
                                                        std::to_string(claimed) + " bytes, more than the " + std::to_string(limit) +
                                                        " bytes a stream buffer may have (KORVANTIS_MAX_PAYLOAD_SIZE)");
        const auto payload = std::size_t(claimed);
        stats_->Reset();
        stream = std::make_shared<Stream>(count, payload, handlingMode_, stats_, imagesInUse_, events_);
        {
            auto lock = tlStreamRegs_->Lock();
            tlStreamRegs_->SetInt("StreamBufferCountResultReg", int64_t(count));
        }
        stream->SetChunkBinding(chunks_);
        // The device may still run an acquisition of an earlier session (one that was lost, or
        // another application's that ended without stopping it): stop it before the stream
        // channel points at this receiver, so that AcquisitionStart starts afresh.
        StopDeviceAcquisition(map);
        // The receiver is started before the device is told to send, so the first frames already
        // have somewhere to go.
        device_->StartStream(stream);
        stats_->grabbing = true;
        GenApi::CCommandPtr(map.GetNode("AcquisitionStart"))->Execute();
    } catch (...) {
        stats_->grabbing = false;
        if (stream) {
            // Announced before the stop, since an image handler that is calling into the camera at
            // this moment would otherwise wait for a mutex that this thread does not release.
            acquisitionMutex_.Joining();
            device_->StopStream();
            stream->Abort();
        }
        try {
            locked->SetValue(0);
        } catch (...) {
        }
        throw;
    }
    // Published last: until here GetNextImage reports that the acquisition is not started, and a
    // failed start leaves stream_ empty.
    std::lock_guard lock(mutex_);
    stream_ = std::move(stream);
}

void CameraImpl::EndAcquisition() {
    AcquisitionMutex::Hold acq(acquisitionMutex_, OnCallbackThread(), "EndAcquisition", info_.serialNumber);
    RequireInitialized();
    {
        std::lock_guard lock(mutex_);
        if (!stream_) KORV_THROW(KORV_ERR_NOT_INITIALIZED, "The acquisition of camera " + info_.serialNumber + " is not started");
    }
    EndLocked();
}

// The caller holds the acquisition mutex, not mutex_, which is taken here just for the swap. From
// the swap on, new GetNextImage calls fail, while those already waiting keep the stream alive
// through their own pointer.
void CameraImpl::EndLocked() {
    std::shared_ptr<Stream> stream;
    {
        std::lock_guard lock(mutex_);
        stream.swap(stream_);
    }
    if (!stream) return;
    acquisitionMutex_.Joining();  // the stream's end joins its delivery thread
    // Each device command may fail, for instance when the connection is lost. The error is logged
    // and the teardown goes on, so the local stream is ended in any case.
    try {
        GenApi::CCommandPtr(deviceMap_->GetNode("AcquisitionStop"))->Execute();
    } catch (const Exception& e) {
        Log::Write(LOG_LEVEL_WARN, std::string("AcquisitionStop failed: ") + e.GetErrorMessage());
    }
    device_->StopStream();
    stream->Abort();
    stats_->grabbing = false;
    try {
        GenApi::CIntegerPtr(deviceMap_->GetNode("TLParamsLocked"))->SetValue(0);
    } catch (const Exception& e) {
        Log::Write(LOG_LEVEL_WARN, std::string("Unlocking the transport parameters failed: ") + e.GetErrorMessage());
    }
}

ImagePtr CameraImpl::GetNextImage(uint64_t timeout, uint64_t streamIndex) {
    if (streamIndex != 0) KORV_THROW(KORV_ERR_INVALID_INDEX, "The camera has one stream, 0");
    std::shared_ptr<Stream> stream;
    {
        // Held only to copy the pointer. Waiting for an image under it would block EndLocked,
        // which needs the same mutex to take the stream away.
        std::lock_guard lock(mutex_);
        RequireInitialized();
        stream = stream_;
    }
    if (!stream) KORV_THROW(KORV_ERR_NOT_INITIALIZED, "The acquisition of camera " + info_.serialNumber + " is not started");
    return stream->Next(timeout);
}

void CameraImpl::Invalidate(bool deviceGone) {
    // Serialised with Init, DeInit and Begin/EndAcquisition, so that none of them finishes
    // on a camera this call has ended. An image handler of this camera runs on the stream
    // thread that EndAcquisition may be waiting for while it holds the lock; from there the
    // camera cannot be inside BeginAcquisition, and waiting for the lock would never end.
    std::optional<AcquisitionMutex::Hold> acq;
    if (!Stream::InImageHandlerOf(*events_)) acq.emplace(acquisitionMutex_, OnCallbackThread(), "The release", info_.serialNumber);
    // The first caller does the work and later ones return here, so a device removal followed by
    // the destructor ends the camera once.
    if (!valid_.exchange(false)) return;
    acquisitionMutex_.Joining();
    std::shared_ptr<Stream> stream;
    {
        std::lock_guard lock(mutex_);
        stream.swap(stream_);
    }
    stats_->grabbing = false;
    // With the device gone there is nobody to send a stop to, so only the local stream is aborted.
    // Otherwise the stop has to come before CloseDevice, which shuts the port it goes through.
    if (!deviceGone && stream) {
        try {  // the device stays: stop its acquisition before closing it
            if (deviceMap_) GenApi::CCommandPtr(deviceMap_->GetNode("AcquisitionStop"))->Execute();
        } catch (...) {
        }
        device_->StopStream();
    }
    if (stream) stream->Abort();
    CloseDevice();
}

// ---- transport-layer node maps -------------------------------------------------------------

GenApi::INodeMap& CameraImpl::TLDeviceNodeMap() {
    // Neither this map nor the stream map needs Init. Each is built on first use under tlMutex_
    // and then kept, so the reference returned holds for the camera's lifetime.
    std::lock_guard lock(tlMutex_);
    if (!tlDeviceMap_) BuildTLDevice();
    return *tlDeviceMap_;
}

GenApi::INodeMap& CameraImpl::TLStreamNodeMap() {
    std::lock_guard lock(tlMutex_);
    if (!tlStreamMap_) BuildTLStream();
    return *tlStreamMap_;
}

// The order decides: a lost or invalid camera is NoAccess whatever else holds, then this camera's
// own hold counts, and only a camera that is not open here asks who else has the device.
int64_t CameraImpl::AccessStatus(bool connected) const {
    if (!valid_ || !connected) return kAccessNoAccess;
    if (initialized_) return device_->IsReadOnly() ? kAccessOpenReadOnly : kAccessOpenReadWrite;
    // Asked of the device when read: another application may have taken it since discovery.
    switch (device_->Holder()) {
        case ITransportDevice::HeldElsewhere::No: return kAccessReadWrite;
        case ITransportDevice::HeldElsewhere::ReadableHere: return kAccessReadOnly;
        case ITransportDevice::HeldElsewhere::Exclusively: break;
    }
    return kAccessBusy;
}

void CameraImpl::BuildTLDevice() {
    tlDeviceHooks_ = device_->DeviceMap();
    auto regs = std::make_unique<RegisterSpace>(TLLayout("TLDevice.xml", "TLDeviceDefaults.xml"), 0x10000);
    {
        auto lock = regs->Lock();
        // Defaults go in first, then the discovered identity, then the transport's own values,
        // each able to overwrite the one before.
        regs->LoadDefaults();
        regs->SetString("DeviceID", info_.id);
        regs->SetString("DeviceSerialNumber", info_.serialNumber);
        regs->SetString("DeviceVendorName", info_.vendorName);
        regs->SetString("DeviceModelName", info_.modelName);
        regs->SetString("DeviceDisplayName", info_.displayName);
        regs->SetString("DeviceVersion", info_.version);
        regs->SetString("DeviceUserID", info_.userId);
        regs->SetString("DeviceDriverVersion", info_.driverVersion);
        regs->SetString("DeviceInstanceId", info_.id);
        regs->SetInt("DeviceLinkSpeedReg", int64_t(info_.linkSpeed));
        if (tlDeviceHooks_) tlDeviceHooks_->Fill(*regs);
    }
    // The hooks keep this raw pointer. It stays good when regs is moved into the member below,
    // because the move hands over ownership and leaves the object where it is.
    RegisterSpace* r = regs.get();
    regs->beforeRead = [this, r](uint64_t address, uint64_t length) {
        const bool connected = device_->IsConnected();
        const DeviceInfo now = connected ? device_->Info() : info_;
        r->SetString("DeviceUserID", now.userId);
        const auto& access = r->Layout().Get("DeviceAccessStatusReg");
        // Overlap test, so the device is asked for its holder only when the read touches this
        // register. With the register at 0x100, 4 bytes long, a 4-byte read at 0xFC ends just
        // before it and is skipped; an 8-byte read there overlaps.
        if (address < access.address + access.length && access.address < address + length)
            r->SetInt(access, AccessStatus(connected));
        if (tlDeviceHooks_) tlDeviceHooks_->Refresh(*r, address, length);
    };
    regs->afterWrite = [this, r](uint64_t address, uint64_t) {
        if (tlDeviceHooks_) tlDeviceHooks_->Written(*r, address);
    };
    regs->afterUnlock = [this, r](uint64_t address, uint64_t) {
        // Requires a valid camera, unlike the two hooks above: registers of an ended camera can
        // still be read and written, but start no transport action.
        if (tlDeviceHooks_ && valid_) tlDeviceHooks_->Run(*r, address);
    };
    // If loading throws, the map pointer stays null and the next call builds everything afresh.
    tlDeviceMap_ = LoadMap("TLDevice.xml", "TLDevice", regs.get());
    tlDeviceRegs_ = std::move(regs);
}

void CameraImpl::BuildTLStream() {
    tlStreamHooks_ = device_->StreamMap();
    auto regs = std::make_unique<RegisterSpace>(TLLayout("TLStream.xml", "TLStreamDefaults.xml"), 0x10000);
    {
        auto lock = regs->Lock();
        regs->LoadDefaults();
        regs->SetString("StreamID", "Stream0");
        regs->SetInt("StreamBufferCountMaxReg", 1000);
        regs->SetInt("StreamBufferCountResultReg", regs->GetInt("StreamBufferCountManualReg"));
        if (tlStreamHooks_) tlStreamHooks_->Fill(*regs);
    }
    RegisterSpace* r = regs.get();
    // The counters live in atomics shared with the stream and are copied into the registers before
    // each read, so the map shows current numbers without the stream ever touching the registers.
    regs->beforeRead = [this, r](uint64_t address, uint64_t length) {
        const StreamStats& s = *stats_;
        r->SetInt("StreamStartedFrameCountReg", int64_t(s.started.load()));
        r->SetInt("StreamDeliveredFrameCountReg", int64_t(s.delivered.load()));
        r->SetInt("StreamLostFrameCountReg", int64_t(s.lost.load()));
        r->SetInt("StreamIncompleteFrameCountReg", int64_t(s.incomplete.load()));
        r->SetInt("StreamBufferUnderrunCountReg", int64_t(s.underrun.load()));
        r->SetInt("StreamInputBufferCountReg", int64_t(s.input.load()));
        r->SetInt("StreamOutputBufferCountReg", int64_t(s.output.load()));
        r->SetInt("StreamAnnouncedBufferCountReg", int64_t(s.announced.load()));
        r->SetInt("StreamTotalBufferCountReg", int64_t(s.announced.load()));
        r->SetInt("StreamPayloadSizeReg", int64_t(s.payloadSize.load()));
        r->SetInt("StreamIsGrabbingReg", s.grabbing ? 1 : 0);
        // While idle in manual mode the result follows the setting. During a run it keeps the
        // count that BeginAcquisition wrote, which is the number of buffers really in use.
        if (r->GetInt("StreamBufferCountModeReg") == kBufferCountManual && !s.grabbing)
            r->SetInt("StreamBufferCountResultReg", r->GetInt("StreamBufferCountManualReg"));
        r->SetInt("StreamFailedBufferCountReg", int64_t(s.failed.load()));
        if (tlStreamHooks_) tlStreamHooks_->Refresh(*r, address, length);
    };
    // Runs before the bytes are stored, so throwing leaves the register as it was. Addresses that
    // belong to no register pass unchecked.
    regs->beforeWrite = [this, r](uint64_t address, const uint8_t* data, uint64_t length) {
        const auto* reg = r->Layout().At(address);
        if (!reg) return;
        if (!reg->writable) KORV_THROW(KORV_ERR_ACCESS_DENIED, "The register " + reg->name + " is read-only");
        const bool count = reg->name == "StreamBufferCountManualReg" || reg->name == "StreamBufferCountModeReg";
        if (count && stats_->grabbing)
            KORV_THROW(KORV_ERR_ACCESS_DENIED, "The buffer count cannot change while the stream runs");
        if (reg->name == "StreamBufferCountManualReg" && length >= 8) {
            int64_t v;
            std::memcpy(&v, data, 8);
            // With the maximum of 1000 set above, 1 and 1000 pass while 0 and 1001 are refused.
            // The value is copied with memcpy because data need not be aligned for an int64_t.
            if (v < 1 || v > r->GetInt("StreamBufferCountMaxReg"))
                KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Buffer count " + std::to_string(v) + " outside 1..StreamBufferCountMax");
        }
    };
    // Takes the handling mode over after any write to this map, limited to 0..3, so 7 becomes 3.
    // The stream was given the same shared value, so no restart is needed to hand it on.
    regs->afterWrite = [this, r](uint64_t address, uint64_t) {
        *handlingMode_ = std::clamp<int64_t>(r->GetInt("StreamBufferHandlingModeReg"), 0, 3);
        if (tlStreamHooks_) tlStreamHooks_->Written(*r, address);
    };
    tlStreamMap_ = LoadMap("TLStream.xml", "TLStream", regs.get());
    tlStreamRegs_ = std::move(regs);
}

}  // namespace detail

// ---- Camera: the public face -----------------------------------------------------------------

ICameraBase::~ICameraBase() = default;

Camera::Camera(std::shared_ptr<detail::CameraImpl> impl) : impl_(std::move(impl)) {}
// Only gives up this object's share of the CameraImpl; the device is closed by ~CameraImpl once
// the last owner has let go.
Camera::~Camera() = default;

void Camera::Init() { impl_->Init(); }
void Camera::DeInit() { impl_->DeInit(); }
bool Camera::IsInitialized() const { return impl_->IsInitialized(); }
bool Camera::IsValid() const { return impl_->IsValid(); }
bool Camera::IsStreaming() const { return impl_->IsStreaming(); }
// Throws unless the camera is initialized, in contrast to the two transport-layer maps below.
GenApi::INodeMap& Camera::GetNodeMap() const { return impl_->NodeMap(); }
GenApi::INodeMap& Camera::GetTLDeviceNodeMap() const { return impl_->TLDeviceNodeMap(); }
GenApi::INodeMap& Camera::GetTLStreamNodeMap() const { return impl_->TLStreamNodeMap(); }
GenApi::EAccessMode Camera::GetAccessMode() const { return impl_->AccessMode(); }
void Camera::ReadPort(uint64_t address, void* buffer, size_t length) { impl_->ReadPort(address, buffer, length); }
void Camera::WritePort(uint64_t address, const void* buffer, size_t length) { impl_->WritePort(address, buffer, length); }
void Camera::BeginAcquisition() { impl_->BeginAcquisition(); }
void Camera::EndAcquisition() { impl_->EndAcquisition(); }
ImagePtr Camera::GetNextImage(uint64_t grabTimeout, uint64_t streamIndex) {
    return impl_->GetNextImage(grabTimeout, streamIndex);
}
unsigned int Camera::GetNumImagesInUse() { return impl_->ImagesInUse(); }
// Fixed at one, in step with GetNextImage, which refuses a stream index other than 0.
unsigned int Camera::GetNumDataStreams() { return 1; }
GenICam::gcstring Camera::GetUniqueID() { return impl_->UniqueId(); }
GenICam::gcstring Camera::GetGuiXml() const { return impl_->GuiXml(); }
void Camera::RegisterEvent(Event& eventHandler) { impl_->RegisterEvent(eventHandler); }
void Camera::RegisterEvent(Event& eventHandler, const GenICam::gcstring& eventName) {
    impl_->RegisterEvent(eventHandler, eventName);
}
void Camera::UnregisterEvent(Event& eventHandler) { impl_->UnregisterEvent(eventHandler); }
uint32_t Camera::DiscoverMaxPacketSize() { return impl_->DiscoverMaxPacketSize(); }

}  // namespace Korvantis
