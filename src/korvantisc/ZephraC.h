#pragma once
// The Zephra record initialisers: each fills a record of node handles, field by field, through
// the exported node lookup.
#include <cstddef>
#include <span>

#include "KorvantisC.h"

namespace korvc::zephra {

// One field of a record: the feature it is named for and where it lies.
struct ZephraField {
    const char* name;
    size_t offset;
};

// True when the fields are the record's fields in order, with nothing else in the record.
template <size_t N>
constexpr bool CoversRecord(const ZephraField (&fields)[N], size_t recordSize) {
    for (size_t k = 0; k < N; ++k)
        if (fields[k].offset != k * sizeof(korvNodeHandle)) return false;
    return N * sizeof(korvNodeHandle) == recordSize;
}

// The fields of each record, in field order.
std::span<const ZephraField> CameraFields() noexcept;
std::span<const ZephraField> TLDeviceFields() noexcept;
std::span<const ZephraField> TLStreamFields() noexcept;
std::span<const ZephraField> TLInterfaceFields() noexcept;

// Looks every field up in the node map with korvNodeMapGetNode, in field order, writing each
// result into its field. Lookup failures are left to the nested calls: a failed field keeps
// its content and the next field is looked up.
void LookUpFields(korvNodeMapHandle nodeMap, void* record, std::span<const ZephraField> fields);

}  // namespace korvc::zephra
