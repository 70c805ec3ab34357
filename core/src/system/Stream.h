#pragma once
// A camera's image stream on the core side: the buffer pool, the buffer-handling modes,
// the statistics, and the hand-over of filled buffers as images without copying.
//
// Threads: the transport calls BeginFrame / CompleteFrame on its own thread (a GigE Vision
// stream's packet receive thread), which never runs application code. A completed frame goes
// into the output queue under the buffer-handling mode; GetNextImage takes it from there or,
// while image event handlers are registered, the stream's delivery thread does and runs the
// handlers with it. A slow handler thus lets frames wait in the queue, and the mode decides
// which are dropped when the pool runs out (counted lost), while the transport keeps reading.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "events/EventRegistry.h"
#include "korvantis/Image.h"
#include "system/ChunkBinding.h"
#include "system/Transport.h"

namespace Korvantis::detail {

enum class BufferHandlingMode : int64_t { OldestFirst = 0, OldestFirstOverwrite = 1, NewestOnly = 2, NewestFirst = 3 };

// Counters of a camera's stream since its acquisition began. Every frame started ends once as
// delivered (handed to the application whole), failed (handed over incomplete) or lost (never
// handed over); the frames still in flight or waiting in the output queue are not yet any.
struct StreamStats {
    std::atomic<uint64_t> started{0};     // frames the device began
    std::atomic<uint64_t> delivered{0};   // handed to the application whole
    std::atomic<uint64_t> failed{0};      // handed to the application incomplete
    std::atomic<uint64_t> lost{0};        // no free buffer, overwritten, dropped unretrieved, or
                                          // of which no packet arrived (packet transports)
    std::atomic<uint64_t> underrun{0};    // of those, frames that found no buffer at all
    std::atomic<uint64_t> incomplete{0};
    std::atomic<uint64_t> input{0};       // free buffers now
    std::atomic<uint64_t> output{0};      // filled buffers waiting now
    std::atomic<uint64_t> announced{0};
    std::atomic<uint64_t> payloadSize{0};
    std::atomic<bool> grabbing{false};
    void Reset() { started = delivered = failed = lost = underrun = incomplete = input = output = 0; }
};

class Stream final : public IFrameSink, public std::enable_shared_from_this<Stream> {
public:
    // Allocates the pool (KORV_ERR_OUT_OF_MEMORY when it cannot). mode is read at every
    // frame, so a change of the handling mode applies at once.
    Stream(std::size_t bufferCount, std::size_t bufferSize, std::shared_ptr<std::atomic<int64_t>> mode,
           std::shared_ptr<StreamStats> stats, std::shared_ptr<std::atomic<unsigned>> imagesInUse,
           std::shared_ptr<events::EventRegistry> imageEvents);
    ~Stream() override;

    bool BeginFrame(std::size_t payloadSize, FrameBuffer& buffer) override;
    void CompleteFrame(const FrameBuffer& buffer, const StreamBufferInfo& info) override;
    void FramesLost(uint64_t count) override;
    BufferPoolInfo Pool() const override { return {buffers_.size(), bufferSize_}; }
    // Set before the device's stream starts: where images with the device's chunk IDs attach.
    void SetChunkBinding(std::shared_ptr<ChunkBinding> chunks) { chunks_ = std::move(chunks); }

    // The next image; KORV_ERR_TIMEOUT after timeoutMs (EVENT_TIMEOUT_INFINITE: never),
    // KORV_ERR_ABORT once Abort ran.
    ImagePtr Next(uint64_t timeoutMs);
    // Ends the stream: waiters fail with KORV_ERR_ABORT, waiting frames are dropped, new
    // frames are refused. Images out stay valid.
    void Abort();

    // Whether this thread is running image handlers of the camera whose registrations these are.
    static bool InImageHandlerOf(const events::EventRegistry& imageEvents);

private:
    struct Buffer {
        std::unique_ptr<uint8_t[]> data;
        std::size_t size = 0;
        StreamBufferInfo info;
    };
    ImagePtr Hand(Buffer* buffer);   // the image over a buffer that is out
    void Return(Buffer* buffer);
    void Publish();                  // input/output counters (lock held)
    Buffer* PopLocked();             // the next queued frame under the mode (lock held, queue not empty)
    void DeliveryLoop();             // the delivery thread: image handlers

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Buffer> buffers_;  // fixed once made
    std::size_t bufferSize_ = 0;
    std::deque<Buffer*> free_;
    std::deque<Buffer*> queued_;
    bool aborted_ = false;
    std::condition_variable deliveryCv_;
    std::thread delivery_;
    std::shared_ptr<std::atomic<int64_t>> mode_;
    std::shared_ptr<StreamStats> stats_;
    std::shared_ptr<std::atomic<unsigned>> imagesInUse_;
    std::shared_ptr<events::EventRegistry> imageEvents_;
    std::shared_ptr<ChunkBinding> chunks_;
};

}  // namespace Korvantis::detail
