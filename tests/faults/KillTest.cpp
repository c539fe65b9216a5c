// The game killed at random moments, many times in a row on one data folder, with the backend up:
// every launch opens, the saved wallet never goes back, the outbox empties once the game runs in
// peace, and the backend holds each event once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "android/SqliteEventOutbox.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "faults/DevelopmentBackend.h"
#include "faults/GameProcess.h"

namespace shoal::faults {
namespace {

constexpr int kRounds = 50;

float SavedWallet(const std::filesystem::path& folder) {
    engine::SqlitePreferenceStore store(folder, [](const std::string&) {});
    return store.GetFloat("Money", -1.0f);
}

TEST(KilledGame, FiftyKillsInARowLoseNothingCommittedAndDeliverEverythingOnce) {
    DataFolder data;
    auto server = StartDevelopmentBackend(data.path / "backend");
    const std::filesystem::path game = data.path / "game";
    const std::string arguments = "--frames 100000 --backend " + server->Url();

    std::mt19937 random(12);  // fixed, so a failing round can be replayed
    std::uniform_int_distribution<int> lifetimeMs(200, 1500);
    float wallet = -1.0f;
    for (int round = 0; round < kRounds; ++round) {
        RunningGame running(game, arguments);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        ASSERT_EQ(running.Kill(), "killed") << "round " << round << " did not keep running";
        const float saved = SavedWallet(game);
        EXPECT_GE(saved, wallet) << "round " << round << " lost a committed wallet";
        wallet = saved;
    }
    for (const auto& entry : std::filesystem::directory_iterator(game)) {
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos)
            << entry.path() << ": a kill left a damaged file";
    }

    const auto calm = GameRun::Play(game, "--frames 240 --backend " + server->Url());
    ASSERT_EQ(calm.exitCode, 0) << calm.output;
    std::size_t waiting = 1;
    for (int attempt = 0; attempt < 50 && waiting > 0; ++attempt) {
        android::SqliteEventOutbox outbox(game / "vellora_outbox.sqlite3");
        waiting = outbox.Count();
        if (waiting > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    EXPECT_EQ(waiting, 0u) << "events still wait in the outbox after a calm launch";

    const auto stored = server->Events().Latest(100000);
    std::set<std::string> ids;
    int starts = 0;
    for (const auto& event : stored) {
        EXPECT_TRUE(ids.insert(event.event.eventId).second) << event.event.eventId << " twice";
        starts += event.event.eventName == "app_start";
    }
    EXPECT_GE(starts, 1);
    server->Stop();
}

}  // namespace
}  // namespace shoal::faults
