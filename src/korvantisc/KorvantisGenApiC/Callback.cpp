// Node callbacks: a C function registered on a node, called when the node's value changes.
#include <memory>

#include "GenApiC.h"
#include "KorvantisInternalC.h"

using namespace korvc;
using namespace Korvantis::GenApi;

extern "C" {

KORVANTISC_API _korvError korvNodeRegisterCallback(korvNodeHandle hNode, korvNodeCallbackFunction pFunction,
                                                   korvNodeCallbackHandle* phCallbackHandle) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        if (!pFunction)
            RaiseFailure(307, kFileGenApiC, "korvNodeRegisterCallback", "korvNodeCallbackFunction parameter is NULL",
                         KORV_ERR_INVALID_PARAMETER);
        CheckNullParam(phCallbackHandle);
        checkObjectType(KIND_NODE, Record(hNode));
        INode* node = RequireNode(Record(hNode), fn);

        auto callback = std::make_unique<KorvNodeCallbackInternal>(pFunction, node);
        auto registration = std::make_unique<NodeCallbackRegistration>(NodeCallbackRegistration{callback.get(), 0});
        auto record = std::make_unique<HandleRecord>();
        record->kind = KIND_CALLBACK;
        record->object = registration.get();
        registration->handle = node->RegisterCallback(callback.get());

        *phCallbackHandle = record.release();
        registration.release();
        callback.release();
    });
}

KORVANTISC_API _korvError korvNodeDeregisterCallback(korvNodeHandle hNode, korvNodeCallbackHandle hCallbackHandle) {
    return Frame([&, fn = __func__] {
        CheckNullHandle(hNode);
        CheckNullParam(hCallbackHandle);
        checkObjectType(KIND_NODE, Record(hNode));
        checkObjectType(KIND_CALLBACK, Record(hCallbackHandle));
        INode* node = RequireNode(Record(hNode), fn);
        auto* registration = static_cast<NodeCallbackRegistration*>(Record(hCallbackHandle)->object);
        // The core holds the callback object until it is deregistered from its own node, so
        // it is freed only after that.
        if (registration->callback->GetNode() != node)
            RaiseFailure(__LINE__, kFileGenApiC, fn, "Callback is not registered on this node",
                         KORV_ERR_INVALID_PARAMETER);
        node->DeregisterCallback(registration->handle);

        delete registration->callback;
        delete registration;
        delete Record(hCallbackHandle);
    });
}

}  // extern "C"
