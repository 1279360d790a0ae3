#pragma once

#include <cmath>
#include <concepts>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

// The kinds of value a tween can drive.
template <typename T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

// Arithmetic that tweens need on each value kind.
struct TweenMath {
    // From a to b by an eased progress, which Back and Elastic take outside [0, 1]. Exactly a at 0 and
    // exactly b at 1; a component that does not change stays exactly what it was.
    static float Blend(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
    static Vec2 Blend(Vec2 a, Vec2 b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t)}; }
    static Vec3 Blend(Vec3 a, Vec3 b, float t) {
        return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t)};
    }
    static Color Blend(Color a, Color b, float t) {
        return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
    }

    // The end of a relative tween: start plus the amount given.
    static float Add(float a, float b) { return a + b; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

    static bool IsFinite(float v) { return std::isfinite(v); }
    static bool IsFinite(Vec2 v) { return v.IsFinite(); }
    static bool IsFinite(Vec3 v) { return v.IsFinite(); }
    static bool IsFinite(Color c) {
        return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    }

    // A duration or delay as given by a caller: negative and non-finite ones count as none.
    static double ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }
};

} // namespace engine
