/*
 * Flies a spinning projectile that bounces until a contact sets it off. Floor contacts turn its
 * vertical velocity round, while a person, helmet or shield sets the attack flag and starts the
 * explosion. That explosion first deals with everything in its radius, then asks for the visible
 * blast and destroys the grenade. The list of characters already blasted keeps the damage to one
 * helping each.
 */
#include "game/weapons/WeaponGrenade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/WeaponFeedback.h"
#include "game/weapons/WeaponManager.h"

using engine::Collider2D;
using engine::HapticStrength;
using engine::Vec2;

void WeaponGrenade::Awake() {
    WeaponShot::Awake();
    SetDamage(GrenadeDamage);
}

void WeaponGrenade::Update() {
    if (!_body || DestroyIfFallenOutOfField()) {
        return;
    }
    // The spin starts from the rotation found at the first update with a body, so a turn given
    // after Awake still counts.
    if (!_isSpinning) {
        _isSpinning = true;
        _eulerZ = GetTransform().LocalEulerZ();
    }
    // At 0.2 seconds a turn this is 1800 degrees a second, so a step of 0.02 seconds adds 36.
    _eulerZ += 360 / TurnSeconds * engine::Clock().DeltaTime();
    while (_eulerZ > 360) {
        _eulerZ -= 360;
    }
    GetTransform().SetLocalEulerZ(_eulerZ);
}

void WeaponGrenade::HitGround(Collider2D& /*ground*/, Vec2 v) {
    Bounce(v);
}

void WeaponGrenade::HitOwned(Collider2D& other, RoleBase& /*owner*/, Vec2 v) {
    if (other.CompareTag(Tags::Floor)) {
        Bounce(v);
        return;
    }
    if (!(other.CompareTag(Tags::Person) || other.CompareTag(Tags::Helmet) ||
          other.CompareTag(Tags::Shield))) {
        return;
    }
    _isAttack = true;
    Explode();
}

void WeaponGrenade::Bounce(Vec2 v) {
    // Only the vertical part flips: (300, -200) leaves as (300, 200).
    _body->SetVelocity({v.x, -v.y});
    Feedback().Vibrate(HapticStrength::Light);
}

void WeaponGrenade::Explode() {
    const engine::Vec3 position = GetTransform().Position();
    HitWeaponBoom();
    Feedback().Vibrate(HapticStrength::Heavy);
    WeaponManager::Instance().CreateFireballExplosion(position, true);
    engine::Destroy(&GetGameObject());
}

void WeaponGrenade::HitWeaponBoom() {
    SetColliderEnabled(false);
    const Vec2 v = _body ? _body->Velocity() : Vec2{};
    const float speed = v.Length();
    for (Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(GetTransform().Position().XY(), BlastRadius)) {
        if (collider->CompareTag(Tags::WeaponEnemy)) {
            if (auto* body = collider->GetGameObject().GetComponentInParent<engine::Rigidbody2D>()) {
                // The weapon's own velocity is replaced by the reverse of the grenade's: a grenade
                // at (100, -50) sends it off at (-100, 50).
                body->SetVelocity(-v);
            }
            continue;
        }
        if (collider->CompareTag(Tags::Fireball)) {
            Feedback().FireballBoomHit(collider->GetGameObject(), false);
            continue;
        }
        RoleBase* role = collider->GetGameObject().GetComponentInParent<RoleBase>();
        // One character can own several colliders in the circle, and each leads to the same role;
        // without this test it would be damaged once per collider.
        const bool isBlasted = std::any_of(_blasted.begin(), _blasted.end(),
                                           [role](const engine::Ref<RoleBase>& r) { return r == role; });
        if (role == nullptr || role == Role() || isBlasted) {
            continue;
        }
        _blasted.emplace_back(role);
        if (Blast(*role, speed)) {
            // The player's death ends the sweep, so colliders later in the list are left
            // untouched.
            break;
        }
    }
}

bool WeaponGrenade::Blast(RoleBase& role, float speed) {
    const bool isKilled = role.Hit(Damage(), {.isPlayHitAction = true, .isShake = true});
    // The number is shown before the kill test, so survivors get one too; a role without body 0
    // gets none.
    if (engine::Rigidbody2D* trunk = role.Body(0)) {
        Feedback().CreateHpChange(trunk->GetTransform().Position(), Damage(), false, false);
    }
    if (!isKilled) {
        return false;
    }
    // The status change and the reports are skipped for a role already marked dead, but the push
    // below still applies.
    if (!role.IsDead) {
        role.SetStatus(true);
        if (role.IsPlayer) {
            Feedback().AddStat(WeaponFeedback::Stat::PlayerBeHitCount);
            Feedback().FailLevel(Role(), GetGameObject().Name());
        } else {
            Feedback().EnemyDead(role, true);
            Feedback().CreatePuzzle(role.GetGameObject());
        }
    }
    // The push grows with the grenade's speed on impact: a speed of 50 gives 5000.
    role.HitByFireBall(GetTransform().Position(), speed * BlastForceFactor);
    return role.IsPlayer;
}
