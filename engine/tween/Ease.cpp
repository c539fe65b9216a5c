/*
 * Computes eased progress from a time fraction and keeps no state. Evaluate clamps the fraction,
 * then picks a formula by enumerator. Many curves are built from an in form alone: out mirrors it
 * as 1 - in(1 - t), and InOut joins two half-size copies at the midpoint. The bounce curves go the
 * other way, with OutBounce as the base shape.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace shoal::engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// InOut halves the curve, so the in-out form needs a larger constant: its dip of about 0.2 comes
// out as about 0.1, the same as kBack gives InBack.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1, which works because n equals d * d. At t = 1 / d the first
// reaches n / (d * d) = 1; the second is there 0.5 / d from its centre and gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula misses 0 slightly at t = 0 (about -0.0005), so the ends are returned exactly.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}

float OutElastic(float t) {
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

// The in-out form of an ease: the in form over the first half, the out form over the second.
template <class In>
float InOut(float t, In in) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = math::Clamp01(t);
    auto power = [](float exponent) {
        return [exponent](float x) { return std::pow(x, exponent); };
    };
    auto inSine = [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); };
    auto inExpo = [](float x) { return x == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    // Negative below about x = 0.63, which is the pull back before the move: x = 0.5 gives about
    // -0.088.
    auto inBack = [](float x) { return x * x * ((kBack + 1.0f) * x - kBack); };
    auto inBounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    auto out = [t](auto in) { return 1.0f - in(1.0f - t); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return out(power(2.0f));
        case Ease::InOutQuad:
            return InOut(t, power(2.0f));
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return out(power(3.0f));
        case Ease::InOutCubic:
            return InOut(t, power(3.0f));
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return out(power(4.0f));
        case Ease::InOutQuart:
            return InOut(t, power(4.0f));
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            // Without the test the curve would stop at about 0.999.
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOut(t, inExpo);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(inBack);
        case Ease::InOutBack:
            return InOut(t, [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); });
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, inBounce);
    }
    return t;
}

}  // namespace shoal::engine
