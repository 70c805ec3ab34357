// Every export against a null handle, a handle of a wrong kind, and a null pointer argument:
// the code and text of the check that refuses it, in the order of the checks, and nothing
// written to the caller.
#include <cstring>
#include <functional>

#include "NodeMapFixture.h"

using namespace nodes_test;

namespace {

// What the calls below write to; compared before and after a refused call.
struct Scratch {
    // One field for each type of result, shared by all rows of the table. Keeping them in a single
    // struct lets one memcmp show whether a call wrote to any of them.
    int64_t i64;
    double f64;
    size_t size;
    bool8_t flag;
    korvNodeHandle node;
    korvNodeCallbackHandle callback;
    korvAccessMode accessMode;
    korvNameSpace nameSpace;
    korvVisibility visibility;
    korvCachingMode caching;
    korvNodeType type;
    korvRepresentation representation;
    // String getters receive this buffer together with textLen; when a row passes a null pointer
    // it is the length that is null, while the buffer stays valid.
    char text[32];
    size_t textLen;
    uint8_t bytes[16];
};
// Has to be a global: the calls in the table are lambdas converted to plain function pointers,
// which cannot capture anything.
Scratch s;

// A valid callback that does nothing, so a refused registration can only be due to the handle or
// the out pointer.
void OnNode(korvNodeHandle) {}

struct ExportCase {
    const char* name;
    int32_t kind;     // the kind the export expects of its first handle
    bool hasPointer;  // a pointer argument checked before the kind
    // Calls the export with the given handle and otherwise valid arguments. With nullPointer set,
    // the one argument marked by hasPointer becomes null instead; rows without such an argument
    // ignore it.
    _korvError (*call)(void* handle, bool nullPointer);
};

// `args` is a whole argument list in its parentheses, placed directly behind the function name to
// form the call. The lists refer to the lambda's parameters, so the names h and n are part of how
// rows are written: h is the handle and n asks for the null pointer. The cast to void keeps rows
// that do not use n free of warnings.
#define ROW(fn, kind, hasPointer, args) \
    ExportCase { #fn, kind, hasPointer, [](void* h, bool n) -> _korvError { (void)n; return fn args; } }

using namespace korvc;

// To cover another export, add a row with the kind it takes and whether a pointer is checked
// before that kind. The register reads and writes carry false although they take a buffer, and
// always pass a valid one.
const ExportCase kCases[] = {
    ROW(korvNodeMapGetNode, KIND_NODEMAP, true, (h, "Width", n ? nullptr : &s.node)),
    ROW(korvNodeMapGetNumNodes, KIND_NODEMAP, true, (h, n ? nullptr : &s.size)),
    ROW(korvNodeMapGetNodeByIndex, KIND_NODEMAP, true, (h, 0, n ? nullptr : &s.node)),
    ROW(korvNodeMapPoll, KIND_NODEMAP, false, (h, 1000)),

    ROW(korvNodeIsImplemented, KIND_NODE, true, (h, n ? nullptr : &s.flag)),
    ROW(korvNodeIsAvailable, KIND_NODE, true, (h, n ? nullptr : &s.flag)),
    ROW(korvNodeIsReadable, KIND_NODE, true, (h, n ? nullptr : &s.flag)),
    ROW(korvNodeIsWritable, KIND_NODE, true, (h, n ? nullptr : &s.flag)),
    ROW(korvNodeGetAccessMode, KIND_NODE, true, (h, n ? nullptr : &s.accessMode)),
    ROW(korvNodeGetName, KIND_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),
    ROW(korvNodeGetNameSpace, KIND_NODE, true, (h, n ? nullptr : &s.nameSpace)),
    ROW(korvNodeGetVisibility, KIND_NODE, true, (h, n ? nullptr : &s.visibility)),
    ROW(korvNodeInvalidateNode, KIND_NODE, false, (h)),
    ROW(korvNodeGetCachingMode, KIND_NODE, true, (h, n ? nullptr : &s.caching)),
    ROW(korvNodeGetToolTip, KIND_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),
    ROW(korvNodeGetDescription, KIND_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),
    ROW(korvNodeGetDisplayName, KIND_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),
    ROW(korvNodeGetType, KIND_NODE, true, (h, n ? nullptr : &s.type)),
    ROW(korvNodeGetPollingTime, KIND_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvNodeGetImposedAccessMode, KIND_NODE, false, (h, KORV_ACCESS_MODE_RO)),
    ROW(korvNodeGetImposedVisibility, KIND_NODE, false, (h, KORV_VISIBILITY_GURU)),
    ROW(korvNodeToString, KIND_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),
    ROW(korvNodeToStringEx, KIND_NODE, true, (h, 1, s.text, n ? nullptr : &s.textLen)),
    ROW(korvNodeFromString, KIND_NODE, true, (h, n ? nullptr : "1")),
    ROW(korvNodeFromStringEx, KIND_NODE, true, (h, 1, n ? nullptr : "1")),
    ROW(korvNodeRegisterCallback, KIND_NODE, true, (h, OnNode, n ? nullptr : &s.callback)),

    ROW(korvStringSetValue, KIND_STRING_NODE, true, (h, n ? nullptr : "x")),
    ROW(korvStringSetValueEx, KIND_STRING_NODE, true, (h, 0, n ? nullptr : "x")),
    ROW(korvStringGetValue, KIND_STRING_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),
    ROW(korvStringGetValueEx, KIND_STRING_NODE, true, (h, 0, s.text, n ? nullptr : &s.textLen)),
    ROW(korvStringGetMaxLength, KIND_STRING_NODE, true, (h, n ? nullptr : &s.i64)),

    ROW(korvIntegerSetValue, KIND_INTEGER_NODE, false, (h, 64)),
    ROW(korvIntegerSetValueEx, KIND_INTEGER_NODE, false, (h, 1, 64)),
    ROW(korvIntegerGetValue, KIND_INTEGER_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvIntegerGetValueEx, KIND_INTEGER_NODE, true, (h, 1, n ? nullptr : &s.i64)),
    ROW(korvIntegerGetMin, KIND_INTEGER_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvIntegerGetMax, KIND_INTEGER_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvIntegerGetInc, KIND_INTEGER_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvIntegerGetRepresentation, KIND_INTEGER_NODE, true, (h, n ? nullptr : &s.representation)),

    ROW(korvFloatSetValue, KIND_FLOAT_NODE, false, (h, 100.0)),
    ROW(korvFloatSetValueEx, KIND_FLOAT_NODE, false, (h, 1, 100.0)),
    ROW(korvFloatGetValue, KIND_FLOAT_NODE, true, (h, n ? nullptr : &s.f64)),
    ROW(korvFloatGetValueEx, KIND_FLOAT_NODE, true, (h, 1, n ? nullptr : &s.f64)),
    ROW(korvFloatGetMin, KIND_FLOAT_NODE, true, (h, n ? nullptr : &s.f64)),
    ROW(korvFloatGetMax, KIND_FLOAT_NODE, true, (h, n ? nullptr : &s.f64)),
    ROW(korvFloatGetRepresentation, KIND_FLOAT_NODE, true, (h, n ? nullptr : &s.representation)),
    ROW(korvFloatGetUnit, KIND_FLOAT_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),

    ROW(korvBooleanSetValue, KIND_BOOLEAN_NODE, false, (h, 1)),
    ROW(korvBooleanGetValue, KIND_BOOLEAN_NODE, true, (h, n ? nullptr : &s.flag)),
    ROW(korvCommandExecute, KIND_COMMAND_NODE, false, (h)),
    ROW(korvCommandIsDone, KIND_COMMAND_NODE, true, (h, n ? nullptr : &s.flag)),

    ROW(korvEnumerationGetNumEntries, KIND_ENUMERATION_NODE, true, (h, n ? nullptr : &s.size)),
    ROW(korvEnumerationGetEntryByIndex, KIND_ENUMERATION_NODE, true, (h, 0, n ? nullptr : &s.node)),
    ROW(korvEnumerationGetEntryByName, KIND_ENUMERATION_NODE, true, (h, "Mono8", n ? nullptr : &s.node)),
    ROW(korvEnumerationGetCurrentEntry, KIND_ENUMERATION_NODE, true, (h, n ? nullptr : &s.node)),
    ROW(korvEnumerationSetIntValue, KIND_ENUMERATION_NODE, false, (h, kMono8)),
    ROW(korvEnumerationEntryGetIntValue, KIND_ENUM_ENTRY_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvEnumerationEntryGetSymbolic, KIND_ENUM_ENTRY_NODE, true, (h, s.text, n ? nullptr : &s.textLen)),
    ROW(korvCategoryGetNumFeatures, KIND_CATEGORY_NODE, true, (h, n ? nullptr : &s.size)),
    ROW(korvCategoryGetFeatureByIndex, KIND_CATEGORY_NODE, true, (h, 0, n ? nullptr : &s.node)),

    ROW(korvRegisterGet, KIND_REGISTER_NODE, false, (h, s.bytes, 16)),
    ROW(korvRegisterGetEx, KIND_REGISTER_NODE, false, (h, 1, 1, s.bytes, 16)),
    ROW(korvRegisterGetAddress, KIND_REGISTER_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvRegisterGetLength, KIND_REGISTER_NODE, true, (h, n ? nullptr : &s.i64)),
    ROW(korvRegisterSet, KIND_REGISTER_NODE, false, (h, s.bytes, 16)),
    ROW(korvRegisterSetEx, KIND_REGISTER_NODE, false, (h, s.bytes, 16, 1)),
};

class BadInput : public NodeMapTest {
protected:
    // A handle of a kind the export does not take: a node for the node-map functions, the
    // node map for the generic node functions, and a node of another type for the typed ones.
    void* WrongHandleFor(int32_t kind) {
        // Each handle returned here is a live one, so the kind is all that can be wrong with it.
        if (kind == KIND_NODEMAP) return Node("Width");
        if (kind == KIND_NODE) return hMap_;
        // Width is itself an integer node, so the integer functions need a different node to
        // refuse.
        return kind == KIND_INTEGER_NODE ? Node("ExposureTime") : Node("Width");
    }

    // Runs the call and checks it failed with that code and wrote nothing.
    void ExpectRefused(const ExportCase& c, void* handle, bool nullPointer, _korvError code,
                       const std::string& message) {
        // Fills the struct with a pattern instead of zeros, so that a function clearing its result
        // before it fails is noticed as well.
        std::memset(&s, 0x5A, sizeof s);
        // Gives the string getters the true size of the buffer, so a length that is too small
        // cannot be the reason for the refusal. It is set before the copy is taken and so belongs
        // to the expected state.
        s.textLen = sizeof s.text;
        Scratch before;
        // Copies the raw bytes, because the comparison below also covers the padding between
        // fields, which an ordinary struct assignment need not preserve.
        std::memcpy(&before, &s, sizeof s);
        const size_t children = NumChildren(hMap_);
        EXPECT_EQ(c.call(handle, nullPointer), code) << c.name;
        EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << c.name << " wrote to the caller";
        // A refused call must not leave a new child on the node map either.
        EXPECT_EQ(NumChildren(hMap_), children) << c.name;
        // The code alone is not enough: a null handle and a handle of a wrong kind both give
        // KORV_ERR_INVALID_HANDLE, and only the text tells which check refused.
        EXPECT_EQ(LastMessage(), message) << c.name;
    }
};

// Builds the full text expected for a handle of a wrong kind. Both parameters have the same type,
// so swapping them compiles; the expected kind comes first.
std::string Mismatch(int32_t expected, int32_t received) {
    return std::string("Korvantis Exception: Incorrect handle exception thrown. Expected: ") +
           GetHandleKindName(expected) + "; Received: " + GetHandleKindName(received) + ".";
}

TEST_F(BadInput, EveryExportChecksItsHandleAndPointers) {
    for (const ExportCase& c : kCases) {
        // A null handle is tested first, even with a null pointer.
        ExpectRefused(c, nullptr, false, KORV_ERR_INVALID_HANDLE, "Handle is NULL");
        // Here both arguments are bad, and the handle's error must win. For rows without a pointer
        // argument this simply repeats the call above.
        ExpectRefused(c, nullptr, true, KORV_ERR_INVALID_HANDLE, "Handle is NULL");
        void* wrong = WrongHandleFor(c.kind);
        // The pointer is valid this time, which leaves the kind as the only reason to refuse.
        ExpectRefused(c, wrong, false, KORV_ERR_INVALID_HANDLE, Mismatch(c.kind, KindOf(wrong)));
        // Generic node functions report one value here, node-map and typed functions the other. It
        // belongs to the latest error, so it must be read before the next refused call.
        EXPECT_EQ(LastLine(), c.kind == KIND_NODE ? 227 : 247) << c.name;
        // The pointer is tested before the kind.
        if (c.hasPointer) ExpectRefused(c, wrong, true, KORV_ERR_INVALID_PARAMETER, "Parameter is NULL");
    }
}

// The unavailable node has a kind of its own that matches none of the typed functions, so each of
// them must name that kind as the one received.
TEST_F(BadInput, TypedFunctionsRefuseTheUnavailableNode) {
    korvNodeHandle unavailable = Unavailable();
    for (const ExportCase& c : kCases) {
        // Generic node and node-map rows are passed over, so this test says nothing about how they
        // treat such a handle.
        if (c.kind == KIND_NODE || c.kind == KIND_NODEMAP) continue;
        ExpectRefused(c, unavailable, false, KORV_ERR_INVALID_HANDLE, Mismatch(c.kind, KIND_UNAVAILABLE_NODE));
    }
}

TEST_F(BadInput, SecondHandlesAreCheckedToo) {
    korvNodeHandle width = Node("Width");
    // Set to a marker that is neither 0 nor 1 and checked after the refused calls, to show that
    // none of them wrote a result.
    bool8_t equal = 0x5A;
    // Both handles of the identity test come before its out pointer.
    EXPECT_EQ(korvNodeIsEqual(width, nullptr, nullptr), KORV_ERR_INVALID_HANDLE);
    // Both handles are good here, so the null out pointer is finally what gets refused.
    EXPECT_EQ(korvNodeIsEqual(width, width, nullptr), KORV_ERR_INVALID_PARAMETER);
    // The node map is passed once as the first handle and once as the second, since each needs its
    // own check of the kind. The message read afterwards belongs to the second call.
    EXPECT_EQ(korvNodeIsEqual(hMap_, width, &equal), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(korvNodeIsEqual(width, hMap_, &equal), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), Mismatch(KIND_NODE, KIND_NODEMAP));
    EXPECT_EQ(equal, 0x5A);

    EXPECT_EQ(korvNodeDeregisterCallback(nullptr, nullptr), KORV_ERR_INVALID_HANDLE);
    // The first handle has a wrong kind and the second is null, yet the code is the one for a null
    // parameter: the second is tested for null before the kind of the first is looked at.
    EXPECT_EQ(korvNodeDeregisterCallback(hMap_, nullptr), KORV_ERR_INVALID_PARAMETER);
    korvNodeCallbackHandle callback = nullptr;
    // A real registration is needed so that in the next two calls just one of the handles is wrong
    // at a time.
    ASSERT_EQ(korvNodeRegisterCallback(width, OnNode, &callback), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvNodeDeregisterCallback(hMap_, callback), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), Mismatch(KIND_NODE, KIND_NODEMAP));
    EXPECT_EQ(korvNodeDeregisterCallback(width, hMap_), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), Mismatch(KIND_CALLBACK, KIND_NODEMAP));
    // Success here shows that the two refused attempts left the registration in place, and it
    // removes the callback again.
    EXPECT_EQ(korvNodeDeregisterCallback(width, callback), KORV_ERR_SUCCESS);

    EXPECT_EQ(korvRegisterSetReference(nullptr, width), KORV_ERR_INVALID_HANDLE);
    // Width is passed for both handles, and the message shows that the first is refused for being
    // an integer node where a register node is expected.
    EXPECT_EQ(korvRegisterSetReference(width, width), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), Mismatch(KIND_REGISTER_NODE, KIND_INTEGER_NODE));
}

}  // namespace
