/*
 * Reads and writes an on/off node; the operators forward to SetValue and GetValue.
 */
#pragma once
#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API IBoolean : virtual IValue {
    virtual void SetValue(bool Value, bool Verify = true) = 0;
    virtual bool GetValue(bool Verify = false, bool IgnoreCache = false) = 0;

    // Writes with Verify on, whereas the reading operators leave it off.
    IBoolean& operator=(bool Value) { SetValue(Value); return *this; }
    bool operator()() { return GetValue(); }
    bool operator*() { return GetValue(); }
};

}  // namespace Korvantis::GenApi
