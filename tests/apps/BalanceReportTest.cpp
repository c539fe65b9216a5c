#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/sim/BalanceReport.h"

namespace shoal::apps {
namespace {

// A run of `hours` with lakes opening at the given seconds, purchases at the given seconds and a
// wallet that grows by `perMinute` each minute.
BalanceRun MakeRun(std::uint64_t seed, double hours, std::vector<double> lakes,
                   std::vector<double> purchases, double perMinute = 100.0) {
    BalanceRun run;
    run.seed = seed;
    run.seconds = hours * 3600.0;
    for (std::size_t i = 0; i < lakes.size(); ++i) {
        run.lakesOpened.emplace_back("Lake" + std::to_string(i + 1), lakes[i]);
    }
    run.purchases = std::move(purchases);
    for (int minute = 1; minute <= static_cast<int>(hours * 60.0); ++minute) {
        run.minutes.push_back({perMinute * minute, perMinute, minute < 30 ? 1 : 2});
    }
    run.adsAsked = static_cast<std::uint64_t>(10 * hours);
    run.adsShown = static_cast<std::uint64_t>(6 * hours);
    run.adsPaid = static_cast<std::uint64_t>(4 * hours);
    return run;
}

TEST(Spread, InterpolatesBetweenRanksAndKeepsTheEnds) {
    const Spread spread =
        *Spread::Of({50.0, 10.0, 20.0, 40.0, 30.0, 60.0, 70.0, 80.0, 90.0, 100.0, 0.0});
    EXPECT_DOUBLE_EQ(spread.min, 0.0);
    EXPECT_DOUBLE_EQ(spread.p10, 10.0);
    EXPECT_DOUBLE_EQ(spread.median, 50.0);
    EXPECT_DOUBLE_EQ(spread.p90, 90.0);
    EXPECT_DOUBLE_EQ(spread.max, 100.0);
    EXPECT_DOUBLE_EQ(Spread::Of({1.0, 2.0})->median, 1.5);
    EXPECT_FALSE(Spread::Of({}).has_value());
}

TEST(BalanceReport, TheContentEndsAtTheLastPurchaseOnlyWhenTheRunThenWentQuiet) {
    EXPECT_EQ(BalanceReport::ContentEnd(MakeRun(1, 2.0, {60.0}, {100.0, 3000.0})), 3000.0);
    EXPECT_FALSE(BalanceReport::ContentEnd(MakeRun(1, 2.0, {60.0}, {100.0, 6000.0})).has_value())
        << "a purchase 20 minutes before the end: still buying";
}

TEST(BalanceReport, TheLongestStretchCountsFromTheFirstLakeToTheContentsEnd) {
    // Lake1 after 5 minutes of start-up; purchases at 6, 10 and 50 minutes; the content ended
    // there, so the quiet hour after it is no stretch of play waiting for a purchase.
    EXPECT_DOUBLE_EQ(
        BalanceReport::LongestWithoutPurchase(MakeRun(1, 2.0, {300.0}, {360.0, 600.0, 3000.0})),
        2400.0);
    // Still buying near the end: the stretch up to the run's end counts.
    EXPECT_DOUBLE_EQ(BalanceReport::LongestWithoutPurchase(MakeRun(1, 1.0, {0.0}, {600.0, 3500.0})),
                     2900.0);
}

TEST(BalanceReport, TablesShowEachLakesSpreadIncomeAtCheckpointsAndAdsPerHour) {
    std::vector<BalanceRun> runs;
    for (int seed = 1; seed <= 11; ++seed) {
        // Lake2 opens at 10, 20, ... 110 minutes; in the last seed never.
        std::vector<double> lakes{60.0};
        if (seed < 11) {
            lakes.push_back(600.0 * seed);
        }
        runs.push_back(
            MakeRun(static_cast<std::uint64_t>(seed), 2.0, lakes, {120.0, 7000.0}, 100.0 * seed));
    }
    std::ostringstream out;
    BalanceReport(std::move(runs)).WriteMarkdown(out, "balance.svg");
    const std::string page = out.str();
    EXPECT_NE(page.find("| Lake1 | 1:00 | 1:00 | 1:00 | 1:00 | 1:00 |"), std::string::npos) << page;
    // Ten seeds from 10 to 100 minutes and one that never opened it.
    EXPECT_NE(page.find("| Lake2 | 10:00 | 20:00 | 1:00:00 | 1:40:00 | - |"), std::string::npos)
        << page;
    EXPECT_NE(page.find("| 1:00:00 | 100 | 200 | 600 | 1,000 | 1,100 |"), std::string::npos)
        << page;
    EXPECT_NE(page.find("| ads asked per hour | 10.0 | 10.0 | 10.0 | 10.0 | 10.0 |"),
              std::string::npos);
    EXPECT_NE(page.find("| ads paid per hour | 4.0 |"), std::string::npos);
    EXPECT_NE(page.find("(balance.svg)"), std::string::npos);
}

TEST(BalanceReport, TheChartHasABandAndAMedianPerPanel) {
    std::vector<BalanceRun> runs{MakeRun(1, 1.0, {0.0}, {}), MakeRun(2, 1.0, {0.0}, {}, 300.0)};
    std::ostringstream out;
    BalanceReport(std::move(runs)).WriteSvg(out);
    const std::string svg = out.str();
    std::size_t bands = 0;
    for (auto at = svg.find("fill-opacity"); at != std::string::npos;
         at = svg.find("fill-opacity", at + 1)) {
        ++bands;
    }
    EXPECT_EQ(bands, 3u);
    for (const char* title : {">wallet<", ">income per minute<", ">region<"}) {
        EXPECT_NE(svg.find(title), std::string::npos) << title;
    }
    EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
}

TEST(BalanceRun, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    const BalanceRun run = MakeRun(7, 0.5, {12.5, 900.0}, {30.0, 60.0});
    std::string why;
    const auto read = BalanceRun::FromJson(run.ToJson(), why);
    ASSERT_TRUE(read.has_value()) << why;
    EXPECT_EQ(read->seed, 7u);
    EXPECT_EQ(read->lakesOpened, run.lakesOpened);
    EXPECT_EQ(read->purchases, run.purchases);
    EXPECT_EQ(read->minutes.size(), run.minutes.size());
    EXPECT_EQ(read->adsPaid, run.adsPaid);

    nlohmann::json broken = run.ToJson();
    broken["region"].erase(0);
    EXPECT_FALSE(BalanceRun::FromJson(broken, why).has_value());
    EXPECT_NE(why.find("differ"), std::string::npos);
    EXPECT_FALSE(BalanceRun::FromJson(nlohmann::json::array(), why).has_value());
    EXPECT_FALSE(BalanceRun::FromJson({{"seed", "seven"}}, why).has_value());
}

}  // namespace
}  // namespace shoal::apps
