#pragma once
// Text from a device (names, serial numbers, URLs, paths) as it may appear in a message or a
// transport-layer string: printable ASCII and well-formed UTF-8 of printable characters are
// kept; control characters (C0, DEL, C1), the line and paragraph separators, the bidirectional
// embeddings, overrides and isolates, and bytes that are not well-formed UTF-8 become \xNN.
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvantis {

inline std::string PrintableText(std::string_view in) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(in.size());
    const auto* p = reinterpret_cast<const uint8_t*>(in.data());
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n;) {
        const uint8_t c = p[i];
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence: its length, and the code point it holds.
        std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < len; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
                len = 0;
                break;
            }
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        const bool wellFormed = len != 0 && !(len == 3 && cp < 0x800) && !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                                !(cp >= 0xD800 && cp <= 0xDFFF);
        const bool printable = cp >= 0xA0 && !(cp >= 0x2028 && cp <= 0x202E) && !(cp >= 0x2066 && cp <= 0x2069);
        if (wellFormed && printable) {
            out.append(in.substr(i, len));
            i += len;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        }
    }
    return out;
}

}  // namespace Korvantis
