// libFuzzer target of the stream socket path's datagram handling: the input is a stream of
// datagrams (each a flags byte, a 16-bit length and its bytes) read in batches as recvmmsg
// would: each one scattered over the pieces its read points at (a frame buffer's place among
// them), truncated where they end, from the device or from another sender, with time passing
// between batches. Nothing may be written or read outside a buffer, no frame handed over may
// describe more bytes than its buffer holds, every buffer taken comes back once, and only the
// device's datagrams count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GvspFuzzSink.h"
#include "gige/GvspSocketBatch.h"

namespace {

using namespace Korvantis;
using namespace Korvantis::detail;

constexpr uint32_t kDevice = 0x0A000002;
constexpr uint16_t kDevicePort = 20202;

using gvspfuzz::Sink;

// What the kernel does with one datagram for one read: its bytes over the read's pieces in
// order, as many as they hold, MSG_TRUNC when some were left over.
void Deliver(mmsghdr& m, const uint8_t* data, std::size_t size, uint32_t from, uint16_t port) {
    msghdr& h = m.msg_hdr;
    std::size_t at = 0;
    for (std::size_t i = 0; i < h.msg_iovlen && at < size; ++i) {
        const std::size_t n = std::min(size - at, h.msg_iov[i].iov_len);
        std::memcpy(h.msg_iov[i].iov_base, data + at, n);
        at += n;
    }
    m.msg_len = unsigned(at);
    h.msg_flags = at < size ? MSG_TRUNC : 0;
    auto* a = static_cast<sockaddr_in*>(h.msg_name);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(from);
    a->sin_port = htons(port);
    h.msg_namelen = sizeof(sockaddr_in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const gige::GvspStreamConfig config = gvspfuzz::ConfigFrom(data);
    Sink sink(config.bufferSize);
    gige::GvspReassembler r(sink, config, [](uint64_t, uint32_t first, uint32_t last, bool) {
        if (first > last) std::abort();
    });
    gige::GvspSocketBatch batch(config.packetSize, kDevice, kDevicePort);
    int64_t now = 0;
    uint64_t fromDevice = 0;
    std::size_t at = 3;
    while (at + 3 <= size) {
        const unsigned reads = batch.Prepare(r);
        if (reads == 0 || reads > gige::GvspSocketBatch::kMaxReads) std::abort();
        unsigned n = 0;
        bool tick = false;
        while (n < reads && at + 3 <= size) {
            // Flags: 1 another address, 2 another port, 4 time passes, 8 the batch ends here.
            const uint8_t flags = data[at];
            const std::size_t length = std::min<std::size_t>(std::size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
            const bool foreign = flags & 3;
            Deliver(batch.Headers()[n], data + at + 3, length, flags & 1 ? kDevice + 1 : kDevice,
                    flags & 2 ? kDevicePort + 1 : kDevicePort);
            if (!foreign) ++fromDevice;
            at += 3 + length;
            ++n;
            tick = tick || (flags & 4);
            if (flags & 8) break;
        }
        const std::size_t inPlace = batch.Take(r, n, now);
        if (inPlace > n) std::abort();
        if (tick) {
            now += 5;
            r.Tick(now);
        }
        r.Deliver();
    }
    gvspfuzz::Finish(r, sink);
    if (r.Counters().received > fromDevice) std::abort();
    return 0;
}
