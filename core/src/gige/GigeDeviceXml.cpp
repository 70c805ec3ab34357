/*
 * Turns the URL a device gives for its XML into a location, and the bytes later fetched from there
 * into XML text. ParseXmlUrl picks the scheme without regard to case and either fills an
 * XmlLocation or throws through BadUrl. Fetching lies with the caller, who then passes the file's
 * name and bytes to UnpackXml. Nothing is kept between calls.
 */
#include "gige/GigeDeviceXml.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/Printable.h"
#include "base/Zip.h"
#include "korvantis/Exception.h"

namespace Korvantis::gige {

namespace {

// Reads up to 16 hex digits, the most 64 bits hold, with or without 0x: "3e67" gives 15975. A bare
// "0x" keeps its prefix and fails at the x. On failure value may hold a partial result.
bool ParseHex(std::string_view s, uint64_t& value) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty() || s.size() > 16) return false;
    value = 0;
    for (char c : s) {
        const int d = std::isdigit(uint8_t(c)) ? c - '0' : (std::isxdigit(uint8_t(c)) ? std::tolower(c) - 'a' + 10 : -1);
        if (d < 0) return false;
        value = value << 4 | uint64_t(d);
    }
    return true;
}

// Devices write blanks around the fields of a URL ("Local:cam.xml; 10000; 3e67").
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); });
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
        // With no first semicolon b is npos as well, so this one test catches either being absent.
        if (b == std::string_view::npos) bad();
        loc.kind = XmlLocation::Local;
        loc.name = std::string(Trim(rest.substr(0, a)));
        if (loc.name.rfind("///", 0) == 0) loc.name.erase(0, 3);
        if (!ParseHex(Trim(rest.substr(a + 1, b - a - 1)), loc.address) || !ParseHex(Trim(rest.substr(b + 1)), loc.length))
            bad();
        if (loc.length == 0 || loc.length > kMaxUnpackedXml) bad();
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
    // Unlike the other two schemes, the URL stays whole, query included.
    if (StartsWithNoCase(url, "http:") || StartsWithNoCase(url, "https:")) {
        loc.kind = XmlLocation::Http;
        loc.name = std::string(url);
        return loc;
    }
    BadUrl(url);
}

std::string UnpackXml(const std::string& name, std::string bytes) {
    const bool zipName = name.size() >= 4 && StartsWithNoCase(std::string_view(name).substr(name.size() - 4), ".zip");
    // compare clamps to the bytes there are, so a file shorter than four bytes simply does not
    // match.
    const bool zipMagic = bytes.compare(0, 4, "PK\x03\x04", 4) == 0;
    // Archives must leave before the cut below: zip data may contain NUL bytes anywhere.
    if (zipName || zipMagic) return UnzipXml(bytes.data(), bytes.size());
    // A file shorter than its register block ends at its first NUL.
    bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
    return bytes;
}

}  // namespace Korvantis::gige
