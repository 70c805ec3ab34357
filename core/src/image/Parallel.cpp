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

// Workers that wait for one job at a time. A job is a band index counter shared by the
// workers and the caller; whoever takes a band runs it.
class Pool {
public:
    static Pool& instance() {
        static Pool pool;
        return pool;
    }

    void run(std::size_t bands, unsigned workers, const std::function<void(std::size_t)>& band) {
        std::lock_guard<std::mutex> one(jobMutex_);  // one job at a time
        ensureWorkers(std::min(workers, 256u));
        uint64_t gen;
        {
            std::lock_guard<std::mutex> lock(m_);
            job_ = &band;
            bands_ = bands;
            next_ = 0;
            pending_ = bands;
            error_ = nullptr;
            gen = ++generation_;
            published_.store(gen, std::memory_order_release);
        }
        cv_.notify_all();
        work(gen);
        std::unique_lock<std::mutex> lock(m_);
        done_.wait(lock, [&] { return pending_ == 0; });
        job_ = nullptr;
        if (error_) std::rethrow_exception(error_);
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        for (auto& t : workers_) t.join();
    }

private:
    void ensureWorkers(unsigned wanted) {
        while (workers_.size() < wanted) workers_.emplace_back([this] { loop(); });
    }

    // Takes bands of job 'generation' until none is left. Bands are claimed under the lock
    // together with the job, so a late worker never runs a finished job's body.
    void work(uint64_t generation) {
        for (;;) {
            const std::function<void(std::size_t)>* job;
            std::size_t i;
            {
                std::lock_guard<std::mutex> lock(m_);
                if (!job_ || generation_ != generation || next_ >= bands_) return;
                job = job_;
                i = next_++;
            }
            std::exception_ptr error;
            try {
                (*job)(i);
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(m_);
            if (error && !error_) error_ = error;
            if (--pending_ == 0) done_.notify_all();
        }
    }

    void loop() {
        uint64_t seen = 0;
        for (;;) {
            // Jobs often come back to back (frame after frame): look for the next one for a
            // short while before sleeping, which saves the wake-up latency.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
            while (published_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until) {
                for (int i = 0; i < 16; ++i) {
#if defined(__x86_64__) || defined(__i386__)
                    __builtin_ia32_pause();
#endif
                }
            }
            {
                std::unique_lock<std::mutex> lock(m_);
                cv_.wait(lock, [&] { return stop_ || (generation_ != seen && job_); });
                if (stop_) return;
                seen = generation_;
            }
            work(seen);
        }
    }

    std::mutex jobMutex_;
    std::mutex m_;
    std::condition_variable cv_, done_;
    std::vector<std::thread> workers_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t bands_ = 0;
    std::size_t next_ = 0;
    std::size_t pending_ = 0;
    std::exception_ptr error_;
    uint64_t generation_ = 0;
    std::atomic<uint64_t> published_{0};  // generation_, readable without the lock
    bool stop_ = false;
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
