#pragma once
// A scripted GVSP sender on loopback for the receiver's tests. It writes packets with its own
// byte offsets (not the receiver's parser), can drop, duplicate and reorder packets on
// purpose, and answers PACKETRESEND_CMD datagrams on its control socket from the frames it
// still holds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gvsptest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, std::size_t at, uint32_t v) { b[at] = uint8_t(v >> 8); b[at + 1] = uint8_t(v); }
inline void Put32(Bytes& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}
inline void Put64(Bytes& b, std::size_t at, uint64_t v) { Put32(b, at, uint32_t(v >> 32)); Put32(b, at + 4, uint32_t(v)); }

struct FrameScript {
    uint64_t blockId = 1;
    uint32_t width = 64, height = 48;
    uint32_t pfnc = 0x01080001;  // Mono8
    uint32_t trailerHeight = 0;  // 0: the same as height
    bool extendedIds = false;
    bool chunks = false;         // image with chunk data (payload type 0x4001)
    Bytes chunkTail;             // bytes appended after the image when chunks is set
    uint64_t timestamp = 1000;
    uint16_t paddingX = 0;
    // Script of the first transmission.
    std::set<uint32_t> drop;       // packet IDs not sent (the trailer's ID included)
    std::set<uint32_t> duplicate;  // sent twice
    bool reverse = false;          // payload packets in reverse order
    bool dropLeader = false, dropTrailer = false;
};

// Mono8 pattern of a frame: value (x + y + block) mod 251.
inline uint8_t Pixel(uint64_t block, uint32_t x, uint32_t y) { return uint8_t((x + y + block) % 251); }

class GvspSender {
public:
    // packetSize: the stream channel packet size (IP + UDP + GVSP header + payload).
    GvspSender(uint16_t receiverPort, uint32_t packetSize) : port_(receiverPort), packetSize_(packetSize) {
        data_ = Open(0);
        control_ = Open(0);
        controlPort_ = LocalPort(control_);
        dataPort_ = LocalPort(data_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~GvspSender() {
        stop_ = true;
        thread_.join();
        ::close(data_);
        ::close(control_);
    }
    uint16_t ControlPort() const { return controlPort_; }
    uint16_t DataPort() const { return dataPort_; }
    void AnswerResends(bool on) { answer_ = on; }
    int ResendRequestsSeen() const { return requests_; }

    // Image bytes of a script (lines with padding).
    static Bytes Image(const FrameScript& s) {
        const uint32_t line = s.width + s.paddingX;
        Bytes img(std::size_t(line) * s.height, 0);
        for (uint32_t y = 0; y < s.height; ++y)
            for (uint32_t x = 0; x < s.width; ++x) img[y * line + x] = Pixel(s.blockId, x, y);
        return img;
    }

    // Builds every packet of the frame, keeps them for resends and sends the script.
    void Send(const FrameScript& s) {
        std::vector<Bytes> packets = Build(s);
        {
            std::lock_guard lock(mutex_);
            held_.push_back({s.blockId, packets});
            if (held_.size() > 64) held_.pop_front();
        }
        const uint32_t last = uint32_t(packets.size() - 1);
        std::vector<uint32_t> order;
        order.push_back(0);
        for (uint32_t i = 1; i < last; ++i) order.push_back(i);
        if (s.reverse) std::reverse(order.begin() + 1, order.end());
        order.push_back(last);
        for (uint32_t id : order) {
            if (s.drop.count(id) || (id == 0 && s.dropLeader) || (id == last && s.dropTrailer)) continue;
            SendRaw(packets[id]);
            if (s.duplicate.count(id)) SendRaw(packets[id]);
        }
    }
    void SendRaw(const Bytes& p) {
        sockaddr_in to = Loopback(port_);
        ::sendto(data_, p.data(), p.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    // Number of packets (leader, payload, trailer) a script makes.
    std::size_t PacketCount(const FrameScript& s) const { return Build(s).size(); }

    std::vector<Bytes> Build(const FrameScript& s) const {
        const std::size_t header = s.extendedIds ? 20 : 8;
        const std::size_t stride = packetSize_ - 28 - header;
        Bytes payload = Image(s);
        const std::size_t imageBytes = payload.size();
        if (s.chunks) payload.insert(payload.end(), s.chunkTail.begin(), s.chunkTail.end());
        std::vector<Bytes> out;
        auto head = [&](uint8_t format, uint32_t id, std::size_t body) {
            Bytes p(header + body, 0);
            if (s.extendedIds) {
                p[4] = uint8_t(0x80 | format);
                Put64(p, 8, s.blockId);
                Put32(p, 16, id);
            } else {
                Put16(p, 2, uint32_t(s.blockId));
                Put32(p, 4, (uint32_t(format) << 24) | (id & 0xFFFFFF));
            }
            return p;
        };
        Bytes leader = head(1, 0, 36);
        Put16(leader, header + 2, s.chunks ? 0x4001 : 0x0001);
        Put64(leader, header + 4, s.timestamp);
        Put32(leader, header + 12, s.pfnc);
        Put32(leader, header + 16, s.width);
        Put32(leader, header + 20, s.height);
        Put16(leader, header + 32, s.paddingX);
        out.push_back(leader);
        uint32_t id = 1;
        for (std::size_t at = 0; at < payload.size(); at += stride, ++id) {
            const std::size_t n = std::min(stride, payload.size() - at);
            Bytes p = head(3, id, n);
            std::memcpy(p.data() + header, payload.data() + at, n);
            out.push_back(p);
        }
        Bytes trailer = head(2, id, s.chunks ? 16 : 8);
        Put16(trailer, header + 2, s.chunks ? 0x4001 : 0x0001);
        Put32(trailer, header + 4, s.trailerHeight ? s.trailerHeight : s.height);
        if (s.chunks) {
            Put32(trailer, header + 8, uint32_t(payload.size() - imageBytes));
            Put32(trailer, header + 12, 7);
        }
        out.push_back(trailer);
        return out;
    }

private:
    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    static int Open(uint16_t port) {
        int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = Loopback(port);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("socket");
        int big = 8 << 20;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &big, sizeof big);
        return fd;
    }
    static uint16_t LocalPort(int fd) {
        sockaddr_in a{};
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        return ntohs(a.sin_port);
    }
    // PACKETRESEND_CMD: 0x42, flags (0x10: extended IDs), 0x0040, length, request ID, then
    // channel (2), block ID (2) or reserved (2), first (4), last (4) [, block ID (8)].
    void Serve() {
        uint8_t b[64];
        while (!stop_) {
            pollfd p{control_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(control_, b, sizeof b, 0);
            if (n < 20 || b[0] != 0x42 || b[2] != 0x00 || b[3] != 0x40) continue;
            ++requests_;
            if (!answer_) continue;
            const bool ext = b[1] & 0x10;
            auto be32 = [&](int at) { return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3]; };
            uint64_t block = ext ? (uint64_t(be32(20)) << 32 | be32(24)) : ((b[10] << 8) | b[11]);
            uint32_t first = be32(12), last = be32(16);
            if (!ext) first &= 0xFFFFFF, last &= 0xFFFFFF;
            std::vector<Bytes> again;
            {
                std::lock_guard lock(mutex_);
                for (auto& [id, packets] : held_) {
                    if ((ext ? id : (id & 0xFFFF)) != block) continue;
                    for (uint32_t i = first; i <= last && i < packets.size(); ++i) again.push_back(packets[i]);
                }
            }
            for (Bytes& p : again) {
                Put16(p, 0, 0x0100);  // status: resent
                SendRaw(p);
            }
        }
    }

    uint16_t port_;
    uint32_t packetSize_;
    int data_ = -1, control_ = -1;
    uint16_t controlPort_ = 0, dataPort_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false}, answer_{true};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::deque<std::pair<uint64_t, std::vector<Bytes>>> held_;
};

}  // namespace gvsptest
