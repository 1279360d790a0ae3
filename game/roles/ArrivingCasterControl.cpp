/*
 * Brings a caster from its start position to its final place, then lets it throw. Start sets both
 * ends of the way, Update covers it and fires the arrival trigger, and the event at the end of
 * that animation leads through MoveEndHandler to AllowAttacks. Two flags keep the stages apart:
 * _isStopMove ends the walk and _isCanAttack opens the attacks.
 */
#include "game/roles/ArrivingCasterControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "game/roles/RoleBase.h"

namespace {

constexpr float AllowAttackDelay = 0.05f;

// Returns the target itself for the last step, since Update tests for arrival by exact equality. A
// gap of 10 with steps of 6 is closed in two calls; a gap of zero returns before the division.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float step) {
    const engine::Vec3 gap = to - from;
    const float length = gap.Length();
    return length <= step ? to : from + gap * (step / length);
}

} // namespace

ArrivingCasterControl::ArrivingCasterControl() {
    RegisterAnimationEvent("MoveEndHandler", [this] { MoveEndHandler(); });
}

void ArrivingCasterControl::Start() {
    // Shown on its own, outside a battle, it stays where it was put.
    if (!HasTarget()) {
        return;
    }
    _finalPos = GetTransform().LocalPosition();
    _curPos = StartPosition(_finalPos);
    GetTransform().SetLocalPosition(_curPos);
    // The flag starts out true, which holds Update back until both ends are known.
    _isStopMove = false;
}

void ArrivingCasterControl::Update() {
    const RoleBase* role = Role();
    if (_isStopMove || role == nullptr || role->IsDead || IsPlaySuccessAction() ||
        engine::Clock().Time() < _pausedUntil) {
        return;
    }
    // A frame of 0.02 s covers 7.2 units.
    _curPos = MoveTowards(_curPos, _finalPos, MoveSpeed * engine::Clock().DeltaTime());
    GetTransform().SetLocalPosition(_curPos);
    if (_curPos == _finalPos) {
        _isStopMove = true;
        if (engine::Animator* anim = Anim()) {
            anim->SetTrigger(ArrivalTrigger());
        }
    }
}

void ArrivingCasterControl::HitAction() {
    // A further hit counts its pause from its own time: with 0.3 s, hits at 5.0 and 5.2 hold it
    // until 5.5.
    if (!_isStopMove && HitPauseSeconds() > 0) {
        _pausedUntil = engine::Clock().Time() + HitPauseSeconds();
    }
    CasterControl::HitAction();
}

void ArrivingCasterControl::MoveEndHandler() {
    if (engine::Animator* anim = Anim()) {
        // A trigger left from a hit on the way could otherwise still set off a flinch after the
        // arrival.
        anim->ResetTrigger("hit");
    }
    Invoke("AllowAttacks", AllowAttackDelay, [this] { AllowAttacks(true); });
}

void ArrivingCasterControl::AllowAttacks(bool isImmediate) {
    _isCanAttack = true;
    if (!HasTarget() || !CanResume()) {
        return;
    }
    // The zero angle has to be measured before a shot is planned, because the angle range is built
    // around it.
    PrepareToShoot();
    StartShooting(isImmediate);
}
