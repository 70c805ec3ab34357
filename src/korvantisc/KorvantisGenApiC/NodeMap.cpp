// Node lookup in a node map, by name and by index.
#include <stdexcept>
#include <string>

#include "GenApiC.h"

using namespace korvc;
using namespace Korvantis::GenApi;

extern "C" {

KORVANTISC_API _korvError korvNodeMapGetNode(korvNodeMapHandle hNodeMap, const char* pName, korvNodeHandle* phNode) {
    return Frame([&] {
        CheckNullHandle(hNodeMap);
        CheckNullParam(phNode);
        CheckNullParam(pName);
        checkObjectType(KIND_NODEMAP, Record(hNodeMap));
        INode* node = NodeMapOf(Record(hNodeMap))->GetNode(Korvantis::GenICam::gcstring(pName));
        if (!node) {
            *phNode = nullptr;
            return;
        }
        HandOutNode(Record(hNodeMap), node, phNode);
    });
}

KORVANTISC_API _korvError korvNodeMapGetNumNodes(korvNodeMapHandle hNodeMap, size_t* pValue) {
    return Frame([&] {
        CheckNullHandle(hNodeMap);
        CheckNullParam(pValue);
        checkObjectType(KIND_NODEMAP, Record(hNodeMap));
        *pValue = static_cast<size_t>(NodeMapOf(Record(hNodeMap))->GetNumNodes());
    });
}

KORVANTISC_API _korvError korvNodeMapGetNodeByIndex(korvNodeMapHandle hNodeMap, size_t index,
                                                    korvNodeHandle* phNode) {
    return Frame([&] {
        CheckNullHandle(hNodeMap);
        CheckNullParam(phNode);
        checkObjectType(KIND_NODEMAP, Record(hNodeMap));
        INodeMap* map = NodeMapOf(Record(hNodeMap));
        INode* node = map->GetNodeByIndex(index);
        if (!node)
            throw std::out_of_range("node index " + std::to_string(index) + " is past the end of the map's " +
                                    std::to_string(map->GetNumNodes()) + " nodes");
        HandOutNode(Record(hNodeMap), node, phNode);
    });
}

KORVANTISC_API _korvError korvNodeMapPoll(korvNodeMapHandle hNodeMap, int64_t timestamp) {
    return Frame([&] {
        CheckHandle(hNodeMap, KIND_NODEMAP);
        NodeMapOf(Record(hNodeMap))->Poll(timestamp);
    });
}

}  // extern "C"
