// Typed getters and setters with their flags and the exact widths they write; registers.
#include <cstring>

#include "NodeMapFixture.h"

using namespace nodes_test;

namespace {

using TypedValues = NodeMapTest;
using Registers = NodeMapTest;

// An output variable inside guard bytes: tells how many bytes a function wrote.
template <class T>
struct Guarded {
    // Sharing storage lets a getter write through a typed pointer while the test inspects raw
    // bytes. Whatever lies past sizeof(T) is the guard, so T must be smaller than 16 bytes for an
    // overrun to show.
    union {
        T value;
        uint8_t bytes[16];
    };
    Guarded() { std::memset(bytes, 0xA5, sizeof bytes); }
    T* out() { return &value; }
    // Scans down from the last byte to the highest one that no longer holds 0xA5, so the result is
    // that byte's offset plus one, not a tally of changed bytes. An int64_t of 640 written on a
    // little-endian host gives 8, because its zero upper bytes differ from the fill. A written top
    // byte that happens to be 0xA5 is not counted, so the result can be too low but never too
    // high.
    size_t Written() const {
        size_t n = sizeof bytes;
        while (n > 0 && bytes[n - 1] == 0xA5) --n;
        return n;
    }
    // Relies on the fill from the constructor, so it tells something about one call only if the
    // object was not passed to a successful getter before.
    bool Untouched() const { return Written() == 0; }
};

TEST_F(TypedValues, IntegerValueLimitsAndFlags) {
    korvNodeHandle width = Node("Width");
    Guarded<int64_t> value, min, max, inc;
    ASSERT_EQ(korvIntegerGetValue(width, value.out()), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetMin(width, min.out()), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetMax(width, max.out()), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetInc(width, inc.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(value.value, 640);
    EXPECT_EQ(min.value, 16);
    EXPECT_EQ(max.value, 4096);
    EXPECT_EQ(inc.value, 16);
    // An upper bound: a getter that wrote past the eight bytes of an int64_t would change a guard
    // byte and raise the result above 8.
    for (const auto* g : {&value, &min, &max, &inc}) EXPECT_LE(g->Written(), 8u);
    Guarded<korvRepresentation> representation;
    ASSERT_EQ(korvIntegerGetRepresentation(width, representation.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(representation.value, KORV_REPRESENTATION_LINEAR);
    // The C enumeration must take at most four bytes; a wider write would spill into the guard.
    EXPECT_LE(representation.Written(), 4u);
    ASSERT_EQ(korvIntegerGetRepresentation(Node("PayloadSize"), representation.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(representation.value, KORV_REPRESENTATION_HEX_NUMBER);

    // 1024 passes both checks: it lies between 16 and 4096, and (1024 - 16) / 16 is exactly 63
    // steps.
    ASSERT_EQ(korvIntegerSetValue(width, 1024), KORV_ERR_SUCCESS);
    EXPECT_EQ(Peek32(kWidthReg), 1024u);
    // Verify (the plain setter, or any non-zero flag) refuses a value off the increment or out
    // of range and leaves the node as it was; without verify the value is written.
    EXPECT_EQ(korvIntegerSetValue(width, 1000), KORV_ERR_GENICAM_OUT_OF_RANGE);
    // 8192 lies on the increment, as (8192 - 16) / 16 = 511, so the maximum of 4096 is what
    // refuses it. The 1000 above is the opposite case: in range, but 61.5 steps from the minimum.
    // The flag 3 shows that values other than 1 verify too.
    EXPECT_EQ(korvIntegerSetValueEx(width, 3, 8192), KORV_ERR_GENICAM_OUT_OF_RANGE);
    EXPECT_EQ(Peek32(kWidthReg), 1024u);
    // With verify off the off-step 1000 reaches the register, which proves that the refusal above
    // came from the check and not from the register.
    ASSERT_EQ(korvIntegerSetValueEx(width, 0, 1000), KORV_ERR_SUCCESS);
    EXPECT_EQ(Peek32(kWidthReg), 1000u);
    // Reading: verify checks that the value read is in range.
    ASSERT_EQ(korvIntegerSetValueEx(width, 0, 8192), KORV_ERR_SUCCESS);
    // A new guard is needed here, because the ones above have been written and could not show that
    // a failed read leaves its output alone.
    Guarded<int64_t> read;
    // The register still holds the 8192 forced in just before, so a verified read fails and must
    // not hand out the bad value.
    EXPECT_EQ(korvIntegerGetValueEx(width, 1, read.out()), KORV_ERR_GENICAM_OUT_OF_RANGE);
    EXPECT_TRUE(read.Untouched());
    ASSERT_EQ(korvIntegerGetValueEx(width, 0, read.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(read.value, 8192);

    // Access modes are enforced whatever the flag.
    EXPECT_EQ(korvIntegerSetValueEx(Node("ReadOnlyValue"), 0, 1), KORV_ERR_GENICAM_ACCESS);
    EXPECT_EQ(korvIntegerGetValue(Node("WriteOnlyValue"), read.out()), KORV_ERR_GENICAM_ACCESS);
    // The same node that refuses a read accepts a write, so the refusal depends on the direction
    // of the access.
    ASSERT_EQ(korvIntegerSetValue(Node("WriteOnlyValue"), 77), KORV_ERR_SUCCESS);
    EXPECT_EQ(Peek32(kWriteOnlyReg), 77u);
    EXPECT_EQ(korvIntegerSetValue(Node("NotAvailableValue"), 1), KORV_ERR_GENICAM_ACCESS);
}

TEST_F(TypedValues, FloatValueLimitsUnitAndFlags) {
    korvNodeHandle exposure = Node("ExposureTime");
    Guarded<double> value, min, max;
    ASSERT_EQ(korvFloatGetValue(exposure, value.out()), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvFloatGetMin(exposure, min.out()), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvFloatGetMax(exposure, max.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(value.value, 5000.0);
    EXPECT_EQ(min.value, 10.0);
    EXPECT_EQ(max.value, 1000000.0);
    Guarded<korvRepresentation> representation;
    ASSERT_EQ(korvFloatGetRepresentation(exposure, representation.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(representation.value, KORV_REPRESENTATION_LOGARITHMIC);
    EXPECT_LE(representation.Written(), 4u);
    char unit[8];
    size_t len = 0;
    // A null buffer asks for the needed size, which counts the terminator: two characters of "us"
    // plus one make 3.
    ASSERT_EQ(korvFloatGetUnit(exposure, nullptr, &len), KORV_ERR_SUCCESS);
    EXPECT_EQ(len, 3u);
    // The length is both input and output. It must be set back to the buffer's capacity, or the
    // call would be told of the 3 bytes from the size query instead of 8.
    len = sizeof unit;
    ASSERT_EQ(korvFloatGetUnit(exposure, unit, &len), KORV_ERR_SUCCESS);
    EXPECT_STREQ(unit, "us");

    ASSERT_EQ(korvFloatSetValue(exposure, 20000.5), KORV_ERR_SUCCESS);
    double raw = 0;
    // Copies the register's bytes into a double rather than casting the pointer, which avoids
    // alignment and aliasing trouble. The exact comparison is sound because 20000.5 has an exact
    // binary form.
    std::memcpy(&raw, port_.Data() + kExposureTimeReg, sizeof raw);
    EXPECT_EQ(raw, 20000.5);
    EXPECT_EQ(korvFloatSetValue(exposure, 5.0), KORV_ERR_GENICAM_OUT_OF_RANGE);
    // 128 has its lowest bit clear, so this fails if the flag is tested by bit 0 instead of as
    // zero or non-zero.
    EXPECT_EQ(korvFloatSetValueEx(exposure, 128, 5.0), KORV_ERR_GENICAM_OUT_OF_RANGE);
    std::memcpy(&raw, port_.Data() + kExposureTimeReg, sizeof raw);
    EXPECT_EQ(raw, 20000.5);
    // Forces in a value below the minimum of 10.0; the verified read that follows needs it there
    // to have something to refuse.
    ASSERT_EQ(korvFloatSetValueEx(exposure, 0, 5.0), KORV_ERR_SUCCESS);
    Guarded<double> read;
    EXPECT_EQ(korvFloatGetValueEx(exposure, 1, read.out()), KORV_ERR_GENICAM_OUT_OF_RANGE);
    EXPECT_TRUE(read.Untouched());
    ASSERT_EQ(korvFloatGetValueEx(exposure, 0, read.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(read.value, 5.0);
    // An exact width can be asked for here: the top byte of 5.0 as a double is 0x40, which differs
    // from the 0xA5 fill.
    EXPECT_EQ(read.Written(), 8u);
}

TEST_F(TypedValues, StringValueAndMaxLength) {
    korvNodeHandle model = Node("DeviceModelName");
    size_t len = 0;
    ASSERT_EQ(korvStringGetValue(model, nullptr, &len), KORV_ERR_SUCCESS);
    EXPECT_EQ(len, sizeof "Fixture Model 1000");
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    // One byte short: the 18 characters would fit but the terminator would not. The call must
    // refuse instead of cutting the text, and must leave both the buffer and the length as they
    // were.
    len = sizeof "Fixture Model 1000" - 1;
    EXPECT_EQ(korvStringGetValue(model, buf, &len), KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(len, sizeof "Fixture Model 1000" - 1);
    len = sizeof buf;
    ASSERT_EQ(korvStringGetValueEx(model, 1, buf, &len), KORV_ERR_SUCCESS);
    EXPECT_STREQ(buf, "Fixture Model 1000");
    EXPECT_EQ(buf[sizeof buf - 1], '\0');  // the whole buffer is zeroed
    EXPECT_EQ(korvStringSetValue(model, "other"), KORV_ERR_GENICAM_ACCESS);

    korvNodeHandle user = Node("DeviceUserID");
    Guarded<int64_t> maxLength;
    ASSERT_EQ(korvStringGetMaxLength(user, maxLength.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(maxLength.value, 16);
    EXPECT_LE(maxLength.Written(), 8u);
    ASSERT_EQ(korvStringSetValue(user, "left camera"), KORV_ERR_SUCCESS);
    // Reads the register as a C string, so the match also needs a zero byte right after the 11
    // characters.
    EXPECT_STREQ(reinterpret_cast<const char*>(port_.Data() + kUserIdReg), "left camera");
    // These 20 characters exceed the maximum length of 16 reported above, so the verifying setter
    // refuses them.
    EXPECT_EQ(korvStringSetValueEx(user, 1, "a name much too long"), KORV_ERR_GENICAM_OUT_OF_RANGE);
    ASSERT_EQ(korvStringSetValueEx(user, 0, ""), KORV_ERR_SUCCESS);
    len = sizeof buf;
    ASSERT_EQ(korvStringGetValue(user, buf, &len), KORV_ERR_SUCCESS);
    EXPECT_EQ(len, 1u);
    EXPECT_EQ(buf[0], '\0');
}

TEST_F(TypedValues, BooleanWritesOneByteOfZeroOrOne) {
    korvNodeHandle reverse = Node("ReverseX");
    Guarded<bool8_t> value;
    ASSERT_EQ(korvBooleanGetValue(reverse, value.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(value.value, 0);
    EXPECT_LE(value.Written(), 1u);
    for (bool8_t on : {bool8_t{1}, bool8_t{2}, bool8_t{255}}) {
        // Back to 0 before each value, or the 1 left by the previous round would let a setter that
        // does nothing pass.
        ASSERT_EQ(korvBooleanSetValue(reverse, 0), KORV_ERR_SUCCESS);
        ASSERT_EQ(korvBooleanSetValue(reverse, on), KORV_ERR_SUCCESS);
        // 1, 2 and 255 must all end up as 1 in the register, so the setter turns any of them into
        // a plain true instead of storing the byte it was given.
        EXPECT_EQ(Peek32(kReverseXReg), 1u);
        Guarded<bool8_t> read;
        ASSERT_EQ(korvBooleanGetValue(reverse, read.out()), KORV_ERR_SUCCESS);
        EXPECT_EQ(read.value, 1);
        EXPECT_EQ(read.Written(), 1u);
    }
}

TEST_F(TypedValues, CommandExecutesAndTellsWhenDone) {
    korvNodeHandle start = Node("AcquisitionStart");
    ASSERT_EQ(korvCommandExecute(start), KORV_ERR_SUCCESS);
    EXPECT_EQ(Peek32(kAcquisitionStartReg), 1u);
    Guarded<bool8_t> done;
    // The register still holds the 1 that the execute call wrote, and while it does the command
    // counts as not done.
    ASSERT_EQ(korvCommandIsDone(start, done.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(done.value, 0);
    EXPECT_EQ(done.Written(), 1u);
    Poke32(kAcquisitionStartReg, 0);  // the device has run it
    ASSERT_EQ(korvCommandIsDone(start, done.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(done.value, 1);
}

TEST_F(TypedValues, AHandleOfAnotherTypeIsRefused) {
    Guarded<double> value;
    // The integer node is a valid handle of the wrong kind; it must be refused by its kind before
    // anything is written to the output.
    EXPECT_EQ(korvFloatGetValue(Node("Width"), value.out()), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(),
              "Korvantis Exception: Incorrect handle exception thrown. Expected: Float node handle; Received: "
              "Integer node handle.");
    // Pins the exact source line stored with the error, so a change to what the library reports
    // there needs a change here.
    EXPECT_EQ(LastLine(), 247);
    // Two faults at once, a handle of the wrong kind and a null output. The answer shows that the
    // output pointer is tested before the handle's kind.
    EXPECT_EQ(korvFloatGetValue(Node("Width"), nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(value.Untouched());
}

TEST_F(Registers, AddressLengthAndData) {
    korvNodeHandle lut = Node("LUTValueAll");
    Guarded<int64_t> address, length;
    ASSERT_EQ(korvRegisterGetAddress(lut, address.out()), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvRegisterGetLength(lut, length.out()), KORV_ERR_SUCCESS);
    EXPECT_EQ(address.value, kLutReg);
    EXPECT_EQ(length.value, 16);
    EXPECT_LE(length.Written(), 8u);

    uint8_t data[16];
    // Gives sixteen distinct bytes, 0xF0 to 0xFF, so a shifted or reordered copy cannot compare
    // equal.
    for (int i = 0; i < 16; ++i) data[i] = static_cast<uint8_t>(0xF0 + i);
    ASSERT_EQ(korvRegisterSet(lut, data, 16), KORV_ERR_SUCCESS);
    EXPECT_EQ(std::memcmp(port_.Data() + kLutReg, data, 16), 0);
    // One byte longer than the register: read[16] stays 0 unless the getter writes past the 16
    // bytes asked for.
    uint8_t read[17];
    std::memset(read, 0, sizeof read);
    ASSERT_EQ(korvRegisterGet(lut, read, 16), KORV_ERR_SUCCESS);
    EXPECT_EQ(std::memcmp(read, data, 16), 0);
    EXPECT_EQ(read[16], 0);

    // The device changes the register behind the cache: only ignore cache sees it.
    port_.Data()[kLutReg] = 0x11;
    // The two numbers before the buffer are verify and ignore cache. With both 0 the old 0xF0
    // comes back, although the port's memory now holds 0x11.
    ASSERT_EQ(korvRegisterGetEx(lut, 0, 0, read, 16), KORV_ERR_SUCCESS);
    EXPECT_EQ(read[0], 0xF0);
    ASSERT_EQ(korvRegisterGetEx(lut, 2, 1, read, 16), KORV_ERR_SUCCESS);
    EXPECT_EQ(read[0], 0x11);

    // The C++-linkage setter with both flag values; a partial write of the first bytes.
    const uint8_t head[4] = {1, 2, 3, 4};
    // Here the flag comes after the buffer and the length, whereas the extended getter takes its
    // flags before them.
    ASSERT_EQ(korvRegisterSetEx(lut, head, 4, 1), KORV_ERR_SUCCESS);
    EXPECT_EQ(std::memcmp(port_.Data() + kLutReg, head, 4), 0);
    // Puts the full pattern back; the last comparison of the test uses it to show that the refused
    // calls changed nothing.
    ASSERT_EQ(korvRegisterSetEx(lut, data, 16, 0), KORV_ERR_SUCCESS);
    EXPECT_EQ(std::memcmp(port_.Data() + kLutReg, data, 16), 0);

    // Lengths the register cannot take are the core's to refuse; nothing is written.
    EXPECT_EQ(korvRegisterSet(lut, head, 0), KORV_ERR_GENICAM_OUT_OF_RANGE);
    uint8_t big[32] = {};
    EXPECT_EQ(korvRegisterSet(lut, big, 32), KORV_ERR_GENICAM_OUT_OF_RANGE);
    EXPECT_EQ(korvRegisterGet(lut, big, 17), KORV_ERR_GENICAM_OUT_OF_RANGE);
    EXPECT_EQ(std::memcmp(port_.Data() + kLutReg, data, 16), 0);
}

TEST_F(Registers, SetReferenceChecksItsReference) {
    korvNodeHandle lut = Node("LUTValueAll");
    EXPECT_EQ(korvRegisterSetReference(lut, nullptr), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), "Handle is NULL");
    // Both handles are tested for null before the first one's kind.
    EXPECT_EQ(korvRegisterSetReference(hMap_, nullptr), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), "Handle is NULL");
    // A node-map handle is not null, so it gets past the first test and is refused for its kind,
    // with both kinds named in the message.
    EXPECT_EQ(korvRegisterSetReference(lut, hMap_), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(),
              "Korvantis Exception: Incorrect handle exception thrown. Expected: Node handle; Received: "
              "Nodemap handle.");
    EXPECT_EQ(korvRegisterSetReference(lut, Unavailable()), KORV_ERR_GENICAM_LOGICAL);
    EXPECT_EQ(LastFunction(), "korvRegisterSetReference");
    // A node that is no port: the core refuses it and the register keeps its port.
    EXPECT_EQ(korvRegisterSetReference(lut, Node("Width")), KORV_ERR_GENICAM_INVALID_ARGUMENT);
    const uint8_t data[2] = {9, 8};
    // The refused calls above must not have detached the register, so this write still has to
    // arrive in the fixture's port.
    ASSERT_EQ(korvRegisterSet(lut, data, 2), KORV_ERR_SUCCESS);
    EXPECT_EQ(port_.Data()[kLutReg + 1], 8);
}

TEST_F(Registers, SetReferenceToARegisterMovesTheRegisterToThatRegistersPort) {
    // A second device: its register's handle is what a caller can hold of its port.
    Korvantis::GenApi::CMemoryPort other(0x1000);
    // Loads the same description as the expected LUT address relies on, so kLutReg is valid in
    // both ports. The map is declared after the port and is therefore destroyed before it.
    auto otherMap = Korvantis::GenApi::CNodeMapFactory::FromFile(KORV_TEST_DATA_DIR "/Nodes.xml");
    ASSERT_TRUE(otherMap->Connect(&other, "Device"));
    korvNodeMapHandle hOther = korvc::NewRecord(korvc::KIND_NODEMAP, otherMap.get());
    korvNodeHandle otherLut = nullptr;
    ASSERT_EQ(korvNodeMapGetNode(hOther, "LUTValueAll", &otherLut), KORV_ERR_SUCCESS);

    korvNodeHandle lut = Node("LUTValueAll");
    // The reference given is a register, not a port; the call succeeds by taking the port behind
    // that register.
    ASSERT_EQ(korvRegisterSetReference(lut, otherLut), KORV_ERR_SUCCESS);
    const uint8_t data[2] = {5, 6};
    ASSERT_EQ(korvRegisterSet(lut, data, 2), KORV_ERR_SUCCESS);
    EXPECT_EQ(other.Data()[kLutReg + 1], 6);
    // Checking both memories tells a moved register from one that writes to both ports.
    EXPECT_NE(port_.Data()[kLutReg + 1], 6);
    // This record was made by hand, outside the fixture's own handle, so the test has to release
    // it, and does so while the map it refers to still exists.
    korvc::ReleaseHandleTree(Rec(hOther));
}

}  // namespace
