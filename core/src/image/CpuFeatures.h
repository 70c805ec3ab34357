#pragma once
// The vector instruction sets the image kernels may use. An image operation reads them once,
// when it starts, and hands them to its row kernels, which take a vector form only where the
// operation's features allow it.
//
// They are the CPU's, detected once a process, unless KORVANTIS_CPU=portable (read at the same
// time) asks for none: every kernel then takes its portable form, the one its vector forms
// must equal, which is how the tests check both on one machine.
namespace Korvantis::detail {

struct CpuFeatures {
    bool ssse3 = false;
    bool avx2 = false;
};

CpuFeatures ImageCpuFeatures() noexcept;

}  // namespace Korvantis::detail
