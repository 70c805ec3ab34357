#pragma once
#include <cstdint>

#include "korvgenapi/IBase.h"

namespace Korvantis::GenApi {

// What holds the registers of a node map: a device's register space, a transport layer's
// state. Implementations raise a Korvantis::Exception when an access fails.
struct KORVANTIS_API IPort : virtual IBase {
    virtual void Read(void* pBuffer, int64_t Address, int64_t Length) = 0;
    virtual void Write(const void* pBuffer, int64_t Address, int64_t Length) = 0;
};

}  // namespace Korvantis::GenApi
