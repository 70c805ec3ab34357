/*
 * Reads and writes a floating-point node and reports its limits, increment and display hints. The
 * operators are shorthand for SetValue and GetValue with their default arguments.
 */
#pragma once
#include <cstdint>

#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API IFloat : virtual IValue {
    virtual void SetValue(double Value, bool Verify = true) = 0;
    virtual double GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
    virtual double GetMin() = 0;
    virtual double GetMax() = 0;
    // Check this before dividing by GetInc, which gives 0 without an increment.
    virtual bool HasInc() = 0;
    virtual EIncMode GetIncMode() = 0;
    // The increment; 0 when the node has none.
    virtual double GetInc() = 0;
    virtual ERepresentation GetRepresentation() = 0;
    virtual GenICam::gcstring GetUnit() = 0;
    virtual EDisplayNotation GetDisplayNotation() = 0;
    virtual int64_t GetDisplayPrecision() = 0;

    // Verify defaults to true here, so limits and increment are checked.
    IFloat& operator=(double Value) { SetValue(Value); return *this; }
    double operator()() { return GetValue(); }
    double operator*() { return GetValue(); }
};

}  // namespace Korvantis::GenApi
