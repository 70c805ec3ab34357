#pragma once
// Checked typed pointer over a node's interfaces.
#include <cstddef>
#include <string>
#include <typeinfo>

#include "korvantis/Error.h"
#include "korvantis/Exception.h"
#include "korvgenapi/IBase.h"
#include "korvgenapi/IBoolean.h"
#include "korvgenapi/ICategory.h"
#include "korvgenapi/ICommand.h"
#include "korvgenapi/IEnumEntry.h"
#include "korvgenapi/IEnumeration.h"
#include "korvgenapi/IFloat.h"
#include "korvgenapi/IInteger.h"
#include "korvgenapi/INode.h"
#include "korvgenapi/IPort.h"
#include "korvgenapi/IRegister.h"
#include "korvgenapi/IString.h"
#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

// The name each interface is known by in the pointer's failure texts.
template <class T> struct InterfaceName;
template <> struct InterfaceName<IBase> { static constexpr const char* value = "IBase"; };
template <> struct InterfaceName<INode> { static constexpr const char* value = "INode"; };
template <> struct InterfaceName<IValue> { static constexpr const char* value = "IValue"; };
template <> struct InterfaceName<IInteger> { static constexpr const char* value = "IInteger"; };
template <> struct InterfaceName<IFloat> { static constexpr const char* value = "IFloat"; };
template <> struct InterfaceName<IString> { static constexpr const char* value = "IString"; };
template <> struct InterfaceName<IBoolean> { static constexpr const char* value = "IBoolean"; };
template <> struct InterfaceName<ICommand> { static constexpr const char* value = "ICommand"; };
template <> struct InterfaceName<IEnumeration> { static constexpr const char* value = "IEnumeration"; };
template <> struct InterfaceName<IEnumEntry> { static constexpr const char* value = "IEnumEntry"; };
template <> struct InterfaceName<ICategory> { static constexpr const char* value = "ICategory"; };
template <> struct InterfaceName<IRegister> { static constexpr const char* value = "IRegister"; };
template <> struct InterfaceName<IPort> { static constexpr const char* value = "IPort"; };

// Holds a node's T interface, found by a run-time checked cast of the node's base
// interface; null when the node is null or lacks T. Dereferencing it when null raises
// -2005 "LogicalErrorException NULL pointer dereferenced" (no log line). It never owns
// the node.
template <class T, class B = IBase>
class CPointer {
public:
    CPointer() noexcept : m_pT(nullptr) {}
    CPointer(B* pB) noexcept : m_pT(Cast(pB)) {}  // NOLINT(google-explicit-constructor)
    virtual ~CPointer() = default;

    CPointer& operator=(B* pB) noexcept {
        m_pT = Cast(pB);
        return *this;
    }

    T* operator->() const {
        if (!m_pT) RaiseNull(148, "operator ->");
        return m_pT;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const {  // NOLINT(google-explicit-constructor)
        if (!m_pT) RaiseNull(112, std::string("operator struct Korvantis::GenApi::") + InterfaceName<T>::value + " *");
        return m_pT;
    }

    bool IsValid() const noexcept { return m_pT != nullptr; }
    explicit operator bool() const noexcept { return m_pT != nullptr; }
    bool operator==(T* pT) const noexcept { return m_pT == pT; }

private:
    // The run-time checked cast. A dynamic_cast across the interfaces' virtual bases walks the
    // class hierarchy; its answer depends only on the complete object's type, so each thread
    // remembers the last type it cast and the offset of T within it (B is a virtual base, so an
    // object holds one B and the offset is fixed by its type).
    static T* Cast(B* pB) noexcept {
        if (!pB) return nullptr;
        struct Memo {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool found = false;
        };
        thread_local Memo memo;
        const std::type_info* type = &typeid(*pB);
        if (memo.type != type) {
            T* pT = dynamic_cast<T*>(pB);
            memo = {type, pT ? reinterpret_cast<char*>(pT) - reinterpret_cast<char*>(pB) : 0, pT != nullptr};
            return pT;
        }
        return memo.found ? reinterpret_cast<T*>(reinterpret_cast<char*>(pB) + memo.offset) : nullptr;
    }

    [[noreturn]] static void RaiseNull(int32_t line, const std::string& op) {
        const std::string function = std::string("Korvantis::GenApi::CPointer<struct Korvantis::GenApi::") +
                                     InterfaceName<T>::value + ",struct Korvantis::GenApi::" +
                                     InterfaceName<B>::value + ">::" + op;
        throw Korvantis::Exception(line, "include/korvgenapi/Pointer.h", function.c_str(), Korvantis::CoreBuildDate(),
                                   Korvantis::CoreBuildTime(),
                                   "LogicalErrorException NULL pointer dereferenced", KORV_ERR_GENICAM_LOGICAL);
    }

    T* m_pT;
};

using CNodePtr = CPointer<INode>;
using CValuePtr = CPointer<IValue>;
using CIntegerPtr = CPointer<IInteger>;
using CStringPtr = CPointer<IString>;
using CBooleanPtr = CPointer<IBoolean>;
using CCommandPtr = CPointer<ICommand>;
using CEnumerationPtr = CPointer<IEnumeration>;
using CEnumEntryPtr = CPointer<IEnumEntry>;
using CCategoryPtr = CPointer<ICategory>;
using CRegisterPtr = CPointer<IRegister>;
using CPortPtr = CPointer<IPort>;

// The float pointer; it behaves exactly like CPointer<IFloat>.
class CFloatPtr : public CPointer<IFloat, IBase> {
public:
    CFloatPtr() noexcept = default;
    CFloatPtr(IBase* pB) noexcept : CPointer<IFloat, IBase>(pB) {}  // NOLINT(google-explicit-constructor)
    ~CFloatPtr() override = default;
};

}  // namespace Korvantis::GenApi
