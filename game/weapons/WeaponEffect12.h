#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"
#include "game/weapons/WeaponEffectBase.h"

// Weapon 12's lightning, on its share of throws: a moment after the weapon strikes a character (or its
// gear) lightning strikes the ground under that character and hurts everyone standing near; on the super
// boss it strikes the boss.
class WeaponEffect12 : public WeaponEffectBase {
public:
    static constexpr double StrikeDelay = 0.3;
    static constexpr double PictureLifetime = 1.2;
    // Everyone with a part this near to the struck point is hit.
    static constexpr float Reach = 150;
    static constexpr int StrikeDamage = 200;
    static constexpr int SuperBossDamage = 40;
    static constexpr float KnockForce = 200000;

    // From the template: the lightning's picture.
    std::string EffectTemplate;

    void HitEnemy(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(engine::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) override;
    void HitSuperBossProtect(engine::Collider2D& other, SuperBossBase& bossBase) override;

private:
    void StrikeUnder(RoleBase* victim);
    engine::Routine StrikeCharacter(engine::Ref<RoleBase> victim, engine::Ref<engine::GameObject> floor);
    engine::Routine StrikeSuperBoss(engine::Ref<SuperBossBase> boss);
    // Lightning at point: everyone near but the thrower is hit, each once.
    void Strike(engine::Vec3 point);
    void HitNear(RoleBase& role, engine::Vec3 point);
};
