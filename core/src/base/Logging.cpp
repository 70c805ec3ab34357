#include "korvantis/Logging.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace Korvantis {

namespace {

struct ReceiverEntry {
    uint64_t token;
    Log::Receiver receiver;
};
using ReceiverList = std::vector<ReceiverEntry>;

class LogState {
public:
    LogState() {
        if (const char* dest = std::getenv("KORVANTIS_LOG"); dest && *dest) {
            if (std::string(dest) == "stderr") {
                out_ = stderr;
            } else {
                out_ = std::fopen(dest, "a");
                ownsOut_ = out_ != nullptr;
            }
        }
    }
    ~LogState() {
        if (ownsOut_) std::fclose(out_);
    }

    std::atomic<int32_t> level{LOG_LEVEL_ERROR};

    // Receivers are published as an immutable snapshot so that dispatch holds no lock.
    std::shared_ptr<const ReceiverList> Receivers() const {
        std::lock_guard lock(mutex_);
        return receivers_;
    }
    uint64_t Add(Log::Receiver r) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<ReceiverList>(*receivers_);
        const uint64_t token = ++lastToken_;
        next->push_back({token, std::move(r)});
        receivers_ = std::move(next);
        return token;
    }
    bool Remove(uint64_t token) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<ReceiverList>(*receivers_);
        const auto before = next->size();
        std::erase_if(*next, [token](const ReceiverEntry& e) { return e.token == token; });
        if (next->size() == before) return false;
        receivers_ = std::move(next);
        return true;
    }
    void WriteLine(const std::string& line) {
        if (!out_) return;
        std::lock_guard lock(outMutex_);
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const ReceiverList> receivers_ = std::make_shared<ReceiverList>();
    uint64_t lastToken_ = 0;
    std::mutex outMutex_;
    std::FILE* out_ = nullptr;
    bool ownsOut_ = false;
};

LogState& State() {
    static LogState state;
    return state;
}

thread_local std::vector<std::string> tNdc;
thread_local int tDispatchDepth = 0;

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

std::string ThreadName() {
    char name[32] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) == 0 && name[0]) return name;
    std::ostringstream os;
    os << std::this_thread::get_id();
    return os.str();
}

std::string JoinNdc() {
    std::string out;
    for (const auto& c : tNdc) {
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

}  // namespace

void Log::SetLevel(int32_t level) noexcept { State().level.store(level); }
int32_t Log::GetLevel() noexcept { return State().level.load(); }
bool Log::Passes(int32_t priority) noexcept {
    const int32_t level = GetLevel();
    return level != LOG_LEVEL_OFF && priority <= level;
}

const char* Log::PriorityName(int32_t priority) noexcept {
    switch (priority) {
        case LOG_LEVEL_OFF: return "OFF";
        case LOG_LEVEL_FATAL: return "FATAL";
        case LOG_LEVEL_ALERT: return "ALERT";
        case LOG_LEVEL_CRIT: return "CRIT";
        case LOG_LEVEL_ERROR: return "ERROR";
        case LOG_LEVEL_WARN: return "WARN";
        case LOG_LEVEL_NOTICE: return "NOTICE";
        case LOG_LEVEL_INFO: return "INFO";
        case LOG_LEVEL_DEBUG: return "DEBUG";
        case LOG_LEVEL_NOTSET: return "NOTSET";
        default: return "UNKNOWN";
    }
}

void Log::Write(int32_t priority, const std::string& message) {
    if (!Passes(priority)) return;
    LogRecord record{"Korvantis", priority, PriorityName(priority), message, Timestamp(), ThreadName(), JoinNdc()};
    State().WriteLine(record.timestamp + " [" + record.threadName + "] " + record.priorityName + " " +
                      record.category + (record.ndc.empty() ? "" : " " + record.ndc) + " - " + record.message);
    if (tDispatchDepth > 0) return;
    const auto receivers = State().Receivers();
    ++tDispatchDepth;
    for (const auto& entry : *receivers) {
        try {
            entry.receiver(record);
        } catch (...) {
            // A receiver's failure must not become the logging caller's failure.
        }
    }
    --tDispatchDepth;
}

uint64_t Log::AddReceiver(Receiver receiver) { return State().Add(std::move(receiver)); }
bool Log::RemoveReceiver(uint64_t token) { return State().Remove(token); }
void Log::PushNDC(const std::string& context) { tNdc.push_back(context); }
void Log::PopNDC() {
    if (!tNdc.empty()) tNdc.pop_back();
}

void LoggerWrapper::LoggingError(GenICam::gcstring message) { Log::Write(LOG_LEVEL_ERROR, message.str()); }
void LoggerWrapper::LoggingWarning(GenICam::gcstring message) { Log::Write(LOG_LEVEL_WARN, message.str()); }
void LoggerWrapper::LoggingInfo(GenICam::gcstring message) { Log::Write(LOG_LEVEL_INFO, message.str()); }
void LoggerWrapper::LoggingDebug(GenICam::gcstring message) { Log::Write(LOG_LEVEL_DEBUG, message.str()); }

}  // namespace Korvantis
