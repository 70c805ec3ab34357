#include "gige/GvspSocketBatch.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace Korvantis::gige {

namespace {
constexpr std::size_t kMinDatagram = 9216 + 84;
constexpr std::size_t kMaxDatagram = 65535 - kIpUdpHeaderSize;
}  // namespace

std::size_t GvspSocketBatch::CapacityFor(uint32_t packetSize) {
    return std::clamp<std::size_t>(packetSize > kIpUdpHeaderSize ? packetSize - kIpUdpHeaderSize : 0, kMinDatagram,
                                   kMaxDatagram);
}

GvspSocketBatch::GvspSocketBatch(uint32_t packetSize, uint32_t source, uint16_t sourcePort)
    : capacity_(CapacityFor(packetSize)), source_(htonl(source)), sourcePort_(htons(sourcePort)), reads_(kMaxReads),
      headers_(kMaxReads) {
    for (Read& r : reads_) {
        r.spill.resize(capacity_);
        r.gathered.resize(capacity_);
    }
}

unsigned GvspSocketBatch::Prepare(GvspReassembler& reassembler) {
    predicted_ = 0;
    reassembler.NextSlots(slots_, kMaxReads, predicted_);
    // A batch ends one packet past the predicted places (the trailer, say), so that the next
    // batch can aim at the next frame, once its leader opened it.
    batch_ = unsigned(predicted_ ? std::min(kMaxReads, predicted_ + 1) : 1);
    for (std::size_t i = 0; i < batch_; ++i) {
        Read& r = reads_[i];
        r.hasSlot = i < predicted_ && slots_[i].headerSize + slots_[i].size <= capacity_;
        msghdr& h = headers_[i].msg_hdr;
        h = msghdr{};
        h.msg_name = &r.from;
        h.msg_namelen = sizeof r.from;
        h.msg_iov = r.iov;
        if (r.hasSlot) {
            r.slot = slots_[i];
            r.iov[0] = {r.header, r.slot.headerSize};
            r.iov[1] = {r.slot.data, r.slot.size};
            r.iov[2] = {r.spill.data(), capacity_ - r.slot.headerSize - r.slot.size};
            h.msg_iovlen = 3;
        } else {
            r.iov[0] = {r.gathered.data(), capacity_};
            h.msg_iovlen = 1;
        }
    }
    return batch_;
}

std::size_t GvspSocketBatch::Take(GvspReassembler& reassembler, std::size_t count, int64_t nowMs) {
    count = std::min<std::size_t>(count, batch_);
    // First pass: every datagram that did not land where it was expected is gathered into one
    // piece before the second pass writes into any frame buffer.
    for (std::size_t i = 0; i < count; ++i) {
        Read& r = reads_[i];
        const msghdr& h = headers_[i].msg_hdr;
        const std::size_t size = headers_[i].msg_len;
        r.structural = false;
        r.gatheredSize = 0;
        if (h.msg_namelen < sizeof r.from || (source_ && r.from.sin_addr.s_addr != source_) ||
            (sourcePort_ && r.from.sin_port != sourcePort_)) {
            r.gatheredSize = kSkip;  // not the device's: not a packet of the stream
            continue;
        }
        if ((h.msg_flags & MSG_TRUNC) || size > capacity_) {
            r.gatheredSize = kRejected;
            continue;
        }
        if (!r.hasSlot) {
            r.gatheredSize = size;
            continue;
        }
        GvspHeader gh;
        const std::size_t hs = r.slot.headerSize;
        r.structural = size > hs && size - hs <= r.slot.size && ParseGvspHeader(r.header, hs, gh) && gh.size == hs &&
                       gh.format == kGvspPayload && gh.packetId == r.slot.packetId &&
                       (gh.extendedIds ? gh.blockId == r.slot.blockId : gh.blockId == (r.slot.blockId & 0xFFFF));
        if (!r.structural) {
            // The pieces in the order the read filled them; together no more than capacity.
            uint8_t* to = r.gathered.data();
            std::size_t at = std::min(size, hs);
            std::memcpy(to, r.header, at);
            const std::size_t inSlot = std::min(size - at, r.slot.size);
            std::memcpy(to + at, r.slot.data, inSlot);
            at += inSlot;
            std::memcpy(to + at, r.spill.data(), size - at);
            r.gatheredSize = size;
        }
    }
    std::size_t inPlace = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Read& r = reads_[i];
        if (r.gatheredSize == kSkip) continue;
        if (r.gatheredSize == kRejected) {
            auto& c = reassembler.Counters();
            ++c.received;
            ++c.rejected;
            continue;
        }
        if (r.structural) {
            GvspHeader gh;
            ParseGvspHeader(r.header, r.slot.headerSize, gh);
            const std::size_t payload = headers_[i].msg_len - r.slot.headerSize;
            if (reassembler.OnPacketInSlot(gh, r.slot, payload, nowMs)) {
                ++inPlace;
                continue;
            }
            // Not taken where it lies (a duplicate, say): hand it over whole.
            std::memcpy(r.gathered.data(), r.header, r.slot.headerSize);
            std::memcpy(r.gathered.data() + r.slot.headerSize, r.slot.data, payload);
            r.gatheredSize = r.slot.headerSize + payload;
        }
        reassembler.OnPacket(r.gathered.data(), r.gatheredSize, nowMs);
    }
    return inPlace;
}

}  // namespace Korvantis::gige
