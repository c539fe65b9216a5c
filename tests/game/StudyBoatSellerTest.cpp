/*
 * Follows the boat tutorial from the purchase hint, shown while time almost stands still, through
 * the tap that buys the first boat and the wait for the fishing hint, to the catch that brings the
 * lake back. StartWithTutorial builds the region and the tutorial together, and the tests then
 * tap, wait and catch in that order. A saved flag decides at the start whether any of this
 * happens, so some tests set it beforehand or relaunch with it set.
 */
#include <gtest/gtest.h>

#include "StudyBuilders.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Money.h"

namespace shoal::game {
namespace {

class StudyBoatSellerTest : public testing::TutorialTest {};

TEST_F(StudyBoatSellerTest, AFirstLaunchShowsThePurchaseHintWithTheLakeAllButFrozen) {
    StartWithTutorial();
    EXPECT_TRUE(tutorial.buyHint->activeSelf());
    EXPECT_FALSE(LakeShown());
    EXPECT_FALSE(LanesShown());
    EXPECT_FLOAT_EQ(TimeScale(), StudyBoatSeller::FrozenTimeScale);
    EXPECT_EQ(tutorial.price->text, "35") << "the boat button's first price";
    EXPECT_FLOAT_EQ(parts.boatSeller->CurrentPrice(), 35.0f);
    EXPECT_FALSE(tutorial.fishing->gameObject().activeSelf());
}

TEST_F(StudyBoatSellerTest, WithTheFlagSetTheStartChangesNothing) {
    CustomPrefs::SetBool(StudyBoatSeller::IsStudyBoatSeller, true);
    StartWithTutorial();
    EXPECT_FALSE(tutorial.buyHint->activeSelf());
    EXPECT_TRUE(LakeShown());
    EXPECT_TRUE(LanesShown());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(tutorial.price->text.empty());
}

TEST_F(StudyBoatSellerTest, TheTapBuysTheBoatAndStartsTheFishingPart) {
    StartWithTutorial();
    tutorial.seller->OnPointerClick();
    EXPECT_TRUE(CustomPrefs::GetBool(StudyBoatSeller::IsStudyBoatSeller, false));
    EXPECT_EQ(parts.BoatsOn(0), 1);
    // The boat costs 35, so the 5 left over mean that the region began with 40.
    EXPECT_EQ(Money::Value(), 5.0f);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(tutorial.buyHint->activeSelf());
    EXPECT_TRUE(tutorial.fishing->gameObject().activeSelf());
    EXPECT_FALSE(LakeShown()) << "the lake waits for the tutorial catch";

    // Stops two frames short of the two seconds; the three frames after the check end one frame
    // beyond them, which leaves room for rounding in the frame count.
    Frames(static_cast<int>(2.0f / frame) - 2);
    EXPECT_FALSE(tutorial.fishHint->activeSelf()) << "the fishing hint waits two seconds";
    Frames(3);
    EXPECT_TRUE(tutorial.fishHint->activeSelf());
}

TEST_F(StudyBoatSellerTest, AnUnaffordableBoatStillEndsThePurchaseHint) {
    StartWithTutorial();
    // 10 is below the price of 35, so the tap cannot buy, yet the flag is still saved and time
    // runs again.
    Money::SetValue(10.0f);
    tutorial.seller->OnPointerClick();
    EXPECT_TRUE(CustomPrefs::GetBool(StudyBoatSeller::IsStudyBoatSeller, false));
    EXPECT_EQ(parts.BoatsOn(0), 0);
    EXPECT_EQ(Money::Value(), 10.0f);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(tutorial.buyHint->activeSelf());
    WaitForFishHint();
    EXPECT_TRUE(tutorial.fishHint->activeSelf()) << "the fishing part comes without a boat";
}

TEST_F(StudyBoatSellerTest, TheFirstTutorialCatchBringsTheLakeAndTheLanesBack) {
    StartWithTutorial();
    tutorial.seller->OnPointerClick();
    WaitForFishHint();
    // Three is the default of StartWithTutorial. The second group entry asks for 0 fish and adds
    // none.
    ASSERT_EQ(tutorial.fishing->SpawnedFish().size(), 3u);
    int incomeChanges = 0;
    // Subscribed after the purchase, so income changes caused by the boat are not counted. The
    // handler refers to a local counter and is removed before the test ends.
    auto counted = Level::OnCurrentIncomeChanged.Subscribe([&] { ++incomeChanges; });
    tutorial.fishing->SpawnedFish()[1]->CatchFish();
    Frames(1);
    Level::OnCurrentIncomeChanged.Unsubscribe(counted);
    EXPECT_FALSE(tutorial.fishHint->activeSelf());
    EXPECT_TRUE(LakeShown());
    EXPECT_TRUE(LanesShown());
    EXPECT_EQ(incomeChanges, 1) << "the region's income is saved as the tutorial ends";
}

TEST_F(StudyBoatSellerTest, ALaterTapAfterTheHintChangesNothing) {
    StartWithTutorial();
    // 1000 would pay for further boats, so a count of one shows that the tutorial held back the
    // second tap, not a lack of money.
    Money::SetValue(1000.0f);
    tutorial.seller->OnPointerClick();
    tutorial.button->OnPointerClick();
    EXPECT_EQ(parts.BoatsOn(0), 1) << "one boat only";
    EXPECT_EQ(runtime->FindObjectsOfType<StudyFishing>().size(), 1u);
}

TEST_F(StudyBoatSellerTest, ALaunchAfterTheTapNeverShowsTheTutorialAgain) {
    StartWithTutorial();
    tutorial.seller->OnPointerClick();
    Frames(10);  // quits during the fishing hint
    // The flag was saved by the tap, so the relaunch skips the fishing part as well, although no
    // tutorial fish was caught.
    Relaunch();
    StartWithTutorial();
    EXPECT_FALSE(tutorial.buyHint->activeSelf());
    EXPECT_TRUE(LakeShown());
    EXPECT_TRUE(LanesShown());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace shoal::game
