#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "android/NativeLog.h"
#include "apps/play/SessionLog.h"
#include "engine/core/Log.h"

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class SessionLogTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("shoal-session-log-" + std::to_string(::getpid()) + (GetParam() ? "-v" : ""));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // What a launch without a backend logs: failed fetches, retries, and one line of the game's.
    std::string PlayOffline() {
        ::testing::internal::CaptureStderr();
        {
            shoal::apps::SessionLog log(folder, GetParam(), "http://127.0.0.1:8787");
            for (int retry = 0; retry < 3; ++retry) {
                shoal::engine::Log::Error(
                    "[VelloraRemoteConfig] Error: Couldn't connect to server");
                shoal::android::LogNative("EventSender",
                                          "posting 2 events failed, will retry: refused");
            }
            shoal::engine::Log::Error("prefs.db: the disk is full; progress is not being saved");
        }
        return ::testing::internal::GetCapturedStderr();
    }

    std::string File() const {
        std::ifstream file(folder / shoal::apps::SessionLog::FileName);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_P(SessionLogTest, OfflineNoiseGoesToTheFileAndOneCalmLineToTheConsole) {
    const bool verbose = GetParam();
    const std::string console = PlayOffline();

    EXPECT_EQ(Count(console, "Playing offline"), verbose ? 0u : 1u) << console;
    EXPECT_EQ(Count(console, "Couldn't connect"), verbose ? 3u : 0u) << console;
    EXPECT_EQ(Count(console, "will retry"), verbose ? 3u : 0u) << console;
    EXPECT_EQ(Count(console, "progress is not being saved"), 1u) << "the game's own troubles show";

    const std::string file = File();
    EXPECT_EQ(Count(file, "Couldn't connect"), 3u) << file;
    EXPECT_EQ(Count(file, "will retry"), 3u) << file;
    EXPECT_EQ(Count(file, "progress is not being saved"), 1u) << file;
}

// A normal session's commentary: 252 such lines reached the console in ten minutes of play.
TEST_P(SessionLogTest, WithoutVerboseOnlyProblemsReachTheConsoleAndEveryLineTheFile) {
    const bool verbose = GetParam();
    ::testing::internal::CaptureStderr();
    {
        shoal::apps::SessionLog log(folder, verbose, "http://127.0.0.1:8787");
        shoal::engine::Log::Info("LevelStartEvent Level:1");
        shoal::engine::Log::Warning("[AdsService] APS Rewarded failed [204:No bid]");
        shoal::android::LogNative("MaxSdk", "interstitial loaded");
        shoal::engine::Log::Error("prefs.db cannot be written");
    }
    const std::string console = ::testing::internal::GetCapturedStderr();
    for (const char* line : {"LevelStartEvent", "No bid", "interstitial loaded"}) {
        EXPECT_EQ(Count(console, line), verbose ? 1u : 0u) << line << " in: " << console;
        EXPECT_EQ(Count(File(), line), 1u) << line;
    }
    EXPECT_EQ(Count(console, "prefs.db cannot be written"), 1u) << console;
}

// The simulator plays in memory: no file, and still no commentary without --verbose.
TEST_P(SessionLogTest, WithoutAFileTheCommentaryStaysOffTheConsoleUnlessVerbose) {
    const bool verbose = GetParam();
    ::testing::internal::CaptureStderr();
    {
        shoal::apps::SessionLog log({}, verbose, "http://127.0.0.1:8787");
        for (int i = 0; i < 50; ++i) {
            shoal::engine::Log::Info("Sending data: ");
        }
        shoal::engine::Log::Error("[VelloraRemoteConfig] Error: Couldn't connect to server");
    }
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(console, "Sending data"), verbose ? 50u : 0u);
    EXPECT_EQ(Count(console, "Playing offline"), verbose ? 0u : 1u) << console;
}

INSTANTIATE_TEST_SUITE_P(Console, SessionLogTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Verbose" : "Calm"; });

}  // namespace
