/*
 * Describes one choice of an enumeration; GetIntValue forwards to GetValue, so an implementation
 * supplies the integer only once.
 */
#pragma once
#include <cstdint>

#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API IEnumEntry : virtual IValue {
    virtual int64_t GetValue() = 0;
    virtual GenICam::gcstring GetSymbolic() const = 0;
    virtual double GetNumericValue() = 0;
    virtual bool IsSelfClearing() = 0;

    int64_t GetIntValue() { return GetValue(); }
};

}  // namespace Korvantis::GenApi
