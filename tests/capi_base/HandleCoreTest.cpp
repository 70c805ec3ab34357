// The handle record, the kind checks, text copy-out and the failure trace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KorvantisUtilsC.h"
#include "LogCapture.h"

using namespace korvc;

namespace {

struct KindCase {
    int32_t expected;
    int32_t received;
    int32_t failingLine;  // 0: accepted
};

// Runs checkObjectType inside the export frame and gives the outcome.
_korvError RunCheck(int32_t expected, int32_t received) {
    HandleRecord record;
    record.kind = received;
    return Frame([&] { checkObjectType(expected, &record); });
}

std::string LastMessage() {
    char buf[512];
    size_t len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastMessage(buf, &len), KORV_ERR_SUCCESS);
    return buf;
}

int64_t LastLine() {
    int64_t line = -1;
    EXPECT_EQ(korvErrorGetLastLineNumber(&line), KORV_ERR_SUCCESS);
    return line;
}

}  // namespace

TEST(HandleKinds, AcceptanceFollowsTheRuleOfTheExpectedKind) {
    const KindCase cases[] = {
        // Any node kind, the unavailable node included, passes "Node handle".
        {KIND_NODE, KIND_NODE, 0},
        {KIND_NODE, KIND_STRING_NODE, 0},
        {KIND_NODE, KIND_CATEGORY_NODE, 0},
        {KIND_NODE, KIND_UNAVAILABLE_NODE, 0},
        {KIND_NODE, KIND_NODEMAP, 227},
        {KIND_NODE, KIND_SYSTEM, 227},
        {KIND_NODE, KIND_NONE, 227},
        // Every image kind passes "Image handle"; the particular image kinds accept only themselves.
        {KIND_IMAGE, KIND_IMAGE, 0},
        {KIND_IMAGE, KIND_IMAGE_RETRIEVED, 0},
        {KIND_IMAGE, KIND_IMAGE_USER, 0},
        {KIND_IMAGE, KIND_IMAGE_STATISTICS, 238},
        {KIND_IMAGE, KIND_CAMERA, 238},
        {KIND_IMAGE_USER, KIND_IMAGE_RETRIEVED, 247},
        {KIND_IMAGE_RETRIEVED, KIND_IMAGE_USER, 247},
        {KIND_IMAGE_RETRIEVED, KIND_IMAGE, 247},
        // Exact kinds.
        {KIND_CAMERA, KIND_CAMERA, 0},
        {KIND_CAMERA, KIND_CAMERA_LIST, 247},
        {KIND_INTEGER_NODE, KIND_FLOAT_NODE, 247},
        {KIND_INTEGER_NODE, KIND_UNAVAILABLE_NODE, 247},
        {KIND_ENUM_ENTRY_NODE, KIND_ENUM_ENTRY_NODE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("expected " + std::to_string(c.expected) + " received " + std::to_string(c.received));
        const _korvError err = RunCheck(c.expected, c.received);
        if (c.failingLine == 0) {
            EXPECT_EQ(err, KORV_ERR_SUCCESS);
        } else {
            EXPECT_EQ(err, KORV_ERR_INVALID_HANDLE);
            EXPECT_EQ(LastLine(), c.failingLine);
        }
    }
}

TEST(HandleKinds, MismatchMessageNamesBothKinds) {
    const struct {
        int32_t expected, received;
        const char* text;
    } cases[] = {
        {KIND_CAMERA, KIND_CAMERA_LIST,
         "Korvantis Exception: Incorrect handle exception thrown. Expected: Camera handle; Received: Camera list handle."},
        {KIND_NODE, KIND_NODEMAP,
         "Korvantis Exception: Incorrect handle exception thrown. Expected: Node handle; Received: Nodemap handle."},
        {KIND_SYSTEM, 0,
         "Korvantis Exception: Incorrect handle exception thrown. Expected: System handle; Received: Unknown handle."},
        {KIND_IMAGE_USER, 32,
         "Korvantis Exception: Incorrect handle exception thrown. Expected: User-created image; Received: Unknown "
         "handle."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunCheck(c.expected, c.received), KORV_ERR_INVALID_HANDLE);
        EXPECT_EQ(LastMessage(), c.text);
    }
}

TEST(HandleKinds, DisplayNames) {
    EXPECT_STREQ(GetHandleKindName(1), "Nodemap handle");
    EXPECT_STREQ(GetHandleKindName(12), "Unavailable node");
    EXPECT_STREQ(GetHandleKindName(19), "Image retrieved from camera");
    EXPECT_STREQ(GetHandleKindName(31), "AVI recorder handle");
    EXPECT_STREQ(GetHandleKindName(0), "Unknown handle");
    EXPECT_STREQ(GetHandleKindName(-5), "Unknown handle");
}

TEST(NodeTypes, InterfaceTypeMapsToNodeTypeCode) {
    const int32_t expected[] = {0, 1, 2, 3, 5, 4, 6, 7, 10, 8, 9, 11};
    for (int32_t type = 0; type < 12; ++type) EXPECT_EQ(MapInterfaceTypeToNodeType(type), expected[type]) << type;
    EXPECT_EQ(MapInterfaceTypeToNodeType(12), -1);
    EXPECT_EQ(MapInterfaceTypeToNodeType(-1), -1);
}

TEST(HandleTree, ReleaseFreesTheWholeSubtree) {
    // ASan reports any record left behind.
    HandleRecord* camera = NewRecord(KIND_CAMERA, nullptr);
    HandleRecord* nodeMap = NewRecord(KIND_NODEMAP, nullptr);
    AppendChild(camera, nodeMap);
    HandleRecord* enumeration = NewRecord(KIND_ENUMERATION_NODE, nullptr);
    AppendChild(nodeMap, enumeration);
    for (int i = 0; i < 3; ++i) AppendChild(enumeration, NewRecord(KIND_ENUM_ENTRY_NODE, nullptr));
    AppendChild(nodeMap, NewRecord(KIND_INTEGER_NODE, nullptr));
    ReleaseHandleTree(camera);
}

TEST(SetStringTest, CopyOutFollowsTheLengthProtocol) {
    const Korvantis::GenICam::gcstring text("hello");
    size_t len = 0;
    SetString(text, nullptr, &len);
    EXPECT_EQ(len, 6u);

    char buf[100];
    std::memset(buf, 'x', sizeof buf);
    len = 5;
    EXPECT_EQ(Frame([&] { SetString(text, buf, &len); }), KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(len, 5u);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(LastLine(), 116);

    len = 6;
    SetString(text, buf, &len);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(buf[6], 'x');

    std::memset(buf, 'x', sizeof buf);
    len = sizeof buf;
    SetString(text, buf, &len);
    EXPECT_EQ(len, 6u);
    for (size_t i = 5; i < sizeof buf; ++i) ASSERT_EQ(buf[i], 0) << i;

    std::memset(buf, 'x', sizeof buf);
    len = 4;
    SetString(Korvantis::GenICam::gcstring(""), buf, &len);
    EXPECT_EQ(len, 1u);
    EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
}

TEST(SetStringTest, NullLengthFailsFirst) {
    EXPECT_EQ(Frame([] { SetString(Korvantis::GenICam::gcstring("abc"), nullptr, nullptr); }),
              KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastLine(), 92);
    EXPECT_EQ(LastMessage(), "Parameter is NULL");
}

TEST(Trace, FailureWritesOneErrorLine) {
    LogCapture capture;
    EXPECT_EQ(Frame([] { CheckNullHandle(nullptr); }), KORV_ERR_INVALID_HANDLE);
    char small[2];
    size_t smallLen = sizeof small;
    EXPECT_EQ(Frame([&] { SetString(Korvantis::GenICam::gcstring("abcdef"), small, &smallLen); }),
              KORV_ERR_INVALID_BUFFER);
    const auto records = capture.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].priority, Korvantis::LOG_LEVEL_ERROR);
    EXPECT_EQ(records[0].priorityName, "ERROR");
    EXPECT_EQ(records[0].message,
              "Korv Trace: KorvantisUtilsC.cppline 84, `anonymous-namespace'::CheckNullHandle: "
              "Message = Handle is NULL Code = -1006");
    EXPECT_EQ(records[1].message,
              "Korv Trace: KorvantisUtilsC.cppline 116, `anonymous-namespace'::SetString: "
              "Message = Buffer is too Small Code = -1013");
}

TEST(Trace, MessageJoinsThePiecesWithoutSeparators) {
    EXPECT_EQ(BuildTraceMessage(7, "F", "fn", "Jul 10 2018", "16:08:49", "m", 12),
              "Korv Trace: Fline 7, fn: Message = m Code = 12");
    EXPECT_EQ(BuildTraceMessage(-3, "", "", "", "", "", -2005), "Korv Trace: line -3, : Message =  Code = -2005");
}

TEST(Trace, LevelOffSuppressesTheLineButNotTheFailure) {
    LogCapture capture;
    const int32_t level = Korvantis::Log::GetLevel();
    Korvantis::Log::SetLevel(Korvantis::LOG_LEVEL_OFF);
    EXPECT_EQ(Frame([] { CheckNullParam(nullptr); }), KORV_ERR_INVALID_PARAMETER);
    Korvantis::Log::SetLevel(level);
    EXPECT_TRUE(capture.Records().empty());
}
