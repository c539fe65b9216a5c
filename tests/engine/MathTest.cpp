/*
 * Pins down the numeric rules of the engine's maths helpers, random numbers and animation curves,
 * above all at the edges: saturation, ties, zero vectors and empty input. Rotations are mostly
 * checked by turning the forward axis and comparing the result, because a quaternion and its
 * negative are the same rotation. Random keeps one shared state, so its test seeds it before
 * drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace shoal::engine {
namespace {

// The tolerance applies to each component, not to the distance between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, TruncationSaturatesAtTheIntegerRange) {
    struct Case {
        double input;
        std::int32_t expected;
    };
    // The float 2147483648.0f is exactly one past the largest value and must saturate, not wrap to
    // the negative end. NaN gives 0. The minimum is written as a subtraction because its digits
    // alone do not fit an int.
    for (Case c : std::vector<Case>{{2.9, 2},
                                    {-2.9, -2},
                                    {2.5e9, 2147483647},
                                    {-2.5e9, -2147483647 - 1},
                                    {static_cast<double>(2147483648.0f), 2147483647},
                                    {std::nan(""), 0}}) {
        EXPECT_EQ(math::TruncToInt32(c.input), c.expected) << c.input;
    }
}

TEST(MathTest, RoundingTiesGoToTheEvenNeighbour) {
    EXPECT_EQ(math::RoundToInt32HalfEven(12.5), 12);
    EXPECT_EQ(math::RoundToInt32HalfEven(13.5), 14);
    EXPECT_EQ(math::RoundToInt32HalfEven(-2.5), -2);
    EXPECT_DOUBLE_EQ(math::RoundHalfEven(1.25, 1), 1.2);
    // A tie must be exact to go to the even digit. 1.25 is exact in binary and gives 1.2, but
    // 1.35f is slightly above 1.35, so it simply rounds up to 1.4.
    EXPECT_DOUBLE_EQ(math::RoundHalfEven(static_cast<double>(1.35f), 1), 1.4);
    EXPECT_DOUBLE_EQ(math::RoundHalfEven(static_cast<double>(2.45f), 1), 2.5);  // above the tie
    EXPECT_DOUBLE_EQ(math::RoundHalfEven(static_cast<double>(999.95f), 1), 1000.0);
    EXPECT_DOUBLE_EQ(math::RoundHalfEven(static_cast<double>(-1.25f), 1), -1.2);
}

TEST(MathTest, LookRotationTurnsForwardOntoTheDirection) {
    // The last direction is parallel to up, where the roll is undetermined, so only the turned
    // forward axis is compared.
    for (Vector3 direction :
         {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(0, 1, 0)}) {
        ExpectNear(math::LookRotation(direction) * axis::Forward, glm::normalize(direction));
    }
    // A zero direction has nothing to look at and leaves forward where it was.
    ExpectNear(math::LookRotation(Vector3(0)) * axis::Forward, axis::Forward);
}

TEST(MathTest, HeadingRotationIsTheLookRotationWithYUp) {
    // Includes directions a hair away from straight back, where the turn about y is close to 180
    // degrees.
    for (Vector3 direction :
         {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1), Vector3(1e-8f, 0.3f, -1),
          Vector3(-2, 0.5f, -3), Vector3(0.2f, -4, 0.1f), Vector3(-1, 1, 1e-7f)}) {
        Quaternion heading = math::HeadingRotation(direction);
        EXPECT_NEAR(glm::length(heading), 1.0f, 1e-6f);
        ExpectNear(heading * axis::Forward, glm::normalize(direction));
        // The same rotation, up to the sign of the quaternion: no roll against y.
        EXPECT_NEAR(std::abs(glm::dot(heading, math::LookRotation(direction))), 1.0f, 1e-5f)
            << direction.x << " " << direction.y << " " << direction.z;
    }
    // Straight up or down has no heading, so these are not compared with LookRotation.
    for (Vector3 vertical : {Vector3(0, 1, 0), Vector3(0, -2, 0)}) {
        ExpectNear(math::HeadingRotation(vertical) * axis::Forward, glm::normalize(vertical));
    }
    ExpectNear(math::HeadingRotation(Vector3(0)) * axis::Forward, axis::Forward);
}

TEST(MathTest, EulerAnglesRoundTripInDegrees) {
    // Angles come back between 0 and 360: 350 has to return as 350, not as -10.
    for (Vector3 degrees :
         {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(45, 0, 350), Vector3(300, 100, 5)}) {
        ExpectNear(math::EulerAngles(math::Euler(degrees)), degrees, 1e-2f);
    }
    // y turns about up: forward goes to the right for 90 degrees.
    ExpectNear(math::Euler(0, 90, 0) * axis::Forward, axis::Right);
}

TEST(MathTest, AngleBetweenVectorsIsInDegrees) {
    EXPECT_NEAR(math::Angle(axis::Forward, axis::Right), 90.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(axis::Forward, -axis::Forward), 180.0f, 1e-3f);
    // A zero vector has no direction. The result is exactly 0, not NaN.
    EXPECT_EQ(math::Angle(Vector3(0), axis::Right), 0.0f);
}

TEST(MathTest, NlerpStaysNormalizedAndTakesTheShortArc) {
    Quaternion a = math::Euler(0, 10, 0);
    // Blending the raw components would take the long way round because of the sign. The short arc
    // from 10 to 50 degrees has its middle at 30.
    Quaternion b = -math::Euler(0, 50, 0);  // same rotation, opposite sign
    Quaternion mid = math::Nlerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1.0f, 1e-5f);
    EXPECT_NEAR(math::EulerAngles(mid).y, 30.0f, 0.5f);
}

TEST(RandomTest, RangesHonourTheirEndsAndASeedRepeatsTheSequence) {
    Random::InitState(42);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        // The whole-number range leaves out its upper end, while the float range below may include
        // it.
        int value = Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawLow |= value == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    float first = Random::Value();
    int second = Random::Range(0, 1000);
    // Both kinds of draw must repeat, in the same order as after the first seeding.
    Random::InitState(7);
    EXPECT_EQ(Random::Value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 10, 5);
    EXPECT_NEAR(line.Evaluate(4), 2.0f, 1e-5f);
    EXPECT_EQ(line.Evaluate(-3), 0.0f);
    EXPECT_EQ(line.Evaluate(30), 5.0f);
    // Flat tangents give an ease in and out: the midpoint is half, the quarter point below a
    // quarter.
    AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat tangents the curve is 3t^2 - 2t^3, which at t = 0.25 is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    // An infinite tangent turns the segment into a step that holds 1 until the next key.
    AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 3, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace shoal::engine
