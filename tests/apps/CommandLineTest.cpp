#include <gtest/gtest.h>

#include <string>

#include "apps/CommandLine.h"

namespace {

struct MinutesCase {
    const char* name;
    const char* given;
    const char* complaint;  // empty when the value is taken
};

class MinutesOption : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesOption, SaysWhatIsWrongInWords) {
    CLI::App app{"test", "./shoal sim"};
    double minutes = 60.0;
    app.add_option("--minutes", minutes)->check(shoal::apps::MoreThanZero());
    const char* argv[] = {"shoal_sim", "--minutes", GetParam().given};
    std::string complaint;
    try {
        app.parse(3, argv);
    } catch (const CLI::ParseError& error) {
        complaint = error.what();
    }
    if (std::string(GetParam().complaint).empty()) {
        EXPECT_EQ(complaint, "");
    } else {
        EXPECT_NE(complaint.find(GetParam().complaint), std::string::npos) << complaint;
        EXPECT_EQ(complaint.find("17976931348623157"), std::string::npos) << complaint;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, MinutesOption,
                         ::testing::Values(MinutesCase{"Letters", "abc", "not a number"},
                                           MinutesCase{"Negative", "-5", "must be more than 0"},
                                           MinutesCase{"Zero", "0", "must be more than 0"},
                                           MinutesCase{"NotANumberValue", "nan", "not a number"},
                                           MinutesCase{"Infinite", "inf", "too large"},
                                           MinutesCase{"Fraction", "2.5", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandName, IsTheShoalCommandWhenStartedByShoal) {
    ::setenv("SHOAL_COMMAND", "./shoal sim", 1);
    EXPECT_EQ(shoal::apps::CommandName("build/release/apps/shoal_sim"), "./shoal sim");
    ::unsetenv("SHOAL_COMMAND");
    EXPECT_EQ(shoal::apps::CommandName("build/release/apps/shoal_sim"),
              "build/release/apps/shoal_sim");
}

}  // namespace
