/*
 * Takes contacts from the physics to a weapon's own rules and holds the hit effects that weapons
 * share. OnTriggerEnter queues a contact with the velocity of that moment, and the deferred step
 * hands the queue to Contact in path order. _isAttack closes the flight, while _role tells whose
 * weapon it is and is cleared by a clash.
 */
#include "game/weapons/WeaponBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DailyTaskManager.h"
#include "game/data/DataManager.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/WeaponManager.h"

RoleBase* WeaponBase::Role() const {
    return _role.Get();
}

engine::Rigidbody2D* WeaponBase::Body() const {
    return _body.Get();
}

void WeaponBase::Awake() {
    // Without a body the weapon ignores its contacts, as OnTriggerEnter tests for it.
    _body = GetGameObject().GetComponent<engine::Rigidbody2D>();
    _collider = GetGameObject().GetComponent<engine::Collider2D>();
}

void WeaponBase::OnTriggerEnter(engine::Collider2D& other) {
    if (_isAttack || !_body || !_contacts.Add(other, _body->Velocity())) {
        return;
    }
    engine::PhysicsWorld::Get().AfterContacts(*this, [this] {
        // _isAttack is tested again for each contact, because an earlier one in the same queue may
        // have ended the flight.
        _contacts.TakeAll(
            ContactsAlongPath::PathPoint(*this, _collider.Get()), _body->Velocity(),
            [this](const ContactsAlongPath::Contact& contact) { return !_isAttack && Contact(contact); });
    });
}

void WeaponBase::SetRole(RoleBase* role) {
    _role = role;
}

void WeaponBase::HitApple(engine::Collider2D& apple, engine::Vec3 at) {
    if (RoleBase* thrower = Role()) {
        thrower->Recover(-1);
    }
    engine::Destroy(&apple.GetGameObject());
    Feedback().CreateHitApple(at);
    Feedback().Vibrate(engine::HapticStrength::Light);
}

bool WeaponBase::TryClash(engine::Collider2D& other, engine::Vec2 v, engine::Vec3 at, bool isPlayer) {
    engine::GameObject* weapon = &other.GetGameObject();
    // The list of met weapons keeps the projectile from being turned round again by a weapon it is
    // just leaving.
    if (!other.CompareTag(Tags::Weapon) || isPlayer || !_body || Contains(_metWeapons, weapon)) {
        return false;
    }
    // A velocity of (-300, 40) becomes (300, -40).
    _body->SetVelocity(-v);
    SetRole(nullptr);
    _metWeapons.emplace_back(weapon);
    Feedback().CreateHitSpark(at);
    DailyTaskManager::Instance().ChangeTaskStats(DailyTaskTypeEnum::HitWeapon, -1);
    Feedback().Vibrate(engine::HapticStrength::Heavy);
    return true;
}

// Test has_value() before reading the answer: an optional that holds false still converts to true,
// and here false means stop while empty means go on to the shot's own rules.
std::optional<bool> WeaponBase::PassFirstChecks(engine::Collider2D& other, engine::Vec2 v, engine::Vec3 at,
                                                bool isPlayer) {
    if (other.CompareTag(Tags::Apple)) {
        HitApple(other, at);
        return true;
    }
    // Sent back, it never reaches what lay further along its way.
    if (TryClash(other, v, at, isPlayer)) {
        return false;
    }
    if (other.CompareTag(Tags::FlickerArea)) {
        return true;
    }
    if (other.CompareTag(Tags::ProtectiveCover)) {
        Feedback().Vibrate(engine::HapticStrength::Medium);
        return true;
    }
    return std::nullopt;
}

bool WeaponBase::DestroyIfFallenOutOfField() {
    if (GetTransform().Position().y >= FallenOutOfFieldY) {
        return false;
    }
    engine::Destroy(&GetGameObject());
    return true;
}

bool WeaponBase::StrikeBodyPart(engine::Collider2D& part, RoleBase& owner, engine::Vec2 v, engine::Vec3 at,
                                const Zone& zone, bool isPlayer) {
    const int damage = HitZone::ScaledDamage(Damage(), zone.ratio);
    const bool isKilled = owner.Hit(damage, {.isPlayHitAction = true, .isShake = true});
    WeaponManager& weapons = WeaponManager::Instance();
    // Uses the zone itself, so a dead owner's head bleeds too, while the sound and the prompt
    // below go by kind, which a corpse turns into AlreadyDead.
    if (zone.kind == HitKind::Head) {
        weapons.CreateBloodHead(part.GetGameObject(), at, GetTransform().EulerZ());
    }
    weapons.CreateBlood(at, -v);
    // Read after Hit, so it means an earlier death only as long as Hit leaves IsDead alone; an
    // arrow changes the status later, in Kill.
    const bool wasDead = owner.IsDead;
    const HitKind kind = wasDead ? HitKind::AlreadyDead : zone.kind;
    const bool isHeadshot = kind == HitKind::Head;
    Feedback().PlayAudio(isHeadshot ? AudioPlayType::WeaponHitHead : AudioPlayType::WeaponHitBody);
    if (engine::Rigidbody2D* trunk = owner.Body(0)) {
        Feedback().CreateHpChange(trunk->GetTransform().Position(), damage, isHeadshot, false);
    }
    if (isPlayer) {
        if (isHeadshot) {
            Feedback().ShowHeadShot();
        }
        // A further killing hit on a corpse is no new kill, so it pays and counts nothing.
        RewardPlayerStrike(owner, isKilled && !wasDead, isHeadshot, static_cast<int>(kind), 1);
    } else if (owner.IsPlayer) {
        if (!isKilled) {
            Feedback().PlayAudio(AudioPlayType::PlayerBeHitNoDead);
        }
        Feedback().AddStat(WeaponFeedback::Stat::PlayerBeHitCount);
    }
    return isKilled;
}

void WeaponBase::RewardPlayerStrike(RoleBase& owner, bool newKill, bool headshot, int hitKind, int goldRate) {
    if (newKill) {
        DataManager::Instance().HitDeadAddGold(hitKind, goldRate);
    }
    // Done for each strike on a boss, not just the killing one.
    if (owner.IsBoss) {
        WeaponManager::Instance().AddBossHitWeapon(&GetGameObject());
    }
    if (newKill) {
        if (headshot) {
            DataManager::Instance().AddEnemyCountEnemyCountHeatshot();
        } else {
            DataManager::Instance().AddEnemyCountDefeat();
        }
    }
}
