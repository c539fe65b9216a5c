/*
 * Plays scripted sessions of the game with its sound output replaced by a recorder, then checks
 * which effects were asked for, how often and in what order. The fixture points the session's
 * sound at the recorder when it is built, so a launch already plays into it. No test clears the
 * recorded list, so an expectation covers what was heard since the test began. Money and play time
 * that a test needs are written to the preferences before the launch. The mute tests read the
 * recorder's muted flag and, where the choice must show or last, the icon and the stored setting
 * too.
 */
#include "tests/integration/GameSession.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/FishSwim.h"
#include "game/presentation/MuteButton.h"
#include "game/presentation/SoundMute.h"
#include "game/presentation/StudyFishing.h"
#include "game/session/Money.h"
#include "game/shop/FishSeller.h"
#include "game/shop/RegionSeller.h"
#include "tests/support/RecordingSound.h"

namespace shoal::integration {
namespace {

using platform::SoundEffect;
using ::testing::Contains;
using ::testing::ElementsAre;

// The game played over a sound output that records what it is asked to play.
class GameSoundTest : public GameSession {
  protected:
    GameSoundTest() { sound = &heard; }

    long Count(SoundEffect effect) const {
        return std::count(heard.played.begin(), heard.played.end(), effect);
    }
    const engine::GameObject& MuteButton() { return Find<game::MuteButton>().gameObject(); }
    const std::string& MuteIcon() { return Find<game::MuteButton>()._icon->sprite; }

    testing::RecordingSound heard;
};

TEST_F(GameSoundTest, EveryStepOfTheTutorialSoundsInTurn) {
    Launch(Tutorial::NotYetSeen);
    EXPECT_THAT(heard.played, ElementsAre(SoundEffect::TutorialStep)) << "the purchase hint";

    Tap(*Find<game::StudyBoatSeller>()._rootStudyBuy);
    Seconds(game::StudyBoatSeller::FishHintDelaySeconds + 0.5);
    HoldPointerOn(*Find<game::StudyBoatSeller>()._rootStudyFish->SpawnedFish().front());

    // The list still holds the purchase hint from the first check, so the tap and the held fish
    // account for the last four entries.
    EXPECT_THAT(heard.played, ElementsAre(SoundEffect::TutorialStep, SoundEffect::Purchase,
                                          SoundEffect::TutorialStep, SoundEffect::Catch,
                                          SoundEffect::TutorialStep));
}

TEST_F(GameSoundTest, PurchasesMergesAndTheBoatsHaulsSound) {
    prefs.SetFloat(game::Money::SaveKey, 100000.0f);
    Launch();
    // Three boats and one fish group make the four purchases counted below.
    for (int boat = 0; boat < 3; ++boat) {
        Tap(Find<game::BoatSeller>().gameObject());
    }
    Tap(Find<game::FishSeller>().gameObject());
    EXPECT_EQ(Count(SoundEffect::Purchase), 4);
    EXPECT_EQ(Count(SoundEffect::Coin), 0) << "no boat has finished a cycle yet";

    Tap(*Find<game::BoatMerger>()._root);
    EXPECT_EQ(Count(SoundEffect::Merge), 1);
    EXPECT_EQ(Count(SoundEffect::Purchase), 4) << "a merge is no purchase";

    Seconds(10.0);
    EXPECT_GT(Count(SoundEffect::Coin), 0) << "the merged boat brings its catch in";
}

TEST_F(GameSoundTest, BuyingTheNextRegionSoundsItsOpening) {
    prefs.SetFloat(game::Money::SaveKey, Lake1().regionPrice + 100.0f);
    // With the saved play time already past the threshold, the region button is there to tap
    // without waiting.
    prefs.SetFloat(game::RegionSeller::CurrentTime, game::RegionSeller::TimeBeforeShow + 1.0f);
    Launch();
    EXPECT_EQ(Count(SoundEffect::RegionOpen), 0);

    Tap(*Find<game::RegionSeller>()._root);
    Frames(2);

    EXPECT_EQ(Region(), "Lake2");
    EXPECT_EQ(Count(SoundEffect::RegionOpen), 1);
}

TEST_F(GameSoundTest, TheMuteButtonsChoiceOutlivesARestart) {
    Launch();
    EXPECT_FALSE(heard.muted);
    EXPECT_EQ(MuteIcon(), "sound_on");

    Tap(MuteButton());
    EXPECT_TRUE(heard.muted);
    EXPECT_EQ(MuteIcon(), "sound_off");
    EXPECT_EQ(prefs.GetInt(game::SoundMute::SaveKey), 1);

    Quit();
    // A fresh recorder has heard nothing of the first session, so its muted flag can only come
    // from the stored setting.
    testing::RecordingSound afterRestart;
    sound = &afterRestart;
    Launch();
    EXPECT_TRUE(afterRestart.muted) << "the next launch starts muted";
    EXPECT_EQ(MuteIcon(), "sound_off");

    Tap(MuteButton());
    EXPECT_FALSE(afterRestart.muted);
    EXPECT_EQ(MuteIcon(), "sound_on");
    EXPECT_EQ(prefs.GetInt(game::SoundMute::SaveKey), 0);
}

TEST_F(GameSoundTest, TheFirstScreenCanBeMutedWithoutEndingTheTutorial) {
    Launch(Tutorial::NotYetSeen);
    Tap(MuteButton());
    EXPECT_TRUE(heard.muted);
    // The purchase button must still be up: a tap on the mute button may not count as the
    // tutorial's own step.
    EXPECT_TRUE(Find<game::StudyBoatSeller>()._rootStudyBuy->activeSelf());
}

TEST_F(GameSoundTest, ADamagedMuteSettingIsReportedAndKeepsTheSoundOn) {
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "a text" : "a number other than 0 and 1");
        // Starting from muted makes the check below mean something: the launch itself has to turn
        // the sound back on.
        heard.muted = true;
        if (asText) {
            prefs.SetString(game::SoundMute::SaveKey, "yes");
        } else {
            prefs.SetInt(game::SoundMute::SaveKey, 7);
        }
        std::vector<std::string> warnings;
        // Subscribed before the launch, because the damaged setting is reported while the game
        // starts.
        const auto listening = engine::Log::OnMessage().Subscribe(
            [&warnings](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) {
                    warnings.push_back(text);
                }
            });
        Launch();
        // The listener holds a reference to this pass's warnings, so it has to go before that
        // vector does.
        engine::Log::OnMessage().Unsubscribe(listening);

        EXPECT_FALSE(heard.muted);
        EXPECT_THAT(warnings, Contains(::testing::HasSubstr(game::SoundMute::SaveKey)));
        EXPECT_EQ(MuteIcon(), "sound_on");
    }
}

}  // namespace
}  // namespace shoal::integration
