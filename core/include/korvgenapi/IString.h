/*
 * Reads and writes a text node, with operators that forward to SetValue and GetValue.
 */
#pragma once
#include <cstdint>

#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API IString : virtual IValue {
    virtual void SetValue(const GenICam::gcstring& Value, bool Verify = true) = 0;
    virtual GenICam::gcstring GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
    // The longest text the node can hold, in bytes.
    virtual int64_t GetMaxLength() = 0;

    IString& operator=(const GenICam::gcstring& Value) { SetValue(Value); return *this; }
    // Each use is a new GetValue call returning its own string, so keep the result when it is
    // needed twice.
    GenICam::gcstring operator()() { return GetValue(); }
    GenICam::gcstring operator*() { return GetValue(); }
};

}  // namespace Korvantis::GenApi
