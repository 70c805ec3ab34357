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
    // Other payload types. h264: the image bytes as an H.264 stream (payload type 0x0008,
    // payload packets with a timestamp before their bytes). parts: a multi-part block (extended
    // IDs) of these parts, each a data type and its bytes; part data type 1 takes the script's
    // geometry. allIn: the whole block in one packet.
    bool h264 = false;
    std::vector<std::pair<uint16_t, Bytes>> parts;
    bool allIn = false;
};

// Mono8 pattern of a frame: value (x + y + block) mod 251.
inline uint8_t Pixel(uint64_t block, uint32_t x, uint32_t y) { return uint8_t((x + y + block) % 251); }

class GvspSender {
public:
    // packetSize: the stream channel packet size (IP + UDP + GVSP header + payload); fromIp:
    // the sender's own loopback address (a device's).
    GvspSender(uint16_t receiverPort, uint32_t packetSize, uint32_t fromIp = INADDR_LOOPBACK)
        : port_(receiverPort), packetSize_(packetSize) {
        data_ = Open(fromIp);
        control_ = Open(fromIp);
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

    // The bytes of a multi-part block: its parts one after another.
    static Bytes Parts(const FrameScript& s) {
        Bytes all;
        for (const auto& part : s.parts) all.insert(all.end(), part.second.begin(), part.second.end());
        return all;
    }

    std::vector<Bytes> Build(const FrameScript& s) const {
        const std::size_t header = s.extendedIds ? 20 : 8;
        const bool multiPart = !s.parts.empty();
        // H.264 and multi-part payload packets carry 8 bytes of their own before the data.
        const std::size_t prefix = s.h264 || multiPart ? 8 : 0;
        const std::size_t stride = packetSize_ - 28 - header - prefix;
        Bytes payload = multiPart ? Parts(s) : Image(s);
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
        const uint16_t type = multiPart ? 0x000A : s.h264 ? 0x0008 : s.chunks ? 0x4001 : 0x0001;
        // Leader fields: image 36 bytes, H.264 32, multi-part 12 + 48 per part.
        Bytes fields(multiPart ? 12 + 48 * s.parts.size() : s.h264 ? 32 : 36, 0);
        Put16(fields, 2, type);
        if (s.h264) {
            Put64(fields, 4, payload.size());
        } else {
            Put64(fields, 4, s.timestamp);
        }
        if (multiPart) {
            for (std::size_t i = 0; i < s.parts.size(); ++i) {
                const std::size_t d = 12 + 48 * i;
                Put16(fields, d, s.parts[i].first);
                Put16(fields, d + 2, uint32_t(uint64_t(s.parts[i].second.size()) >> 32));
                Put32(fields, d + 4, uint32_t(s.parts[i].second.size()));
                if (s.parts[i].first == 1) {
                    Put32(fields, d + 8, s.pfnc);
                    Put32(fields, d + 24, s.width);
                    Put32(fields, d + 28, s.height);
                    Put16(fields, d + 40, s.paddingX);
                }
            }
        } else if (!s.h264) {
            Put32(fields, 12, s.pfnc);
            Put32(fields, 16, s.width);
            Put32(fields, 20, s.height);
            Put16(fields, 32, s.paddingX);
        }
        // Trailer fields: image 8 bytes (its height; 16 with the chunk length and layout ID),
        // H.264 4, multi-part 4 + 16 per part.
        Bytes tail(multiPart ? 4 + 16 * s.parts.size() : s.h264 ? 4 : s.chunks ? 16 : 8, 0);
        Put16(tail, 2, type);
        if (multiPart) {
            for (std::size_t i = 0; i < s.parts.size(); ++i) {
                Put16(tail, 4 + 16 * i, s.parts[i].first);
                Put32(tail, 4 + 16 * i + 4, uint32_t(s.parts[i].second.size()));
                if (s.parts[i].first == 1) Put32(tail, 4 + 16 * i + 8, s.trailerHeight ? s.trailerHeight : s.height);
            }
        } else if (!s.h264) {
            Put32(tail, 4, s.trailerHeight ? s.trailerHeight : s.height);
            if (s.chunks) {
                Put32(tail, 8, uint32_t(payload.size() - imageBytes));
                Put32(tail, 12, 7);
            }
        }
        if (s.allIn) {
            Bytes p = head(4, 0, fields.size() + tail.size() + (s.h264 ? 8 : 0) + payload.size());
            std::size_t at = header;
            std::memcpy(p.data() + at, fields.data(), fields.size());
            at += fields.size();
            std::memcpy(p.data() + at, tail.data(), tail.size());
            at += tail.size();
            if (s.h264) Put64(p, at, s.timestamp), at += 8;
            std::memcpy(p.data() + at, payload.data(), payload.size());
            out.push_back(p);
            return out;
        }
        Bytes leader = head(1, 0, fields.size());
        if (multiPart) leader[7] = uint8_t(s.parts.size());
        std::memcpy(leader.data() + header, fields.data(), fields.size());
        out.push_back(leader);
        uint32_t id = 1;
        // Generic and H.264 payloads in packets of stride bytes; every part of a multi-part
        // block starts a packet of its own, which names the part and its place in the block.
        std::vector<std::pair<std::size_t, std::size_t>> pieces;  // (block offset, bytes)
        std::vector<uint8_t> pieceParts;
        std::size_t start = 0;
        for (std::size_t i = 0; i < (multiPart ? s.parts.size() : 1); ++i) {
            const std::size_t length = multiPart ? s.parts[i].second.size() : payload.size();
            for (std::size_t at = 0; at < length; at += stride) {
                pieces.push_back({start + at, std::min(stride, length - at)});
                pieceParts.push_back(uint8_t(i));
            }
            start += length;
        }
        for (std::size_t k = 0; k < pieces.size(); ++k, ++id) {
            const auto [at, n] = pieces[k];
            Bytes p = head(multiPart ? 7 : s.h264 ? 5 : 3, id, prefix + n);
            if (multiPart) {
                p[header] = pieceParts[k];
                Put16(p, header + 2, uint32_t(uint64_t(at) >> 32));
                Put32(p, header + 4, uint32_t(at));
            } else if (s.h264) {
                Put64(p, header, s.timestamp);
            }
            std::memcpy(p.data() + header + prefix, payload.data() + at, n);
            out.push_back(p);
        }
        Bytes trailer = head(2, id, tail.size());
        std::memcpy(trailer.data() + header, tail.data(), tail.size());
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
    static int Open(uint32_t ip) {
        int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = Loopback(0);
        a.sin_addr.s_addr = htonl(ip);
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
