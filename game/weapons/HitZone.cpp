/*
 * Maps a collider's name prefix to a hurt ratio, reward kind and knock factor, and turns scaled
 * damage into a bounded integer.
 */
#include "game/weapons/HitZone.h"

#include <algorithm>
#include <cmath>
#include <limits>

HitZone HitZone::Of(std::string_view colliderName, engine::Vec3 hurtRatio) {
    if (colliderName.starts_with("Head")) {
        return {hurtRatio.x, Kind::Head, 1};
    }
    if (colliderName.starts_with("Body")) {
        return {hurtRatio.y, Kind::Body, 2};
    }
    return {hurtRatio.z, Kind::Limb, 1};
}

int HitZone::ScaledDamage(int damage, float ratio) {
    float scaled = static_cast<float>(damage) * ratio;
    if (!std::isfinite(scaled)) {
        // Not-a-number fails the comparison and so gives 0, as minus infinity does; plus infinity
        // gives the largest int.
        return scaled > 0 ? std::numeric_limits<int>::max() : 0;
    }
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    // Clamped before the cast, because converting a float outside the int range is undefined.
    return static_cast<int>(std::clamp(scaled, -limit, limit));
}
