/*
 * Checks that one tap on the tutorial's button puts a boat on the first lane and moves the
 * tutorial on from the purchase hint to fishing, first through its own click handler and then
 * through a UI button on the same object.
 */
#include <gtest/gtest.h>

#include "StudyBuilders.h"
#include "engine/ui/Button.h"
#include "game/session/CustomPrefs.h"

namespace shoal::game {
namespace {

class StudyButtonTest : public testing::TutorialTest {};

TEST_F(StudyButtonTest, ATapHasTheSameEffectAsATapOnTheHint) {
    StartWithTutorial();
    tutorial.button->OnPointerClick();
    // The default is false, so the check passes only if the tap stored true.
    EXPECT_TRUE(CustomPrefs::GetBool(StudyBoatSeller::IsStudyBoatSeller, false));
    EXPECT_EQ(parts.BoatsOn(0), 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(tutorial.buyHint->activeSelf());
    EXPECT_TRUE(tutorial.fishing->gameObject().activeSelf());
}

TEST_F(StudyButtonTest, TheUiDeliversATapOnItsObjectToTheTutorial) {
    StartWithTutorial();
    // The tap dispatcher reaches every click handler of the object a tap lands on.
    engine::Button& button = tutorial.button->gameObject().AddComponent<engine::Button>();
    button.Tap();
    EXPECT_EQ(parts.BoatsOn(0), 1);
}

}  // namespace
}  // namespace shoal::game
