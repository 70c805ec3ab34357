#include <memory>

#include "GenApiC.h"

namespace korvc {

namespace {

void HandOut(HandleRecord* parent, std::unique_ptr<HandleRecord> record, void** out) {
    void* const previous = *out;
    *out = record.get();
    try {
        AppendChild(parent, record.get());
    } catch (...) {
        *out = previous;
        throw;
    }
    record.release();
}

}  // namespace

Korvantis::GenApi::INode* RequireNode(const HandleRecord* record, const char* function) {
    Korvantis::GenApi::INode* node = NodeOf(record);
    if (!node) RaiseFailure(__LINE__, kFileGenApiC, function, "Node handle holds no node", KORV_ERR_GENICAM_LOGICAL);
    return node;
}

void HandOutNode(HandleRecord* parent, Korvantis::GenApi::INode* node, void** out) {
    auto record = std::make_unique<HandleRecord>();
    assignNodeType(node, &record->kind);
    record->object = node;
    HandOut(parent, std::move(record), out);
}

void HandOutEntry(HandleRecord* parent, Korvantis::GenApi::INode* entry, void** out) {
    auto record = std::make_unique<HandleRecord>();
    record->kind = KIND_ENUM_ENTRY_NODE;
    record->object = entry;
    HandOut(parent, std::move(record), out);
}

}  // namespace korvc
