#pragma once

#include "game/weapons/WeaponEffectBase.h"

// Weapon 11's blast, on its share of throws: double damage, an explosion wherever it strikes, and a kill
// blows the victim apart instead of knocking it back.
class WeaponEffect11 : public WeaponEffectBase {
public:
    static constexpr int DamageFactor = 2;
    // The blast that scatters a killed body pushes this many times the weapon's speed.
    static constexpr float BlastForcePerSpeed = 100;

    void JudgeEffect() override;
    int DamageChange(int damage) override;
    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitEnemyDead(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;

private:
    void Explode();
};
