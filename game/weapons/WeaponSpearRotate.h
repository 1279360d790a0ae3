#pragma once

#include "game/weapons/WeaponSpear.h"

// A thrown weapon that tumbles: it spins at a constant rate instead of facing its velocity.
class WeaponSpearRotate : public WeaponSpear {
public:
    // From the template.
    bool IsClockwise = false;
    // Seconds per full turn.
    float TimeCircle = 2;

protected:
    void Orient() override;

private:
    float _angle = 0;
    // Degrees per second; worked out on the first turn.
    float _speed = -1;
};
