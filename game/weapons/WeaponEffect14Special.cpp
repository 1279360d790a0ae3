/*
 * Grows a wave whose colliders hurt and ignite what they touch. Awake sets the damage and starts
 * the growth, and OnTriggerEnter sorts each contact into super boss, enemy or neither. The two
 * lists of struck targets keep a body with many parts from being hit once per part. When the
 * growth ends, StopSpreading closes the wave to new contacts, though the fires it lit burn on by
 * themselves.
 */
#include "game/weapons/WeaponEffect14Special.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/roles/RoleBase.h"
#include "game/roles/SuperBossBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/EffectKill.h"
#include "game/weapons/WeaponEffect2Poison.h"

namespace {

constexpr std::string_view SuperBossTagPrefix = "SuperBoss";

} // namespace

// Its contacts while it grows from nothing are those of a shape too small to build: the physics keeps its
// smallest size, and a rebuild keeps what it already touches, so nothing is entered twice.
void WeaponEffect14Special::Awake() {
    SetDamage(WaveDamage);
    engine::GameObject* self = &GetGameObject();
    self->GetTransform().SetLocalScale(StartScale);
    // Linear growth puts the scale at x = 6 and y = 1.25 halfway, after 0.2 seconds.
    engine::Tweens::DoScale(self, FullScale, GrowSeconds).SetEase(engine::Ease::Linear).OnComplete([this] {
        StopSpreading();
    });
}

void WeaponEffect14Special::StopSpreading() {
    _isSpreading = false;
    for (engine::Collider2D* collider : GetGameObject().GetComponents<engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
}

void WeaponEffect14Special::OnTriggerEnter(engine::Collider2D& other) {
    if (!_isSpreading || !Feedback().IsLevelRunning()) {
        return;
    }
    if (other.Tag().starts_with(SuperBossTagPrefix)) {
        SuperBossBase* boss = other.GetGameObject().GetComponentInParent<SuperBossBase>();
        // A protected part is passed over without recording the boss, so a later contact with
        // another of its parts can still hurt it.
        if (boss != nullptr && !other.CompareTag(Tags::SuperBossProtect)) {
            HitSuperBoss(other, *boss);
        }
        return;
    }
    if (!other.CompareTag(Tags::Person)) {
        return;
    }
    RoleBase* owner = other.GetGameObject().GetComponentInParent<RoleBase>();
    if (owner != nullptr && !owner->IsPlayer) {
        HitCharacter(other, *owner);
    }
}

void WeaponEffect14Special::HitSuperBoss(engine::Collider2D& other, SuperBossBase& boss) {
    if (Contains(_hitSuperBosses, &boss)) {
        return;
    }
    // Recorded before the damage, so further parts of the same boss are turned away above. The hit
    // of 30 and five burning ticks of 2 add up to 40.
    _hitSuperBosses.emplace_back(&boss);
    boss.Hit(SuperBossDamage, false, true);
    Feedback().CreateHpChange(other.GetTransform().Position(), SuperBossDamage, false, false);
    Burn(other.GetGameObject(), boss);
}

void WeaponEffect14Special::HitCharacter(engine::Collider2D& other, RoleBase& owner) {
    if (Contains(_hitRoles, &owner)) {
        return;
    }
    _hitRoles.emplace_back(&owner);
    const bool killed = owner.Hit(Damage(), {.isPlayHitAction = true, .isShake = true});
    Feedback().CreateHpChange(other.GetTransform().Position(), Damage(), false, false);
    // The fire rides on body part 1; a character without it takes the hit but doesn't burn. A
    // survivor faces 50 now and five ticks of 10, or 100 in total.
    if (engine::Rigidbody2D* part = owner.Body(1)) {
        Burn(part->GetGameObject(), owner);
    }
    EffectKill::Credit(owner, killed);
}

template <typename Target> void WeaponEffect14Special::Burn(engine::GameObject& part, Target& target) {
    if (WeaponEffect2Poison* burning =
            WeaponEffect2Poison::Create(HitEffectTemplateObj, part, part.GetTransform().Position())) {
        // Target's type picks the SetEffect overload, for a character or for the super boss.
        burning->SetEffect(target);
    }
}
