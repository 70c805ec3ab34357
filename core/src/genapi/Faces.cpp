// Public integer, float and string faces over the engine's operand roles.
#include <cmath>
#include <cstring>
#include <limits>

#include "genapi/NodeKinds.h"
#include "genapi/Text.h"

namespace Korvantis::GenApi::detail {

namespace {
std::string Num(int64_t v) { return std::to_string(v); }
std::string Num(double v) { return FormatFloat(v, fnAutomatic, 17); }
}  // namespace

// ---- integer ----

template <class Base>
bool IntegerFace<Base>::IsValueCacheValid() const {
    return this->Locked([&] { return this->ValueCacheValid(); });
}

template <class Base>
void IntegerFace<Base>::CheckRange(int64_t v, bool withInc) {
    const int64_t lo = this->IntMin(), hi = this->IntMax();
    if (v < lo || v > hi)
        this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE,
                   "value " + Num(v) + " is out of range [" + Num(lo) + ", " + Num(hi) + "]");
    if (!withInc) return;
    const int64_t inc = this->IntInc();
    if (inc > 1 && (static_cast<uint64_t>(v) - static_cast<uint64_t>(lo)) % static_cast<uint64_t>(inc) != 0)
        this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE,
                   "value " + Num(v) + " is not min " + Num(lo) + " plus a multiple of the increment " + Num(inc));
}

template <class Base>
void IntegerFace<Base>::SetValue(int64_t Value, bool Verify) {
    KORV_GENAPI_OP("IInteger::SetValue");
    this->Writing([&] {
        this->CheckWritable();
        if (Verify) CheckRange(Value, true);
        this->IntSet(Value, Verify);
    });
}

template <class Base>
int64_t IntegerFace<Base>::GetValue(bool Verify, bool IgnoreCache) {
    int64_t v;
    if (!Verify && !IgnoreCache && this->FastGet(v)) return v;
    KORV_GENAPI_OP("IInteger::GetValue");
    return this->Locked([&] {
        this->CheckReadable();
        const int64_t value = this->IntGet(IgnoreCache);
        if (Verify) CheckRange(value, false);
        this->KeepFast(value);
        return value;
    });
}

template <class Base>
int64_t IntegerFace<Base>::GetMin() {
    KORV_GENAPI_OP("IInteger::GetMin");
    return this->Locked([&] { return this->IntMin(); });
}
template <class Base>
int64_t IntegerFace<Base>::GetMax() {
    KORV_GENAPI_OP("IInteger::GetMax");
    return this->Locked([&] { return this->IntMax(); });
}
template <class Base>
int64_t IntegerFace<Base>::GetInc() {
    KORV_GENAPI_OP("IInteger::GetInc");
    return this->Locked([&] { return this->IntInc(); });
}
template <class Base>
EIncMode IntegerFace<Base>::GetIncMode() {
    return fixedIncrement;
}

template <class Base>
GenICam::gcstring IntegerFace<Base>::ToString(bool Verify, bool IgnoreCache) {
    KORV_GENAPI_OP("IValue::ToString");
    return FormatInt(GetValue(Verify, IgnoreCache), this->Representation());
}

template <class Base>
void IntegerFace<Base>::FromString(const GenICam::gcstring& ValueStr, bool Verify) {
    KORV_GENAPI_OP("IValue::FromString");
    const auto v = ParseIntText(ValueStr.view());
    if (!v) this->Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "'" + ValueStr.str() + "' is not an integer");
    SetValue(*v, Verify);
}

// ---- float ----

template <class Base>
bool FloatFace<Base>::IsValueCacheValid() const {
    return this->Locked([&] { return this->ValueCacheValid(); });
}

template <class Base>
void FloatFace<Base>::CheckRange(double v, bool withInc) {
    const double lo = this->FloatMin(), hi = this->FloatMax();
    if (!(v >= lo && v <= hi))
        this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE,
                   "value " + Num(v) + " is out of range [" + Num(lo) + ", " + Num(hi) + "]");
    if (!withInc || !FloatHasInc()) return;
    const double inc = FloatInc();
    if (inc > 0) {
        const double steps = (v - lo) / inc;
        if (std::fabs(steps - std::round(steps)) > 1e-6 * std::max(1.0, std::fabs(steps)))
            this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE,
                       "value " + Num(v) + " is not min " + Num(lo) + " plus a multiple of the increment " + Num(inc));
    }
}

template <class Base>
void FloatFace<Base>::SetValue(double Value, bool Verify) {
    KORV_GENAPI_OP("IFloat::SetValue");
    this->Writing([&] {
        this->CheckWritable();
        if (std::isnan(Value)) this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value is not a number");
        if (Verify) CheckRange(Value, true);
        this->FloatSet(Value, Verify);
    });
}

template <class Base>
double FloatFace<Base>::GetValue(bool Verify, bool IgnoreCache) {
    int64_t bits;
    double v;
    if (!Verify && !IgnoreCache && this->FastGet(bits)) {
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    KORV_GENAPI_OP("IFloat::GetValue");
    return this->Locked([&] {
        this->CheckReadable();
        const double value = this->FloatGet(IgnoreCache);
        if (Verify) CheckRange(value, false);
        int64_t b;
        std::memcpy(&b, &value, sizeof b);
        this->KeepFast(b);
        return value;
    });
}

template <class Base>
double FloatFace<Base>::GetMin() {
    KORV_GENAPI_OP("IFloat::GetMin");
    return this->Locked([&] { return this->FloatMin(); });
}
template <class Base>
double FloatFace<Base>::GetMax() {
    KORV_GENAPI_OP("IFloat::GetMax");
    return this->Locked([&] { return this->FloatMax(); });
}
template <class Base>
bool FloatFace<Base>::HasInc() {
    KORV_GENAPI_OP("IFloat::HasInc");
    return this->Locked([&] { return FloatHasInc(); });
}
template <class Base>
EIncMode FloatFace<Base>::GetIncMode() {
    return HasInc() ? fixedIncrement : noIncrement;
}
template <class Base>
double FloatFace<Base>::GetInc() {
    KORV_GENAPI_OP("IFloat::GetInc");
    return this->Locked([&] { return FloatHasInc() ? FloatInc() : 0.0; });
}

template <class Base>
GenICam::gcstring FloatFace<Base>::ToString(bool Verify, bool IgnoreCache) {
    KORV_GENAPI_OP("IValue::ToString");
    return FormatFloat(GetValue(Verify, IgnoreCache), this->notation_, this->precision_);
}

template <class Base>
void FloatFace<Base>::FromString(const GenICam::gcstring& ValueStr, bool Verify) {
    KORV_GENAPI_OP("IValue::FromString");
    const auto v = ParseFloat(ValueStr.view());
    if (!v) this->Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "'" + ValueStr.str() + "' is not a number");
    SetValue(*v, Verify);
}

// ---- string ----

template <class Base>
bool StringFace<Base>::IsValueCacheValid() const {
    return this->Locked([&] { return this->ValueCacheValid(); });
}

template <class Base>
void StringFace<Base>::SetValue(const GenICam::gcstring& Value, bool Verify) {
    KORV_GENAPI_OP("IString::SetValue");
    this->Writing([&] {
        this->CheckWritable();
        const int64_t max = this->StrMaxLen();
        if (static_cast<uint64_t>(Value.size()) > static_cast<uint64_t>(max))
            this->Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "text of " + std::to_string(Value.size()) +
                                                          " bytes is longer than the maximum of " + std::to_string(max));
        this->StrSet(Value.str(), Verify);
    });
}

template <class Base>
GenICam::gcstring StringFace<Base>::GetValue(bool, bool IgnoreCache) {
    KORV_GENAPI_OP("IString::GetValue");
    return this->Locked([&] {
        this->CheckReadable();
        return GenICam::gcstring(this->StrGet(IgnoreCache));
    });
}

template <class Base>
int64_t StringFace<Base>::GetMaxLength() {
    KORV_GENAPI_OP("IString::GetMaxLength");
    return this->Locked([&] { return this->StrMaxLen(); });
}

template <class Base>
GenICam::gcstring StringFace<Base>::ToString(bool Verify, bool IgnoreCache) {
    KORV_GENAPI_OP("IValue::ToString");
    return GetValue(Verify, IgnoreCache);
}

template <class Base>
void StringFace<Base>::FromString(const GenICam::gcstring& ValueStr, bool Verify) {
    KORV_GENAPI_OP("IValue::FromString");
    SetValue(ValueStr, Verify);
}

template class IntegerFace<Node>;
template class IntegerFace<RegisterBase>;
template class FloatFace<Node>;
template class FloatFace<RegisterBase>;
template class StringFace<Node>;
template class StringFace<RegisterBase>;

}  // namespace Korvantis::GenApi::detail
