/*
 * Shakes a value along a path of random offsets around its starting point. Start reads the origin
 * through the getter and rolls the points; Apply blends between neighbouring points and hands
 * origin plus offset to the setter, and does nothing before Start. The path begins and ends with a
 * zero offset, so the value finishes back at its origin.
 */
#include "engine/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenMath.h"

namespace engine {

ShakeTrack::ShakeTrack(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float strength,
                       int vibrato, float randomness, bool fadeOut)
    : _getter(std::move(getter)), _setter(std::move(setter)),
      _strength(std::isfinite(strength) ? std::fabs(strength) : 0.0f),
      _vibrato(std::clamp(vibrato, 1, MaxVibrato)),
      _randomness(std::isfinite(randomness) ? Mathf::Clamp(randomness, 0.0f, 180.0f) : 0.0f),
      _fadeOut(fadeOut) {}

void ShakeTrack::Start(bool /*relative*/) {
    _origin = _getter();
    Random& random = Random::Shared();
    _points.clear();
    _points.reserve(static_cast<std::size_t>(_vibrato) + 2);
    _points.push_back({});
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < _vibrato; ++i) {
        if (i > 0) {
            // Swings to the opposite side, off by up to _randomness degrees: 0 keeps the shake on
            // one line, 180 allows any direction.
            angle = Mathf::NormalizeAngle(angle + 180.0f + random.Range(-_randomness, _randomness));
        }
        // With strength 10 and vibrato 4, fading gives 10, 7.5, 5 and 2.5 before the closing zero.
        const float amplitude =
            _fadeOut ? _strength * static_cast<float>(_vibrato - i) / static_cast<float>(_vibrato)
                     : _strength;
        const float radians = angle * Mathf::Deg2Rad;
        _points.push_back(Vec2(std::cos(radians), std::sin(radians)) * amplitude);
    }
    _points.push_back({});
}

Vec2 ShakeTrack::OffsetAt(float progress) const {
    if (_points.size() < 2) {
        return {};
    }
    const std::size_t segments = _points.size() - 1;
    // A NaN progress fails the comparison and counts as 0.
    const float clamped = progress > 0.0f ? std::min(progress, 1.0f) : 0.0f;
    const float along = clamped * static_cast<float>(segments);
    // At progress 1, along equals segments; holding the index at the last segment keeps index + 1
    // in range and makes the blend factor 1.
    const std::size_t index = std::min(static_cast<std::size_t>(along), segments - 1);
    return TweenMath::Blend(_points[index], _points[index + 1], along - static_cast<float>(index));
}

void ShakeTrack::Apply(float progress) {
    if (!_points.empty()) {
        _setter(_origin + Vec3(OffsetAt(progress)));
    }
}

} // namespace engine
