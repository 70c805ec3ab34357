// The error queries: read the last-error record without clearing it.
#include "KorvantisUtilsC.h"

using namespace korvc;

namespace {

_korvError QueryText(LastErrorText which, char* pBuf, size_t* pBufLen) {
    return QueryFrame([&] {
        CheckNullParam(pBufLen);
        SetString(Korvantis::GenICam::gcstring(LastErrorTextOf(which)), pBuf, pBufLen);
    });
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvErrorGetLast(_korvError* pError) {
    return QueryFrame([&] {
        CheckNullParam(pError);
        *pError = static_cast<_korvError>(LastErrorCode());
    });
}

KORVANTISC_API _korvError korvErrorGetLastMessage(char* pBuf, size_t* pBufLen) {
    return QueryText(LastErrorText::Message, pBuf, pBufLen);
}
KORVANTISC_API _korvError korvErrorGetLastBuildDate(char* pBuf, size_t* pBufLen) {
    return QueryText(LastErrorText::BuildDate, pBuf, pBufLen);
}
KORVANTISC_API _korvError korvErrorGetLastBuildTime(char* pBuf, size_t* pBufLen) {
    return QueryText(LastErrorText::BuildTime, pBuf, pBufLen);
}
KORVANTISC_API _korvError korvErrorGetLastFileName(char* pBuf, size_t* pBufLen) {
    return QueryText(LastErrorText::FileName, pBuf, pBufLen);
}
KORVANTISC_API _korvError korvErrorGetLastFullMessage(char* pBuf, size_t* pBufLen) {
    return QueryText(LastErrorText::FullMessage, pBuf, pBufLen);
}
KORVANTISC_API _korvError korvErrorGetLastFunctionName(char* pBuf, size_t* pBufLen) {
    return QueryText(LastErrorText::FunctionName, pBuf, pBufLen);
}

KORVANTISC_API _korvError korvErrorGetLastLineNumber(int64_t* pLineNum) {
    return QueryFrame([&] {
        CheckNullParam(pLineNum);
        *pLineNum = static_cast<int64_t>(LastErrorLine());
    });
}

}  // extern "C"
