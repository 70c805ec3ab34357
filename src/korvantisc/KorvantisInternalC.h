#pragma once
// The node-callback object that carries a C function into the core's node callbacks.
#include <boost/thread/locks.hpp>

#include "KorvantisC.h"
#include "KorvantisUtilsC.h"
#include "korvgenapi/INode.h"
#include "korvgenapi/NodeCallback.h"

namespace korvc {

// Registered on a node; when the core fires it, the C function is called with a temporary
// node handle of the node's own kind, on the thread that fired it.
class KorvNodeCallbackInternal : public Korvantis::GenApi::CNodeCallback {
public:
    KorvNodeCallbackInternal(korvNodeCallbackFunction function, Korvantis::GenApi::INode* node)
        : CNodeCallback(node, Korvantis::GenApi::cbPostOutsideLock), function_(function) {}
    ~KorvNodeCallbackInternal() override = default;

    void operator()(Korvantis::GenApi::ECallbackType /*type*/) const override {
        Korvantis::GenApi::INode* node = GetNode();
        HandleRecord record;
        record.kind = KindOfInterfaceType(node->GetInterfaceType());
        if (record.kind == KIND_NONE)
            throw Korvantis::Exception(315, __FILE__, "KorvNodeCallbackInternal::operator ()", BuildDate(),
                                       BuildTime(), "Korvantis Exception: internal node type assignment failure.",
                                       static_cast<Korvantis::Error>(KORV_ERR_ERROR));
        record.object = node;
        function_(&record);
        ReleaseChildren(record);
    }

    // Nothing to do when the node map ends: the registration is freed by its handle.
    void Destroy() override {}

private:
    // The handle kind of a node of that interface type; KIND_NONE for types without one.
    static int32_t KindOfInterfaceType(Korvantis::GenApi::EInterfaceType type) noexcept;
    // Records the function obtained through the temporary handle end with it.
    static void ReleaseChildren(HandleRecord& record);

    korvNodeCallbackFunction function_;
};

// What a callback handle stands for.
struct NodeCallbackRegistration {
    KorvNodeCallbackInternal* callback;  // owned
    Korvantis::GenApi::CallbackHandleType handle;
};

}  // namespace korvc
