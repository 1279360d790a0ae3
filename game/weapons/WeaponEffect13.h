#pragma once

#include "engine/core/Vector.h"
#include "game/weapons/WeaponEffectBase.h"

class PlayerControl;
class WeaponSpear;

// The charged laser throw of weapon 13: after a headshot the next throw is a beam that flies dead straight,
// at the speed limit of the physics, through everything in its way. No chance roll: the charge decides.
class WeaponEffect13 : public WeaponEffectBase {
public:
    static constexpr const char* BeamTemplate = "WeaponSpecial13";
    static constexpr const char* Layer = "BounceBoardIgnore";
    // Far beyond what a physics step moves anything: the physics caps the flight, which is all the beam
    // wants.
    static constexpr float LaserSpeed = 100000000;
    static constexpr engine::Vec2 ColliderSize{1500, 130};
    static constexpr engine::Vec2 ColliderOffset{-750, 0};
    // Nothing pulls the beam down, so nothing else would end its flight: it goes once it is far off screen.
    static constexpr double FlightSeconds = 1.5;

    void JudgeEffect() override;

private:
    // The player's controller holding the charge for this throw's thrower, or null.
    PlayerControl* ChargedPlayer() const;
    void FireLaser(WeaponSpear& spear);
    void HideLook();
    void CreateBeam();
};
