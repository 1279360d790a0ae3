#pragma once

#include "game/weapons/WeaponEffectBase.h"

// Weapon 5's effect: a hit pays a little gold on the spot.
class WeaponEffect5 : public WeaponEffectBase {
public:
    static constexpr int Gold = 2;

    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;

private:
    void PayGold();
};
