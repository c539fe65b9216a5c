/*
 * Pulses a button's scale around the size recorded at creation, with a tap starting the routine
 * that samples the curve each frame.
 */
#include "game/presentation/ButtonAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace shoal::game {

void ButtonAnimation::OnCreated() {
    _initialSize = transform().localScale();
}

void ButtonAnimation::OnPointerClick() {
    // Two running pulses would both write the scale.
    _animationCoroutine.Stop();
    _animationCoroutine = StartRoutine(PlayAnimation(transform(), _duration, _animationCurve));
}

engine::Routine ButtonAnimation::PlayAnimation(engine::Transform& target, float duration,
                                               engine::AnimationCurve curve) {
    float elapsed = 0.0f;
    // A zero duration skips the loop, so nothing is divided by zero.
    while (elapsed < duration) {
        const float c = curve.Evaluate(elapsed / duration);
        // Adding to the recorded size keeps restarted pulses from piling up: size 1, curve 0.5 and
        // multiplier 0.2 give 1.1.
        target.SetLocalScale(_initialSize + engine::Vector3(1.0f) * c * _resizeMultiplier);
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace shoal::game
