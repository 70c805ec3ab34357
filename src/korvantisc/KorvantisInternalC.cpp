#include "KorvantisInternalC.h"

namespace korvc {

int32_t KorvNodeCallbackInternal::KindOfInterfaceType(Korvantis::GenApi::EInterfaceType type) noexcept {
    using namespace Korvantis::GenApi;
    switch (type) {
        case intfIInteger: return KIND_INTEGER_NODE;
        case intfIBoolean: return KIND_BOOLEAN_NODE;
        case intfICommand: return KIND_COMMAND_NODE;
        case intfIFloat: return KIND_FLOAT_NODE;
        case intfIString: return KIND_STRING_NODE;
        case intfIRegister: return KIND_REGISTER_NODE;
        case intfICategory: return KIND_CATEGORY_NODE;
        case intfIEnumeration: return KIND_ENUMERATION_NODE;
        case intfIEnumEntry: return KIND_ENUM_ENTRY_NODE;
        default: return KIND_NONE;
    }
}

void KorvNodeCallbackInternal::ReleaseChildren(HandleRecord& record) {
    boost::mutex::scoped_lock guard(record.lock);
    for (HandleRecord* child : record.children) ReleaseHandleTree(child);
    record.children.clear();
}

}  // namespace korvc
