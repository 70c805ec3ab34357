// Compiles the input as a SwissKnife formula over four variables and evaluates it in both
// the integer and the float mode.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "genapi/FormulaEngine.h"
#include "korvantis/Exception.h"

using Korvantis::GenApi::detail::Formula;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto resolve = [](std::string_view n) -> int {
        if (n == "A" || n == "TO") return 0;
        if (n == "B" || n == "FROM") return 1;
        if (n == "C" || n == "A.Max") return 2;
        if (n == "D" || n == "B.Min") return 3;
        return -1;
    };
    try {
        const Formula f(text, resolve);
        const int64_t ints[][4] = {{0, 0, 0, 0},
                                   {1, -1, 7, 3},
                                   {std::numeric_limits<int64_t>::min(), -1, std::numeric_limits<int64_t>::max(), 64}};
        const double floats[][4] = {{0, 0, 0, 0}, {1.5, -2.25, 1e308, -1e-308}};
        for (const auto& s : ints) {
            try {
                (void)f.EvalInt(s, "Fuzz");
            } catch (const Korvantis::Exception&) {
            }
        }
        for (const auto& s : floats) {
            try {
                (void)f.EvalFloat(s, "Fuzz");
            } catch (const Korvantis::Exception&) {
            }
        }
    } catch (const Korvantis::Exception&) {
    }
    return 0;
}
