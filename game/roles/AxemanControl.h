#pragma once

#include "game/roles/ArrivingCasterControl.h"

// The axeman walks in from beyond the right edge; a hit on the way stops it for 0.3 s.
class AxemanControl : public ArrivingCasterControl {
public:
    static constexpr float EntryOffset = 100;
    static constexpr float HitPause = 0.3f;

protected:
    engine::Vec3 StartPosition(engine::Vec3 finalPos) const override;
    float HitPauseSeconds() const override { return HitPause; }
};
