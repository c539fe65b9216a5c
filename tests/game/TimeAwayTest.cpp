/*
 * Runs PayForTimeAway over a table of saved stamps, device times and server times, and compares
 * the money, the seconds counted and the reason given for paying nothing. The times in a case are
 * offsets from a fixed noon, while its stamp is the saved text itself. A separate test pins how
 * that text is read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "game/session/TimeAway.h"

namespace shoal::game {
namespace {

using namespace std::chrono_literals;

const WallClock::time_point Noon = *ParseSortableStamp("2026-12-30 12:00:00Z");

struct AwayCase {
    const char* name;
    const char* stamp;
    WallClock::duration nowAfterNoon;
    std::optional<WallClock::duration> serverAfterNoon;
    // Below zero where the case leaves the seconds unchecked.
    double seconds;
    double money;
    const char* refusal;  // a part of the reason, or "" when paid
};

class TimeAwayTest : public ::testing::TestWithParam<AwayCase> {};

// Opened regions earning 10 a second, half paid, at most two hours.
TEST_P(TimeAwayTest, PaysTheSavedIncomesForTheTimeAwayOrSaysWhyNot) {
    const AwayCase& c = GetParam();
    // At least 60 s, at most 7200 s, half paid: no case can pay more than 7200 x 10 x 0.5 = 36000.
    const TimeAwayRules rules{60.0, 2.0 * 3600.0, 0.5};
    std::optional<WallClock::time_point> server;
    // An offset of 0s is still an answer, namely noon; only nullopt means that no server time is
    // known.
    if (c.serverAfterNoon) {
        server = Noon + *c.serverAfterNoon;
    }
    const TimeAwayPay pay = PayForTimeAway(c.stamp, Noon + c.nowAfterNoon, server, 10.0, rules);
    EXPECT_DOUBLE_EQ(pay.money, c.money);
    if (c.seconds >= 0.0) {
        EXPECT_DOUBLE_EQ(pay.seconds, c.seconds);
    }
    if (*c.refusal == '\0') {
        EXPECT_TRUE(pay.refusal.empty()) << pay.refusal;
    } else {
        EXPECT_NE(pay.refusal.find(c.refusal), std::string::npos) << pay.refusal;
    }
}

// The cap limits the money but not the seconds, so a day still reports 86400. The minimum itself
// counts: 60 s pay 300. A device time before the stamp is refused even where the server saw an
// hour pass, while a stamp ahead of the server alone counts as 0 s. When both clocks give a time
// away, the shorter one is paid: 11 h by the device and 1 h by the server pay for 1 h.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeAwayTest,
    ::testing::Values(
        AwayCase{"normal", "2026-12-30 11:00:00Z", 0s, std::nullopt, 3600.0, 18000.0, ""},
        AwayCase{"cap", "2026-12-29 12:00:00Z", 0s, std::nullopt, 86400.0, 36000.0, ""},
        AwayCase{"under_a_minute", "2026-12-30 11:59:30Z", 0s, std::nullopt, 30.0, 0.0,
                 "less than the minimum"},
        AwayCase{"exactly_the_minimum", "2026-12-30 11:59:00Z", 0s, std::nullopt, 60.0, 300.0, ""},
        AwayCase{"a_second_short_of_the_minimum", "2026-12-30 11:59:01Z", 0s, std::nullopt, 59.0,
                 0.0, "less than the minimum"},
        AwayCase{"clock_backwards", "2026-12-30 12:00:00Z", -1h, 1h, -1.0, 0.0, "moved backwards"},
        AwayCase{"future_stamp", "2031-01-01 00:00:00Z", 0s, std::nullopt, -1.0, 0.0,
                 "in the future"},
        AwayCase{"damaged_stamp", "yesterday, roughly", 0s, std::nullopt, -1.0, 0.0, "damaged"},
        AwayCase{"impossible_date", "2026-02-30 10:00:00Z", 0s, std::nullopt, -1.0, 0.0, "damaged"},
        AwayCase{"no_stamp", "", 0s, std::nullopt, -1.0, 0.0, "no last-played"},
        AwayCase{"server_time_bounds", "2026-12-30 11:00:00Z", 10h, 0s, 3600.0, 18000.0, ""},
        AwayCase{"server_saw_more_than_the_device", "2026-12-30 11:00:00Z", 0s, 5h, 3600.0, 18000.0,
                 ""},
        AwayCase{"server_bounds_below_the_minimum", "2026-12-30 11:59:30Z", 3h, 0s, 30.0, 0.0,
                 "less than the minimum"},
        AwayCase{"stamp_ahead_of_the_server", "2026-12-30 13:00:00Z", 2h, 0s, 0.0, 0.0,
                 "less than the minimum"}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST(TimeAwayStampTest, ReadsTheFormTheIncomerWrites) {
    const auto stamp = ParseSortableStamp("2024-01-31 18:05:09Z");
    ASSERT_TRUE(stamp.has_value());
    // Seconds since 1970 in UTC, so the Z must not be read as local time.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(stamp->time_since_epoch()).count(),
              1706724309);
}

}  // namespace
}  // namespace shoal::game
