/*
 * Carries a bullet from its launch to a single hit. Init records who fired and launches the body,
 * and Update removes a bullet that leaves the field. A contact goes through the shared first
 * checks, then the owner rules, and is then handled by the collider's tag; its result says whether
 * the bullet flies on. The handlers share the stored contact position, and _isAttack marks the
 * bullet as spent.
 */
#include "game/weapons/WeaponGunBullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/HitFlash.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/EquipmentBase.h"
#include "game/weapons/WeaponFeedback.h"

using engine::Collider2D;
using engine::HapticStrength;
using engine::Vec2;

void WeaponGunBullet::Awake() {
    WeaponBase::Awake();
    SetDamage(BulletDamage);
    if (_body) {
        // Kept from before the launch, which is given this scale along with the force.
        _defaultGravityScale = _body->GravityScale();
    }
    // Gives the stored position a sensible value until the first contact replaces it.
    _contactPosition = GetTransform().Position();
}

void WeaponGunBullet::Init(float force, bool isPlayer, RoleBase* role) {
    _isPlayer = isPlayer;
    SetRole(role);
    const float angle = GetTransform().LocalEulerZ() * engine::Mathf::Deg2Rad;
    if (_body) {
        // The bullet flies opposite to its rotation: 0 degrees launches it along (-1, 0) and 90
        // degrees along (0, -1).
        _launch.Launch(*_body, {-std::cos(angle), -std::sin(angle)}, force, _defaultGravityScale);
    }
}

void WeaponGunBullet::Update() {
    // A spent bullet skips the field checks, so one dropped by a helmet is not removed here.
    if (!_body || _isAttack) {
        return;
    }
    if (IsOutOfField()) {
        DestroySelf();
        return;
    }
    DestroyIfFallenOutOfField();
}

bool WeaponGunBullet::IsOutOfField() const {
    return std::fabs(GetTransform().Position().x) > OutOfFieldX;
}

// ---- the rules, in their order ----

bool WeaponGunBullet::Contact(const ContactsAlongPath::Contact& contact) {
    Collider2D& other = contact.collider;
    // The point on the path gives x and y, while z stays the bullet's own.
    _contactPosition = {contact.point.x, contact.point.y, GetTransform().Position().z};
    // An empty result means the first checks left the contact undecided; a value is final, and
    // true lets the bullet fly on.
    if (const std::optional<bool> fliesOn =
            PassFirstChecks(other, contact.velocity, _contactPosition, _isPlayer)) {
        return *fliesOn;
    }
    RoleBase* owner = other.GetGameObject().GetComponentInParent<RoleBase>();
    // The battlefield's own ground belongs to no one; a bullet ends there as on a floor piece instead of
    // flying on under the earth.
    if (owner == nullptr && other.CompareTag(Tags::Floor)) {
        _isAttack = true;
        HitFloor();
        return false;
    }
    // This comes before the flag is set, so a bullet that passes an ignored collider can still hit
    // something later. It also rules out a null owner for the dereference below.
    if (IsIgnoredOwner(owner)) {
        return true;
    }
    // Set before anything else happens: one bullet, one hit.
    _isAttack = true;
    HitOwned(other, *owner);
    return false;
}

bool WeaponGunBullet::IsIgnoredOwner(const RoleBase* owner) const {
    // Once the level is won, bullets pass through the player.
    return owner == nullptr || owner == Role() || (Feedback().IsLevelWon() && owner->IsPlayer);
}

void WeaponGunBullet::HitOwned(Collider2D& other, RoleBase& owner) {
    if (other.CompareTag(Tags::Person)) {
        HitBodyPart(other, owner);
    } else if (other.CompareTag(Tags::Helmet)) {
        HitHelmet(other);
    } else if (other.CompareTag(Tags::Shield)) {
        HitShield(other, owner);
    } else if (other.CompareTag(Tags::Floor)) {
        HitFloor();
    } else {
        // An owned collider with none of these tags ends the bullet without feedback.
        DestroySelf();
    }
}

void WeaponGunBullet::HitBodyPart(Collider2D& other, RoleBase& owner) {
    const HitZone zone = HitZone::Of(other.GetGameObject().Name(), owner.HurtRatio);
    const bool killed = StrikeBodyPart(other, owner, _body->Velocity(), _contactPosition, zone, _isPlayer);
    HitFlash::Flash(other.GetGameObject());
    Feedback().Vibrate(HapticStrength::Medium);
    if (killed) {
        Kill(other, owner, zone);
    }
    // Destroyed last, because Kill still reads the body's velocity for the push.
    DestroySelf();
}

void WeaponGunBullet::Kill(Collider2D& other, RoleBase& owner, const HitZone& zone) {
    // A role already marked dead is not reported again, but its struck part is still pushed.
    if (!owner.IsDead) {
        owner.SetStatus(true);
        // The player's bullet reports an enemy death. Another's bullet does the same for a victim
        // that is not the player, adding the puzzled mark; if the victim is the player, the level
        // fails instead.
        if (_isPlayer || !owner.IsPlayer) {
            Feedback().EnemyDead(owner, true);
            if (!_isPlayer) {
                Feedback().CreatePuzzle(owner.GetGameObject());
            }
        }
        if (!_isPlayer && owner.IsPlayer) {
            Feedback().FailLevel(Role(), GetGameObject().Name());
        }
    }
    engine::Rigidbody2D* part = other.GetGameObject().GetComponentInParent<engine::Rigidbody2D>();
    if (part != nullptr && part->Simulated()) {
        part->AddForce(_body->Velocity() * (KnockForceFactor * zone.knockFactor));
    }
}

// Knocked off: the bullet drops away and stays until the level is cleared.
void WeaponGunBullet::HitHelmet(Collider2D& other) {
    // Copied now because the velocity is zeroed below, while the bounce and the helmet both need
    // the flight's value.
    const Vec2 v = _body->Velocity();
    if (TrailObj) {
        TrailObj->SetActive(false);
    }
    if (_collider) {
        // With its collider off, the falling bullet can no longer touch anything through it.
        _collider->SetEnabled(false);
    }
    GetTransform().SetPosition(_contactPosition);
    _body->SetGravityScale(HelmetDropGravity);
    _body->SetVelocity({});
    // The push is against the flight: a bullet that came in at (400, 0) is pushed toward negative
    // x.
    _body->AddForce(-v * HelmetBounceFactor);
    if (EquipmentBase* helmet = other.GetGameObject().GetComponentInParent<EquipmentBase>()) {
        helmet->HitFly(v);
    }
    Feedback().CreateHitSpark(_contactPosition);
    Feedback().Vibrate(HapticStrength::Heavy);
}

void WeaponGunBullet::HitShield(Collider2D& other, RoleBase& owner) {
    if (EquipmentBase* shield = other.GetGameObject().GetComponentInParent<EquipmentBase>()) {
        // The shield needs the flight velocity, so this runs before DestroySelf stops the body.
        shield->HitFly(_body->Velocity());
    }
    Feedback().CreateHitSpark(_contactPosition);
    owner.HitAction();
    Feedback().Vibrate(HapticStrength::Heavy);
    DestroySelf();
}

void WeaponGunBullet::HitFloor() {
    Feedback().CreateHitFloor(_contactPosition);
    Feedback().Vibrate(HapticStrength::Light);
    DestroySelf();
}

void WeaponGunBullet::DestroySelf() {
    // Update also gets here with no contact made, so the flag is set here too and later updates
    // return early.
    _isAttack = true;
    _body->SetSimulated(false);
    engine::Destroy(&GetGameObject());
}
