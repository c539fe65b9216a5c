/*
 * Checks the pulse a button plays when tapped: its scale is the original size plus the curve's
 * value times the resize multiplier. The routine advances by scaled game time, and a new tap
 * replaces the one in progress. Tests tap, step frames of 0.02 s and compare the scale with the
 * value worked out for that moment.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/presentation/ButtonAnimation.h"

namespace shoal::game {
namespace {

// A button made at twice its size, pulsing by half a unit along a straight curve for 0.25 s.
class ButtonAnimationTest : public testing::GameFixture {
  protected:
    ButtonAnimationTest() {
        runtime->Boot();
        runtime->Step(frame);
        engine::GameObject& object = runtime->CreateObject("Button");
        // The scale is set before ButtonAnimation is added, because the component keeps the size
        // it finds as the base of its pulses.
        object.transform().SetLocalScale(engine::Vector3(2.0f));
        object.AddComponent<engine::Button>();
        animation = &object.AddComponent<ButtonAnimation>();
        animation->_duration = 0.25f;
        animation->_resizeMultiplier = 0.5f;
        animation->_animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }

    float Scale() const { return animation->transform().localScale().x; }
    void Tap() { animation->gameObject().GetComponent<engine::Button>()->Tap(); }

    ButtonAnimation* animation = nullptr;
};

TEST_F(ButtonAnimationTest, ATapPulsesAroundTheSizeItWasMadeWithAndKeepsTheLastValue) {
    EXPECT_EQ(animation->InitialSize(), engine::Vector3(2.0f));
    Tap();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    // 0.1 of 0.25 s is 0.4 of the curve, so the scale is 2 + 0.4 * 0.5 = 2.2.
    Frames(5);  // 0.1 s: 40% along the curve
    EXPECT_NEAR(Scale(), 2.2f, 1e-3f);
    EXPECT_EQ(animation->transform().localScale(), engine::Vector3(Scale())) << "all three axes";
    // The twelfth frame, at 0.24 s, is the last inside the duration. The thirteenth would be at
    // 0.26 s, so the end of the curve is never applied and the button rests at 2.48.
    Frames(20);
    EXPECT_NEAR(Scale(), 2.0f + 0.96f * 0.5f, 1e-3f) << "the last frame computed, at 0.24 s";
}

TEST_F(ButtonAnimationTest, ASecondTapRestartsThePulseAndNeverRunsTwo) {
    Tap();
    Frames(5);
    // Taken while the first pulse runs, so an equal count after the second tap means that pulse
    // was replaced, not joined by another.
    const std::size_t running = runtime->routines().RunningCount();
    Tap();
    EXPECT_FLOAT_EQ(Scale(), 2.0f) << "back to the start of the curve";
    EXPECT_EQ(runtime->routines().RunningCount(), running);
    Frames(5);
    EXPECT_NEAR(Scale(), 2.2f, 1e-3f);
}

TEST_F(ButtonAnimationTest, ADoubledTimeScaleHalvesThePulse) {
    runtime->SetTimeScale(2.0f);
    runtime->Step(frame);
    Tap();
    // Each frame now counts 0.04 s, and 0.12 / 0.25 = 0.48 of the curve. The step before the tap
    // is not part of the pulse.
    Frames(3);  // 0.12 s of game time
    EXPECT_NEAR(Scale(), 2.0f + 0.48f * 0.5f, 1e-3f);
}

TEST_F(ButtonAnimationTest, PlaysOnAnyTransformWhenCalledDirectly) {
    engine::GameObject& other = runtime->CreateObject("Other");
    // The first value is applied as the routine starts, with no frame stepped. The other object
    // has scale 1, yet gets 2 + 1 * 0.5 = 2.5, because the base is the button's size.
    animation->StartRoutine(animation->PlayAnimation(
        other.transform(), 0.1f, engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f)));
    EXPECT_EQ(other.transform().localScale(), engine::Vector3(2.5f))
        << "around the button's own size";
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

}  // namespace
}  // namespace shoal::game
