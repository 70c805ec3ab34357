/*
 * Interprets the URL under which a device names its XML and turns the fetched bytes into XML text.
 * ParseXmlUrl sorts the URL into device memory, file or web address and throws on anything else;
 * it fetches nothing. UnpackXml takes the bytes afterwards, inflates them if they are a zip
 * archive and otherwise cuts them at the first NUL. Both halves share one size limit.
 */
#include "gige/DeviceXml.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/Printable.h"
#include "korvantis/Exception.h"

namespace Korvantis::gige {

namespace {

// Limits the length in a local URL as well as the unpacked size an archive declares, so neither
// can demand a huge buffer.
constexpr std::size_t kMaxXmlSize = 64u << 20;

bool ParseHex(std::string_view s, uint64_t& value) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    // Sixteen digits fill 64 bits exactly, so the shift below never loses any. The prefix is
    // optional: "1F4" and "0x1F4" both give 500.
    if (s.empty() || s.size() > 16) return false;
    value = 0;
    for (char c : s) {
        const int d = std::isdigit(uint8_t(c)) ? c - '0' : (std::isxdigit(uint8_t(c)) ? std::tolower(c) - 'a' + 10 : -1);
        if (d < 0) return false;
        value = value << 4 | uint64_t(d);
    }
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

uint32_t Le32(const std::string& b, std::size_t at) {
    // Each byte is made unsigned first, or values from 0x80 up would spread their sign over the
    // higher bytes. The caller must ensure four bytes at this offset.
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, std::size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

[[noreturn]] void Damaged(const std::string& name, const char* why) {
    KORV_THROW(KORV_ERR_IO, "The device's zipped XML " + name + " is damaged: " + why);
}

// The first file of a zip archive, found through its central directory.
std::string Unzip(const std::string& name, const std::string& zip) {
    constexpr std::size_t kEndSize = 22, kCentralSize = 46, kLocalSize = 30;
    if (zip.size() < kEndSize) Damaged(name, "too short");
    std::size_t end = std::string::npos;
    // The end record may be followed by a comment of up to 65535 bytes, so it has to be searched
    // for backwards within that distance.
    const std::size_t lowest = zip.size() >= kEndSize + 0xFFFF ? zip.size() - kEndSize - 0xFFFF : 0;
    for (std::size_t at = zip.size() - kEndSize + 1; at-- > lowest;)
        if (Le32(zip, at) == 0x06054b50) {
            end = at;
            break;
        }
    if (end == std::string::npos) Damaged(name, "no end of central directory");
    const std::size_t central = Le32(zip, end + 16);
    if (central > zip.size() - kCentralSize || Le32(zip, central) != 0x02014b50) Damaged(name, "no central directory");
    const uint16_t method = Le16(zip, central + 10);
    const uint32_t crc = Le32(zip, central + 16);
    // Sizes and CRC come from the central directory because a local header may leave them zero.
    const uint32_t packed = Le32(zip, central + 20), size = Le32(zip, central + 24);
    const std::size_t local = Le32(zip, central + 42);
    if (local > zip.size() - kLocalSize || Le32(zip, local) != 0x04034b50) Damaged(name, "no local header");
    // The name and extra field lengths are read from the local header, as its extra field can
    // differ from the central one.
    const std::size_t data = local + kLocalSize + Le16(zip, local + 26) + Le16(zip, local + 28);
    // Testing data first keeps the subtraction from wrapping below zero.
    if (data > zip.size() || packed > zip.size() - data) Damaged(name, "truncated");
    if (size > kMaxXmlSize) Damaged(name, "larger than 64 MiB");
    std::string out;
    if (method == 0) {
        if (packed != size) Damaged(name, "stored sizes differ");
        out.assign(zip, data, size);
    } else if (method == 8) {
        out.resize(size);
        z_stream z{};
        // Negative window bits select raw deflate data, which is what zip stores, without a zlib
        // header.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Damaged(name, "no inflater");
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = size;
        const int r = inflate(&z, Z_FINISH);
        const bool whole = r == Z_STREAM_END && z.total_out == size;
        // The inflater is released before Damaged can throw.
        inflateEnd(&z);
        if (!whole) Damaged(name, "the deflated data does not inflate to its size");
    } else {
        Damaged(name, "unsupported compression method");
    }
    if (crc32(0, reinterpret_cast<const Bytef*>(out.data()), uInt(out.size())) != crc) Damaged(name, "CRC mismatch");
    return out;
}

[[noreturn]] void BadUrl(std::string_view url) {
    KORV_THROW(KORV_ERR_INVALID_PARAMETER, "The device names its XML with an invalid URL: " + PrintableText(url));
}

}  // namespace

XmlLocation ParseXmlUrl(std::string_view url) {
    url = url.substr(0, url.find('\0'));
    XmlLocation loc;
    auto bad = [&] { BadUrl(url); };
    if (StartsWithNoCase(url, "local:")) {
        std::string_view rest = url.substr(6);
        rest = rest.substr(0, rest.find('?'));
        const auto a = rest.find(';');
        const auto b = a == std::string_view::npos ? a : rest.find(';', a + 1);
        // If the first semicolon is missing, b is npos too, so one test covers both.
        if (b == std::string_view::npos) bad();
        loc.kind = XmlLocation::Local;
        loc.name = std::string(rest.substr(0, a));
        if (loc.name.rfind("///", 0) == 0) loc.name.erase(0, 3);
        // Both numbers are hexadecimal: "local:cam.zip;1000;2F4" means address 4096 and 756 bytes.
        if (!ParseHex(rest.substr(a + 1, b - a - 1), loc.address) || !ParseHex(rest.substr(b + 1), loc.length)) bad();
        if (loc.length == 0 || loc.length > kMaxXmlSize) bad();
        return loc;
    }
    if (StartsWithNoCase(url, "file:")) {
        std::string_view path = url.substr(5);
        path = path.substr(0, path.find('?'));
        if (path.rfind("///", 0) == 0) path.remove_prefix(2);  // file:///abs -> /abs
        if (path.empty()) bad();
        loc.kind = XmlLocation::File;
        loc.name = std::string(path);
        return loc;
    }
    if (StartsWithNoCase(url, "http:") || StartsWithNoCase(url, "https:")) {
        loc.kind = XmlLocation::Http;
        // The URL is kept whole, query included, unlike in the two cases above.
        loc.name = std::string(url);
        return loc;
    }
    BadUrl(url);
}

std::string UnpackXml(const std::string& name, std::string bytes) {
    const bool zipName = name.size() >= 4 && StartsWithNoCase(std::string_view(name).substr(name.size() - 4), ".zip");
    const bool zipMagic = bytes.size() >= 4 && Le32(bytes, 0) == 0x04034b50;
    // Either sign is enough, so an archive under another name is still unpacked. This must come
    // before the cut at NUL, since packed data contains such bytes.
    if (zipName || zipMagic) return Unzip(name, bytes);
    // A file shorter than its register block ends at its first NUL.
    bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
    return bytes;
}

}  // namespace Korvantis::gige
