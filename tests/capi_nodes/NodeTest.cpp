// The functions every node has: access predicates, type, names, properties, imposing, and
// text conversion.
#include <cstring>

#include "../capi_base/LogCapture.h"
#include "NodeMapFixture.h"

using namespace nodes_test;

namespace {

using AnyNode = NodeMapTest;

struct Predicates {
    bool8_t implemented, available, readable, writable;
};

Predicates PredicatesOf(korvNodeHandle node) {
    Predicates p{0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(korvNodeIsImplemented(node, &p.implemented), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvNodeIsAvailable(node, &p.available), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvNodeIsReadable(node, &p.readable), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvNodeIsWritable(node, &p.writable), KORV_ERR_SUCCESS);
    return p;
}

TEST_F(AnyNode, PredicatesFollowTheAccessMode) {
    struct Case {
        const char* name;
        korvAccessMode mode;
        Predicates expected;
    };
    const Case cases[] = {
        {"NotImplementedValue", KORV_ACCESS_MODE_NI, {0, 0, 0, 0}},
        {"NotAvailableValue", KORV_ACCESS_MODE_NA, {1, 0, 0, 0}},
        {"WriteOnlyValue", KORV_ACCESS_MODE_WO, {1, 1, 0, 1}},
        {"ReadOnlyValue", KORV_ACCESS_MODE_RO, {1, 1, 1, 0}},
        {"Width", KORV_ACCESS_MODE_RW, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        korvNodeHandle node = Node(c.name);
        korvAccessMode mode = KORV_ACCESS_MODE_UNDEFINED;
        EXPECT_EQ(korvNodeGetAccessMode(node, &mode), KORV_ERR_SUCCESS);
        EXPECT_EQ(mode, c.mode) << c.name;
        const Predicates p = PredicatesOf(node);
        EXPECT_EQ(p.implemented, c.expected.implemented) << c.name;
        EXPECT_EQ(p.available, c.expected.available) << c.name;
        EXPECT_EQ(p.readable, c.expected.readable) << c.name;
        EXPECT_EQ(p.writable, c.expected.writable) << c.name;
    }
}

TEST_F(AnyNode, RecordsWithoutANodeAnswerFalseAndFailElsewhere) {
    for (korvNodeHandle empty : {Unavailable(), EntryWithoutNode()}) {
        const Predicates p = PredicatesOf(empty);
        EXPECT_EQ(p.implemented, 0);
        EXPECT_EQ(p.available, 0);
        EXPECT_EQ(p.readable, 0);
        EXPECT_EQ(p.writable, 0);

        // Operations of the node itself fail with the logical error, logged, naming the export.
        LogCapture log;
        korvAccessMode mode = KORV_ACCESS_MODE_RW;
        EXPECT_EQ(korvNodeGetAccessMode(empty, &mode), KORV_ERR_GENICAM_LOGICAL);
        EXPECT_EQ(mode, KORV_ACCESS_MODE_RW);
        EXPECT_EQ(LastFunction(), "korvNodeGetAccessMode");
        EXPECT_EQ(LastMessage(), "Node handle holds no node");
        char buf[16] = "unchanged";
        size_t len = sizeof buf;
        EXPECT_EQ(korvNodeGetName(empty, buf, &len), KORV_ERR_GENICAM_LOGICAL);
        EXPECT_STREQ(buf, "unchanged");
        EXPECT_EQ(len, sizeof buf);
        EXPECT_EQ(korvNodeInvalidateNode(empty), KORV_ERR_GENICAM_LOGICAL);
        EXPECT_EQ(korvNodeGetImposedAccessMode(empty, KORV_ACCESS_MODE_RO), KORV_ERR_GENICAM_LOGICAL);
        EXPECT_EQ(log.Records().size(), 4u);

        // The text conversions fail in the checked pointer, without a log line.
        EXPECT_EQ(korvNodeToString(empty, buf, &len), KORV_ERR_GENICAM_LOGICAL);
        EXPECT_EQ(LastMessage(), "LogicalErrorException NULL pointer dereferenced");
        EXPECT_EQ(LastLine(), 148);
        EXPECT_EQ(LastFunction(),
                  "Korvantis::GenApi::CPointer<struct Korvantis::GenApi::IValue,struct "
                  "Korvantis::GenApi::IBase>::operator ->");
        EXPECT_EQ(korvNodeFromString(empty, "1"), KORV_ERR_GENICAM_LOGICAL);
        EXPECT_EQ(log.Records().size(), 4u);

        // Two records without a node are equal; one is not equal to a node.
        bool8_t equal = 0xAA;
        EXPECT_EQ(korvNodeIsEqual(empty, Unavailable(), &equal), KORV_ERR_SUCCESS);
        EXPECT_EQ(equal, 1);
        EXPECT_EQ(korvNodeIsEqual(empty, Node("Width"), &equal), KORV_ERR_SUCCESS);
        EXPECT_EQ(equal, 0);
    }
}

TEST_F(AnyNode, TypeOfEveryKindOfNode) {
    struct Case {
        const char* name;
        korvNodeType type;
        int32_t kind;
    };
    const Case cases[] = {
        {"Width", KORV_NODE_TYPE_INTEGER, korvc::KIND_INTEGER_NODE},
        {"Height", KORV_NODE_TYPE_INTEGER, korvc::KIND_INTEGER_NODE},  // an IntReg
        {"PayloadSize", KORV_NODE_TYPE_INTEGER, korvc::KIND_INTEGER_NODE},
        {"ReverseX", KORV_NODE_TYPE_BOOLEAN, korvc::KIND_BOOLEAN_NODE},
        {"AcquisitionStart", KORV_NODE_TYPE_COMMAND, korvc::KIND_COMMAND_NODE},
        {"ExposureTime", KORV_NODE_TYPE_FLOAT, korvc::KIND_FLOAT_NODE},
        {"ExposureTimeReg", KORV_NODE_TYPE_FLOAT, korvc::KIND_FLOAT_NODE},
        {"DeviceModelName", KORV_NODE_TYPE_STRING, korvc::KIND_STRING_NODE},
        {"LUTValueAll", KORV_NODE_TYPE_REGISTER, korvc::KIND_REGISTER_NODE},
        {"Root", KORV_NODE_TYPE_CATEGORY, korvc::KIND_CATEGORY_NODE},
        {"PixelFormat", KORV_NODE_TYPE_ENUMERATION, korvc::KIND_ENUMERATION_NODE},
        {"EnumEntry_PixelFormat_Mono8", KORV_NODE_TYPE_ENUM_ENTRY, korvc::KIND_ENUM_ENTRY_NODE},
    };
    for (const Case& c : cases) {
        korvNodeHandle node = Node(c.name);
        EXPECT_EQ(KindOf(node), c.kind) << c.name;
        union {
            korvNodeType type;
            uint8_t bytes[8];
        } out;
        std::memset(out.bytes, 0xAA, sizeof out.bytes);
        EXPECT_EQ(korvNodeGetType(node, &out.type), KORV_ERR_SUCCESS);
        EXPECT_EQ(out.type, c.type) << c.name;
        EXPECT_EQ(out.bytes[4], 0xAA) << c.name;  // four bytes written
    }
}

TEST_F(AnyNode, NamesAndTextsGoThroughTheCallersBuffer) {
    korvNodeHandle width = Node("Width");
    size_t len = 0;
    ASSERT_EQ(korvNodeGetName(width, nullptr, &len), KORV_ERR_SUCCESS);  // size query
    EXPECT_EQ(len, sizeof "Width");
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    len = sizeof "Width" - 1;
    EXPECT_EQ(korvNodeGetName(width, buf, &len), KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(len, sizeof "Width" - 1);
    EXPECT_EQ(buf[0], 'x');
    len = sizeof "Width";
    ASSERT_EQ(korvNodeGetName(width, buf, &len), KORV_ERR_SUCCESS);
    EXPECT_STREQ(buf, "Width");

    struct Case {
        _korvError (*get)(korvNodeHandle, char*, size_t*);
        const char* expected;
    };
    const Case cases[] = {
        {korvNodeGetToolTip, "Width of the image in pixels."},
        {korvNodeGetDescription, "Width of the image provided by the device, in pixels."},
        {korvNodeGetDisplayName, "Image Width"},
    };
    for (const Case& c : cases) {
        len = sizeof buf;
        ASSERT_EQ(c.get(width, buf, &len), KORV_ERR_SUCCESS);
        EXPECT_STREQ(buf, c.expected);
        EXPECT_EQ(len, std::strlen(c.expected) + 1);
    }
    // An empty tool tip gives a single NUL.
    len = sizeof buf;
    ASSERT_EQ(korvNodeGetToolTip(Node("Height"), buf, &len), KORV_ERR_SUCCESS);
    EXPECT_EQ(len, 1u);
    EXPECT_EQ(buf[0], '\0');
}

TEST_F(AnyNode, PropertiesPassThroughUnchanged) {
    struct Case {
        const char* name;
        korvNameSpace nameSpace;
        korvVisibility visibility;
        korvCachingMode caching;
    };
    const Case cases[] = {
        {"Width", KORV_NAME_SPACE_STANDARD, KORV_VISIBILITY_BEGINNER, KORV_CACHING_MODE_WRITE_THROUGH},
        {"Height", KORV_NAME_SPACE_STANDARD, KORV_VISIBILITY_BEGINNER, KORV_CACHING_MODE_WRITE_AROUND},
        {"TestPatternReg", KORV_NAME_SPACE_CUSTOM, KORV_VISIBILITY_BEGINNER, KORV_CACHING_MODE_NO_CACHE},
        {"AccessModes", KORV_NAME_SPACE_CUSTOM, KORV_VISIBILITY_GURU, KORV_CACHING_MODE_WRITE_THROUGH},
        {"Zero", KORV_NAME_SPACE_CUSTOM, KORV_VISIBILITY_INVISIBLE, KORV_CACHING_MODE_WRITE_THROUGH},
    };
    for (const Case& c : cases) {
        korvNodeHandle node = Node(c.name);
        korvNameSpace nameSpace = KORV_NAME_SPACE_UNDEFINED;
        korvVisibility visibility = KORV_VISIBILITY_UNDEFINED;
        korvCachingMode caching = KORV_CACHING_MODE_UNDEFINED;
        EXPECT_EQ(korvNodeGetNameSpace(node, &nameSpace), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvNodeGetVisibility(node, &visibility), KORV_ERR_SUCCESS);
        EXPECT_EQ(korvNodeGetCachingMode(node, &caching), KORV_ERR_SUCCESS);
        EXPECT_EQ(nameSpace, c.nameSpace) << c.name;
        EXPECT_EQ(visibility, c.visibility) << c.name;
        EXPECT_EQ(caching, c.caching) << c.name;
    }
    int64_t polling = 0;
    EXPECT_EQ(korvNodeGetPollingTime(Node("Width"), &polling), KORV_ERR_SUCCESS);
    EXPECT_EQ(polling, -1);
}

TEST_F(AnyNode, ImposedAccessModeAndVisibilityReachTheNode) {
    korvNodeHandle width = Node("Width");
    ASSERT_EQ(korvNodeGetImposedAccessMode(width, KORV_ACCESS_MODE_RO), KORV_ERR_SUCCESS);
    korvAccessMode mode = KORV_ACCESS_MODE_RW;
    EXPECT_EQ(korvNodeGetAccessMode(width, &mode), KORV_ERR_SUCCESS);
    EXPECT_EQ(mode, KORV_ACCESS_MODE_RO);
    EXPECT_EQ(korvIntegerSetValue(width, 800), KORV_ERR_GENICAM_ACCESS);
    // A value the core does not define is refused, bit for bit, and the restriction stays.
    for (const int32_t bad : {-5, 9999}) {
        korvAccessMode badMode;
        std::memcpy(&badMode, &bad, sizeof badMode);
        EXPECT_EQ(korvNodeGetImposedAccessMode(width, badMode), KORV_ERR_GENICAM_INVALID_ARGUMENT) << bad;
        EXPECT_EQ(korvIntegerSetValue(width, 800), KORV_ERR_GENICAM_ACCESS) << bad;
    }
    ASSERT_EQ(korvNodeGetImposedAccessMode(width, KORV_ACCESS_MODE_UNDEFINED), KORV_ERR_SUCCESS);  // lifts it
    EXPECT_EQ(korvNodeGetAccessMode(width, &mode), KORV_ERR_SUCCESS);
    EXPECT_EQ(mode, KORV_ACCESS_MODE_RW);

    ASSERT_EQ(korvNodeGetImposedVisibility(width, KORV_VISIBILITY_GURU), KORV_ERR_SUCCESS);
    korvVisibility visibility = KORV_VISIBILITY_BEGINNER;
    EXPECT_EQ(korvNodeGetVisibility(width, &visibility), KORV_ERR_SUCCESS);
    EXPECT_EQ(visibility, KORV_VISIBILITY_GURU);
    for (const int32_t bad : {-5, 9999}) {
        korvVisibility badVisibility;
        std::memcpy(&badVisibility, &bad, sizeof badVisibility);
        EXPECT_EQ(korvNodeGetImposedVisibility(width, badVisibility), KORV_ERR_GENICAM_INVALID_ARGUMENT) << bad;
        EXPECT_EQ(korvNodeGetVisibility(width, &visibility), KORV_ERR_SUCCESS);
        EXPECT_EQ(visibility, KORV_VISIBILITY_GURU) << bad;
    }
}

TEST_F(AnyNode, InvalidateDropsTheCachedValue) {
    korvNodeHandle height = Node("Height");
    int64_t value = 0;
    ASSERT_EQ(korvIntegerGetValue(height, &value), KORV_ERR_SUCCESS);
    Poke32(kHeightReg, 720);
    ASSERT_EQ(korvIntegerGetValue(height, &value), KORV_ERR_SUCCESS);
    EXPECT_EQ(value, 480);  // cached
    ASSERT_EQ(korvNodeInvalidateNode(height), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerGetValue(height, &value), KORV_ERR_SUCCESS);
    EXPECT_EQ(value, 720);
}

std::string ToText(korvNodeHandle node, _korvError expected = KORV_ERR_SUCCESS) {
    char buf[128] = {};
    size_t len = sizeof buf;
    EXPECT_EQ(korvNodeToString(node, buf, &len), expected);
    return buf;
}

TEST_F(AnyNode, TextConversionBothWays) {
    struct Case {
        const char* name;
        const char* before;
        const char* written;
        const char* after;
    };
    const Case cases[] = {
        {"PayloadSize", "0x4B000", nullptr, nullptr},
        {"Width", "640", "1024", "1024"},
        {"PixelFormat", "Mono8", "Mono16", "Mono16"},
        {"DeviceUserID", "", "left camera", "left camera"},
    };
    for (const Case& c : cases) {
        korvNodeHandle node = Node(c.name);
        EXPECT_EQ(ToText(node), c.before) << c.name;
        if (!c.written) continue;
        ASSERT_EQ(korvNodeFromString(node, c.written), KORV_ERR_SUCCESS) << c.name;
        EXPECT_EQ(ToText(node), c.after) << c.name;
    }
    // Width follows the text written to it, and PayloadSize depends on Width.
    int64_t width = 0;
    EXPECT_EQ(korvIntegerGetValue(Node("Width"), &width), KORV_ERR_SUCCESS);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(Peek32(kWidthReg), 1024u);
    EXPECT_EQ(ToText(Node("PayloadSize")), "0x78000");

    // A float and a boolean go round through their own text.
    for (const char* name : {"ExposureTime", "ReverseX"}) {
        korvNodeHandle node = Node(name);
        const std::string text = ToText(node);
        EXPECT_EQ(korvNodeFromString(node, text.c_str()), KORV_ERR_SUCCESS) << name << " " << text;
        EXPECT_EQ(ToText(node), text);
    }
}

TEST_F(AnyNode, TextConversionFlagsAndFailures) {
    korvNodeHandle width = Node("Width");
    // Off the increment: refused with verify (any non-zero byte), taken without it.
    for (bool8_t verify : {bool8_t{1}, bool8_t{2}, bool8_t{255}}) {
        EXPECT_EQ(korvNodeFromStringEx(width, verify, "650"), KORV_ERR_GENICAM_OUT_OF_RANGE) << int(verify);
        EXPECT_EQ(Peek32(kWidthReg), 640u);
    }
    EXPECT_EQ(korvNodeFromString(width, "650"), KORV_ERR_GENICAM_OUT_OF_RANGE);
    EXPECT_EQ(korvNodeFromStringEx(width, 0, "650"), KORV_ERR_SUCCESS);
    EXPECT_EQ(Peek32(kWidthReg), 650u);
    // Reading back: verify checks that the value read is in range.
    EXPECT_EQ(korvNodeFromStringEx(width, 0, "8192"), KORV_ERR_SUCCESS);
    char buf[32];
    size_t len = sizeof buf;
    EXPECT_EQ(korvNodeToStringEx(width, 0, buf, &len), KORV_ERR_SUCCESS);
    EXPECT_STREQ(buf, "8192");
    len = sizeof buf;
    EXPECT_EQ(korvNodeToStringEx(width, 7, buf, &len), KORV_ERR_GENICAM_OUT_OF_RANGE);
    EXPECT_EQ(len, sizeof buf);

    EXPECT_EQ(korvNodeFromString(width, "wide"), KORV_ERR_GENICAM_INVALID_ARGUMENT);
    EXPECT_EQ(korvNodeFromString(Node("PixelFormat"), "Mono9"), KORV_ERR_GENICAM_INVALID_ARGUMENT);
    EXPECT_EQ(korvNodeFromString(Node("DeviceModelName"), "x"), KORV_ERR_GENICAM_ACCESS);
    EXPECT_EQ(ToText(Node("WriteOnlyValue"), KORV_ERR_GENICAM_ACCESS), "");
}

}  // namespace
