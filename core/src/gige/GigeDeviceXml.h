#pragma once
// Where a GigE Vision device keeps its GenICam XML (the URL in its bootstrap) and how to
// unpack it. The URL and the file's bytes come from the device: both are untrusted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "korvantis/Config.h"

namespace Korvantis::gige {

// The most bytes a device's XML may have: in device memory, in a file the device names, and
// unpacked.
constexpr std::size_t kMaxXmlFileSize = 64u << 20;

struct XmlLocation {
    enum Kind { Local, File, Http } kind = Local;
    std::string name;           // Local: the file name; File: the path; Http: the URL
    uint64_t address = 0;       // Local: where the file starts in device memory
    uint64_t length = 0;        // Local: its size in bytes
};

// Parses "Local:name;address;length[?SchemaVersion=...]" (hexadecimal numbers),
// "File:path" / "file:///path" and "http://...". KORV_ERR_INVALID_PARAMETER when malformed.
KORVANTIS_API XmlLocation ParseXmlUrl(std::string_view url);

// The XML text of a file read from a device: the file itself, or the one document inside a
// zip archive (names ending in .zip, or bytes that start like one). KORV_ERR_IO when the
// archive is damaged or its contents exceed the size limit.
KORVANTIS_API std::string UnpackXml(const std::string& name, std::string bytes);

}  // namespace Korvantis::gige
