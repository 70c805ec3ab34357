#pragma once
#include "korvantis/GCString.h"
#include "korvgenapi/IBase.h"

namespace Korvantis::GenApi {

struct INode;

// A node whose value can be read and written as text.
struct KORVANTIS_API IValue : virtual IBase {
    virtual INode* GetNode() = 0;
    virtual GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) = 0;
    virtual void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) = 0;
    // True when a read would be answered from the cache.
    virtual bool IsValueCacheValid() const = 0;
};

}  // namespace Korvantis::GenApi
