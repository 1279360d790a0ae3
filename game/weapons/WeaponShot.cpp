#include "game/weapons/WeaponShot.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DailyTaskManager.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/WeaponFeedback.h"

using engine::Collider2D;
using engine::HapticStrength;
using engine::Vec2;

void WeaponShot::Awake() {
    _body = GetGameObject().GetComponent<engine::Rigidbody2D>();
    _collider = GetGameObject().GetComponent<Collider2D>();
    if (_body) {
        _defaultGravityScale = _body->GravityScale();
    }
    ShowChildren(false);
}

engine::Rigidbody2D* WeaponShot::Body() const {
    return _body.Get();
}

void WeaponShot::Init(Vec2 direction, float force, bool isPlayer, RoleBase* role) {
    _isPlayer = isPlayer;
    SetRole(role);
    if (_body) {
        _launch.Launch(*_body, direction, force, _defaultGravityScale);
    }
}

void WeaponShot::Start() {
    StartRoutine(ShowLook());
}

engine::Routine WeaponShot::ShowLook() {
    co_await engine::WaitForSeconds{ShowLookDelay};
    ShowChildren(true);
    ShowTrail(false);
    co_await engine::WaitForSeconds{ShowTrailDelay};
    ShowTrail(!_isAttack);
}

RoleBase* WeaponShot::OwnerToHit(Collider2D& other, Vec2 v, bool& isGround) {
    isGround = false;
    if (other.CompareTag(Tags::Apple)) {
        HitApple(other, GetTransform().Position());
        return nullptr;
    }
    if (TryClash(other, v) || other.CompareTag(Tags::FlickerArea)) {
        return nullptr;
    }
    if (other.CompareTag(Tags::ProtectiveCover)) {
        Feedback().Vibrate(HapticStrength::Medium);
        return nullptr;
    }
    RoleBase* owner = other.GetGameObject().GetComponentInParent<RoleBase>();
    if (owner == nullptr) {
        // The battlefield's own ground: a shot lands there rather than sinking through the earth.
        isGround = other.CompareTag(Tags::Floor);
        return nullptr;
    }
    if (owner == Role() || (Feedback().IsLevelWon() && owner->IsPlayer)) {
        return nullptr;
    }
    return owner;
}

bool WeaponShot::TryClash(Collider2D& other, Vec2 v) {
    engine::GameObject* weapon = &other.GetGameObject();
    const bool isMet =
        std::any_of(_metWeapons.begin(), _metWeapons.end(),
                    [weapon](const engine::Ref<engine::GameObject>& met) { return met == weapon; });
    if (!other.CompareTag(Tags::Weapon) || _isPlayer || isMet) {
        return false;
    }
    _body->SetVelocity(-v);
    SetRole(nullptr);
    _metWeapons.emplace_back(weapon);
    Feedback().CreateHitSpark(GetTransform().Position());
    DailyTaskManager::Instance().ChangeTaskStats(DailyTaskTypeEnum::HitWeapon, -1);
    Feedback().Vibrate(HapticStrength::Heavy);
    return true;
}

void WeaponShot::ShowTrail(bool visible) {
    if (TrailObj) {
        TrailObj->SetActive(visible);
    }
}

void WeaponShot::ShowChildren(bool visible) {
    engine::GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        self.GetChild(i)->SetActive(visible);
    }
}

void WeaponShot::SetColliderEnabled(bool enabled) {
    if (_collider) {
        _collider->SetEnabled(enabled);
    }
}
