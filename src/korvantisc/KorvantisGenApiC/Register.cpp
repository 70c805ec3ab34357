// Register nodes: a block of bytes at an address; the caller's buffer goes to the core as is.
#include "GenApiC.h"

using namespace korvc;
using namespace Korvantis::GenApi;

extern "C" {

KORVANTISC_API _korvError korvRegisterGet(korvNodeHandle hNode, uint8_t* pBuf, int64_t length) {
    return Frame([&] {
        CheckHandle(hNode, KIND_REGISTER_NODE);
        CRegisterPtr node(BaseOf(Record(hNode)));
        node->Get(pBuf, length, false, false);
    });
}

KORVANTISC_API _korvError korvRegisterGetEx(korvNodeHandle hNode, bool8_t bVerify, bool8_t bIgnoreCache,
                                            uint8_t* pBuf, int64_t length) {
    return Frame([&] {
        CheckHandle(hNode, KIND_REGISTER_NODE);
        CRegisterPtr node(BaseOf(Record(hNode)));
        node->Get(pBuf, length, BoolFromC(bVerify), BoolFromC(bIgnoreCache));
    });
}

KORVANTISC_API _korvError korvRegisterGetAddress(korvNodeHandle hNode, int64_t* pAddress) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pAddress);
        checkObjectType(KIND_REGISTER_NODE, Record(hNode));
        CRegisterPtr node(BaseOf(Record(hNode)));
        *pAddress = node->GetAddress();
    });
}

KORVANTISC_API _korvError korvRegisterGetLength(korvNodeHandle hNode, int64_t* pLength) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pLength);
        checkObjectType(KIND_REGISTER_NODE, Record(hNode));
        CRegisterPtr node(BaseOf(Record(hNode)));
        *pLength = node->GetLength();
    });
}

KORVANTISC_API _korvError korvRegisterSet(korvNodeHandle hNode, const uint8_t* pBuf, int64_t length) {
    return Frame([&] {
        CheckHandle(hNode, KIND_REGISTER_NODE);
        CRegisterPtr node(BaseOf(Record(hNode)));
        node->Set(pBuf, length, true);
    });
}

KORVANTISC_API _korvError korvRegisterSetReference(korvNodeHandle hNode, korvNodeHandle hRef) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullHandle(hRef);
        checkObjectType(KIND_REGISTER_NODE, Record(hNode));
        CRegisterPtr node(BaseOf(Record(hNode)));
        // The reference must be a node handle over a node; the core judges what node it is.
        checkObjectType(KIND_NODE, Record(hRef));
        node->SetReference(RequireNode(Record(hRef), fn));
    });
}

}  // extern "C"

// The one export with C++ linkage.
KORVANTISC_API _korvError korvRegisterSetEx(korvNodeHandle hNode, const uint8_t* pBuf, int64_t length,
                                            bool8_t bVerify) {
    return Frame([&] {
        CheckHandle(hNode, KIND_REGISTER_NODE);
        CRegisterPtr node(BaseOf(Record(hNode)));
        node->Set(pBuf, length, BoolFromC(bVerify));
    });
}
