/*
 * Filters log lines by level, writes those that pass to an optional destination and then calls the
 * registered receivers. One process-wide state object, set up from the environment at first use,
 * holds the levels, the destination, the receivers and a queue. A line is normally dispatched on
 * the thread that logs it; a thread marked for hand-off queues it instead, and a delivery thread
 * started on demand dispatches it. Context strings and the markers for dispatch and hand-off are
 * kept per thread. Separate mutexes guard the receiver list, the destination and the queue, so a
 * slow receiver blocks neither of the other two.
 */
#include "korvantis/Logging.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "base/LogHandOff.h"

namespace Korvantis {

namespace {

struct ReceiverEntry {
    uint64_t token;
    Log::Receiver receiver;
};
using ReceiverList = std::vector<ReceiverEntry>;

struct CategoryLevel {
    std::string prefix;  // full category name, "Korvantis." prefixed
    int32_t level;
};

// Accepts a name in any letter case or a decimal number between LOG_LEVEL_OFF and
// LOG_LEVEL_NOTSET. On failure `level` is left untouched.
bool ParseLevel(std::string text, int32_t& level) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::pair<const char*, int32_t> kNames[] = {
        {"off", LOG_LEVEL_OFF},       {"fatal", LOG_LEVEL_FATAL},   {"alert", LOG_LEVEL_ALERT},
        {"crit", LOG_LEVEL_CRIT},     {"error", LOG_LEVEL_ERROR},   {"warn", LOG_LEVEL_WARN},
        {"warning", LOG_LEVEL_WARN},  {"notice", LOG_LEVEL_NOTICE}, {"info", LOG_LEVEL_INFO},
        {"debug", LOG_LEVEL_DEBUG},   {"notset", LOG_LEVEL_NOTSET}, {"all", LOG_LEVEL_NOTSET},
    };
    for (const auto& [name, value] : kNames) {
        if (text == name) {
            level = value;
            return true;
        }
    }
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "5x" leaves `end` on the x and is
    // refused. A number too big for long is clamped to the limit of long and fails the range test.
    if (text.empty() || *end != '\0' || n < LOG_LEVEL_OFF || n > LOG_LEVEL_NOTSET) return false;
    level = static_cast<int32_t>(n);
    return true;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

class LogState {
public:
    // An unset or empty variable changes nothing: the level stays at LOG_LEVEL_ERROR and no
    // destination is opened.
    LogState() {
        if (const char* spec = std::getenv("KORVANTIS_LOG_LEVEL"); spec && *spec) ParseLevels(spec);
        if (const char* dest = std::getenv("KORVANTIS_LOG"); dest && *dest) {
            if (std::string(dest) == "stderr") {
                out_ = stderr;
            } else {
                out_ = std::fopen(dest, "a");
                // Only a file opened here is closed by the destructor; stderr belongs to the
                // process. If the open fails, out_ is null and WriteLine does nothing.
                ownsOut_ = out_ != nullptr;
            }
        }
    }
    ~LogState() {
        {
            // The flag is set under the mutex so that the delivery thread cannot miss it between
            // testing its condition and going to sleep. The lock is released before the join,
            // since that thread needs it to wake up and leave.
            std::lock_guard lock(handOffMutex_);
            quit_ = true;
        }
        handOffCv_.notify_all();
        if (delivery_.joinable()) delivery_.join();
        if (ownsOut_) std::fclose(out_);
    }

    std::atomic<int32_t> level{LOG_LEVEL_ERROR};

    // Levels of categories, fixed once loaded; longest prefix first.
    std::vector<CategoryLevel> categoryLevels;
    // Upper bound over all category levels, which lets Passes refuse a line without comparing
    // prefixes.
    int32_t mostVerboseCategory = LOG_LEVEL_OFF;

    // The level in force for a category, or `fallback` when no category level covers it.
    int32_t LevelOf(const char* category, int32_t fallback) const noexcept {
        const std::size_t length = std::strlen(category);
        for (const auto& c : categoryLevels) {
            const std::size_t n = c.prefix.size();
            // A prefix matches only whole name parts: "Korvantis.Stream" covers itself and
            // "Korvantis.Stream.Rx" but not "Korvantis.Streams". As the list runs from longest to
            // shortest, the first match is the most specific one.
            if (length >= n && std::memcmp(category, c.prefix.data(), n) == 0 &&
                (length == n || category[n] == '.'))
                return c.level;
        }
        return fallback;
    }

    // Receivers are published as an immutable snapshot so that dispatch holds no lock.
    std::shared_ptr<const ReceiverList> Receivers() const {
        std::lock_guard lock(mutex_);
        return receivers_;
    }
    // Copies the list, changes the copy and publishes it, so a dispatch iterating over the earlier
    // snapshot is not disturbed. Tokens count up from 1, so 0 is never handed out.
    uint64_t Add(Log::Receiver r) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<ReceiverList>(*receivers_);
        const uint64_t token = ++lastToken_;
        next->push_back({token, std::move(r)});
        receivers_ = std::move(next);
        return token;
    }
    // Returns false for an unknown token and then leaves the published list as it is. A dispatch
    // that took its snapshot earlier still calls the removed receiver.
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
        // Read without the lock because out_ is set only in the constructor. The lock keeps a line
        // and its newline together when several threads write, and the flush puts each line out at
        // once.
        if (!out_) return;
        std::lock_guard lock(outMutex_);
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }

    // Queues a line for the delivery thread; never waits for it.
    void HandOff(LogRecord record) {
        {
            std::lock_guard lock(handOffMutex_);
            // Once shutdown has begun, no line may be queued and, above all, no new thread may be
            // started.
            if (quit_) return;
            // When the queue is full the newest line is dropped and the waiting ones are kept. A
            // batch the delivery thread has already taken no longer counts towards the limit.
            if (handedOff_.size() >= detail::kHandOffLimit) {
                ++dropped_;
                return;
            }
            handedOff_.push_back(std::move(record));
            // Started by the first line handed off, under the mutex, so two threads cannot both
            // start one.
            if (!delivery_.joinable()) delivery_ = std::thread([this] { DeliveryLoop(); });
        }
        handOffCv_.notify_one();
    }

private:
    // Reads a comma-separated list in which a bare level sets the general one and name=level sets
    // a category. "warn, Stream=debug" gives LOG_LEVEL_WARN in general and LOG_LEVEL_DEBUG for
    // "Korvantis.Stream". A bad item is reported on stderr and skipped, and the rest still count.
    void ParseLevels(const std::string& spec) {
        std::size_t at = 0;
        while (at <= spec.size()) {
            // With no comma left, find returns npos and min turns it into the end of the text;
            // `at` then becomes size + 1, which ends the loop.
            const std::size_t comma = std::min(spec.find(',', at), spec.size());
            const std::string item = Trim(spec.substr(at, comma - at));
            at = comma + 1;
            if (item.empty()) continue;
            const auto eq = item.find('=');
            int32_t value = 0;
            if (!ParseLevel(Trim(eq == std::string::npos ? item : item.substr(eq + 1)), value)) {
                std::fprintf(stderr, "KORVANTIS_LOG_LEVEL: '%s' is not a level; ignored\n", item.c_str());
                continue;
            }
            if (eq == std::string::npos) {
                level.store(value);
                continue;
            }
            std::string category = Trim(item.substr(0, eq));
            if (category != "Korvantis" && category.rfind("Korvantis.", 0) != 0) category = "Korvantis." + category;
            // When a category is named twice, the later item replaces the earlier one.
            std::erase_if(categoryLevels, [&](const CategoryLevel& c) { return c.prefix == category; });
            categoryLevels.push_back({std::move(category), value});
        }
        // LevelOf returns the first match, so it depends on this order.
        std::stable_sort(categoryLevels.begin(), categoryLevels.end(),
                         [](const CategoryLevel& a, const CategoryLevel& b) { return a.prefix.size() > b.prefix.size(); });
        for (const auto& c : categoryLevels) mostVerboseCategory = std::max(mostVerboseCategory, c.level);
    }

    void DeliveryLoop();

    mutable std::mutex mutex_;
    // Never null: it starts as an empty list, and changes replace it with another list, so callers
    // dereference it unchecked.
    std::shared_ptr<const ReceiverList> receivers_ = std::make_shared<ReceiverList>();
    uint64_t lastToken_ = 0;
    std::mutex outMutex_;
    std::FILE* out_ = nullptr;
    bool ownsOut_ = false;

    std::mutex handOffMutex_;
    std::condition_variable handOffCv_;
    std::vector<LogRecord> handedOff_;
    uint64_t dropped_ = 0;
    bool quit_ = false;
    std::thread delivery_;
};

LogState& State() {
    // A function-local static is constructed at the first call, under the language's own lock, so
    // logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

thread_local std::vector<std::string> tNdc;
// Above zero while this thread is calling receivers; Write tests it so that a receiver that logs
// does not call itself without end.
thread_local int tDispatchDepth = 0;
thread_local int tHandOff = 0;

// Hands one line to every receiver; lines logged by a receiver go to the destination only.
void Dispatch(const LogRecord& record) {
    // Holding the snapshot keeps the list alive through the loop even if a receiver adds or
    // removes entries meanwhile.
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

// Falls back to the numeric thread id when the thread has no name or the name cannot be read.
std::string ThreadName() {
    char name[32] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) == 0 && name[0]) return name;
    std::ostringstream os;
    os << std::this_thread::get_id();
    return os.str();
}

void LogState::DeliveryLoop() {
    pthread_setname_np(pthread_self(), "korv-log");
    std::unique_lock lock(handOffMutex_);
    for (;;) {
        // The condition is tested before sleeping and after every wake-up, so a notification sent
        // early is not lost and a spurious one does no harm. On quit the loop leaves without
        // delivering what still waits.
        handOffCv_.wait(lock, [&] { return quit_ || !handedOff_.empty(); });
        if (quit_) return;
        std::vector<LogRecord> batch;
        // Taking the whole queue at once lets the lock go before any receiver runs, so threads
        // handing off lines never wait for one.
        batch.swap(handedOff_);
        const uint64_t dropped = std::exchange(dropped_, 0);
        lock.unlock();
        // The count was reset with the swap, so each drop is reported at most once, and not at all
        // if warnings are filtered out. The notice goes straight to Dispatch, so receivers get it
        // but the destination does not.
        if (dropped && Log::Passes(LOG_LEVEL_WARN))
            Dispatch({LogCategory::kCore, LOG_LEVEL_WARN, Log::PriorityName(LOG_LEVEL_WARN),
                      std::to_string(dropped) + " log lines of receive threads did not reach the log receivers: more than " +
                          std::to_string(detail::kHandOffLimit) + " were waiting",
                      Timestamp(), ThreadName(), ""});
        for (const LogRecord& record : batch) Dispatch(record);
        lock.lock();
    }
}

// Joins this thread's contexts from outermost to innermost with single spaces; empty when there
// are none.
std::string JoinNdc() {
    std::string out;
    for (const auto& c : tNdc) {
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

}  // namespace

// Changes only the general level; categories given their own level in the environment keep it.
void Log::SetLevel(int32_t level) noexcept { State().level.store(level); }
int32_t Log::GetLevel() noexcept { return State().level.load(); }
bool Log::Passes(int32_t priority) noexcept { return Passes(priority, LogCategory::kCore); }
bool Log::Passes(int32_t priority, const char* category) noexcept {
    const LogState& state = State();
    const int32_t level = state.level.load(std::memory_order_relaxed);
    // Most lines are refused here, without looking at the category.
    if (priority > std::max(level, state.mostVerboseCategory)) return false;
    const int32_t inForce = state.categoryLevels.empty() ? level : state.LevelOf(category, level);
    // OFF needs its own test, because a priority equal to LOG_LEVEL_OFF would otherwise satisfy
    // the comparison.
    return inForce != LOG_LEVEL_OFF && priority <= inForce;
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

void Log::Write(int32_t priority, const std::string& message) { Write(priority, LogCategory::kCore, message); }
void Log::Write(int32_t priority, const char* category, const std::string& message) {
    if (!Passes(priority, category)) return;
    // Filled in on the logging thread, so time, thread name and context are those of the caller
    // even if the delivery thread passes the record on.
    LogRecord record{category, priority, PriorityName(priority), message, Timestamp(), ThreadName(), JoinNdc()};
    State().WriteLine(record.timestamp + " [" + record.threadName + "] " + record.priorityName + " " +
                      record.category + (record.ndc.empty() ? "" : " " + record.ndc) + " - " + record.message);
    // The destination already has the line at this point. This test comes before the hand-off test
    // so that a receiver's own lines are not queued either.
    if (tDispatchDepth > 0) return;
    if (tHandOff > 0) {
        // Without receivers nothing is queued, and the delivery thread is not started for nothing.
        if (!State().Receivers()->empty()) State().HandOff(std::move(record));
        return;
    }
    Dispatch(record);
}

uint64_t Log::AddReceiver(Receiver receiver) { return State().Add(std::move(receiver)); }
bool Log::RemoveReceiver(uint64_t token) { return State().Remove(token); }
void Log::PushNDC(const std::string& context) { tNdc.push_back(context); }
void Log::PopNDC() {
    // A pop without a matching push is ignored.
    if (!tNdc.empty()) tNdc.pop_back();
}

// A counter rather than a flag, so nested objects work and only the last one to go ends the
// hand-off. It is per thread, so an object must be destroyed on the thread that created it.
detail::LogHandOff::LogHandOff() noexcept { ++tHandOff; }
detail::LogHandOff::~LogHandOff() { --tHandOff; }

void LoggerWrapper::LoggingError(GenICam::gcstring message) { Log::Write(LOG_LEVEL_ERROR, message.str()); }
void LoggerWrapper::LoggingWarning(GenICam::gcstring message) { Log::Write(LOG_LEVEL_WARN, message.str()); }
void LoggerWrapper::LoggingInfo(GenICam::gcstring message) { Log::Write(LOG_LEVEL_INFO, message.str()); }
void LoggerWrapper::LoggingDebug(GenICam::gcstring message) { Log::Write(LOG_LEVEL_DEBUG, message.str()); }

}  // namespace Korvantis
