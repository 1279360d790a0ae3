#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/weapons/WeaponShot.h"

// A grenade: it spins as it flies, bounces off floors and blows up on the first character, helmet or
// shield it meets. The blast deals 75 to every character within 150 units but its thrower, once each, and
// sends enemy weapons in it back; its kills count as the player's, whoever threw it.
class WeaponGrenade : public WeaponShot {
public:
    static constexpr int GrenadeDamage = 75;
    static constexpr float BlastRadius = 150;
    // One full turn takes this long, counter-clockwise.
    static constexpr float TurnSeconds = 0.2f;
    static constexpr float BlastForceFactor = 100;

    void Awake() override;
    void Update() override;
    // The blast at the grenade's position.
    void HitWeaponBoom();

private:
    void HitGround(engine::Collider2D& ground, engine::Vec2 v) override;
    void HitOwned(engine::Collider2D& other, RoleBase& owner, engine::Vec2 v) override;
    void Bounce(engine::Vec2 v);
    void Explode();
    // One character in the blast; true when it was the player and the blast killed it.
    bool Blast(RoleBase& role, float speed);

    float _eulerZ = 0;
    bool _isSpinning = false;
    std::vector<engine::Ref<RoleBase>> _blasted;
};
