#pragma once
#include <cstdint>

#include "korvantis/Config.h"
#include "korvantis/GCString.h"
#include "korvgenapi/Containers.h"

namespace Korvantis::GenApi {

struct INode;
struct IPort;

// The nodes of one device (or transport layer) described by one GenICam XML.
struct KORVANTIS_API INodeMap {
    virtual ~INodeMap() = default;
    // All nodes in the order of the description.
    virtual void GetNodes(node_vector& Nodes) const = 0;
    // The node of that name ("Width", or qualified "Std::Width"); null when there is none.
    virtual INode* GetNode(const GenICam::gcstring& Name) const = 0;
    virtual uint64_t GetNumNodes() const = 0;
    // The node at Index of GetNodes' order, without copying the list; null past the end.
    virtual INode* GetNodeByIndex(uint64_t Index) const = 0;
    // Drops every cached value; fires no callback.
    virtual void InvalidateNodes() const = 0;
    // Binds the Port node of that name to pPort (not owned; it must outlive the binding).
    // False when the map has no Port node of that name.
    virtual bool Connect(IPort* pPort, const GenICam::gcstring& PortName) const = 0;
    // Binds every Port node of the map that is the device's (no ChunkID, no EventID) to
    // pPort; false when the map has none.
    virtual bool Connect(IPort* pPort) const = 0;
    virtual GenICam::gcstring GetDeviceName() const = 0;
    // Advances the polling clock by ElapsedTime milliseconds: every node whose PollingTime
    // has run out is invalidated and its callbacks (and those of its dependents) fire.
    // Zero or negative times do nothing.
    virtual void Poll(int64_t ElapsedTime) = 0;
};

}  // namespace Korvantis::GenApi
