// Enumerations by their device-independent values: set an enumeration to the entry of a value,
// and read an entry's value back.
#include <string>

#include "KorvantisUtilsC.h"
#include "ZephraEnumTable.h"
#include "korvgenapi/GenApi.h"
#include "korvgenapi/Pointer.h"

using namespace korvc;
namespace GenApi = Korvantis::GenApi;

namespace {

constexpr const char* kFnSetEnumValue = "`anonymous-namespace'::zephraEnumerationSetEnumValue";
constexpr const char* kFnEntryGetEnumValue = "`anonymous-namespace'::zephraEnumerationEntryGetEnumValue";

void zephraEnumerationSetEnumValue(GenApi::INode* node, size_t value) {
    GenApi::CPointer<GenApi::IEnumeration, GenApi::IBase> enumeration(node);
    const auto ordinal = static_cast<uint32_t>(value);
    const std::string name(enumeration->GetNode()->GetName(false).c_str());
    const auto entryName = zephra::EnumEntryName(name, ordinal);
    if (!entryName)
        RaiseFailure(1481, kFileCameraC, kFnSetEnumValue, "Zephra enumeration entry was not found.",
                     KORV_ERR_INVALID_PARAMETER);
    GenApi::IEnumEntry* entry =
        enumeration->GetEntryByName(Korvantis::GenICam::gcstring(std::string(*entryName).c_str()));
    // The table names an entry this device does not offer: leave the enumeration as it is.
    if (!entry)
        RaiseFailure(1489, kFileCameraC, kFnSetEnumValue, "Zephra enumeration entry is not offered by the device.",
                     KORV_ERR_INVALID_PARAMETER);
    enumeration->SetIntValue(entry->GetIntValue(), true);
}

void zephraEnumerationEntryGetEnumValue(GenApi::INode* node, size_t* value) {
    GenApi::CPointer<GenApi::IEnumEntry, GenApi::IBase> entry(node);
    const Korvantis::GenICam::gcstring name = entry->GetNode()->GetName(false);
    const auto ordinal = zephra::EnumEntryOrdinal(name.c_str());
    if (!ordinal)
        RaiseFailure(2953, kFileCameraC, kFnEntryGetEnumValue, "Zephra enum value not found.",
                     KORV_ERR_INVALID_PARAMETER);
    *value = *ordinal;
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvEnumerationSetEnumValue(korvNodeHandle hEnumNode, size_t value) {
    return Frame([&] {
        CheckNullHandle(hEnumNode);
        if (Record(hEnumNode)->kind != KIND_ENUMERATION_NODE)
            RaiseFailure(2973, kFileCameraC, "korvEnumerationSetEnumValue",
                         "Korvantis Exception: Incorrect handle exception thrown. Expected: Enumeration Node Handle.",
                         KORV_ERR_INVALID_HANDLE);
        zephraEnumerationSetEnumValue(static_cast<GenApi::INode*>(Record(hEnumNode)->object), value);
    });
}

KORVANTISC_API _korvError korvEnumerationEntryGetEnumValue(korvNodeHandle hEntryNode, size_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hEntryNode);
        CheckNullParam(pValue);
        if (Record(hEntryNode)->kind != KIND_ENUM_ENTRY_NODE)
            RaiseFailure(2991, kFileCameraC, "korvEnumerationEntryGetEnumValue",
                         "Korvantis Exception: Incorrect handle exception thrown. Expected: Enumeration Entry Node "
                         "Handle.",
                         KORV_ERR_INVALID_HANDLE);
        zephraEnumerationEntryGetEnumValue(static_cast<GenApi::INode*>(Record(hEntryNode)->object), pValue);
    });
}

}  // extern "C"
