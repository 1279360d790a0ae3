#pragma once

#include "game/weapons/WeaponShot.h"

// An arrow: 51 damage, its nose (-x) along its velocity, and it sticks into what it hits. A helmet turns it
// away to fall; a shield takes it. A deflected arrow that kills its archer does not pay the player.
class WeaponArrow : public WeaponShot {
public:
    static constexpr int ArrowDamage = 51;
    // A stuck arrow goes on by this much of its velocity, into what it hit.
    static constexpr float StickSeconds = 0.005f;
    static constexpr float BounceForceFactor = 5;
    static constexpr float KnockForceFactor = 100;

    void Awake() override;
    void Update() override;

private:
    void HitGround(engine::Collider2D& ground, engine::Vec2 v) override;
    void HitOwned(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v) override;
    void Kill(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v, const Zone& zone);
    void BounceOffHelmet(engine::Collider2D& other, engine::Vec2 v);
    void Stick(engine::GameObject& into, engine::Vec2 v);
};
