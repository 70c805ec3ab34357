// zephraInitEx: the camera, transport-layer device and stream records of one camera at once.
#include "KorvantisUtilsC.h"

using namespace korvc;

extern "C" {

KORVANTISC_API _korvError zephraInitEx(korvCamera hCamera, zephraCameraNodes* pCameraNodes,
                                       zephraTLDeviceNodes* pTLDeviceNodes, zephraTLStreamNodes* pTLStreamNodes) {
    _korvError nested = KORV_ERR_SUCCESS;
    const _korvError own = Frame([&] {
        CheckNullHandle(hCamera);
        if (pCameraNodes && (nested = zephraInit(hCamera, pCameraNodes)) != KORV_ERR_SUCCESS) return;
        if (pTLDeviceNodes && (nested = zephraTLDeviceInit(hCamera, pTLDeviceNodes)) != KORV_ERR_SUCCESS) return;
        if (pTLStreamNodes && (nested = zephraTLStreamInit(hCamera, pTLStreamNodes)) != KORV_ERR_SUCCESS) return;
    });
    return own != KORV_ERR_SUCCESS ? own : nested;
}

}  // extern "C"
