/*
 * Runs the throw cycle: a wait, the aim, the throw and a timed restart. PrepareToShoot has to come
 * before the first StartShooting, because it measures the zero angle that AngleRange works from.
 * Shooting waits and calls FindAngleAndPower, and LaunchWeapon throws and schedules the next
 * round. A hit during the cycle begins the wait anew.
 */
#include "game/roles/CasterControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/roles/EnemyAimContext.h"
#include "game/roles/RoleBase.h"

void CasterControl::Start() {
    Invoke("DelayStart", DelayStartSeconds, [this] { DelayStart(); });
}

void CasterControl::DelayStart() {
    if (!HasTarget() || !CanResume()) {
        return;
    }
    PrepareToShoot();
    StartShooting(false);
}

void CasterControl::PrepareToShoot() {
    ReadHitRate();
    if (HeldProjectile() == nullptr) {
        return;
    }
    // The body is levelled before the flight direction is read, so the dip is the weapon's own and
    // not left from an earlier aim. A dip of 10 gives a zero angle of -10.
    Role()->SetUpperBodyAngle(0);
    _previousAngle = 0;
    // Measured from the weapon as the template draws it, whichever way its art points.
    _zeroAngle = -EnemyAimSolver::Dip(FlightDirection());
}

void CasterControl::StartShooting(bool isImmediate) {
    _isStartShoot = true;
    // Leaves one cycle at most, also when a hit and a restart come close together.
    StopAllRoutines();
    StartRoutine(Shooting(isImmediate));
}

engine::Routine CasterControl::Shooting(bool isImmediate) {
    if (isImmediate) {
        // Even an immediate throw lets a frame pass, so the aim does not run inside the call that
        // asked for it.
        co_await engine::NextFrame{};
    } else {
        const float t = WaitUnit();
        co_await engine::WaitForSeconds{engine::Random::Shared().Range(t, 2 * t)};
    }
    FindAngleAndPower();
}

EnemyAimSolver::Range CasterControl::AngleRange(bool isHit) {
    const RoleBase* role = Role();
    const float f = EnemyAimContext::Current().EnemyAngleInFront(GetTransform().LocalPosition());
    // Same order as for the archer, but the ally in front narrows the range by the throwers' rule.
    const EnemyAimSolver::Range limits =
        EnemyAimSolver::NarrowForThrower({role->MinEulerAngle, role->MaxEulerAngle}, f);
    return EnemyAimSolver::HitOrMissRange(limits, _zeroAngle, isHit);
}

bool CasterControl::IsBelowLine(float dip, float slope) const {
    return EnemyAimSolver::IsThrowBelowLine(dip, slope);
}

bool CasterControl::GiveUpLowShots(const EnemyAimSolver::Range& /*range*/) {
    // Uses the weapon's level angle instead of drawing from the range again.
    ApplyAngle(_zeroAngle);
    return true;
}

void CasterControl::LaunchWeapon() {
    Role()->Attack(false, _power);
    RaiseHitRate();
    if (engine::Animator* anim = Anim()) {
        anim->SetTrigger("attack");
    }
    // The state is asked again when the time is up, since the caster may be unable to go on by
    // then.
    Invoke("StartShooting", RestartSeconds, [this] {
        if (CanResume()) {
            StartShooting(false);
        }
    });
}

void CasterControl::HitAction() {
    RoleControlBase::HitAction();
    // Before the first StartShooting there is no cycle to break: the timed DelayStart stays in
    // place and begins it as planned.
    if (!IsCanAttack() || !_isStartShoot) {
        return;
    }
    StopAllRoutines();
    // The restart is a timed call that StopAllRoutines does not cover; left pending, it would cut
    // short the new wait and begin another.
    CancelInvoke("StartShooting");
    if (CanResume()) {
        StartShooting(false);
    }
}

void CasterControl::GameFailAction() {
    if (RoleBase* role = Role()) {
        // Levels the body before the base class reacts to the lost game.
        role->SetUpperBodyAngle(0);
    }
    RoleControlBase::GameFailAction();
}
