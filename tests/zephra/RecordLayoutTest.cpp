// The public records' layout is part of the binary interface: pin sizes and offsets.
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "KorvantisC.h"

namespace {

constexpr size_t kHandle = sizeof(korvNodeHandle);
static_assert(kHandle == 8 && alignof(korvNodeHandle) == 8);

static_assert(sizeof(zephraCameraNodes) == 667 * kHandle && sizeof(zephraCameraNodes) == 5336);
static_assert(alignof(zephraCameraNodes) == alignof(void*));
static_assert(std::is_standard_layout_v<zephraCameraNodes>);
static_assert(offsetof(zephraCameraNodes, LUTIndex) == 0);
static_assert(offsetof(zephraCameraNodes, ExposureTime) == 32);
static_assert(offsetof(zephraCameraNodes, TriggerSoftware) == 72);
static_assert(offsetof(zephraCameraNodes, ExposureMode) == 80);
static_assert(offsetof(zephraCameraNodes, GevIEEE1588Status) == 1040);
static_assert(offsetof(zephraCameraNodes, UserSetSelector) == 1520);
static_assert(offsetof(zephraCameraNodes, PixelFormat) == 2312);
static_assert(offsetof(zephraCameraNodes, SensorWidth) == 2320);
static_assert(offsetof(zephraCameraNodes, EventLine0FallingEdge) == 4320);
static_assert(offsetof(zephraCameraNodes, ChunkScan3dCoordinateReferenceValue) == 5048);
static_assert(offsetof(zephraCameraNodes, aPAUSEMACCtrlFramesTransmitted) == 5216);
static_assert(offsetof(zephraCameraNodes, CxpPoCxpAuto) == 5304);
static_assert(offsetof(zephraCameraNodes, CxpPoCxpStatus) == 5328);

static_assert(sizeof(zephraTLDeviceNodes) == 35 * kHandle && sizeof(zephraTLDeviceNodes) == 280);
static_assert(offsetof(zephraTLDeviceNodes, DeviceID) == 0);
static_assert(offsetof(zephraTLDeviceNodes, GevCCP) == 88);
static_assert(offsetof(zephraTLDeviceNodes, GevDeviceIPAddress) == 128);
static_assert(offsetof(zephraTLDeviceNodes, DeviceEndianessMechanism) == 248);
static_assert(offsetof(zephraTLDeviceNodes, DeviceU3VProtocol) == 272);

static_assert(sizeof(zephraTLStreamNodes) == 23 * kHandle && sizeof(zephraTLStreamNodes) == 184);
static_assert(offsetof(zephraTLStreamNodes, StreamID) == 0);
static_assert(offsetof(zephraTLStreamNodes, StreamBufferHandlingMode) == 80);
static_assert(offsetof(zephraTLStreamNodes, StreamBlockTransferSize) == 176);

static_assert(sizeof(zephraTLInterfaceNodes) == 33 * kHandle && sizeof(zephraTLInterfaceNodes) == 264);
static_assert(offsetof(zephraTLInterfaceNodes, InterfaceID) == 0);
static_assert(offsetof(zephraTLInterfaceNodes, DeviceID) == 136);
static_assert(offsetof(zephraTLInterfaceNodes, GevDeviceIPAddress) == 168);
static_assert(offsetof(zephraTLInterfaceNodes, IncompatibleGevDeviceMACAddress) == 256);

// The public enumerations carry the table's ordinals.
static_assert(PixelFormat_Mono8 == 0 && PixelFormat_B12_Jpeg == 237);
static_assert(LUTSelector_LUT1 == 0 && ExposureMode_TriggerWidth == 1);
static_assert(TriggerMode_On == 1 && EventNotification_On == 0);
static_assert(AutoExposureMeteringMode_HistgramPeak == 4);
static_assert(DeviceTapGeometry_Geometry_2X2M_1Y == 24 && DeviceTapGeometry_Geometry_10X == 46);
static_assert(CxpPoCxpStatus_Tripped == 2);

}  // namespace
