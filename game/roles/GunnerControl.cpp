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
#include "game/roles/Tags.h"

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

constexpr int MuzzleRounds = 4;

// The battlefield's own ground, which belongs to no character.
bool IsBattlefieldGround(const engine::Collider2D& collider) {
    return collider.CompareTag(Tags::Floor) &&
           collider.GetGameObject().GetComponentInParent<RoleBase>() == nullptr;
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
// for the shots and not for the pose the gunner arrived in. The muzzle swings with the aim, so the angle is
// found again from each better guess of the muzzle; a few rounds settle it.
void GunnerControl::FindBand() {
    if (Target() == nullptr || Role() == nullptr) {
        return;
    }
    const Vec2 target = Target()->GetTransform().Position().XY();
    Vec2 origin = Muzzle();
    _hitAngle = AngleFromUp(target - origin);
    for (int round = 0; round < MuzzleRounds; ++round) {
        origin = MuzzleAt(_hitAngle);
        _hitAngle = AngleFromUp(target - origin);
    }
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

// Coming from above the player's feet (the rest pose points up) a hit stops in the band just past the feet,
// otherwise just above them. A miss stops beyond an edge of the band, clear of the player (every angle
// inside the band touches the player, so a miss inside it would hit all the same): past the lower edge when
// coming from above, past the upper one otherwise, unless that edge is only the end of the search (the
// player reaches past it), in which case the other.
float GunnerControl::ChooseSweepTarget(float current) const {
    engine::Random& random = engine::Random::Shared();
    auto towardsMax = [this](float k) { return _hitAngle + k * (_hitMaxAngle - _hitAngle); };
    auto fromMin = [this](float k) { return _hitMinAngle + k * (_hitAngle - _hitMinAngle); };
    const bool fromAbove = current < _hitAngle;
    if (_isHit) {
        return fromAbove ? random.Range(_hitAngle, towardsMax(0.3f)) : random.Range(fromMin(0.7f), _hitAngle);
    }
    bool belowFeet = fromAbove;
    if (belowFeet && _hitMaxAngle >= BandHigh) {
        belowFeet = false;
    } else if (!belowFeet && _hitMinAngle <= BandLow) {
        belowFeet = true;
    }
    return belowFeet ? random.Range(towardsMax(1.3f), towardsMax(1.6f))
                     : random.Range(fromMin(-0.5f), fromMin(-0.2f));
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
    const bool rising = angle < _sweepTarget;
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
    const auto hit = FirstForeignHit(muzzle, Role()->UpperBodyAngle(),
                                     engine::Layers::GetMask({"Enemy", "Default"}), IsBattlefieldGround);
    // Only what stands before the player shelters it, and the earth the player stands on is no cover: a
    // shot at the feet ends in it, one past the player meets it beyond.
    const float reach = Vec2::Distance(muzzle, Target()->GetTransform().Position().XY());
    return hit.has_value() && hit->distance < reach;
}

void GunnerControl::LateUpdate() {
    if (!IsAimLineShown() || Role() == nullptr) {
        return;
    }
    const Vec2 muzzle = Muzzle();
    const float angle = Role()->UpperBodyAngle();
    const auto hit =
        FirstForeignHit(muzzle, angle, engine::Layers::GetMask({"Enemy", "Player", "Default", "PlayerFloor"}),
                        [](const engine::Collider2D&) { return false; });
    const Vec2 end = hit ? hit->point : muzzle + GunnerRole::AimDirection(angle) * CastDistance;
    AimLine->SetPosition(0, Vec3(muzzle));
    AimLine->SetPosition(1, Vec3(end));
}

std::optional<engine::RaycastHit2D>
GunnerControl::FirstForeignHit(Vec2 origin, float angle, std::uint32_t layerMask,
                               const std::function<bool(const engine::Collider2D&)>& passes) const {
    const Vec2 direction = GunnerRole::AimDirection(angle);
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::CircleCastAll(origin, CastRadius, direction, CastDistance, layerMask)) {
        if (!IsOwnCollider(*hit.collider) && !passes(*hit.collider)) {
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
