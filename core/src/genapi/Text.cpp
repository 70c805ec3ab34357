/*
 * Converts between value texts and integers, floats and booleans. The parsers drop surrounding
 * blanks first, must then consume the whole text, and report failure as an empty optional.
 * ParseInt is the base: ParseFloat uses it for hexadecimal text, and ParseIntText falls back to it
 * when the text has no address form. Addresses keep their first group in the highest byte, both in
 * FormatInt and in ParseIntText.
 */
#include "genapi/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Korvantis::GenApi::detail {

std::string_view Trim(std::string_view s) noexcept {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int64_t> ParseInt(std::string_view s) noexcept {
    s = Trim(s);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts none for an unsigned type. A second
    // sign therefore fails: "+-5" has no value.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    uint64_t u = 0;
    std::from_chars_result r{};
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        // Hexadecimal text has no range check below, so all 64 bits can be given:
        // "0xFFFFFFFFFFFFFFFF" becomes -1. More than 64 bits make from_chars fail.
        r = std::from_chars(s.data() + 2, s.data() + s.size(), u, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.size() == 2) return std::nullopt;
    } else {
        r = std::from_chars(s.data(), s.data() + s.size(), u, 10);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
        if (!negative && u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        // The negative side reaches one further than the positive: "-9223372036854775808" passes,
        // the same digits without the sign do not.
        if (negative && u > static_cast<uint64_t>(INT64_MAX) + 1) return std::nullopt;
    }
    // Negating while still unsigned keeps INT64_MIN free of signed overflow.
    const auto v = static_cast<int64_t>(negative ? 0 - u : u);
    return v;
}

std::optional<double> ParseFloat(std::string_view s) noexcept {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    // The x is at position 1 in "0x10" and at 2 in "-0x10", which gives -16.0. Decimal integers
    // such as "16" go on to the floating-point parser.
    if (auto hex = ParseInt(s); hex && s.size() > 2 && (s[1] == 'x' || s[1] == 'X' || s[2] == 'x' || s[2] == 'X'))
        return static_cast<double>(*hex);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string FormatInt(int64_t v, ERepresentation repr) {
    char buf[64];
    const auto u = static_cast<uint64_t>(v);
    switch (repr) {
        case HexNumber:
            std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(u));
            break;
        case IPV4Address:
            std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", unsigned((u >> 24) & 0xFF), unsigned((u >> 16) & 0xFF),
                          unsigned((u >> 8) & 0xFF), unsigned(u & 0xFF));
            break;
        case MACAddress:
            std::snprintf(buf, sizeof buf, "%02x:%02x:%02x:%02x:%02x:%02x", unsigned((u >> 40) & 0xFF),
                          unsigned((u >> 32) & 0xFF), unsigned((u >> 24) & 0xFF), unsigned((u >> 16) & 0xFF),
                          unsigned((u >> 8) & 0xFF), unsigned(u & 0xFF));
            break;
        default:
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
            break;
    }
    return buf;
}

namespace {

// "a.b.c.d" with each part 0..255, or "aa:bb:cc:dd:ee:ff" (also with '-').
std::optional<int64_t> ParseGroups(std::string_view s, char sep, int groups, int base, unsigned maxPart) {
    uint64_t v = 0;
    for (int i = 0; i < groups; ++i) {
        // The last group takes all that is left, so a surplus separator stops from_chars early and
        // fails the check on r.ptr.
        const std::size_t end = (i == groups - 1) ? s.size() : s.find(sep);
        if (end == std::string_view::npos || end == 0) return std::nullopt;
        unsigned part = 0;
        auto r = std::from_chars(s.data(), s.data() + end, part, base);
        if (r.ec != std::errc() || r.ptr != s.data() + end || part > maxPart) return std::nullopt;
        v = (v << 8) | part;
        s.remove_prefix(i == groups - 1 ? end : end + 1);
    }
    return static_cast<int64_t>(v);
}

}  // namespace

std::optional<int64_t> ParseIntText(std::string_view s) noexcept {
    s = Trim(s);
    if (s.find('.') != std::string_view::npos) return ParseGroups(s, '.', 4, 10, 255);
    if (s.find(':') != std::string_view::npos) return ParseGroups(s, ':', 6, 16, 255);
    // Six pairs and five dashes make 17 characters. The search starts at 1 so that a negative
    // number of that length still reaches ParseInt.
    if (s.size() == 17 && s.find('-', 1) != std::string_view::npos) return ParseGroups(s, '-', 6, 16, 255);
    return ParseInt(s);
}

std::string FormatFloat(double v, EDisplayNotation notation, int64_t precision) {
    // A negative precision selects 6 digits. The cap of 30 keeps even the largest double in fixed
    // notation, 309 digits before the point, within buf.
    const int p = precision < 0 ? 6 : static_cast<int>(precision > 30 ? 30 : precision);
    char buf[512];
    switch (notation) {
        case fnFixed: std::snprintf(buf, sizeof buf, "%.*f", p, v); break;
        case fnScientific: std::snprintf(buf, sizeof buf, "%.*e", p, v); break;
        default: std::snprintf(buf, sizeof buf, "%.*g", p == 0 ? 1 : p, v); break;
    }
    return buf;
}

std::optional<bool> ParseBool(std::string_view s) noexcept {
    s = Trim(s);
    auto eq = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so b must be given in
        // lower case.
        for (std::size_t i = 0; i < a.size(); ++i)
            if ((a[i] | 0x20) != b[i]) return false;
        return true;
    };
    if (eq(s, "true") || s == "1") return true;
    if (eq(s, "false") || s == "0") return false;
    return std::nullopt;
}

}  // namespace Korvantis::GenApi::detail
