#pragma once
#include <cstdint>

#include "korvantis/GCString.h"
#include "korvgenapi/Containers.h"
#include "korvgenapi/IEnumEntry.h"
#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct KORVANTIS_API IEnumeration : virtual IValue {
    // Symbolic names of the entries that are available now.
    virtual void GetSymbolics(GenICam::gcstring_vector& Symbolics) = 0;
    // All entries, in the order of the description, available or not.
    virtual void GetEntries(node_vector& Entries) = 0;
    // The entry at Index of GetEntries' order, without copying the list; null past the end.
    virtual INode* GetEntryByIndex(uint64_t Index) = 0;
    virtual void SetIntValue(int64_t Value, bool Verify = true) = 0;
    virtual int64_t GetIntValue(bool Verify = false, bool IgnoreCache = false) = 0;
    // The entry of that symbolic name, or null.
    virtual IEnumEntry* GetEntryByName(const GenICam::gcstring& Symbolic) = 0;
    // The entry of that integer value, or null.
    virtual IEnumEntry* GetEntry(int64_t IntValue) = 0;
    // The entry matching the current value, or null when none does.
    virtual IEnumEntry* GetCurrentEntry(bool Verify = false, bool IgnoreCache = false) = 0;

    IEnumeration& operator=(const GenICam::gcstring& Symbolic) { FromString(Symbolic); return *this; }
};

}  // namespace Korvantis::GenApi
