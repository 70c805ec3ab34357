// libFuzzer target of the ZIP reader: any bytes unpack within the limits or fail with a
// core exception, without reading outside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/Zip.h"
#include "korvantis/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A copy of exactly 'size' bytes, so that AddressSanitizer sees any read past it.
    const std::vector<uint8_t> bytes(data, data + size);
    try {
        if (Korvantis::UnzipXml(bytes.data(), bytes.size()).size() > Korvantis::kMaxUnpackedXml) std::abort();
    } catch (const Korvantis::Exception&) {
    }
    return 0;
}
