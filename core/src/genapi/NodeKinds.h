/*
 * Declares the concrete nodes that carry out the operand roles of Node: registers that reach a
 * port, value nodes that hold a constant or follow another node, and formulas over other nodes.
 * The face templates put a public interface on top of Node or RegisterBase, and the work itself is
 * done in the IntGet, FloatGet and StrGet family, where one node may ask another until a register
 * or a constant answers. While loading, Own takes a node's elements one at a time and Finish runs
 * after the last. Node pointers held here do not own their target; the node map does.
 */
#pragma once
// The node types of the engine.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "genapi/FormulaEngine.h"
#include "genapi/NodeBase.h"
#include "korvgenapi/IBoolean.h"
#include "korvgenapi/ICategory.h"
#include "korvgenapi/ICommand.h"
#include "korvgenapi/IEnumEntry.h"
#include "korvgenapi/IEnumeration.h"
#include "korvgenapi/IFloat.h"
#include "korvgenapi/IInteger.h"
#include "korvgenapi/IPort.h"
#include "korvgenapi/IRegister.h"
#include "korvgenapi/IString.h"

namespace Korvantis::GenApi::detail {

// ---- public faces over the engine's operand roles ----

template <class Base>
class IntegerFace : public Base, public virtual IInteger {
public:
    using Base::Base;
    // Over RegisterBase this replaces intfIRegister, so an IntReg reports itself as an integer
    // although it also implements IRegister. Code that needs the register side can ask
    // AsRegister(), which still answers.
    EInterfaceType GetInterfaceType() const override { return intfIInteger; }
    bool IsInt() const override { return true; }
    INode* GetNode() override { return this; }
    bool IsValueCacheValid() const override;
    void SetValue(int64_t Value, bool Verify = true) override;
    int64_t GetValue(bool Verify = false, bool IgnoreCache = false) override;
    int64_t GetMin() override;
    int64_t GetMax() override;
    EIncMode GetIncMode() override;
    int64_t GetInc() override;
    // Without a value of its own the node takes that of the node its plain pValue names, and so on
    // down the chain, ending in PureNumber. The this-> is needed because Base is a template
    // parameter, whose members are not looked up otherwise.
    ERepresentation GetRepresentation() override { return this->Representation(); }
    GenICam::gcstring GetUnit() override { return this->Unit(); }
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

protected:
    void CheckRange(int64_t v, bool withInc);
};

template <class Base>
class FloatFace : public Base, public virtual IFloat {
public:
    using Base::Base;
    EInterfaceType GetInterfaceType() const override { return intfIFloat; }
    bool IsFloat() const override { return true; }
    INode* GetNode() override { return this; }
    bool IsValueCacheValid() const override;
    void SetValue(double Value, bool Verify = true) override;
    double GetValue(bool Verify = false, bool IgnoreCache = false) override;
    double GetMin() override;
    double GetMax() override;
    bool HasInc() override;
    EIncMode GetIncMode() override;
    double GetInc() override;
    ERepresentation GetRepresentation() override { return this->Representation(); }
    GenICam::gcstring GetUnit() override { return this->Unit(); }
    // Notation and precision are the node's own: unlike Representation and Unit they do not fall
    // back to the pValue node. Unset, they are fnAutomatic and 6.
    EDisplayNotation GetDisplayNotation() override { return this->notation_; }
    int64_t GetDisplayPrecision() override { return this->precision_; }
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    // Float nodes with an increment.
    virtual bool FloatHasInc() { return false; }
    // 0.0 is the answer of a node without an increment, so FloatHasInc() must be asked before the
    // result is used as a step or a divisor.
    virtual double FloatInc() { return 0.0; }

protected:
    void CheckRange(double v, bool withInc);
};

template <class Base>
class StringFace : public Base, public virtual IString {
public:
    using Base::Base;
    EInterfaceType GetInterfaceType() const override { return intfIString; }
    bool IsStr() const override { return true; }
    INode* GetNode() override { return this; }
    bool IsValueCacheValid() const override;
    void SetValue(const GenICam::gcstring& Value, bool Verify = true) override;
    GenICam::gcstring GetValue(bool Verify = false, bool IgnoreCache = false) override;
    int64_t GetMaxLength() override;
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
};

// ---- ports and registers ----

// The device's port, or with a ChunkID (EventID) the port of that chunk (event): it reads
// the data a chunk adapter attached (an event adapter delivered), unless connected.
class PortNode final : public Node, public virtual IPort {
public:
    using Node::Node;
    EInterfaceType GetInterfaceType() const override { return intfIPort; }
    void Read(void* pBuffer, int64_t Address, int64_t Length) override;
    void Write(const void* pBuffer, int64_t Address, int64_t Length) override;
    void DoRead(void* buffer, int64_t address, int64_t length);
    void DoWrite(const void* buffer, int64_t address, int64_t length);
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    // Stores the pointer without copying, so the caller's bytes must outlive the binding, up to
    // Detach() or the next Bind(). attached_ is kept apart from data_ because an empty chunk is
    // still attached: Bind(nullptr, 0) sets it. Nothing here invalidates the nodes that read
    // through the port; values they have cached stay until the caller sees to that.
    void Bind(const uint8_t* data, int64_t length) noexcept {
        data_ = data;
        length_ = length;
        attached_ = true;
    }
    // For bytes that do not outlive the call: copies them into kept_ and binds the copy. The copy
    // must come first, since assign() may move the buffer and Bind() takes its address. data must
    // not point into kept_ itself, and length must not be negative.
    void Keep(const uint8_t* data, int64_t length) {
        kept_.assign(data, data + length);
        Bind(kept_.data(), length);
    }
    // Ends the binding only. A connected target_ is left alone, and kept_ keeps its bytes, so the
    // next Keep() can reuse the allocation.
    void Detach() noexcept {
        data_ = nullptr;
        length_ = 0;
        attached_ = false;
    }
    // Not owned: whoever connects a port keeps it alive for as long as it is set here.
    IPort* target_ = nullptr;
    enum Kind { Device, Chunk, Event } kind_ = Device;
    uint64_t dataId_ = 0;  // the ChunkID or EventID
    bool attached_ = false;

protected:
    EAccessMode BaseAccess() override;

private:
    // Meant for chunk and event ports: any kind other than Chunk yields "event", a Device port
    // included.
    const char* KindText() const noexcept { return kind_ == Chunk ? "chunk" : "event"; }
    const uint8_t* data_ = nullptr;
    int64_t length_ = 0;
    std::vector<uint8_t> kept_;  // an event's bytes
};

// Everything read from and written to a port at an address: Register, IntReg,
// MaskedIntReg, FloatReg, StringReg, StructEntry.
class RegisterBase : public Node, public virtual IRegister {
public:
    RegisterBase* AsRegister() noexcept override { return this; }
    using Node::Node;
    EInterfaceType GetInterfaceType() const override { return intfIRegister; }
    INode* GetNode() override { return this; }
    bool IsValueCacheValid() const override;
    // IRegister
    void Set(const uint8_t* pBuffer, int64_t Length, bool Verify = true) override;
    void Get(uint8_t* pBuffer, int64_t Length, bool Verify = false, bool IgnoreCache = false) override;
    int64_t GetLength() override;
    int64_t GetAddress() override;
    void SetReference(INode* pReference) override;
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;
    // A NoCache register counts as volatile, which makes KeepFast() return early, so FastGet()
    // cannot answer with an old value and each read takes the locked path. The other caching modes
    // leave the fast path open.
    bool Volatile() const override { return caching_ == NoCache; }
    bool ValueCacheValid() const override;
    ECachingMode GetCachingMode() const override { return caching_; }

    int64_t Address();
    int64_t Length();
    // The register's bytes, from the cache when it holds them.
    const uint8_t* ReadRaw(bool ignoreCache);
    // Writes the whole register and marks the change.
    void WriteRaw(const uint8_t* data);
    // A constant address and length (no pointer parts), for overlap detection.
    bool FixedPlace(int64_t& address, int64_t& length) const;
    PortNode* port_ = nullptr;
    IPort* reference_ = nullptr;
    bool littleEndian_ = true;

protected:
    EAccessMode BaseAccess() override;
    // Called from Invalidate() under the map's lock. Only the flag is cleared; cache_ keeps its
    // stale bytes and its allocation, so cache_ may be used only after a look at cacheValid_.
    void DropCache() noexcept override { cacheValid_ = false; }
    void PortRead(void* buffer, int64_t address, int64_t length);
    void PortWrite(const void* buffer, int64_t address, int64_t length);
    // Smallest and largest register length the type allows.
    virtual int64_t MinLength() const { return 1; }
    // 64 << 20 is 67108864 bytes, or 64 MiB. It bounds the buffer that a wrong length in a
    // description or a length node could ask for.
    virtual int64_t MaxLength() const { return int64_t(64) << 20; }

    // One term of the address; in GenApi the terms add up. A pIndex term counts as index times
    // offset: a constant 0x1000 together with an index of 3 and an offset of 4 gives 0x100C. A
    // term with a node makes the address depend on a value that can change at run time, so it has
    // no fixed place.
    struct AddressPart {
        int64_t constant = 0;
        Node* node = nullptr;    // pAddress or an inline IntSwissKnife
        Node* index = nullptr;   // pIndex
        int64_t offset = 0;      // Offset of pIndex
        Node* pOffset = nullptr;
    };
    std::vector<AddressPart> address_;
    // When it comes from a node the length may differ from one read to the next, so a size worked
    // out while loading holds only for a constant.
    IntOperand length_;
    EAccessMode xmlAccess_ = RO;  // the schema's default
    ECachingMode caching_ = WriteThrough;
    std::vector<uint8_t> cache_;
    bool cacheValid_ = false;
};

class RegisterNode final : public RegisterBase {
public:
    using RegisterBase::RegisterBase;

protected:
    // A plain register may be empty, where the base asks for at least one byte.
    int64_t MinLength() const override { return 0; }
};

// IntReg, and with a bit range MaskedIntReg and StructEntry.
class IntRegNode final : public IntegerFace<RegisterBase> {
public:
    using IntegerFace<RegisterBase>::IntegerFace;
    int64_t IntGet(bool ignoreCache) override;
    void IntSet(int64_t value, bool verify) override;
    int64_t IntMin() override;
    int64_t IntMax() override;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;
    // Tells a bit field from a plain IntReg, as one class serves both. It starts false, and lsb_,
    // msb_ and bit_ have a meaning only with it.
    bool masked_ = false;

protected:
    // The value travels as an int64_t, so a longer register could not be represented.
    int64_t MaxLength() const override { return 8; }

private:
    int Width();
    bool signed_ = false;
    // The positions as given in the description; -1 means the element was absent, since 0 is a
    // valid bit number.
    int64_t lsb_ = -1, msb_ = -1, bit_ = -1;
    // For a field in bits 4 to 7, shift_ is 4 and width_ is 4, so a register holding 0xA5 has the
    // field value 0xA, or -6 when the field is signed.
    int shift_ = 0, width_ = 0;  // numeric bit position and width of a masked value
};

class FloatRegNode final : public FloatFace<RegisterBase> {
public:
    using FloatFace<RegisterBase>::FloatFace;
    double FloatGet(bool ignoreCache) override;
    void FloatSet(double value, bool verify) override;
    double FloatMin() override;
    double FloatMax() override;
    int64_t IntGet(bool ignoreCache) override;
    void Finish(Loader& ld) override;

protected:
    // The two limits are the sizes of a single and a double precision number. A range by itself
    // does not rule out 5, 6 or 7 bytes.
    int64_t MinLength() const override { return 4; }
    int64_t MaxLength() const override { return 8; }
};

class StringRegNode final : public StringFace<RegisterBase> {
public:
    using StringFace<RegisterBase>::StringFace;
    std::string StrGet(bool ignoreCache) override;
    void StrSet(const std::string& value, bool verify) override;
    // The limit is the register's length in bytes. It is asked for on each call and not stored,
    // because that length may come from a node.
    int64_t StrMaxLen() override { return Length(); }

protected:
    int64_t MinLength() const override { return 0; }  // an empty text
};

// ---- value nodes ----

// Value, pValue or pIndex with ValueIndexed / pValueIndexed and a default.
struct ValueSource {
    // Selects which fields count: Constant uses ivalue or dvalue, Pointer uses node, and Indexed
    // uses index with entries and fallback. None means that no source has been given.
    enum Kind { None, Constant, Pointer, Indexed } kind = None;
    Node* node = nullptr;
    Node* index = nullptr;
    // An entry with a node takes its value from that node; with a null node it is a constant, held
    // as ivalue for integer nodes and dvalue for float nodes.
    struct Entry {
        int64_t index;
        Node* node;
        int64_t ivalue;
        double dvalue;
    };
    std::vector<Entry> entries;
    Entry fallback{0, nullptr, 0, 0.0};
    // Needed because a default of 0 looks just like the untouched fallback. With entries for 1 and
    // 2 and a default of 99, index 5 yields 99; without a default there is no value for it.
    bool hasFallback = false;
    int64_t ivalue = 0;
    double dvalue = 0.0;
    // These receive what is written to the node and take no part in reading it. A copy may lead
    // back to the node that writes it, which is the case the Copies bit of Reentry stands for.
    std::vector<Node*> copies;  // pValueCopy
};

class IntegerNode final : public IntegerFace<Node> {
public:
    using IntegerFace<Node>::IntegerFace;
    int64_t IntGet(bool ignoreCache) override;
    void IntSet(int64_t value, bool verify) override;
    int64_t IntMin() override;
    int64_t IntMax() override;
    int64_t IntInc() override;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;

protected:
    EAccessMode BaseAccess() override;
    // Only a plain pointer lends its Representation and Unit. An indexed source has no single node
    // to borrow from, so without a unit of its own such a node reports an empty one.
    const Node* ValueNode() const noexcept override { return src_.kind == ValueSource::Pointer ? src_.node : nullptr; }

private:
    ValueSource::Entry* Selected(bool ignoreCache);
    ValueSource src_;
    // A limit that was not given has present == false; its value of 0 is then no limit at all.
    IntOperand min_, max_, inc_;
};

class FloatNode final : public FloatFace<Node> {
public:
    using FloatFace<Node>::FloatFace;
    double FloatGet(bool ignoreCache) override;
    void FloatSet(double value, bool verify) override;
    double FloatMin() override;
    double FloatMax() override;
    // Answers from the presence of the element alone, so asking whether there is an increment does
    // not read the node that supplies it.
    bool FloatHasInc() override { return inc_.present; }
    double FloatInc() override;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;

protected:
    EAccessMode BaseAccess() override;
    const Node* ValueNode() const noexcept override { return src_.kind == ValueSource::Pointer ? src_.node : nullptr; }

private:
    ValueSource::Entry* Selected(bool ignoreCache);
    ValueSource src_;
    FloatOperand min_, max_, inc_;
};

// Variables, constants and expressions of SwissKnife and Converter formulas.
class FormulaVariables {
public:
    // The steps have an order: Own() collects the names, CompileExpressions() needs all of them
    // because an expression may use a variable declared after it, and a Fill call must precede
    // each evaluation of a formula that uses the slots.
    bool Own(Loader& ld, Node* self, const pugi::xml_node& child);
    // Slot of a name used in a formula ("X", "X.Max"), -1 when unknown.
    int Resolve(std::string_view name);
    // Compiles the Expression elements once the variables are known.
    void CompileExpressions(Loader& ld, Node* self);
    // Reserves a slot that has no source of its own. The Fill calls have nothing to read for it,
    // so the owner supplies its number for each evaluation.
    int AddSpecial(const std::string& name);  // TO, FROM
    void FillInt(bool ignoreCache, const std::string& owner);
    void FillFloat(bool ignoreCache, const std::string& owner);
    // Some expression writes a number that is no integer.
    bool Fractional() const;
    // Every variable node can be read now (a formula over one that cannot is not available).
    bool Readable() const;
    // Both arrays are indexed by the slot number that Resolve() returns; integer evaluation uses
    // this one and floating-point evaluation uses dslots. They are members and not locals, so two
    // evaluations of one node must not overlap, which is why the map's lock has to be held.
    std::vector<int64_t> islots;
    std::vector<double> dslots;

private:
    enum Prop { Value, Min, Max, Inc };
    struct Var {
        std::string name;
        Node* node;
    };
    // One input of a formula. "X" and "X.Max" take two slots with the same node, one with prop
    // Value and one with prop Max. With a null node, expression >= 0 points into expressions_, and
    // -1 leaves a constant or a special.
    struct Slot {
        Node* node = nullptr;  // null: a constant, an expression or a special
        Prop prop = Value;
        int64_t ivalue = 0;
        double dvalue = 0.0;
        int expression = -1;
    };
    std::vector<Var> vars_;
    std::vector<std::pair<std::string, std::string>> constants_;
    std::vector<std::pair<std::string, std::string>> expressionTexts_;
    std::vector<std::pair<std::string, int>> names_;  // resolved name -> slot
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<Formula>> expressions_;
};

template <class Base>
class SwissKnifeT : public Base {
public:
    using Base::Base;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;
    int64_t IntGet(bool ignoreCache) override;
    double FloatGet(bool ignoreCache) override;
    void IntSet(int64_t, bool) override;
    void FloatSet(double, bool) override;
    double FloatMin() override;
    double FloatMax() override;
    // Starts false for both aliases: the choice of Base does not set it, so integer nodes need it
    // switched on before the formula is compiled.
    bool intMode_ = false;

protected:
    // A formula cannot be written, so RO is the best it offers, and one unreadable variable turns
    // that into NA. Node keeps the resulting mode until Invalidate(), so a change in a variable's
    // access shows only once this node is invalidated as its dependent.
    EAccessMode BaseAccess() override { return vars_.Readable() ? RO : NA; }

private:
    FormulaVariables vars_;
    std::string formulaText_;
    std::unique_ptr<Formula> formula_;
    bool hasFormula_ = false;
    // With X = 4 and the formula X * 0.5, doubles give 2, while int64_t slots have no way to hold
    // the 0.5.
    bool floatEval_ = false;  // an integer formula that writes fractional numbers
};
using SwissKnifeNode = SwissKnifeT<FloatFace<Node>>;
using IntSwissKnifeNode = SwissKnifeT<IntegerFace<Node>>;

// Stands between the user's value, FROM, and the raw value of the pValue node, TO. With FormulaTo
// FROM * 10 and FormulaFrom TO / 10, a raw 250 reads as 25 and writing 25 sends 250. ValueNode()
// is not overridden, as the raw node's unit would be wrong for the converted number.
template <class Base>
class ConverterT : public Base {
public:
    using Base::Base;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;
    int64_t IntGet(bool ignoreCache) override;
    double FloatGet(bool ignoreCache) override;
    void IntSet(int64_t value, bool verify) override;
    void FloatSet(double value, bool verify) override;
    int64_t IntMin() override;
    int64_t IntMax() override;
    double FloatMin() override;
    double FloatMax() override;
    bool intMode_ = false;

protected:
    EAccessMode BaseAccess() override;

private:
    double From(double raw, bool ignoreCache);
    int64_t FromInt(int64_t raw, bool ignoreCache);
    // Yields both ends together because a falling formula swaps them: with FormulaFrom 100 - TO, a
    // raw range of 0 to 80 converts to 100 and 20, so the lower limit, 20, comes from the upper
    // raw end.
    void Limits(double& lo, double& hi);
    void IntLimits(int64_t& lo, int64_t& hi);
    int64_t SaturatedFrom(int64_t raw);
    // Shared by both formulas, so they also share its slot arrays; a conversion in one direction
    // overwrites the inputs left by the other.
    FormulaVariables vars_;
    std::string toText_, fromText_;
    std::unique_ptr<Formula> to_, from_;
    // -1 until AddSpecial() has handed out the slot, and not usable as an index before that.
    int toSlot_ = -1, fromSlot_ = -1;
    Node* value_ = nullptr;
    bool floatEval_ = false;  // an integer converter whose formulas write fractional numbers
};
using ConverterNode = ConverterT<FloatFace<Node>>;
using IntConverterNode = ConverterT<IntegerFace<Node>>;

class BooleanNode final : public Node, public virtual IBoolean {
public:
    using Node::Node;
    EInterfaceType GetInterfaceType() const override { return intfIBoolean; }
    INode* GetNode() override { return this; }
    bool IsInt() const override { return true; }
    bool IsValueCacheValid() const override;
    void SetValue(bool Value, bool Verify = true) override;
    bool GetValue(bool Verify = false, bool IgnoreCache = false) override;
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    // As an operand a boolean is 1 or 0, not its on_ or off_ number: with on_ set to 5, a true
    // value still enters a formula as 1.
    int64_t IntGet(bool ignoreCache) override { return Get(ignoreCache) ? 1 : 0; }
    // Any nonzero number means true, so 7 has the same effect as 1.
    void IntSet(int64_t value, bool verify) override { Put(value != 0, verify); }
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;

protected:
    EAccessMode BaseAccess() override;

private:
    bool Get(bool ignoreCache);
    void Put(bool value, bool verify);
    Node* value_ = nullptr;
    bool constant_ = false;
    bool hasConstant_ = false;
    // The numbers that stand for true and false in the node behind value_, used when the
    // description gives none.
    int64_t on_ = 1, off_ = 0;
};

class CommandNode final : public Node, public virtual ICommand {
public:
    using Node::Node;
    EInterfaceType GetInterfaceType() const override { return intfICommand; }
    INode* GetNode() override { return this; }
    // A command has no lasting value to cache: what its node reads changes as the device works
    // through it.
    bool IsValueCacheValid() const override { return false; }
    void Execute(bool Verify = true) override;
    bool IsDone(bool Verify = true) override;
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;

protected:
    EAccessMode BaseAccess() override;

private:
    bool Done();
    Node* value_ = nullptr;
    int64_t constant_ = 0;
    bool hasConstant_ = false;
    // By GenApi's rule a command is still running while its node reads back this value. With a
    // CommandValue of 1, a register that has gone back to 0 means done.
    IntOperand command_;
};

// The entry and its enumeration point at each other; a pointer needs only this declaration.
class EnumerationNode;

class EnumEntryNode final : public Node, public virtual IEnumEntry {
public:
    using Node::Node;
    EInterfaceType GetInterfaceType() const override { return intfIEnumEntry; }
    INode* GetNode() override { return this; }
    bool IsInt() const override { return true; }
    bool IsValueCacheValid() const override { return true; }
    // Returned without the map's lock, as are the symbolic and numeric values, so these fields
    // must not change once the loaded map is in use.
    int64_t GetValue() override { return value_; }
    GenICam::gcstring GetSymbolic() const override { return symbolic_; }
    double GetNumericValue() override { return numeric_; }
    bool IsSelfClearing() override { return selfClearing_; }
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    int64_t IntGet(bool) override { return value_; }
    // May differ from IntGet(): an entry with value_ 2 and numeric_ 2.5 gives 2 as an integer and
    // 2.5 as a float, where the base class would have given 2.0.
    double FloatGet(bool) override { return numeric_; }
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;

    EnumerationNode* enum_ = nullptr;
    int64_t value_ = 0;
    double numeric_ = 0.0;
    bool hasNumeric_ = false;
    // Records that the element was seen, which value_ cannot show because 0 is a legal entry
    // value.
    bool hasValue_ = false;
    std::string symbolic_;
    bool selfClearing_ = false;

protected:
    // Only the starting point: the entry's own predicates and an imposed mode can still take it
    // away.
    EAccessMode BaseAccess() override { return RO; }
};

class EnumerationNode final : public Node, public virtual IEnumeration {
public:
    using Node::Node;
    EInterfaceType GetInterfaceType() const override { return intfIEnumeration; }
    INode* GetNode() override { return this; }
    bool IsInt() const override { return true; }
    bool IsValueCacheValid() const override;
    void GetSymbolics(GenICam::gcstring_vector& Symbolics) override;
    void GetEntries(node_vector& Entries) override;
    // Index is a position in entries_, not the integer value: position 0 may well hold the value
    // 5. A position past the end gives nullptr. No lock is taken, so the list must be complete
    // before the map is shared.
    INode* GetEntryByIndex(uint64_t Index) override { return Index < entries_.size() ? entries_[Index] : nullptr; }
    void SetIntValue(int64_t Value, bool Verify = true) override;
    int64_t GetIntValue(bool Verify = false, bool IgnoreCache = false) override;
    IEnumEntry* GetEntryByName(const GenICam::gcstring& Symbolic) override;
    IEnumEntry* GetEntry(int64_t IntValue) override;
    IEnumEntry* GetCurrentEntry(bool Verify = false, bool IgnoreCache = false) override;
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    int64_t IntGet(bool ignoreCache) override;
    void IntSet(int64_t value, bool verify) override;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;

    std::vector<EnumEntryNode*> entries_;

protected:
    EAccessMode BaseAccess() override;

private:
    EnumEntryNode* ByValue(int64_t v) const;
    EnumEntryNode* BySymbolic(std::string_view s) const;
    void Write(EnumEntryNode* entry, bool verify);
    // A readable node's value, kept for FastGet; under the lock.
    int64_t Current(bool ignoreCache);
    Node* value_ = nullptr;
    int64_t constant_ = 0;
    bool hasConstant_ = false;
    // The keys are views that own no text, so the strings behind them must neither change nor move
    // while this map is in use. It holds one entry per name, as byValue_ holds one per number.
    std::unordered_map<std::string_view, EnumEntryNode*> bySymbolic_;
    std::unordered_map<int64_t, EnumEntryNode*> byValue_;
};

class CategoryNode final : public Node, public virtual ICategory {
public:
    using Node::Node;
    EInterfaceType GetInterfaceType() const override { return intfICategory; }
    INode* GetNode() override { return this; }
    // The feature list comes from the description and not from the device, so there is nothing to
    // read again.
    bool IsValueCacheValid() const override { return true; }
    void GetFeatures(value_vector& Features) override;
    GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    std::vector<Node*> features_;

protected:
    EAccessMode BaseAccess() override { return RO; }
};

class StringNode final : public StringFace<Node> {
public:
    using StringFace<Node>::StringFace;
    std::string StrGet(bool ignoreCache) override;
    void StrSet(const std::string& value, bool verify) override;
    int64_t StrMaxLen() override;
    bool Own(Loader& ld, const pugi::xml_node& child) override;
    void Finish(Loader& ld) override;

protected:
    EAccessMode BaseAccess() override;

private:
    Node* value_ = nullptr;
    std::string constant_;
    // Tells a constant that was given as empty text from one that was not given.
    bool hasConstant_ = false;
};

}  // namespace Korvantis::GenApi::detail
