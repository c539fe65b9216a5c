/*
 * Plays whole sessions in fixed frames of 0.02 s and checks that equal inputs give equal outcomes.
 * Simulate drives one session from launch to its last sample and reduces it to an Outcome, which
 * the tests compare as a whole. One test repeats a seed in memory; the other goes on from copies
 * of one saved database, each in its own folder, so that no launch sees what another wrote.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "apps/play/PlaySession.h"
#include "apps/sim/AutoPlayer.h"
#include "apps/sim/SimRecorder.h"
#include "engine/core/Log.h"
#include "game/session/Money.h"
#include "tests/support/TempFolder.h"

namespace shoal::integration {
namespace {

struct Outcome {
    std::string rows;
    float wallet = 0.0f;
    std::uint64_t catches = 0;
    std::uint64_t frames = 0;

    // Exact equality, the float included: a run that drifts in the last digit counts as a
    // different game.
    bool operator==(const Outcome&) const = default;
};

// The simulator's session: the autoplayer fishing and tapping, the balance tester buying.
Outcome Simulate(const std::filesystem::path& dataFolder, bool inMemory, std::uint32_t seed,
                 double seconds) {
    engine::Log::SetConsoleLevel(engine::LogType::Warning);
    apps::PlayOptions options;
    options.dataFolder = dataFolder;
    options.inMemory = inMemory;
    options.seed = seed;
    apps::PlaySession session(options);
    apps::AutoPlayer player(session.runtime());
    apps::SimRecorder recorder(session.runtime(), player);
    constexpr float frame = 0.02f;
    // The cast cuts the quotient to whole frames: 70 s gives 3500 and 30 s gives 1500. The Sample
    // after the loop records what happened since the last callback took its own.
    session.RunFixedFrames(static_cast<std::uint64_t>(seconds / frame), frame, [&] {
        recorder.Sample();
        player.BeforeFrame();
    });
    recorder.Sample();
    std::ostringstream rows;
    recorder.WriteCsv(rows);
    return {rows.str(), game::Money::Value(), player.catches(),
            session.runtime().time().frameCount};
}

// The wallet as a launch on `dataFolder` shows it after its first frame, before anyone plays.
float WalletAfterLaunch(const std::filesystem::path& dataFolder) {
    apps::PlayOptions options;
    options.dataFolder = dataFolder;
    apps::PlaySession session(options);
    session.RunFixedFrames(1, 0.02f);
    return game::Money::Value();
}

TEST(SimulationTest, TheSameSeedPlaysTheSameGame) {
    shoal::testing::TempFolder folder;
    const Outcome first = Simulate(folder.Path(), true, 7, 70.0);
    const Outcome second = Simulate(folder.Path(), true, 7, 70.0);

    EXPECT_EQ(first, second);
    EXPECT_GT(first.catches, 0u) << "the autoplayer fishes";
    // The leading newline ties the match to the start of a line below the first.
    EXPECT_NE(first.rows.find("\n1,Lake1,"), std::string::npos) << first.rows;
}

// Two launches on copies of one saved game go on from it in the same way.
TEST(SimulationTest, TheSameSavedGameGoesOnTheSameWay) {
    shoal::testing::TempFolder original;
    const float savedWallet = Simulate(original.Path(), false, 3, 30.0).wallet;
    shoal::testing::TempFolder copyA;
    shoal::testing::TempFolder copyB;
    shoal::testing::TempFolder copyC;
    for (const auto* copy : {&copyA, &copyB, &copyC}) {
        std::filesystem::copy(original.Path() / "prefs.db", copy->Path() / "prefs.db");
    }

    const Outcome a = Simulate(copyA.Path(), false, 3, 30.0);
    const Outcome b = Simulate(copyB.Path(), false, 3, 30.0);

    EXPECT_EQ(a, b);
    // If the wallet still stood at its starting value, the check below could not tell a loaded
    // game from a fresh one.
    ASSERT_NE(savedWallet, 40.0f) << "the first half-minute moved the wallet off the start";
    EXPECT_EQ(WalletAfterLaunch(copyC.Path()), savedWallet)
        << "a launch on the saved game goes on from its wallet, not from a fresh start";
}

}  // namespace
}  // namespace shoal::integration
