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
    std::string category;      // "Korvantis"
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
// Every line that passes the level is handed to each registered receiver, on the logging
// thread, without any lock of the log held, so a receiver may log or call the library.
// A line logged from inside a receiver goes to the destination but not to the receivers
// again, which keeps a logging receiver from recursing without end.
class KORVANTIS_API Log {
public:
    using Receiver = std::function<void(const LogRecord&)>;

    static void SetLevel(int32_t level) noexcept;
    static int32_t GetLevel() noexcept;
    static bool Passes(int32_t priority) noexcept;

    static void Write(int32_t priority, const std::string& message);

    // Returns a token for RemoveReceiver; tokens are never 0.
    static uint64_t AddReceiver(Receiver receiver);
    static bool RemoveReceiver(uint64_t token);

    // Nested diagnostic context of the calling thread.
    static void PushNDC(const std::string& context);
    static void PopNDC();

    static const char* PriorityName(int32_t priority) noexcept;
};

// The static facade the C library logs through.
class KORVANTIS_API LoggerWrapper {
public:
    static void LoggingError(GenICam::gcstring message);
    static void LoggingWarning(GenICam::gcstring message);
    static void LoggingInfo(GenICam::gcstring message);
    static void LoggingDebug(GenICam::gcstring message);
};

}  // namespace Korvantis
