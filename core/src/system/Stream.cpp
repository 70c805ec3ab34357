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
    : bufferSize_(bufferSize), mode_(std::move(mode)), stats_(std::move(stats)), imagesInUse_(std::move(imagesInUse)),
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

Stream::~Stream() {
    if (!delivery_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    deliveryCv_.notify_all();
    delivery_.join();
}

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
    const bool handlers = imageEvents_ && imageEvents_->Has(events::kImage);
    // Image handlers run on the delivery thread, started with the first frame they take.
    if (handlers && !delivery_.joinable()) delivery_ = std::thread([this] { DeliveryLoop(); });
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
    if (handlers) deliveryCv_.notify_one();
    else cv_.notify_one();
}

Stream::Buffer* Stream::PopLocked() {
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
    return b;
}

void Stream::DeliveryLoop() {
    tDelivering = imageEvents_.get();
    for (;;) {
        // Keeps the stream while a handler runs: an image released there may drop the last
        // reference once the acquisition ended from inside a handler (Abort then detached us).
        std::shared_ptr<Stream> self;
        Buffer* b;
        {
            std::unique_lock lock(mutex_);
            deliveryCv_.wait(lock, [&] { return aborted_ || (!queued_.empty() && imageEvents_->Has(events::kImage)); });
            if (aborted_) return;
            b = PopLocked();
            self = shared_from_this();
        }
        try {
            ImagePtr image = Hand(b);
            imageEvents_->DeliverImage(image);
        } catch (const std::exception&) {
            // Hand failed (the buffer went back); the frame is dropped.
        }
        bool over;
        {
            std::lock_guard lock(mutex_);
            over = aborted_;
        }
        if (over) return;  // self goes last: nothing of the stream is touched after it
    }
}

void Stream::FramesLost(uint64_t count) {
    std::lock_guard lock(mutex_);
    if (aborted_) return;
    stats_->started += count;
    stats_->lost += count;
}

ImagePtr Stream::Next(uint64_t timeoutMs) {
    std::unique_lock lock(mutex_);
    // While image handlers are registered the frames are theirs.
    const auto ready = [&] { return aborted_ || (!queued_.empty() && !(imageEvents_ && imageEvents_->Has(events::kImage))); };
    if (timeoutMs >= kInfiniteFrom) {
        cv_.wait(lock, ready);
    } else if (!cv_.wait_for(lock, std::chrono::milliseconds(int64_t(timeoutMs)), ready)) {
        KORV_THROW(KORV_ERR_TIMEOUT, "No image within " + std::to_string(timeoutMs) + " ms");
    }
    if (aborted_) KORV_THROW(KORV_ERR_ABORT, "The acquisition ended while waiting for an image");
    Buffer* b = PopLocked();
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
    deliveryCv_.notify_all();
    // The handler running now finishes first; from inside a handler the thread ends by itself.
    if (delivery_.joinable()) {
        if (delivery_.get_id() == std::this_thread::get_id()) delivery_.detach();
        else delivery_.join();
    }
}

}  // namespace Korvantis::detail
