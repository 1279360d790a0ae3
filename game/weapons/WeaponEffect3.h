#pragma once

#include "game/weapons/WeaponEffectBase.h"

// Weapon 3's effect, life steal: a hit on a character heals the thrower fully; a hit on the super boss heals
// the thrower by what the boss took.
class WeaponEffect3 : public WeaponEffectBase {
public:
    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;

private:
    // hp < 0 heals fully.
    void HealThrower(int hp);
};
