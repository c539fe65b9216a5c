/*
 * Checks the timing, easing, ending and record reuse of tweens by stepping a runtime in frames of
 * fixed length and reading the animated values in between. The Tweens calls start a tween and the
 * chained setters shape it, but the runtime's step is what advances it. Completion callbacks count
 * or flag the endings, so the tests can tell a finished tween from one that was cut short.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

namespace shoal::engine {
namespace {

// Frames of 1/8 s add up exactly, so tween ends fall on frame boundaries.
constexpr float kFrame = 0.125f;

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() { text = &runtime.CreateObject("money").AddComponent<Text>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }

    Runtime runtime;
    Text* text = nullptr;
};

TEST_F(TweenTest, AFadeWaitsForItsDelayRunsItsDurationAndCompletesOnce) {
    int completed = 0;
    // The delay takes 0.75 / 0.125 = 6 frames and the fade 4 more, so the checks fall at its
    // start, middle and end.
    Tweens::Fade(*text, 0.0f, 0.5f).SetDelay(0.75f).OnComplete([&] { ++completed; });
    Frames(6);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f) << "still opaque through the delay";
    Frames(2);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f) << "linear by default";
    EXPECT_EQ(completed, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(completed, 1);
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::System().activeCount(), 0u);
}

TEST_F(TweenTest, EasesAndCurvesShapeTheProgressAndCurvesAreNotClamped) {
    Transform& place = text->transform();
    place.SetPosition({3.0f, 0.0f, 5.0f});
    Tweens::MoveY(place, 4.0f, 1.0f).SetEase(Ease::OutQuad);
    Frames(4);
    EXPECT_FLOAT_EQ(place.position().y, 3.0f) << "out-quad is 3/4 done at half time";
    EXPECT_FLOAT_EQ(place.position().x, 3.0f) << "only y moves";

    GameObject& other = runtime.CreateObject("other");
    // The curve ends at 2, so the target of 1 is overshot to 1 * 2 = 2; clamped progress would
    // stop at 1.
    Tweens::MoveY(other.transform(), 1.0f, 1.0f)
        .SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    Frames(8);
    EXPECT_NEAR(other.transform().position().y, 2.0f, 1e-5f) << "the curve's end value, 2";
}

TEST_F(TweenTest, GameTimeStopsWithTheTimeScaleUnlessATweenIgnoresIt) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetIgnoreTimeScale(true);
    runtime.SetTimeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, TweensDieWithTheirObjectOrTheirLinkWithoutCompleting) {
    bool called = false;
    Tweens::Fade(*text, 0.0f, 1.0f).OnComplete([&] { called = true; });
    GameObject& owner = runtime.CreateObject("drawer");
    float value = 0.0f;
    // SetLink ties this tween to the drawer, since a plain value names no object; the fade above
    // follows its text's object without a link.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetLink(owner).OnComplete([&] {
        called = true;
    });
    Frames(2);
    runtime.Destroy(text->gameObject());
    runtime.Destroy(owner);
    Frames(1);  // destroyed at the end of this frame
    float valueAtDestroy = value;
    // Ten frames are 1.25 s, longer than either tween, so a surviving one would have completed by
    // now.
    Frames(10);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(value, valueAtDestroy);
    EXPECT_EQ(Tweens::System().activeCount(), 0u);
}

TEST_F(TweenTest, KillEndsATweenAndKillWithCompleteJumpsToTheEnd) {
    int completed = 0;
    Tween fade = Tweens::Fade(*text, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(2);
    fade.Kill();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FLOAT_EQ(text->color.a, 0.75f);
    Tween again = Tweens::Fade(*text, 0.2f, 1.0f).OnComplete([&] { ++completed; });
    // No frame has run since this fade began, so the 0.2 comes from the kill alone. The count
    // reaches 1 here, which shows that the plain kill above did not complete its tween.
    again.Kill(true);
    EXPECT_FLOAT_EQ(text->color.a, 0.2f);
    EXPECT_EQ(completed, 1);
    again.Kill(true);  // a second kill on an ended tween does nothing
    EXPECT_EQ(completed, 1);
}

// The money text's cycle: fade out, then a short fade back in started from the completion.
TEST_F(TweenTest, RepeatedCyclesReuseTheSameRecords) {
    std::function<void()> cycle = [&] {
        Tweens::Fade(*text, 0.0f, 0.25f).OnComplete([&] {
            Tweens::Fade(*text, 1.0f, 0.001f);
            cycle();
        });
    };
    cycle();
    Frames(20);
    std::size_t capacity = Tweens::System().recordCapacity();
    Frames(200);
    EXPECT_EQ(Tweens::System().recordCapacity(), capacity);
    // When a fade-out completes, its callback starts two tweens while the finished one may still
    // hold its record, which makes three.
    EXPECT_LE(capacity, 3u);
}

}  // namespace
}  // namespace shoal::engine
