#pragma once
#include "korvantis/Config.h"
#include "korvgenapi/Types.h"

namespace Korvantis::GenApi {

struct INode;

// Base of the objects registered on a node with INode::RegisterCallback.
//
// The node map calls operator() with the callback's own type after a change of the node's
// value: a write to the node or to any node its value depends on, an invalidation, or a
// poll whose PollingTime ran out. cbPostOutsideLock callbacks run after the node map's lock
// is released, on the thread that made the change; cbPostInsideLock ones while it is held.
// The node map does not own the object. Destroy() is called for every callback still
// registered when the node map is destroyed, so an owner that wants to can free it there.
class KORVANTIS_API CNodeCallback {
public:
    CNodeCallback(INode* pNode, ECallbackType CallbackType) : m_pNode(pNode), m_CallbackType(CallbackType) {}
    virtual ~CNodeCallback() = default;
    virtual void operator()(ECallbackType CallbackType) const = 0;
    virtual void Destroy() = 0;

    INode* GetNode() const noexcept { return m_pNode; }
    ECallbackType GetCallbackType() const noexcept { return m_CallbackType; }

protected:
    INode* m_pNode;
    ECallbackType m_CallbackType;
};

}  // namespace Korvantis::GenApi
