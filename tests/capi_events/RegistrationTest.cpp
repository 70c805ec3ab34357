// Registration of event handles with systems, interfaces and cameras: the checks, and what
// the core answers to registering twice and unregistering what is not registered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "KorvantisC.h"

namespace {

// Returns the library's text for the last error. `len` goes in as the buffer's capacity. Read it
// straight after the call under test, because a later call may replace the message.
std::string LastMessage() {
    char buf[512];
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastMessage(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}
// Builds the complete text, so the tests compare the whole message and not a part of it. "System
// handle" and "Camera handle" give "Korvantis Exception: Incorrect handle exception thrown.
// Expected: System handle; Received: Camera handle."
std::string Mismatch(const std::string& expected, const std::string& received) {
    return "Korvantis Exception: Incorrect handle exception thrown. Expected: " + expected +
           "; Received: " + received + ".";
}

// The callbacks do nothing, since these tests look only at what registering and unregistering
// return. Their signatures must fit the create calls in SetUp.
void DeviceFn(korvDeviceEventData, const char*, void*) {}
void ImageFn(korvImage, void*) {}
void ArrivalFn(uint64_t, void*) {}
void RemovalFn(uint64_t, void*) {}
void LogFn(korvLogEventData, void*) {}

// The values index kOwnerNames, and the owner loop runs from SYSTEM to CAMERA, so a new owner
// needs a name in the same position and must lie inside that range.
enum Owner { SYSTEM, INTERFACE, CAMERA };
// The values index both kEventNames and events_, and the kind loop runs from DEVICE to LOG. A new
// kind needs a name, a slot in events_ and a create and destroy call.
enum Kind { DEVICE, IMAGE, ARRIVAL, REMOVAL, BOTH, LOG };
// These strings are compared with the library's own wording in mismatch messages, so they must
// match it to the letter.
const char* const kOwnerNames[] = {"System handle", "Interface handle", "Camera handle"};
const char* const kEventNames[] = {"Device event handle",  "Image event handle",     "Arrival event handle",
                                   "Removal event handle", "Interface event handle", "Logging event handle"};

// One row for a function that takes an owner and an event: the name is for the failure trace, and
// the two enums say which handles it should accept.
struct Registration {
    const char* name;
    Owner owner;
    Kind kind;
    // Both parameters are void*, so a test can put a handle of the wrong kind, or the two in the
    // wrong order, into a call and still compile.
    std::function<_korvError(void* owner, void* event)> call;
};

const std::vector<Registration>& Registrations() {
    // Built on the first call and shared by reference afterwards. The named variant takes a third
    // argument, so a lambda fixes the event name to give it the same two-argument shape as the
    // rest.
    static const std::vector<Registration> table = {
        {"korvSystemRegisterLogEvent", SYSTEM, LOG, korvSystemRegisterLogEvent},
        {"korvSystemUnregisterLogEvent", SYSTEM, LOG, korvSystemUnregisterLogEvent},
        {"korvSystemRegisterArrivalEvent", SYSTEM, ARRIVAL, korvSystemRegisterArrivalEvent},
        {"korvSystemRegisterRemovalEvent", SYSTEM, REMOVAL, korvSystemRegisterRemovalEvent},
        {"korvSystemRegisterInterfaceEvent", SYSTEM, BOTH, korvSystemRegisterInterfaceEvent},
        {"korvSystemUnregisterArrivalEvent", SYSTEM, ARRIVAL, korvSystemUnregisterArrivalEvent},
        {"korvSystemUnregisterRemovalEvent", SYSTEM, REMOVAL, korvSystemUnregisterRemovalEvent},
        {"korvSystemUnregisterInterfaceEvent", SYSTEM, BOTH, korvSystemUnregisterInterfaceEvent},
        {"korvInterfaceRegisterArrivalEvent", INTERFACE, ARRIVAL, korvInterfaceRegisterArrivalEvent},
        {"korvInterfaceRegisterRemovalEvent", INTERFACE, REMOVAL, korvInterfaceRegisterRemovalEvent},
        {"korvInterfaceRegisterInterfaceEvent", INTERFACE, BOTH, korvInterfaceRegisterInterfaceEvent},
        {"korvInterfaceUnregisterArrivalEvent", INTERFACE, ARRIVAL, korvInterfaceUnregisterArrivalEvent},
        {"korvInterfaceUnregisterRemovalEvent", INTERFACE, REMOVAL, korvInterfaceUnregisterRemovalEvent},
        {"korvInterfaceUnregisterInterfaceEvent", INTERFACE, BOTH, korvInterfaceUnregisterInterfaceEvent},
        {"korvCameraRegisterDeviceEvent", CAMERA, DEVICE, korvCameraRegisterDeviceEvent},
        {"korvCameraRegisterDeviceEventEx", CAMERA, DEVICE,
         [](void* o, void* e) { return korvCameraRegisterDeviceEventEx(o, e, "EventExposureEnd"); }},
        {"korvCameraUnregisterDeviceEvent", CAMERA, DEVICE, korvCameraUnregisterDeviceEvent},
        {"korvCameraRegisterImageEvent", CAMERA, IMAGE, korvCameraRegisterImageEvent},
        {"korvCameraUnregisterImageEvent", CAMERA, IMAGE, korvCameraUnregisterImageEvent},
    };
    return table;
}

// Adds one event handle of each kind to the system, interface and camera handles that come from
// the base fixture.
class RegistrationTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        ASSERT_EQ(korvDeviceEventCreate(&events_[DEVICE], DeviceFn, nullptr), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvImageEventCreate(&events_[IMAGE], ImageFn, nullptr), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvArrivalEventCreate(&events_[ARRIVAL], ArrivalFn, nullptr), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvRemovalEventCreate(&events_[REMOVAL], RemovalFn, nullptr), KORV_ERR_SUCCESS);
        // This kind takes two callbacks, one for arrival and one for removal, and counts as a kind
        // of its own in the checks below.
        ASSERT_EQ(korvInterfaceEventCreate(&events_[BOTH], ArrivalFn, RemovalFn, nullptr), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvLogEventCreate(&events_[LOG], LogFn, nullptr), KORV_ERR_SUCCESS);
    }
    // The event handles are destroyed before the base fixture is torn down. EXPECT is used so that
    // one failure does not keep the remaining handles from being destroyed.
    void TearDown() override {
        EXPECT_EQ(korvDeviceEventDestroy(events_[DEVICE]), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvImageEventDestroy(events_[IMAGE]), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvArrivalEventDestroy(events_[ARRIVAL]), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvRemovalEventDestroy(events_[REMOVAL]), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvInterfaceEventDestroy(events_[BOTH]), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvLogEventDestroy(events_[LOG]), KORV_ERR_SUCCESS);
        EventTest::TearDown();
    }
    // Any value other than SYSTEM or INTERFACE yields the first camera, so a fourth owner would
    // need its own branch here.
    void* OwnerHandle(Owner o) const { return o == SYSTEM ? system_ : o == INTERFACE ? interface_ : cameras_[0]; }

    // Indexed by Kind: six slots for DEVICE (0) to LOG (5), null until SetUp fills them.
    void* events_[6] = {};
};

}  // namespace

// Puts every row of the table through null, swapped and wrongly typed handles. The return code is
// the same each time, so the message is what tells which argument was refused. No call here
// succeeds, so nothing has to be unregistered.
TEST_F(RegistrationTest, HandlesAreCheckedOwnerFirstAndEachOwnerTakesOnlyItsOwnKind) {
    for (const auto& r : Registrations()) {
        SCOPED_TRACE(r.name);
        void* owner = OwnerHandle(r.owner);
        void* event = events_[r.kind];
        // A null owner is reported before a null event.
        EXPECT_EQ(r.call(nullptr, nullptr), KORV_ERR_INVALID_HANDLE);
        EXPECT_EQ(LastMessage(), "Handle is NULL");
        // With a valid owner, the null report can only come from the event argument.
        EXPECT_EQ(r.call(owner, nullptr), KORV_ERR_INVALID_HANDLE);
        EXPECT_EQ(LastMessage(), "Handle is NULL");
        // Swapped arguments: the owner's kind is checked first.
        EXPECT_EQ(r.call(event, owner), KORV_ERR_INVALID_HANDLE);
        // Both arguments are wrong here, and the message names the owner as expected. For the
        // first row it expects "System handle" and received "Logging event handle".
        EXPECT_EQ(LastMessage(), Mismatch(kOwnerNames[r.owner], kEventNames[r.kind]));
        // The right owner with each of the five other kinds. An interface event is refused where
        // an arrival event is wanted, and the reverse, although both carry an arrival callback.
        for (int k = DEVICE; k <= LOG; ++k) {
            if (k == r.kind) continue;
            EXPECT_EQ(r.call(owner, events_[k]), KORV_ERR_INVALID_HANDLE) << kEventNames[k];
            EXPECT_EQ(LastMessage(), Mismatch(kEventNames[r.kind], kEventNames[k]));
        }
        // The right event with each of the two other owners. The loop counts in int, hence the
        // cast back to Owner.
        for (int o = SYSTEM; o <= CAMERA; ++o) {
            if (o == r.owner) continue;
            EXPECT_EQ(r.call(OwnerHandle(static_cast<Owner>(o)), event), KORV_ERR_INVALID_HANDLE);
            EXPECT_EQ(LastMessage(), Mismatch(kOwnerNames[r.owner], kOwnerNames[o]));
        }
    }
}

TEST_F(RegistrationTest, NamedDeviceEventAndUnregisterAllChecks) {
    // Both handles are valid, so the null name alone decides the answer: a parameter error and not
    // a handle error.
    EXPECT_EQ(korvCameraRegisterDeviceEventEx(cameras_[0], events_[DEVICE], nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastMessage(), "Parameter is NULL");
    // The name is null in this call and the next as well, yet the handle error wins: both handles
    // are checked before the name.
    EXPECT_EQ(korvCameraRegisterDeviceEventEx(nullptr, events_[DEVICE], nullptr), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(korvCameraRegisterDeviceEventEx(cameras_[0], events_[IMAGE], nullptr), KORV_ERR_INVALID_HANDLE);
    // A name the camera's node map lacks would never fire: refused, and nothing is registered.
    for (const char* name : {"", "EventExposureEnds", "Width_Typo"}) {
        EXPECT_EQ(korvCameraRegisterDeviceEventEx(cameras_[0], events_[DEVICE], name), KORV_ERR_INVALID_PARAMETER)
            << name;
        // Only a fragment is looked for, so the rest of the wording may change without breaking
        // the test.
        EXPECT_NE(LastMessage().find("has no event"), std::string::npos) << name;
        // Unregistering must fail as it does for an event that was never registered, which shows
        // the refused name left nothing behind.
        EXPECT_EQ(korvCameraUnregisterDeviceEvent(cameras_[0], events_[DEVICE]), KORV_ERR_INVALID_PARAMETER) << name;
    }

    // This function takes an owner and no event, so it does not fit the table and gets its null
    // and wrong-kind checks here.
    EXPECT_EQ(korvSystemUnregisterAllLogEvents(nullptr), KORV_ERR_INVALID_HANDLE);
    // Registered first, so that the refused call below has something it could wrongly have
    // removed.
    EXPECT_EQ(korvSystemRegisterLogEvent(system_, events_[LOG]), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvSystemUnregisterAllLogEvents(cameras_[0]), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), Mismatch("System handle", "Camera handle"));
    // Still registered: the refused call unregistered nothing.
    EXPECT_EQ(korvSystemUnregisterLogEvent(system_, events_[LOG]), KORV_ERR_SUCCESS);
}

// Takes each pair through the full cycle: unregister too early, register, register again,
// unregister, unregister again.
TEST_F(RegistrationTest, TwiceAndNotRegisteredAreRefusedByTheCore) {
    struct Pair {
        const char* name;
        // Both calls are bound to their handles already, so the loop below needs to know neither
        // the owner nor the kind.
        std::function<_korvError()> reg, unreg;
    };
    void* cam = cameras_[0];
    // The lambdas capture by reference and run only inside this test, while `cam` and the fixture
    // are alive. An event registered by name is taken off with the same call as one registered
    // without a name.
    const Pair pairs[] = {
        {"log", [&] { return korvSystemRegisterLogEvent(system_, events_[LOG]); },
         [&] { return korvSystemUnregisterLogEvent(system_, events_[LOG]); }},
        {"system arrival", [&] { return korvSystemRegisterArrivalEvent(system_, events_[ARRIVAL]); },
         [&] { return korvSystemUnregisterArrivalEvent(system_, events_[ARRIVAL]); }},
        {"interface both", [&] { return korvInterfaceRegisterInterfaceEvent(interface_, events_[BOTH]); },
         [&] { return korvInterfaceUnregisterInterfaceEvent(interface_, events_[BOTH]); }},
        {"device", [&] { return korvCameraRegisterDeviceEvent(cam, events_[DEVICE]); },
         [&] { return korvCameraUnregisterDeviceEvent(cam, events_[DEVICE]); }},
        {"device by name", [&] { return korvCameraRegisterDeviceEventEx(cam, events_[DEVICE], "EventTest"); },
         [&] { return korvCameraUnregisterDeviceEvent(cam, events_[DEVICE]); }},
        {"image", [&] { return korvCameraRegisterImageEvent(cam, events_[IMAGE]); },
         [&] { return korvCameraUnregisterImageEvent(cam, events_[IMAGE]); }},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.name);
        // Each pair must start unregistered and leave its event unregistered, because the two
        // device pairs share one camera and one event handle.
        EXPECT_EQ(p.unreg(), KORV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(LastMessage(), "Event is not registered");
        EXPECT_EQ(p.reg(), KORV_ERR_SUCCESS);
        EXPECT_EQ(p.reg(), KORV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(LastMessage(), "Event is already registered");
        // One unregister is enough after two attempts to register, and the next one fails: the
        // refused second attempt was not counted.
        EXPECT_EQ(p.unreg(), KORV_ERR_SUCCESS);
        EXPECT_EQ(p.unreg(), KORV_ERR_INVALID_PARAMETER);
    }
    // One handle with several owners at once.
    EXPECT_EQ(korvSystemRegisterArrivalEvent(system_, events_[ARRIVAL]), KORV_ERR_SUCCESS);
    // The same handle is accepted by a second owner, so "already registered" is judged for each
    // owner and not for the handle alone.
    EXPECT_EQ(korvInterfaceRegisterArrivalEvent(interface_, events_[ARRIVAL]), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraRegisterImageEvent(cameras_[0], events_[IMAGE]), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraRegisterImageEvent(cameras_[1], events_[IMAGE]), KORV_ERR_SUCCESS);
    // Every owner has to let go of the event itself. The later calls still succeed after this one,
    // so unregistering from one owner leaves the others' registrations in place.
    EXPECT_EQ(korvSystemUnregisterArrivalEvent(system_, events_[ARRIVAL]), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvInterfaceUnregisterArrivalEvent(interface_, events_[ARRIVAL]), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraUnregisterImageEvent(cameras_[0], events_[IMAGE]), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvCameraUnregisterImageEvent(cameras_[1], events_[IMAGE]), KORV_ERR_SUCCESS);
}
