#pragma once
// What the node-map and node functions share: a record's node and the making of child records.
#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvgenapi/GenApi.h"

namespace korvc {

inline Korvantis::GenApi::INodeMap* NodeMapOf(const HandleRecord* record) {
    return static_cast<Korvantis::GenApi::INodeMap*>(record->object);
}

// The record's node; null for an unavailable node and an entry record without an entry.
inline Korvantis::GenApi::INode* NodeOf(const HandleRecord* record) {
    return static_cast<Korvantis::GenApi::INode*>(record->object);
}

// The node's base interface, where the checked pointers start; null without a node.
inline Korvantis::GenApi::IBase* BaseOf(const HandleRecord* record) { return NodeOf(record); }

// The record's node for an operation of the node itself; a record that holds no node fails
// with KORV_ERR_GENICAM_LOGICAL, naming the export.
Korvantis::GenApi::INode* RequireNode(const HandleRecord* record, const char* function);

// A new record over node as the last child of parent, written to *out first. The kind is the
// one assignNodeType gives (HandOutNode) or the entry kind (HandOutEntry). On a failure
// nothing is handed out or attached.
void HandOutNode(HandleRecord* parent, Korvantis::GenApi::INode* node, void** out);
void HandOutEntry(HandleRecord* parent, Korvantis::GenApi::INode* entry, void** out);

}  // namespace korvc
