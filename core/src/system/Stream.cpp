#include "system/Stream.h"

#include <chrono>
#include <new>
#include <utility>

#include "korvantis/Camera.h"
#include "korvantis/Exception.h"

namespace Korvantis::detail {

namespace {
// Time-outs from 2^40 ms (35 years) on wait for ever; longer ones would overflow the clock.
constexpr uint64_t kInfiniteFrom = uint64_t(1) << 40;

// The registrations whose image handlers this thread is running.
thread_local const events::EventRegistry* tDelivering = nullptr;
}  // namespace

Stream::Stream(std::size_t bufferCount, std::size_t bufferSize, std::shared_ptr<std::atomic<int64_t>> mode,
               std::shared_ptr<StreamStats> stats, std::shared_ptr<std::atomic<unsigned>> imagesInUse,
               std::shared_ptr<events::EventRegistry> imageEvents)
    : mode_(std::move(mode)), stats_(std::move(stats)), imagesInUse_(std::move(imagesInUse)),
      imageEvents_(std::move(imageEvents)) {
    try {
        buffers_.resize(bufferCount);
        for (Buffer& b : buffers_) {
            b.data.reset(new uint8_t[bufferSize]);  // filled by the device before anyone reads it
            b.size = bufferSize;
            free_.push_back(&b);
        }
    } catch (const std::bad_alloc&) {
        KORV_THROW(KORV_ERR_OUT_OF_MEMORY, "Cannot allocate " + std::to_string(bufferCount) + " stream buffers of " +
                                               std::to_string(bufferSize) + " bytes");
    }
    stats_->announced = bufferCount;
    stats_->payloadSize = bufferSize;
    std::lock_guard lock(mutex_);
    Publish();
}

Stream::~Stream() = default;

void Stream::Publish() {
    stats_->input = free_.size();
    stats_->output = queued_.size();
}

bool Stream::BeginFrame(std::size_t payloadSize, FrameBuffer& buffer) {
    std::lock_guard lock(mutex_);
    if (aborted_) return false;
    ++stats_->started;
    Buffer* b = nullptr;
    const auto mode = static_cast<BufferHandlingMode>(mode_->load());
    if (!free_.empty()) {
        // The buffer returned last: it is the one most likely still in the cache.
        b = free_.back();
        free_.pop_back();
    } else if (mode != BufferHandlingMode::OldestFirst && !queued_.empty()) {
        // Overwrite the oldest frame that is still waiting.
        b = queued_.front();
        queued_.pop_front();
        ++stats_->lost;
    } else {
        ++stats_->lost;
        ++stats_->underrun;
        return false;
    }
    if (payloadSize > b->size) {  // cannot happen while the payload features are locked
        free_.push_back(b);
        ++stats_->lost;
        Publish();
        return false;
    }
    buffer.data = b->data.get();
    buffer.size = b->size;
    buffer.token = b;
    Publish();
    return true;
}

void Stream::CompleteFrame(const FrameBuffer& buffer, const StreamBufferInfo& info) {
    Buffer* b = static_cast<Buffer*>(buffer.token);
    std::unique_lock lock(mutex_);
    b->info = info;
    b->info.buffer = b->data.get();
    b->info.bufferSize = b->size;
    if (info.incomplete) ++stats_->incomplete;
    if (aborted_) {  // the acquisition ended while the frame was on its way
        free_.push_back(b);
        ++stats_->lost;
        Publish();
        return;
    }
    if (imageEvents_ && imageEvents_->Has(events::kImage)) {
        // Image handlers take the frame instead of GetNextImage, on this (the stream's) thread.
        ++(b->info.incomplete ? stats_->failed : stats_->delivered);
        Publish();
        lock.unlock();
        ImagePtr image = Hand(b);
        struct Delivering {
            const events::EventRegistry* outer;
            ~Delivering() { tDelivering = outer; }
        } scope{std::exchange(tDelivering, imageEvents_.get())};
        imageEvents_->DeliverImage(image);
        return;
    }
    if (static_cast<BufferHandlingMode>(mode_->load()) == BufferHandlingMode::NewestOnly) {
        while (!queued_.empty()) {
            free_.push_back(queued_.front());
            queued_.pop_front();
            ++stats_->lost;
        }
    }
    queued_.push_back(b);
    Publish();
    lock.unlock();
    cv_.notify_one();
}

void Stream::FramesLost(uint64_t count) {
    std::lock_guard lock(mutex_);
    if (aborted_) return;
    stats_->started += count;
    stats_->lost += count;
}

ImagePtr Stream::Next(uint64_t timeoutMs) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return aborted_ || !queued_.empty(); };
    if (timeoutMs >= kInfiniteFrom) {
        cv_.wait(lock, ready);
    } else if (!cv_.wait_for(lock, std::chrono::milliseconds(int64_t(timeoutMs)), ready)) {
        KORV_THROW(KORV_ERR_TIMEOUT, "No image within " + std::to_string(timeoutMs) + " ms");
    }
    if (queued_.empty()) KORV_THROW(KORV_ERR_ABORT, "The acquisition ended while waiting for an image");
    Buffer* b;
    if (static_cast<BufferHandlingMode>(mode_->load()) == BufferHandlingMode::NewestFirst) {
        b = queued_.back();
        queued_.pop_back();
    } else {
        b = queued_.front();
        queued_.pop_front();
    }
    ++(b->info.incomplete ? stats_->failed : stats_->delivered);
    Publish();
    lock.unlock();
    return Hand(b);
}

ImagePtr Stream::Hand(Buffer* b) {
    ++*imagesInUse_;
    try {
        const ChunkData chunks = chunks_ ? chunks_->Attach(b, b->info) : ChunkData();
        return MakeStreamImage(b->info, [self = shared_from_this(), b] { self->Return(b); }, &chunks);
    } catch (...) {
        Return(b);
        throw;
    }
}

void Stream::Return(Buffer* b) {
    // The node map stops reading the buffer before the stream may fill it again.
    if (chunks_) chunks_->Release(b);
    --*imagesInUse_;
    std::lock_guard lock(mutex_);
    free_.push_back(b);
    Publish();
}

bool Stream::InImageHandlerOf(const events::EventRegistry& imageEvents) { return tDelivering == &imageEvents; }

void Stream::Abort() {
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
        stats_->lost += queued_.size();  // dropped unretrieved
        for (Buffer* b : queued_) free_.push_back(b);
        queued_.clear();
        Publish();
    }
    cv_.notify_all();
}

}  // namespace Korvantis::detail
