#pragma once
#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API ICommand : virtual IValue {
    // Writes the command value to the command's register.
    virtual void Execute(bool Verify = true) = 0;
    // True once the device has finished the command (its register no longer reads the
    // command value); always true for a command whose register cannot be read.
    virtual bool IsDone(bool Verify = true) = 0;

    void operator()() { Execute(); }
};

}  // namespace Korvantis::GenApi
