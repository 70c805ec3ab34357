/*
 * Finds GigE Vision cameras on the host's interfaces and keeps each interface's device list up to
 * date. A round sends one discovery over all interfaces; Apply turns the answers into new device
 * lists and a list of changes, which Notify passes to the listeners once the locks are released.
 * Rounds are started by an interface's update or by the worker thread, which also removes devices
 * that report themselves lost. roundMutex_ lets one round run at a time and is taken before an
 * interface's mutex_, which guards its lists; the transport's own mutex_ guards the worker's queue
 * and the quit flag.
 */
#include "gige/GigeTransport.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "korvantis/Exception.h"
#include "korvantis/Logging.h"
#include "korvantis/System.h"

namespace Korvantis::gige {

namespace {

using Clock = std::chrono::steady_clock;
// How long a finished round may serve an interface that has not used it yet, so that updating
// several interfaces in turn costs one round instead of one each.
constexpr auto kRoundReuse = std::chrono::seconds(1);
// The worker's search interval, measured from the start of one search to the next.
constexpr auto kBackgroundPeriod = std::chrono::seconds(1);

// Set while this thread runs a discovery round.
thread_local bool tInRound = false;

constexpr const char* kLog = LogCategory::kGigeDiscovery;

// Splits a comma-separated environment variable, trims blanks and tabs, and skips empty items: "
// eth0, ,eth1" gives "eth0" and "eth1". An unset variable gives an empty list.
std::vector<std::string> List(const char* env) {
    std::vector<std::string> out;
    const char* value = std::getenv(env);
    if (!value) return out;
    std::stringstream list(value);
    std::string item;
    while (std::getline(list, item, ',')) {
        // For an item of blanks alone find_first_not_of returns npos, so this erases the whole
        // text. The next line then computes npos + 1 = 0 and erases from the start of an empty
        // string, which is allowed.
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// Fills a fixed width from the right, four bits per digit, with leading zeros: Hex(0x1A2B, 6) is
// "001A2B". Bits beyond the width are dropped.
std::string Hex(uint64_t v, int digits) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string s(std::size_t(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4) s[std::size_t(i)] = kDigits[v & 0xF];
    return s;
}

bool SameSubnet(uint32_t a, uint32_t b, uint32_t mask) { return (a & mask) == (b & mask); }

// Turns a discovery answer into the entry the lists carry, and decides whether the device can be
// used through this interface.
FoundDevice ToFoundDevice(const DiscoveredDevice& d, const NetInterface& net) {
    FoundDevice found;
    detail::DeviceInfo& info = found.info;
    const DiscoveryInfo& r = d.info;  // its texts printable already
    // The ID is the key by which later rounds recognise the device, so it is built from the MAC,
    // which stays the same when the IP address changes. A device that reports no MAC gets its
    // serial number and the address it answered from, and so a new ID when it moves.
    info.id = r.mac ? "GEV-" + Hex(r.mac, 12) : "GEV-" + r.serial + "@" + IpText(d.fromIp);
    info.serialNumber = r.serial;
    info.vendorName = r.vendor;
    info.modelName = r.model;
    info.displayName = r.vendor + " " + r.model + " (" + r.serial + ")";
    info.userId = r.userName;
    info.version = r.deviceVersion;
    info.firmwareVersion = r.deviceVersion;
    info.driverVersion = "KorvantisC GigE Vision 1.0";
    GigeDeviceInfo& gige = found.gige;
    gige.address = {r.ip, r.subnetMask, r.gateway, r.mac};
    gige.versionMajor = r.versionMajor;
    gige.versionMinor = r.versionMinor;
    // Reachable: in the interface's subnet, or answering by unicast from the address it
    // reports (a device behind a router).
    const bool reachable = SameSubnet(r.ip, net.ip, net.subnetMask) || (d.unicast && r.ip == d.fromIp);
    gige.wrongSubnet = !reachable;
    return found;
}

}  // namespace

// Reads the settings afresh at each call. A bad value is logged and skipped, so one mistyped entry
// costs neither the other entries nor the defaults.
Settings Settings::FromEnvironment() {
    Settings s;
    s.interfaces = List("KORVANTIS_GEV_INTERFACES");
    for (const std::string& a : List("KORVANTIS_GEV_DISCOVERY")) {
        uint32_t ip;
        if (ParseIp(a, ip))
            s.unicast.push_back(ip);
        else
            Log::Write(LOG_LEVEL_WARN, kLog, "KORVANTIS_GEV_DISCOVERY: not an IPv4 address: " + a);
    }
    if (const char* t = std::getenv("KORVANTIS_GEV_DISCOVERY_TIMEOUT")) {
        char* end = nullptr;
        const long ms = std::strtol(t, &end, 10);
        // The whole text must be a number: "500ms" stops at the "m" and is refused, and so is an
        // empty text. Accepted values are limited to 10..10000 ms, so "5" becomes 10.
        if (end != t && *end == '\0')
            s.timeout = std::chrono::milliseconds(std::clamp(ms, 10L, 10000L));
        else
            Log::Write(LOG_LEVEL_WARN, kLog, std::string("KORVANTIS_GEV_DISCOVERY_TIMEOUT: not a number of milliseconds: ") + t);
    }
    return s;
}

// ---- interface -------------------------------------------------------------------------------

detail::InterfaceInfo GigeInterface::Info() const {
    detail::InterfaceInfo info;
    info.id = "GEV-" + net_.name;
    info.displayName = "GigE Vision interface " + net_.name + " (" + IpText(net_.ip) + ")";
    return info;
}

std::vector<detail::DeviceInfo> GigeInterface::Devices() const {
    std::lock_guard lock(mutex_);
    std::vector<detail::DeviceInfo> out;
    for (const auto& [id, k] : devices_) out.push_back(k.device->Info());
    return out;
}

// Pairs each address with the ID the system knows the device by, so the node map can match its
// entries without relying on their order.
std::vector<std::pair<std::string, NetAddress>> GigeInterface::DeviceAddresses() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, NetAddress>> out;
    for (const auto& [id, k] : devices_) out.emplace_back(id, k.device->GigeInfo().address);
    return out;
}

std::vector<FoundDevice> GigeInterface::IncompatibleDevices() const {
    std::lock_guard lock(mutex_);
    std::vector<FoundDevice> out;
    for (const Incompatible& i : incompatible_) out.push_back(i.found);
    return out;
}

// Null when no listed device has this ID. The shared pointer keeps the device object alive for the
// caller even if a later round takes it off the list.
std::shared_ptr<detail::ITransportDevice> GigeInterface::Device(const std::string& deviceId) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, k] : devices_)
        if (id == deviceId) return k.device;
    return nullptr;
}

// A round covers all interfaces, not just this one; the pointer says whose use of the round is
// recorded.
void GigeInterface::Refresh() { transport_.Round(this); }
// The round made at start is not counted as seen, so the first ordinary update within a second of
// it reuses its result instead of searching again.
void GigeInterface::RefreshAtStart() { transport_.Round(this, true); }

// The plan for a command that concerns this interface alone: the configured addresses in its
// subnet, plus the address each listed device answered from, which also reaches devices behind a
// router. Plan takes mutex_ itself, so it must not be called with that lock held.
DiscoveryPlan GigeInterface::Plan() const {
    DiscoveryPlan plan;
    plan.interfaces = {net_};
    plan.timeout = transport_.Config().timeout;
    for (uint32_t ip : transport_.Config().unicast)
        if (SameSubnet(ip, net_.ip, net_.subnetMask)) plan.unicast.push_back(ip);
    std::lock_guard lock(mutex_);
    for (const auto& [id, k] : devices_) plan.unicast.push_back(k.fromIp);
    return plan;
}

std::vector<ActionCommandResult> GigeInterface::SendActionCommand(uint32_t deviceKey, uint32_t groupKey,
                                                                 uint32_t groupMask, uint64_t actionTime) {
    // Packet serves here just to lay out the fields; its header is cut off below, because
    // BroadcastCommand is given the command and the payload separately.
    Packet body(0, 0, 0);
    body.U32(deviceKey).U32(groupKey).U32(groupMask);
    // A time of 0 means act at once: the field is left out and the scheduled flag below stays
    // clear. Otherwise the upper 32 bits go first: 0x100000002 is sent as 1, then 2.
    if (actionTime) body.U32(uint32_t(actionTime >> 32)).U32(uint32_t(actionTime));
    const std::vector<uint8_t>& bytes = body.Finish();
    const std::vector<uint8_t> payload(bytes.begin() + kHeaderSize, bytes.end());
    std::vector<ActionCommandResult> results;
    // One result for each answer received, so a device that stays silent is absent from the list
    // rather than listed with an error.
    for (const Answer& a : BroadcastCommand(Plan(), actionTime ? kFlagScheduledAction : 0, ACTION_CMD, payload, ACTION_ACK))
        results.push_back({a.fromIp, a.status});
    return results;
}

// Gives each incompatible device a free address in this interface's subnet, one after another. The
// first failure throws and ends the run: devices already moved keep their new address, and the
// rest are not tried. The lists themselves change with the next discovery round.
void GigeInterface::ForceIp() {
    std::vector<Incompatible> targets;
    std::vector<uint32_t> taken{net_.ip};
    {
        // The lists are copied so that the commands below, which wait for answers, run without the
        // lock.
        std::lock_guard lock(mutex_);
        targets = incompatible_;
        for (const auto& [id, k] : devices_) taken.push_back(k.device->GigeInfo().address.ip);
    }
    const uint32_t network = net_.ip & net_.subnetMask;
    const uint32_t hosts = ~net_.subnetMask;
    // The search starts just above the interface's own host number and stops before the broadcast
    // address. With a 24-bit mask and host number 10, hosts is 255 and the candidates are 11 to
    // 254.
    uint32_t next = (net_.ip & hosts) + 1;
    for (const Incompatible& t : targets) {
        uint32_t ip = 0;
        // next is kept from one device to the next and moves on after a hit, so no address is
        // offered twice in a run.
        for (; next < hosts && !ip; ++next)
            if (std::find(taken.begin(), taken.end(), network | next) == taken.end()) ip = network | next;
        if (!ip) KORV_THROW(KORV_ERR_RESOURCE_EXHAUSTED, "No free address in the subnet of " + net_.name);
        taken.push_back(ip);
        DiscoveryPlan plan;
        plan.interfaces = {net_};
        plan.timeout = transport_.Config().timeout;
        // Where the interface cannot broadcast, and on loopback, the command goes only to the
        // address the device answered from.
        if (net_.loopback || !net_.broadcast) plan.interfaces.clear();
        // The directed copy is sent in the other case as well, beside the broadcast. The MAC in
        // the payload names the device that is meant.
        plan.unicast = {t.fromIp};
        const auto answers = BroadcastCommand(
            plan, 0, FORCEIP_CMD, ForceIpPayload(t.found.gige.address.mac, ip, net_.subnetMask, net_.gateway), FORCEIP_ACK);
        const std::string& serial = t.found.info.serialNumber;
        if (answers.empty() || answers.front().status != STATUS_SUCCESS)
            KORV_THROW(KORV_ERR_IO, "The camera " + serial + " did not take the address " + IpText(ip));
        Log::Write(LOG_LEVEL_INFO, kLog, "The camera " + serial + " moved to " + IpText(ip));
    }
}

// ---- transport -------------------------------------------------------------------------------

std::shared_ptr<GigeTransport> GigeTransport::Instance() {
    // Serialises callers, so two systems made at the same time with the same settings share one
    // transport. The static pointer is weak: the transport ends with its last user and is made
    // anew when next asked for.
    static std::mutex mutex;
    static std::weak_ptr<GigeTransport> live;
    std::lock_guard lock(mutex);
    Settings settings = Settings::FromEnvironment();
    std::shared_ptr<GigeTransport> t = live.lock();
    // A system made after the settings changed gets a transport of its own.
    if (!t || !(t->settings_ == settings)) {
        // It must be owned by a shared pointer, because Apply hands weak_from_this() to the
        // devices it makes.
        t = std::make_shared<GigeTransport>(std::move(settings));
        live = t;
    }
    return t;
}

// The interfaces are listed once, here, and the list stays fixed for the transport's life, which
// is why it is read without a lock. The worker starts last, since it walks that list.
GigeTransport::GigeTransport(Settings settings) : settings_(std::move(settings)) {
    for (NetInterface& n : ListInterfaces(settings_.interfaces))
        interfaces_.push_back(std::make_shared<GigeInterface>(*this, std::move(n)));
    worker_ = std::thread(&GigeTransport::WorkerLoop, this);
}

GigeTransport::~GigeTransport() {
    {
        std::lock_guard lock(mutex_);
        // Set under mutex_ so that the worker cannot test the flag, miss the notification and then
        // go to sleep.
        quit_ = true;
    }
    cv_.notify_all();
    // Joined with mutex_ released, because the worker needs it to leave its wait. Once it has
    // ended, no queued job can touch the interfaces while they are emptied.
    if (worker_.joinable()) worker_.join();
    for (const auto& i : interfaces_) {
        std::lock_guard lock(i->mutex_);
        for (auto& [id, k] : i->devices_) k.device->Close();
        i->devices_.clear();
    }
}

std::vector<std::shared_ptr<detail::ITransportInterface>> GigeTransport::Interfaces() const {
    return {interfaces_.begin(), interfaces_.end()};
}

void GigeTransport::AddListener(detail::ITransportListener* listener) {
    {
        // A new system asks the network afresh at its first update, and lists only the devices
        // that answer it: one that missed an earlier system's round is not given a second.
        std::lock_guard round(roundMutex_);
        // A round end at the clock's epoch keeps the next update from taking the last round as
        // recent.
        roundEnd_ = {};
        for (const auto& i : interfaces_) {
            std::lock_guard l(i->mutex_);
            // With missed at 1, one more silent round makes it 2 and Apply drops the device,
            // unless this application has it open. A higher count is kept.
            for (auto& [id, k] : i->devices_) k.missed = std::max(k.missed, 1);
        }
    }
    listeners_.Add(listener);
}

void GigeTransport::RemoveListener(detail::ITransportListener* listener) { listeners_.Remove(listener); }

// Each change goes to all listeners before the next one is sent, in the order given. Both callers
// have released roundMutex_ and the interface locks by then, so a listener may read or update the
// device lists.
void GigeTransport::Notify(const std::vector<Change>& changes) {
    for (const Change& c : changes)
        listeners_.ForEach([&](detail::ITransportListener& l) {
            if (c.arrival)
                l.OnDeviceArrival(c.interfaceId, c.deviceId);
            else
                l.OnDeviceRemoval(c.interfaceId, c.deviceId);
        });
}

// Runs one discovery over all interfaces, or reuses the last one. A null caller is the worker's
// background search: it always searches and leaves each interface's roundSeen_ alone, so an update
// soon after can still use its result.
void GigeTransport::Round(GigeInterface* caller, bool atStart) {
    // A log handler of a line the round writes may update the lists on this thread: it takes
    // them as they stand rather than wait for the round it is called from.
    if (tInRound) return;
    std::vector<Change> changes;
    {
        std::lock_guard lock(roundMutex_);
        tInRound = true;
        // Clears the flag on each way out, the early return and exceptions included. Left set, it
        // would make later rounds on this thread return without searching.
        const struct Leave {
            ~Leave() { tInRound = false; }
        } leave;
        if (caller) {
            std::lock_guard l(caller->mutex_);
            // Reuse needs a round this caller has not used and that ended less than a second ago.
            // After round 7, a first update with roundSeen_ 6 takes the lists as they are and
            // stores 7; a second one finds 7 equal to 7 and searches again.
            if (round_ && caller->roundSeen_ != round_ && Clock::now() - roundEnd_ < kRoundReuse) {
                caller->roundSeen_ = atStart ? 0 : round_;
                return;
            }
        }
        DiscoveryPlan plan;
        plan.timeout = settings_.timeout;
        plan.unicast = settings_.unicast;
        for (const auto& i : interfaces_) {
            plan.interfaces.push_back(i->Net());
            std::lock_guard l(i->mutex_);
            // Listed devices are also asked directly, at the address they last answered from, so
            // one that broadcasts do not reach can still answer.
            for (const auto& [id, k] : i->devices_) plan.unicast.push_back(k.fromIp);
        }
        std::vector<DiscoveredDevice> found;
        std::vector<uint32_t> refused;
        const auto started = Clock::now();
        try {
            found = Discover(plan, &refused);
        } catch (const Exception& e) {
            // A failed search goes on with whatever found holds, usually nothing, so it counts as
            // a missed round for the listed devices instead of ending the update.
            Log::Write(LOG_LEVEL_WARN, kLog, std::string("GigE Vision discovery failed: ") + e.GetErrorMessage());
        }
        if (Log::Passes(LOG_LEVEL_DEBUG, kLog)) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
            Log::Write(LOG_LEVEL_DEBUG, kLog,
                       std::string(caller ? "Discovery round" : "Background discovery round") + " over " +
                           std::to_string(plan.interfaces.size()) + " interfaces and " +
                           std::to_string(plan.unicast.size()) + " directed addresses: " +
                           std::to_string(found.size()) + " answers, " + std::to_string(refused.size()) +
                           " closed ports, " + std::to_string(ms) + " ms (time-out " +
                           std::to_string(plan.timeout.count()) + " ms)");
        }
        changes = Apply(found, refused);
        ++round_;
        // Taken after Apply, so the reuse time runs from when the lists became current, not from
        // when the search began.
        roundEnd_ = Clock::now();
        if (caller) {
            std::lock_guard l(caller->mutex_);
            caller->roundSeen_ = atStart ? 0 : round_;
        }
    }
    Notify(changes);
}

// Builds each interface's new lists beside the old ones and swaps them in at the end under the
// interface's lock, so readers see either the old state or the new one. It returns what changed
// and tells no listener itself.
std::vector<GigeTransport::Change> GigeTransport::Apply(const std::vector<DiscoveredDevice>& found,
                                                     const std::vector<uint32_t>& refused) {
    std::vector<Change> changes;
    // Written once the interfaces' locks are released: a log handler may read the lists.
    std::vector<std::pair<int32_t, std::string>> later;
    std::weak_ptr<GigeTransport> weak = weak_from_this();
    for (const auto& i : interfaces_) {
        const NetInterface& net = i->Net();
        const std::string interfaceId = i->Info().id;
        std::vector<std::pair<std::string, GigeInterface::Known>> kept;
        std::vector<GigeInterface::Incompatible> incompatible;
        std::lock_guard lock(i->mutex_);
        for (const DiscoveredDevice& d : found) {
            // An answer without an interface index is assigned by subnet, comparing the address it
            // came from with the interface's.
            const bool here = d.ifIndex ? d.ifIndex == net.index : SameSubnet(d.fromIp, net.ip, net.subnetMask);
            // A broadcast of this host comes back to its loopback devices too; they answer from
            // the host's own address and are listed on the loopback interface.
            if (!here || (!net.loopback && d.fromIp == net.ip)) continue;
            const FoundDevice found = ToFoundDevice(d, net);
            const detail::DeviceInfo& info = found.info;
            if (Log::Passes(LOG_LEVEL_DEBUG, kLog))
                later.emplace_back(LOG_LEVEL_DEBUG,
                                   net.name + ": " + info.displayName + " at " + IpText(found.gige.address.ip) + "/" +
                                       IpText(found.gige.address.subnetMask) + " answered from " + IpText(d.fromIp) +
                                       (d.unicast ? " (directed)" : "") +
                                       (found.gige.wrongSubnet ? ", outside the interface's subnet: incompatible" : ""));
            if (found.gige.wrongSubnet) {
                incompatible.push_back({found, d.fromIp});
                continue;
            }
            // A device may answer both the broadcast and the directed request; the first answer
            // counts and later ones are skipped.
            if (std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == info.id; })) continue;
            auto old = std::find_if(i->devices_.begin(), i->devices_.end(), [&](const auto& k) { return k.first == info.id; });
            // The same device object goes on only while it is connected and answers from the same
            // address. A changed address counts as a return, handled below.
            if (old != i->devices_.end() && old->second.device->IsConnected() && old->second.fromIp == d.fromIp) {
                old->second.device->Update(info, found.gige);
                old->second.missed = 0;
                kept.push_back(*old);
                continue;
            }
            // The device gets a weak pointer, so it neither keeps the transport alive nor reaches
            // one that is being destroyed: the lock then fails and the report is dropped.
            auto lost = [weak, interfaceId](const std::string& deviceId) {
                if (auto t = weak.lock()) t->DeviceLost(interfaceId, deviceId);
            };
            if (old != i->devices_.end()) {  // a device that came back: a new device object
                old->second.device->Lose();
                // A removal is recorded with the same ID the arrival will carry, so that listeners
                // let go of the old object before they ask for the new one.
                changes.push_back({false, interfaceId, info.id});
            }
            try {
                GigeInterface::Known k{std::make_shared<GigeDevice>(info, found.gige, d.fromIp, net.ip, lost), d.fromIp};
                kept.emplace_back(info.id, std::move(k));
                changes.push_back({true, interfaceId, info.id});
                later.emplace_back(LOG_LEVEL_INFO,
                                   "Camera " + info.serialNumber + " (" + info.displayName + ") " +
                                       (old != i->devices_.end() ? "came back" : "found") + " at " + IpText(d.fromIp) + " on " +
                                       net.name);
            } catch (const Exception& e) {
                later.emplace_back(LOG_LEVEL_WARN, "The camera " + info.serialNumber + " cannot be reached: " + e.GetErrorMessage());
            }
        }
        // Devices that did not answer leave, unless this application holds them open; one that
        // answered from outside the interface's subnet, or whose address another device
        // answered from, leaves at once.
        for (auto& [id, k] : i->devices_) {
            // Only devices not settled by an answer above remain to be judged.
            if (std::any_of(kept.begin(), kept.end(), [&](const auto& n) { return n.first == id; })) continue;
            // A refused address means the host answered but nothing listens on the control port,
            // so there is no second round to wait for.
            const bool closed = std::find(refused.begin(), refused.end(), k.fromIp) != refused.end();
            const bool moved = std::any_of(incompatible.begin(), incompatible.end(),
                                           [&](const GigeInterface::Incompatible& n) { return n.found.info.id == id; });
            const bool replaced = std::any_of(kept.begin(), kept.end(), [&](const auto& n) { return n.second.fromIp == k.fromIp; });
            // The order of the tests matters: a device open here stays without its count being
            // touched, and the count rises only when none of the immediate reasons applies. The
            // first silent round makes it 1 and the device stays; the second makes it 2 and it
            // leaves. The count is raised before the entry is copied, so it carries over.
            if (k.device->IsConnected() && (k.device->IsOpenHere() || (!closed && !moved && !replaced && ++k.missed < 2))) {
                kept.emplace_back(id, k);
                continue;
            }
            const char* why = !k.device->IsConnected() ? "it was lost"
                              : closed                    ? "its control port is closed"
                              : moved                     ? "it answers from outside the interface's subnet"
                              : replaced                  ? "another device answers at its address"
                                                          : "it missed two discovery rounds";
            k.device->Lose();
            changes.push_back({false, interfaceId, id});
            later.emplace_back(LOG_LEVEL_INFO,
                               "Camera " + k.device->Info().serialNumber + " at " + IpText(k.fromIp) + " left " + net.name + ": " + why);
        }
        i->devices_ = std::move(kept);
        i->incompatible_ = std::move(incompatible);
    }
    for (const auto& [priority, line] : later) Log::Write(priority, kLog, line);
    // Removals before arrivals, so a device that came back is new to the listeners.
    std::stable_partition(changes.begin(), changes.end(), [](const Change& c) { return !c.arrival; });
    return changes;
}

// Queues the removal for the worker and takes only mutex_, so the reporting thread neither waits
// for an interface's lock nor runs listener code. After quit_ is set the report is dropped, since
// the destructor closes the devices itself.
void GigeTransport::DeviceLost(const std::string& interfaceId, const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    if (quit_) return;
    work_.push_back([this, interfaceId, deviceId] {
        bool removed = false;
        for (const auto& i : interfaces_) {
            if (i->Info().id != interfaceId) continue;
            std::lock_guard l(i->mutex_);
            auto it = std::find_if(i->devices_.begin(), i->devices_.end(), [&](const auto& k) { return k.first == deviceId; });
            // Checked again when the job runs: meanwhile a round may have removed the device, or
            // put a new, connected object under the same ID, which must stay.
            if (it != i->devices_.end() && !it->second.device->IsConnected()) {
                i->devices_.erase(it);
                removed = true;
            }
        }
        // Nothing was erased, so the round that changed the list has reported it and a second
        // removal would be wrong.
        if (!removed) return;
        Log::Write(LOG_LEVEL_INFO, kLog, "Camera " + deviceId + " removed from " + interfaceId + ": its heartbeat failed");
        Notify({{false, interfaceId, deviceId}});
    });
    cv_.notify_all();
}

bool GigeTransport::ListenersWantArrivals() {
    bool wanted = false;
    // Once one listener has said yes, the rest are not asked. With no listeners the answer is no
    // and the background search is skipped.
    listeners_.ForEach([&](detail::ITransportListener& l) { wanted = wanted || l.WantsArrivals(); });
    return wanted;
}

// Runs queued jobs as they come and a search about once a second. mutex_ is held except while a
// job or search runs, since both take other locks and a device lost meanwhile must be able to
// queue its removal. Jobs still queued when quit_ is set are not run.
void GigeTransport::WorkerLoop() {
    std::unique_lock lock(mutex_);
    auto nextSearch = Clock::now() + kBackgroundPeriod;
    while (!quit_) {
        if (work_.empty()) {
            // Waking for a job or for no reason leaves nextSearch as it is, so such wake-ups do
            // not put the search off.
            if (cv_.wait_until(lock, nextSearch) == std::cv_status::timeout && !quit_) {
                // Set before the search, whose own duration therefore counts: one of 300 ms leaves
                // 700 ms to wait, and one longer than a second is followed by the next without a
                // pause if no job is queued.
                nextSearch = Clock::now() + kBackgroundPeriod;
                lock.unlock();
                if (ListenersWantArrivals()) Round(nullptr);
                lock.lock();
            }
            continue;
        }
        auto job = std::move(work_.front());
        work_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace Korvantis::gige
