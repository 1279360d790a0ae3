#pragma once

#include <string>

#include "game/weapons/WeaponEffectBase.h"

class PlayerControl;

// The charged fire wave of weapon 14: after a headshot the next throw sends a wave of fire out from every
// place it strikes. No chance roll: the charge decides.
class WeaponEffect14 : public WeaponEffectBase {
public:
    static constexpr double WaveLifetime = 3;

    // From the template: the fire wave, carrying WeaponEffect14Special.
    std::string EffectTemplate;

    void JudgeEffect() override;
    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;
    void HitSuperBossProtect(engine::Collider2D& other, SuperBossBase& bossBase) override;

private:
    PlayerControl* ChargedPlayer() const;
    void CreateWave();
};
