#include "system/RegisterSpace.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

#include "korvantis/Exception.h"

namespace Korvantis::detail {

namespace {

uint64_t ParseNumber(const char* text) {
    return std::strtoull(text, nullptr, 0);
}

RegisterLayout::Kind KindOf(std::string_view tag) {
    if (tag == "FloatReg") return RegisterLayout::Float;
    if (tag == "StringReg") return RegisterLayout::String;
    if (tag == "Register") return RegisterLayout::Raw;
    return RegisterLayout::Int;
}

}  // namespace

std::shared_ptr<const RegisterLayout> RegisterLayout::Parse(std::string_view xml, std::string_view defaultsXml) {
    auto layout = std::make_shared<RegisterLayout>();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        KORV_THROW(KORV_ERR_ERROR, "The device description of the simulated device does not parse");
    const pugi::xml_node root = doc.document_element();

    std::vector<std::string> commandRegisters;
    for (pugi::xml_node node : root.children()) {
        const std::string_view tag = node.name();
        if (tag == "Command") {
            commandRegisters.emplace_back(node.child_value("pValue"));
            continue;
        }
        if (tag != "IntReg" && tag != "MaskedIntReg" && tag != "FloatReg" && tag != "StringReg" &&
            tag != "Register")
            continue;
        Reg reg;
        reg.name = node.attribute("Name").value();
        reg.address = ParseNumber(node.child_value("Address"));
        reg.length = static_cast<uint32_t>(ParseNumber(node.child_value("Length")));
        reg.kind = KindOf(tag);
        reg.isSigned = std::string_view(node.child_value("Sign")) == "Signed";
        const std::string_view access = node.child_value("AccessMode");
        reg.writable = access == "RW" || access == "WO";
        if (pugi::xml_node index = node.child("pIndex"))
            reg.stride = static_cast<uint32_t>(ParseNumber(index.attribute("Offset").value()));
        layout->regs_.push_back(std::move(reg));
    }
    std::sort(layout->regs_.begin(), layout->regs_.end(),
              [](const Reg& a, const Reg& b) { return a.address < b.address; });
    // A selected register covers the space up to the next register (the generator lays
    // registers out back to back, so that is its selector's range, rounded up).
    for (std::size_t i = 0; i < layout->regs_.size(); ++i) {
        Reg& reg = layout->regs_[i];
        if (reg.stride) {
            const uint64_t next = i + 1 < layout->regs_.size() ? layout->regs_[i + 1].address
                                                                : reg.address + reg.stride;
            reg.count = static_cast<uint32_t>(std::max<uint64_t>(1, (next - reg.address) / reg.stride));
        }
        layout->end_ = std::max(layout->end_, reg.address + uint64_t(reg.stride ? reg.stride : reg.length) * reg.count);
        layout->byName_.emplace(reg.name, i);
    }
    for (const std::string& name : commandRegisters)
        if (auto it = layout->byName_.find(name); it != layout->byName_.end())
            layout->regs_[it->second].command = true;

    if (!defaultsXml.empty()) {
        pugi::xml_document defaults;
        if (!defaults.load_buffer(defaultsXml.data(), defaultsXml.size()))
            KORV_THROW(KORV_ERR_ERROR, "The register defaults of the simulated device do not parse");
        for (pugi::xml_node node : defaults.document_element().children("Register")) {
            const Reg* reg = layout->Find(node.attribute("Name").value());
            if (!reg) continue;
            const std::string_view type = node.attribute("Type").value();
            layout->defaults_.push_back(
                {reg, type == "float" ? Float : type == "string" ? String : Int, node.attribute("Value").value()});
        }
    }
    return layout;
}

const RegisterLayout::Reg* RegisterLayout::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &regs_[it->second];
}

const RegisterLayout::Reg& RegisterLayout::Get(std::string_view name) const {
    const Reg* reg = Find(name);
    if (!reg) KORV_THROW(KORV_ERR_ERROR, "The simulated device has no register " + std::string(name));
    return *reg;
}

const RegisterLayout::Reg* RegisterLayout::At(uint64_t address) const {
    auto it = std::upper_bound(regs_.begin(), regs_.end(), address,
                               [](uint64_t a, const Reg& r) { return a < r.address; });
    if (it == regs_.begin()) return nullptr;
    const Reg& reg = *(it - 1);
    const uint64_t size = uint64_t(reg.stride ? reg.stride : reg.length) * reg.count;
    return address < reg.address + size ? &reg : nullptr;
}

RegisterSpace::RegisterSpace(std::shared_ptr<const RegisterLayout> layout, uint64_t size)
    : layout_(std::move(layout)), bytes_(std::max<uint64_t>(size, layout_->End())) {}

void RegisterSpace::CheckRange(int64_t address, int64_t length) const {
    if (address < 0 || length < 0 || uint64_t(address) > bytes_.size() ||
        uint64_t(length) > bytes_.size() - uint64_t(address))
        KORV_THROW(KORV_ERR_INVALID_ADDRESS,
                   "Address range [" + std::to_string(address) + ", +" + std::to_string(length) +
                       ") lies outside the register space of " + std::to_string(bytes_.size()) + " bytes");
}

void RegisterSpace::Read(void* buffer, int64_t address, int64_t length) {
    if (length == 0) return;
    if (!buffer) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Port read into a null buffer");
    std::lock_guard lock(mutex_);
    CheckRange(address, length);
    if (beforeRead) beforeRead(uint64_t(address), uint64_t(length));
    std::memcpy(buffer, bytes_.data() + address, std::size_t(length));
}

void RegisterSpace::Write(const void* buffer, int64_t address, int64_t length) {
    if (length == 0) return;
    if (!buffer) KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Port write from a null buffer");
    {
        std::lock_guard lock(mutex_);
        CheckRange(address, length);
        const auto* data = static_cast<const uint8_t*>(buffer);
        if (beforeWrite) beforeWrite(uint64_t(address), data, uint64_t(length));
        std::memcpy(bytes_.data() + address, data, std::size_t(length));
        if (afterWrite) afterWrite(uint64_t(address), uint64_t(length));
    }
    if (afterUnlock) afterUnlock(uint64_t(address), uint64_t(length));
}

uint8_t* RegisterSpace::Slot(const RegisterLayout::Reg& reg, uint32_t index) {
    if (index >= reg.count)
        KORV_THROW(KORV_ERR_INVALID_INDEX, "Selector value " + std::to_string(index) + " out of range for " + reg.name);
    return bytes_.data() + reg.address + uint64_t(index) * reg.stride;
}

const uint8_t* RegisterSpace::Slot(const RegisterLayout::Reg& reg, uint32_t index) const {
    return const_cast<RegisterSpace*>(this)->Slot(reg, index);
}

int64_t RegisterSpace::GetInt(std::string_view name, uint32_t index) const {
    return GetInt(layout_->Get(name), index);
}
void RegisterSpace::SetInt(std::string_view name, int64_t value, uint32_t index) {
    SetInt(layout_->Get(name), value, index);
}
double RegisterSpace::GetFloat(std::string_view name, uint32_t index) const {
    return GetFloat(layout_->Get(name), index);
}
void RegisterSpace::SetFloat(std::string_view name, double value, uint32_t index) {
    SetFloat(layout_->Get(name), value, index);
}

int64_t RegisterSpace::GetInt(const RegisterLayout::Reg& reg, uint32_t index) const {
    const uint8_t* p = Slot(reg, index);
    uint64_t v = 0;
    std::memcpy(&v, p, std::min<std::size_t>(reg.length, 8));  // little-endian host
    if (reg.isSigned && reg.length < 8 && (v >> (reg.length * 8 - 1)) & 1) v |= ~uint64_t(0) << (reg.length * 8);
    return static_cast<int64_t>(v);
}

void RegisterSpace::SetInt(const RegisterLayout::Reg& reg, int64_t value, uint32_t index) {
    std::memcpy(Slot(reg, index), &value, std::min<std::size_t>(reg.length, 8));
}

double RegisterSpace::GetFloat(const RegisterLayout::Reg& reg, uint32_t index) const {
    const uint8_t* p = Slot(reg, index);
    if (reg.length == 4) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return d;
}

void RegisterSpace::SetFloat(const RegisterLayout::Reg& reg, double value, uint32_t index) {
    uint8_t* p = Slot(reg, index);
    if (reg.length == 4) {
        const float f = static_cast<float>(value);
        std::memcpy(p, &f, 4);
    } else {
        std::memcpy(p, &value, 8);
    }
}

std::string RegisterSpace::GetString(std::string_view name, uint32_t index) const {
    const auto& reg = layout_->Get(name);
    const char* p = reinterpret_cast<const char*>(Slot(reg, index));
    return std::string(p, strnlen(p, reg.length));
}

void RegisterSpace::SetString(std::string_view name, std::string_view value, uint32_t index) {
    const auto& reg = layout_->Get(name);
    uint8_t* p = Slot(reg, index);
    std::memset(p, 0, reg.length);
    std::memcpy(p, value.data(), std::min<std::size_t>(value.size(), reg.length - 1));
}

void RegisterSpace::LoadDefaults() {
    std::fill(bytes_.begin(), bytes_.end(), uint8_t(0));
    for (const auto& d : layout_->Defaults()) {
        for (uint32_t i = 0; i < d.reg->count; ++i) {
            switch (d.kind) {
                case RegisterLayout::Float: SetFloat(d.reg->name, std::strtod(d.value.c_str(), nullptr), i); break;
                case RegisterLayout::String: SetString(d.reg->name, d.value, i); break;
                default: SetInt(d.reg->name, std::strtoll(d.value.c_str(), nullptr, 0), i); break;
            }
        }
    }
}

}  // namespace Korvantis::detail
