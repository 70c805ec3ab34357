#pragma once
// A transport's hot-plug listeners. Notifications run without the set's lock held; removing a
// listener waits until no other thread is inside one of its notifications, so the listener
// may be destroyed as soon as Remove returns. A listener that removes itself from inside a
// notification does not wait for itself.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "korvantis/Logging.h"
#include "system/Transport.h"

namespace Korvantis::detail {

class ListenerSet {
public:
    void Add(ITransportListener* listener) {
        std::lock_guard lock(mutex_);
        auto entry = std::make_shared<Entry>();
        entry->listener = listener;
        entries_.push_back(std::move(entry));
    }

    void Remove(ITransportListener* listener) {
        std::unique_lock lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->listener == listener; });
        if (it == entries_.end()) return;
        std::shared_ptr<Entry> entry = *it;
        entries_.erase(it);
        idle_.wait(lock, [&] { return entry->inFlight == 0 || entry->notifying == std::this_thread::get_id(); });
    }

    // Calls fn(listener) for every listener still in the set when its turn comes; what fn
    // throws is logged and does not stop the others.
    template <class Fn>
    void ForEach(Fn&& fn) {
        std::vector<std::shared_ptr<Entry>> entries;
        {
            std::lock_guard lock(mutex_);
            entries = entries_;
        }
        for (const auto& e : entries) {
            {
                std::lock_guard lock(mutex_);
                if (std::find(entries_.begin(), entries_.end(), e) == entries_.end()) continue;
                ++e->inFlight;
                e->notifying = std::this_thread::get_id();
            }
            try {
                fn(*e->listener);
            } catch (const std::exception& ex) {
                Log::Write(LOG_LEVEL_WARN, std::string("Hot-plug notification failed: ") + ex.what());
            }
            {
                std::lock_guard lock(mutex_);
                --e->inFlight;
                e->notifying = {};
            }
            idle_.notify_all();
        }
    }

private:
    struct Entry {
        ITransportListener* listener = nullptr;
        int inFlight = 0;
        std::thread::id notifying;
    };
    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace Korvantis::detail
