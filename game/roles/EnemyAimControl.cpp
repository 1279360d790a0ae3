/*
 * Aims a shot by trying poses on the real body. Aim draws an angle, applies it to the rig and
 * reads the held projectile's world direction back to test it, so draw, pose and test must keep
 * that order. The force is then solved from the pose settled on, and the Rotate routine plays the
 * turn from the previous angle, holds and launches. The subclass supplies the range, the low-shot
 * test and the launch through virtual calls.
 */
#include "game/roles/EnemyAimControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Ballistics.h"
#include "game/data/DataManager.h"
#include "game/roles/ProjectileLauncher.h"
#include "game/roles/RoleBase.h"

using engine::Vec2;

namespace {

float DegreesOf(Vec2 direction) {
    return engine::Mathf::NormalizeAngle(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg);
}

} // namespace

bool EnemyAimControl::FindAngleAndPower() {
    // With a rate of 30 a roll of 29 is a hit and a roll of 30 a miss; a rate of 0 cannot hit.
    return Aim(static_cast<float>(engine::Random::Shared().Range(0, 100)) < _hitRate);
}

bool EnemyAimControl::Aim(bool isHit) {
    RoleBase* role = Role();
    // A refused shot leaves here before BeginAim, with angle and force untouched. The direction
    // and slope measured below rely on the held projectile and the target being present.
    if (role == nullptr || role->IsDead || !HasTarget() || HeldProjectile() == nullptr) {
        return false;
    }
    BeginAim();
    const EnemyAimSolver::Range range = AngleRange(isHit);
    ApplyAngle(DrawAngle(range));
    bool isSolved = true;
    // The counter covers rejected poses, the first draw included, so the search ends at the
    // eleventh rejection, after ten redraws.
    for (int tests = 1; IsBelowLine(EnemyAimSolver::Dip(FlightDirection()), Slope()); ++tests) {
        if (tests == EnemyAimSolver::MaxLowShotTests) {
            isSolved = GiveUpLowShots(range);
            engine::Log::Info("{}", EnemyAimSolver::LowShotLog);
            break;
        }
        ApplyAngle(DrawAngle(range));
    }
    _solvedFlightDirection = FlightDirection();
    _power = isSolved ? SolvedPower(isHit) : EnemyAimSolver::FallbackPower;
    // Halved last, so the slowdown also applies to the fallback force: 100000 becomes 50000.
    if (_isSpeedDown) {
        _power /= 2;
    }
    _startTime = engine::Clock().Time();
    StartRoutine(Rotate());
    return true;
}

float EnemyAimControl::SolvedPower(bool isHit) const {
    const engine::Vec3 from = HeldProjectile()->GetTransform().Position();
    const RoleBase* role = Role();
    const float gravity =
        engine::Ballistics::WorldGravity().y * ProjectileLauncher::Current().GravityScale(role->Projectile);
    float power = EnemyAimSolver::SolvePower(EnemyAimSolver::Dip(FlightDirection()), from.XY(),
                                             Target()->GetTransform().Position().XY(), gravity);
    if (!isHit) {
        const float factor =
            engine::Random::Shared().Range(EnemyAimSolver::MissFactorMin, EnemyAimSolver::MissFactorMax);
        power = EnemyAimSolver::MissPower(power, factor, role->IsBelowHalfHp());
    }
    // This comes last because a flight without a solution yields NaN, which passes through the
    // miss scaling unchanged.
    return EnemyAimSolver::Finite(power);
}

engine::Routine EnemyAimControl::Rotate() {
    while (true) {
        // Elapsed time, not a frame count, drives the turn: 0.15 s in, k is 0.5 and a turn from 10
        // to 30 stands at 20.
        const float k =
            engine::Mathf::Clamp01(static_cast<float>((engine::Clock().Time() - _startTime) / TurnSeconds));
        // The last frame applies the solved angle itself, not a sum that rounds near it.
        Role()->SetUpperBodyAngle(k < 1 ? engine::Mathf::Lerp(_previousAngle, _angle, k) : _angle);
        TurnFrame(k);
        if (k >= 1) {
            break;
        }
        co_await engine::NextFrame{};
    }
    _previousAngle = _angle;
    co_await engine::WaitForSeconds{HoldSeconds};
    // Checked again because the body may have died during the turn or the hold.
    if (!Role()->IsDead) {
        LaunchWeapon();
    }
}

void EnemyAimControl::ApplyAngle(float angle) {
    _angle = angle;
    Role()->SetUpperBodyAngle(angle);
}

float EnemyAimControl::DrawAngle(const EnemyAimSolver::Range& range) const {
    return engine::Random::Shared().Range(range.min, range.max);
}

float EnemyAimControl::WaitUnit() const {
    const RoleBase* role = Role();
    return role != nullptr && role->IsBelowHalfHp() ? 0.5f : 1.0f;
}

void EnemyAimControl::ReadHitRate() {
    _hitRate = DataManager::Instance().GetHitRate(Role()->EnemyType);
}

void EnemyAimControl::RaiseHitRate() {
    DataManager::Instance().AttackHitRateAdd(Role()->EnemyType, _hitRate);
}

float EnemyAimControl::FlightDirection() const {
    const engine::GameObject* held = HeldProjectile();
    // Read through the world matrix, so the rotation or mirroring of a parent counts as well.
    const Vec2 drawnX = held->GetTransform().LocalToWorld().ApplyVector({1, 0});
    return DegreesOf(LaunchesBackward() ? -drawnX : drawnX);
}

float EnemyAimControl::Slope() const {
    const engine::Vec3 from = HeldProjectile()->GetTransform().Position();
    const engine::Vec3 to = Target()->GetTransform().Position();
    return (from.y - to.y) / (from.x - to.x);
}

engine::GameObject* EnemyAimControl::HeldProjectile() const {
    const RoleBase* role = Role();
    return role != nullptr ? role->WeaponTrans.Get() : nullptr;
}

RoleBase* EnemyAimControl::Role() const {
    return GetGameObject().GetComponent<RoleBase>();
}

engine::Animator* EnemyAimControl::Anim() const {
    return GetGameObject().GetComponent<engine::Animator>();
}
