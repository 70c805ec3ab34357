#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "korvantis/Logging.h"

// Collects the lines the core's log hands to its receivers while in scope.
class LogCapture {
public:
    LogCapture() {
        token_ = Korvantis::Log::AddReceiver([this](const Korvantis::LogRecord& r) {
            std::lock_guard lock(mutex_);
            records_.push_back(r);
        });
    }
    ~LogCapture() { Korvantis::Log::RemoveReceiver(token_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Korvantis::LogRecord> Records() {
        std::lock_guard lock(mutex_);
        return records_;
    }

private:
    uint64_t token_;
    std::mutex mutex_;
    std::vector<Korvantis::LogRecord> records_;
};
