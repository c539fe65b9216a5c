/*
 * Checks the timer's text for given numbers of seconds, and that a running timer counts scaled
 * game time from its own start and not from the start of the run.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "game/session/Timer.h"
#include "tests/support/CaseName.h"

namespace shoal::game {
namespace {

struct ElapsedCase {
    int seconds;
    const char* shown;
};

class TimerFormatTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(TimerFormatTest, ShowsHoursMinutesSecondsAndDaysOnceADayHasPassed) {
    EXPECT_EQ(Timer::FormatElapsed(GetParam().seconds), GetParam().shown);
}

// 86399 is the last second without a day part. 93784 = 86400 + 2 x 3600 + 3 x 60 + 4, so each
// field shows a different digit.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimerFormatTest,
    ::testing::Values(ElapsedCase{0, "00:00:00"}, ElapsedCase{75, "00:01:15"},
                      ElapsedCase{86399, "23:59:59"}, ElapsedCase{86400, "1.00:00:00"},
                      ElapsedCase{93784, "1.02:03:04"}, ElapsedCase{12 * 86400 + 5, "12.00:00:05"}),
    [](const auto& info) { return "Seconds" + std::to_string(info.param.seconds); });

class TimerTest : public testing::GameFixture {};

TEST_F(TimerTest, CountsGameTimeFromItsStartTruncatedToWholeSeconds) {
    runtime->Step(0.25f);  // the clock runs before the timer exists
    auto& text = runtime->CreateObject("label").AddComponent<engine::Text>();
    auto& timer = runtime->CreateObject("timer").AddComponent<Timer>();
    timer._text = &text;
    runtime->Step(0.25f);  // starts the timer
    EXPECT_EQ(text.text, "00:00:00");
    runtime->SetTimeScale(2.0f);
    // Each step adds 0.25 x 2 = 0.5 s, which floats add without rounding, so the sum is exactly 75
    // and cannot show as 74.
    for (int i = 0; i < 150; ++i) {  // 37.5 s of real time, 75 s of game time
        runtime->Step(0.25f);
    }
    EXPECT_EQ(text.text, "00:01:15");
    runtime->Step(0.25f);
    EXPECT_EQ(text.text, "00:01:15") << "75.5 s still shows 75";
}

}  // namespace
}  // namespace shoal::game
