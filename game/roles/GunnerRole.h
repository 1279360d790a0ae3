#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/RoleBase.h"

// The body of the gunner and the marksman: it turns its upper body to sweep the gun across the player and
// fires straight from the muzzle. Its aim is an angle about the screen's normal from straight up, turning
// counter-clockwise (90 is level to the left, 180 straight down), whatever way the rig is drawn: the one
// conversion to the rig's own upper-body rotation is SetUpperBodyAngle's, so the gun, the laser drawn along
// the aim and the shot all point the same way. The angle is kept as set, never read back from the pose.
class GunnerRole : public RoleBase {
public:
    // The turning upper body.
    engine::Ref<engine::GameObject> UpperTrans;
    // The gun, with its own physics body: dropped at death, it falls.
    engine::Ref<engine::GameObject> GunTrans;

    // The unit world direction of an aim angle: straight up turned counter-clockwise by angle degrees.
    static engine::Vec2 AimDirection(float angle);

    GunnerRole();
    void Awake() override;

    // Turns the upper body so that the gun points along AimDirection(angle); unclamped. A non-finite angle
    // changes nothing.
    void SetUpperBodyAngle(float angle) override;
    float UpperBodyAngle() const { return _upperBodyAngle; }
    // Shoots the kind's projectile from the weapon point (WeaponTrans) with force.
    void Attack(bool isPlayer, float force) override;
    // The weapon point's local rotation becomes v - 90; at 0 shots leave along the barrel.
    void OffsetWeaponTrans(float v);

protected:
    // The gun leaves the hand the way every held weapon does, with the motion of the arm that held it.
    void ReleaseWeapon() override;

private:
    // The barrel's direction in the upper body's own axes, as the rig holds the gun now.
    float BarrelAngleInUpper() const;

    float _upperBodyAngle = 0;
};
