// zephraTLStreamInit: the record of the camera's transport-layer stream node map.
#include "ZephraC.h"

#include "KorvantisUtilsC.h"

using namespace korvc;
using korvc::zephra::ZephraField;

namespace {

#define FIELD(name) ZephraField{#name, offsetof(zephraTLStreamNodes, name)}
constexpr ZephraField kTLStreamFields[] = {
    FIELD(StreamID), FIELD(StreamType), FIELD(StreamTotalBufferCount), FIELD(StreamDefaultBufferCount),
    FIELD(StreamDefaultBufferCountMax), FIELD(StreamDefaultBufferCountMode), FIELD(StreamBufferCountManual),
    FIELD(StreamBufferCountResult), FIELD(StreamBufferCountMax), FIELD(StreamBufferCountMode),
    FIELD(StreamBufferHandlingMode), FIELD(StreamCRCCheckEnable), FIELD(GevPacketResendMode),
    FIELD(GevMaximumNumberResendRequests), FIELD(GevPacketResendTimeout), FIELD(GevMaximumNumberResendBuffers),
    FIELD(GevTotalPacketCount), FIELD(GevFailedPacketCount), FIELD(GevResendPacketCount),
    FIELD(StreamFailedBufferCount), FIELD(StreamBufferUnderrunCount), FIELD(GevResendRequestCount),
    FIELD(StreamBlockTransferSize)
};
#undef FIELD
static_assert(zephra::CoversRecord(kTLStreamFields, sizeof(zephraTLStreamNodes)));

}  // namespace

std::span<const ZephraField> korvc::zephra::TLStreamFields() noexcept { return kTLStreamFields; }

extern "C" {

KORVANTISC_API _korvError zephraTLStreamInit(korvCamera hCamera, zephraTLStreamNodes* pTLStreamNodes) {
    _korvError nested = KORV_ERR_SUCCESS;
    const _korvError own = Frame([&] {
        korvNodeMapHandle nodeMap = nullptr;
        if ((nested = korvCameraGetTLStreamNodeMap(hCamera, &nodeMap)) != KORV_ERR_SUCCESS) return;
        // Without a record there is nothing to fill.
        CheckNullParam(pTLStreamNodes);
        zephra::LookUpFields(nodeMap, pTLStreamNodes, kTLStreamFields);
    });
    return own != KORV_ERR_SUCCESS ? own : nested;
}

}  // extern "C"
