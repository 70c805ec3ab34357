#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "korvantis/Config.h"
#include "korvantis/GCString.h"

namespace Korvantis {

// Log priorities, numbered like the classic log4cpp priorities. A line passes when its
// priority is at or below the level in force; LOG_LEVEL_OFF lets nothing pass and
// LOG_LEVEL_NOTSET everything.
enum LogLevel : int32_t {
    LOG_LEVEL_OFF = -1,
    LOG_LEVEL_FATAL = 0,
    LOG_LEVEL_ALERT = 100,
    LOG_LEVEL_CRIT = 200,
    LOG_LEVEL_ERROR = 300,
    LOG_LEVEL_WARN = 400,
    LOG_LEVEL_NOTICE = 500,
    LOG_LEVEL_INFO = 600,
    LOG_LEVEL_DEBUG = 700,
    LOG_LEVEL_NOTSET = 800,
};

// One log line as the receivers see it.
struct LogRecord {
    std::string category;      // "Korvantis", or a subsystem's, e.g. "Korvantis.GigE.Stream"
    int32_t priority;          // a LogLevel value
    std::string priorityName;  // "ERROR", "WARN", ...
    std::string message;
    std::string timestamp;     // local time, "2026-12-26 08:45:42.123"
    std::string threadName;    // the thread's name, or its id when it has none
    std::string ndc;           // nested diagnostic context of the logging thread
};

// The process-wide log of the core.
//
// Level: LOG_LEVEL_ERROR until changed. Destination: the environment variable
// KORVANTIS_LOG names it when the library loads: "stderr", or a file path (appended to).
//
// Categories: each subsystem logs under its own category below "Korvantis" (see
// LogCategory). KORVANTIS_LOG_LEVEL, read when the library loads, sets levels without
// recompiling: a comma-separated list of `level` (the default level, as SetLevel) and
// `category=level` items, where a category is named with or without the "Korvantis."
// prefix and covers the categories below it, the longest match winning; a level is a name
// (off, fatal, alert, crit, error, warn, notice, info, debug, notset) or a number. Example:
// "warn,GigE.Stream=debug". SetLevel changes the default level only; a category's own level
// stays in force.
// Every line that passes the level is handed to each registered receiver, on the logging
// thread, inside the call that logs it, without any lock of the log held: a receiver may log.
// The logging thread may hold locks of the core (core/THREADS.md): a receiver may call the
// library except where Events.h says otherwise (a camera's Init, DeInit and Begin/End-
// Acquisition inside those calls fail with KORV_ERR_BUSY; list updates from a discovery line
// take the lists as they stand). Lines come from every thread of the core, but those of a
// GigE Vision stream's receive thread, which runs no application code, reach the receivers
// in order on the log's delivery thread ("korv-log") shortly after: at most 1024 wait, and
// beyond that they reach the destination only and a WARN line says how many were dropped.
// A line logged from inside a receiver goes to the destination but not to the receivers
// again, which keeps a logging receiver from recursing without end.
class KORVANTIS_API Log {
public:
    using Receiver = std::function<void(const LogRecord&)>;

    static void SetLevel(int32_t level) noexcept;
    static int32_t GetLevel() noexcept;
    static bool Passes(int32_t priority) noexcept;
    static bool Passes(int32_t priority, const char* category) noexcept;

    static void Write(int32_t priority, const std::string& message);
    static void Write(int32_t priority, const char* category, const std::string& message);

    // Returns a token for RemoveReceiver; tokens are never 0.
    static uint64_t AddReceiver(Receiver receiver);
    static bool RemoveReceiver(uint64_t token);

    // Nested diagnostic context of the calling thread.
    static void PushNDC(const std::string& context);
    static void PopNDC();

    static const char* PriorityName(int32_t priority) noexcept;
};

// The core's log categories.
namespace LogCategory {
inline constexpr const char* kCore = "Korvantis";
inline constexpr const char* kGenApi = "Korvantis.GenApi";
inline constexpr const char* kSimulation = "Korvantis.Simulation";
inline constexpr const char* kGigeDiscovery = "Korvantis.GigE.Discovery";
inline constexpr const char* kGigeControl = "Korvantis.GigE.Control";
inline constexpr const char* kGigeStream = "Korvantis.GigE.Stream";
}  // namespace LogCategory

// The static facade the C library logs through.
class KORVANTIS_API LoggerWrapper {
public:
    static void LoggingError(GenICam::gcstring message);
    static void LoggingWarning(GenICam::gcstring message);
    static void LoggingInfo(GenICam::gcstring message);
    static void LoggingDebug(GenICam::gcstring message);
};

}  // namespace Korvantis
