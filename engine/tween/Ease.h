#pragma once

namespace engine {

// The shape of a tween's progress over its duration.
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
    InOutBounce
};

// Eased progress at t. t is clamped to [0, 1] (a non-finite t counts as 0), and the result is exactly 0 at
// 0 and exactly 1 at 1; Back and Elastic overshoot that range in between, which is their purpose.
float EvaluateEase(Ease ease, float t);

} // namespace engine
