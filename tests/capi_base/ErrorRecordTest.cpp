// The last-error record: the export frame that clears and stores it, and the queries that read it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "KorvantisUtilsC.h"

using namespace korvc;

namespace {

using TextQuery = _korvError (*)(char*, size_t*);

std::string Read(TextQuery query) {
    size_t len = 0;
    EXPECT_EQ(query(nullptr, &len), KORV_ERR_SUCCESS);
    std::string text(len, '?');
    EXPECT_EQ(query(text.data(), &len), KORV_ERR_SUCCESS);
    text.resize(len - 1);
    return text;
}

struct Snapshot {
    _korvError code;
    int64_t line;
    std::string message, buildDate, buildTime, fileName, fullMessage, functionName;
};

Snapshot Take() {
    Snapshot s{};
    EXPECT_EQ(korvErrorGetLast(&s.code), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvErrorGetLastLineNumber(&s.line), KORV_ERR_SUCCESS);
    s.message = Read(korvErrorGetLastMessage);
    s.buildDate = Read(korvErrorGetLastBuildDate);
    s.buildTime = Read(korvErrorGetLastBuildTime);
    s.fileName = Read(korvErrorGetLastFileName);
    s.fullMessage = Read(korvErrorGetLastFullMessage);
    s.functionName = Read(korvErrorGetLastFunctionName);
    return s;
}

void ExpectCleared(const Snapshot& s) {
    EXPECT_EQ(s.code, KORV_ERR_SUCCESS);
    EXPECT_EQ(s.line, 0);
    for (const auto* text : {&s.message, &s.buildDate, &s.buildTime, &s.fileName, &s.fullMessage, &s.functionName})
        EXPECT_TRUE(text->empty()) << *text;
}

_korvError FailNullHandle() {
    return Frame([] { CheckNullHandle(nullptr); });
}

}  // namespace

TEST(ErrorRecord, FailureIsStoredWithEveryDetail) {
    ASSERT_EQ(FailNullHandle(), KORV_ERR_INVALID_HANDLE);
    const Snapshot s = Take();
    EXPECT_EQ(s.code, KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(s.line, 84);
    EXPECT_EQ(s.message, "Handle is NULL");
    EXPECT_EQ(s.fileName, "KorvantisUtilsC.cpp");
    EXPECT_EQ(s.functionName, "`anonymous-namespace'::CheckNullHandle");
    EXPECT_EQ(s.buildDate, BuildDate());
    EXPECT_EQ(s.buildTime, BuildTime());
    EXPECT_EQ(s.buildDate.size(), std::strlen("Jul 10 2018"));
    EXPECT_EQ(s.buildTime.size(), std::strlen("16:08:49"));
    EXPECT_NE(s.fullMessage.find("Handle is NULL"), std::string::npos);
}

TEST(ErrorRecord, SuccessfulCallClearsTheRecord) {
    ASSERT_EQ(FailNullHandle(), KORV_ERR_INVALID_HANDLE);
    ASSERT_EQ(Frame([] {}), KORV_ERR_SUCCESS);
    ExpectCleared(Take());
}

TEST(ErrorRecord, QueriesDoNotClear) {
    ASSERT_EQ(FailNullHandle(), KORV_ERR_INVALID_HANDLE);
    Take();
    EXPECT_EQ(Take().code, KORV_ERR_INVALID_HANDLE);
}

TEST(ErrorRecord, ShortBufferQueryReplacesTheRecord) {
    ASSERT_EQ(FailNullHandle(), KORV_ERR_INVALID_HANDLE);
    const size_t needed = std::strlen("Handle is NULL") + 1;
    std::vector<char> buf(needed - 1, 'x');
    size_t len = buf.size();
    EXPECT_EQ(korvErrorGetLastMessage(buf.data(), &len), KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(len, needed - 1);
    EXPECT_EQ(buf[0], 'x');
    const Snapshot s = Take();
    EXPECT_EQ(s.code, KORV_ERR_INVALID_BUFFER);
    EXPECT_EQ(s.message, "Buffer is too Small");
    EXPECT_EQ(s.line, 116);

    // A buffer of exactly the text length plus one is enough.
    buf.assign(std::strlen("Buffer is too Small") + 1, 'x');
    len = buf.size();
    EXPECT_EQ(korvErrorGetLastMessage(buf.data(), &len), KORV_ERR_SUCCESS);
    EXPECT_STREQ(buf.data(), "Buffer is too Small");
}

TEST(ErrorRecord, NullOutputsFailWithTheirOwnFailure) {
    ASSERT_EQ(Frame([] {}), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvErrorGetLast(nullptr), KORV_ERR_INVALID_PARAMETER);
    Snapshot s = Take();
    EXPECT_EQ(s.code, KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(s.line, 92);

    ASSERT_EQ(Frame([] {}), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvErrorGetLastLineNumber(nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(korvErrorGetLastFunctionName(nullptr, nullptr), KORV_ERR_INVALID_PARAMETER);
    s = Take();
    EXPECT_EQ(s.functionName, "`anonymous-namespace'::CheckNullParam");
}

TEST(ErrorRecord, ClearedRecordReadsAsEmptyTexts) {
    ASSERT_EQ(Frame([] {}), KORV_ERR_SUCCESS);
    size_t len = 0;
    EXPECT_EQ(korvErrorGetLastMessage(nullptr, &len), KORV_ERR_SUCCESS);
    EXPECT_EQ(len, 1u);
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    len = sizeof buf;
    EXPECT_EQ(korvErrorGetLastMessage(buf, &len), KORV_ERR_SUCCESS);
    EXPECT_EQ(len, 1u);
    EXPECT_EQ(std::string(buf, sizeof buf), std::string(sizeof buf, '\0'));
}

TEST(ErrorRecord, StandardExceptionsBecomeGeneralFailures) {
    ASSERT_EQ(FailNullHandle(), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(Frame([] { throw std::bad_alloc(); }), KORV_ERR_ERROR);
    Snapshot s = Take();
    EXPECT_EQ(s.code, KORV_ERR_ERROR);
    EXPECT_EQ(s.message, std::bad_alloc().what());
    // The other values keep what the clearing gave them.
    EXPECT_EQ(s.line, 0);
    EXPECT_TRUE(s.fileName.empty());
    EXPECT_TRUE(s.functionName.empty());
    EXPECT_TRUE(s.fullMessage.empty());

    EXPECT_EQ(Frame([] { throw std::runtime_error("disk on fire"); }), KORV_ERR_ERROR);
    EXPECT_EQ(Take().message, "disk on fire");
}

TEST(ErrorRecord, CoreFailuresPassTheirCodeThrough) {
    EXPECT_EQ(Frame([] { KORV_THROW(Korvantis::KORV_ERR_TIMEOUT, "no image in time"); }), KORV_ERR_TIMEOUT);
    const Snapshot s = Take();
    EXPECT_EQ(s.message, "no image in time");
    EXPECT_EQ(s.buildDate, Korvantis::CoreBuildDate());
    EXPECT_GT(s.line, 0);
}

// Failing and succeeding calls on several threads: the record always holds one whole state.
TEST(ErrorRecord, ConcurrentCallsLeaveAConsistentRecord) {
    std::atomic<bool> torn{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &torn] {
            for (int i = 0; i < 2000; ++i) {
                if ((i + t) % 3 == 0) {
                    Frame([] {});
                } else if ((i + t) % 3 == 1) {
                    FailNullHandle();
                } else {
                    Frame([] { CheckNullParam(nullptr); });
                }
                _korvError code{};
                korvErrorGetLast(&code);
                if (code != 0 && code != KORV_ERR_INVALID_HANDLE && code != KORV_ERR_INVALID_PARAMETER) torn = true;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_FALSE(torn);
    const Snapshot s = Take();
    if (s.code == KORV_ERR_INVALID_HANDLE) {
        EXPECT_EQ(s.line, 84);
    } else if (s.code == KORV_ERR_INVALID_PARAMETER) {
        EXPECT_EQ(s.line, 92);
    } else {
        ExpectCleared(s);
    }
}
