#pragma once
#include <cstddef>
#include <string_view>

namespace Korvantis::detail {

// Files compiled into the library at build time (the simulated devices' XML).
struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;

// The embedded file of that name (e.g. "Camera.xml"), or an empty view.
inline std::string_view EmbeddedFileText(std::string_view name) {
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i)
        if (name == kEmbeddedFiles[i].name)
            return {reinterpret_cast<const char*>(kEmbeddedFiles[i].data), kEmbeddedFiles[i].size};
    return {};
}

}  // namespace Korvantis::detail
