// Values of string, integer, float and boolean nodes, and commands.
#include "GenApiC.h"

using namespace korvc;
using namespace Korvantis::GenApi;
using Korvantis::GenICam::gcstring;

extern "C" {

/* ---- String ---- */

KORVANTISC_API _korvError korvStringSetValue(korvNodeHandle hNode, const char* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_STRING_NODE, Record(hNode));
        CStringPtr node(BaseOf(Record(hNode)));
        node->SetValue(gcstring(pValue), true);
    });
}

KORVANTISC_API _korvError korvStringSetValueEx(korvNodeHandle hNode, bool8_t bVerify, const char* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_STRING_NODE, Record(hNode));
        CStringPtr node(BaseOf(Record(hNode)));
        node->SetValue(gcstring(pValue), BoolFromC(bVerify));
    });
}

KORVANTISC_API _korvError korvStringGetValue(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_STRING_NODE, Record(hNode));
        CStringPtr node(BaseOf(Record(hNode)));
        SetString(node->GetValue(false, false), pBuf, pBufLen);
    });
}

KORVANTISC_API _korvError korvStringGetValueEx(korvNodeHandle hNode, bool8_t bVerify, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_STRING_NODE, Record(hNode));
        CStringPtr node(BaseOf(Record(hNode)));
        SetString(node->GetValue(BoolFromC(bVerify), false), pBuf, pBufLen);
    });
}

KORVANTISC_API _korvError korvStringGetMaxLength(korvNodeHandle hNode, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_STRING_NODE, Record(hNode));
        CStringPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetMaxLength();
    });
}

/* ---- Integer ---- */

KORVANTISC_API _korvError korvIntegerSetValue(korvNodeHandle hNode, int64_t value) {
    return Frame([&] {
        CheckHandle(hNode, KIND_INTEGER_NODE);
        CIntegerPtr node(BaseOf(Record(hNode)));
        node->SetValue(value, true);
    });
}

KORVANTISC_API _korvError korvIntegerSetValueEx(korvNodeHandle hNode, bool8_t bVerify, int64_t value) {
    return Frame([&] {
        CheckHandle(hNode, KIND_INTEGER_NODE);
        CIntegerPtr node(BaseOf(Record(hNode)));
        node->SetValue(value, BoolFromC(bVerify));
    });
}

KORVANTISC_API _korvError korvIntegerGetValue(korvNodeHandle hNode, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_INTEGER_NODE, Record(hNode));
        CIntegerPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetValue(false, false);
    });
}

KORVANTISC_API _korvError korvIntegerGetValueEx(korvNodeHandle hNode, bool8_t bVerify, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_INTEGER_NODE, Record(hNode));
        CIntegerPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetValue(BoolFromC(bVerify), false);
    });
}

KORVANTISC_API _korvError korvIntegerGetMin(korvNodeHandle hNode, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_INTEGER_NODE, Record(hNode));
        CIntegerPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetMin();
    });
}

KORVANTISC_API _korvError korvIntegerGetMax(korvNodeHandle hNode, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_INTEGER_NODE, Record(hNode));
        CIntegerPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetMax();
    });
}

KORVANTISC_API _korvError korvIntegerGetInc(korvNodeHandle hNode, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_INTEGER_NODE, Record(hNode));
        CIntegerPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetInc();
    });
}

KORVANTISC_API _korvError korvIntegerGetRepresentation(korvNodeHandle hNode, korvRepresentation* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_INTEGER_NODE, Record(hNode));
        CIntegerPtr node(BaseOf(Record(hNode)));
        *pValue = static_cast<korvRepresentation>(node->GetRepresentation());
    });
}

/* ---- Float ---- */

KORVANTISC_API _korvError korvFloatSetValue(korvNodeHandle hNode, double value) {
    return Frame([&] {
        CheckHandle(hNode, KIND_FLOAT_NODE);
        CFloatPtr node(BaseOf(Record(hNode)));
        node->SetValue(value, true);
    });
}

KORVANTISC_API _korvError korvFloatSetValueEx(korvNodeHandle hNode, bool8_t bVerify, double value) {
    return Frame([&] {
        CheckHandle(hNode, KIND_FLOAT_NODE);
        CFloatPtr node(BaseOf(Record(hNode)));
        node->SetValue(value, BoolFromC(bVerify));
    });
}

KORVANTISC_API _korvError korvFloatGetValue(korvNodeHandle hNode, double* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_FLOAT_NODE, Record(hNode));
        CFloatPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetValue(false, false);
    });
}

KORVANTISC_API _korvError korvFloatGetValueEx(korvNodeHandle hNode, bool8_t bVerify, double* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_FLOAT_NODE, Record(hNode));
        CFloatPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetValue(BoolFromC(bVerify), false);
    });
}

KORVANTISC_API _korvError korvFloatGetMin(korvNodeHandle hNode, double* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_FLOAT_NODE, Record(hNode));
        CFloatPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetMin();
    });
}

KORVANTISC_API _korvError korvFloatGetMax(korvNodeHandle hNode, double* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_FLOAT_NODE, Record(hNode));
        CFloatPtr node(BaseOf(Record(hNode)));
        *pValue = node->GetMax();
    });
}

KORVANTISC_API _korvError korvFloatGetRepresentation(korvNodeHandle hNode, korvRepresentation* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_FLOAT_NODE, Record(hNode));
        CFloatPtr node(BaseOf(Record(hNode)));
        *pValue = static_cast<korvRepresentation>(node->GetRepresentation());
    });
}

KORVANTISC_API _korvError korvFloatGetUnit(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_FLOAT_NODE, Record(hNode));
        CFloatPtr node(BaseOf(Record(hNode)));
        SetString(node->GetUnit(), pBuf, pBufLen);
    });
}

/* ---- Boolean ---- */

KORVANTISC_API _korvError korvBooleanSetValue(korvNodeHandle hNode, bool8_t value) {
    return Frame([&] {
        CheckHandle(hNode, KIND_BOOLEAN_NODE);
        CBooleanPtr node(BaseOf(Record(hNode)));
        node->SetValue(BoolFromC(value), true);
    });
}

KORVANTISC_API _korvError korvBooleanGetValue(korvNodeHandle hNode, bool8_t* pbValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pbValue);
        checkObjectType(KIND_BOOLEAN_NODE, Record(hNode));
        CBooleanPtr node(BaseOf(Record(hNode)));
        *pbValue = BoolToC(node->GetValue(false, false));
    });
}

/* ---- Command ---- */

KORVANTISC_API _korvError korvCommandExecute(korvNodeHandle hNode) {
    return Frame([&] {
        CheckHandle(hNode, KIND_COMMAND_NODE);
        CCommandPtr node(BaseOf(Record(hNode)));
        node->Execute(true);
    });
}

KORVANTISC_API _korvError korvCommandIsDone(korvNodeHandle hNode, bool8_t* pbValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pbValue);
        checkObjectType(KIND_COMMAND_NODE, Record(hNode));
        CCommandPtr node(BaseOf(Record(hNode)));
        *pbValue = BoolToC(node->IsDone(true));
    });
}

}  // extern "C"
