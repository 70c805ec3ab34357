#pragma once
// A frame sink for the receiver's tests: a pool of buffers like a stream's, and a record of
// every frame handed over (its info and a copy of its bytes).
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "system/Transport.h"

namespace gvsptest {

struct Delivered {
    Korvantis::detail::StreamBufferInfo info;
    std::vector<uint8_t> bytes;  // the buffer's first payloadSize bytes
};

class TestSink final : public Korvantis::detail::IFrameSink {
public:
    TestSink(std::size_t buffers, std::size_t size) : size_(size) {
        for (std::size_t i = 0; i < buffers; ++i) pool_.emplace_back(size, 0xEE);
        for (auto& b : pool_) free_.push_back(&b);
    }
    bool BeginFrame(std::size_t, Korvantis::detail::FrameBuffer& buffer) override {
        std::lock_guard lock(mutex_);
        ++started;
        if (free_.empty()) return false;
        auto* b = free_.back();
        free_.pop_back();
        std::fill(b->begin(), b->end(), uint8_t(0xEE));
        buffer.data = b->data();
        buffer.size = b->size();
        buffer.token = b;
        return true;
    }
    void FramesLost(uint64_t count) override {
        std::lock_guard lock(mutex_);
        started += count;
        lost += count;
    }
    void CompleteFrame(const Korvantis::detail::FrameBuffer& buffer, const Korvantis::detail::StreamBufferInfo& info) override {
        std::lock_guard lock(mutex_);
        auto* b = static_cast<std::vector<uint8_t>*>(buffer.token);
        frames.push_back({info, std::vector<uint8_t>(b->begin(), b->begin() + std::min(info.payloadSize, b->size()))});
        if (!hold_) free_.push_back(b);
        cv_.notify_all();
    }
    // Waits until count frames were handed over (false after timeoutMs).
    bool WaitFor(std::size_t count, int timeoutMs = 3000) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return frames.size() >= count; });
    }
    std::vector<Delivered> Frames() {
        std::lock_guard lock(mutex_);
        return frames;
    }
    std::size_t Started() {
        std::lock_guard lock(mutex_);
        return started;
    }
    std::size_t Lost() {
        std::lock_guard lock(mutex_);
        return lost;
    }
    void HoldBuffers(bool hold) { hold_ = hold; }  // handed-over buffers do not come back
    std::size_t BufferSize() const { return size_; }

private:
    std::size_t size_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::vector<uint8_t>> pool_;
    std::vector<std::vector<uint8_t>*> free_;
    std::vector<Delivered> frames;
    std::size_t started = 0;
    std::size_t lost = 0;  // frames of which nothing arrived
    bool hold_ = false;
};

}  // namespace gvsptest
