/*
 * Probes x86 CPUs for SSSE3 and AVX2; on other architectures both flags stay false.
 */
#include "image/CpuFeatures.h"

#include <cstdlib>
#include <cstring>

namespace Korvantis::detail {
namespace {

CpuFeatures Detect() noexcept {
    CpuFeatures f;
    const char* setting = std::getenv("KORVANTIS_CPU");
    // The match is case-sensitive: "Portable" still probes the CPU.
    if (setting && std::strcmp(setting, "portable") == 0) return f;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    f.ssse3 = __builtin_cpu_supports("ssse3");
    f.avx2 = __builtin_cpu_supports("avx2");
#endif
    return f;
}

}  // namespace

CpuFeatures ImageCpuFeatures() noexcept {
    // Concurrent first calls wait for a single Detect(); changing the environment afterwards has
    // no effect.
    static const CpuFeatures features = Detect();
    return features;
}

}  // namespace Korvantis::detail
