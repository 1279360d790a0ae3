#include "game/weapons/WeaponGunBullet.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/Ballistics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DailyTaskManager.h"
#include "game/data/DataManager.h"
#include "game/roles/HitFlash.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/EquipmentBase.h"
#include "game/weapons/WeaponFeedback.h"
#include "game/weapons/WeaponManager.h"

using engine::Collider2D;
using engine::HapticStrength;
using engine::Vec2;

namespace {

// What the contacts tell the rest of the game.
} // namespace

void WeaponGunBullet::Awake() {
    _body = GetGameObject().GetComponent<engine::Rigidbody2D>();
    _collider = GetGameObject().GetComponent<Collider2D>();
    SetDamage(BulletDamage);
    if (_body) {
        _defaultGravityScale = _body->GravityScale();
    }
    _pathStart = GetTransform().Position().XY();
    _contactPosition = GetTransform().Position();
}

engine::Rigidbody2D* WeaponGunBullet::Body() const {
    return _body.Get();
}

void WeaponGunBullet::Init(float force, bool isPlayer, RoleBase* role) {
    _isPlayer = isPlayer;
    SetRole(role);
    _pathStart = GetTransform().Position().XY();
    const float angle = GetTransform().LocalEulerZ() * engine::Mathf::Deg2Rad;
    if (_body) {
        _launch.Launch(*_body, {-std::cos(angle), -std::sin(angle)}, force, _defaultGravityScale);
    }
}

void WeaponGunBullet::OnTriggerEnter(Collider2D& other) {
    if (!_isAttack) {
        _pending.emplace_back(&other);
    }
}

// Every physics step of the frame has run and delivered its contacts by now.
void WeaponGunBullet::Update() {
    if (!_body) {
        return;
    }
    TakeContacts();
    if (_isAttack) {
        return;
    }
    if (IsOutOfField()) {
        DestroySelf();
        return;
    }
    if (!DestroyIfFallenOutOfField()) {
        _pathStart = GetTransform().Position().XY();
    }
}

bool WeaponGunBullet::IsOutOfField() const {
    return std::fabs(GetTransform().Position().x) > OutOfFieldX;
}

void WeaponGunBullet::TakeContacts() {
    if (_pending.empty()) {
        return;
    }
    const std::vector<Meeting> meetings = AlongPath(_pending);
    _pending.clear();
    const Vec2 direction = PathDirection();
    for (const Meeting& meeting : meetings) {
        if (_isAttack) {
            return;
        }
        if (!meeting.collider) {
            continue;
        }
        const Vec2 met = _pathStart + direction * meeting.distance;
        _contactPosition = {met.x, met.y, GetTransform().Position().z};
        // A bullet sent back never reached what lay further along its way.
        if (Contact(*meeting.collider.Get())) {
            return;
        }
    }
}

Vec2 WeaponGunBullet::PathDirection() const {
    const Vec2 path = GetTransform().Position().XY() - _pathStart;
    return path.SqrLength() > 0 ? path.Normalized() : _body->Velocity().Normalized();
}

// Each collider is placed where the bullet's path since the last frame meets it, by the physics layer's ray
// along the path (triggers included, nearest first); one the ray missed (brushed by the bullet's width)
// where its own position falls along the path.
std::vector<WeaponGunBullet::Meeting>
WeaponGunBullet::AlongPath(const std::vector<engine::Ref<Collider2D>>& met) const {
    const Vec2 direction = PathDirection();
    std::unordered_map<const Collider2D*, float> hitDistance;
    if (direction.SqrLength() > 0) {
        // The nose runs up to a step ahead of the centre.
        const float reach = Vec2::Distance(GetTransform().Position().XY(), _pathStart) +
                            _body->Velocity().Length() * engine::Ballistics::StepSeconds;
        for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(_pathStart, direction, reach)) {
            hitDistance.emplace(hit.collider, hit.distance);
        }
    }
    std::vector<Meeting> meetings;
    for (const engine::Ref<Collider2D>& collider : met) {
        if (!collider) {
            continue;
        }
        auto found = hitDistance.find(collider.Get());
        const float distance =
            found != hitDistance.end()
                ? found->second
                : Vec2::Dot(collider->GetTransform().Position().XY() - _pathStart, direction);
        meetings.push_back({collider, std::max(distance, 0.0f)});
    }
    std::stable_sort(meetings.begin(), meetings.end(),
                     [](const Meeting& a, const Meeting& b) { return a.distance < b.distance; });
    return meetings;
}

// ---- the rules, in their order ----

bool WeaponGunBullet::Contact(Collider2D& other) {
    if (other.CompareTag(Tags::Apple)) {
        HitApple(other, _contactPosition);
        return false;
    }
    if (TryClash(other)) {
        return true;
    }
    if (other.CompareTag(Tags::FlickerArea)) {
        return false;
    }
    if (other.CompareTag(Tags::ProtectiveCover)) {
        Feedback().Vibrate(HapticStrength::Medium);
        return false;
    }
    RoleBase* owner = other.GetGameObject().GetComponentInParent<RoleBase>();
    // The battlefield's own ground belongs to no one; a bullet ends there as on a floor piece instead of
    // flying on under the earth.
    if (owner == nullptr && other.CompareTag(Tags::Floor)) {
        _isAttack = true;
        HitFloor();
        return false;
    }
    if (IsIgnoredOwner(owner)) {
        return false;
    }
    // Set before anything else happens: one bullet, one hit.
    _isAttack = true;
    HitOwned(other, *owner);
    return false;
}

bool WeaponGunBullet::TryClash(Collider2D& other) {
    engine::GameObject* weapon = &other.GetGameObject();
    if (!other.CompareTag(Tags::Weapon) || _isPlayer || Contains(_metWeapons, weapon)) {
        return false;
    }
    // Sent back, and no longer anyone's: it can now hit the enemy who fired it.
    _body->SetVelocity(-_body->Velocity());
    SetRole(nullptr);
    _metWeapons.emplace_back(weapon);
    Feedback().CreateHitSpark(_contactPosition);
    DailyTaskManager::Instance().ChangeTaskStats(DailyTaskTypeEnum::HitWeapon, -1);
    Feedback().Vibrate(HapticStrength::Heavy);
    return true;
}

bool WeaponGunBullet::IsIgnoredOwner(const RoleBase* owner) const {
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
        DestroySelf();
    }
}

void WeaponGunBullet::HitBodyPart(Collider2D& other, RoleBase& owner) {
    const Vec2 v = _body->Velocity();
    const HitZone zone = HitZone::Of(other.GetGameObject().Name(), owner.HurtRatio);
    const int damage = HitZone::ScaledDamage(Damage(), zone.ratio);
    const bool killed = owner.Hit(damage, {.isPlayHitAction = true, .isShake = true});
    HitFlash::Flash(other.GetGameObject());
    WeaponManager& weapons = WeaponManager::Instance();
    if (zone.kind == HitZone::Kind::Head) {
        weapons.CreateBloodHead(other.GetGameObject(), _contactPosition, GetTransform().EulerZ());
    }
    weapons.CreateBlood(_contactPosition, -v);
    const bool wasDead = owner.IsDead;
    const HitZone::Kind kind = wasDead ? HitZone::Kind::AlreadyDead : zone.kind;
    const bool headshot = kind == HitZone::Kind::Head;
    Feedback().PlayAudio(headshot ? AudioPlayType::WeaponHitHead : AudioPlayType::WeaponHitBody);
    if (engine::Rigidbody2D* trunk = owner.Body(0)) {
        Feedback().CreateHpChange(trunk->GetTransform().Position(), damage, headshot, false);
    }
    if (_isPlayer) {
        RewardPlayerHit(owner, killed, headshot, kind, wasDead);
    } else if (owner.IsPlayer) {
        if (!killed) {
            Feedback().PlayAudio(AudioPlayType::PlayerBeHitNoDead);
        }
        Feedback().AddStat(WeaponFeedback::Stat::PlayerBeHitCount);
    }
    Feedback().Vibrate(HapticStrength::Medium);
    if (killed) {
        Kill(other, owner, zone);
    }
    DestroySelf();
}

void WeaponGunBullet::RewardPlayerHit(RoleBase& owner, bool killed, bool headshot, HitZone::Kind kind,
                                      bool wasDead) {
    if (headshot) {
        Feedback().ShowHeadShot();
    }
    RewardPlayerStrike(owner, killed && !wasDead, headshot, static_cast<int>(kind), 1);
}

void WeaponGunBullet::Kill(Collider2D& other, RoleBase& owner, const HitZone& zone) {
    if (!owner.IsDead) {
        owner.SetStatus(true);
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
    const Vec2 v = _body->Velocity();
    if (TrailObj) {
        TrailObj->SetActive(false);
    }
    if (_collider) {
        _collider->SetEnabled(false);
    }
    GetTransform().SetPosition(_contactPosition);
    _body->SetGravityScale(HelmetDropGravity);
    _body->SetVelocity({});
    _body->AddForce(-v * HelmetBounceFactor);
    if (EquipmentBase* helmet = other.GetGameObject().GetComponentInParent<EquipmentBase>()) {
        helmet->HitFly(v);
    }
    Feedback().CreateHitSpark(_contactPosition);
    Feedback().Vibrate(HapticStrength::Heavy);
}

void WeaponGunBullet::HitShield(Collider2D& other, RoleBase& owner) {
    if (EquipmentBase* shield = other.GetGameObject().GetComponentInParent<EquipmentBase>()) {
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
    _isAttack = true;
    _body->SetSimulated(false);
    engine::Destroy(&GetGameObject());
}
