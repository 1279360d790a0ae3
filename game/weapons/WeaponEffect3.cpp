/*
 * Both hit hooks run the base handling, which settles the marker, and then pass an amount to one
 * shared healing step.
 */
#include "game/weapons/WeaponEffect3.h"

#include "game/roles/RoleBase.h"

void WeaponEffect3::HitEnemy(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    HealThrower(-1);
}

void WeaponEffect3::HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    HealThrower(damage);
}

void WeaponEffect3::HealThrower(int hp) {
    RoleBase* thrower = Thrower();
    // Without a drawn effect or a thrower, the hit heals nobody.
    if (!_isEffect || thrower == nullptr) {
        return;
    }
    thrower->Recover(hp);
    LogFired();
}
