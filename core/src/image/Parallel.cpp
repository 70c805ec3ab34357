#include "image/Parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "image/ImageView.h"

namespace Korvantis::detail {
namespace {

std::atomic<unsigned> gThreads{0};

unsigned HardwareThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n ? n : 1;
}

// Workers that wait for one job at a time. A job is a band counter shared by the workers and
// the caller; whoever claims a band runs it. Claims are lock-free: the counter carries the
// job's generation and band count, so a late worker never claims a band of a finished job.
class Pool {
public:
    static Pool& instance() {
        static Pool pool;
        return pool;
    }

    void run(std::size_t bands, unsigned workers, const std::function<void(std::size_t)>& band) {
        std::lock_guard<std::mutex> one(jobMutex_);  // one job at a time
        ensureWorkers(std::min(workers, 256u));
        job_ = &band;
        error_ = nullptr;
        pending_.store(bands, std::memory_order_relaxed);
        const uint32_t gen = ++generation_;
        claims_.store(Pack(gen, bands, 0), std::memory_order_release);
        published_.store(gen, std::memory_order_release);
        published_.notify_all();
        work(gen);
        // The last bands usually end within microseconds: wait for them awake first.
        Spin([&] { return pending_.load(std::memory_order_acquire) == 0; });
        for (std::size_t left; (left = pending_.load(std::memory_order_acquire)) != 0;) pending_.wait(left);
        if (error_) std::rethrow_exception(error_);
    }

    ~Pool() {
        stop_.store(true);
        published_.fetch_add(1);
        published_.notify_all();
        for (auto& t : workers_) t.join();
    }

private:
    static uint64_t Pack(uint32_t gen, std::size_t bands, std::size_t next) {
        return uint64_t(gen) << 32 | uint64_t(bands) << 16 | uint64_t(next);
    }

    // Polls ready() for a short while; true once it holds.
    template <class F>
    static bool Spin(F ready) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (!ready()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            for (int i = 0; i < 16; ++i) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
        }
        return true;
    }

    void ensureWorkers(unsigned wanted) {
        while (workers_.size() < wanted) workers_.emplace_back([this] { loop(); });
    }

    // Claims and runs bands of job 'generation' until none is left.
    void work(uint32_t generation) {
        uint64_t c = claims_.load(std::memory_order_acquire);
        for (;;) {
            const std::size_t bands = (c >> 16) & 0xFFFF, next = c & 0xFFFF;
            if (uint32_t(c >> 32) != generation || next >= bands) return;
            if (!claims_.compare_exchange_weak(c, c + 1, std::memory_order_acquire)) continue;
            try {
                (*job_)(next);
            } catch (...) {
                std::lock_guard<std::mutex> lock(errorMutex_);
                if (!error_) error_ = std::current_exception();
            }
            if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_all();
            c = claims_.load(std::memory_order_acquire);
        }
    }

    void loop() {
        uint32_t seen = 0;
        for (;;) {
            // Jobs often come back to back (frame after frame): look for the next one for a
            // short while before sleeping, which saves the wake-up latency.
            Spin([&] { return published_.load(std::memory_order_acquire) != seen; });
            published_.wait(seen, std::memory_order_acquire);
            if (stop_.load()) return;
            seen = published_.load(std::memory_order_acquire);
            work(seen);
        }
    }

    std::mutex jobMutex_, errorMutex_;
    std::vector<std::thread> workers_;
    const std::function<void(std::size_t)>* job_ = nullptr;  // set before claims_ publishes it
    std::exception_ptr error_;
    uint32_t generation_ = 0;
    std::atomic<uint64_t> claims_{0};       // generation << 32 | bands << 16 | next band
    std::atomic<std::size_t> pending_{0};   // bands not finished
    std::atomic<uint32_t> published_{0};    // latest generation, for the workers to wait on
    std::atomic<bool> stop_{false};
};

// Set while a thread runs a band, so that nested parallel work stays on that thread.
thread_local bool tInsideBand = false;

}  // namespace

unsigned ProcessingThreads() {
    const unsigned n = gThreads.load();
    return n ? n : HardwareThreads();
}

void ParallelFor(std::size_t count, std::size_t minPerBand,
                 const std::function<void(std::size_t, std::size_t)>& body) {
    if (count == 0) return;
    const std::size_t threads = ProcessingThreads();
    // Several bands a thread: whoever runs takes the next band, so a thread that the system
    // schedules late does not hold up the others.
    std::size_t bands = std::min<std::size_t>(threads * 4, count / std::max<std::size_t>(minPerBand, 1));
    if (threads <= 1) bands = 1;
    bands = std::min<std::size_t>(bands, 0xFFFF);  // what a job's band counter holds
    if (bands <= 1 || tInsideBand) {
        body(0, count);
        return;
    }
    const std::size_t per = count / bands, extra = count % bands;
    std::function<void(std::size_t)> band = [&](std::size_t i) {
        const std::size_t begin = i * per + std::min(i, extra);
        const std::size_t end = begin + per + (i < extra ? 1 : 0);
        tInsideBand = true;
        try {
            body(begin, end);
        } catch (...) {
            tInsideBand = false;
            throw;
        }
        tInsideBand = false;
    };
    Pool::instance().run(bands, static_cast<unsigned>(std::min(threads, bands) - 1), band);
}

void SetImageProcessingThreads(unsigned threads) { gThreads.store(threads); }

}  // namespace Korvantis::detail
