/*
 * Turns an arrow along its flight and settles what its contact does. The contact raises _isAttack,
 * which ends the turning and makes later contacts ignored. Body parts, shields, floors and the
 * ground end in Stick, which takes the arrow out of the simulation; a helmet leaves it simulated,
 * to drop away.
 */
#include "game/weapons/WeaponArrow.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/EquipmentBase.h"
#include "game/weapons/WeaponFeedback.h"

using engine::Collider2D;
using engine::HapticStrength;
using engine::Vec2;

namespace {

void HitFly(Collider2D& item, Vec2 v) {
    if (EquipmentBase* equipment = item.GetGameObject().GetComponentInParent<EquipmentBase>()) {
        equipment->HitFly(v);
    }
}

} // namespace

void WeaponArrow::Awake() {
    WeaponShot::Awake();
    SetDamage(ArrowDamage);
}

void WeaponArrow::Update() {
    // The fall check stands before IsAttack because an arrow that bounced off a helmet has its
    // attack over and must still be removed below the field. A stuck arrow is not simulated and
    // skips the check.
    if (!_body || (_body->Simulated() && DestroyIfFallenOutOfField()) || IsAttack()) {
        return;
    }
    const Vec2 v = _body->Velocity();
    // At (100, 0) the angle is 0 + 180, which points -x to the right. A zero velocity has no
    // direction, so the last angle stays.
    if (v.SqrLength() > 0) {
        // The nose is the arrow's -x axis.
        GetTransform().SetEulerZ(std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg + 180);
    }
}

void WeaponArrow::HitGround(Collider2D& ground, Vec2 v) {
    _isAttack = true;
    Feedback().CreateHitFloor(GetTransform().Position());
    Feedback().Vibrate(HapticStrength::Light);
    Stick(ground.GetGameObject(), v);
}

void WeaponArrow::HitOwned(Collider2D& other, RoleBase& owner, Vec2 v) {
    // Marked before any side effect, so a second collider met in the same step finds the flight over.
    _isAttack = true;
    if (other.CompareTag(Tags::Person)) {
        const Zone zone = HitZone::Of(other.GetGameObject().Name(), owner.HurtRatio);
        const bool isKilled = StrikeBodyPart(other, owner, v, GetTransform().Position(), zone, IsPlayer());
        Feedback().Vibrate(HapticStrength::Medium);
        Stick(other.GetGameObject(), v);
        // Comes after StrikeBodyPart, which reads owner.IsDead to tell a new kill from a hit on a
        // corpse.
        if (isKilled) {
            Kill(other, owner, v, zone);
        }
        return;
    }
    if (other.CompareTag(Tags::Helmet)) {
        BounceOffHelmet(other, v);
        return;
    }
    if (other.CompareTag(Tags::Shield)) {
        HitFly(other, v);
        Feedback().CreateHitSpark(GetTransform().Position());
        owner.HitAction();
        Feedback().Vibrate(HapticStrength::Heavy);
    } else if (other.CompareTag(Tags::Floor)) {
        Feedback().CreateHitFloor(GetTransform().Position());
        Feedback().Vibrate(HapticStrength::Light);
    }
    // Reached by shields, floors and other tags without a case above.
    Stick(other.GetGameObject(), v);
}

void WeaponArrow::Kill(Collider2D& other, RoleBase& owner, Vec2 v, const Zone& zone) {
    if (!owner.IsDead) {
        owner.SetStatus(true);
        // A victim other than the player counts as an enemy death whoever shot; the puzzle appears
        // when the shot was not the player's. The player's death by another's arrow fails the
        // level.
        if (IsPlayer() || !owner.IsPlayer) {
            Feedback().EnemyDead(owner, IsPlayer());
            if (!IsPlayer()) {
                Feedback().CreatePuzzle(owner.GetGameObject());
            }
        } else {
            Feedback().FailLevel(Role(), GetGameObject().Name());
        }
    }
    // Applied to a corpse too: a speed of 20 and a knockFactor of 0.5 give a force of 1000.
    if (auto* part = other.GetGameObject().GetComponentInParent<engine::Rigidbody2D>()) {
        part->AddForce(v * (KnockForceFactor * zone.knockFactor));
    }
}

void WeaponArrow::BounceOffHelmet(Collider2D& other, Vec2 v) {
    ShowTrail(false);
    SetColliderEnabled(false);
    // Stopped first, so the push back does not have to overcome the old speed.
    _body->SetVelocity({});
    _body->AddForce(-v * BounceForceFactor);
    HitFly(other, v);
    Feedback().CreateHitSpark(GetTransform().Position());
    Feedback().Vibrate(HapticStrength::Heavy);
}

void WeaponArrow::Stick(engine::GameObject& into, Vec2 v) {
    // At a speed of 2000 this is a shift of 10.
    GetTransform().Translate(engine::Vec3(v * StickSeconds));
    GetGameObject().SetParent(&into);
    ShowTrail(false);
    SetColliderEnabled(false);
    _body->SetSimulated(false);
}
