#pragma once

#include <string>

#include "game/weapons/WeaponEffectBase.h"

// Weapon 2's effect: a hit sets what it struck burning (a character or the super boss).
class WeaponEffect2 : public WeaponEffectBase {
public:
    // The burning effect's template, carrying WeaponEffect2Poison.
    std::string HitEffectTemplateObj;

    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;

private:
    // Target: the character or the super boss struck through other.
    template <typename Target> void Burn(engine::Collider2D& other, Target& target);
};
