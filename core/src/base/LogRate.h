#pragma once
// Rate-limited log lines for code that may log once per packet or frame: a storm of lost
// packets must not flood the log, and a field engineer must still see that it happened.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

#include "korvantis/Logging.h"

namespace Korvantis {

// Admits at most `burst` lines per `window`; the first line admitted after some were refused
// says how many. One LogRate serves one kind of line (a static at its call site, or a member
// of the object whose events it logs).
class LogRate {
public:
    using Clock = std::chrono::steady_clock;

    explicit LogRate(uint32_t burst = 10, Clock::duration window = std::chrono::seconds(1))
        : burst_(burst), window_(window) {}

    // True when a line may be written now; `suppressed` receives the number of lines refused
    // since the last admitted one.
    bool Admit(uint64_t& suppressed, Clock::time_point now = Clock::now()) {
        std::lock_guard lock(mutex_);
        if (now - windowStart_ >= window_) {
            windowStart_ = now;
            used_ = 0;
        }
        if (used_ >= burst_) {
            ++refused_;
            return false;
        }
        ++used_;
        suppressed = std::exchange(refused_, 0);
        return true;
    }

private:
    const uint32_t burst_;
    const Clock::duration window_;
    std::mutex mutex_;
    Clock::time_point windowStart_{};
    uint32_t used_ = 0;
    uint64_t refused_ = 0;
};

// Writes the line `makeMessage()` builds, when its level passes and `rate` admits it. The
// message is built only then.
template <class MakeMessage>
void LogLimited(LogRate& rate, int32_t priority, const char* category, MakeMessage&& makeMessage) {
    if (!Log::Passes(priority, category)) return;
    uint64_t suppressed = 0;
    if (!rate.Admit(suppressed)) return;
    std::string message = std::forward<MakeMessage>(makeMessage)();
    if (suppressed) message += " (" + std::to_string(suppressed) + " similar lines suppressed)";
    Log::Write(priority, category, message);
}

}  // namespace Korvantis
