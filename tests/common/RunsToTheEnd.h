#pragma once
// A hang detector for tests of calls that could wait for themselves.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace korv_test {

// Runs body on a thread of its own. A body that has not returned after 10 s is hung on a lock
// that nothing will release, so the process cannot go on: onHang cleans up (stops simulators),
// and the process leaves with a report.
inline void RunsToTheEnd(const char* what, const std::function<void()>& body, const std::function<void()>& onHang = {}) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread([&body, done = std::move(done)]() mutable {
        body();
        done.set_value();
    }).detach();
    if (finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "%s: hung\n", what);
        if (onHang) onHang();
        std::fflush(stderr);
        std::_Exit(1);
    }
    finished.get();
}

}  // namespace korv_test
