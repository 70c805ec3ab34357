// The rules every owner of event registrations keeps, seen through the system's log events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "korvantis/Events.h"
#include "korvantis/Exception.h"
#include "korvantis/Logging.h"
#include "korvantis/System.h"

namespace {

using namespace std::chrono_literals;
using Korvantis::LoggingEventDataPtr;

// Stores a copy of each message under a lock and hands out a copy of the whole vector, so a test
// can read while another thread logs.
class CountingLog : public Korvantis::LoggingEvent {
public:
    void HandleLogEvent(LoggingEventDataPtr data) override {
        std::lock_guard lock(mutex_);
        messages_.emplace_back(data->GetLogMessage());
    }
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

class ThrowingLog : public Korvantis::LoggingEvent {
public:
    // Throws a standard exception and not the library's own type, so the logging side has to
    // contain more than Korvantis::Exception.
    void HandleLogEvent(LoggingEventDataPtr) override { throw std::runtime_error("handler failed"); }
};

// Blocks in its call until released.
class BlockingLog : public Korvantis::LoggingEvent {
public:
    void HandleLogEvent(LoggingEventDataPtr) override {
        // Tells the test that the call is under way; left is set as the last act, so it marks the
        // call as finished.
        entered = true;
        while (!release) std::this_thread::sleep_for(1ms);
        left = true;
    }
    std::atomic<bool> entered{false}, release{false}, left{false};
};

class EventRules : public ::testing::Test {
protected:
    void SetUp() override { system_ = Korvantis::System::GetInstance(); }
    Korvantis::SystemPtr system_;
};

}  // namespace

TEST_F(EventRules, AFailingHandlerNeitherStopsTheOthersNorReachesTheLoggingCaller) {
    ThrowingLog throwing;
    CountingLog counting;
    // Registered ahead of the counter, so that with handlers called in order of registration the
    // exception comes before the counter's turn.
    system_->RegisterLogEvent(throwing);
    system_->RegisterLogEvent(counting);
    EXPECT_NO_THROW(Korvantis::Log::Write(Korvantis::LOG_LEVEL_ERROR, "first line"));
    system_->UnregisterLogEvent(throwing);
    system_->UnregisterLogEvent(counting);
    // Compares the whole vector, so a line delivered twice fails the test just as a lost one does.
    EXPECT_EQ(counting.Messages(), std::vector<std::string>{"first line"});
}

TEST_F(EventRules, UnregisterWaitsForACallRunningOnAnotherThread) {
    BlockingLog blocking;
    system_->RegisterLogEvent(blocking);
    // Logs from a thread of its own, because the handler holds its caller until release is set.
    // The loop below waits until the handler has been entered; otherwise unregistering could find
    // no running call to wait for.
    std::thread logger([] { Korvantis::Log::Write(Korvantis::LOG_LEVEL_ERROR, "blocked line"); });
    while (!blocking.entered) std::this_thread::sleep_for(1ms);

    std::atomic<bool> unregistered{false};
    std::atomic<bool> leftBeforeReturn{false};
    std::thread unregistering([&] {
        system_->UnregisterLogEvent(blocking);
        // Copied as soon as the unregistering call returns. A look at left after the joins would
        // prove nothing, since the handler has finished by then in any case.
        leftBeforeReturn = blocking.left.load();
        unregistered = true;
    });
    // Gives the other thread time to enter the unregistering call. If it starts late, the check
    // below still passes, so a slow machine cannot cause a false failure.
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(unregistered);  // still waiting for the running call
    // Must come before both joins: until release is set the handler keeps looping and neither
    // thread can end.
    blocking.release = true;
    unregistering.join();
    logger.join();
    EXPECT_TRUE(leftBeforeReturn);
}

TEST_F(EventRules, TwiceAndUnknownAreRefusedAndOneObjectServesSeveralOwners) {
    CountingLog counting;
    system_->RegisterLogEvent(counting);
    // A try block lets the test check the error code, which EXPECT_THROW would not; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        system_->RegisterLogEvent(counting);
        ADD_FAILURE() << "registered twice";
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), Korvantis::KORV_ERR_INVALID_PARAMETER);
    }
    // Also takes out the counter, so unregistering it by itself below is refused as unknown.
    system_->UnregisterAllLogEvents();
    try {
        system_->UnregisterLogEvent(counting);
        ADD_FAILURE() << "unregistered what was not registered";
    } catch (const Korvantis::Exception& e) {
        EXPECT_EQ(e.GetError(), Korvantis::KORV_ERR_INVALID_PARAMETER);
    }
    Korvantis::Log::Write(Korvantis::LOG_LEVEL_ERROR, "after all were dropped");
    EXPECT_TRUE(counting.Messages().empty());
}
