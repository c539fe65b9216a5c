#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/sim/AwayIntervals.h"
#include "tests/support/TempFolder.h"

namespace shoal::apps {
namespace {

using namespace std::chrono_literals;

struct DurationCase {
    const char* text;
    std::optional<std::chrono::seconds> seconds;
};

class AwayDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(AwayDurationTest, ReadsWholeNumbersWithAUnitEach) {
    EXPECT_EQ(ParseAwayDuration(GetParam().text), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AwayDurationTest,
    ::testing::Values(DurationCase{"8h", 8h}, DurationCase{"90m", 90min}, DurationCase{"45s", 45s},
                      DurationCase{"2d", 48h}, DurationCase{"1h30m", 90min},
                      DurationCase{"", std::nullopt}, DurationCase{"8", std::nullopt},
                      DurationCase{"h", std::nullopt}, DurationCase{"-1h", std::nullopt},
                      DurationCase{"0h", std::nullopt}, DurationCase{"8 h", std::nullopt},
                      DurationCase{"3w", std::nullopt}, DurationCase{"99999999999d", std::nullopt}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.text)) {
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return "case_" + std::to_string(info.index) + "_" + name;
    });

TEST(SessionEndsTest, AbsencesCutThePlayIntoEqualSessions) {
    EXPECT_EQ(SessionEnds(9000.0, 0), std::vector<double>{});
    EXPECT_EQ(SessionEnds(9000.0, 1), (std::vector<double>{4500.0}));
    EXPECT_EQ(SessionEnds(9000.0, 2), (std::vector<double>{3000.0, 6000.0}));
}

// The simulator's minute rows as columns by name.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::stringstream header(line);
    for (std::string name; std::getline(header, name, ',');) {
        names.push_back(name);
    }
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        auto& row = rows.emplace_back();
        for (const std::string& name : names) {
            std::getline(cells, row[name], ',');
        }
    }
    return rows;
}

class SimAwayRunTest : public ::testing::Test {
  protected:
    std::vector<std::map<std::string, std::string>> Simulate(const std::string& arguments) {
        const auto csv = temp.Path() / "play.csv";
        const std::string command = std::string(SHOAL_SIM) + " --no-ads --minutes 4 --seed 1 " +
                                    arguments + " --csv '" + csv.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return ReadCsv(csv);
    }

    shoal::testing::TempFolder temp;
};

TEST_F(SimAwayRunTest, ANightAwayBetweenTwoSessionsPaysTheSavedIncomeAtTheRulesOfTheContent) {
    std::ifstream rulesFile(SHOAL_CONTENT_DIR "/regions/TimeAway.json");
    const auto rules = nlohmann::json::parse(rulesFile);
    const double paidSeconds = std::min(8.0, rules["cap_hours"].get<double>()) * 3600.0;

    const auto away = Simulate("--away 8h");
    const auto stayed = Simulate("");
    ASSERT_GE(away.size(), 3u);
    ASSERT_EQ(stayed.size(), away.size());
    EXPECT_EQ(away[1], stayed[1]) << "the play before the absence is the same";
    // The absence falls at the end of the second minute, when Lake1 alone is open; the night
    // pays its saved income of that moment, in the third minute.
    const double income = std::stod(stayed[1].at("income_per_second"));
    EXPECT_EQ(away[2].at("time_away_paid"), away.back().at("time_away_paid"));
    ASSERT_GT(income, 0.0);
    EXPECT_DOUBLE_EQ(std::stod(away.back().at("time_away_paid")),
                     std::round(income * paidSeconds * rules["rate"].get<double>()));
    for (const auto& row : stayed) {
        EXPECT_EQ(row.at("time_away_paid"), "0");
    }
}

}  // namespace
}  // namespace shoal::apps
