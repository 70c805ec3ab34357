// What every node has: access, identity, names, type, polling, imposed access and
// visibility, and its value as text.
#include <cstring>

#include "GenApiC.h"

using namespace korvc;
using namespace Korvantis::GenApi;
using Korvantis::GenICam::gcstring;

namespace {

// The access mode of the record's node; a record without a node answers false to every
// predicate without asking anything.
template <bool (*Predicate)(EAccessMode)>
_korvError AccessPredicate(korvNodeHandle hNode, bool8_t* pResult) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pResult);
        checkObjectType(KIND_NODE, Record(hNode));
        const IBase* base = BaseOf(Record(hNode));
        *pResult = BoolToC(base && Predicate(base->GetAccessMode()));
    });
}

// A text of the node, through the caller's buffer.
template <gcstring (INode::*Getter)() const>
_korvError NodeText(korvNodeHandle hNode, char* pBuf, size_t* pBufLen, const char* function) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_NODE, Record(hNode));
        SetString((RequireNode(Record(hNode), function)->*Getter)(), pBuf, pBufLen);
    });
}

// A 32-bit value of the caller's enumeration type, taken bit for bit: the core decides what
// values outside the named ones mean.
template <class CoreEnum, class CEnum>
CoreEnum FromCEnum(const CEnum& value) {
    static_assert(sizeof(CEnum) == sizeof(int32_t));
    int32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    return static_cast<CoreEnum>(raw);
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvNodeIsImplemented(korvNodeHandle hNode, bool8_t* pbResult) {
    return AccessPredicate<IsImplemented>(hNode, pbResult);
}

KORVANTISC_API _korvError korvNodeIsAvailable(korvNodeHandle hNode, bool8_t* pbResult) {
    return AccessPredicate<IsAvailable>(hNode, pbResult);
}

KORVANTISC_API _korvError korvNodeIsReadable(korvNodeHandle hNode, bool8_t* pbResult) {
    return AccessPredicate<IsReadable>(hNode, pbResult);
}

KORVANTISC_API _korvError korvNodeIsWritable(korvNodeHandle hNode, bool8_t* pbResult) {
    return AccessPredicate<IsWritable>(hNode, pbResult);
}

KORVANTISC_API _korvError korvNodeIsEqual(korvNodeHandle hNodeFirst, korvNodeHandle hNodeSecond, bool8_t* pbResult) {
    return Frame([&] {
        CheckNullHandle(hNodeFirst);
        CheckNullHandle(hNodeSecond);
        CheckNullParam(pbResult);
        checkObjectType(KIND_NODE, Record(hNodeFirst));
        checkObjectType(KIND_NODE, Record(hNodeSecond));
        *pbResult = BoolToC(Record(hNodeFirst)->object == Record(hNodeSecond)->object);
    });
}

KORVANTISC_API _korvError korvNodeGetAccessMode(korvNodeHandle hNode, korvAccessMode* pAccessMode) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(pAccessMode);
        checkObjectType(KIND_NODE, Record(hNode));
        *pAccessMode = static_cast<korvAccessMode>(RequireNode(Record(hNode), fn)->GetAccessMode());
    });
}

KORVANTISC_API _korvError korvNodeGetName(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_NODE, Record(hNode));
        SetString(RequireNode(Record(hNode), fn)->GetName(false), pBuf, pBufLen);
    });
}

KORVANTISC_API _korvError korvNodeGetNameSpace(korvNodeHandle hNode, korvNameSpace* pNamespace) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(pNamespace);
        checkObjectType(KIND_NODE, Record(hNode));
        *pNamespace = static_cast<korvNameSpace>(RequireNode(Record(hNode), fn)->GetNameSpace());
    });
}

KORVANTISC_API _korvError korvNodeGetVisibility(korvNodeHandle hNode, korvVisibility* pVisibility) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(pVisibility);
        checkObjectType(KIND_NODE, Record(hNode));
        *pVisibility = static_cast<korvVisibility>(RequireNode(Record(hNode), fn)->GetVisibility());
    });
}

KORVANTISC_API _korvError korvNodeInvalidateNode(korvNodeHandle hNode) {
    return Frame([&, fn = __func__] {
        CheckHandle(hNode, KIND_NODE);
        RequireNode(Record(hNode), fn)->InvalidateNode();
    });
}

KORVANTISC_API _korvError korvNodeGetCachingMode(korvNodeHandle hNode, korvCachingMode* pCachingMode) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(pCachingMode);
        checkObjectType(KIND_NODE, Record(hNode));
        *pCachingMode = static_cast<korvCachingMode>(RequireNode(Record(hNode), fn)->GetCachingMode());
    });
}

KORVANTISC_API _korvError korvNodeGetToolTip(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return NodeText<&INode::GetToolTip>(hNode, pBuf, pBufLen, __func__);
}

KORVANTISC_API _korvError korvNodeGetDescription(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return NodeText<&INode::GetDescription>(hNode, pBuf, pBufLen, __func__);
}

KORVANTISC_API _korvError korvNodeGetDisplayName(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return NodeText<&INode::GetDisplayName>(hNode, pBuf, pBufLen, __func__);
}

KORVANTISC_API _korvError korvNodeGetType(korvNodeHandle hNode, korvNodeType* pType) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(pType);
        checkObjectType(KIND_NODE, Record(hNode));
        const int32_t interfaceType = RequireNode(Record(hNode), fn)->GetInterfaceType();
        *pType = static_cast<korvNodeType>(MapInterfaceTypeToNodeType(interfaceType));
    });
}

KORVANTISC_API _korvError korvNodeGetPollingTime(korvNodeHandle hNode, int64_t* pPollingTime) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(pPollingTime);
        checkObjectType(KIND_NODE, Record(hNode));
        *pPollingTime = RequireNode(Record(hNode), fn)->GetPollingTime();
    });
}

KORVANTISC_API _korvError korvNodeGetImposedAccessMode(korvNodeHandle hNode, korvAccessMode imposedAccessMode) {
    return Frame([&, fn = __func__] {
        CheckHandle(hNode, KIND_NODE);
        RequireNode(Record(hNode), fn)->ImposeAccessMode(FromCEnum<EAccessMode>(imposedAccessMode));
    });
}

KORVANTISC_API _korvError korvNodeGetImposedVisibility(korvNodeHandle hNode, korvVisibility imposedVisibility) {
    return Frame([&, fn = __func__] {
        CheckHandle(hNode, KIND_NODE);
        RequireNode(Record(hNode), fn)->ImposeVisibility(FromCEnum<EVisibility>(imposedVisibility));
    });
}

KORVANTISC_API _korvError korvNodeToString(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_NODE, Record(hNode));
        CValuePtr value(BaseOf(Record(hNode)));
        SetString(value->ToString(false, false), pBuf, pBufLen);
    });
}

KORVANTISC_API _korvError korvNodeToStringEx(korvNodeHandle hNode, bool8_t bVerify, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_NODE, Record(hNode));
        CValuePtr value(BaseOf(Record(hNode)));
        SetString(value->ToString(BoolFromC(bVerify), false), pBuf, pBufLen);
    });
}

KORVANTISC_API _korvError korvNodeFromString(korvNodeHandle hNode, const char* pStr) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pStr);
        checkObjectType(KIND_NODE, Record(hNode));
        CValuePtr value(BaseOf(Record(hNode)));
        value->FromString(gcstring(pStr), true);
    });
}

KORVANTISC_API _korvError korvNodeFromStringEx(korvNodeHandle hNode, bool8_t bVerify, const char* pStr) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pStr);
        checkObjectType(KIND_NODE, Record(hNode));
        CValuePtr value(BaseOf(Record(hNode)));
        value->FromString(gcstring(pStr), BoolFromC(bVerify));
    });
}

}  // extern "C"
