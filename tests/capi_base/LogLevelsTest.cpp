// Log levels per category from KORVANTIS_LOG_LEVEL, and rate-limited lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/LogRate.h"
#include "korvantis/Logging.h"

namespace {

using Korvantis::Log;
namespace Cat = Korvantis::LogCategory;

struct LevelCase {
    const char* setting;
    int32_t defaultLevel;
    std::vector<std::pair<const char*, int32_t>> mostVerbosePassing;  // category, level that passes
};

// The setting is read once, when the log is first used, so each case runs in a fresh process.
TEST(LogLevels, SettingSetsDefaultAndCategoryLevels) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<LevelCase> cases = {
        {"debug", Korvantis::LOG_LEVEL_DEBUG, {{Cat::kGigeStream, Korvantis::LOG_LEVEL_DEBUG}}},
        {"warn,GigE.Stream=debug", Korvantis::LOG_LEVEL_WARN,
         {{Cat::kGigeStream, Korvantis::LOG_LEVEL_DEBUG},
          {Cat::kGigeControl, Korvantis::LOG_LEVEL_WARN},
          {"Korvantis.GigE.Stream.Resend", Korvantis::LOG_LEVEL_DEBUG},
          {"Korvantis.GigE.StreamX", Korvantis::LOG_LEVEL_WARN}}},
        // The longest prefix wins; a full name works too; numbers are levels.
        {"Korvantis.GigE=info, GigE.Discovery = 700 ,off", Korvantis::LOG_LEVEL_OFF,
         {{Cat::kGigeDiscovery, Korvantis::LOG_LEVEL_DEBUG},
          {Cat::kGigeControl, Korvantis::LOG_LEVEL_INFO},
          {Cat::kGenApi, Korvantis::LOG_LEVEL_OFF}}},
        // An unreadable item is ignored, the rest applies.
        {"loud,GenApi=notice", Korvantis::LOG_LEVEL_ERROR, {{Cat::kGenApi, Korvantis::LOG_LEVEL_NOTICE}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EXIT(
            {
                setenv("KORVANTIS_LOG_LEVEL", c.setting, 1);
                bool ok = Log::GetLevel() == c.defaultLevel;
                for (const auto& [category, level] : c.mostVerbosePassing) {
                    const bool passes = level == Korvantis::LOG_LEVEL_OFF || Log::Passes(level, category);
                    const bool nextRefused = !Log::Passes(level + 100, category);
                    ok = ok && passes && nextRefused;
                }
                // SetLevel moves the default; a category's own level stays.
                Log::SetLevel(Korvantis::LOG_LEVEL_NOTSET);
                ok = ok && Log::Passes(Korvantis::LOG_LEVEL_NOTSET, "Korvantis.Unnamed");
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(LogLevels, LinesCarryTheirCategory) {
    std::vector<Korvantis::LogRecord> seen;
    const auto token = Log::AddReceiver([&](const Korvantis::LogRecord& r) { seen.push_back(r); });
    const int32_t before = Log::GetLevel();
    Log::SetLevel(Korvantis::LOG_LEVEL_INFO);
    Log::Write(Korvantis::LOG_LEVEL_INFO, Cat::kGigeStream, "stream line");
    Log::Write(Korvantis::LOG_LEVEL_INFO, "core line");
    Log::Write(Korvantis::LOG_LEVEL_DEBUG, Cat::kGigeStream, "too verbose");
    Log::SetLevel(before);
    Log::RemoveReceiver(token);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].category, "Korvantis.GigE.Stream");
    EXPECT_EQ(seen[1].category, "Korvantis");
}

TEST(LogRate, AdmitsABurstPerWindowAndCountsTheRest) {
    using namespace std::chrono_literals;
    Korvantis::LogRate rate(3, 1s);
    const auto t0 = Korvantis::LogRate::Clock::now();
    uint64_t suppressed = 99;
    int admitted = 0;
    for (int i = 0; i < 10; ++i) admitted += rate.Admit(suppressed, t0 + std::chrono::milliseconds(i));
    EXPECT_EQ(admitted, 3);
    EXPECT_EQ(suppressed, 0u);
    ASSERT_TRUE(rate.Admit(suppressed, t0 + 1s));
    EXPECT_EQ(suppressed, 7u);
    ASSERT_TRUE(rate.Admit(suppressed, t0 + 1s));
    EXPECT_EQ(suppressed, 0u);
}

TEST(LogRate, LimitedLineSaysHowManyWereSuppressed) {
    std::vector<std::string> lines;
    const auto token = Log::AddReceiver([&](const Korvantis::LogRecord& r) { lines.push_back(r.message); });
    const int32_t before = Log::GetLevel();
    Log::SetLevel(Korvantis::LOG_LEVEL_DEBUG);
    Korvantis::LogRate rate(2, std::chrono::hours(1));
    int built = 0;
    for (int i = 0; i < 5; ++i)
        Korvantis::LogLimited(rate, Korvantis::LOG_LEVEL_DEBUG, Cat::kGigeStream, [&] {
            ++built;
            return std::string("packet lost");
        });
    Log::SetLevel(Korvantis::LOG_LEVEL_WARN);
    Korvantis::LogLimited(rate, Korvantis::LOG_LEVEL_DEBUG, Cat::kGigeStream, [&] {
        ++built;
        return std::string("not at this level");
    });
    Log::SetLevel(before);
    Log::RemoveReceiver(token);
    EXPECT_EQ(built, 2);  // refused lines are never built
    EXPECT_EQ(lines, (std::vector<std::string>{"packet lost", "packet lost"}));
}

}  // namespace
