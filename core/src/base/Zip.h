#pragma once
// The XML document inside a ZIP archive: a device's zipped GenICam description.
#include <cstddef>
#include <string>

#include "korvantis/Config.h"

namespace Korvantis {

// What a device's description may unpack to, through archives nested in archives too.
inline constexpr std::size_t kMaxUnpackedXml = 64u << 20;

// The archive's one .xml entry (or its only entry, whatever its name), unpacked again while
// that is an archive itself (4 deep at most). The bytes are untrusted: at most 64 entries;
// the entry stored or deflated; its unpacked size at most kMaxUnpackedXml and, past 1 MiB,
// at most 1000 times its packed size; its CRC-32 right. Raises KORV_ERR_IO saying what is
// wrong otherwise.
KORVANTIS_API std::string UnzipXml(const void* data, std::size_t size);

}  // namespace Korvantis
