#pragma once
#include <cstdint>
#include <vector>

#include "korvantis/BasePtr.h"
#include "korvantis/Config.h"

namespace Korvantis {

class IInterface;
using InterfacePtr = BasePtr<IInterface>;

// A list of interfaces, a plain value like CameraList. Not locked.
class KORVANTIS_API InterfaceList {
public:
    InterfaceList() = default;

    uint32_t GetSize() const noexcept { return static_cast<uint32_t>(interfaces_.size()); }
    // The interface at that index; KORV_ERR_INVALID_INDEX (-1017) past the end.
    InterfacePtr GetByIndex(uint32_t index) const;
    InterfacePtr operator[](uint32_t index) const { return GetByIndex(index); }
    void Clear() noexcept { interfaces_.clear(); }

    // Core-side: builds lists.
    void Add(InterfacePtr interface);

private:
    std::vector<InterfacePtr> interfaces_;
};

}  // namespace Korvantis
