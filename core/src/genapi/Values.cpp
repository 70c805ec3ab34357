// Integer, Float, Boolean, Command, Enumeration, EnumEntry, Category and String nodes.
#include <algorithm>
#include <cfloat>
#include <limits>

#include "genapi/Loader.h"
#include "genapi/NodeKinds.h"
#include "genapi/Text.h"

namespace Korvantis::GenApi::detail {

namespace {

// Value, pValue, pValueCopy, pIndex, ValueIndexed, pValueIndexed, ValueDefault, pValueDefault.
bool LoadSource(Loader& ld, Node* self, const pugi::xml_node& c, ValueSource& src, bool isFloat) {
    // The element name alone decides what is filled in. Value, pValue and pIndex each set kind, so
    // the last of them in the element order wins; copies, entries and the default leave kind
    // alone.
    const std::string_view n = c.name();
    const auto number = [&](const pugi::xml_node& el) {
        // A float node may point to what RefNumber accepts, an integer node to what RefInt
        // accepts. The same choice serves pValue, its copies, indexed entries and the default.
        return isFloat ? ld.RefNumber(self, el) : ld.RefInt(self, el);
    };
    if (n == "Value") {
        src.kind = ValueSource::Constant;
        if (isFloat) src.dvalue = ld.Float(self, c);
        else src.ivalue = ld.Int(self, c);
    } else if (n == "pValue") {
        src.kind = ValueSource::Pointer;
        src.node = number(c);
    } else if (n == "pValueCopy") {
        src.copies.push_back(number(c));
    } else if (n == "pIndex") {
        src.kind = ValueSource::Indexed;
        src.index = ld.RefInt(self, c);
    } else if (n == "ValueIndexed" || n == "pValueIndexed") {
        // The Index attribute is parsed by ParseInt, so it may be decimal or 0x-hexadecimal. The
        // entry below dereferences idx at once, which relies on Fail not returning.
        const auto idx = ParseInt(c.attribute("Index").value());
        if (!idx) ld.Fail(self, c, "missing or bad Index attribute");
        ValueSource::Entry e{*idx, nullptr, 0, 0.0};
        // An entry holds either a node or a literal. The readers test node first, so a null node
        // is what marks the literal as valid.
        if (n == "pValueIndexed") e.node = number(c);
        else if (isFloat) e.dvalue = ld.Float(self, c);
        else e.ivalue = ld.Int(self, c);
        src.entries.push_back(e);
    } else if (n == "ValueDefault" || n == "pValueDefault") {
        // The flag is needed because a default of 0 with a null node looks the same as no default
        // at all.
        src.hasFallback = true;
        if (n == "pValueDefault") src.fallback.node = number(c);
        else if (isFloat) src.fallback.dvalue = ld.Float(self, c);
        else src.fallback.ivalue = ld.Int(self, c);
    } else {
        // Nothing has been changed at this point, so the caller can go on to try the element as
        // one of its own.
        return false;
    }
    return true;
}

void FinishSource(Loader& ld, Node* self, ValueSource& src) {
    // These faults concern the node as a whole, so an empty XML node is passed in place of an
    // element.
    const pugi::xml_node none;
    // This can only be judged once all child elements have been loaded, as pIndex and its entries
    // arrive one by one.
    if (src.kind == ValueSource::None) ld.Fail(self, none, "node has no Value, pValue or pIndex");
    if (src.kind == ValueSource::Indexed && src.entries.empty() && !src.hasFallback)
        ld.Fail(self, none, "indexed node has no ValueIndexed or ValueDefault");
}

ValueSource::Entry* Select(Node* self, ValueSource& src, bool ignoreCache) {
    // The index is read afresh on each call, so the same node can give another entry as soon as
    // its index node changes.
    const int64_t i = src.index->IntGet(ignoreCache);
    // The first match wins if two entries carry the same index. The returned pointer leads into
    // src, so callers can write a literal through it; it holds only while entries does not grow.
    for (auto& e : src.entries)
        if (e.index == i) return &e;
    // With entries for 0 and 1, index 2 ends here if there is a default and raises an out-of-range
    // error if there is none.
    if (src.hasFallback) return &src.fallback;
    Raise(KORV_ERR_GENICAM_OUT_OF_RANGE, self->Name(), "no value for index " + std::to_string(i));
}

EAccessMode SourceAccess(ValueSource& src, ValueSource::Entry* (*select)(Node*, ValueSource&, bool), Node* self) {
    switch (src.kind) {
        case ValueSource::Pointer: return src.node->Access();
        case ValueSource::Indexed: {
            // Without a readable index no entry can be chosen, so the access is settled before
            // select tries to read it.
            if (!IsReadable(src.index->Access())) return NA;
            try {
                ValueSource::Entry* e = select(self, src, false);
                // A literal entry lives in memory and can be read and overwritten; an entry with a
                // node has the access of that node.
                return e->node ? e->node->Access() : RW;
            } catch (const std::exception&) {
                // An index without an entry, or a failed read of the index, makes the node
                // unavailable here instead of passing the exception to whoever merely asks for the
                // access mode.
                return NA;
            }
        }
        default: return RW;
    }
}

}  // namespace

// ---- Integer ----

bool IntegerNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    // The value elements are tried first; only what LoadSource leaves is compared with the limit
    // names.
    if (LoadSource(ld, this, c, src_, false)) return true;
    // Each limit is a node, a literal and a flag that it was given. The flag lets IntMin tell a
    // Min of 0 from no Min; a later element overwrites an earlier one, whether literal or pointer.
    if (n == "Min") min_ = {nullptr, ld.Int(this, c), true};
    else if (n == "pMin") min_ = {ld.RefInt(this, c), 0, true};
    else if (n == "Max") max_ = {nullptr, ld.Int(this, c), true};
    else if (n == "pMax") max_ = {ld.RefInt(this, c), 0, true};
    else if (n == "Inc") inc_ = {nullptr, ld.Int(this, c), true};
    else if (n == "pInc") inc_ = {ld.RefInt(this, c), 0, true};
    else return false;
    return true;
}

void IntegerNode::Finish(Loader& ld) { FinishSource(ld, this, src_); }

ValueSource::Entry* IntegerNode::Selected(bool ignoreCache) { return Select(this, src_, ignoreCache); }

EAccessMode IntegerNode::BaseAccess() { return SourceAccess(src_, &Select, this); }

int64_t IntegerNode::IntGet(bool ignoreCache) {
    // The source kind picks the path: pass the call on, look up the indexed entry first, or return
    // the stored constant. ignoreCache goes down both the index read and the value read.
    switch (src_.kind) {
        case ValueSource::Pointer: return src_.node->IntGet(ignoreCache);
        case ValueSource::Indexed: {
            ValueSource::Entry* e = Selected(ignoreCache);
            return e->node ? e->node->IntGet(ignoreCache) : e->ivalue;
        }
        default: return src_.ivalue;
    }
}

void IntegerNode::IntSet(int64_t value, bool verify) {
    switch (src_.kind) {
        case ValueSource::Pointer: src_.node->IntSet(value, verify); break;
        case ValueSource::Indexed: {
            // The entry is chosen by the index as it stands now, with cached values allowed, and
            // only that entry is written.
            ValueSource::Entry* e = Selected(false);
            if (e->node) {
                e->node->IntSet(value, verify);
            } else {
                e->ivalue = value;
                // Changed is called only where the value is stored in this node. If the write is
                // passed on, the node that receives it is responsible for its own change.
                map_->Changed(this, false);
            }
            break;
        }
        default:
            src_.ivalue = value;
            map_->Changed(this, false);
            break;
    }
    // Copies follow only after the main write has succeeded, since an exception above skips them.
    // The guard covers the loop because two nodes that name each other as pValueCopy would
    // otherwise call one another without end.
    Reentry guard(this, Reentry::Copies);
    // The copies get the value unverified, whatever the caller asked for.
    for (Node* copy : src_.copies) copy->IntSet(value, false);
}

int64_t IntegerNode::IntMin() {
    // Asking a pValue target for its limit can lead back to this node through a chain of pointers;
    // the guard is there for such a circle.
    Reentry guard(this, Reentry::Limits);
    // The node's own limit replaces that of the target and is not combined with it: with Min 10
    // here and 16 at the target the result is 10.
    if (min_.present) return min_.Get(false);
    if (src_.kind == ValueSource::Pointer) return src_.node->IntMin();
    // Constant and indexed sources without a Min get the full range; the entries of an indexed
    // node are not asked for theirs.
    return std::numeric_limits<int64_t>::min();
}

int64_t IntegerNode::IntMax() {
    Reentry guard(this, Reentry::Limits);
    if (max_.present) return max_.Get(false);
    if (src_.kind == ValueSource::Pointer) return src_.node->IntMax();
    return std::numeric_limits<int64_t>::max();
}

int64_t IntegerNode::IntInc() {
    Reentry guard(this, Reentry::Limits);
    if (inc_.present) {
        const int64_t inc = inc_.Get(false);
        // Checked on every call and not at load time, because pInc can deliver a different
        // increment each time.
        if (inc <= 0) Fail(KORV_ERR_GENICAM_RUNTIME, "increment " + std::to_string(inc) + " is not positive");
        return inc;
    }
    if (src_.kind == ValueSource::Pointer) return src_.node->IntInc();
    // Every integer is a valid step when neither this node nor a pointer target says otherwise.
    return 1;
}

// ---- Float ----

bool FloatNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    // The last argument makes LoadSource fill the dvalue fields, which are the ones the float
    // methods read.
    if (LoadSource(ld, this, c, src_, true)) return true;
    if (n == "Min") min_ = {nullptr, ld.Float(this, c), true};
    else if (n == "pMin") min_ = {ld.RefNumber(this, c), 0, true};
    else if (n == "Max") max_ = {nullptr, ld.Float(this, c), true};
    else if (n == "pMax") max_ = {ld.RefNumber(this, c), 0, true};
    else if (n == "Inc") inc_ = {nullptr, ld.Float(this, c), true};
    else if (n == "pInc") inc_ = {ld.RefNumber(this, c), 0, true};
    else return false;
    return true;
}

void FloatNode::Finish(Loader& ld) { FinishSource(ld, this, src_); }

ValueSource::Entry* FloatNode::Selected(bool ignoreCache) { return Select(this, src_, ignoreCache); }

EAccessMode FloatNode::BaseAccess() { return SourceAccess(src_, &Select, this); }

double FloatNode::FloatGet(bool ignoreCache) {
    // Same paths as in IntegerNode::IntGet, but literals come from dvalue.
    switch (src_.kind) {
        case ValueSource::Pointer: return src_.node->FloatGet(ignoreCache);
        case ValueSource::Indexed: {
            ValueSource::Entry* e = Selected(ignoreCache);
            return e->node ? e->node->FloatGet(ignoreCache) : e->dvalue;
        }
        default: return src_.dvalue;
    }
}

void FloatNode::FloatSet(double value, bool verify) {
    switch (src_.kind) {
        case ValueSource::Pointer: src_.node->FloatSet(value, verify); break;
        case ValueSource::Indexed: {
            // A literal entry is changed in place, so the new value shows up again whenever the
            // index returns to it.
            ValueSource::Entry* e = Selected(false);
            if (e->node) {
                e->node->FloatSet(value, verify);
            } else {
                e->dvalue = value;
                map_->Changed(this, false);
            }
            break;
        }
        default:
            src_.dvalue = value;
            map_->Changed(this, false);
            break;
    }
    // As with integers, the copies are written last, unverified and under the guard against nodes
    // that copy to each other.
    Reentry guard(this, Reentry::Copies);
    for (Node* copy : src_.copies) copy->FloatSet(value, false);
}

double FloatNode::FloatMin() {
    Reentry guard(this, Reentry::Limits);
    if (min_.present) return min_.Get(false);
    if (src_.kind == ValueSource::Pointer) return src_.node->FloatMin();
    // The most negative double is -DBL_MAX; DBL_MIN would be the smallest positive normal number.
    return -DBL_MAX;
}

double FloatNode::FloatMax() {
    Reentry guard(this, Reentry::Limits);
    if (max_.present) return max_.Get(false);
    if (src_.kind == ValueSource::Pointer) return src_.node->FloatMax();
    return DBL_MAX;
}

double FloatNode::FloatInc() {
    // Without Inc or pInc the answer is 0.0, and a pValue target is not asked. No guard is needed
    // for this early return, as it calls no other node.
    if (!inc_.present) return 0.0;
    Reentry guard(this, Reentry::Limits);
    return inc_.Get(false);
}

// ---- Boolean ----

bool BooleanNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n == "Value") {
        const std::string t = ld.Text(c);
        const auto b = ParseBool(t);
        if (!b) ld.Fail(this, c, "bad boolean '" + t + "'");
        constant_ = *b;
        // A constant of false is a valid value, so its presence has to be recorded separately.
        hasConstant_ = true;
    } else if (n == "pValue") {
        value_ = ld.RefInt(this, c);
    } else if (n == "OnValue") {
        on_ = ld.Int(this, c);
    } else if (n == "OffValue") {
        off_ = ld.Int(this, c);
    } else {
        return false;
    }
    return true;
}

void BooleanNode::Finish(Loader& ld) {
    if (!value_ && !hasConstant_) ld.Fail(this, pugi::xml_node(), "boolean has no Value or pValue");
    // With equal values Get would match OnValue first and could never return false.
    if (on_ == off_) ld.Fail(this, pugi::xml_node(), "OnValue equals OffValue");
}

EAccessMode BooleanNode::BaseAccess() { return value_ ? value_->Access() : RW; }

bool BooleanNode::IsValueCacheValid() const {
    return Locked([&] { return ValueCacheValid(); });
}

bool BooleanNode::Get(bool ignoreCache) {
    if (!value_) return constant_;
    const int64_t v = value_->IntGet(ignoreCache);
    // Only the two configured numbers count, not zero against non-zero: with OnValue 1 and
    // OffValue 0, a stored 2 is an error.
    if (v == on_) return true;
    if (v == off_) return false;
    Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value " + std::to_string(v) + " is neither OnValue " + std::to_string(on_) +
                                            " nor OffValue " + std::to_string(off_));
}

void BooleanNode::Put(bool value, bool verify) {
    if (!value_) {
        constant_ = value;
        map_->Changed(this, false);
        return;
    }
    // The target sees the configured number, not 0 or 1: with OnValue 5, true writes 5.
    value_->IntSet(value ? on_ : off_, verify);
}

void BooleanNode::SetValue(bool Value, bool Verify) {
    KORV_GENAPI_OP("IBoolean::SetValue");
    Writing([&] {
        // The access check belongs to the public call; Put relies on it and checks nothing itself.
        CheckWritable();
        Put(Value, Verify);
    });
}

bool BooleanNode::GetValue(bool Verify, bool IgnoreCache) {
    int64_t v;
    // The kept value can answer at once, but only if the caller wants neither verification nor a
    // fresh read.
    if (!Verify && !IgnoreCache && FastGet(v)) return v != 0;
    KORV_GENAPI_OP("IBoolean::GetValue");
    return Locked([&] {
        CheckReadable();
        const bool value = Get(IgnoreCache);
        // The boolean is kept as 0 or 1, not as OnValue or OffValue, which is why the fast path
        // above compares with 0.
        KeepFast(value);
        return value;
    });
}

GenICam::gcstring BooleanNode::ToString(bool Verify, bool IgnoreCache) {
    KORV_GENAPI_OP("IValue::ToString");
    return GetValue(Verify, IgnoreCache) ? "true" : "false";
}

void BooleanNode::FromString(const GenICam::gcstring& ValueStr, bool Verify) {
    KORV_GENAPI_OP("IValue::FromString");
    const auto b = ParseBool(ValueStr.view());
    // The text is judged before SetValue is entered, so a bad one fails without touching the node.
    if (!b) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "'" + ValueStr.str() + "' is not a boolean");
    SetValue(*b, Verify);
}

// ---- Command ----

bool CommandNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n == "Value") {
        constant_ = ld.Int(this, c);
        hasConstant_ = true;
    } else if (n == "pValue") {
        value_ = ld.RefInt(this, c);
    } else if (n == "CommandValue") {
        command_ = {nullptr, ld.Int(this, c), true};
    } else if (n == "pCommandValue") {
        command_ = {ld.RefInt(this, c), 0, true};
    } else {
        return false;
    }
    return true;
}

void CommandNode::Finish(Loader& ld) {
    if (!value_ && !hasConstant_) ld.Fail(this, pugi::xml_node(), "command has no Value or pValue");
    // A command with neither CommandValue nor pCommandValue writes 1.
    if (!command_.present) command_ = {nullptr, 1, true};
}

EAccessMode CommandNode::BaseAccess() { return value_ ? value_->Access() : RW; }

void CommandNode::Execute(bool) {
    KORV_GENAPI_OP("ICommand::Execute");
    Writing([&] {
        CheckWritable();
        // The command value is fetched before anything is written, so a failure to read it leaves
        // the target untouched.
        const int64_t cmd = command_.Get(false);
        if (value_) {
            value_->IntSet(cmd, false);
            // The device clears the register when it is done: read it anew next time.
            value_->Invalidate();
        } else {
            constant_ = cmd;
            map_->Changed(this, false);
        }
    });
}

bool CommandNode::Done() {
    // A command kept in memory, or one whose target cannot be read, has nothing to poll and
    // therefore counts as done.
    if (!value_ || !IsReadable(value_->Access())) return true;
    // The cache is bypassed because the device changes the register by itself. With command value
    // 1, a register that still reads 1 is busy; any other number means done.
    return value_->IntGet(true) != command_.Get(false);
}

bool CommandNode::IsDone(bool) {
    KORV_GENAPI_OP("ICommand::IsDone");
    return Locked([&] {
        // Only existence is required, not readability, so that a write-only command can be asked
        // too; Done answers true for it.
        if (!IsImplemented(Access())) Fail(KORV_ERR_GENICAM_ACCESS, "node is not implemented");
        return Done();
    });
}

GenICam::gcstring CommandNode::ToString(bool Verify, bool) {
    KORV_GENAPI_OP("IValue::ToString");
    // The text follows the state of the command and not the register value: "1" while it runs, "0"
    // once it is done.
    return IsDone(Verify) ? "0" : "1";
}

void CommandNode::FromString(const GenICam::gcstring& ValueStr, bool Verify) {
    KORV_GENAPI_OP("IValue::FromString");
    const std::string_view s = Trim(ValueStr.view());
    const auto b = ParseBool(s);
    const auto i = ParseInt(s);
    // "Execute" must match exactly, while "true" may have any case and any non-zero integer will
    // do, such as "0x10". "0" and "false" are accepted and do nothing.
    if (s == "Execute" || (b && *b) || (i && *i != 0)) Execute(Verify);
    else if (!(b || i)) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "'" + ValueStr.str() + "' is no command text");
}

// ---- EnumEntry ----

bool EnumEntryNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n == "Value") {
        value_ = ld.Int(this, c);
        // Finish demands a Value, and an entry with the value 0 must not be mistaken for one
        // without.
        hasValue_ = true;
    } else if (n == "NumericValue") {
        numeric_ = ld.Float(this, c);
        hasNumeric_ = true;
    } else if (n == "Symbolic") {
        symbolic_ = ld.Text(c);
    } else if (n == "IsSelfClearing") {
        selfClearing_ = ld.YesNo(this, c, false);
    } else {
        return false;
    }
    return true;
}

void EnumEntryNode::Finish(Loader& ld) {
    if (!hasValue_) ld.Fail(this, pugi::xml_node(), "enumeration entry has no Value");
    // An entry without NumericValue uses its integer value as the numeric one.
    if (!hasNumeric_) numeric_ = static_cast<double>(value_);
    if (symbolic_.empty()) {
        const std::string prefix = "EnumEntry_" + enum_->Name() + "_";
        // In an enumeration named Gain, the entry "EnumEntry_Gain_High" becomes "High". A name
        // without that prefix is taken whole.
        symbolic_ = name_.compare(0, prefix.size(), prefix) == 0 ? name_.substr(prefix.size()) : name_;
    }
}

GenICam::gcstring EnumEntryNode::ToString(bool, bool) {
    KORV_GENAPI_OP("IValue::ToString");
    return Locked([&] {
        CheckReadable();
        return GenICam::gcstring(symbolic_);
    });
}

void EnumEntryNode::FromString(const GenICam::gcstring&, bool) {
    KORV_GENAPI_OP("IValue::FromString");
    Fail(KORV_ERR_GENICAM_ACCESS, "node is not writable (read-only)");
}

// ---- Enumeration ----

bool EnumerationNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n == "EnumEntry") {
        return true;  // made by the loader, listed in entries_
    } else if (n == "Value") {
        constant_ = ld.Int(this, c);
        hasConstant_ = true;
    } else if (n == "pValue") {
        value_ = ld.RefInt(this, c);
    } else {
        return false;
    }
    return true;
}

void EnumerationNode::Finish(Loader& ld) {
    if (!value_ && !hasConstant_) ld.Fail(this, pugi::xml_node(), "enumeration has no Value or pValue");
    for (EnumEntryNode* e : entries_) {
        // Symbolic names must be unique, as texts are resolved through them. The names and values
        // read here have to be final, so each entry must have gone through its own Finish before
        // this one runs.
        if (!bySymbolic_.emplace(e->symbolic_, e).second)
            ld.Fail(this, pugi::xml_node(), "two entries have the symbolic name '" + e->symbolic_ + "'");
        // Equal values are allowed and emplace keeps the first entry. If Low and Min both have the
        // value 1 in that order, writing "Min" reads back as "Low".
        byValue_.emplace(e->value_, e);
    }
}

EAccessMode EnumerationNode::BaseAccess() { return value_ ? value_->Access() : RW; }

bool EnumerationNode::IsValueCacheValid() const {
    return Locked([&] { return ValueCacheValid(); });
}

EnumEntryNode* EnumerationNode::ByValue(int64_t v) const {
    auto it = byValue_.find(v);
    return it == byValue_.end() ? nullptr : it->second;
}

EnumEntryNode* EnumerationNode::BySymbolic(std::string_view s) const {
    auto it = bySymbolic_.find(s);
    return it == bySymbolic_.end() ? nullptr : it->second;
}

int64_t EnumerationNode::IntGet(bool ignoreCache) { return value_ ? value_->IntGet(ignoreCache) : constant_; }

void EnumerationNode::IntSet(int64_t value, bool verify) {
    EnumEntryNode* e = ByValue(value);
    // An entry is required even when verify is false; a number without one is never written by
    // this route.
    if (!e) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "no entry has the value " + std::to_string(value));
    Write(e, verify);
}

void EnumerationNode::Write(EnumEntryNode* entry, bool verify) {
    // Only the availability of the entry depends on verify; whether the enumeration itself is
    // writable is checked by the public callers.
    if (verify && !IsAvailable(entry->Access()))
        Fail(KORV_ERR_GENICAM_ACCESS, "entry '" + entry->symbolic_ + "' is not available");
    if (value_) {
        value_->IntSet(entry->value_, verify);
    } else {
        constant_ = entry->value_;
        map_->Changed(this, false);
    }
}

void EnumerationNode::GetSymbolics(GenICam::gcstring_vector& Symbolics) {
    KORV_GENAPI_OP("IEnumeration::GetSymbolics");
    Locked([&] {
        Symbolics.clear();
        // Entries that are not available at the moment are left out, so the list can differ
        // between calls. GetEntries returns all of them.
        for (EnumEntryNode* e : entries_)
            if (IsAvailable(e->Access())) Symbolics.emplace_back(e->symbolic_);
    });
}

void EnumerationNode::GetEntries(node_vector& Entries) {
    Entries.clear();
    for (EnumEntryNode* e : entries_) Entries.push_back(e);
}

void EnumerationNode::SetIntValue(int64_t Value, bool Verify) {
    KORV_GENAPI_OP("IEnumeration::SetIntValue");
    Writing([&] {
        CheckWritable();
        IntSet(Value, Verify);
    });
}

int64_t EnumerationNode::Current(bool ignoreCache) {
    // Callers hold the lock around this, so the access check, the read and the value kept for
    // FastGet belong together.
    CheckReadable();
    const int64_t v = IntGet(ignoreCache);
    KeepFast(v);
    return v;
}

int64_t EnumerationNode::GetIntValue(bool Verify, bool IgnoreCache) {
    int64_t v;
    if (!Verify && !IgnoreCache && FastGet(v)) return v;
    KORV_GENAPI_OP("IEnumeration::GetIntValue");
    return Locked([&] {
        const int64_t value = Current(IgnoreCache);
        // A number without an entry fails only under Verify; otherwise it is returned as it is.
        if (Verify && !ByValue(value))
            Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value " + std::to_string(value) + " matches no entry");
        return value;
    });
}

IEnumEntry* EnumerationNode::GetEntryByName(const GenICam::gcstring& Symbolic) { return BySymbolic(Symbolic.view()); }

IEnumEntry* EnumerationNode::GetEntry(int64_t IntValue) { return ByValue(IntValue); }

// The entries are fixed once loaded: a value kept for FastGet maps to its entry without the lock.
IEnumEntry* EnumerationNode::GetCurrentEntry(bool, bool IgnoreCache) {
    int64_t v;
    // The result is null when the current number matches no entry, on this path as well as on the
    // locked one.
    if (!IgnoreCache && FastGet(v)) return ByValue(v);
    KORV_GENAPI_OP("IEnumeration::GetCurrentEntry");
    return Locked([&]() -> IEnumEntry* { return ByValue(Current(IgnoreCache)); });
}

GenICam::gcstring EnumerationNode::ToString(bool, bool IgnoreCache) {
    KORV_GENAPI_OP("IValue::ToString");
    int64_t v;
    if (IgnoreCache || !FastGet(v)) v = Locked([&] { return Current(IgnoreCache); });
    EnumEntryNode* e = ByValue(v);
    // There is no text for a number without an entry, so this fails where GetCurrentEntry would
    // return null.
    if (!e) Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value " + std::to_string(v) + " matches no entry");
    return GenICam::gcstring(e->symbolic_);
}

void EnumerationNode::FromString(const GenICam::gcstring& ValueStr, bool Verify) {
    KORV_GENAPI_OP("IValue::FromString");
    // Blanks around the name are ignored here, whereas GetEntryByName looks the text up as given.
    // The search runs before Writing, so an unknown name changes nothing.
    EnumEntryNode* e = BySymbolic(Trim(ValueStr.view()));
    if (!e) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "no entry is named '" + ValueStr.str() + "'");
    Writing([&] {
        CheckWritable();
        Write(e, Verify);
    });
}

// ---- Category ----

bool CategoryNode::Own(Loader& ld, const pugi::xml_node& c) {
    if (std::string_view(c.name()) != "pFeature") return false;
    Node* f = ld.Ref(this, c, false);
    // The feature goes into two lists: features_ is what GetFeatures walks, in the order of the
    // pFeature elements, and links_ receives the same node.
    features_.push_back(f);
    links_.push_back(f);
    return true;
}

void CategoryNode::GetFeatures(value_vector& Features) {
    Features.clear();
    for (Node* f : features_) Features.push_back(dynamic_cast<IValue*>(f));
}

GenICam::gcstring CategoryNode::ToString(bool, bool) {
    KORV_GENAPI_OP("IValue::ToString");
    return Locked([&] {
        CheckReadable();
        return GenICam::gcstring();
    });
}

void CategoryNode::FromString(const GenICam::gcstring&, bool) {
    KORV_GENAPI_OP("IValue::FromString");
    Fail(KORV_ERR_GENICAM_ACCESS, "node is not writable (read-only)");
}

// ---- String ----

bool StringNode::Own(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    if (n == "Value") {
        // The text is taken unaltered and may be empty, so hasConstant_ and not the content tells
        // whether a Value was given.
        constant_ = c.child_value();
        hasConstant_ = true;
    } else if (n == "pValue") {
        value_ = ld.Ref(this, c);
        // Checking the kind at load time means that the string calls passed on to value_ later
        // need no check of their own.
        if (!value_->IsStr()) ld.Fail(this, c, "pValue '" + value_->Name() + "' is not a string node");
    } else {
        return false;
    }
    return true;
}

void StringNode::Finish(Loader& ld) {
    if (!value_ && !hasConstant_) ld.Fail(this, pugi::xml_node(), "string has no Value or pValue");
}

EAccessMode StringNode::BaseAccess() { return value_ ? value_->Access() : RW; }

std::string StringNode::StrGet(bool ignoreCache) { return value_ ? value_->StrGet(ignoreCache) : constant_; }

void StringNode::StrSet(const std::string& value, bool verify) {
    if (value_) {
        value_->StrSet(value, verify);
    } else {
        // The text is stored whole, in keeping with StrMaxLen, which sets no real limit for a
        // constant.
        constant_ = value;
        map_->Changed(this, false);
    }
}

int64_t StringNode::StrMaxLen() { return value_ ? value_->StrMaxLen() : std::numeric_limits<int64_t>::max(); }

}  // namespace Korvantis::GenApi::detail
