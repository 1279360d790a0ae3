#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// Shakes a position around the point where the shake starts: it swings through `vibrato` turning points,
// each at most `strength` away, each direction turned about 180 degrees from the last plus or minus
// `randomness` degrees, and ends back on the starting point. With fade-out the swings shrink evenly to
// nothing at the end. Directions come from Random::Shared(), so a seeded run repeats.
class ShakeTrack final : public TweenTrack {
public:
    // More turning points than frames cannot be seen; the cap keeps a wild value from eating memory.
    static constexpr int MaxVibrato = 1000;

    ShakeTrack(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float strength, int vibrato,
               float randomness, bool fadeOut);

    void Start(bool relative) override;
    void Apply(float progress) override;

    // Offset from the starting point at a progress (clamped to [0, 1]); zero at both ends.
    Vec2 OffsetAt(float progress) const;

private:
    std::function<Vec3()> _getter;
    std::function<void(Vec3)> _setter;
    float _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    Vec3 _origin;
    // The path: the start (zero), each turning point, and zero again.
    std::vector<Vec2> _points;
};

} // namespace engine
