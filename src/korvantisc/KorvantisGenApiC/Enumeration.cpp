// Enumerations and their entries, and the features of categories.
#include <stdexcept>
#include <string>

#include "GenApiC.h"

using namespace korvc;
using namespace Korvantis::GenApi;
using Korvantis::GenICam::gcstring;

namespace {

// The node of an entry the enumeration handed back; null for none.
INode* EntryNode(IEnumEntry* entry) { return entry ? entry->GetNode() : nullptr; }

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvEnumerationGetNumEntries(korvNodeHandle hNode, size_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_ENUMERATION_NODE, Record(hNode));
        CEnumerationPtr enumeration(BaseOf(Record(hNode)));
        node_vector entries;
        enumeration->GetEntries(entries);
        *pValue = entries.size();
    });
}

KORVANTISC_API _korvError korvEnumerationGetEntryByIndex(korvNodeHandle hNode, size_t index,
                                                         korvNodeHandle* phEntry) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(phEntry);
        checkObjectType(KIND_ENUMERATION_NODE, Record(hNode));
        CEnumerationPtr enumeration(BaseOf(Record(hNode)));
        INode* entry = enumeration->GetEntryByIndex(index);
        if (!entry)
            throw std::out_of_range("entry index " + std::to_string(index) + " is past the enumeration's entries");
        HandOutEntry(Record(hNode), entry, phEntry);
    });
}

KORVANTISC_API _korvError korvEnumerationGetEntryByName(korvNodeHandle hNode, const char* pName,
                                                        korvNodeHandle* phEntry) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(phEntry);
        CheckNullParam(pName);
        checkObjectType(KIND_ENUMERATION_NODE, Record(hNode));
        CEnumerationPtr enumeration(BaseOf(Record(hNode)));
        IEnumEntry* found = enumeration->GetEntryByName(gcstring(pName));
        CEnumEntryPtr entry(static_cast<IBase*>(found));
        if (entry == nullptr) {
            *phEntry = nullptr;
            return;
        }
        HandOutEntry(Record(hNode), EntryNode(entry), phEntry);
    });
}

KORVANTISC_API _korvError korvEnumerationGetCurrentEntry(korvNodeHandle hNode, korvNodeHandle* phEntry) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(phEntry);
        checkObjectType(KIND_ENUMERATION_NODE, Record(hNode));
        CEnumerationPtr enumeration(BaseOf(Record(hNode)));
        HandOutEntry(Record(hNode), EntryNode(enumeration->GetCurrentEntry(false, false)), phEntry);
    });
}

KORVANTISC_API _korvError korvEnumerationSetIntValue(korvNodeHandle hNode, int64_t value) {
    return Frame([&] {
        CheckHandle(hNode, KIND_ENUMERATION_NODE);
        CEnumerationPtr enumeration(BaseOf(Record(hNode)));
        enumeration->SetIntValue(value, true);
    });
}

KORVANTISC_API _korvError korvEnumerationEntryGetIntValue(korvNodeHandle hNode, int64_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_ENUM_ENTRY_NODE, Record(hNode));
        CEnumEntryPtr entry(BaseOf(Record(hNode)));
        *pValue = entry->GetIntValue();
    });
}

KORVANTISC_API _korvError korvEnumerationEntryGetSymbolic(korvNodeHandle hNode, char* pBuf, size_t* pBufLen) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pBufLen);
        checkObjectType(KIND_ENUM_ENTRY_NODE, Record(hNode));
        CEnumEntryPtr entry(BaseOf(Record(hNode)));
        SetString(entry->GetSymbolic(), pBuf, pBufLen);
    });
}

KORVANTISC_API _korvError korvCategoryGetNumFeatures(korvNodeHandle hNode, size_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(pValue);
        checkObjectType(KIND_CATEGORY_NODE, Record(hNode));
        CCategoryPtr category(BaseOf(Record(hNode)));
        value_vector features;
        category->GetFeatures(features);
        *pValue = features.size();
    });
}

KORVANTISC_API _korvError korvCategoryGetFeatureByIndex(korvNodeHandle hNode, size_t index,
                                                        korvNodeHandle* phFeature) {
    return Frame([&] {
        CheckNullHandle(hNode);
        CheckNullParam(phFeature);
        checkObjectType(KIND_CATEGORY_NODE, Record(hNode));
        CCategoryPtr category(BaseOf(Record(hNode)));
        value_vector features;
        category->GetFeatures(features);
        IValue* feature = features.at(index);
        HandOutNode(Record(hNode), feature ? feature->GetNode() : nullptr, phFeature);
    });
}

}  // extern "C"
