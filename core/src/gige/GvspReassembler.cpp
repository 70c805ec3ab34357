#include "gige/GvspReassembler.h"

#include <algorithm>
#include <cstring>

#include "base/ByteOrder.h"
#include "base/LogRate.h"
#include "korvantis/PixelFormat.h"

namespace Korvantis::gige {

namespace {
// Blocks behind the newest one beyond which a leader means the device counts afresh.
constexpr uint64_t kResyncDistance = 1024;
// Most parts a multi-part block has (an 8-bit count); each may end with a short packet.
constexpr uint32_t kMaxParts = 255;


// The payload packet format a leader's payload type is sent in.
uint8_t PayloadFormatOf(const GvspLeader& l) {
    if (l.payloadType == kGvspH264) return kGvspPayloadH264;
    if (l.payloadType == kGvspMultiPart) return kGvspPayloadMultiPart;
    return kGvspPayload;
}
}  // namespace

struct GvspReassembler::Frame {
    uint64_t block = 0;
    detail::FrameBuffer buffer;
    bool hasBuffer = false;
    bool extendedIds = false;
    bool haveLeader = false, haveTrailer = false;
    bool allIn = false;          // the whole block came in one packet
    uint8_t payloadFormat = 0;   // of its payload packets (0: none yet and no leader)
    bool haveTimestamp = false;  // H.264: from a payload packet
    uint64_t timestamp = 0;
    uint64_t payloadPackets = 0;  // multi-part: payload packets its leader makes (0: unknown)
    GvspLeader leader;
    GvspTrailer trailer;
    uint32_t trailerId = 0;
    uint32_t limit = 0;       // payload packet IDs 1..limit fit the buffer
    int64_t highest = -1;     // highest leader or payload ID used
    uint32_t used = 0;        // distinct packets used, trailer included
    uint32_t shortId = 0;     // the payload packet shorter than the stride (0: none yet)
    uint64_t extent = 0;      // end of the furthest payload byte written
    ImageStatus status = IMAGE_NO_ERROR;
    unsigned requests = 0;       // ranges asked for
    unsigned rounds = 0;         // rounds asked again after the first
    int64_t lastActivity = 0;    // last packet or request
    int64_t lastRequest = -1;    // the pending round's last request (-1: none pending)
    int64_t endedAt = -1;        // when the device had sent all of it (-1: not yet)
    bool answered = false;       // a resent packet came since the round began
    bool resendOver = false;     // nothing more is asked for or waited for
    const char* why = nullptr;   // why it was handed over incomplete
    bool done = false, whole = false;
    std::vector<uint64_t> bits;  // IDs 0..limit received
};

GvspReassembler::GvspReassembler(detail::IFrameSink& sink, const GvspStreamConfig& config, GvspResendFn resend)
    : sink_(sink), config_(config), resend_(std::move(resend)) {}

GvspReassembler::~GvspReassembler() {
    for (Frame* f : open_) delete f;
    for (Frame* f : spare_) delete f;
}

void GvspReassembler::SetConfig(const GvspStreamConfig& config) { config_ = config; }

std::size_t GvspReassembler::Stride(bool extendedIds, uint8_t format) const {
    const std::size_t headers = kIpUdpHeaderSize + (extendedIds ? kGvspExtendedHeaderSize : kGvspHeaderSize) +
                                GvspPayloadPrefixOf(format);
    return config_.packetSize > headers ? config_.packetSize - headers : 0;
}

GvspReassembler::Frame* GvspReassembler::Find(uint64_t blockId) {
    for (Frame* f : open_)
        if (f->block == blockId) return f;
    return nullptr;
}

uint64_t GvspReassembler::Unwrap(const GvspHeader& h, bool& late) {
    late = false;
    if (h.extendedIds || !started_) return h.blockId;
    const uint64_t d = (h.blockId - (newest_ & 0xFFFF)) & 0xFFFF;
    if (d < 0x8000) return newest_ + d;
    const uint64_t back = 0x10000 - d;
    if (back > newest_) {
        late = true;
        return 0;
    }
    return newest_ - back;
}

bool GvspReassembler::Has(const Frame& f, uint32_t id) const {
    return id <= f.limit && (f.bits[id / 64] >> (id % 64) & 1);
}

bool GvspReassembler::Mark(Frame& f, uint32_t id) {
    if (Has(f, id)) return false;
    f.bits[id / 64] |= uint64_t(1) << (id % 64);
    return true;
}

uint32_t GvspReassembler::LastExpected(const Frame& f) const {
    if (f.haveTrailer) return f.trailerId;
    if (f.haveLeader && f.leader.payloadType == kGvspMultiPart)
        return f.payloadPackets == 0 || f.payloadPackets > f.limit ? f.limit + 1 : uint32_t(f.payloadPackets) + 1;
    const std::size_t stride = f.haveLeader ? Stride(f.extendedIds, PayloadFormatOf(f.leader)) : 0;
    uint64_t bytes = 0;
    if (f.haveLeader && f.leader.IsImage() && !f.leader.chunks) bytes = GvspImageBytes(f.leader, f.leader.height);
    else if (f.haveLeader) bytes = f.leader.dataSize;
    if (bytes == 0 || stride == 0 || bytes > f.buffer.size) return f.limit + 1;
    return uint32_t((bytes + stride - 1) / stride) + 1;
}

uint32_t GvspReassembler::LastCounted(const Frame& f) const { return std::min(LastExpected(f), f.limit + 1); }

GvspReassembler::Frame* GvspReassembler::Open(uint64_t blockId, bool extendedIds, int64_t nowMs) {
    // The new block overtakes the open ones: what they lack at their end will not come by itself.
    for (Frame* f : open_) {
        if (f->done || !f->hasBuffer) continue;
        if (!f->haveTrailer) RequestMissing(*f, uint32_t(f->highest + 1), LastExpected(*f), nowMs);
        Ended(*f, nowMs);
    }
    // At most HoldLimit() frames stay held, the whole ones waiting behind an older one
    // included: give up the oldest waiting frames until the new one fits.
    const std::size_t most = HoldLimit();
    const auto held = [&] {
        std::size_t ready = 0;  // the frames the next Deliver hands over
        while (ready < open_.size() && open_[ready]->done) ++ready;
        return open_.size() - ready;
    };
    for (auto it = open_.begin(); it != open_.end() && held() >= most; ++it) Close(**it, "too many frames held");

    Frame* f;
    if (!spare_.empty()) {
        f = spare_.back();
        spare_.pop_back();
    } else {
        f = new Frame;
    }
    std::vector<uint64_t> bits = std::move(f->bits);
    *f = Frame{};
    f->bits = std::move(bits);
    f->block = blockId;
    f->extendedIds = extendedIds;
    f->lastActivity = nowMs;
    if (started_ && blockId > newest_ + 1) {
        // Blocks between the newest one and this one never showed a packet: lost whole. A
        // 16-bit ID wraps from 65535 to 1; the skipped 0s are none.
        uint64_t gap = blockId - newest_ - 1;
        if (!extendedIds) gap -= ((blockId - 1) >> 16) - (newest_ >> 16);
        gap = std::min(gap, kMaxLostBlocks);
        if (gap) {
            counters_.framesLost += gap;
            sink_.FramesLost(gap);
        }
    }
    if (started_ && blockId > newest_ && lastOpen_ >= 0) {
        // The frame period: the time since the newest block opened over the blocks between.
        const int64_t interval = (nowMs - lastOpen_) / int64_t(std::min<uint64_t>(blockId - newest_, kMaxLostBlocks));
        period_ = period_ ? (3 * period_ + interval) / 4 : interval;
    }
    lastOpen_ = nowMs;
    started_ = true;
    newest_ = blockId;

    f->hasBuffer = sink_.BeginFrame(config_.bufferSize, f->buffer);
    dropped_ = !f->hasBuffer;
    if (!f->hasBuffer) {
        // The block is dropped; its later packets find no open frame at or after the newest
        // block and count as dropped for want of a buffer.
        ++counters_.framesWithoutBuffer;
        spare_.push_back(f);
        LogLimited(underrunRate_, LOG_LEVEL_WARN, LogCategory::kGigeStream, [&] {
            return "GigE Vision stream: block " + std::to_string(blockId) + " dropped, no free buffer (" +
                   std::to_string(open_.size()) + " frames held, " + std::to_string(counters_.framesWithoutBuffer.load()) +
                   " blocks dropped so far)";
        });
        return nullptr;
    }
    open_.push_back(f);
    // The most payload packets the buffer can take, in the format with the least room per
    // packet; a multi-part block (extended IDs only) may end each part with a short one.
    const std::size_t stride = Stride(extendedIds, kGvspPayloadH264);
    const uint32_t idMax = extendedIds ? 0xFFFFFFFEu : 0xFFFFFEu;  // leaves room for the trailer ID
    const uint64_t packets = stride ? (f->buffer.size + stride - 1) / stride + (extendedIds ? kMaxParts : 0) : 0;
    f->limit = uint32_t(std::min<uint64_t>(packets, idMax));
    f->bits.assign((std::size_t(f->limit) + 64) / 64, 0);
    return f;
}

void GvspReassembler::OnPacket(const uint8_t* packet, std::size_t size, int64_t nowMs) {
    ++counters_.received;
    GvspHeader h;
    if (!ParseGvspHeader(packet, size, h) || h.format < kGvspLeader || h.format > kGvspPayloadMultiPart ||
        h.format == kGvspPayloadMultiZone) {
        ++counters_.rejected;
        return;
    }
    bool late;
    uint64_t block = Unwrap(h, late);
    Frame* f = late ? nullptr : Find(block);
    if (h.status & 0x8000) {
        // The device reports a failure, e.g. a resend it cannot serve: stop asking for it.
        if (f && !f->done && !f->resendOver) {
            f->resendOver = true;
            f->why = "the device could not resend";
            LogLimited(resendRate_, LOG_LEVEL_DEBUG, LogCategory::kGigeStream, [&] {
                return "GigE Vision stream: block " + std::to_string(block) + ": the device answers with error status " + std::to_string(h.status) +
                       ", no more resend requests";
            });
            Settle(*f, nowMs);
        }
        ++counters_.rejected;
        return;
    }
    if (!f && h.format == kGvspLeader && started_ && (late || (block < newest_ && newest_ - block > kResyncDistance))) {
        // A leader far behind the newest block: the device started counting again (a reset,
        // a restart of its acquisition). Close what is open and follow it.
        for (Frame* open : open_) Close(*open);
        started_ = false;
        late = false;
        block = h.blockId;
    }
    if (!f) {
        if (late || (started_ && block <= newest_)) {
            ++(dropped_ && block == newest_ ? counters_.noBuffer : counters_.rejected);
            return;
        }
        f = Open(block, h.extendedIds, nowMs);
        if (!f) {
            ++counters_.noBuffer;
            return;
        }
    }
    if (f->done || f->extendedIds != h.extendedIds) {
        ++counters_.rejected;
        return;
    }
    if (h.Resent()) {
        ++counters_.resent;
        f->answered = true;
    }
    const uint8_t* body = packet + h.size;
    const std::size_t bodySize = size - h.size;
    switch (h.format) {
    case kGvspLeader: Leader(*f, h, body, bodySize); break;
    case kGvspTrailer: Trailer(*f, h, body, bodySize, nowMs); break;
    case kGvspAllIn: AllIn(*f, h, body, bodySize); break;
    default: Payload(*f, h, body, bodySize, nowMs); break;
    }
    f->lastActivity = nowMs;
    CheckDone(*f, nowMs);
    if (f->haveTrailer) Ended(*f, nowMs);
}

bool GvspReassembler::NextSlots(Slot* slots, std::size_t count, std::size_t& filled) {
    filled = 0;
    if (open_.empty()) return false;
    const Frame& f = *open_.back();
    // Only generic payload packets go straight into place.
    if (!f.hasBuffer || f.done || (f.payloadFormat != 0 && f.payloadFormat != kGvspPayload)) return false;
    const std::size_t stride = Stride(f.extendedIds);
    if (stride == 0) return false;
    uint32_t end = f.limit;  // last payload ID that can come
    if (f.haveTrailer) end = std::min(end, f.trailerId - 1);
    for (uint64_t id = uint64_t(f.highest + 1 > 0 ? f.highest + 1 : 1); id <= end && filled < count; ++id) {
        const uint64_t offset = (id - 1) * stride;
        if (offset >= f.buffer.size) break;
        Slot& s = slots[filled++];
        s.data = f.buffer.data + offset;
        s.size = std::min<uint64_t>(stride, f.buffer.size - offset);
        s.blockId = f.block;
        s.packetId = uint32_t(id);
        s.headerSize = uint8_t(f.extendedIds ? kGvspExtendedHeaderSize : kGvspHeaderSize);
    }
    return filled > 0;
}

bool GvspReassembler::OnPacketInSlot(const GvspHeader& h, const Slot& slot, std::size_t payloadSize, int64_t nowMs) {
    if (h.format != kGvspPayload || h.size != slot.headerSize || h.packetId != slot.packetId ||
        (h.status & 0x8000) || payloadSize == 0 || payloadSize > slot.size)
        return false;
    bool late;
    const uint64_t block = Unwrap(h, late);
    if (late || block != slot.blockId) return false;
    Frame* f = Find(block);
    if (!f || !f->hasBuffer || f->done || Has(*f, h.packetId)) return false;
    ++counters_.received;
    if (h.Resent()) {
        ++counters_.resent;
        f->answered = true;
    }
    Payload(*f, h, nullptr, payloadSize, nowMs);
    f->lastActivity = nowMs;
    CheckDone(*f, nowMs);
    return true;
}

void GvspReassembler::Payload(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size, int64_t nowMs) {
    const uint32_t id = h.packetId;
    const std::size_t prefix = GvspPayloadPrefixOf(h.format);
    const std::size_t stride = Stride(f.extendedIds, h.format);
    const bool mixed = f.payloadFormat != 0 && f.payloadFormat != h.format;  // the block's other packets disagree
    if (id == 0 || id > f.limit || (f.haveTrailer && id >= f.trailerId) || size <= prefix || size - prefix > stride || mixed) {
        if (f.status == IMAGE_NO_ERROR) f.status = id > f.limit ? IMAGE_DATA_OVERFLOW : IMAGE_PACKETID_INCONSISTENT;
        ++counters_.rejected;
        return;
    }
    // Multi-part packets say where their bytes go; the others are placed by their packet ID.
    const uint64_t offset = h.format == kGvspPayloadMultiPart ? LoadBe64(data) & 0xFFFFFFFFFFFFu : uint64_t(id - 1) * stride;
    const std::size_t n = size - prefix;
    if (offset > f.buffer.size || n > f.buffer.size - offset) {
        if (f.status == IMAGE_NO_ERROR) f.status = IMAGE_DATA_OVERFLOW;
        ++counters_.rejected;
        return;
    }
    if (Has(f, id)) {
        ++counters_.duplicate;
        return;
    }
    f.payloadFormat = h.format;
    if (n < stride && h.format != kGvspPayloadMultiPart) {  // each part of a multi-part block may end short
        if (f.shortId != 0 && f.shortId != id && f.status == IMAGE_NO_ERROR) f.status = IMAGE_PACKETID_INCONSISTENT;
        f.shortId = std::max(f.shortId, id);
    }
    if (h.format == kGvspPayloadH264 && (id == 1 || !f.haveTimestamp)) {
        f.timestamp = LoadBe64(data);
        f.haveTimestamp = true;
    }
    if (data) std::memcpy(f.buffer.data + offset, data + prefix, n);
    Mark(f, id);
    ++f.used;
    ++counters_.used;
    f.extent = std::max<uint64_t>(f.extent, offset + n);
    if (int64_t(id) > f.highest + 1) RequestMissing(f, uint32_t(f.highest + 1), id - 1, nowMs);
    f.highest = std::max<int64_t>(f.highest, id);
}

void GvspReassembler::Leader(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size) {
    GvspLeader leader;
    if (h.packetId != 0 || !ParseGvspLeader(data, size, leader, h.partCount)) {
        ++counters_.rejected;
        return;
    }
    if (f.haveLeader) {
        ++(f.allIn ? counters_.rejected : counters_.duplicate);
        return;
    }
    const uint8_t format = PayloadFormatOf(leader);
    if (f.payloadFormat != 0 && f.payloadFormat != format && f.status == IMAGE_NO_ERROR)
        f.status = IMAGE_PACKETID_INCONSISTENT;  // payload came in another payload type's format
    f.payloadFormat = format;
    if (leader.payloadType == kGvspMultiPart)
        f.payloadPackets = GvspMultiPartPackets(data, size, h.partCount, Stride(f.extendedIds, format));
    f.leader = leader;
    f.haveLeader = true;
    Mark(f, 0);
    ++f.used;
    ++counters_.used;
    f.highest = std::max<int64_t>(f.highest, 0);
    const uint64_t bytes = leader.IsImage() ? GvspImageBytes(leader, leader.height) : leader.dataSize;
    if (bytes > f.buffer.size && f.status == IMAGE_NO_ERROR) f.status = IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT;
}

void GvspReassembler::Trailer(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size, int64_t nowMs) {
    GvspTrailer trailer;
    if (h.packetId == 0 || !ParseGvspTrailer(data, size, trailer)) {
        ++counters_.rejected;
        return;
    }
    if (f.haveTrailer) {
        ++(h.packetId == f.trailerId ? counters_.duplicate : counters_.rejected);
        return;
    }
    if (int64_t(h.packetId) <= f.highest) {  // payload came with IDs at or past the trailer's
        if (f.status == IMAGE_NO_ERROR) f.status = IMAGE_PACKETID_INCONSISTENT;
    } else if (uint64_t(h.packetId) - 1 > f.limit) {  // its payload could not fit the buffer
        if (f.status == IMAGE_NO_ERROR) f.status = IMAGE_DATA_OVERFLOW;
    }
    f.trailer = trailer;
    f.trailerId = h.packetId;
    f.haveTrailer = true;
    ++f.used;
    ++counters_.used;
    if (int64_t(h.packetId) > f.highest + 1) RequestMissing(f, uint32_t(f.highest + 1), h.packetId - 1, nowMs);
}

void GvspReassembler::AllIn(Frame& f, const GvspHeader& h, const uint8_t* data, std::size_t size) {
    // Leader fields, trailer fields, then the payload (H.264: after its timestamp). A multi-part
    // block always takes a payload packet per part: it has no all-in form.
    GvspLeader leader;
    GvspTrailer trailer;
    const bool parsed = h.packetId == 0 && ParseGvspLeader(data, size, leader) && leader.size <= size &&
                        leader.payloadType != kGvspMultiPart &&
                        ParseGvspTrailer(data + leader.size, size - leader.size, trailer) &&
                        trailer.payloadType == leader.payloadType && (trailer.payloadType != kGvspImage || trailer.hasHeight);
    const std::size_t prefix = leader.payloadType == kGvspH264 ? kGvspPayloadPrefix : 0;
    if (!parsed || size - leader.size - trailer.size < prefix) {
        ++counters_.rejected;
        return;
    }
    if (f.used != 0) {  // this block had a packet already
        ++(f.allIn ? counters_.duplicate : counters_.rejected);
        return;
    }
    const uint8_t* payload = data + leader.size + trailer.size;
    const std::size_t n = size - leader.size - trailer.size - prefix;
    f.allIn = true;
    f.leader = leader;
    f.haveLeader = f.haveTrailer = true;
    f.trailer = trailer;
    f.trailerId = 0;
    Mark(f, 0);
    f.used = 1;
    f.highest = 0;
    ++counters_.used;
    if (prefix) {
        f.timestamp = LoadBe64(payload);
        f.haveTimestamp = true;
    }
    const uint64_t bytes = leader.IsImage() ? GvspImageBytes(leader, leader.height) : leader.dataSize;
    if (bytes > f.buffer.size) f.status = IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT;
    if (n > f.buffer.size) {
        if (f.status == IMAGE_NO_ERROR) f.status = IMAGE_DATA_OVERFLOW;
        return;  // nothing written
    }
    std::memcpy(f.buffer.data, payload + prefix, n);
    f.extent = n;
}

void GvspReassembler::RequestMissing(Frame& f, uint32_t from, uint32_t to, int64_t nowMs) {
    to = std::min(to, LastCounted(f));  // packets past the buffer could not be kept
    if (!config_.resend || !resend_ || f.resendOver || from > to || f.requests >= config_.maxResendRequests) return;
    // Ranges wholly received already need no request (a tail asked for twice, say).
    while (from <= to && from <= f.limit && Has(f, from)) ++from;
    if (from > to) return;
    ++f.requests;
    ++counters_.resendRequests;
    f.lastActivity = nowMs;
    if (f.lastRequest < 0) f.answered = false;  // a new round
    f.lastRequest = nowMs;
    LogLimited(resendRate_, LOG_LEVEL_DEBUG, LogCategory::kGigeStream, [&] {
        return "GigE Vision stream: block " + std::to_string(f.block) + ": resend of packets " + std::to_string(from) + "-" +
               std::to_string(to) + " asked for (round " + std::to_string(f.rounds + 1) + ", request " +
               std::to_string(f.requests) + ")";
    });
    resend_(f.block, from, to, f.extendedIds);
}

unsigned GvspReassembler::RequestRound(Frame& f, int64_t nowMs) {
    const unsigned before = f.requests;
    // Below the highest packet received, unless the device sent all of it: then to the end.
    const uint32_t last = f.endedAt >= 0 ? LastCounted(f) : uint32_t(std::max<int64_t>(f.highest, 0));
    uint32_t id = 0;
    const auto have = [&](uint32_t i) { return i == LastCounted(f) ? f.haveTrailer : (i == 0 ? f.haveLeader : Has(f, i)); };
    while (id <= last && f.requests < config_.maxResendRequests && !f.resendOver) {
        if (have(id)) {
            ++id;
            continue;
        }
        uint32_t end = id;
        while (end + 1 <= last && !have(end + 1)) ++end;
        RequestMissing(f, id, end, nowMs);
        id = end + 1;
    }
    return f.requests - before;
}

void GvspReassembler::Ended(Frame& f, int64_t nowMs) {
    if (f.done) return;
    if (f.endedAt < 0) f.endedAt = nowMs;
    Settle(f, nowMs);
}

void GvspReassembler::Settle(Frame& f, int64_t nowMs) {
    if (f.done || f.endedAt < 0) return;
    if (!config_.resend || !resend_) Close(f, "packets lost, resend is off");
    else if (f.resendOver) Close(f, f.why ? f.why : "resend requests spent");
    else if (f.lastRequest < 0) Close(f, f.requests ? "resend requests spent" : "packets lost, none could be asked for");
    else if (nowMs - f.endedAt >= HoldBoundMs()) Close(f, "held for its longest wait");
}

int64_t GvspReassembler::HoldBoundMs() const {
    const int64_t timeout = config_.resendTimeoutMs;
    int64_t bound = int64_t(kResendRounds) * timeout;
    if (period_ > 0) bound = std::min(bound, std::max(timeout, kHoldPeriods * period_));
    return std::min(bound, kHoldCapMs);
}

std::size_t GvspReassembler::HoldLimit() const {
    std::size_t most = std::max(1u, config_.maxResendBuffers);
    if (config_.bufferCount) most = std::min<std::size_t>(most, std::max(1u, config_.bufferCount / 2));
    return most;
}

void GvspReassembler::CheckDone(Frame& f, int64_t) {
    if (f.done || !f.haveLeader || !f.haveTrailer) return;
    if (f.used != f.trailerId + 1 && !f.allIn) return;  // leader, payload 1..trailerId-1 and the trailer
    if (f.shortId != 0 && f.shortId != f.trailerId - 1 && f.status == IMAGE_NO_ERROR) f.status = IMAGE_PACKETID_INCONSISTENT;
    f.whole = f.status == IMAGE_NO_ERROR;
    Close(f);
}

void GvspReassembler::Close(Frame& f, const char* why) {
    if (f.done) return;
    f.done = true;
    if (why && !f.why) f.why = why;
    if (!f.hasBuffer) return;
    const uint64_t expected = uint64_t(LastCounted(f)) + 1;
    if (expected > f.used) counters_.failed += expected - f.used;
}

void GvspReassembler::Tick(int64_t nowMs) {
    const int64_t timeout = config_.resendTimeoutMs;
    for (Frame* f : open_) {
        if (f->done || !f->hasBuffer) continue;
        if (f->endedAt < 0 && nowMs - f->lastActivity >= timeout) {
            // Nothing came for a resend timeout: the device has sent what it will; ask for the end.
            if (!f->haveTrailer) RequestMissing(*f, uint32_t(f->highest + 1), LastExpected(*f), nowMs);
            Ended(*f, nowMs);
            if (f->done) continue;
        }
        if (f->lastRequest >= 0 && !f->resendOver && nowMs - f->lastRequest >= timeout) {
            // The round's time is up.
            f->lastRequest = -1;
            const bool answered = f->answered;
            if (!answered) {
                f->resendOver = true;
                f->why = "a resend round brought nothing";
            } else if (f->rounds + 1 >= kResendRounds || f->requests >= config_.maxResendRequests) {
                f->resendOver = true;
                f->why = "resend rounds spent";
            } else {
                ++f->rounds;
                RequestRound(*f, nowMs);
            }
            LogLimited(resendRate_, LOG_LEVEL_DEBUG, LogCategory::kGigeStream, [&] {
                return "GigE Vision stream: block " + std::to_string(f->block) + ": resend round " +
                       (answered ? "answered" : "brought nothing") +
                       (f->resendOver ? std::string(", no more requests") : ", asked again");
            });
        }
        Settle(*f, nowMs);
    }
}

int64_t GvspReassembler::NextTimeout(int64_t nowMs) const {
    int64_t next = -1;
    const int64_t timeout = config_.resendTimeoutMs;
    const auto at = [&](int64_t due) {
        due = std::max<int64_t>(0, due - nowMs);
        next = next < 0 ? due : std::min(next, due);
    };
    for (const Frame* f : open_) {
        if (f->done || !f->hasBuffer) continue;
        if (f->endedAt < 0) at(f->lastActivity + timeout);
        else at(f->endedAt + HoldBoundMs());
        if (f->lastRequest >= 0 && !f->resendOver) at(f->lastRequest + timeout);
    }
    return next;
}

void GvspReassembler::Flush() {
    for (Frame* f : open_) Close(*f, "the stream stopped");
    Deliver();
}

namespace {

PayloadTypeInfoIDs PayloadTypeOf(const GvspLeader& l) {
    switch (l.payloadType) {
    case kGvspImage: return l.chunks ? PAYLOAD_TYPE_CHUNK_DATA : PAYLOAD_TYPE_IMAGE;
    case kGvspExtendedChunk: return PAYLOAD_TYPE_CHUNK_DATA;
    case kGvspRawData: return PAYLOAD_TYPE_RAW_DATA;
    case kGvspFile: return PAYLOAD_TYPE_FILE;
    case kGvspChunkData: return PAYLOAD_TYPE_CHUNK_ONLY;
    case kGvspJpeg: return PAYLOAD_TYPE_JPEG;
    case kGvspJpeg2000: return PAYLOAD_TYPE_JPEG2000;
    case kGvspH264: return PAYLOAD_TYPE_H264;
    case kGvspMultiPart: return PAYLOAD_TYPE_MULTI_PART;
    default: return PAYLOAD_TYPE_UNKNOWN;
    }
}

uint64_t TicksToNs(uint64_t ticks, uint64_t frequency) {
    if (frequency == 0 || frequency == 1000000000) return ticks;
    // ticks * 1e9 / frequency without overflow: whole seconds and the remainder apart.
    const uint64_t seconds = ticks / frequency, rest = ticks % frequency;
    return seconds * 1000000000u + uint64_t(double(rest) * 1e9 / double(frequency));
}

}  // namespace

void GvspReassembler::Deliver() {
    while (!open_.empty() && open_.front()->done) {
        Frame* f = open_.front();
        open_.erase(open_.begin());
        if (f->hasBuffer) {
            detail::StreamBufferInfo info;
            info.frameID = f->block;
            info.payloadSize = f->extent;
            ImageStatus status = f->status;
            if (!f->haveLeader) status = IMAGE_MISSING_LEADER;
            else if (!f->haveTrailer) status = IMAGE_MISSING_TRAILER;
            else if (status == IMAGE_NO_ERROR && !f->whole) status = IMAGE_MISSING_PACKETS;
            if (f->haveLeader) {
                const GvspLeader& l = f->leader;
                info.timestamp = TicksToNs(f->haveTimestamp ? f->timestamp : l.timestamp, config_.tickFrequency);
                info.payloadType = PayloadTypeOf(l);
                if (l.HasGeometry()) {
                    uint32_t height = l.height;
                    // A trailer may report fewer lines (a variable-size frame); 0 means it counts none.
                    if (f->haveTrailer && f->trailer.hasHeight && f->trailer.height > 0 && f->trailer.height < height)
                        height = f->trailer.height;
                    if (GvspImageBytes(l, height) > f->buffer.size) {
                        // The image handed over never reaches past its buffer: keep the lines that fit.
                        const uint64_t line = GvspLineBytes(l);
                        const uint64_t room = f->buffer.size > l.paddingY ? f->buffer.size - l.paddingY : 0;
                        height = line == 0 ? 0 : uint32_t(std::min<uint64_t>(height, room / line));
                        while (height > 0 && GvspImageBytes(l, height) > f->buffer.size) --height;
                        if (status == IMAGE_NO_ERROR) status = IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT;
                    }
                    // Every packet came, yet fewer bytes than the image: its tail would be an older
                    // frame's. A lie of the device, not a loss.
                    if (status == IMAGE_NO_ERROR && l.IsImage() && !l.chunks && f->extent < GvspImageBytes(l, height))
                        status = IMAGE_DATA_INCOMPLETE;
                    info.width = height ? l.width : 0;
                    info.height = height;
                    info.offsetX = l.offsetX;
                    info.offsetY = l.offsetY;
                    info.paddingX = l.paddingX;
                    info.paddingY = l.paddingY;
                    info.tlPixelFormat = l.pixelFormat;
                    info.pixelFormat = PixelFormatFromPFNC(l.pixelFormat);
                    // Bytes in a format nobody here can read, or of no size at all.
                    if (status == IMAGE_NO_ERROR && info.pixelFormat == UNKNOWN_PIXELFORMAT) status = IMAGE_INFO_INCONSISTENT;
                    // Chunks, or the other parts of a multi-part block, follow the image.
                    if (l.chunks || l.payloadType == kGvspMultiPart) info.imageDataSize = GvspImageBytes(l, height);
                }
                if (f->haveTrailer) info.chunkLayoutID = f->trailer.chunkLayoutId;
                info.hasChunkData = info.deviceChunkIDs = l.chunks;
            } else {
                info.payloadType = PAYLOAD_TYPE_UNKNOWN;
            }
            info.status = status;
            info.incomplete = !f->whole || status != IMAGE_NO_ERROR;
            ++(info.incomplete ? counters_.framesIncomplete : counters_.framesWhole);
            if (info.incomplete) {
                const uint64_t expected = uint64_t(LastCounted(*f)) + 1;
                LogLimited(incompleteRate_, LOG_LEVEL_INFO, LogCategory::kGigeStream, [&] {
                    return "GigE Vision stream: frame " + std::to_string(f->block) + " handed over incomplete (status " +
                           std::to_string(int(status)) + ", " + std::to_string(expected > f->used ? expected - f->used : 0) +
                           " of " + std::to_string(expected) + " packets missing): " + (f->why ? f->why : "its packets disagree");
                });
            }
            sink_.CompleteFrame(f->buffer, info);
        }
        spare_.push_back(f);
    }
}

}  // namespace Korvantis::gige
