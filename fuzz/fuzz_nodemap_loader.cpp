// Loads the input as a GenICam description, then reads, formats and writes every node
// over a memory port. Failures must be Korvantis::Exceptions; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korvgenapi/GenApi.h"

using namespace Korvantis::GenApi;

// Takes one input through parsing, connection to a port, a walk over the nodes and a final poll.
// Input the parser rejects with a library exception ends the run early. Each node is cast to one
// interface after another, and the IsValid checks skip those it does not have.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<INodeMap> map;
    try {
        map = CNodeMapFactory::FromXml(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Korvantis::Exception&) {
        return 0;
    }
    CMemoryPort port(4096);
    // The cast keeps the low byte, so registers read varied data: byte 7 holds 259 - 256 = 3.
    for (std::size_t i = 0; i < port.Size(); ++i) port.Data()[i] = static_cast<uint8_t>(i * 37);
    map->Connect(&port);
    node_vector nodes;
    map->GetNodes(nodes);
    for (INode* n : nodes) {
        // One try per node: an exception drops the remaining steps of that node only, and the loop
        // goes on.
        try {
            (void)n->GetAccessMode();
            if (CValuePtr v = n; v.IsValid()) {
                const auto text = v->ToString(true, false);
                v->FromString(text, true);
            }
            if (CIntegerPtr i = n; i.IsValid()) {
                (void)i->GetMin();
                (void)i->GetMax();
                i->SetValue(i->GetValue() + 1, false);
            }
            if (CFloatPtr f = n; f.IsValid()) {
                (void)f->GetMin();
                f->SetValue(f->GetValue() * 2.0, false);
            }
            if (CEnumerationPtr e = n; e.IsValid()) {
                Korvantis::GenICam::gcstring_vector s;
                e->GetSymbolics(s);
                (void)e->GetCurrentEntry();
            }
            if (CCommandPtr c = n; c.IsValid()) {
                c->Execute();
                (void)c->IsDone();
            }
            if (CRegisterPtr r = n; r.IsValid()) {
                uint8_t buf[64];
                const int64_t len = r->GetLength();
                // The length comes from the node, so only 1 to 64 bytes may go into the 64-byte
                // buffer.
                if (len > 0 && len <= 64) r->Get(buf, len, true, true);
            }
        } catch (const Korvantis::Exception&) {
        }
    }
    map->Poll(1000);
    return 0;
}
