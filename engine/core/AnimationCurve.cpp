/*
 * Keeps keyframes sorted by time and blends between the two that surround a requested time. The
 * constructor and AddKey establish the order that Evaluate's binary search depends on; Linear and
 * Constant go through the constructor, so their end times may come in either order.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace shoal::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times get a flat slope instead of a division by zero.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Goes after keys with the same time, matching the constructor's stable sort.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The time is now strictly between the first and last keys, so right - 1 and right both exist.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    float span = k1.time - k0.time;
    if (span <= 0.0f) {
        return k1.value;
    }
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span below.
    // Linear(0, 0, 2, 10) at time 1: s = 0.5, slope 5, giving 1.25 + 5 - 1.25 = 5.
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace shoal::engine
