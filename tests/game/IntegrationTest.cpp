/*
 * Drives a play-time counter through simulated frames and reads its reports back from the log. The
 * fixture subscribes to the log for its whole life and keeps the text of what arrives, and Reports
 * picks the data messages out of it. A test stores a count first, then calls StartCounting, then
 * moves time on with Seconds, because the counter continues from the count it finds at its start.
 * The two report tests without a wait call the static functions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "game/session/Integration.h"
#include "tests/support/CaseName.h"

namespace shoal::game {
namespace {

// Frames of a quarter second keep game time exact, so every wait ends on the frame it is due.
constexpr float quarter = 0.25f;

class IntegrationTest : public testing::GameFixture {
  protected:
    IntegrationTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Warning);
        // The callback writes into this fixture through a captured pointer, so the destructor has
        // to unsubscribe before lines is destroyed.
        subscription =
            engine::Log::OnMessage().Subscribe([this](const std::string& text, const std::string&,
                                                      engine::LogType) { lines.push_back(text); });
    }
    ~IntegrationTest() override {
        engine::Log::OnMessage().Unsubscribe(subscription);
        engine::Log::SetConsoleLevel(engine::LogType::Info);
    }

    // The step after creation lets the component start. The waits in the tests are measured from
    // the end of that frame, so it adds nothing to the count.
    void StartCounting() {
        runtime->Boot();
        runtime->CreateObject("integration").AddComponent<Integration>();
        runtime->Step(quarter);
    }

    void Seconds(double seconds) {
        // The frame count is truncated, so 60 seconds give 240 frames and a part of a quarter
        // second would be dropped.
        for (int i = 0; i < static_cast<int>(seconds / quarter); ++i) {
            runtime->Step(quarter);
        }
    }

    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (const auto& line : lines) {
            // Searching backwards from position 0 can match nowhere but at the start, which makes
            // this a prefix test.
            if (line.rfind("Sending data: \n", 0) == 0) {
                reports.push_back(line);
            }
        }
        return reports;
    }

    std::vector<std::string> lines;
    engine::Subscription subscription;
};

struct PeriodCase {
    int counted;
    int waited;
    int reportedMinute;
};

class IntegrationPeriodTest : public IntegrationTest,
                              public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(IntegrationPeriodTest, WaitsForTheRestOfTheCurrentPeriodThenReportsTheMinute) {
    const PeriodCase& period = GetParam();
    prefs.SetInt("CurrentLevelTimePlay", period.counted);
    StartCounting();
    // Stopping one second short and then adding it pins the report to the last second of the
    // period.
    Seconds(period.waited - 1);
    EXPECT_TRUE(Reports().empty());
    Seconds(1);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0],
              "Sending data: \ntime - " + std::to_string(period.reportedMinute) + ", \n");
    EXPECT_EQ(prefs.GetInt("CurrentLevelTimePlay"), period.counted + period.waited);
}

// The counted and waited seconds add up to the reported minute: 599 + 1 = 600 gives 10, and 3030 +
// 570 = 3600 gives 60.
INSTANTIATE_TEST_SUITE_P(Periods, IntegrationPeriodTest,
                         ::testing::Values(PeriodCase{0, 60, 1}, PeriodCase{30, 30, 1},
                                           PeriodCase{599, 1, 10}, PeriodCase{600, 300, 15},
                                           PeriodCase{3030, 570, 60}),
                         [](const auto& info) {
                             return "Counted" + std::to_string(info.param.counted) + "Waited" +
                                    std::to_string(info.param.waited);
                         });

TEST_F(IntegrationTest, WritesTheCountEverySecondAndStartsTheNextPeriodAfterAReport) {
    prefs.SetInt("CurrentLevelTimePlay", 570);
    StartCounting();
    Seconds(10);
    EXPECT_EQ(prefs.GetInt("CurrentLevelTimePlay"), 580);
    // From 580, 20 seconds reach 600 for minute 10, and 300 more reach 900 for minute 15.
    Seconds(20 + 300 + 1);  // a new period starts one frame after the report
    std::vector<std::string> expected{"Sending data: \ntime - 10, \n",
                                      "Sending data: \ntime - 15, \n"};
    EXPECT_EQ(Reports(), expected);
}

TEST_F(IntegrationTest, PeriodStartLineShowsTheCountAndThePartAlreadyPassed) {
    prefs.SetInt("CurrentLevelTimePlay", 30);
    StartCounting();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "30 _cr 0.5 _cr/60 0.5 _cr/60%time 30 circtime 1 time"),
              lines.end());
}

TEST_F(IntegrationTest, GameTimeScaleSpeedsUpTheCount) {
    StartCounting();
    runtime->SetTimeScale(2.0f);
    // At double scale, 30 seconds of frames make the 60 game seconds of the first period.
    Seconds(30);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(IntegrationTest, RegionPurchaseReportNamesTheLevelNumber) {
    Integration::OrNextMap(3);
    Integration::DebugDictionary({{"a", "1"}, {"b", "x"}});
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[0], "Sending data: \nlevel_number - 3, \n");
    EXPECT_EQ(Reports()[1], "Sending data: \na - 1, \nb - x, \n");
}

TEST_F(IntegrationTest, SurvivesALoadOfAnotherScene) {
    runtime->scenes().SetBuildList({{"Scenes/Startup.scene", {}}, {"Scenes/Lake1.scene", {}}});
    StartCounting();
    runtime->scenes().LoadScene(1);
    // Had the load restarted the count, the minute would not be full after exactly these 60
    // seconds and no report would exist.
    Seconds(60);
    EXPECT_EQ(Reports().size(), 1u);
}

}  // namespace
}  // namespace shoal::game
