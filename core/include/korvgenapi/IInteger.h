/*
 * Reads and writes a 64-bit integer node and reports the limits and increment its values must fit.
 */
#pragma once
#include <cstdint>

#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API IInteger : virtual IValue {
    virtual void SetValue(int64_t Value, bool Verify = true) = 0;
    virtual int64_t GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
    virtual int64_t GetMin() = 0;
    virtual int64_t GetMax() = 0;
    virtual EIncMode GetIncMode() = 0;
    virtual int64_t GetInc() = 0;
    virtual ERepresentation GetRepresentation() = 0;
    virtual GenICam::gcstring GetUnit() = 0;

    // Call SetValue directly with Verify false to skip the range and increment checks.
    IInteger& operator=(int64_t Value) { SetValue(Value); return *this; }
    // May be answered from the cache, since IgnoreCache defaults to false.
    int64_t operator()() { return GetValue(); }
    int64_t operator*() { return GetValue(); }
};

}  // namespace Korvantis::GenApi
