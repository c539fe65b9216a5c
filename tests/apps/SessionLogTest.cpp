#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/play/SessionLog.h"
#include "engine/core/Log.h"
#include "android/NativeLog.h"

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

INSTANTIATE_TEST_SUITE_P(Console, SessionLogTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Verbose" : "Calm"; });

}  // namespace
