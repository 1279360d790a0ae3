/*
 * Moves the rider between its two ends and ties its shots to the stop at the left one. Update
 * rides until ArriveLeft starts WaitAtTurn, which shoots and then calls RideOn; ArriveRight turns
 * the rider round without a stop. Once HorseHit reports the horse dead, Update no longer moves the
 * rider and the archer's repeating cycle takes over. The flags _isArriveStop and _isHorseDead
 * decide which of these paths a hit's end goes on with.
 */
#include "game/roles/BowRiderControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/roles/RoleBase.h"
#include "game/services/AdjustScreenControl.h"

namespace {

constexpr float MinRideSeconds = 2;
constexpr float MaxRideSeconds = 4;

} // namespace

// The archer's own Start is not called, so no timed first shot is scheduled; the ride brings the
// shots. The ride time is drawn once and serves for each trip.
void BowRiderControl::Start() {
    _zeroAngle = 0;
    ResetPose();
    ReadHitRate();
    _startPosX = GetTransform().LocalPosition().x;
    _isMoveLeft = true;
    _totalTime = engine::Random::Shared().Range(MinRideSeconds, MaxRideSeconds);
}

void BowRiderControl::Update() {
    const RoleBase* role = Role();
    if (!HasTarget() || _isStopMove || _isArriveStop || _isHorseDead || role == nullptr || role->IsDead ||
        IsPlaySuccessAction() || IsStunned() || engine::Clock().Time() < _hitStopUntil) {
        return;
    }
    // The same pace whichever way it rides, so that a ride stopped on the way goes on from where it is.
    const float end = _isMoveLeft ? _finalPosX : _startPosX;
    // A run from 282 to -218 in 2.5 s makes 200 units a second, or 4 in a frame of 0.02 s.
    const float step = std::fabs(_startPosX - _finalPosX) / _totalTime * engine::Clock().DeltaTime();
    engine::Vec3 pos = GetTransform().LocalPosition();
    // The last step lands exactly on the end, which the equality test below depends on.
    pos.x = std::fabs(end - pos.x) <= step ? end : pos.x + std::copysign(step, end - pos.x);
    GetTransform().SetLocalPosition(pos);
    if (pos.x == end) {
        _isMoveLeft ? ArriveLeft() : ArriveRight();
    }
}

void BowRiderControl::ArriveLeft() {
    TurnHorse(true);
    // Keeps Update from moving the rider until RideOn clears it.
    _isArriveStop = true;
    if (engine::Animator* anim = Anim()) {
        anim->SetInteger("move", 1);
    }
    StartRoutine(WaitAtTurn());
}

// The two waits add up to the full 1 s. A hit stops this routine while _isArriveStop is still set,
// and HitAnimEnd knows by that flag that it has to call RideOn itself.
engine::Routine BowRiderControl::WaitAtTurn() {
    co_await engine::WaitForSeconds{ShotDelaySeconds};
    FindAngleAndPower();
    co_await engine::WaitForSeconds{TurnWaitSeconds - ShotDelaySeconds};
    RideOn();
}

void BowRiderControl::RideOn() {
    if (!CanResume() || _isHorseDead) {
        return;
    }
    if (engine::Animator* anim = Anim()) {
        anim->SetInteger("move", 2);
    }
    _isArriveStop = false;
    _isMoveLeft = false;
}

void BowRiderControl::ArriveRight() {
    TurnHorse(false);
    if (engine::Animator* anim = Anim()) {
        anim->SetInteger("move", 0);
    }
    _isMoveLeft = true;
}

void BowRiderControl::TurnHorse(bool isTurned) {
    if (!HorseTrans) {
        return;
    }
    engine::Transform& horse = HorseTrans->GetTransform();
    const engine::Vec3 scale = horse.LocalScale();
    // The sign is put on the absolute scale, so turning twice the same way does not flip the horse
    // back.
    horse.SetLocalScale({std::fabs(scale.x) * (isTurned ? -1.0f : 1.0f), scale.y, scale.z});
    horse.SetLocalPosition({isTurned ? TurnedHorseX : 0, 0, 0});
}

EnemyAimSolver::Range BowRiderControl::AngleRange(bool /*isHit*/) {
    const RoleBase* role = Role();
    return {role->MinEulerAngle, role->MaxEulerAngle};
}

void BowRiderControl::LaunchWeapon() {
    // On foot the archer's version also schedules the next shot, which Loose alone does not.
    if (_isHorseDead) {
        ArcherControl::LaunchWeapon();
        return;
    }
    // Mounted, one arrow per stop at the turn.
    Loose();
}

void BowRiderControl::HorseHit(bool isHorseDead) {
    const RoleBase* role = Role();
    if (role == nullptr || role->IsDead || _isHorseDead) {
        return;
    }
    if (!isHorseDead) {
        // Only the ride pauses, through the clock test in Update; a wait at the turn runs on.
        _hitStopUntil = engine::Clock().Time() + HorseHitPause;
        return;
    }
    _isHorseDead = true;
    _isArriveStop = false;
    if (engine::Animator* anim = Anim()) {
        anim->SetInteger("rider", 1);
    }
    // On foot the rider no longer moves, so one still beyond the right edge is brought inside:
    // with a width of 1280 the limit is 580, and a rider at 620 is set there.
    const float rightEdge = AdjustScreenControl::TrueWidth() * 0.5f - DismountedEdgeOffset;
    engine::Vec3 pos = GetTransform().LocalPosition();
    if (pos.x > rightEdge) {
        pos.x = rightEdge;
        GetTransform().SetLocalPosition(pos);
    }
    // Starting the archer's cycle also stops a wait at the turn that is still running. If the
    // rider cannot resume yet, HitAnimEnd makes the start later.
    if (CanResume()) {
        StartShooting();
    }
}

// A hit during the ride itself needs no action here, as Update moves on once its own checks pass.
void BowRiderControl::HitAnimEnd() {
    if (!CanResume()) {
        return;
    }
    if (_isHorseDead) {
        StartShooting();
    } else if (_isArriveStop) {
        // The wait at the turn was cut short by the hit.
        RideOn();
    }
}

void BowRiderControl::RoleDeadAction() {
    if (HorseTrans) {
        engine::Destroy(HorseTrans.Get(), HorseDestroyDelay);
    }
    ArcherControl::RoleDeadAction();
}

void BowRiderControl::GameFailAction() {
    // Nothing in this class clears the flag again, so the ride is over for good.
    _isStopMove = true;
    ArcherControl::GameFailAction();
}
