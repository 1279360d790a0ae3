/*
 * Turns a blade's contact with the player into at most one hit per swing. Arm opens the edge, and
 * the first contact with the player closes it again through Disarm before the blow is settled. A
 * protective cover is used up first, then a shield takes the blow, and only without either does
 * Strike deal damage. Role must be set and alive for a contact to count.
 */
#include "game/roles/SwordmanAttack.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/MeleeFeedback.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/SwordmanRole.h"
#include "game/roles/Tags.h"

namespace {

// The player's controller on the character the collider belongs to; null for anyone else.
PlayerControl* PlayerOf(const RoleBase* owner) {
    if (owner == nullptr || !owner->IsPlayer) {
        return nullptr;
    }
    return owner->GetGameObject().GetComponent<PlayerControl>();
}

} // namespace

void SwordmanAttack::Awake() {
    if (!Collider2d) {
        Collider2d = GetGameObject().GetComponent<engine::Collider2D>();
    }
    if (Collider2d) {
        // The edge starts switched off, so touching the player before the first Arm does nothing.
        Collider2d->SetEnabled(false);
    }
}

void SwordmanAttack::Arm() {
    IsCanAttck = true;
    if (Collider2d) {
        Collider2d->SetEnabled(true);
    }
}

void SwordmanAttack::Disarm(bool isOwnerDead) {
    IsCanAttck = false;
    if (Collider2d) {
        Collider2d->SetEnabled(false);
    }
    if (auto* body = GetGameObject().GetComponent<engine::Rigidbody2D>()) {
        // Runs on every Disarm, so a call with false also puts the body back into the simulation.
        body->SetSimulated(!isOwnerDead);
    }
}

void SwordmanAttack::OnTriggerEnter(engine::Collider2D& other) {
    if (!IsCanAttck || !Role || Role->IsDead || !other.CompareTag(Tags::Person)) {
        return;
    }
    auto* touched = other.GetGameObject().GetComponentInParent<RoleBase>();
    PlayerControl* player = PlayerOf(touched);
    // Leaving before Disarm keeps the edge live: a swing that brushes an ally first can still hit
    // the player.
    if (player == nullptr) {
        return;
    }
    // Closed before the blow is settled, so touching a second body part in the same swing cannot
    // hit again, even when a cover or shield took the blow.
    Disarm();
    if (player->IsHasProtectiveCover()) {
        player->DestroyProtectiveCover();
        return;
    }
    if (player->IsHasShield()) {
        player->HitShield();
        MeleeFeedback::Current().Vibrate(engine::HapticStrength::Heavy);
        return;
    }
    Strike(other, *touched);
}

void SwordmanAttack::Strike(engine::Collider2D& other, RoleBase& player) {
    MeleeFeedback& feedback = MeleeFeedback::Current();
    feedback.PlayAudio(AudioPlayType::WeaponHitSwordHitPlayer);
    const int damage = Role->EnemyType == EnemyType::Wolfman ? WolfmanDamage : Damage;
    // Hit reports whether the blow was lethal, which decides the level's end below.
    const bool killed = player.Hit(damage, {.isPlayHitAction = true, .isShake = true});
    if (engine::Rigidbody2D* trunk = player.Body(0)) {
        feedback.CreateHpChange(trunk->GetTransform().Position(), damage, false, false);
    }
    auto* part = other.GetGameObject().GetComponentInParent<engine::Rigidbody2D>();
    if (killed) {
        // A lethal Hit may leave IsDead unset, so the status is set here only if that has not
        // happened yet.
        if (!player.IsDead) {
            player.SetStatus(true);
        }
        feedback.AddPlayerBeHitCount();
        feedback.FailLevel(*Role.Get());
        if (part != nullptr) {
            part->AddForce({-KillPushForce, 0});
        }
    }
    // The blood shows at the nearest body at or above the collider, or at the collider's own
    // object when there is none.
    const engine::GameObject& struck = part != nullptr ? part->GetGameObject() : other.GetGameObject();
    feedback.CreateBlood(struck.GetTransform().Position(), {1, 0});
    feedback.Vibrate(engine::HapticStrength::Medium);
}
