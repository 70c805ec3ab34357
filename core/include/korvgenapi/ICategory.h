#pragma once
#include "korvgenapi/Containers.h"
#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API ICategory : virtual IValue {
    // The category's features in the order of the description. A feature node that has no
    // value interface (a port) is listed as null.
    virtual void GetFeatures(value_vector& Features) = 0;
};

}  // namespace Korvantis::GenApi
