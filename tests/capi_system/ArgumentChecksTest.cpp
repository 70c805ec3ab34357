// Every export of the system, list, interface and camera families (and the retrieved-image
// functions) against null handles, null arguments and handles of the wrong kind: the code,
// message and line of the first failing check, in the order the checks run, and no output
// written.
#include <cctype>
#include <cstring>
#include <functional>

#include "CapiFixture.h"

namespace {

using capi::Mismatch;

const std::string kNullHandle = "Handle is NULL";
// This is the one message that expects KORV_ERR_INVALID_PARAMETER. A null output pointer, serial
// or text buffer gives it, while a null list handle counts as a handle and gives kNullHandle, even
// where the list is the one to be filled.
const std::string kNullParam = "Parameter is NULL";

// The handles of one running test, one of each kind, all valid. The handle types convert to each
// other without a cast, which is what lets a case pass a camera list where a system belongs. It
// also means the compiler does not notice two members being mixed up.
struct Handles {
    korvSystem sys;
    korvInterfaceList ilist;
    korvCameraList clist;
    korvInterface iface;
    korvCamera cam;
};

// Everything a call may write to; filled with a pattern that must survive a failing call.
struct Outputs {
    // The test fills, copies and compares this struct as raw bytes, so its members have to stay
    // plain C data. A std::string here, for example, would be destroyed by the memset.
    korvSystem sys;
    korvInterfaceList ilist;
    korvCameraList clist;
    korvInterface iface;
    korvCamera cam;
    korvNodeMapHandle map;
    korvImage image;
    size_t size;
    // The pattern byte 0x5A is neither 0 nor 1, so a call that wrote either answer before failing
    // is noticed. A zeroed field would hide a written 0.
    bool8_t flag;
    korvLoggingLevel level;
    korvLibraryVersion version;
    korvAccessMode mode;
    // Serves as the packet size output and also as the buffer of the port calls, which pass a
    // length of 4, exactly its size.
    uint32_t u32;
    uint64_t u64;
    void* ptr;
    // Goes in as the capacity of results and comes back as the number of answers, so it needs a
    // sensible value before the call instead of the fill pattern. The test sets it to 2.
    size_t count;
    korvActionCommandResult results[2];
    char text[64];
    // Capacity on the way in, text length on the way out. The test sets it to the size of text, so
    // that a too small buffer cannot be the reason a text call fails.
    size_t textLen;
};

// One row of the table: a call with at least one bad argument and the message its first failing
// check leaves. The expected code and line are not stored, because both follow from the message.
struct Case {
    // Becomes part of the test's name once its spaces are replaced, so it has to be unique in the
    // table, also after that replacement.
    const char* name;
    // Takes the handles as an argument because the table is built during static initialisation,
    // before a fixture has made any. The handles are put in when the test runs.
    std::function<_korvError(const Handles&, Outputs&)> call;
    // Compared in full with the library's last message. For a handle of the wrong kind it comes
    // from Mismatch, with the expected kind first and the kind actually passed second.
    std::string message;
};

// Gives the line number the library is expected to report with a message. The numbers belong to
// the library's own source, so moving its checks to other lines means changing them here too.
int64_t LineOf(const std::string& message) {
    if (message == kNullHandle) return 84;
    if (message == kNullParam) return 92;
    // Two places report a wrong kind. The getters that accept an image handle, such as
    // korvImageGetWidth, report 238. korvImageRelease expects "Image retrieved from camera", which
    // does not contain the searched text, so it reports 247 like the system, list, interface and
    // camera functions. Searching with "Expected: " in front makes the wanted kind decide, not the
    // one passed.
    return message.find("Expected: Image handle;") != std::string::npos ? 238 : 247;
}

// Wraps the call in a lambda without captures, so nothing runs while the table is built; only the
// message is evaluated then. The casts to void keep the compiler quiet in rows that use just one
// of h and o, or neither, such as a call with nullptr alone. A row that needs a step before its
// call joins the two with a comma in parentheses, as the rows that set o.count to 0 do.
#define CASE(name, message, ...) Case{name, [](const Handles& h, Outputs& o) -> _korvError { \
    (void)h; (void)o; return __VA_ARGS__; }, message}

// These are the kind names as the library spells them in its messages, used both for the kind
// wanted and for the kind passed. They have to stand above kCases: objects in one source file are
// initialised from top to bottom, and the table hands these strings to Mismatch while it is being
// built.
const std::string kSys = "System handle";
const std::string kIList = "Interface list handle";
const std::string kCList = "Camera list handle";
const std::string kIface = "Interface handle";
const std::string kCam = "Camera handle";

// The rows pin the order of the checks: null handles first, then null parameters, then the kinds.
// Rows with two bad arguments show it. korvSystemGetInterfaces(h.clist, nullptr) has a wrong
// system and a null list, and expects "Handle is NULL"; korvSystemGetLoggingLevel(h.cam, nullptr)
// expects "Parameter is NULL". For action commands a null result array is refused when a count is
// given, even a count of 0, but with both null the call gets as far as the kind check.
const Case kCases[] = {
    // System
    CASE("SystemGetInstance null out", kNullParam, korvSystemGetInstance(nullptr)),
    CASE("SystemReleaseInstance null", kNullHandle, korvSystemReleaseInstance(nullptr)),
    CASE("SystemReleaseInstance kind", Mismatch(kSys, kCList), korvSystemReleaseInstance(h.clist)),
    CASE("SystemGetInterfaces null system", kNullHandle, korvSystemGetInterfaces(nullptr, h.ilist)),
    CASE("SystemGetInterfaces null list before system kind", kNullHandle, korvSystemGetInterfaces(h.clist, nullptr)),
    CASE("SystemGetInterfaces system kind", Mismatch(kSys, kCList), korvSystemGetInterfaces(h.clist, h.ilist)),
    CASE("SystemGetInterfaces list kind", Mismatch(kIList, kCList), korvSystemGetInterfaces(h.sys, h.clist)),
    CASE("SystemGetCameras null system", kNullHandle, korvSystemGetCameras(nullptr, h.clist)),
    CASE("SystemGetCameras null list before system kind", kNullHandle, korvSystemGetCameras(h.ilist, nullptr)),
    CASE("SystemGetCameras system kind", Mismatch(kSys, kIList), korvSystemGetCameras(h.ilist, h.clist)),
    CASE("SystemGetCameras list kind", Mismatch(kCList, kIList), korvSystemGetCameras(h.sys, h.ilist)),
    CASE("SystemGetCamerasEx null list", kNullHandle, korvSystemGetCamerasEx(h.sys, 1, 1, nullptr)),
    CASE("SystemGetCamerasEx system kind", Mismatch(kSys, kIface), korvSystemGetCamerasEx(h.iface, 1, 1, h.clist)),
    CASE("SystemGetCamerasEx list kind", Mismatch(kCList, kCam), korvSystemGetCamerasEx(h.sys, 0, 0, h.cam)),
    CASE("SystemSetLoggingLevel null", kNullHandle, korvSystemSetLoggingLevel(nullptr, KORV_LOG_LEVEL_DEBUG)),
    CASE("SystemSetLoggingLevel kind", Mismatch(kSys, kCam), korvSystemSetLoggingLevel(h.cam, KORV_LOG_LEVEL_DEBUG)),
    CASE("SystemGetLoggingLevel null both", kNullHandle, korvSystemGetLoggingLevel(nullptr, nullptr)),
    CASE("SystemGetLoggingLevel null out", kNullParam, korvSystemGetLoggingLevel(h.sys, nullptr)),
    CASE("SystemGetLoggingLevel null out before kind", kNullParam, korvSystemGetLoggingLevel(h.cam, nullptr)),
    CASE("SystemGetLoggingLevel kind", Mismatch(kSys, kCam), korvSystemGetLoggingLevel(h.cam, &o.level)),
    CASE("SystemIsInUse null out", kNullParam, korvSystemIsInUse(h.sys, nullptr)),
    CASE("SystemIsInUse kind", Mismatch(kSys, kIface), korvSystemIsInUse(h.iface, &o.flag)),
    CASE("SystemUpdateCameras null", kNullHandle, korvSystemUpdateCameras(nullptr, &o.flag)),
    CASE("SystemUpdateCameras null out", kNullParam, korvSystemUpdateCameras(h.sys, nullptr)),
    CASE("SystemUpdateCameras kind", Mismatch(kSys, kCList), korvSystemUpdateCameras(h.clist, &o.flag)),
    CASE("SystemUpdateCamerasEx null out", kNullParam, korvSystemUpdateCamerasEx(h.sys, 1, nullptr)),
    CASE("SystemUpdateCamerasEx kind", Mismatch(kSys, kCList), korvSystemUpdateCamerasEx(h.clist, 0, &o.flag)),
    CASE("SystemSendActionCommand null", kNullHandle,
         korvSystemSendActionCommand(nullptr, 1, 1, 1, 0, &o.count, o.results)),
    CASE("SystemSendActionCommand count without results", kNullParam,
         (o.count = 0, korvSystemSendActionCommand(h.sys, 1, 1, 1, 0, &o.count, nullptr))),
    CASE("SystemSendActionCommand results before kind", kNullParam,
         korvSystemSendActionCommand(h.clist, 1, 1, 1, 0, &o.count, nullptr)),
    CASE("SystemSendActionCommand kind", Mismatch(kSys, kCList),
         korvSystemSendActionCommand(h.clist, 1, 1, 1, 0, nullptr, nullptr)),
    CASE("SystemGetLibraryVersion null out", kNullParam, korvSystemGetLibraryVersion(h.sys, nullptr)),
    CASE("SystemGetLibraryVersion kind", Mismatch(kSys, kCam), korvSystemGetLibraryVersion(h.cam, &o.version)),

    // Interface lists
    CASE("InterfaceListCreateEmpty null out", kNullParam, korvInterfaceListCreateEmpty(nullptr)),
    CASE("InterfaceListDestroy null", kNullHandle, korvInterfaceListDestroy(nullptr)),
    CASE("InterfaceListDestroy kind", Mismatch(kIList, kCList), korvInterfaceListDestroy(h.clist)),
    CASE("InterfaceListGetSize null both", kNullHandle, korvInterfaceListGetSize(nullptr, nullptr)),
    CASE("InterfaceListGetSize null out", kNullParam, korvInterfaceListGetSize(h.clist, nullptr)),
    CASE("InterfaceListGetSize kind", Mismatch(kIList, kCList), korvInterfaceListGetSize(h.clist, &o.size)),
    CASE("InterfaceListGet null", kNullHandle, korvInterfaceListGet(nullptr, 0, &o.iface)),
    CASE("InterfaceListGet null out", kNullParam, korvInterfaceListGet(h.ilist, 0, nullptr)),
    CASE("InterfaceListGet kind", Mismatch(kIList, kCList), korvInterfaceListGet(h.clist, 0, &o.iface)),
    CASE("InterfaceListClear null", kNullHandle, korvInterfaceListClear(nullptr)),
    CASE("InterfaceListClear kind", Mismatch(kIList, kSys), korvInterfaceListClear(h.sys)),

    // Camera lists
    CASE("CameraListCreateEmpty null out", kNullParam, korvCameraListCreateEmpty(nullptr)),
    CASE("CameraListDestroy null", kNullHandle, korvCameraListDestroy(nullptr)),
    CASE("CameraListDestroy kind", Mismatch(kCList, kIList), korvCameraListDestroy(h.ilist)),
    CASE("CameraListGetSize null out", kNullParam, korvCameraListGetSize(h.ilist, nullptr)),
    CASE("CameraListGetSize kind", Mismatch(kCList, kIList), korvCameraListGetSize(h.ilist, &o.size)),
    CASE("CameraListGet null", kNullHandle, korvCameraListGet(nullptr, 0, &o.cam)),
    CASE("CameraListGet null out", kNullParam, korvCameraListGet(h.clist, 0, nullptr)),
    CASE("CameraListGet kind", Mismatch(kCList, kCam), korvCameraListGet(h.cam, 0, &o.cam)),
    CASE("CameraListClear null", kNullHandle, korvCameraListClear(nullptr)),
    CASE("CameraListClear kind", Mismatch(kCList, kIList), korvCameraListClear(h.ilist)),
    CASE("CameraListRemove null", kNullHandle, korvCameraListRemove(nullptr, 0)),
    CASE("CameraListRemove kind", Mismatch(kCList, kIface), korvCameraListRemove(h.iface, 0)),
    CASE("CameraListAppend null first", kNullHandle, korvCameraListAppend(nullptr, h.clist)),
    CASE("CameraListAppend null second before first kind", kNullHandle, korvCameraListAppend(h.ilist, nullptr)),
    CASE("CameraListAppend first kind", Mismatch(kCList, kIList), korvCameraListAppend(h.ilist, h.clist)),
    CASE("CameraListAppend second kind", Mismatch(kCList, kIList), korvCameraListAppend(h.clist, h.ilist)),
    CASE("CameraListGetBySerial null", kNullHandle, korvCameraListGetBySerial(nullptr, nullptr, nullptr)),
    CASE("CameraListGetBySerial null serial", kNullParam, korvCameraListGetBySerial(h.clist, nullptr, &o.cam)),
    CASE("CameraListGetBySerial null out", kNullParam, korvCameraListGetBySerial(h.clist, "1", nullptr)),
    CASE("CameraListGetBySerial out before kind", kNullParam, korvCameraListGetBySerial(h.ilist, "1", nullptr)),
    CASE("CameraListGetBySerial kind", Mismatch(kCList, kIList), korvCameraListGetBySerial(h.ilist, "1", &o.cam)),
    CASE("CameraListRemoveBySerial null", kNullHandle, korvCameraListRemoveBySerial(nullptr, "1")),
    CASE("CameraListRemoveBySerial null serial", kNullParam, korvCameraListRemoveBySerial(h.ilist, nullptr)),
    CASE("CameraListRemoveBySerial kind", Mismatch(kCList, kIList), korvCameraListRemoveBySerial(h.ilist, "1")),

    // Interfaces
    CASE("InterfaceUpdateCameras null", kNullHandle, korvInterfaceUpdateCameras(nullptr, &o.flag)),
    CASE("InterfaceUpdateCameras null out", kNullParam, korvInterfaceUpdateCameras(h.iface, nullptr)),
    CASE("InterfaceUpdateCameras kind", Mismatch(kIface, kSys), korvInterfaceUpdateCameras(h.sys, &o.flag)),
    CASE("InterfaceGetCameras null", kNullHandle, korvInterfaceGetCameras(nullptr, h.clist)),
    CASE("InterfaceGetCameras null list before kind", kNullHandle, korvInterfaceGetCameras(h.cam, nullptr)),
    CASE("InterfaceGetCameras interface kind", Mismatch(kIface, kCam), korvInterfaceGetCameras(h.cam, h.clist)),
    CASE("InterfaceGetCameras list kind", Mismatch(kCList, kIList), korvInterfaceGetCameras(h.iface, h.ilist)),
    CASE("InterfaceGetCamerasEx null list", kNullHandle, korvInterfaceGetCamerasEx(h.iface, 1, nullptr)),
    CASE("InterfaceGetCamerasEx interface kind", Mismatch(kIface, kCList),
         korvInterfaceGetCamerasEx(h.clist, 1, h.clist)),
    CASE("InterfaceGetCamerasEx list kind", Mismatch(kCList, kIface), korvInterfaceGetCamerasEx(h.iface, 0, h.iface)),
    CASE("InterfaceGetTLNodeMap null", kNullHandle, korvInterfaceGetTLNodeMap(nullptr, &o.map)),
    CASE("InterfaceGetTLNodeMap null out", kNullParam, korvInterfaceGetTLNodeMap(h.cam, nullptr)),
    CASE("InterfaceGetTLNodeMap kind", Mismatch(kIface, kCam), korvInterfaceGetTLNodeMap(h.cam, &o.map)),
    CASE("InterfaceRelease null", kNullHandle, korvInterfaceRelease(nullptr)),
    CASE("InterfaceRelease kind", Mismatch(kIface, kCam), korvInterfaceRelease(h.cam)),
    CASE("InterfaceIsInUse null out", kNullParam, korvInterfaceIsInUse(h.iface, nullptr)),
    CASE("InterfaceIsInUse kind", Mismatch(kIface, kCList), korvInterfaceIsInUse(h.clist, &o.flag)),
    CASE("InterfaceSendActionCommand null", kNullHandle,
         korvInterfaceSendActionCommand(nullptr, 1, 1, 1, 0, nullptr, nullptr)),
    CASE("InterfaceSendActionCommand count without results", kNullParam,
         (o.count = 0, korvInterfaceSendActionCommand(h.iface, 1, 1, 1, 0, &o.count, nullptr))),
    CASE("InterfaceSendActionCommand kind", Mismatch(kIface, kSys),
         korvInterfaceSendActionCommand(h.sys, 1, 1, 1, 0, &o.count, o.results)),

    // Cameras
    CASE("CameraInit null", kNullHandle, korvCameraInit(nullptr)),
    CASE("CameraInit kind", Mismatch(kCam, kCList), korvCameraInit(h.clist)),
    CASE("CameraDeInit null", kNullHandle, korvCameraDeInit(nullptr)),
    CASE("CameraDeInit kind", Mismatch(kCam, kCList), korvCameraDeInit(h.clist)),
    CASE("CameraGetNodeMap null", kNullHandle, korvCameraGetNodeMap(nullptr, &o.map)),
    CASE("CameraGetNodeMap null out", kNullParam, korvCameraGetNodeMap(h.cam, nullptr)),
    CASE("CameraGetNodeMap kind", Mismatch(kCam, kCList), korvCameraGetNodeMap(h.clist, &o.map)),
    CASE("CameraGetTLDeviceNodeMap null out", kNullParam, korvCameraGetTLDeviceNodeMap(h.clist, nullptr)),
    CASE("CameraGetTLDeviceNodeMap kind", Mismatch(kCam, kIface), korvCameraGetTLDeviceNodeMap(h.iface, &o.map)),
    CASE("CameraGetTLStreamNodeMap null out", kNullParam, korvCameraGetTLStreamNodeMap(h.cam, nullptr)),
    CASE("CameraGetTLStreamNodeMap kind", Mismatch(kCam, kCList), korvCameraGetTLStreamNodeMap(h.clist, &o.map)),
    CASE("CameraGetAccessMode null out", kNullParam, korvCameraGetAccessMode(h.cam, nullptr)),
    CASE("CameraGetAccessMode kind", Mismatch(kCam, kCList), korvCameraGetAccessMode(h.clist, &o.mode)),
    CASE("CameraReadPort null", kNullHandle, korvCameraReadPort(nullptr, 0, &o.u32, 4)),
    CASE("CameraReadPort kind", Mismatch(kCam, kCList), korvCameraReadPort(h.clist, 0, &o.u32, 4)),
    CASE("CameraWritePort null", kNullHandle, korvCameraWritePort(nullptr, 0, &o.u32, 4)),
    CASE("CameraWritePort kind", Mismatch(kCam, kSys), korvCameraWritePort(h.sys, 0, &o.u32, 4)),
    CASE("CameraBeginAcquisition null", kNullHandle, korvCameraBeginAcquisition(nullptr)),
    CASE("CameraBeginAcquisition kind", Mismatch(kCam, kCList), korvCameraBeginAcquisition(h.clist)),
    CASE("CameraEndAcquisition null", kNullHandle, korvCameraEndAcquisition(nullptr)),
    CASE("CameraEndAcquisition kind", Mismatch(kCam, kIList), korvCameraEndAcquisition(h.ilist)),
    CASE("CameraGetNextImage null", kNullHandle, korvCameraGetNextImage(nullptr, &o.image)),
    CASE("CameraGetNextImage null out", kNullParam, korvCameraGetNextImage(h.clist, nullptr)),
    CASE("CameraGetNextImage kind", Mismatch(kCam, kCList), korvCameraGetNextImage(h.clist, &o.image)),
    CASE("CameraGetNextImageEx null out", kNullParam, korvCameraGetNextImageEx(h.cam, 0, nullptr)),
    CASE("CameraGetNextImageEx kind", Mismatch(kCam, kCList), korvCameraGetNextImageEx(h.clist, 0, &o.image)),
    CASE("CameraGetUniqueID null", kNullHandle, korvCameraGetUniqueID(nullptr, o.text, &o.textLen)),
    CASE("CameraGetUniqueID null buffer", kNullParam, korvCameraGetUniqueID(h.cam, nullptr, &o.textLen)),
    CASE("CameraGetUniqueID null length", kNullParam, korvCameraGetUniqueID(h.cam, o.text, nullptr)),
    CASE("CameraGetUniqueID kind", Mismatch(kCam, kCList), korvCameraGetUniqueID(h.clist, o.text, &o.textLen)),
    CASE("CameraGetGuiXml null buffer", kNullParam, korvCameraGetGuiXml(h.cam, nullptr, &o.textLen)),
    CASE("CameraGetGuiXml null length", kNullParam, korvCameraGetGuiXml(h.clist, o.text, nullptr)),
    CASE("CameraGetGuiXml kind", Mismatch(kCam, kCList), korvCameraGetGuiXml(h.clist, o.text, &o.textLen)),
    CASE("CameraIsStreaming null out", kNullParam, korvCameraIsStreaming(h.cam, nullptr)),
    CASE("CameraIsStreaming kind", Mismatch(kCam, kCList), korvCameraIsStreaming(h.clist, &o.flag)),
    CASE("CameraIsValid null out", kNullParam, korvCameraIsValid(h.cam, nullptr)),
    CASE("CameraIsValid kind", Mismatch(kCam, kIface), korvCameraIsValid(h.iface, &o.flag)),
    CASE("CameraIsInitialized null out", kNullParam, korvCameraIsInitialized(h.cam, nullptr)),
    CASE("CameraIsInitialized kind", Mismatch(kCam, kCList), korvCameraIsInitialized(h.clist, &o.flag)),
    CASE("CameraDiscoverMaxPacketSize null out", kNullParam, korvCameraDiscoverMaxPacketSize(h.cam, nullptr)),
    CASE("CameraDiscoverMaxPacketSize kind", Mismatch(kCam, kCList), korvCameraDiscoverMaxPacketSize(h.clist, &o.u32)),
    CASE("CameraRelease null", kNullHandle, korvCameraRelease(nullptr)),
    CASE("CameraRelease kind", Mismatch(kCam, kCList), korvCameraRelease(h.clist)),

    // Retrieved images
    CASE("ImageRelease null", kNullHandle, korvImageRelease(nullptr)),
    CASE("ImageRelease kind", Mismatch("Image retrieved from camera", kCam), korvImageRelease(h.cam)),
    CASE("ImageGetFrameID null both", kNullHandle, korvImageGetFrameID(nullptr, nullptr)),
    CASE("ImageGetFrameID null out before kind", kNullParam, korvImageGetFrameID(h.cam, nullptr)),
    CASE("ImageGetFrameID kind", Mismatch("Image handle", kCam), korvImageGetFrameID(h.cam, &o.u64)),
    CASE("ImageGetTimeStamp kind", Mismatch("Image handle", kCam), korvImageGetTimeStamp(h.cam, &o.u64)),
    CASE("ImageGetWidth null out", kNullParam, korvImageGetWidth(h.cam, nullptr)),
    CASE("ImageGetWidth kind", Mismatch("Image handle", kCList), korvImageGetWidth(h.clist, &o.size)),
    CASE("ImageGetHeight kind", Mismatch("Image handle", kCam), korvImageGetHeight(h.cam, &o.size)),
    CASE("ImageGetData null", kNullHandle, korvImageGetData(nullptr, &o.ptr)),
    CASE("ImageGetData kind", Mismatch("Image handle", kCam), korvImageGetData(h.cam, &o.ptr)),
    CASE("ImageGetSize kind", Mismatch("Image handle", kSys), korvImageGetSize(h.sys, &o.size)),
};

// SystemFixture supplies the live handles and WithParamInterface the row. GoogleTest builds a new
// fixture object for each row and runs its SetUp and TearDown, so no row depends on the one before
// it.
class ArgumentChecks : public capi::SystemFixture, public ::testing::WithParamInterface<Case> {};

// One body serves the whole table. It fills the outputs with a pattern, keeps a copy, makes the
// call, and then checks code, message, line and outputs. The checks are EXPECTs, so one run shows
// every part that differs.
TEST_P(ArgumentChecks, FailsWithTheFirstCheckAndWritesNothing) {
    const Case& c = GetParam();
    Outputs outputs;
    // Sets the padding between the members as well, so the byte comparison at the end has no
    // undefined bytes to trip over.
    std::memset(&outputs, 0x5A, sizeof outputs);
    // From here to the copy the in-out fields get real capacities. This has to happen before the
    // copy is taken, or the comparison would report these two assignments as outputs written by
    // the call.
    outputs.textLen = sizeof outputs.text;
    outputs.count = 2;
    Outputs before;
    // A memcpy and not an assignment, since an assignment need not copy padding, and memcmp later
    // looks at every byte.
    std::memcpy(&before, &outputs, sizeof outputs);

    // The values are matched to the members by position alone. Swapping two of them would still
    // compile and would show up only as wrong kinds in the messages.
    const Handles h{system, interfaces, cameras, iface, camera};
    // Only a null parameter has a code of its own. Null handles and handles of the wrong kind
    // share KORV_ERR_INVALID_HANDLE and are told apart by message and line.
    const _korvError expectedCode = c.message == kNullParam ? KORV_ERR_INVALID_PARAMETER : KORV_ERR_INVALID_HANDLE;
    const _korvError code = c.call(h, outputs);
    // The copy holds 2, while the rows named "count without results" set 0 before calling, which
    // would otherwise look like a written output.
    outputs.count = before.count;  // some cases set the count on purpose
    EXPECT_EQ(code, expectedCode);
    EXPECT_EQ(capi::LastMessage(), c.message);
    EXPECT_EQ(capi::LastLine(), LineOf(c.message));
    // Covers all output fields at once, including those the row never passed, so a call that
    // writes to the wrong place within the struct is caught too.
    EXPECT_EQ(std::memcmp(&outputs, &before, sizeof outputs), 0) << "a failing call wrote an output";
}

// ValuesIn copies the rows when the tests are registered. A new row in kCases therefore becomes a
// test of its own without any change here.
INSTANTIATE_TEST_SUITE_P(AllExports, ArgumentChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and refuses duplicates. "SystemGetInstance null out" becomes
                             // "SystemGetInstance_null_out". Two rows that differ only in a space
                             // against an underscore would collide.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
