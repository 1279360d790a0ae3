/*
 * Sets a struck character or super boss on fire when _isEffect is set. Both hit overrides lead to
 * Burn, which hides the marker, attaches the fire to the struck part and gives it its target.
 */
#include "game/weapons/WeaponEffect2.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/weapons/WeaponEffect2Poison.h"

void WeaponEffect2::HitEnemy(engine::Collider2D& other, RoleBase* roleBase) {
    if (roleBase != nullptr) {
        Burn(other, *roleBase);
    }
}

void WeaponEffect2::HitSuperBoss(engine::Collider2D& other, SuperBossBase& bossBase, int /*damage*/) {
    Burn(other, bossBase);
}

template <typename Target> void WeaponEffect2::Burn(engine::Collider2D& other, Target& target) {
    if (!_isEffect) {
        return;
    }
    ShowMarker(false);
    // The fire rides on the part it struck, where the weapon's head went in.
    if (WeaponEffect2Poison* burning =
            WeaponEffect2Poison::Create(HitEffectTemplateObj, other.GetGameObject(), StrikePoint())) {
        // The throw is logged only if the fire was made; the marker stays hidden either way.
        burning->SetEffect(target);
        LogFired();
    }
}
