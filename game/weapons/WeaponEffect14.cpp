/*
 * Makes a charged throw send out a fire wave where it strikes. JudgeEffect marks the throw when
 * the thrower's player controller holds the charge, and the hit overrides then call CreateWave.
 * Nothing here clears the mark on a strike, so one throw can make several waves.
 */
#include "game/weapons/WeaponEffect14.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/WeaponFeedback.h"

void WeaponEffect14::JudgeEffect() {
    PlayerControl* player = ChargedPlayer();
    if (player == nullptr) {
        return;
    }
    SetEffect();
    player->DoOnceAttack();
    LogFired();
}

PlayerControl* WeaponEffect14::ChargedPlayer() const {
    RoleBase* thrower = Thrower();
    auto* player = thrower != nullptr ? dynamic_cast<PlayerControl*>(thrower->Control()) : nullptr;
    // A thrower that is missing, or whose controller is not a PlayerControl, counts as uncharged.
    return player != nullptr && player->IsTriggerSpecialEffect ? player : nullptr;
}

void WeaponEffect14::HitEnemy(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    CreateWave();
}

void WeaponEffect14::HitOther(engine::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    // A strike on something that belongs to no character makes no wave.
    if (roleBase != nullptr) {
        CreateWave();
    }
}

void WeaponEffect14::HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    CreateWave();
}

void WeaponEffect14::HitSuperBossProtect(engine::Collider2D& /*other*/, SuperBossBase& /*bossBase*/) {
    CreateWave();
}

// In the world, along the weapon's flight at the moment it struck.
void WeaponEffect14::CreateWave() {
    if (!_isEffect) {
        return;
    }
    const engine::Transform& weapon = GetTransform();
    // The picture gets no parent, so the weapon's world angle is copied to it. If none is made,
    // the vibration still follows.
    if (engine::GameObject* wave = CreatePicture(EffectTemplate, nullptr, weapon.Position(), WaveLifetime)) {
        wave->GetTransform().SetEulerZ(weapon.EulerZ());
    }
    WeaponFeedback::Current().Vibrate(engine::HapticStrength::Heavy);
}
