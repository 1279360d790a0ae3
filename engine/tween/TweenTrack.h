#pragma once

namespace engine {

// What a tween drives: it reads its start when the tween starts (after any delay) and is then set to an
// eased progress, 0 at the start and 1 at the end, every frame.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    // relative: the tween's end value is an amount to add to the start value.
    virtual void Start(bool relative) = 0;
    virtual void Apply(float progress) = 0;
};

} // namespace engine
