// SwissKnife, IntSwissKnife, Converter and IntConverter nodes.
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "genapi/Loader.h"
#include "genapi/NodeKinds.h"
#include "genapi/Text.h"

namespace Korvantis::GenApi::detail {

namespace {

// Rounds to nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The test is
// written as a negated range so that NaN, for which both comparisons are false, raises as well.
// The bounds lie just inside the int64 limits, which keeps llround within its defined range.
int64_t ToInt(double v, const Node* n) {
    if (!(v > -9.2e18 && v < 9.2e18)) Raise(KORV_ERR_GENICAM_OUT_OF_RANGE, n->Name(), "value does not fit an integer");
    return static_cast<int64_t>(std::llround(v));
}

}  // namespace

// ---- variables ----

bool FormulaVariables::Own(Loader& ld, Node* self, const pugi::xml_node& c) {
    // Returns false for an element it does not handle, so the owning node can try its own element
    // names. Constants and expressions are only stored as text here; parsing waits until Resolve
    // or CompileExpressions needs them.
    const std::string_view n = c.name();
    if (n != "pVariable" && n != "Constant" && n != "Expression") return false;
    const std::string name = c.attribute("Name").value();
    if (name.empty()) ld.Fail(self, c, std::string(n) + " has no Name");
    if (n == "pVariable") {
        Node* v = ld.Ref(self, c);
        if (!v->IsInt() && !v->IsFloat()) ld.Fail(self, c, "variable '" + v->Name() + "' is not a number");
        vars_.push_back({name, v});
    } else if (n == "Constant") {
        constants_.emplace_back(name, ld.Text(c));
    } else {
        expressionTexts_.emplace_back(name, ld.Text(c));
    }
    return true;
}

// Reserves a slot that the caller fills by hand before each evaluation. FillInt and FillFloat skip
// a slot that has no node, no expression and zero constants, so the value written there survives
// the fill.
int FormulaVariables::AddSpecial(const std::string& name) {
    slots_.push_back(Slot{});
    const int slot = static_cast<int>(slots_.size()) - 1;
    names_.emplace_back(name, slot);
    islots.resize(slots_.size());
    dslots.resize(slots_.size());
    return slot;
}

// Gives a name its slot, creating it on first use. The search goes through names that already have
// a slot, then variables, constants, and last the dotted forms; -1 makes the formula compiler
// report an unknown variable.
int FormulaVariables::Resolve(std::string_view name) {
    // Repeated uses of a name share one slot, so its node is read once per fill. Special names and
    // compiled expressions are registered here too and therefore win over a variable of the same
    // name.
    for (const auto& [n, slot] : names_)
        if (n == name) return slot;
    Slot s;
    bool found = false;
    for (const Var& v : vars_)
        if (v.name == name) {
            s.node = v.node;
            found = true;
        }
    if (!found)
        for (const auto& [n, text] : constants_)
            if (n == name) {
                // A constant keeps both forms because the same slot may serve integer or float
                // evaluation. When ParseInt gives nothing, the double is cut toward zero (2.7
                // becomes 2); a non-finite or too large one becomes 0, as casting it would be
                // undefined.
                const auto d = ParseFloat(text);
                if (!d) return -1;
                s.dvalue = *d;
                const auto i = ParseInt(text);
                s.ivalue = i ? *i : static_cast<int64_t>(std::isfinite(*d) && std::fabs(*d) < 9.2e18 ? *d : 0);
                found = true;
            }
    if (!found) {
        // Splits at the last dot, so a variable name may itself contain dots: "A.B.Max" is
        // property Max of variable "A.B".
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos) return -1;
        const std::string_view base = name.substr(0, dot), prop = name.substr(dot + 1);
        Node* var = nullptr;
        for (const Var& v : vars_)
            if (v.name == base) var = v.node;
        if (!var) return -1;
        // These four property names are tested before enumeration entries, so an entry called
        // "Max" cannot be reached through this form.
        if (prop == "Value" || prop == "Min" || prop == "Max" || prop == "Inc") {
            s.node = var;
            s.prop = prop == "Value" ? Value : prop == "Min" ? Min : prop == "Max" ? Max : Inc;
        } else if (auto* e = dynamic_cast<EnumerationNode*>(var)) {
            // An entry of an enumeration variable stands for its value: "Sel.Red".
            const EnumEntryNode* entry = nullptr;
            for (const EnumEntryNode* x : e->entries_)
                if (x->symbolic_ == prop || x->Name() == prop) entry = x;
            if (!entry) return -1;
            // The entry's value is copied at compile time and acts as a constant from then on;
            // filling the table does not read the enumeration node for it.
            s.ivalue = entry->value_;
            s.dvalue = static_cast<double>(entry->value_);
        } else {
            return -1;
        }
    }
    slots_.push_back(s);
    const int slot = static_cast<int>(slots_.size()) - 1;
    names_.emplace_back(std::string(name), slot);
    islots.resize(slots_.size());
    dslots.resize(slots_.size());
    return slot;
}

// Compiles the expressions in document order, and each gets its slot only after its own text has
// compiled. An expression can thus use earlier expressions, but not itself or later ones.
void FormulaVariables::CompileExpressions(Loader& ld, Node* self) {
    for (const auto& [name, text] : expressionTexts_) {
        try {
            expressions_.push_back(
                std::make_unique<Formula>(text, [this](std::string_view n) { return Resolve(n); }));
        } catch (const Korvantis::Exception& e) {
            ld.Fail(self, pugi::xml_node(), "expression '" + name + "': " + e.GetErrorMessage());
        }
        Slot s;
        s.expression = static_cast<int>(expressions_.size()) - 1;
        // Appending after compilation puts the slot behind those the expression reads. For "A + B"
        // with A in slot 0 and B in slot 1, the expression lands in slot 2, and a single ascending
        // fill has its inputs ready.
        slots_.push_back(s);
        names_.emplace_back(name, static_cast<int>(slots_.size()) - 1);
        islots.resize(slots_.size());
        dslots.resize(slots_.size());
    }
}

// Checks the declared pVariable nodes, including those no formula mentions. With no variables the
// answer is true.
bool FormulaVariables::Readable() const {
    for (const Var& v : vars_)
        if (!IsReadable(v.node->Access())) return false;
    return true;
}

// One fractional expression is enough to move the whole node to floating point, since its result
// would lose its fraction in the integer table.
bool FormulaVariables::Fractional() const {
    for (const auto& e : expressions_)
        if (e->Fractional()) return true;
    return false;
}

// Refreshes the integer table in ascending slot order, which expressions depend on. Slots used by
// any of the node's formulas are filled, not just those of the formula about to run.
void FormulaVariables::FillInt(bool ignoreCache, const std::string& owner) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.node) {
            Node* n = s.node;
            if (n->IsFloat()) {
                double d = 0;
                switch (s.prop) {
                    case Value: d = n->FloatGet(ignoreCache); break;
                    case Min: d = n->FloatMin(); break;
                    case Max: d = n->FloatMax(); break;
                    case Inc: d = 0; break;
                }
                // A float variable is rounded before integer evaluation sees it, and a value that
                // does not fit raises with the variable's name rather than the owner's.
                islots[i] = ToInt(d, n);
            } else {
                switch (s.prop) {
                    case Value: islots[i] = n->IntGet(ignoreCache); break;
                    case Min: islots[i] = n->IntMin(); break;
                    case Max: islots[i] = n->IntMax(); break;
                    case Inc: islots[i] = n->IntInc(); break;
                }
            }
        } else if (s.expression >= 0) {
            islots[i] = expressions_[static_cast<std::size_t>(s.expression)]->EvalInt(islots.data(), owner);
        } else if (s.ivalue || s.dvalue != 0.0) {
            // A constant of zero does not reach this line; its entry keeps the zero that resize
            // gave it. Skipping such slots is what protects the values written for TO and FROM.
            islots[i] = s.ivalue;
        }
    }
}

// Float counterpart of FillInt, with the same slot order and the same skipping of special slots.
// Integer variables are widened to double, which is exact only up to 2^53 in magnitude.
void FormulaVariables::FillFloat(bool ignoreCache, const std::string& owner) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.node) {
            Node* n = s.node;
            switch (s.prop) {
                case Value: dslots[i] = n->FloatGet(ignoreCache); break;
                case Min: dslots[i] = n->FloatMin(); break;
                case Max: dslots[i] = n->FloatMax(); break;
                case Inc: dslots[i] = n->IsFloat() ? 0.0 : static_cast<double>(n->IntInc()); break;
            }
        } else if (s.expression >= 0) {
            dslots[i] = expressions_[static_cast<std::size_t>(s.expression)]->EvalFloat(dslots.data(), owner);
        } else if (s.ivalue || s.dvalue != 0.0) {
            dslots[i] = s.dvalue;
        }
    }
}

// ---- SwissKnife ----

template <class Base>
bool SwissKnifeT<Base>::Own(Loader& ld, const pugi::xml_node& c) {
    if (vars_.Own(ld, this, c)) return true;
    if (std::string_view(c.name()) != "Formula") return false;
    formulaText_ = ld.Text(c);
    // A separate flag rather than a test for empty text: an empty Formula element counts as
    // present and is passed to the compiler.
    hasFormula_ = true;
    return true;
}

template <class Base>
void SwissKnifeT<Base>::Finish(Loader& ld) {
    if (!hasFormula_) ld.Fail(this, pugi::xml_node(), "SwissKnife has no Formula");
    // Must precede the main formula, which can only resolve expression names that already have a
    // slot.
    vars_.CompileExpressions(ld, this);
    try {
        formula_ = std::make_unique<Formula>(formulaText_, [this](std::string_view n) { return vars_.Resolve(n); });
    } catch (const Korvantis::Exception& e) {
        ld.Fail(this, pugi::xml_node(), e.GetErrorMessage());
    }
    // Decided once here and used by the integer variant. "0.1 * X" with X = 25 is then computed as
    // 2.5 and returned as 3.
    floatEval_ = formula_->Fractional() || vars_.Fractional();
}

template <class Base>
int64_t SwissKnifeT<Base>::IntGet(bool ignoreCache) {
    if constexpr (std::is_base_of_v<IInteger, Base>) {
        // Taken before the fill, because reading a variable may lead back to this node while its
        // value table and the formula's evaluation stack are in use.
        Reentry guard(this, Reentry::Value);
        if (floatEval_) {
            vars_.FillFloat(ignoreCache, this->name_);
            return ToInt(formula_->EvalFloat(vars_.dslots.data(), this->name_), this);
        }
        vars_.FillInt(ignoreCache, this->name_);
        return formula_->EvalInt(vars_.islots.data(), this->name_);
    } else {
        // The two getters delegate in opposite directions depending on Base: here IntGet calls
        // FloatGet, in the integer variant FloatGet calls IntGet. Changing one side alone could
        // make them call each other endlessly.
        return ToInt(FloatGet(ignoreCache), this);
    }
}

template <class Base>
double SwissKnifeT<Base>::FloatGet(bool ignoreCache) {
    if constexpr (std::is_base_of_v<IInteger, Base>) {
        return static_cast<double>(IntGet(ignoreCache));
    } else {
        Reentry guard(this, Reentry::Value);
        vars_.FillFloat(ignoreCache, this->name_);
        return formula_->EvalFloat(vars_.dslots.data(), this->name_);
    }
}

// A float formula's value may be any double; an integer one's limits are those of int64.
template <class Base>
double SwissKnifeT<Base>::FloatMin() {
    if constexpr (std::is_base_of_v<IInteger, Base>) return Base::FloatMin();
    else return -DBL_MAX;
}

template <class Base>
double SwissKnifeT<Base>::FloatMax() {
    if constexpr (std::is_base_of_v<IInteger, Base>) return Base::FloatMax();
    else return DBL_MAX;
}

template <class Base>
void SwissKnifeT<Base>::IntSet(int64_t, bool) {
    this->Fail(KORV_ERR_GENICAM_ACCESS, "node is not writable (read-only)");
}

template <class Base>
void SwissKnifeT<Base>::FloatSet(double, bool) {
    this->Fail(KORV_ERR_GENICAM_ACCESS, "node is not writable (read-only)");
}

// ---- Converter ----

template <class Base>
bool ConverterT<Base>::Own(Loader& ld, const pugi::xml_node& c) {
    if (vars_.Own(ld, this, c)) return true;
    const std::string_view n = c.name();
    // Slope and IsLinear below are accepted but their content is not used; returning true only
    // marks them as handled.
    if (n == "FormulaTo") toText_ = ld.Text(c);
    else if (n == "FormulaFrom") fromText_ = ld.Text(c);
    else if (n == "pValue") value_ = ld.RefNumber(this, c);
    else if (n == "Slope" || n == "IsLinear") return true;
    else return false;
    return true;
}

template <class Base>
void ConverterT<Base>::Finish(Loader& ld) {
    const pugi::xml_node none;
    if (!value_) ld.Fail(this, none, "converter has no pValue");
    if (toText_.empty() || fromText_.empty()) ld.Fail(this, none, "converter needs FormulaTo and FormulaFrom");
    // The specials are added before anything is compiled, so expressions and both formulas can
    // name them, and a pVariable called TO or FROM does not take their place.
    toSlot_ = vars_.AddSpecial("TO");
    fromSlot_ = vars_.AddSpecial("FROM");
    vars_.CompileExpressions(ld, this);
    const auto resolve = [this](std::string_view n) { return vars_.Resolve(n); };
    try {
        to_ = std::make_unique<Formula>(toText_, resolve);
        from_ = std::make_unique<Formula>(fromText_, resolve);
    } catch (const Korvantis::Exception& e) {
        ld.Fail(this, none, e.GetErrorMessage());
    }
    // Both directions share one mode: a fraction in either formula or in an expression makes
    // reading and writing use floating point.
    floatEval_ = to_->Fractional() || from_->Fractional() || vars_.Fractional();
}

// An unreadable variable makes the converter unavailable for writing too, since both directions
// fill the whole table. Otherwise it has the access mode of pValue.
template <class Base>
EAccessMode ConverterT<Base>::BaseAccess() {
    return vars_.Readable() ? value_->Access() : NA;
}

// FormulaFrom turns the register value TO into the converter's value; FormulaTo turns the
// converter's value FROM into the register value.
template <class Base>
double ConverterT<Base>::From(double raw, bool ignoreCache) {
    Reentry guard(this, Reentry::Value);
    vars_.dslots[static_cast<std::size_t>(toSlot_)] = raw;  // first: expressions may read TO
    vars_.FillFloat(ignoreCache, this->name_);
    return from_->EvalFloat(vars_.dslots.data(), this->name_);
}

template <class Base>
int64_t ConverterT<Base>::FromInt(int64_t raw, bool ignoreCache) {
    // Delegates before taking a guard, because From takes its own on the same node.
    if (floatEval_) return ToInt(From(static_cast<double>(raw), ignoreCache), this);
    Reentry guard(this, Reentry::Value);
    vars_.islots[static_cast<std::size_t>(toSlot_)] = raw;
    vars_.FillInt(ignoreCache, this->name_);
    return from_->EvalInt(vars_.islots.data(), this->name_);
}

template <class Base>
double ConverterT<Base>::FloatGet(bool ignoreCache) {
    if constexpr (std::is_base_of_v<IInteger, Base>) return static_cast<double>(IntGet(ignoreCache));
    else return From(value_->FloatGet(ignoreCache), ignoreCache);
}

template <class Base>
int64_t ConverterT<Base>::IntGet(bool ignoreCache) {
    if constexpr (std::is_base_of_v<IInteger, Base>) {
        // A float pValue is rounded before FormulaFrom runs. In float mode the result is rounded
        // again: a raw 2.6 becomes 3, "TO * 0.5" gives 1.5, and the caller gets 2.
        const int64_t raw = value_->IsFloat() ? ToInt(value_->FloatGet(ignoreCache), value_) : value_->IntGet(ignoreCache);
        return FromInt(raw, ignoreCache);
    } else {
        return ToInt(FloatGet(ignoreCache), this);
    }
}

template <class Base>
void ConverterT<Base>::FloatSet(double value, bool verify) {
    if constexpr (std::is_base_of_v<IInteger, Base>) {
        // Rounding comes before the formula, so writing 1.5 to an integer converter has the same
        // effect as writing 2.
        IntSet(ToInt(value, this), verify);
    } else {
        Reentry guard(this, Reentry::Value);
        vars_.dslots[static_cast<std::size_t>(fromSlot_)] = value;  // first: expressions may read FROM
        vars_.FillFloat(false, this->name_);
        const double raw = to_->EvalFloat(vars_.dslots.data(), this->name_);
        // Stops NaN before it reaches pValue. An infinite result is not caught here and is passed
        // on to FloatSet.
        if (std::isnan(raw)) this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "FormulaTo gives no number");
        value_->FloatSet(raw, verify);
    }
}

template <class Base>
void ConverterT<Base>::IntSet(int64_t value, bool verify) {
    if constexpr (std::is_base_of_v<IInteger, Base>) {
        Reentry guard(this, Reentry::Value);
        int64_t raw;
        // With "0.1 * FROM" and a value of 25, this branch computes 2.5 and writes 3. NaN needs no
        // test of its own, as ToInt rejects it.
        if (floatEval_) {
            vars_.dslots[static_cast<std::size_t>(fromSlot_)] = static_cast<double>(value);
            vars_.FillFloat(false, this->name_);
            raw = ToInt(to_->EvalFloat(vars_.dslots.data(), this->name_), this);
        } else {
            vars_.islots[static_cast<std::size_t>(fromSlot_)] = value;
            vars_.FillInt(false, this->name_);
            raw = to_->EvalInt(vars_.islots.data(), this->name_);
        }
        if (value_->IsFloat()) value_->FloatSet(static_cast<double>(raw), verify);
        else value_->IntSet(raw, verify);
    } else {
        FloatSet(static_cast<double>(value), verify);
    }
}

template <class Base>
void ConverterT<Base>::Limits(double& lo, double& hi) {
    // The full range is set first, so it remains the answer when a limit gives NaN or an
    // evaluation raises.
    lo = -DBL_MAX;
    hi = DBL_MAX;
    try {
        // Only the two end points are evaluated, so the formula is taken to be monotonic between
        // them. "10 - TO" over 0 to 4 gives 10 and 6, hence the ordering below.
        const double a = From(value_->FloatMin(), false), b = From(value_->FloatMax(), false);
        if (std::isnan(a) || std::isnan(b)) return;
        lo = std::min(a, b);
        hi = std::max(a, b);
    } catch (const Korvantis::Exception&) {
    }
}

template <class Base>
double ConverterT<Base>::FloatMin() {
    double lo, hi;
    Limits(lo, hi);
    return lo;
}

template <class Base>
double ConverterT<Base>::FloatMax() {
    double lo, hi;
    Limits(lo, hi);
    return hi;
}

// FormulaFrom at one of pValue's limits, where integer arithmetic would wrap (a limit is
// often near the end of int64): exact while every step fits, else from the double
// evaluation, saturated.
template <class Base>
int64_t ConverterT<Base>::SaturatedFrom(int64_t raw) {
    if (!floatEval_) {
        // The guard lives only in this block; it has to be released before From takes another one
        // below.
        Reentry guard(this, Reentry::Value);
        vars_.islots[static_cast<std::size_t>(toSlot_)] = raw;
        vars_.FillInt(false, this->name_);
        int64_t v;
        if (from_->EvalIntExact(vars_.islots.data(), this->name_, v)) return v;
    }
    // Reached in float mode or when an integer step overflowed. "TO * 2" at the int64 maximum
    // gives about 1.8e19 here and saturates to the maximum, where ToInt would raise.
    const double v = From(static_cast<double>(raw), false);
    if (std::isnan(v)) this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "FormulaFrom gives no number at a limit");
    // As a double this literal is 2^63, the first value too large for int64. Doubles below it are
    // at least 1024 smaller, so llround cannot overflow.
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::llround(v));
}

// The converter's range: FormulaFrom of pValue's limits, in order (a formula may decrease).
template <class Base>
void ConverterT<Base>::IntLimits(int64_t& lo, int64_t& hi) {
    try {
        const int64_t a = SaturatedFrom(value_->IntMin()), b = SaturatedFrom(value_->IntMax());
        lo = std::min(a, b);
        hi = std::max(a, b);
    } catch (const Korvantis::Exception&) {
        // If either limit cannot be evaluated, both are replaced, so the caller gets the whole
        // int64 range and not a mixture.
        lo = std::numeric_limits<int64_t>::min();
        hi = std::numeric_limits<int64_t>::max();
    }
}

template <class Base>
int64_t ConverterT<Base>::IntMin() {
    if constexpr (std::is_base_of_v<IInteger, Base>) {
        int64_t lo, hi;
        // Both limits are needed even for the minimum, because with a decreasing formula it comes
        // from pValue's maximum.
        IntLimits(lo, hi);
        return lo;
    } else {
        return Node::IntMin();
    }
}

template <class Base>
int64_t ConverterT<Base>::IntMax() {
    if constexpr (std::is_base_of_v<IInteger, Base>) {
        int64_t lo, hi;
        IntLimits(lo, hi);
        return hi;
    } else {
        return Node::IntMax();
    }
}

// The member templates are defined in this source file, so other sources can link only to the
// variants instantiated here. A new base class needs its own line.
template class SwissKnifeT<FloatFace<Node>>;
template class SwissKnifeT<IntegerFace<Node>>;
template class ConverterT<FloatFace<Node>>;
template class ConverterT<IntegerFace<Node>>;

}  // namespace Korvantis::GenApi::detail
