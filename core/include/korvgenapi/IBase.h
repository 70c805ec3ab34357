/*
 * Gives nodes and ports one way to report their access mode, and turns that mode into yes/no
 * answers, from a mode already in hand or by asking the object.
 */
#pragma once
#include "korvantis/Config.h"
#include "korvgenapi/Types.h"

namespace Korvantis::GenApi {

// The interface every node and every port has.
struct KORVANTIS_API IBase {
    virtual ~IBase() = default;
    virtual EAccessMode GetAccessMode() const = 0;
};

inline bool IsImplemented(EAccessMode mode) noexcept { return mode != NI; }
// A write-only node counts as available although IsReadable is false for it.
inline bool IsAvailable(EAccessMode mode) noexcept { return mode != NI && mode != NA; }
inline bool IsReadable(EAccessMode mode) noexcept { return mode == RO || mode == RW; }
inline bool IsWritable(EAccessMode mode) noexcept { return mode == WO || mode == RW; }
// The pointer forms answer false for null, so a failed node lookup can be tested directly.
inline bool IsImplemented(const IBase* p) { return p && IsImplemented(p->GetAccessMode()); }
inline bool IsAvailable(const IBase* p) { return p && IsAvailable(p->GetAccessMode()); }
inline bool IsReadable(const IBase* p) { return p && IsReadable(p->GetAccessMode()); }
inline bool IsWritable(const IBase* p) { return p && IsWritable(p->GetAccessMode()); }

}  // namespace Korvantis::GenApi
