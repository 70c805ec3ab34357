#pragma once
// The device-independent numbering of the entries of enumeration features: an entry's value is
// its position among its feature's entries here. Constant data; safe from any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korvc::zephra {

struct EnumFeature {
    std::string_view name;
    std::span<const std::string_view> entries;  // in value order, the first being 0
};

// Every feature, in the order of the camera record's fields.
std::span<const EnumFeature> EnumFeatures() noexcept;
size_t EnumEntryCount() noexcept;

// The entry name of (feature, ordinal); nothing when the feature is not in the table or has
// no entry of that ordinal.
std::optional<std::string_view> EnumEntryName(std::string_view feature, uint32_t ordinal) noexcept;

// The ordinal of the entry whose node is named "EnumEntry_<feature>_<entry>"; only whole names
// match, byte for byte.
std::optional<uint32_t> EnumEntryOrdinal(std::string_view entryNodeName) noexcept;

}  // namespace korvc::zephra
