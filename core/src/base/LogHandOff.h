#pragma once
// Threads that must never run application code (a stream's packet receive thread, which
// whoever ends the stream joins) hand the lines they log to the log's delivery thread, which
// calls the receivers; the destination gets each line at once, as from any thread. At most
// kHandOffLimit lines wait for the receivers; the next delivery tells how many were dropped.
#include <cstddef>

#include "korvantis/Config.h"

namespace Korvantis::detail {

inline constexpr std::size_t kHandOffLimit = 1024;

// While one lives on a thread, that thread's lines reach receivers on the delivery thread.
class KORVANTIS_API LogHandOff {
public:
    LogHandOff() noexcept;
    ~LogHandOff();
    LogHandOff(const LogHandOff&) = delete;
    LogHandOff& operator=(const LogHandOff&) = delete;
};

}  // namespace Korvantis::detail
