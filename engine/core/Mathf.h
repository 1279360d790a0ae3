#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Vector.h"

namespace engine {

// Small numeric helpers shared by the engine and the game.
struct Mathf {
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Interpolations clamp their parameter.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

    // An angle in degrees brought into [0, 360).
    static float NormalizeAngle(float degrees) {
        if (!std::isfinite(degrees)) {
            return 0.0f;
        }
        float r = std::fmod(degrees, 360.0f);
        if (r < 0.0f) {
            r += 360.0f;
        }
        return r >= 360.0f ? 0.0f : r;
    }
    // Shortest signed difference from a to b, in (-180, 180].
    static float DeltaAngle(float a, float b) {
        float d = NormalizeAngle(b - a);
        return d > 180.0f ? d - 360.0f : d;
    }
};

} // namespace engine
