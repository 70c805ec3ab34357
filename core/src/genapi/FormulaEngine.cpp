#include "genapi/FormulaEngine.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>

#include "genapi/NodeBase.h"
#include "korvantis/Exception.h"

namespace Korvantis::GenApi::detail {

namespace {

// Real nesting: brackets, ternary branches, unary operators, function arguments.
constexpr int kMaxNesting = 256;
constexpr int kMaxNodes = 4096;

using Op = Formula::Op;
using Fn = Formula::Fn;

// Parse tree, only alive while compiling.
struct Ast {
    Op op;
    Fn fn = Fn::None;
    int32_t slot = 0;
    int64_t ival = 0;
    double dval = 0.0;
    Ast *a = nullptr, *b = nullptr, *c = nullptr;  // operands; a ternary is op Jump with all three
};
using AstPtr = Ast*;  // owned by the parser's arena

struct FnName {
    const char* name;
    Fn fn;
    int args;
};
constexpr FnName kFunctions[] = {
    {"SGN", Fn::Sgn, 1},   {"NEG", Fn::Neg, 1},     {"ATAN", Fn::Atan, 1},   {"COS", Fn::Cos, 1},
    {"SIN", Fn::Sin, 1},   {"TAN", Fn::Tan, 1},     {"ABS", Fn::Abs, 1},     {"EXP", Fn::Exp, 1},
    {"LN", Fn::Ln, 1},     {"LG", Fn::Lg, 1},       {"SQRT", Fn::Sqrt, 1},   {"TRUNC", Fn::Trunc, 1},
    {"FLOOR", Fn::Floor, 1}, {"CEIL", Fn::Ceil, 1}, {"ROUND", Fn::Round, 1}, {"ASIN", Fn::Asin, 1},
    {"ACOS", Fn::Acos, 1},
};

// Functions whose value at an integer is an integer.
constexpr bool KeepsIntegers(Fn fn) {
    return fn == Fn::Sgn || fn == Fn::Neg || fn == Fn::Abs || fn == Fn::Trunc || fn == Fn::Floor || fn == Fn::Ceil ||
           fn == Fn::Round;
}

int64_t ToInt(double v) noexcept {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

class Parser {
public:
    Parser(std::string_view text, const Formula::Resolver& resolve) : s_(text), resolve_(resolve) {}

    AstPtr Parse() {
        AstPtr e = Ternary(0);
        Skip();
        if (pos_ != s_.size()) Fail("unexpected '" + std::string(1, s_[pos_]) + "'");
        return e;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        RaiseMessage(KORV_ERR_GENICAM_PROPERTY, "formula '" + std::string(s_) + "' does not parse at position " +
                                                  std::to_string(pos_) + ": " + what);
    }
    void Skip() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool Eat(std::string_view tok) {
        if (!Peek(tok)) return false;
        pos_ += tok.size();
        return true;
    }
    // Called for every operator at every precedence level: the first character decides most.
    bool Peek(std::string_view tok) {
        Skip();
        return pos_ < s_.size() && s_[pos_] == tok[0] && s_.size() - pos_ >= tok.size() &&
               std::memcmp(s_.data() + pos_, tok.data(), tok.size()) == 0;
    }
    AstPtr New() {
        if (++count_ > kMaxNodes) Fail("formula too long");
        return &arena_.emplace_back();
    }
    AstPtr Bin(Op op, AstPtr a, AstPtr b) {
        auto n = New();
        n->op = op;
        n->a = a;
        n->b = b;
        return n;
    }
    AstPtr Tern(AstPtr c, AstPtr t, AstPtr e) {
        auto n = New();
        n->op = Op::Jump;
        n->a = c;
        n->b = t;
        n->c = e;
        return n;
    }
    AstPtr Constant(int64_t i, double d) {
        auto n = New();
        n->op = Op::Const;
        n->ival = i;
        n->dval = d;
        return n;
    }
    AstPtr Unary(Op op, AstPtr a) {
        auto n = New();
        n->op = op;
        n->a = a;
        return n;
    }
    void Enter(int depth) {
        if (depth > kMaxNesting) Fail("nested too deeply");
    }

    AstPtr Ternary(int d) {
        Enter(d);
        AstPtr c = LogicalOr(d);
        if (Eat("?")) {
            AstPtr t = Ternary(d + 1);
            if (!Eat(":")) Fail("':' expected");
            AstPtr e = Ternary(d + 1);
            return Tern(c, t, e);
        }
        return c;
    }
    AstPtr LogicalOr(int d) {
        AstPtr l = LogicalAnd(d);
        while (Eat("||")) {
            AstPtr r = LogicalAnd(d);
            l = Tern(l, Constant(1, 1.0), Unary(Op::ToBool, r));
        }
        return l;
    }
    AstPtr LogicalAnd(int d) {
        AstPtr l = BitOr(d);
        while (Eat("&&")) {
            AstPtr r = BitOr(d);
            l = Tern(l, Unary(Op::ToBool, r), Constant(0, 0.0));
        }
        return l;
    }
    AstPtr BitOr(int d) {
        AstPtr l = BitXor(d);
        while (Peek("|") && !Peek("||")) {
            ++pos_;
            l = Bin(Op::BitOr, l, BitXor(d));
        }
        return l;
    }
    AstPtr BitXor(int d) {
        AstPtr l = BitAnd(d);
        while (Eat("^")) l = Bin(Op::BitXor, l, BitAnd(d));
        return l;
    }
    AstPtr BitAnd(int d) {
        AstPtr l = Equality(d);
        while (Peek("&") && !Peek("&&")) {
            ++pos_;
            l = Bin(Op::BitAnd, l, Equality(d));
        }
        return l;
    }
    AstPtr Equality(int d) {
        AstPtr l = Relational(d);
        for (;;) {
            if (Eat("==") || Eat("=")) l = Bin(Op::Eq, l, Relational(d));
            else if (Eat("<>") || Eat("!=")) l = Bin(Op::Ne, l, Relational(d));
            else return l;
        }
    }
    AstPtr Relational(int d) {
        AstPtr l = Shift(d);
        for (;;) {
            if (Peek("<<") || Peek(">>") || Peek("<>")) return l;
            if (Eat("<=")) l = Bin(Op::Le, l, Shift(d));
            else if (Eat(">=")) l = Bin(Op::Ge, l, Shift(d));
            else if (Eat("<")) l = Bin(Op::Lt, l, Shift(d));
            else if (Eat(">")) l = Bin(Op::Gt, l, Shift(d));
            else return l;
        }
    }
    AstPtr Shift(int d) {
        AstPtr l = Additive(d);
        for (;;) {
            if (Eat("<<")) l = Bin(Op::Shl, l, Additive(d));
            else if (Eat(">>")) l = Bin(Op::Shr, l, Additive(d));
            else return l;
        }
    }
    AstPtr Additive(int d) {
        AstPtr l = Multiplicative(d);
        for (;;) {
            if (Eat("+")) l = Bin(Op::Add, l, Multiplicative(d));
            else if (Eat("-")) l = Bin(Op::Sub, l, Multiplicative(d));
            else return l;
        }
    }
    AstPtr Multiplicative(int d) {
        AstPtr l = UnaryExpr(d);
        for (;;) {
            if (Peek("**")) return l;
            if (Eat("*")) l = Bin(Op::Mul, l, UnaryExpr(d));
            else if (Eat("/")) l = Bin(Op::Div, l, UnaryExpr(d));
            else if (Eat("%")) l = Bin(Op::Mod, l, UnaryExpr(d));
            else return l;
        }
    }
    AstPtr UnaryExpr(int d) {
        Enter(d);
        if (Eat("-")) return Unary(Op::Neg, UnaryExpr(d + 1));
        if (Eat("+")) return UnaryExpr(d + 1);
        if (Eat("~")) return Unary(Op::BitNot, UnaryExpr(d + 1));
        if (Peek("!") && !Peek("!=")) {
            ++pos_;
            return Unary(Op::Not, UnaryExpr(d + 1));
        }
        AstPtr base = Primary(d);
        if (Eat("**")) return Bin(Op::Pow, base, UnaryExpr(d + 1));
        return base;
    }
    AstPtr Primary(int d) {
        Enter(d);
        Skip();
        if (pos_ >= s_.size()) Fail("operand expected");
        const char ch = s_[pos_];
        if (ch == '(') {
            ++pos_;
            AstPtr e = Ternary(d + 1);
            if (!Eat(")")) Fail("')' expected");
            return e;
        }
        if ((ch >= '0' && ch <= '9') || ch == '.') return Number();
        if (IsIdentStart(ch)) return Identifier(d);
        Fail("operand expected");
    }
    static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }

    AstPtr Number() {
        const char* begin = s_.data() + pos_;
        const char* end = s_.data() + s_.size();
        if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
            uint64_t v = 0;
            auto r = std::from_chars(begin + 2, end, v, 16);
            if (r.ec != std::errc() || r.ptr == begin + 2) Fail("bad hexadecimal number");
            pos_ = static_cast<std::size_t>(r.ptr - s_.data());
            return Constant(static_cast<int64_t>(v), static_cast<double>(v));
        }
        double dv = 0.0;
        auto rd = std::from_chars(begin, end, dv);
        if (rd.ec == std::errc::result_out_of_range) Fail("number out of range");
        if (rd.ec != std::errc()) Fail("bad number");
        uint64_t iv = 0;
        auto ri = std::from_chars(begin, end, iv, 10);
        pos_ = static_cast<std::size_t>(rd.ptr - s_.data());
        if (ri.ec == std::errc() && ri.ptr == rd.ptr) return Constant(static_cast<int64_t>(iv), dv);
        fractional_ = true;
        return Constant(ToInt(dv), dv);
    }
    AstPtr Identifier(int d) {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && IsIdentChar(s_[pos_])) ++pos_;
        const std::string_view name = s_.substr(start, pos_ - start);
        const int slot = resolve_(name);
        if (slot >= 0) {
            auto n = New();
            n->op = Op::Var;
            n->slot = slot;
            return n;
        }
        for (const FnName& f : kFunctions) {
            if (name != f.name) continue;
            if (!Eat("(")) Fail("'(' expected after " + std::string(name));
            AstPtr arg = Ternary(d + 1);
            if (f.fn == Fn::Round && Eat(",")) {
                AstPtr digits = Ternary(d + 1);
                if (!Eat(")")) Fail("')' expected");
                auto n = Bin(Op::Fn2, arg, digits);
                n->fn = Fn::Round2;
                return n;
            }
            if (!Eat(")")) Fail("')' expected");
            auto n = Unary(Op::Fn1, arg);
            n->fn = f.fn;
            if (!KeepsIntegers(f.fn)) fractional_ = true;
            return n;
        }
        if (name == "PI" || name == "E") {
            Eat("()");
            fractional_ = true;
            return name == "PI" ? Constant(3, 3.14159265358979323846) : Constant(2, 2.71828182845904523536);
        }
        pos_ = start;
        Fail("unknown variable '" + std::string(name) + "'");
    }

public:
    bool fractional_ = false;  // a number with a fraction or an exponent, PI, E, or a function like LN

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    const Formula::Resolver& resolve_;
    int count_ = 0;
    std::deque<Ast> arena_;  // the tree's nodes, freed at once with the parser
};

// Emits the tree; returns the stack depth it needs above its base.
int Emit(const Ast& n, std::vector<Formula::Instr>& code) {
    Formula::Instr in{n.op};
    switch (n.op) {
        case Op::Const:
            in.ival = n.ival;
            in.dval = n.dval;
            code.push_back(in);
            return 1;
        case Op::Var:
            in.arg = n.slot;
            code.push_back(in);
            return 1;
        case Op::Jump: {  // ternary: a ? b : c
            const int da = Emit(*n.a, code);
            const std::size_t jz = code.size();
            code.push_back({Op::JumpIfZero});
            const int db = Emit(*n.b, code);
            const std::size_t j = code.size();
            code.push_back({Op::Jump});
            code[jz].arg = static_cast<int32_t>(code.size());
            const int dc = Emit(*n.c, code);
            code[j].arg = static_cast<int32_t>(code.size());
            return std::max(da, std::max(db, dc));
        }
        default:
            break;
    }
    if (n.b) {
        const int da = Emit(*n.a, code);
        const int db = Emit(*n.b, code);
        in.fn = n.fn;
        code.push_back(in);
        return std::max(da, db + 1);
    }
    const int da = Emit(*n.a, code);
    in.fn = n.fn;
    code.push_back(in);
    return da;
}

[[noreturn]] void DivideByZero(const std::string& owner, const std::string& text) {
    RaiseMessage(KORV_ERR_GENICAM_RUNTIME, "Node '" + owner + "': division by zero in formula '" + text + "'");
}

double Apply1(Fn fn, double x) {
    switch (fn) {
        case Fn::Sgn: return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
        case Fn::Neg: return -x;
        case Fn::Atan: return std::atan(x);
        case Fn::Cos: return std::cos(x);
        case Fn::Sin: return std::sin(x);
        case Fn::Tan: return std::tan(x);
        case Fn::Abs: return std::fabs(x);
        case Fn::Exp: return std::exp(x);
        case Fn::Ln: return std::log(x);
        case Fn::Lg: return std::log10(x);
        case Fn::Sqrt: return std::sqrt(x);
        case Fn::Trunc: return std::trunc(x);
        case Fn::Floor: return std::floor(x);
        case Fn::Ceil: return std::ceil(x);
        case Fn::Round: return std::round(x);
        case Fn::Asin: return std::asin(x);
        case Fn::Acos: return std::acos(x);
        default: return x;
    }
}

double Round2(double x, double digits) {
    const double d = std::trunc(digits);
    if (!(d >= 0 && d <= 15)) return std::round(x);
    const double f = std::pow(10.0, d);
    return std::round(x * f) / f;
}

// Arithmetic of the two evaluation modes.
struct IntMath {
    using T = int64_t;
    static T Wrap(uint64_t v) { return static_cast<T>(v); }
    static T Add(T a, T b) { return Wrap(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
    static T Sub(T a, T b) { return Wrap(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
    static T Mul(T a, T b) { return Wrap(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
    static T Neg(T a) { return Wrap(0 - static_cast<uint64_t>(a)); }
    static bool Zero(T a) { return a == 0; }
    static T Div(T a, T b) { return (b == -1) ? Neg(a) : a / b; }
    static T Mod(T a, T b) { return (b == -1) ? 0 : a % b; }
    static T Pow(T base, T exp) {
        if (exp < 0) return base == 1 ? 1 : (base == -1 ? ((exp & 1) ? -1 : 1) : 0);
        uint64_t r = 1, b = static_cast<uint64_t>(base);
        auto e = static_cast<uint64_t>(exp);
        while (e) {
            if (e & 1) r *= b;
            b *= b;
            e >>= 1;
        }
        return Wrap(r);
    }
    static int64_t I(T a) { return a; }
    static T FromI(int64_t a) { return a; }
    static T Fn1(Fn fn, T a) {
        switch (fn) {
            case Fn::Sgn: return a > 0 ? 1 : (a < 0 ? -1 : 0);
            case Fn::Neg: return Neg(a);
            case Fn::Abs: return a < 0 ? Neg(a) : a;
            case Fn::Trunc: case Fn::Floor: case Fn::Ceil: case Fn::Round: return a;
            default: return ToInt(Apply1(fn, static_cast<double>(a)));
        }
    }
    static T Fn2(T a, T) { return a; }
    static T Const(const Formula::Instr& in) { return in.ival; }
};
// Integer arithmetic that notes where a result leaves int64 instead of wrapping.
struct ExactIntMath : IntMath {
    static inline thread_local bool overflow = false;
    static T Add(T a, T b) {
        overflow |= __builtin_add_overflow(a, b, &a);
        return a;
    }
    static T Sub(T a, T b) {
        overflow |= __builtin_sub_overflow(a, b, &a);
        return a;
    }
    static T Mul(T a, T b) {
        overflow |= __builtin_mul_overflow(a, b, &a);
        return a;
    }
    static T Neg(T a) {
        overflow |= a == std::numeric_limits<T>::min();
        return IntMath::Neg(a);
    }
    static T Div(T a, T b) { return b == -1 ? Neg(a) : a / b; }
    static T Pow(T base, T exp) {
        if (exp < 0) return IntMath::Pow(base, exp);
        T r = 1;
        for (T b = base; exp; exp >>= 1) {
            if (exp & 1) r = Mul(r, b);
            if (exp > 1) b = Mul(b, b);
            if (overflow) break;
        }
        return r;
    }
    static T Fn1(Fn fn, T a) {
        switch (fn) {
            case Fn::Neg: return Neg(a);
            case Fn::Abs: return a < 0 ? Neg(a) : a;
            default: return IntMath::Fn1(fn, a);
        }
    }
};

struct FloatMath {
    using T = double;
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Mul(T a, T b) { return a * b; }
    static T Neg(T a) { return -a; }
    static bool Zero(T a) { return a == 0.0; }
    static T Div(T a, T b) { return a / b; }
    static T Mod(T a, T b) { return std::fmod(a, b); }
    static T Pow(T a, T b) { return std::pow(a, b); }
    static int64_t I(T a) { return ToInt(a); }
    static T FromI(int64_t a) { return static_cast<double>(a); }
    static T Fn1(Fn fn, T a) { return Apply1(fn, a); }
    static T Fn2(T a, T b) { return Round2(a, b); }
    static T Const(const Formula::Instr& in) { return in.dval; }
};

template <class M>
typename M::T Execute(const std::vector<Formula::Instr>& code, const typename M::T* slots, typename M::T* stack,
                      const std::string& owner, const std::string& text) {
    using T = typename M::T;
    int sp = 0;  // number of values on the stack
    const std::size_t n = code.size();
    for (std::size_t pc = 0; pc < n; ++pc) {
        const Formula::Instr& in = code[pc];
        switch (in.op) {
            case Op::Const: stack[sp++] = M::Const(in); break;
            case Op::Var: stack[sp++] = slots[in.arg]; break;
            case Op::Neg: stack[sp - 1] = M::Neg(stack[sp - 1]); break;
            case Op::Not: stack[sp - 1] = M::Zero(stack[sp - 1]) ? T(1) : T(0); break;
            case Op::ToBool: stack[sp - 1] = M::Zero(stack[sp - 1]) ? T(0) : T(1); break;
            case Op::BitNot: stack[sp - 1] = M::FromI(~M::I(stack[sp - 1])); break;
            case Op::Fn1: stack[sp - 1] = M::Fn1(in.fn, stack[sp - 1]); break;
            case Op::JumpIfZero:
                if (M::Zero(stack[--sp])) pc = static_cast<std::size_t>(in.arg) - 1;
                break;
            case Op::Jump: pc = static_cast<std::size_t>(in.arg) - 1; break;
            default: {
                const T b = stack[--sp];
                T& a = stack[sp - 1];
                switch (in.op) {
                    case Op::Add: a = M::Add(a, b); break;
                    case Op::Sub: a = M::Sub(a, b); break;
                    case Op::Mul: a = M::Mul(a, b); break;
                    case Op::Div:
                        if (M::Zero(b)) DivideByZero(owner, text);
                        a = M::Div(a, b);
                        break;
                    case Op::Mod:
                        if (M::Zero(b)) DivideByZero(owner, text);
                        a = M::Mod(a, b);
                        break;
                    case Op::Pow: a = M::Pow(a, b); break;
                    case Op::Shl:
                        a = M::FromI(static_cast<int64_t>(static_cast<uint64_t>(M::I(a)) << (M::I(b) & 63)));
                        break;
                    case Op::Shr: a = M::FromI(M::I(a) >> (M::I(b) & 63)); break;
                    case Op::BitAnd: a = M::FromI(M::I(a) & M::I(b)); break;
                    case Op::BitOr: a = M::FromI(M::I(a) | M::I(b)); break;
                    case Op::BitXor: a = M::FromI(M::I(a) ^ M::I(b)); break;
                    case Op::Eq: a = (a == b) ? T(1) : T(0); break;
                    case Op::Ne: a = (a != b) ? T(1) : T(0); break;
                    case Op::Lt: a = (a < b) ? T(1) : T(0); break;
                    case Op::Gt: a = (a > b) ? T(1) : T(0); break;
                    case Op::Le: a = (a <= b) ? T(1) : T(0); break;
                    case Op::Ge: a = (a >= b) ? T(1) : T(0); break;
                    case Op::Fn2: a = M::Fn2(a, b); break;
                    default: break;
                }
            }
        }
    }
    return stack[0];
}

}  // namespace

Formula::Formula(std::string_view text, const Resolver& resolve) : text_(text) {
    Parser parser(text, resolve);
    AstPtr tree = parser.Parse();
    fractional_ = parser.fractional_;
    const int depth = Emit(*tree, code_);
    istack_.resize(static_cast<std::size_t>(depth));
    dstack_.resize(static_cast<std::size_t>(depth));
}

int64_t Formula::EvalInt(const int64_t* slots, const std::string& owner) const {
    return Execute<IntMath>(code_, slots, istack_.data(), owner, text_);
}

bool Formula::EvalIntExact(const int64_t* slots, const std::string& owner, int64_t& value) const {
    ExactIntMath::overflow = false;
    value = Execute<ExactIntMath>(code_, slots, istack_.data(), owner, text_);
    return !ExactIntMath::overflow;
}

double Formula::EvalFloat(const double* slots, const std::string& owner) const {
    return Execute<FloatMath>(code_, slots, dstack_.data(), owner, text_);
}

}  // namespace Korvantis::GenApi::detail
