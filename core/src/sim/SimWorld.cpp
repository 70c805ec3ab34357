/*
 * Keeps the simulated cameras that are plugged in and tells listeners when one arrives or leaves.
 * AddCamera checks and records a camera's settings, then Plug builds the device, lists it and
 * announces it; Unplug goes the other way. A reset is an Unplug followed by a Plug on a background
 * thread, and the recorded settings and flash outlive both. The lists are guarded by mutex_, which
 * is released before a device is created or disconnected and before listeners are called, because
 * a device takes its own lock before the world's. The Simulation functions at the end forward to
 * the one shared world.
 */
#include "sim/SimWorld.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "korvantis/Exception.h"
#include "korvantis/Logging.h"
#include "korvantis/System.h"

namespace Korvantis::sim {

namespace {

constexpr auto kResetTime = std::chrono::milliseconds(200);  // MaxDeviceResetTime

bool IsDecimal(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Has no state but the reference to the world, so it can be created in the world's own initializer
// list, before the other setup has run.
class SimInterface final : public detail::ITransportInterface {
public:
    explicit SimInterface(SimWorld& world) : world_(world) {}

    detail::InterfaceInfo Info() const override {
        detail::InterfaceInfo info;
        info.id = SimWorld::InterfaceId();
        info.displayName = "Korvantis Simulated GigE Interface 0";
        return info;
    }
    std::vector<detail::DeviceInfo> Devices() const override {
        std::vector<detail::DeviceInfo> out;
        // Info() is called on a copy of the list, without the world's lock.
        for (const auto& d : world_.Devices()) out.push_back(d->Info());
        return out;
    }
    std::shared_ptr<detail::ITransportDevice> Device(const std::string& id) const override {
        return world_.DeviceById(id);
    }
    std::unique_ptr<detail::ITransportLayerMap> InterfaceMap() override { return MakeInterfaceMap(world_); }

private:
    SimWorld& world_;
};

}  // namespace

SimWorld& SimWorld::Instance() {
    // Built on first use, cameras included. Code that runs during the construction must use the
    // SimWorld reference it was given: calling Instance() again from there would re-enter the
    // initialization of the static.
    static SimWorld world;
    return world;
}

SimWorld::SimWorld() : interface_(std::make_shared<SimInterface>(*this)) {
    std::vector<Simulation::CameraConfig> cameras(2);
    cameras[0].serialNumber = "21000001";
    cameras[1].serialNumber = "21000002";
    cameras[1].color = true;
    // KORVANTIS_SIM_CAMERAS adds cameras: "mono,color:31000007,full".
    if (const char* env = std::getenv("KORVANTIS_SIM_CAMERAS")) {
        std::stringstream list(env);
        std::string item;
        while (std::getline(list, item, ',')) {
            Simulation::CameraConfig c;
            const auto colon = item.find(':');
            const std::string kind = item.substr(0, colon);
            // Unknown kinds are skipped without a message. Blanks are not trimmed, so a space
            // after a comma makes the item unknown.
            if (kind != "mono" && kind != "color" && kind != "full") continue;
            // A full camera is a colour camera too.
            c.color = kind != "mono";
            c.allFeatures = kind == "full";
            // An item without a colon, or with nothing after it, leaves the serial number empty,
            // and AddCamera picks one.
            if (colon != std::string::npos) c.serialNumber = item.substr(colon + 1);
            cameras.push_back(c);
        }
    }
    for (const auto& c : cameras) {
        // A bad or repeated serial number costs only that camera. The two defaults come first, so
        // an item that repeats one of their numbers is the one refused.
        try {
            AddCamera(c);
        } catch (const Exception& e) {
            Log::Write(LOG_LEVEL_WARN, std::string("KORVANTIS_SIM_CAMERAS: ") + e.GetErrorMessage());
        }
    }
}

SimWorld::~SimWorld() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the reset thread cannot miss it between testing quit_ and
        // starting to wait.
        quit_ = true;
    }
    cv_.notify_all();
    // Joined before the list is emptied; otherwise a reset in progress could plug a device in
    // again afterwards.
    if (resetThread_.joinable()) resetThread_.join();
    std::vector<std::shared_ptr<SimDevice>> devices;
    {
        std::lock_guard lock(mutex_);
        devices.swap(devices_);
    }
    for (auto& d : devices) d->Disconnect();
}

std::vector<std::shared_ptr<detail::ITransportInterface>> SimWorld::Interfaces() const {
    return {interface_};
}

void SimWorld::AddListener(detail::ITransportListener* listener) { listeners_.Add(listener); }

void SimWorld::RemoveListener(detail::ITransportListener* listener) { listeners_.Remove(listener); }

void SimWorld::Notify(bool arrival, const std::string& deviceId) {
    // Both callers have released mutex_ by now, so a listener can ask the world for its devices.
    listeners_.ForEach([&](detail::ITransportListener& l) {
        if (arrival)
            l.OnDeviceArrival(InterfaceId(), deviceId);
        else
            l.OnDeviceRemoval(InterfaceId(), deviceId);
    });
}

std::string SimWorld::AddCamera(const Simulation::CameraConfig& c) {
    std::string serial = c.serialNumber;
    {
        std::lock_guard lock(mutex_);
        if (serial.empty()) {
            // Searches the known cameras, not just those plugged in, so a generated number does
            // not pick up the flash of an unplugged camera. With just the two defaults known, it
            // gives 21000003.
            uint64_t n = 21000001;
            while (known_.count(std::to_string(n))) ++n;
            serial = std::to_string(n);
        }
        // The digit check and the length limit also ensure that std::stoull below can neither fail
        // nor overflow.
        if (!IsDecimal(serial) || serial.size() > 15)
            KORV_THROW(KORV_ERR_INVALID_PARAMETER, "A simulated camera's serial number has 1 to 15 decimal digits: " + serial);
        if (std::any_of(devices_.begin(), devices_.end(),
                        [&](const auto& d) { return d->Config().serialNumber == serial; }))
            KORV_THROW(KORV_ERR_RESOURCE_IN_USE, "A simulated camera with serial number " + serial + " is plugged in already");
        Known& k = known_[serial];
        // The flash is created once per serial number, so a camera that is removed and added again
        // finds its saved user sets.
        if (!k.flash) k.flash = std::make_shared<SimFlash>();
        SimDeviceConfig& d = k.config;
        // A known camera gets its old address back: a last byte of 103 gives index 3, which leads
        // to 103 again below. A new camera takes the next index.
        const uint32_t index = d.ipAddress ? (d.ipAddress & 0xFF) - 100 : nextIndex_++;
        d.serialNumber = serial;
        d.color = c.color;
        d.allFeatures = c.allFeatures;
        // Zero selects the default size. Other widths are rounded down to a multiple of 8 and
        // heights to a multiple of 2: 1925 becomes 1920, and a width of 7 becomes 0 and is refused
        // below.
        d.sensorWidth = c.sensorWidth ? c.sensorWidth / 8 * 8 : (c.color ? 2448 : 1920);
        d.sensorHeight = c.sensorHeight ? c.sensorHeight / 2 * 2 : (c.color ? 2048 : 1200);
        if (d.sensorWidth < 16 || d.sensorHeight < 8)
            KORV_THROW(KORV_ERR_INVALID_PARAMETER, "A simulated sensor has at least 16 x 8 pixels");
        // The number is the pixel count in units of 100,000, rounded down: the default sizes give
        // KSC-23M for mono and KSC-50C for colour.
        d.modelName = !c.modelName.empty() ? c.modelName
                      : c.color ? "KSC-" + std::to_string(d.sensorWidth * d.sensorHeight / 100000) + "C"
                                : "KSC-" + std::to_string(d.sensorWidth * d.sensorHeight / 100000) + "M";
        d.userId = c.userId;
        d.ipAddress = 0xC0A80A00u + 100 + (index % 150);  // 192.168.10.100 ...
        // The low three bytes come from the serial number, so the same camera shows the same MAC
        // address each time it is plugged in.
        d.macAddress = 0x024B52000000ull | (std::stoull(serial) & 0xFFFFFF);
    }
    // Called after the block above has released mutex_, because Plug locks it itself.
    Plug(serial);
    return serial;
}

// Expects the serial number to be recorded in known_ already. The config is copied but the flash
// is shared, so what a device saves there is found by its successor.
void SimWorld::Plug(const std::string& serial) {
    SimDeviceConfig config;
    std::shared_ptr<SimFlash> flash;
    {
        std::lock_guard lock(mutex_);
        const Known& k = known_.at(serial);
        config = k.config;
        flash = k.flash;
    }
    // Made outside the world's lock: a device takes its own lock first, then the world's.
    std::shared_ptr<SimDevice> device = SimDevice::Create(*this, config, flash);
    bool twice;
    {
        std::lock_guard lock(mutex_);
        // Checked again because the lock was free while the device was being made. The surplus
        // device was never listed or announced, so it is disconnected without a removal notice.
        twice = std::any_of(devices_.begin(), devices_.end(),
                            [&](const auto& d) { return d->Config().serialNumber == serial; });
        if (!twice) devices_.push_back(device);
    }
    if (twice) {  // plugged in by another thread meanwhile
        device->Disconnect();
        KORV_THROW(KORV_ERR_RESOURCE_IN_USE, "A simulated camera with serial number " + serial + " is plugged in already");
    }
    Notify(true, device->DeviceId());
}

// Takes the device off the list first, so that no new lookup finds it, then disconnects it and
// tells the listeners. Its entry in known_ stays, which lets a reset plug it in again.
bool SimWorld::Unplug(const std::string& serial) {
    std::shared_ptr<SimDevice> device;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(devices_.begin(), devices_.end(),
                               [&](const auto& d) { return d->Config().serialNumber == serial; });
        if (it == devices_.end()) return false;
        device = *it;
        devices_.erase(it);
    }
    device->Disconnect();
    Notify(false, device->DeviceId());
    return true;
}

void SimWorld::RemoveCamera(const std::string& serial) {
    {
        std::lock_guard lock(mutex_);
        // A camera in the middle of a reset does not come back.
        bool away = false;
        for (auto& r : resets_)
            if (r.serialNumber == serial) {
                // Three cases: a camera already away is finished by cancelling its return, and
                // Unplug would find nothing; one whose reset is still waiting is cancelled and
                // unplugged below; one with no reset is just unplugged. ResetLoop discards the
                // blanked entries.
                away = away || r.removed;
                r.serialNumber.clear();
            }
        if (away) return;
    }
    if (!Unplug(serial)) KORV_THROW(KORV_ERR_NOT_AVAILABLE, "No simulated camera has serial number " + serial);
}

std::vector<std::string> SimWorld::SerialNumbers() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& d : devices_) out.push_back(d->Config().serialNumber);
    return out;
}

void SimWorld::RestoreDefaultTopology() {
    {
        std::lock_guard lock(mutex_);
        // Pending resets are cancelled first, so that a camera that is away does not come back
        // into the new topology.
        for (auto& r : resets_) r.serialNumber.clear();
    }
    // Loops over a copy of the serial numbers, as Unplug changes the device list.
    for (const std::string& serial : SerialNumbers()) Unplug(serial);
    {
        std::lock_guard lock(mutex_);
        // Forgets the two default cameras, so AddCamera gives them empty flash. What is recorded
        // for other serial numbers is kept.
        known_.erase("21000001");
        known_.erase("21000002");
    }
    Simulation::CameraConfig mono, color;
    mono.serialNumber = "21000001";
    color.serialNumber = "21000002";
    color.color = true;
    AddCamera(mono);
    AddCamera(color);
}

void SimWorld::ScheduleReset(const std::string& serial) {
    std::lock_guard lock(mutex_);
    // Due at once and not yet removed. The caller only queues the reset; unplugging is left to the
    // reset thread, which is started by the first reset.
    resets_.push_back({serial, std::chrono::steady_clock::now(), false});
    if (!resetThread_.joinable()) resetThread_ = std::thread(&SimWorld::ResetLoop, this);
    cv_.notify_all();
}

// Handles at most one entry per pass, then scans again from the start, because the lock was
// released meanwhile and the indices may no longer hold. A reset passes through twice: first the
// device is unplugged, then 200 ms later it is plugged in.
void SimWorld::ResetLoop() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        auto next = std::chrono::steady_clock::time_point::max();
        bool worked = false;
        for (std::size_t i = 0; i < resets_.size(); ++i) {
            // A copy, since the entry may be erased or moved while r is still in use.
            PendingReset r = resets_[i];
            if (r.serialNumber.empty()) {
                resets_.erase(resets_.begin() + std::ptrdiff_t(i));
                worked = true;
                break;
            }
            if (r.due > std::chrono::steady_clock::now()) {
                next = std::min(next, r.due);
                continue;
            }
            if (!r.removed) {  // the device leaves ...
                // Marked before the lock is released, so RemoveCamera sees the camera as away even
                // while Unplug is still running.
                resets_[i].removed = true;
                resets_[i].due = std::chrono::steady_clock::now() + kResetTime;
                lock.unlock();
                Unplug(r.serialNumber);
                lock.lock();
            } else {  // ... and comes back with its power-up settings
                resets_.erase(resets_.begin() + std::ptrdiff_t(i));
                lock.unlock();
                try {
                    Plug(r.serialNumber);
                } catch (const Exception& e) {  // plugged in again by hand meanwhile
                    Log::Write(LOG_LEVEL_WARN, e.GetErrorMessage());
                }
                lock.lock();
            }
            worked = true;
            break;
        }
        if (worked) continue;
        // With nothing scheduled it sleeps until notified, otherwise until the earliest due time.
        // An early wake-up just leads to another scan.
        if (next == std::chrono::steady_clock::time_point::max())
            cv_.wait(lock);
        else
            cv_.wait_until(lock, next);
    }
}

std::vector<std::shared_ptr<SimDevice>> SimWorld::Devices() const {
    std::lock_guard lock(mutex_);
    // A copy, so callers can call into the devices without holding the world's lock.
    return devices_;
}

std::shared_ptr<SimDevice> SimWorld::DeviceById(const std::string& id) const {
    std::lock_guard lock(mutex_);
    // DeviceId() runs under mutex_ here, so it must not take the device's own lock, which comes
    // before the world's.
    for (const auto& d : devices_)
        if (d->DeviceId() == id) return d;
    return nullptr;
}

}  // namespace Korvantis::sim

namespace Korvantis {

// The first call of any of these functions creates the world, so the default cameras are there
// before the request is carried out.
std::string Simulation::AddCamera(const CameraConfig& config) {
    return sim::SimWorld::Instance().AddCamera(config);
}
void Simulation::RemoveCamera(const std::string& serialNumber) {
    sim::SimWorld::Instance().RemoveCamera(serialNumber);
}
std::vector<std::string> Simulation::CameraSerialNumbers() {
    return sim::SimWorld::Instance().SerialNumbers();
}
void Simulation::RestoreDefaultTopology() {
    sim::SimWorld::Instance().RestoreDefaultTopology();
}

}  // namespace Korvantis
