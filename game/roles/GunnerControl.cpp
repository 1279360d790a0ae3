#include "game/roles/GunnerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/data/DataManager.h"
#include "game/roles/GunnerRole.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The unsigned angle from straight up to direction, in [0, 180]; 0 for a zero or non-finite direction.
float AngleFromUp(Vec2 direction) {
    const float length = direction.Length();
    if (!(length > 0) || !std::isfinite(length)) {
        return 0;
    }
    const float cosine = std::clamp(direction.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

Vec2 Rotated(Vec2 v, float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool IsInsideBand(float angle) {
    return angle > GunnerControl::BandLow && angle < GunnerControl::BandHigh;
}

} // namespace

GunnerRole* GunnerControl::Role() const {
    return _role.Get();
}

void GunnerControl::Start() {
    _role = GetGameObject().GetComponent<GunnerRole>();
    FindBand();
    if (AimLine) {
        AimLine->SetPositionCount(2);
        const Vec3 muzzle(Muzzle());
        AimLine->SetPosition(0, muzzle);
        AimLine->SetPosition(1, muzzle);
    }
    ShowAimLine(false);
    Invoke("DelayStart", StartDelay, [this] { DelayStart(); });
}

// The band is measured from where the muzzle will be when the gun points at the player, so that it holds
// for the shots and not for the pose the gunner arrived in.
void GunnerControl::FindBand() {
    if (Target() == nullptr || Role() == nullptr) {
        return;
    }
    const Vec2 target = Target()->GetTransform().Position().XY();
    const float towardsNow = AngleFromUp(target - Muzzle());
    const Vec2 origin = MuzzleAt(towardsNow);
    _hitAngle = AngleFromUp(target - origin);
    _hitMaxAngle = FindEdge(1, origin);
    _hitMinAngle = FindEdge(-1, origin);
    engine::Log::Debug("计算角度：{}，最大：{}，最小：{}", _hitAngle, _hitMaxAngle, _hitMinAngle);
}

float GunnerControl::FindEdge(float step, Vec2 origin) const {
    const std::uint32_t player = engine::Layers::GetMask({"Player"});
    float angle = _hitAngle;
    while (IsInsideBand(angle)) {
        angle += step;
        const Vec2 direction = GunnerRole::AimDirection(angle);
        if (!engine::Physics2D::CircleCast(origin, CastRadius, direction, CastDistance, player)) {
            break;
        }
    }
    return angle;
}

void GunnerControl::DelayStart() {
    if (!CanResume() || Target() == nullptr) {
        return;
    }
    _hitRate = DataManager::Instance().GetHitRate(EnemyType::Archer);
    if (!_isStartShoot) {
        StartShooting();
    }
}

void GunnerControl::StartShooting() {
    ShowAimLine(false);
    _isStartShoot = true;
    StartRoutine(Shooting());
}

engine::Routine GunnerControl::Shooting() {
    const GunnerRole* role = Role();
    const bool hurried = role != nullptr && role->IsBelowHalfHp();
    co_await engine::WaitForSeconds{hurried ? CycleWaitBelowHalfHp : CycleWait};
    if (Role() == nullptr || Role()->IsDead || Target() == nullptr) {
        co_return;
    }
    Decide();
    co_await Rotate();
    co_await engine::WaitForSeconds{HoldBeforeShot};
    if (!Role()->IsDead) {
        Launch();
    }
}

void GunnerControl::Decide() {
    if (_isHit) {
        _isHit = false;
    } else {
        const int roll = engine::Random::Shared().Range(0, 100);
        _isHit = _hitRate > static_cast<float>(roll);
    }
    _power = IsSpeedDown() ? SlowedPower : Power;
}

// Coming from above the player's feet (the rest pose points up) the sweep stops on the lower side of the
// band, otherwise on the upper side. A hit stops within the band near the feet; a miss stops beyond the
// band's edge on that side, clear of every part of the player (every angle inside the band touches the
// player, so a miss inside it would hit all the same).
float GunnerControl::ChooseSweepTarget(float current) const {
    engine::Random& random = engine::Random::Shared();
    if (current < _hitAngle) {
        auto towardsMax = [this](float k) { return _hitAngle + k * (_hitMaxAngle - _hitAngle); };
        return _isHit ? random.Range(_hitAngle, towardsMax(0.3f))
                      : random.Range(towardsMax(1.3f), towardsMax(1.6f));
    }
    auto fromMin = [this](float k) { return _hitMinAngle + k * (_hitAngle - _hitMinAngle); };
    return _isHit ? random.Range(fromMin(0.7f), _hitAngle) : random.Range(fromMin(-0.5f), fromMin(-0.2f));
}

engine::Routine GunnerControl::Rotate() {
    GunnerRole* role = Role();
    if (engine::Animator* anim = role->Anim()) {
        anim->SetEnabled(false);
    }
    ShowAimLine(true);
    float angle = role->UpperBodyAngle();
    const float speed = IsSpeedDown() ? SlowedSweepSpeed : SweepSpeed;
    _sweepTarget = ChooseSweepTarget(angle);
    const bool rising = angle < _hitAngle;
    // Each frame's turn stops at the target, so the sweep ends exactly there.
    while (rising ? angle < _sweepTarget : angle > _sweepTarget) {
        const float turn = speed * engine::Clock().DeltaTime();
        angle = rising ? std::min(angle + turn, _sweepTarget) : std::max(angle - turn, _sweepTarget);
        role->SetUpperBodyAngle(angle);
        co_await engine::NextFrame{};
    }
}

void GunnerControl::Launch() {
    GunnerRole* role = Role();
    if (!IsSheltered()) {
        role->OffsetWeaponTrans(0);
        role->Attack(false, _power);
    }
    DataManager::Instance().AttackHitRateAdd(EnemyType::Archer, _hitRate);
    if (CanResume()) {
        StartShooting();
    }
}

bool GunnerControl::IsSheltered() const {
    if (Role() == nullptr || Target() == nullptr) {
        return false;
    }
    const Vec2 muzzle = Muzzle();
    const auto hit =
        FirstForeignHit(muzzle, Role()->UpperBodyAngle(), engine::Layers::GetMask({"Enemy", "Default"}));
    // Only what stands before the player shelters it: the ground beyond is no cover.
    const float reach = Vec2::Distance(muzzle, Target()->GetTransform().Position().XY());
    return hit.has_value() && hit->distance < reach;
}

void GunnerControl::LateUpdate() {
    if (!IsAimLineShown() || Role() == nullptr) {
        return;
    }
    const Vec2 muzzle = Muzzle();
    const float angle = Role()->UpperBodyAngle();
    const auto hit = FirstForeignHit(muzzle, angle,
                                     engine::Layers::GetMask({"Enemy", "Player", "Default", "PlayerFloor"}));
    const Vec2 end = hit ? hit->point : muzzle + GunnerRole::AimDirection(angle) * CastDistance;
    AimLine->SetPosition(0, Vec3(muzzle));
    AimLine->SetPosition(1, Vec3(end));
}

std::optional<engine::RaycastHit2D> GunnerControl::FirstForeignHit(Vec2 origin, float angle,
                                                                   std::uint32_t layerMask) const {
    const Vec2 direction = GunnerRole::AimDirection(angle);
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::CircleCastAll(origin, CastRadius, direction, CastDistance, layerMask)) {
        if (!IsOwnCollider(*hit.collider)) {
            return hit;
        }
    }
    return std::nullopt;
}

bool GunnerControl::IsOwnCollider(const engine::Collider2D& collider) const {
    return collider.GetGameObject().GetComponentInParent<GunnerControl>() == this;
}

void GunnerControl::HitAction() {
    RoleControlBase::HitAction();
    StopAllRoutines();
    CollapseLaser();
    // A hit before the first cycle leaves its start to DelayStart, which reads the hit rate first.
    if (_isStartShoot && CanResume()) {
        StartShooting();
    }
}

void GunnerControl::RoleDeadAction() {
    ShowAimLine(false);
    RoleControlBase::RoleDeadAction();
}

void GunnerControl::GameFailAction() {
    ShowAimLine(false);
    if (GunnerRole* role = Role()) {
        role->SetUpperBodyAngle(0);
    }
    RoleControlBase::GameFailAction();
}

bool GunnerControl::IsAimLineShown() const {
    return AimLine && AimLine->Enabled();
}

void GunnerControl::ShowAimLine(bool shown) {
    if (AimLine) {
        AimLine->SetEnabled(shown);
    }
}

void GunnerControl::CollapseLaser() {
    if (AimLine) {
        AimLine->SetPosition(1, Vec3(Muzzle()));
    }
}

Vec2 GunnerControl::Muzzle() const {
    return AimLine ? AimLine->GetTransform().Position().XY() : GetTransform().Position().XY();
}

Vec2 GunnerControl::MuzzleAt(float angle) const {
    const GunnerRole* role = Role();
    if (role == nullptr || !role->UpperTrans) {
        return Muzzle();
    }
    const Vec2 pivot = role->UpperTrans->GetTransform().Position().XY();
    return pivot + Rotated(Muzzle() - pivot, angle - role->UpperBodyAngle());
}
