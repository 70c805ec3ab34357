#pragma once
#include <cstdint>

#include "korvantis/GCString.h"
#include "korvgenapi/Containers.h"
#include "korvgenapi/IBase.h"
#include "korvgenapi/NodeCallback.h"
#include "korvgenapi/Types.h"

namespace Korvantis::GenApi {

struct INodeMap;

// A node of a node map: a feature, a register, a formula, a port, a category.
struct KORVANTIS_API INode : virtual IBase {
    // The node's name; fully qualified adds the name space ("Std::Width", "Cust::MyGain").
    virtual GenICam::gcstring GetName(bool FullQualified = false) const = 0;
    virtual ENameSpace GetNameSpace() const = 0;
    virtual EVisibility GetVisibility() const = 0;
    // A register's own mode; a node above registers: NoCache when some register it reads is
    // not cached, else WriteAround when some is WriteAround, else WriteThrough.
    virtual ECachingMode GetCachingMode() const = 0;
    virtual bool IsCachable() const = 0;
    // Milliseconds between polls; -1 when the node is not polled.
    virtual int64_t GetPollingTime() const = 0;
    virtual GenICam::gcstring GetToolTip() const = 0;
    virtual GenICam::gcstring GetDescription() const = 0;
    // The display name; the node's name when the description gives none.
    virtual GenICam::gcstring GetDisplayName() const = 0;
    virtual GenICam::gcstring GetDeviceName() const = 0;
    virtual EInterfaceType GetInterfaceType() const = 0;
    // True for nodes reachable from the category "Root".
    virtual bool IsFeature() const = 0;
    virtual bool IsStreamable() const = 0;

    // Drops the cached value of the node, of every node that depends on it and of
    // everything its value reads down to the registers, and fires the callbacks of the node
    // and its dependents. A poll whose PollingTime ran out does the same, and a change of a
    // selector or invalidator does it for the nodes it selects or invalidates.
    virtual void InvalidateNode() = 0;
    // Restricts the node's access mode (RO makes a RW node RO, ...); _UndefinedAccesMode
    // lifts the restriction. Any other value fails with KORV_ERR_GENICAM_INVALID_ARGUMENT
    // and leaves the restriction in force.
    virtual void ImposeAccessMode(EAccessMode ImposedAccessMode) = 0;
    // Raises the node's visibility to at least the given one; _UndefinedVisibility lifts the
    // restriction. Any other value fails with KORV_ERR_GENICAM_INVALID_ARGUMENT and leaves
    // the restriction in force.
    virtual void ImposeVisibility(EVisibility ImposedVisibility) = 0;

    // The nodes this node refers to (values, limits, predicates, entries, features) and the
    // nodes that refer to it.
    virtual void GetChildren(node_vector& Children) const = 0;
    virtual void GetParents(node_vector& Parents) const = 0;
    virtual INodeMap* GetNodeMap() const = 0;

    // Registers a callback (not owned) and returns its registration, never 0.
    virtual CallbackHandleType RegisterCallback(CNodeCallback* pCallback) = 0;
    // Removes a registration of this node; false when the node has none of that handle.
    virtual bool DeregisterCallback(CallbackHandleType hCallback) = 0;
};

}  // namespace Korvantis::GenApi
