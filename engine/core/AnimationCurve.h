#pragma once

#include <vector>

namespace shoal::engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed float curve: cubic Hermite segments between keys using each key's tangents, and the
// first or last value outside the keys. An infinite tangent holds the left key's value until the
// next key (a step).
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace shoal::engine
