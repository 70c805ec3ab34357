// The chunk and event adapters: data of images and device events behind the ports that
// carry a ChunkID or an EventID.
#include "korvgenapi/Adapters.h"

#include <cstring>
#include <string>
#include <vector>

#include "genapi/EventPorts.h"
#include "genapi/NodeKinds.h"

namespace Korvantis::GenApi {

namespace {

detail::NodeMapImpl* Engine(INodeMap* map) {
    if (!map) return nullptr;
    auto* impl = dynamic_cast<detail::NodeMapImpl*>(map);
    if (!impl) detail::RaiseMessage(KORV_ERR_GENICAM_INVALID_ARGUMENT, "The node map is not one of the engine's");
    return impl;
}

detail::NodeMapImpl& Required(INodeMap* map) {
    detail::NodeMapImpl* impl = Engine(map);
    if (!impl) detail::RaiseMessage(KORV_ERR_GENICAM_ACCESS, "No node map is attached to the adapter");
    return *impl;
}

// Unbinds every chunk port of the map and marks what read them as changed.
void Unbind(detail::NodeMapImpl& map) {
    for (detail::PortNode* p : map.ports_)
        if (p->kind_ == detail::PortNode::Chunk && p->attached_) {
            p->Detach();
            map.Changed(p, true);
        }
}

}  // namespace

// ---- chunks ----

CChunkAdapter::CChunkAdapter(INodeMap* pNodeMap, EChunkTagOrder Order) : m_pNodeMap(nullptr), m_Order(Order) {
    AttachNodeMap(pNodeMap);
}

CChunkAdapter::~CChunkAdapter() {
    try {
        DetachNodeMap();
    } catch (...) {  // a callback's failure; nothing more to do for a dying adapter
    }
}

void CChunkAdapter::AttachNodeMap(INodeMap* pNodeMap) {
    KORV_GENAPI_OP("CChunkAdapter::AttachNodeMap");
    Engine(pNodeMap);
    DetachNodeMap();
    m_pNodeMap = pNodeMap;
}

void CChunkAdapter::DetachNodeMap() {
    if (m_pNodeMap) DetachBuffer();
    m_pNodeMap = nullptr;
}

bool CChunkAdapter::CheckBufferLayout(const uint8_t* pBuffer, int64_t BufferLength) const {
    if (!pBuffer || BufferLength < 0) return false;
    return WalkChunks(pBuffer, static_cast<std::size_t>(BufferLength), m_Order, [](uint32_t, std::size_t, std::size_t) {});
}

void CChunkAdapter::AttachBuffer(const uint8_t* pBuffer, int64_t BufferLength) {
    KORV_GENAPI_OP("CChunkAdapter::AttachBuffer");
    detail::NodeMapImpl& map = Required(m_pNodeMap);
    struct Chunk {
        uint32_t id;
        std::size_t offset, length;
    };
    std::vector<Chunk> chunks;
    const bool ok = pBuffer && BufferLength >= 0 &&
                    WalkChunks(pBuffer, static_cast<std::size_t>(BufferLength), m_Order,
                               [&](uint32_t id, std::size_t offset, std::size_t length) {
                                   chunks.push_back({id, offset, length});
                               });
    map.WriteOp([&] {
        for (detail::PortNode* p : map.ports_) {
            if (p->kind_ != detail::PortNode::Chunk) continue;
            const Chunk* found = nullptr;
            if (ok)
                for (const Chunk& c : chunks)  // the last chunk of an ID comes first
                    if (c.id == p->dataId_) {
                        found = &c;
                        break;
                    }
            if (found) p->Bind(pBuffer + found->offset, static_cast<int64_t>(found->length));
            else if (p->attached_) p->Detach();
            else continue;
            map.Changed(p, true);
        }
    });
    if (!ok)
        detail::RaiseMessage(KORV_ERR_GENICAM_INVALID_ARGUMENT,
                             pBuffer ? "The buffer's chunk trailer is malformed" : "The buffer is null");
}

void CChunkAdapter::DetachBuffer() {
    if (detail::NodeMapImpl* map = Engine(m_pNodeMap)) map->WriteOp([&] { Unbind(*map); });
}

// ---- events ----

CEventAdapter::CEventAdapter(INodeMap* pNodeMap) : m_pNodeMap(nullptr) { AttachNodeMap(pNodeMap); }

void CEventAdapter::AttachNodeMap(INodeMap* pNodeMap) {
    KORV_GENAPI_OP("CEventAdapter::AttachNodeMap");
    Engine(pNodeMap);
    m_pNodeMap = pNodeMap;
}

void CEventAdapter::DetachNodeMap() { m_pNodeMap = nullptr; }

bool CEventAdapter::DeliverEvent(uint64_t EventID, const uint8_t* pData, int64_t Length) {
    KORV_GENAPI_OP("CEventAdapter::DeliverEvent");
    detail::NodeMapImpl& map = Required(m_pNodeMap);
    if (Length < 0 || (!pData && Length > 0))
        detail::RaiseMessage(KORV_ERR_GENICAM_INVALID_ARGUMENT, "The event data is null or of a negative length");
    bool found = false;
    map.WriteOp([&] {
        for (detail::PortNode* p : map.ports_)
            if (p->kind_ == detail::PortNode::Event && p->dataId_ == EventID) {
                p->Keep(pData, Length);
                map.Changed(p, true);
                found = true;
            }
    });
    return found;
}

}  // namespace Korvantis::GenApi

namespace Korvantis::GenApi::detail {

std::string EventNameOf(const INodeMap& map, uint64_t eventId) {
    // Ports and their IDs are fixed once the map is loaded: no lock is needed to read them.
    const auto* impl = dynamic_cast<const NodeMapImpl*>(&map);
    if (!impl) return {};
    for (const PortNode* p : impl->ports_) {
        if (p->kind_ != PortNode::Event || p->dataId_ != eventId) continue;
        std::string name = p->Name();
        for (const char* suffix : {"EventPort", "Port", "Data"})
            if (const std::size_t n = std::strlen(suffix);
                name.size() > n && name.compare(name.size() - n, n, suffix) == 0) {
                name.erase(name.size() - n);
                break;
            }
        return name.rfind("Event", 0) == 0 ? name : "Event" + name;
    }
    return {};
}

}  // namespace Korvantis::GenApi::detail
