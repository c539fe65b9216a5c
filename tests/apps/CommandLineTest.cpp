#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "apps/CommandLine.h"
#include "tests/support/CaseName.h"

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

struct TextCase {
    const char* given;
    bool frames;            // the frame count's check, else the backend URL's
    const char* complaint;  // empty when the value is taken
};

class CheckedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CheckedText, IsRefusedInWordsOrTaken) {
    std::string text = GetParam().given;
    const std::string complaint =
        (GetParam().frames ? shoal::apps::FrameCount() : shoal::apps::BackendUrl())(text);
    if (std::string(GetParam().complaint).empty()) {
        EXPECT_EQ(complaint, "");
    } else {
        EXPECT_NE(complaint.find(GetParam().complaint), std::string::npos) << complaint;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, CheckedText,
    ::testing::Values(
        TextCase{"-1", true, "not a whole number"},
        TextCase{"99999999999999999999", true, "at most 1000000000"},
        TextCase{"18446744073709551615", true, "at most"}, TextCase{"1000000001", true, "at most"},
        TextCase{"0", true, "more than 0"}, TextCase{"1e5", true, "not a whole number"},
        TextCase{"", true, "not a whole"}, TextCase{"1000000000", true, ""},
        TextCase{"300", true, ""}, TextCase{"notaurl", false, "not a URL"},
        TextCase{"127.0.0.1:8787", false, "not a URL"}, TextCase{"ftp://host", false, "not a URL"},
        TextCase{"http://host:99999", false, "not a URL"}, TextCase{"http://", false, "not a URL"},
        TextCase{"http://127.0.0.1:8787", false, ""},
        TextCase{"https://backend.example/v1", false, ""},
        TextCase{"http://[::1]:8787", false, ""}),
    [](const auto& info) {
        return shoal::testing::CaseName(info.param.given) + (info.param.frames ? "Frames" : "Url");
    });

TEST(ParseCommandLine, AnyMistakeExitsWithTheUsageCodeAndHelpWithNone) {
    CLI::App app{"test", "./shoal play"};
    std::uint64_t frames = 0;
    app.add_option("--frames", frames)->check(shoal::apps::FrameCount());
    const char* bad[] = {"shoal_play", "--frames", "-1"};
    EXPECT_EQ(shoal::apps::ParseCommandLine(app, 3, bad), 2);
    const char* unknown[] = {"shoal_play", "--colour"};
    EXPECT_EQ(shoal::apps::ParseCommandLine(app, 2, unknown), 2);
    const char* help[] = {"shoal_play", "--help"};
    EXPECT_EQ(shoal::apps::ParseCommandLine(app, 2, help), 0);
    const char* good[] = {"shoal_play", "--frames", "5"};
    EXPECT_EQ(shoal::apps::ParseCommandLine(app, 3, good), std::nullopt);
    EXPECT_EQ(frames, 5u);
}

TEST(CommandName, IsTheShoalCommandWhenStartedByShoal) {
    ::setenv("SHOAL_COMMAND", "./shoal sim", 1);
    EXPECT_EQ(shoal::apps::CommandName("build/release/apps/shoal_sim"), "./shoal sim");
    ::unsetenv("SHOAL_COMMAND");
    EXPECT_EQ(shoal::apps::CommandName("build/release/apps/shoal_sim"),
              "build/release/apps/shoal_sim");
}

}  // namespace
