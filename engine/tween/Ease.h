#pragma once

namespace shoal::engine {

// The usual easing functions, each mapping time fraction 0..1 to progress (0 at 0, 1 at 1; the
// Back and Elastic kinds overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// `t` is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace shoal::engine
