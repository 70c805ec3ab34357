#pragma once
// Value texts of the node map: integers in their representation, floats in their notation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "korvgenapi/Types.h"

namespace Korvantis::GenApi::detail {

std::string_view Trim(std::string_view s) noexcept;
// Decimal or 0x-hexadecimal, optionally signed; hex up to 64 bits (two's complement).
std::optional<int64_t> ParseInt(std::string_view s) noexcept;
std::optional<double> ParseFloat(std::string_view s) noexcept;
// An integer as the representation writes it: hex "0x1F", IPv4 "192.168.0.1", MAC
// "00:11:22:33:44:55", else decimal. Every form parses in every representation.
std::string FormatInt(int64_t v, ERepresentation repr);
std::optional<int64_t> ParseIntText(std::string_view s) noexcept;
std::string FormatFloat(double v, EDisplayNotation notation, int64_t precision);
std::optional<bool> ParseBool(std::string_view s) noexcept;

}  // namespace Korvantis::GenApi::detail
