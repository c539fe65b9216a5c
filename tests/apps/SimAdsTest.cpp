#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// The simulator over the SDK and its test-mode ads, read from its summary and its sinks.
class SimAdsTest : public ::testing::Test {
  protected:
    std::string Simulate(const std::string& arguments) {
        const auto out = folder / "summary.txt";
        const std::string command = std::string(SHOAL_SIM) + " " + arguments + " --data-dir '" +
                                    folder.string() + "' >'" + out.string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream file(out);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // asked, refused, shown, unfinished, loads, filled
    static std::vector<long> Row(const std::string& summary, const std::string& format) {
        const auto start = summary.find("\n" + format + " ");
        if (start == std::string::npos) {
            return {};
        }
        std::istringstream line(summary.substr(start + format.size() + 1));
        std::vector<long> values(6);
        for (long& value : values) {
            if (!(line >> value)) {
                return {};
            }
        }
        return values;
    }
    std::string Sink(const std::string& name) const {
        std::ifstream file(folder / "sinks" / (name + ".jsonl"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    shoal::testing::TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
};

TEST_F(SimAdsTest, ALongPlayShowsInterstitialsNoCloserThanTheGapsAndRecordsEveryAdStep) {
    const std::string summary = Simulate("--minutes 12 --ad-policy watch");
    const auto interstitial = Row(summary, "interstitial");
    const auto rewarded = Row(summary, "rewarded");
    ASSERT_EQ(interstitial.size(), 6u) << summary;
    ASSERT_EQ(rewarded.size(), 6u) << summary;
    EXPECT_GE(interstitial[0], 8) << summary;
    EXPECT_GE(interstitial[1], 1) << "the rate limits refuse some interstitials\n" << summary;
    EXPECT_GE(interstitial[2], 1) << "and let others show\n" << summary;
    EXPECT_GE(rewarded[2], 5) << "the free-money ads are watched and pay\n" << summary;
    EXPECT_EQ(rewarded[1], 0) << "rewarded ads are never rate-limited\n" << summary;

    // Closes of interstitials lie at least the interstitial gap apart.
    const std::string closest = "closest interstitials ended ";
    if (const auto at = summary.find(closest); at != std::string::npos) {
        EXPECT_GE(std::stod(summary.substr(at + closest.size())), 35.0);
    }

    const std::string mediation = Sink("mediation");
    for (const char* step : {"\"load\"", "\"loaded\"", "\"show\"", "\"displayed\"", "\"hidden\""}) {
        EXPECT_NE(mediation.find(std::string("\"name\":") + step), std::string::npos) << step;
    }
    const std::string analytics = Sink("firebase_analytics");
    for (const char* event : {"ad_inter_request", "ad_reward_request"}) {
        EXPECT_NE(analytics.find(event), std::string::npos) << event;
    }
}

// A newly opened lake earns nothing yet, so its free-money button is hidden while a rewarded ad
// is ready: a player who kept tapping at it would never buy the lake's first boat.
TEST_F(SimAdsTest, ANewLakeWhoseFreeMoneyIsHiddenStillGetsItsBoats) {
    const auto csv = folder / "minutes.csv";
    Simulate("--minutes 40 --seed 1 --shopper sensible --csv '" + csv.string() + "'");
    std::ifstream file(csv);
    std::string line;
    std::vector<std::string> lastInLake2;
    while (std::getline(file, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) {
            cells.push_back(cell);
        }
        if (cells.size() > 10 && cells[1] == "Lake2") {
            lastInLake2 = cells;
        }
    }
    ASSERT_FALSE(lastInLake2.empty()) << "Lake2 opens within 40 minutes";
    EXPECT_GT(std::stod(lastInLake2[3]), 0.0) << "Lake2 earns by minute " << lastInLake2[0];
    EXPECT_GT(std::stoi(lastInLake2[10]), 0)
        << "Lake2's boat seller sold by minute " << lastInLake2[0];
}

}  // namespace
