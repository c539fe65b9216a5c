/*
 * Tests particle playback, line points, trail points and animator parameters, each as a component
 * added to one shared object. The timed tests advance the runtime in fixed steps and compare the
 * component's own clock or point list with ages worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/fx/Animator.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"

namespace shoal::engine {
namespace {

class EffectsTest : public ::testing::Test {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // An eighth of a second is exact in binary floating point, so sums such as 4 * 0.125 =
            // 0.5 land precisely on the durations used below.
            runtime.Step(0.125f);
        }
    }
    Runtime runtime;
    GameObject& object = runtime.CreateObject("effect");
};

TEST_F(EffectsTest, AParticleEffectStopsAfterItsDurationUnlessItLoops) {
    auto& splash = object.AddComponent<ParticleEffect>();
    splash.duration = 0.5f;
    splash.Play();
    Frames(3);
    EXPECT_TRUE(splash.isPlaying());
    EXPECT_FLOAT_EQ(splash.elapsed(), 0.375f);
    Frames(1);
    EXPECT_FALSE(splash.isPlaying());
    splash.loop = true;
    splash.Play();
    Frames(6);
    EXPECT_TRUE(splash.isPlaying());
    // Six frames make 0.75 seconds, which wraps past the 0.5 duration to 0.25. The wrap does not
    // count as a play, so playCount stays at the two Play calls.
    EXPECT_FLOAT_EQ(splash.elapsed(), 0.25f);
    EXPECT_EQ(splash.playCount(), 2);
}

TEST_F(EffectsTest, ALineKeepsItsPointsAndIgnoresPointsOutsideIt) {
    std::vector<std::string> warnings;
    // Only the console is quieted; the subscriber still has to receive the warnings.
    Log::SetConsoleLevel(LogType::Error);
    auto listening =
        Log::OnMessage().Subscribe([&](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Warning) {
                warnings.push_back(text);
            }
        });
    auto& line = object.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {1.0f, 2.0f, 3.0f});
    line.SetPosition(2, {9.0f, 9.0f, 9.0f});
    line.SetPosition(-1, {9.0f, 9.0f, 9.0f});
    // The listener captures the local warnings vector by reference and Log outlives the test, so
    // it must be removed before the vector goes out of scope.
    Log::OnMessage().Unsubscribe(listening);
    Log::SetConsoleLevel(LogType::Info);

    EXPECT_EQ(line.positions(), (std::vector<Vector3>{Vector3(0.0f), Vector3(1.0f, 2.0f, 3.0f)}))
        << "the writes outside the line change none of its points";
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "LineRenderer on \"effect\": point 2 is outside a line of 2 points",
                            "LineRenderer on \"effect\": point -1 is outside a line of 2 points"}));
    line.SetPositionCount(0);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(EffectsTest, ATrailRecordsWhereItWentAndForgetsAfterItsLifetime) {
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    for (int i = 0; i < 4; ++i) {
        object.transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        Frames(1);
    }
    ASSERT_EQ(trail.points().size(), 4u);
    EXPECT_EQ(trail.points().back().position, Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(trail.Fade(trail.points().back()), 1.0f);
    // The first point was recorded three frames before the newest, so its age is 0.375 of a 0.5
    // lifetime and 1 - 0.375 / 0.5 = 0.25 remains. One more frame brings it to 0.5, where it
    // expires.
    EXPECT_FLOAT_EQ(trail.Fade(trail.points().front()), 0.25f);
    Frames(1);  // standing still: nothing new, the oldest point expires
    EXPECT_EQ(trail.points().size(), 3u);
    Frames(4);
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(EffectsTest, AnimatorParametersAreTheSameByNameAndById) {
    auto& animator = object.AddComponent<Animator>();
    int id = Animator::StringToHash("FishAnimation");
    EXPECT_EQ(id, Animator::StringToHash("FishAnimation"));
    EXPECT_NE(id, Animator::StringToHash("fishAnimation"));
    EXPECT_FLOAT_EQ(animator.GetFloat(id), 0.0f);
    animator.SetFloat(id, 0.7f);
    EXPECT_FLOAT_EQ(animator.GetFloat("FishAnimation"), 0.7f);
    animator.SetFloat("FishAnimation", 0.2f);
    EXPECT_FLOAT_EQ(animator.GetFloat(id), 0.2f);
}

}  // namespace
}  // namespace shoal::engine
