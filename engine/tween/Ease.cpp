#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Every family is defined by its "in" curve; "out" plays it mirrored and "in-out" joins a half of each.
using Curve = float (*)(float);

constexpr float BackOvershoot = 1.70158f;
// In-out variants overshoot and ring a little more, so that each half keeps the family's look.
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float InOutElasticPeriod = ElasticPeriod * 1.5f;

float SineIn(float t) {
    return 1.0f - std::cos(t * Mathf::Pi / 2.0f);
}
float QuadIn(float t) {
    return t * t;
}
float CubicIn(float t) {
    return t * t * t;
}
float QuartIn(float t) {
    return t * t * t * t;
}
float ExpoIn(float t) {
    return std::exp2(10.0f * t - 10.0f);
}

float BackInWith(float t, float overshoot) {
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}
float BackIn(float t) {
    return BackInWith(t, BackOvershoot);
}
float BackInForInOut(float t) {
    return BackInWith(t, InOutBackOvershoot);
}

float ElasticInWith(float t, float period) {
    const float shift = period / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * 2.0f * Mathf::Pi / period);
}
float ElasticIn(float t) {
    return ElasticInWith(t, ElasticPeriod);
}
float ElasticInForInOut(float t) {
    return ElasticInWith(t, InOutElasticPeriod);
}

// Bounce is drawn naturally as "out": four parabolic hops of falling height.
float BounceOutCurve(float t) {
    constexpr float Scale = 7.5625f;
    constexpr float Span = 2.75f;
    if (t < 1.0f / Span) {
        return Scale * t * t;
    }
    if (t < 2.0f / Span) {
        t -= 1.5f / Span;
        return Scale * t * t + 0.75f;
    }
    if (t < 2.5f / Span) {
        t -= 2.25f / Span;
        return Scale * t * t + 0.9375f;
    }
    t -= 2.625f / Span;
    return Scale * t * t + 0.984375f;
}
float BounceIn(float t) {
    return 1.0f - BounceOutCurve(1.0f - t);
}

float Out(Curve in, float t) {
    return 1.0f - in(1.0f - t);
}
float InOut(Curve in, float t) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Linear(float t) {
    return t;
}

float EvaluateInside(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return Linear(t);
    case Ease::InSine:
        return SineIn(t);
    case Ease::OutSine:
        return Out(SineIn, t);
    case Ease::InOutSine:
        return InOut(SineIn, t);
    case Ease::InQuad:
        return QuadIn(t);
    case Ease::OutQuad:
        return Out(QuadIn, t);
    case Ease::InOutQuad:
        return InOut(QuadIn, t);
    case Ease::InCubic:
        return CubicIn(t);
    case Ease::OutCubic:
        return Out(CubicIn, t);
    case Ease::InOutCubic:
        return InOut(CubicIn, t);
    case Ease::InQuart:
        return QuartIn(t);
    case Ease::OutQuart:
        return Out(QuartIn, t);
    case Ease::InOutQuart:
        return InOut(QuartIn, t);
    case Ease::InExpo:
        return ExpoIn(t);
    case Ease::OutExpo:
        return Out(ExpoIn, t);
    case Ease::InOutExpo:
        return InOut(ExpoIn, t);
    case Ease::InBack:
        return BackIn(t);
    case Ease::OutBack:
        return Out(BackIn, t);
    case Ease::InOutBack:
        return InOut(BackInForInOut, t);
    case Ease::InElastic:
        return ElasticIn(t);
    case Ease::OutElastic:
        return Out(ElasticIn, t);
    case Ease::InOutElastic:
        return InOut(ElasticInForInOut, t);
    case Ease::InBounce:
        return BounceIn(t);
    case Ease::OutBounce:
        return BounceOutCurve(t);
    case Ease::InOutBounce:
        return InOut(BounceIn, t);
    }
    return Linear(t);
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    // The ends are pinned so that a tween lands exactly on its start and end values, whatever rounding
    // (or, for Expo, the curve's tiny offset at the ends) a formula has there.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return EvaluateInside(ease, t);
}

} // namespace engine
