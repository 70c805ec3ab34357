#pragma once
// Formulas of SwissKnife and Converter nodes, compiled once into a flat program that is
// evaluated over a table of variable values without allocating.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "korvantis/Config.h"

namespace Korvantis::GenApi::detail {

class KORVANTIS_API Formula {
public:
    // Maps a variable name to its slot in the value table, or -1 when the name is unknown.
    using Resolver = std::function<int(std::string_view name)>;

    // Compiles the text; raises KORV_ERR_GENICAM_PROPERTY on a syntax error, an unknown
    // variable, or a formula nested too deeply or too long.
    Formula(std::string_view text, const Resolver& resolve);

    // Evaluates over the slot values. Integer evaluation uses 64-bit two's-complement
    // arithmetic (wrapping), float evaluation doubles. Division or modulo by zero raises
    // KORV_ERR_GENICAM_RUNTIME naming `owner`. Not re-entrant: each formula belongs to one
    // node and runs under its node map's lock.
    int64_t EvalInt(const int64_t* slots, const std::string& owner) const;
    // EvalInt, false when some step's result does not fit int64 (then value is not exact).
    bool EvalIntExact(const int64_t* slots, const std::string& owner, int64_t& value) const;
    double EvalFloat(const double* slots, const std::string& owner) const;

    const std::string& Text() const noexcept { return text_; }
    // True when the text writes a number that is no integer ("0.1 * TO"), PI or E, or a
    // function whose value is no integer (LN, SQRT, COS, ...): an integer node evaluates
    // such a formula in floating point and rounds the result.
    bool Fractional() const noexcept { return fractional_; }

    enum class Op : uint8_t {
        Const, Var,
        Neg, Not, BitNot,
        Add, Sub, Mul, Div, Mod, Pow, Shl, Shr, BitAnd, BitOr, BitXor,
        Eq, Ne, Lt, Gt, Le, Ge,
        ToBool, JumpIfZero, Jump,
        Fn1, Fn2,
    };
    enum class Fn : uint8_t {
        None, Sgn, Neg, Atan, Cos, Sin, Tan, Abs, Exp, Ln, Lg, Sqrt, Trunc, Floor, Ceil, Round, Asin, Acos,
        Round2,
    };
    struct Instr {
        Op op;
        Fn fn = Fn::None;
        int32_t arg = 0;     // slot of Var, target of jumps
        int64_t ival = 0;    // Const, integer form
        double dval = 0.0;   // Const, float form
    };

private:
    template <class T>
    T Run(const T* slots, T* stack, const std::string& owner) const;

    std::string text_;
    bool fractional_ = false;
    std::vector<Instr> code_;
    mutable std::vector<int64_t> istack_;
    mutable std::vector<double> dstack_;
};

}  // namespace Korvantis::GenApi::detail
