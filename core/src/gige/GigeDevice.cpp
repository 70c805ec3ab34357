/*
 * Drives one GigE Vision camera over its control channel: taking and releasing control, register
 * access, events, the XML download and the start and stop of the stream. Open claims the camera
 * and starts a heartbeat thread and, where events are wanted, a message thread; Close undoes this
 * in reverse, and the registers are released last. mutex_ guards the state these threads share
 * with callers and is let go during register traffic, while connected_ is an atomic flag that goes
 * from true to false once and is not set again. The stream and the cached XML have mutexes of
 * their own, so slow work on them does not block state queries.
 */
#include "gige/GigeDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Printable.h"
#include "gige/GigeDeviceXml.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"

namespace Korvantis::gige {

namespace {

using namespace std::chrono_literals;

// Message channel: the device's time per event and its resends.
constexpr uint32_t kMessageTimeoutMs = 200, kMessageRetries = 3;

constexpr const char* kLog = LogCategory::kGigeControl;

std::string Hex32(uint32_t v) {
    // Room for the longest result: "0xFFFFFFFF" is 10 characters plus the terminating zero.
    char text[11];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

// The longest a whole XML download from device memory may take (KORVANTIS_GEV_XML_TIMEOUT, ms).
constexpr long kDefaultXmlTimeoutMs = 60000;

// The whole text must be a positive decimal number: "5000" gives 5 s, while "5s", "0", "-1" and an
// empty value give the default of 60 s with a warning.
std::chrono::milliseconds XmlTimeout() {
    const char* text = std::getenv("KORVANTIS_GEV_XML_TIMEOUT");
    if (!text) return std::chrono::milliseconds(kDefaultXmlTimeoutMs);
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so an old error
    // would make a good value look bad.
    errno = 0;
    const long ms = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno || ms <= 0) {
        Log::Write(LOG_LEVEL_WARN, "KORVANTIS_GEV_XML_TIMEOUT: not a number of milliseconds: " + PrintableText(text));
        return std::chrono::milliseconds(kDefaultXmlTimeoutMs);
    }
    return std::chrono::milliseconds(ms);
}

// A file the device names as its XML: a regular file of at most kMaxXmlFileSize bytes, opened
// without blocking (a FIFO or a device would otherwise hold the caller) and without becoming
// the process's controlling terminal. Its contents appear in no message.
std::string ReadXmlFile(const std::string& path) {
    const std::string shown = PrintableText(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) KORV_THROW(KORV_ERR_IO, "The camera's XML file " + shown + " cannot be read: " + std::strerror(errno));
    // Closes the descriptor on every way out, the throws below included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    // Asks the open descriptor, not the path, so the file that is checked is the one that is read
    // even if the path is changed in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        KORV_THROW(KORV_ERR_IO, "The camera's XML file " + shown + " is not a regular file");
    if (uint64_t(st.st_size) > kMaxXmlFileSize)
        KORV_THROW(KORV_ERR_IO, "The camera's XML file " + shown + " is larger than " + std::to_string(kMaxXmlFileSize >> 20) + " MiB");
    std::string bytes(std::size_t(st.st_size) + 1, '\0');  // one more: a file that grew is seen
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) KORV_THROW(KORV_ERR_IO, "The camera's XML file " + shown + " cannot be read: " + std::strerror(errno));
        if (n == 0) break;
        got += std::size_t(n);
    }
    // The size from fstat may be out of date by now. A file of exactly the limit that has grown
    // since fills the spare byte, so got is the limit plus one and it is refused.
    if (got > kMaxXmlFileSize)
        KORV_THROW(KORV_ERR_IO, "The camera's XML file " + shown + " is larger than " + std::to_string(kMaxXmlFileSize >> 20) + " MiB");
    bytes.resize(got);
    return bytes;
}

// Takes the root element with or without a namespace prefix: "RegisterDescription" and
// "x:RegisterDescription" pass, "MyRegisterDescription" does not, as the colon must match. The
// size test comes first because the substr offset would wrap around for a shorter name.
bool IsRegisterDescription(const pugi::xml_node& root) {
    const std::string_view name = root.name();
    constexpr std::string_view kRoot = "RegisterDescription";
    return name == kRoot || (name.size() > kRoot.size() && name.substr(name.size() - kRoot.size() - 1) == ":RegisterDescription");
}

}  // namespace

// Members are initialised in the order the class declares them: serial_ and id_ are copied out of
// info before info_ takes it by move. Declaring info_ ahead of them would leave both to be read
// from a moved-from object.
GigeDevice::GigeDevice(detail::DeviceInfo info, GigeDeviceInfo gige, uint32_t controlIp, uint32_t localIp,
                       std::function<void(const std::string&)> onLost)
    : serial_(info.serialNumber), id_(info.id), info_(std::move(info)), gige_(gige), client_(controlIp, localIp),
      onLost_(std::move(onLost)) {}

GigeDevice::~GigeDevice() {
    // An exception that left a destructor would end the process.
    try {
        Close();
    } catch (...) {
    }
}

detail::DeviceInfo GigeDevice::Info() const {
    std::lock_guard lock(mutex_);
    detail::DeviceInfo info = info_;
    // Open if the last discovery said so or if this object holds it; the stored info_ itself is
    // not changed by opening.
    info.open = info.open || open_;
    return info;
}

GigeDeviceInfo GigeDevice::GigeInfo() const {
    std::lock_guard lock(mutex_);
    return gige_;
}

std::string GigeDevice::XmlUrl() const {
    std::lock_guard lock(mutex_);
    return xmlUrl_;
}

// Replaces the description only. client_ keeps the addresses it was constructed with.
void GigeDevice::Update(const detail::DeviceInfo& info, const GigeDeviceInfo& gige) {
    std::lock_guard lock(mutex_);
    info_ = info;
    gige_ = gige;
}

bool GigeDevice::IsOpenHere() const {
    std::lock_guard lock(mutex_);
    return open_;
}

// Not a plain query: when the camera is not open here, Holder reads a register and can wait for
// the client's time-out and retries.
bool GigeDevice::IsOpen() const { return IsOpenHere() || Holder() != HeldElsewhere::No; }

detail::ITransportDevice::HeldElsewhere GigeDevice::Holder() const {
    // While this object has control, CCP shows its own privilege, which must not be taken for
    // another application's.
    if (!connected_ || IsOpenHere()) return HeldElsewhere::No;
    uint32_t ccp = 0;
    try {  // another application's control shows in the device's CCP
        ccp = client_.ReadReg(reg::Ccp);
    } catch (const Exception&) {
        return HeldElsewhere::No;
    }
    // Tested first, so a CCP with both bits set counts as exclusive.
    if (ccp & kCcpExclusive) return HeldElsewhere::Exclusively;
    return (ccp & kCcpControl) ? HeldElsewhere::ReadableHere : HeldElsewhere::No;
}

bool GigeDevice::IsReadOnly() const {
    std::lock_guard lock(mutex_);
    return open_ && openReadOnly_;
}

void GigeDevice::Configure(const ControlSettings& s) {
    client_.SetTiming(std::chrono::microseconds(s.timeoutUs), s.retries);
    std::lock_guard lock(mutex_);
    // Only the next Open looks at this. The current opening goes by openReadOnly_, so a change
    // here neither frees nor locks a camera that is open.
    monitor_ = s.monitorMode;
}

void GigeDevice::RequireConnected() const {
    if (!connected_) KORV_THROW(KORV_ERR_IO, "The camera " + serial_ + " is no longer reachable");
}

void GigeDevice::RequireWritable() const {
    if (IsReadOnly()) KORV_THROW(KORV_ERR_ACCESS_DENIED, "The camera " + serial_ + " is open for monitoring only");
}

void GigeDevice::Open(std::shared_ptr<detail::IDeviceEventSink> events) {
    RequireConnected();
    std::unique_lock lock(mutex_);
    if (open_) KORV_THROW(KORV_ERR_RESOURCE_IN_USE, "The camera " + serial_ + " is open already");
    const bool monitor = monitor_;
    // Released before the register traffic: with the default ControlSettings a silent camera can
    // use up 4 attempts of 200 ms, and Info or IsOpenHere would wait all that time.
    lock.unlock();
    if (!monitor) {
        const uint32_t ccp = client_.ReadReg(reg::Ccp);
        if (ccp & (kCcpExclusive | kCcpControl)) {
            Log::Write(LOG_LEVEL_WARN, kLog, "Camera " + serial_ + " at " + IpText(client_.PeerIp()) +
                                                 " is controlled by another application (CCP " + Hex32(ccp) + ")");
            KORV_THROW(KORV_ERR_RESOURCE_IN_USE, "Another application controls the camera " + serial_);
        }
        try {
            client_.WriteReg(reg::Ccp, kCcpControl);
        } catch (const Exception& e) {
            Log::Write(LOG_LEVEL_WARN, kLog, "Camera " + serial_ + " refused control: " + e.GetErrorMessage());
            // A device that another controller holds ignores or refuses the request.
            if (e.GetError() == KORV_ERR_TIMEOUT || e.GetError() == KORV_ERR_ACCESS_DENIED)
                KORV_THROW(KORV_ERR_RESOURCE_IN_USE, "The camera " + serial_ + " refuses control: " + e.GetErrorMessage());
            throw;
        }
    }
    // Zero means no optional features, so after a failed read StartStream runs without packet
    // resends and opening still succeeds.
    uint32_t capability = 0;
    try {
        capability = client_.ReadReg(reg::GvcpCapability);
    } catch (const Exception& e) {
        Log::Write(LOG_LEVEL_INFO, LogCategory::kGigeControl,
                   "Camera " + serial_ + ": no GVCP capability register (" + e.GetErrorMessage() + "); taken as none");
    }
    Log::Write(LOG_LEVEL_INFO, kLog,
               "Opened camera " + serial_ + " at " + IpText(client_.PeerIp()) + " from " + IpText(client_.LocalIp()) +
                   (monitor ? " for monitoring only (read-only, no control taken)" : " with control access") +
                   "; GVCP time-out " + std::to_string(client_.Timeout().count() / 1000) + " ms, " +
                   std::to_string(client_.Retries()) + " retries");
    lock.lock();
    capability_ = capability;
    open_ = true;
    openReadOnly_ = monitor;
    // An earlier Close leaves stop_ true. It is cleared under the lock that HeartbeatLoop takes
    // before testing it, or the new thread would end at once.
    stop_ = false;
    events_ = std::move(events);
    if (!monitor) heartbeat_ = std::thread(&GigeDevice::HeartbeatLoop, this);
    lock.unlock();
    if (!monitor && events_) {
        // Events are an extra: when the channel cannot be set up, the camera stays open without
        // them.
        try {
            OpenMessageChannel();
        } catch (const Exception& e) {
            Log::Write(LOG_LEVEL_WARN, kLog, "No device events from camera " + serial_ + ": " + e.GetErrorMessage());
        }
    }
}

void GigeDevice::OpenMessageChannel() {
    if (client_.ReadReg(reg::MessageChannelCount) == 0) return;
    auto socket = std::make_unique<UdpSocket>();
    // Port 0 lets the system choose a free port, which is read back below to be told to the
    // camera.
    socket->Bind(client_.LocalIp(), 0);
    const uint32_t local = socket->LocalIp();
    const uint16_t port = socket->LocalPort();
    {
        std::lock_guard lock(mutex_);
        messageSocket_ = std::move(socket);
        // Socket and thread are in place before the camera learns the port, so the first event
        // already finds a reader.
        messages_ = std::thread(&GigeDevice::MessageLoop, this);
    }
    // The order matters: a non-zero Mcp opens the channel, so the destination address, time-out
    // and retry count go first.
    const std::pair<uint32_t, uint32_t> writes[] = {
        {reg::Mcda, local}, {reg::Mctt, kMessageTimeoutMs}, {reg::Mcrc, kMessageRetries}, {reg::Mcp, port}};
    client_.WriteRegs(writes, std::size(writes));
    Log::Write(LOG_LEVEL_DEBUG, kLog, "Message channel of camera " + serial_ + " to " + IpText(local) + ":" + std::to_string(port));
}

void GigeDevice::StopThreads() {
    // The handles are moved out under the lock, so two callers cannot join the same thread. The
    // joins run without mutex_ because both loops lock it before they can see stop_; holding it
    // here would deadlock.
    std::thread heartbeat, messages;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        heartbeat.swap(heartbeat_);
        messages.swap(messages_);
    }
    cv_.notify_all();
    // The heartbeat thread may itself be closing the device after finding it gone.
    for (std::thread* t : {&heartbeat, &messages}) {
        if (!t->joinable()) continue;
        if (t->get_id() == std::this_thread::get_id())
            t->detach();
        else
            t->join();
    }
}

// Does nothing when not open, so a repeated call or the destructor after Close is harmless. The
// heartbeat must end before CCP is cleared: it would otherwise read a CCP without control and
// report a camera closed on purpose as lost.
void GigeDevice::Close() {
    {
        std::lock_guard lock(mutex_);
        if (!open_) return;
    }
    StopStream();
    StopThreads();
    bool readOnly;
    {
        std::lock_guard lock(mutex_);
        readOnly = openReadOnly_;
        open_ = false;
        events_.reset();
    }
    if (connected_ && !readOnly) {
        try {
            if (messageSocket_) client_.WriteReg(reg::Mcp, 0);
            client_.WriteReg(reg::Ccp, 0);
        } catch (const Exception& e) {
            Log::Write(LOG_LEVEL_WARN, kLog, "Releasing camera " + serial_ + ": " + e.GetErrorMessage());
        }
    }
    Log::Write(LOG_LEVEL_INFO, kLog, "Closed camera " + serial_ + (connected_ ? "" : ", which is gone: nothing sent to it"));
    std::lock_guard lock(mutex_);
    // MessageLoop works on a raw pointer to this socket, so it goes only after StopThreads.
    messageSocket_.reset();
}

void GigeDevice::Lose() {
    // The exchange lets one caller alone see the change from true to false. The heartbeat thread
    // woken here leaves without calling onLost_, since whoever called Lose knows already.
    if (!connected_.exchange(false)) return;
    cv_.notify_all();
}

void GigeDevice::HeartbeatLoop() {
    auto period = 1000ms;
    uint32_t timeout = 0;
    try {
        timeout = client_.ReadReg(reg::HeartbeatTimeout);
        // A third of the camera's time-out leaves room for a late beat: 1500 ms gives a beat every
        // 500 ms, 3000 ms or more gives the 1000 ms cap. Below 300 ms, or when the register cannot
        // be read, the period stays at 1000 ms.
        if (timeout >= 300) period = std::min(period, std::chrono::milliseconds(timeout / 3));
    } catch (const Exception&) {
    }
    if (Log::Passes(LOG_LEVEL_DEBUG, kLog))
        Log::Write(LOG_LEVEL_DEBUG, kLog, "Heartbeat of camera " + serial_ + " every " + std::to_string(period.count()) +
                                              " ms (its heartbeat time-out: " + std::to_string(timeout) + " ms)");
    std::unique_lock lock(mutex_);
    while (!stop_ && connected_) {
        if (cv_.wait_for(lock, period, [&] { return stop_ || !connected_; })) break;
        // The read may last several time-outs, and StopThreads needs this mutex to set stop_.
        lock.unlock();
        bool alive = true;
        std::string why;
        try {
            const uint32_t ccp = client_.ReadReg(reg::Ccp);
            // An answer alone is not enough: a camera that restarted or dropped this controller
            // still answers, but with the control bits clear.
            alive = (ccp & (kCcpExclusive | kCcpControl)) != 0;
            if (!alive) why = "it no longer grants control (CCP " + Hex32(ccp) + ")";
        } catch (const Exception& e) {
            alive = false;
            why = e.GetErrorMessage();
        }
        lock.lock();
        // stop_ is looked at again because Close may have begun during the read; a failure then is
        // no loss.
        if (!alive && !stop_) {
            lock.unlock();
            Log::Write(LOG_LEVEL_WARN, kLog, "The heartbeat of camera " + serial_ + " failed: " + why + "; the camera is lost");
            const bool first = connected_.exchange(false);
            // Called without mutex_, so the callback may call back into this object, and not at
            // all when Lose got there first.
            if (first && onLost_) onLost_(id_);
            return;
        }
    }
}

void GigeDevice::MessageLoop() {
    uint8_t in[kMaxPacket + 1];
    std::vector<EventItem> items;
    uint16_t lastId = 0;
    bool any = false;
    for (;;) {
        UdpSocket* socket;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            socket = messageSocket_.get();
        }
        UdpSocket::Datagram d;
        // The condition variable cannot wake a socket wait, so these 100 ms bound how long
        // StopThreads waits for an idle loop to notice stop_.
        if (socket->Receive(in, sizeof in, 100ms, d) != UdpSocket::Result::Data) continue;
        CommandView cmd;
        // Packets from other addresses and malformed ones are dropped without an acknowledgement.
        if (d.size > kMaxPacket || d.fromIp != client_.PeerIp() || !ParseCommand(in, d.size, cmd) ||
            !ParseEvents(cmd, items))
            continue;
        // Comes before the duplicate test on purpose: a resend suggests the first acknowledgement
        // was lost, and without a new one the camera would go on resending. In GVCP an
        // acknowledgement's code is the command's plus one.
        if (cmd.flags & kFlagAckRequired) {
            const auto ack = MakeAck(STATUS_SUCCESS, uint16_t(cmd.command + 1), cmd.requestId);
            socket->SendTo(d.fromIp, d.fromPort, ack.data(), ack.size());
        }
        // Until a first event has been seen, lastId is only its initial 0, so any keeps a first
        // request from being taken for a resend.
        if (any && cmd.requestId == lastId) continue;  // a resend of what was delivered
        any = true;
        lastId = cmd.requestId;
        std::shared_ptr<detail::IDeviceEventSink> sink;
        {
            std::lock_guard lock(mutex_);
            // The copy keeps the sink alive through the calls below, which run without mutex_ so a
            // slow handler does not block other callers.
            sink = events_;
        }
        if (!sink) continue;
        for (const EventItem& e : items) {
            // Caught for each item, so a failing handler costs one event and not the rest of the
            // packet or the thread.
            try {
                sink->OnDeviceEvent(e.eventId, "", e.record, e.recordSize);  // the node map names it
            } catch (const std::exception& ex) {
                Log::Write(LOG_LEVEL_WARN, kLog, std::string("A device event handler failed: ") + ex.what());
            }
        }
    }
}

void GigeDevice::ReadPort(uint64_t address, void* buffer, uint64_t length) {
    RequireConnected();
    // 0xFFFFFFFC is the last aligned word a 32-bit register address can reach; anything beyond
    // goes through ReadMem.
    if (length == 4 && address % 4 == 0 && address <= 0xFFFFFFFCull) {
        const uint32_t v = client_.ReadReg(uint32_t(address));
        auto* out = static_cast<uint8_t*>(buffer);
        // ReadReg returns a number, but callers expect the bytes as they lie in the camera:
        // 0x12345678 becomes 12 34 56 78 on any host, as a memory read would give.
        StoreBe32(out, v);
        return;
    }
    client_.ReadMem(address, buffer, std::size_t(length));
}

void GigeDevice::WritePort(uint64_t address, const void* buffer, uint64_t length) {
    RequireConnected();
    RequireWritable();
    if (length == 4 && address % 4 == 0 && address <= 0xFFFFFFFCull) {
        // The reverse of ReadPort: the buffer holds big-endian bytes, and WriteReg takes a number.
        client_.WriteReg(uint32_t(address), LoadBe32(static_cast<const uint8_t*>(buffer)));
        return;
    }
    client_.WriteMem(address, buffer, std::size_t(length));
}

std::string GigeDevice::GenICamXml() const {
    // Held for the whole download, so simultaneous callers wait and share one result. A failure
    // leaves xml_ empty and the next call tries again; once filled, it is served even after the
    // camera is lost.
    std::lock_guard lock(xmlMutex_);
    if (!xml_.empty()) return xml_;
    RequireConnected();
    // The extra zero byte ends the string even when the URL fills the whole register.
    char url[reg::UrlSize + 1] = {};
    client_.ReadMem(reg::FirstUrl, url, reg::UrlSize);
    const XmlLocation where = ParseXmlUrl(url);
    {
        // XmlUrl takes only mutex_, so it does not wait for a download in progress.
        std::lock_guard info(mutex_);
        xmlUrl_ = PrintableText(std::string_view(url, strnlen(url, reg::UrlSize)));
    }
    const std::string shown = PrintableText(where.name);
    std::string bytes;
    switch (where.kind) {
        case XmlLocation::Local: {
            // Piece by piece (one READMEM each, when aligned), so that the whole download keeps
            // its deadline however slowly the device answers.
            const auto timeout = XmlTimeout();
            const auto deadline = std::chrono::steady_clock::now() + timeout;
            bytes.resize(std::size_t(where.length));
            for (std::size_t at = 0; at < bytes.size();) {
                // Tested between pieces, so the total can overrun by one ReadMem call; a read
                // under way is not cut short.
                if (std::chrono::steady_clock::now() >= deadline)
                    KORV_THROW(KORV_ERR_TIMEOUT, "The camera " + serial_ + " did not hand over its XML within " +
                                                     std::to_string(timeout.count()) + " ms (" + std::to_string(at) + " of " +
                                                     std::to_string(bytes.size()) + " bytes; KORVANTIS_GEV_XML_TIMEOUT)");
                const std::size_t n = std::min(bytes.size() - at, kMaxMemBlock);
                client_.ReadMem(where.address + at, bytes.data() + at, n);
                at += n;
            }
            break;
        }
        case XmlLocation::File: bytes = ReadXmlFile(where.name); break;
        case XmlLocation::Http:
            KORV_THROW(KORV_ERR_NOT_IMPLEMENTED, "The camera names its XML by a web address (" + shown +
                                                     "); this library does not download it");
    }
    // Size and zip signature are taken here for the log line, since bytes is moved from just
    // below.
    const std::size_t size = bytes.size();
    const bool zipped = size >= 4 && std::memcmp(bytes.data(), "PK\x03\x04", 4) == 0;
    std::string xml = UnpackXml(shown, std::move(bytes));
    Log::Write(LOG_LEVEL_INFO, kLog,
               "XML of camera " + serial_ + ": " + PrintableText(std::string_view(url, strnlen(url, reg::UrlSize))) +
                   ", " + std::to_string(size) + " bytes" +
                   (zipped ? ", zipped (" + std::to_string(xml.size()) + " bytes unpacked)" : ", not zipped"));
    // A file of the host's is taken only when it is a GenICam description: the loader's
    // messages would otherwise tell of any file the process may read.
    if (where.kind == XmlLocation::File) {
        pugi::xml_document doc;
        if (!doc.load_buffer(xml.data(), xml.size()) || !IsRegisterDescription(doc.document_element()))
            KORV_THROW(KORV_ERR_IO, "The camera's XML file " + shown + " is not a GenICam description");
    }
    // Stored last, so text that failed to unpack or was rejected above is not cached.
    xml_ = std::move(xml);
    return xml_;
}

// ---- the stream side -------------------------------------------------------------------------

void GigeDevice::StartStream(std::shared_ptr<detail::IFrameSink> sink) {
    RequireConnected();
    RequireWritable();
    std::lock_guard lock(streamMutex_);
    // The old channel is stopped before the new one exists, as both would use the camera's one
    // stream channel.
    if (stream_) stream_->Stop();
    stream_.reset();
    bool resends;
    ResendSettings resend;
    {
        std::lock_guard state(mutex_);
        resends = (capability_ & kCapPacketResend) != 0;
        resend = resend_;
    }
    // The counters are shared with the channel and outlive it, so the last stream's numbers stay
    // readable after StopStream. They start from zero only here.
    packets_->Reset();
    stream_ = std::make_unique<GigeStreamChannel>(client_, std::move(sink), resend, resends, packets_);
}

void GigeDevice::StopStream() {
    // Taken out under the lock and stopped outside it, so streamMutex_ is not held while the
    // channel winds down. A second call finds nothing to stop.
    std::unique_ptr<GigeStreamChannel> stream;
    {
        std::lock_guard lock(streamMutex_);
        stream.swap(stream_);
    }
    if (stream) stream->Stop(connected_);
}

uint32_t GigeDevice::DiscoverMaxPacketSize() {
    RequireConnected();
    RequireWritable();
    const uint32_t size = DiscoverGvspPacketSize(client_);
    // Reached only when the measurement succeeds; a throw leaves the earlier value, at first 1500.
    maxPacketSize_ = size;
    return size;
}

}  // namespace Korvantis::gige
