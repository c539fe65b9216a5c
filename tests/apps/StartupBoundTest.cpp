#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "android/SqliteEventOutbox.h"
#include "apps/play/PlaySession.h"
#include "engine/core/Log.h"
#include "sdk/core/Corvane.h"
#include "tests/support/TempFolder.h"

namespace shoal::apps {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The SDK's configuration time-out, the longest the start-up scene waits for it.
constexpr double kBound = 5.0;

struct ClockCase {
    const char* name;
    bool realTime;
    // When the consent step answers: long after the bound in the scheduler's time.
    const char* consentSeconds;
};

// A consent step that answers far too late holds the SDK's start-up, never the player: in game
// time (headless, ten minutes) and in real time with the stand-ins' threads (the window's mode,
// three seconds of wall time; the frames are stepped at once, so the bound of the engine's time
// passes in a moment).
class StartupBoundTest : public ::testing::TestWithParam<ClockCase> {
  protected:
    StartupBoundTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Error);
        // Each case is a process of its own.
        sdk::Corvane::ResetProcessState();
        std::filesystem::create_directories(folder.Path() / "vendors");
        std::ofstream(folder.Path() / "vendors" / "consent.json")
            << R"({"updateSeconds": )" << GetParam().consentSeconds << "}";
    }

    ~StartupBoundTest() override { sdk::Corvane::ResetProcessState(); }

    PlayOptions Options() const {
        PlayOptions options;
        options.dataFolder = folder.Path();
        options.inMemory = true;
        options.withSdk = true;
        options.offline = true;
        options.realTime = GetParam().realTime;
        options.adPolicy = vendors::AdShowPolicy::Watch;
        options.consentPolicy = vendors::ConsentAnswerPolicy::Accept;
        return options;
    }

    shoal::testing::TempFolder folder;
};

TEST_P(StartupBoundTest, ANeverAnsweringVendorLeavesThePlayerInLake1WithinTheBound) {
    {
        PlaySession session(Options());
        engine::Runtime& runtime = session.runtime();
        runtime.Boot();
        while (runtime.scenes().activeScene().buildIndex == 0 &&
               runtime.time().realtimeSinceStartup < 2 * kBound) {
            runtime.Step(kFrame);
        }
        EXPECT_EQ(runtime.scenes().activeScene().name, "Lake1");
        EXPECT_GE(runtime.time().realtimeSinceStartup, kBound) << "the SDK is still starting";
        EXPECT_LE(runtime.time().realtimeSinceStartup, kBound + 2 * kFrame);
        EXPECT_FALSE(sdk::Corvane::Initialized());

        // The SDK finishes in the background once the consent step answers.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!sdk::Corvane::Initialized() && std::chrono::steady_clock::now() < giveUp) {
            runtime.Step(kFrame);
        }
        EXPECT_TRUE(sdk::Corvane::Initialized());
        EXPECT_EQ(runtime.scenes().activeScene().name, "Lake1");
    }
    // Nothing reached a backend, and the start-up's events wait in the outbox.
    android::SqliteEventOutbox outbox(folder.Path() / android::SqliteEventOutbox::kFileName);
    const auto waiting = outbox.Oldest(100);
    ASSERT_FALSE(waiting.events.empty());
    EXPECT_EQ(waiting.events.front().eventName, "app_start");
}

INSTANTIATE_TEST_SUITE_P(Clocks, StartupBoundTest,
                         ::testing::Values(ClockCase{"GameTime", false, "600"},
                                           ClockCase{"RealTime", true, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal::apps
