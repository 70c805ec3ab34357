// Ports and the register-backed nodes.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "genapi/Loader.h"
#include "genapi/NodeKinds.h"
#include "genapi/Text.h"

namespace Korvantis::GenApi::detail {

namespace {

uint64_t LoadBytes(const uint8_t* p, int64_t len, bool little) noexcept {
    uint64_t v = 0;
    for (int64_t i = 0; i < len; ++i) v = (v << 8) | p[little ? len - 1 - i : i];
    return v;
}

void StoreBytes(uint8_t* p, int64_t len, bool little, uint64_t v) noexcept {
    for (int64_t i = 0; i < len; ++i) {
        p[little ? i : len - 1 - i] = static_cast<uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

}  // namespace

// ---- port ----

bool PortNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n != "ChunkID" && n != "EventID") return false;
    // Written in hexadecimal, with or without 0x.
    std::string_view t = Trim(c.child_value());
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.remove_prefix(2);
    uint64_t id = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), id, 16);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        ld.Fail(this, c, std::string(n) + " '" + std::string(t) + "' is not hexadecimal");
    kind_ = n == "ChunkID" ? Chunk : Event;
    dataId_ = id;
    return true;
}

EAccessMode PortNode::BaseAccess() {
    if (target_) return target_->GetAccessMode();
    return (kind_ != Device && attached_) ? RO : NA;
}

void PortNode::DoRead(void* buffer, int64_t address, int64_t length) {
    if (target_) return target_->Read(buffer, address, length);
    if (kind_ == Device) Fail(KORV_ERR_GENICAM_ACCESS, "port is not connected");
    if (!attached_)
        Fail(KORV_ERR_GENICAM_ACCESS, std::string("no ") + KindText() + " data of ID " + FormatInt(int64_t(dataId_), HexNumber) +
                                          (kind_ == Chunk ? " is attached" : " has been delivered"));
    if (address < 0 || length < 0 || address > length_ || length > length_ - address)
        Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "a read of " + std::to_string(length) + " bytes at " + std::to_string(address) +
                                                " lies outside the " + std::to_string(length_) + " bytes of " + KindText() + " data");
    if (length > 0) std::memcpy(buffer, data_ + address, static_cast<std::size_t>(length));
}

void PortNode::DoWrite(const void* buffer, int64_t address, int64_t length) {
    if (target_) return target_->Write(buffer, address, length);
    if (kind_ == Device) Fail(KORV_ERR_GENICAM_ACCESS, "port is not connected");
    Fail(KORV_ERR_GENICAM_ACCESS, std::string("the ") + KindText() + " data is read-only");
}

void PortNode::Read(void* pBuffer, int64_t Address, int64_t Length) {
    KORV_GENAPI_OP("IPort::Read");
    Locked([&] { DoRead(pBuffer, Address, Length); });
}

void PortNode::Write(const void* pBuffer, int64_t Address, int64_t Length) {
    KORV_GENAPI_OP("IPort::Write");
    // Bytes written past the registers: every cached value may be stale now.
    Locked([&] {
        DoWrite(pBuffer, Address, Length);
        map_->InvalidateNodes();
    });
}

// ---- register base ----

bool RegisterBase::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n == "Address") {
        address_.push_back({ld.Int(this, c)});
    } else if (n == "pAddress") {
        AddressPart p;
        p.node = ld.RefInt(this, c);
        address_.push_back(p);
    } else if (n == "IntSwissKnife") {
        AddressPart p;
        const std::string_view name = c.attribute("Name").value();
        p.node = name.empty() ? ld.Inline(this, c) : ld.RefName(this, c, name, true);
        address_.push_back(p);
    } else if (n == "pIndex") {
        AddressPart p;
        p.index = ld.RefInt(this, c);
        if (auto off = c.attribute("Offset")) {
            const auto v = ParseInt(off.value());
            if (!v) ld.Fail(this, c, "bad Offset '" + std::string(off.value()) + "'");
            p.offset = *v;
        } else if (auto poff = c.attribute("pOffset")) {
            p.pOffset = ld.RefName(this, c, poff.value(), true);
            if (!p.pOffset->IsInt()) ld.Fail(this, c, "pOffset '" + p.pOffset->Name() + "' is not an integer node");
        } else {
            p.offset = -1;  // the register's length
        }
        address_.push_back(p);
    } else if (n == "Length") {
        length_ = {nullptr, ld.Int(this, c), true};
    } else if (n == "pLength") {
        length_ = {ld.RefInt(this, c), 0, true};
    } else if (n == "AccessMode") {
        const std::string t = ld.Text(c);
        if (t == "RO") xmlAccess_ = RO;
        else if (t == "WO") xmlAccess_ = WO;
        else if (t == "RW") xmlAccess_ = RW;
        else if (t == "R" || t == "W") {
            xmlAccess_ = t == "R" ? RO : WO;
            ld.Warn(this, c, "AccessMode '" + t + "' read as '" + t + "O'");
        } else ld.Fail(this, c, "unknown AccessMode '" + t + "'");
    } else if (n == "Cachable") {
        static constexpr std::pair<std::string_view, ECachingMode> kNames[] = {
            {"NoCache", NoCache}, {"WriteThrough", WriteThrough}, {"WriteAround", WriteAround}};
        ld.Choice(this, c, kNames, caching_);
        writeAround_ = caching_ == WriteAround;
    } else if (n == "pPort") {
        Node* p = ld.Ref(this, c);
        port_ = dynamic_cast<PortNode*>(p);
        if (!port_) ld.Fail(this, c, "pPort '" + p->Name() + "' is not a Port node");
    } else if (n == "Endianess") {
        static constexpr std::pair<std::string_view, bool> kNames[] = {{"LittleEndian", true}, {"BigEndian", false}};
        ld.Choice(this, c, kNames, littleEndian_);
    } else {
        return false;
    }
    return true;
}

void RegisterBase::Finish(Loader& ld) {
    const pugi::xml_node none;
    if (!port_) {
        // Tolerated: the device's port, or the only port of the document.
        port_ = dynamic_cast<PortNode*>(ld.Map().Find("Device"));
        if (!port_ && ld.Map().ports_.size() == 1) port_ = ld.Map().ports_.front();
        if (!port_) ld.Fail(this, none, "register has no pPort");
        ld.Warn(this, none, "register has no pPort; it uses the port '" + port_->Name() + "'");
        deps_.push_back(port_);
        valueDeps_.push_back(port_);
    }
    if (!length_.present) ld.Fail(this, none, "register has no Length");
    if (address_.empty()) ld.Fail(this, none, "register has no Address");
    if (!length_.node && (length_.value < MinLength() || length_.value > MaxLength()))
        ld.Fail(this, none, "Length " + std::to_string(length_.value) + " is outside " + std::to_string(MinLength()) +
                                ".." + std::to_string(MaxLength()));
}

int64_t RegisterBase::Length() {
    if (!length_.node) return length_.value;
    const int64_t len = length_.node->IntGet(false);
    if (len < MinLength() || len > MaxLength())
        Fail(KORV_ERR_GENICAM_RUNTIME, "length " + std::to_string(len) + " is outside " +
                                           std::to_string(MinLength()) + ".." + std::to_string(MaxLength()));
    return len;
}

int64_t RegisterBase::Address() {
    uint64_t a = 0;
    for (const AddressPart& p : address_) {
        if (p.index) {
            const int64_t off = p.pOffset ? p.pOffset->IntGet(false) : (p.offset < 0 ? Length() : p.offset);
            a += static_cast<uint64_t>(p.index->IntGet(false)) * static_cast<uint64_t>(off);
        } else if (p.node) {
            a += static_cast<uint64_t>(p.node->IntGet(false));
        } else {
            a += static_cast<uint64_t>(p.constant);
        }
    }
    return static_cast<int64_t>(a);
}

bool RegisterBase::FixedPlace(int64_t& address, int64_t& length) const {
    if (length_.node || !port_) return false;
    uint64_t a = 0;
    for (const AddressPart& p : address_) {
        if (p.index || p.node) return false;
        a += static_cast<uint64_t>(p.constant);
    }
    address = static_cast<int64_t>(a);
    length = length_.value;
    return true;
}

EAccessMode RegisterBase::BaseAccess() {
    if (reference_) return Combine(xmlAccess_, reference_->GetAccessMode());
    return Combine(xmlAccess_, port_->Access());
}

bool RegisterBase::ValueCacheValid() const { return cacheValid_ && Node::ValueCacheValid(); }

bool RegisterBase::IsValueCacheValid() const {
    return Locked([&] { return ValueCacheValid(); });
}

void RegisterBase::PortRead(void* buffer, int64_t address, int64_t length) {
    if (reference_) reference_->Read(buffer, address, length);
    else port_->DoRead(buffer, address, length);
}

void RegisterBase::PortWrite(const void* buffer, int64_t address, int64_t length) {
    if (reference_) reference_->Write(buffer, address, length);
    else port_->DoWrite(buffer, address, length);
}

const uint8_t* RegisterBase::ReadRaw(bool ignoreCache) {
    const int64_t len = Length();
    if (cacheValid_ && !ignoreCache && static_cast<int64_t>(cache_.size()) == len) return cache_.data();
    cacheValid_ = false;
    cache_.resize(static_cast<std::size_t>(len));
    if (len > 0) PortRead(cache_.data(), Address(), len);
    if (caching_ != NoCache) {
        cacheValid_ = true;
        // A fresh value may differ from what this node and its dependents last answered.
        DropFast();
        map_->ForEachDependent(this, [](Node* d) { d->DropFast(); });
    }
    return cache_.data();
}

void RegisterBase::WriteRaw(const uint8_t* data) {
    const int64_t len = Length();
    cacheValid_ = false;
    if (len > 0) PortWrite(data, Address(), len);
    if (caching_ == WriteThrough) {
        cache_.assign(data, data + len);
        cacheValid_ = true;
    }
    map_->Changed(this, false);
}

void RegisterBase::Get(uint8_t* pBuffer, int64_t Length, bool, bool IgnoreCache) {
    KORV_GENAPI_OP("IRegister::Get");
    Locked([&] {
        CheckReadable();
        const int64_t len = this->Length();
        if (Length <= 0 || Length > len)
            Fail(KORV_ERR_GENICAM_OUT_OF_RANGE,
                 "buffer length " + std::to_string(Length) + " is outside 1.." + std::to_string(len));
        if (!pBuffer) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "null buffer");
        std::memcpy(pBuffer, ReadRaw(IgnoreCache), static_cast<std::size_t>(Length));
    });
}

void RegisterBase::Set(const uint8_t* pBuffer, int64_t Length, bool) {
    KORV_GENAPI_OP("IRegister::Set");
    Writing([&] {
        CheckWritable();
        const int64_t len = this->Length();
        if (Length <= 0 || Length > len)
            Fail(KORV_ERR_GENICAM_OUT_OF_RANGE,
                 "buffer length " + std::to_string(Length) + " is outside 1.." + std::to_string(len));
        if (!pBuffer) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "null buffer");
        if (Length == len) {
            WriteRaw(pBuffer);
        } else {
            cacheValid_ = false;
            PortWrite(pBuffer, Address(), Length);
            map_->Changed(this, false);
        }
    });
}

int64_t RegisterBase::GetLength() {
    KORV_GENAPI_OP("IRegister::GetLength");
    return Locked([&] { return Length(); });
}

int64_t RegisterBase::GetAddress() {
    KORV_GENAPI_OP("IRegister::GetAddress");
    return Locked([&] { return Address(); });
}

void RegisterBase::SetReference(INode* pReference) {
    KORV_GENAPI_OP("IRegister::SetReference");
    IPort* port = pReference ? dynamic_cast<IPort*>(pReference) : nullptr;
    if (auto* reg = pReference ? dynamic_cast<RegisterBase*>(pReference) : nullptr) {
        NodeMapImpl::Guard g(*reg->map_);
        port = reg->reference_ ? reg->reference_ : static_cast<IPort*>(reg->port_);
    }
    if (!port) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "the reference of a register must be a port or a register");
    Writing([&] {
        reference_ = (port == static_cast<IPort*>(port_)) ? nullptr : port;
        map_->Changed(this, true);
    });
}

GenICam::gcstring RegisterBase::ToString(bool, bool IgnoreCache) {
    KORV_GENAPI_OP("IValue::ToString");
    return Locked([&] {
        CheckReadable();
        const int64_t len = Length();
        const uint8_t* p = ReadRaw(IgnoreCache);
        static const char digits[] = "0123456789ABCDEF";
        std::string s = "0x";
        s.reserve(2 + 2 * static_cast<std::size_t>(len));
        for (int64_t i = 0; i < len; ++i) {
            s += digits[p[i] >> 4];
            s += digits[p[i] & 15];
        }
        return GenICam::gcstring(std::move(s));
    });
}

void RegisterBase::FromString(const GenICam::gcstring& ValueStr, bool Verify) {
    KORV_GENAPI_OP("IValue::FromString");
    std::string_view s = Trim(ValueStr.view());
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (s.empty() || s.size() % 2) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "'" + ValueStr.str() + "' is not hex bytes");
    std::vector<uint8_t> bytes(s.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int hi = hex(s[2 * i]), lo = hex(s[2 * i + 1]);
        if (hi < 0 || lo < 0) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "'" + ValueStr.str() + "' is not hex bytes");
        bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    Set(bytes.data(), static_cast<int64_t>(bytes.size()), Verify);
}

// ---- IntReg, MaskedIntReg, StructEntry ----

bool IntRegNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n == "Sign") {
        static constexpr std::pair<std::string_view, bool> kNames[] = {{"Signed", true}, {"Unsigned", false}};
        ld.Choice(this, c, kNames, signed_);
    } else if (n == "LSB") {
        lsb_ = ld.Int(this, c);
    } else if (n == "MSB") {
        msb_ = ld.Int(this, c);
    } else if (n == "Bit") {
        bit_ = ld.Int(this, c);
    } else {
        return RegisterBase::Own(ld, c);
    }
    return true;
}

void IntRegNode::Finish(Loader& ld) {
    RegisterBase::Finish(ld);
    if (!masked_) return;
    const pugi::xml_node none;
    if (length_.node) ld.Fail(this, none, "a masked register needs a constant Length");
    const int64_t bits = length_.value * 8;
    int64_t lsb = lsb_, msb = msb_;
    if (bit_ >= 0) lsb = msb = bit_;
    if (lsb < 0) lsb = littleEndian_ ? 0 : bits - 1;
    if (msb < 0) msb = littleEndian_ ? bits - 1 : 0;
    if (lsb >= bits || msb >= bits) ld.Fail(this, none, "bit range lies outside the register");
    // Big-endian registers number their bits from the most significant one.
    const int64_t lo = littleEndian_ ? lsb : bits - 1 - lsb;
    const int64_t hi = littleEndian_ ? msb : bits - 1 - msb;
    if (hi < lo) ld.Fail(this, none, "MSB lies below LSB");
    shift_ = static_cast<int>(lo);
    width_ = static_cast<int>(hi - lo + 1);
}

int IntRegNode::Width() { return masked_ ? width_ : static_cast<int>(Length() * 8); }

int64_t IntRegNode::IntGet(bool ignoreCache) {
    const int64_t len = Length();
    uint64_t u = LoadBytes(ReadRaw(ignoreCache), len, littleEndian_);
    const int w = masked_ ? width_ : static_cast<int>(len * 8);
    if (masked_) u >>= shift_;
    if (w < 64) {
        u &= (uint64_t(1) << w) - 1;
        if (signed_ && (u >> (w - 1)) & 1) u |= ~((uint64_t(1) << w) - 1);
    }
    return static_cast<int64_t>(u);
}

int64_t IntRegNode::IntMin() {
    const int w = Width();
    if (!signed_) return 0;
    return w >= 64 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (w - 1));
}

int64_t IntRegNode::IntMax() {
    const int w = Width();
    if (w >= 64) return std::numeric_limits<int64_t>::max();
    return signed_ ? (int64_t(1) << (w - 1)) - 1 : static_cast<int64_t>((uint64_t(1) << w) - 1);
}

void IntRegNode::IntSet(int64_t value, bool) {
    const int w = Width();
    const bool full = w >= 64 && !signed_;  // any bit pattern of an unsigned 64-bit register
    if (!full && (value < IntMin() || value > IntMax()))
        Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value " + std::to_string(value) + " does not fit the register");
    const int64_t len = Length();
    uint8_t bytes[8] = {};
    uint64_t u = static_cast<uint64_t>(value);
    if (masked_) {
        const uint64_t mask = (w >= 64 ? ~uint64_t(0) : (uint64_t(1) << w) - 1) << shift_;
        uint64_t cur = LoadBytes(ReadRaw(false), len, littleEndian_);
        u = (cur & ~mask) | ((u << shift_) & mask);
    }
    StoreBytes(bytes, len, littleEndian_, u);
    WriteRaw(bytes);
}

// ---- FloatReg ----

void FloatRegNode::Finish(Loader& ld) {
    RegisterBase::Finish(ld);
    if (!length_.node && length_.value != 4 && length_.value != 8)
        ld.Fail(this, pugi::xml_node(), "a float register is 4 or 8 bytes long");
}

double FloatRegNode::FloatGet(bool ignoreCache) {
    const int64_t len = Length();
    const uint64_t u = LoadBytes(ReadRaw(ignoreCache), len, littleEndian_);
    if (len == 4) {
        const auto bits = static_cast<uint32_t>(u);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    if (len != 8) Fail(KORV_ERR_GENICAM_RUNTIME, "a float register is 4 or 8 bytes long");
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

void FloatRegNode::FloatSet(double value, bool) {
    const int64_t len = Length();
    uint64_t u = 0;
    if (len == 4) {
        if (std::isfinite(value) && (value > FLT_MAX || value < -FLT_MAX))
            Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value does not fit a 4-byte float register");
        const auto f = static_cast<float>(value);
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u = bits;
    } else if (len == 8) {
        std::memcpy(&u, &value, 8);
    } else {
        Fail(KORV_ERR_GENICAM_RUNTIME, "a float register is 4 or 8 bytes long");
    }
    uint8_t bytes[8];
    StoreBytes(bytes, len, littleEndian_, u);
    WriteRaw(bytes);
}

double FloatRegNode::FloatMin() { return Length() == 4 ? -FLT_MAX : -DBL_MAX; }
double FloatRegNode::FloatMax() { return Length() == 4 ? FLT_MAX : DBL_MAX; }

int64_t FloatRegNode::IntGet(bool ignoreCache) {
    const double d = FloatGet(ignoreCache);
    if (!(d > -9.2e18 && d < 9.2e18)) Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value does not fit an integer");
    return static_cast<int64_t>(d);
}

// ---- StringReg ----

std::string StringRegNode::StrGet(bool ignoreCache) {
    const int64_t len = Length();
    const auto* p = reinterpret_cast<const char*>(ReadRaw(ignoreCache));
    return len == 0 ? std::string() : std::string(p, strnlen(p, static_cast<std::size_t>(len)));
}

void StringRegNode::StrSet(const std::string& value, bool) {
    const int64_t len = Length();
    if (static_cast<int64_t>(value.size()) > len)
        Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "text is longer than the register");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(len), 0);
    if (!value.empty()) std::memcpy(bytes.data(), value.data(), value.size());
    WriteRaw(bytes.data());
}

}  // namespace Korvantis::GenApi::detail
