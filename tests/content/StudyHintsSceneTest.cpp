/*
 * Plays the packaged first region to check when the three study hints show, that they do not
 * return after a restart, and that they let taps through. Launch boots a new runtime on the
 * fixture's store, so a second call in a test stands for the player coming back with the save.
 * Time passes only through Frames and Seconds, and Shown and HintSounds turn the scene and the
 * recorded sounds into numbers to compare. Hints follow the first boat, so most tests call
 * PlayTheFirstStep before looking for one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/FishSwim.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/presentation/StudyFishing.h"
#include "game/presentation/StudyHints.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Money.h"
#include "game/shop/ButtonDate.h"
#include "platform/Platform.h"
#include "tests/support/RecordingSound.h"

namespace shoal::content {
namespace {

using game::StudyHints;

constexpr float Frame = 0.02f;
// In the order of the StudyHints values: Shown returns an index into this list, and the tests
// compare it with those values.
constexpr const char* HintNames[] = {"StudyMergeHint", "StudyFishButtonHint", "StudyBoostHint"};

// The packaged first region, from an empty store or a returning player's.
class StudyHintsSceneTest : public ::testing::Test {
  protected:
    // Nothing is booted yet, so that a test can fill the store before it calls Launch.
    StudyHintsSceneTest() { engine::Log::SetConsoleLevel(engine::LogType::Exception); }
    ~StudyHintsSceneTest() override {
        runtime.reset();
        platform::Platform::Clear();
        engine::Log::SetConsoleLevel(engine::LogType::Info);
    }

    void Launch() {
        // The old runtime is destroyed before the next is constructed; the store and the recorded
        // sounds live on in the fixture.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr, &heard});
        runtime->scenes().SetBuildList(GameBuildList());
        runtime->Boot();
        Frames(3);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Step(Frame);
        }
    }
    // The extra frame makes up for the part frame that the cast drops: 1 s is 51 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / Frame) + 1); }

    // The first boat bought through the tutorial and its fish caught.
    void PlayTheFirstStep() {
        auto* tutorial = runtime->FindObjectOfType<game::StudyBoatSeller>();
        ASSERT_NE(tutorial, nullptr);
        tutorial->OnPointerClick();
        // The tutorial's fish are there to be caught only after this delay.
        Seconds(game::StudyBoatSeller::FishHintDelaySeconds);
        for (auto* fish : tutorial->_rootStudyFish->SpawnedFish()) {
            fish->CatchFish();
        }
        Frames(3);
    }

    // Which hint shows; -1 for none.
    int Shown() const {
        int shown = -1;
        for (int hint = 0; hint < StudyHints::HintCount; ++hint) {
            const engine::GameObject* object = runtime->Find(HintNames[hint]);
            // A hint that is not found counts as not showing, just like a hidden one. If two show,
            // the check below fails the test.
            if (object != nullptr && object->activeInHierarchy()) {
                EXPECT_EQ(shown, -1) << "one hint at a time";
                shown = hint;
            }
        }
        return shown;
    }

    // Counts from the start of the test: the recording is not emptied by Launch.
    int HintSounds() const {
        return static_cast<int>(std::count(heard.played.begin(), heard.played.end(),
                                           platform::SoundEffect::TutorialStep));
    }

    engine::InMemoryPreferenceStore prefs;
    shoal::testing::RecordingSound heard;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(StudyHintsSceneTest, EachHintComesOnceWhenItsButtonFirstPaysAndNeverAgain) {
    Launch();
    // Money enough for any button here, so that only the missing first boat can hold the hints
    // back.
    game::Money::SetValue(1.0e9f);
    Frames(2);
    EXPECT_EQ(Shown(), -1) << "nothing before the first boat";
    PlayTheFirstStep();
    EXPECT_EQ(Shown(), StudyHints::Fish);
    Seconds(StudyHints::ShowSeconds);
    EXPECT_EQ(Shown(), StudyHints::Boost) << "the next one follows the first";
    Seconds(StudyHints::ShowSeconds);
    EXPECT_EQ(Shown(), -1);

    auto* seller = runtime->FindObjectOfType<game::BoatSeller>();
    auto* merger = runtime->FindObjectOfType<game::BoatMerger>();
    // Buys until the merge panel appears; TryBuy ends the loop if no more boats can be bought, and
    // the check below then fails instead of the test hanging.
    while (!merger->_root->activeSelf() && seller->TryBuy()) {
        seller->Buy();
    }
    Frames(1);
    EXPECT_EQ(Shown(), StudyHints::Merge) << "three boats of a level";
    // Taken once the third hint has come up; an equal count after the restart shows that no hint
    // sounded again, even one too brief for Shown to catch.
    const int sounds = HintSounds();
    Seconds(StudyHints::ShowSeconds);
    EXPECT_EQ(Shown(), -1);

    Launch();
    // Rich again after the restart, so a lack of money cannot be why no hint comes.
    game::Money::SetValue(1.0e9f);
    Seconds(StudyHints::ShowSeconds);
    EXPECT_EQ(Shown(), -1) << "remembered in the save";
    EXPECT_EQ(HintSounds(), sounds);
}

TEST_F(StudyHintsSceneTest, APlayerPastTheFirstBoatBeforeTheHintsExistedNeverSeesThem) {
    // Written before Launch, so the first boot already finds the tutorial's boat as bought.
    prefs.SetInt(
        std::string(game::CustomPrefs::BoolPrefix) + game::StudyBoatSeller::IsStudyBoatSeller, 1);
    Launch();
    game::Money::SetValue(1.0e9f);
    Seconds(1.0);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(StudyHints::IsOffered());
}

TEST_F(StudyHintsSceneTest, AShownHintTakesNoTap) {
    Launch();
    game::Money::SetValue(1.0e9f);
    PlayTheFirstStep();
    // The hint must be on screen, or its absence from the hits below would prove nothing.
    ASSERT_EQ(Shown(), StudyHints::Fish);
    runtime->Facility<engine::UiSystem>().RefreshCanvases();
    engine::Vector3 corners[4];
    runtime->Find(HintNames[StudyHints::Fish])
        ->GetComponent<engine::RectTransform>()
        ->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2,
                                 (corners[0].y + corners[2].y) / 2};
    // Other objects may be hit at this point; only the hint itself and anything named "Text", as
    // its label would be, must not be among them.
    for (const auto& hit : runtime->Facility<engine::UiSystem>().RaycastAll(centre)) {
        const std::string name = hit.gameObject->name();
        EXPECT_NE(name, HintNames[StudyHints::Fish]);
        EXPECT_NE(name, "Text");
    }
}

TEST_F(StudyHintsSceneTest, AMergeThatCostsNothingReadsFree) {
    Launch();
    auto* merger = runtime->FindObjectOfType<game::BoatMerger>();
    // Makes sure that the merge really costs nothing before its label is read.
    ASSERT_FLOAT_EQ(merger->CurrentPrice(), 0.0f);
    EXPECT_EQ(merger->_buttonDate->TextPrice()->text, "Free");
}

}  // namespace
}  // namespace shoal::content
