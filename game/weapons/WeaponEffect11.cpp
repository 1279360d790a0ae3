/*
 * Adds a blast to a throw whose effect fired. The base JudgeEffect settles _isEffect, and the
 * later steps read it: DamageChange scales the damage, the hit overrides call Explode after the
 * base handling, and HitEnemyDead scatters a killed victim. With _isEffect unset, damage passes
 * through unchanged and no explosion is made.
 */
#include "game/weapons/WeaponEffect11.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpear.h"

void WeaponEffect11::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (_isEffect) {
        LogFired();
    }
}

int WeaponEffect11::DamageChange(int damage) {
    return _isEffect ? damage * DamageFactor : damage;
}

void WeaponEffect11::HitEnemy(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    Explode();
}

void WeaponEffect11::HitOther(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    Explode();
}

void WeaponEffect11::HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    Explode();
}

// The blast takes the place of the weapon's knock: the weapon stops dead.
void WeaponEffect11::HitEnemyDead(engine::Collider2D& /*other*/, RoleBase* roleBase) {
    if (!_isEffect || roleBase == nullptr) {
        return;
    }
    // The push grows with the weapon's speed, so a speed of 20 gives a force of 2000. It is worked
    // out before the velocity is cleared below.
    roleBase->HitByFireBall(GetTransform().Position(), Speed() * BlastForcePerSpeed);
    if (WeaponSpear* spear = Spear(); spear != nullptr && spear->Body() != nullptr) {
        spear->Body()->SetVelocity({});
    }
}

void WeaponEffect11::Explode() {
    if (_isEffect) {
        WeaponManager::Instance().CreateFireballExplosion(GetTransform().Position(), false);
    }
}
