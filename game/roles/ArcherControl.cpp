/*
 * Runs the archer's shot cycle: a random wait, the aim, the draw, the release and a timed restart.
 * Awake measures the rest and full-draw positions that the later steps move between. Shooting does
 * the waiting and hands over to FindAngleAndPower, while BeginAim, TurnFrame and LaunchWeapon
 * supply the archer's part of the aim. LaunchWeapon schedules the next round; HitAction breaks the
 * cycle and HitAnimEnd takes it up again.
 */
#include "game/roles/ArcherControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "game/roles/ArcherRole.h"
#include "game/roles/EnemyAimContext.h"

using engine::Vec3;

namespace {

// Point 0 is an end of the string, so a line needs at least two points before this one can be read
// or moved.
constexpr int StringMiddle = 1;

void SetLocal(const engine::Ref<engine::GameObject>& part, Vec3 position) {
    if (part) {
        part->GetTransform().SetLocalPosition(position);
    }
}

void LevelFoot(const engine::Ref<engine::GameObject>& foot) {
    if (foot) {
        foot->GetTransform().SetLocalEulerZ(0);
    }
}

} // namespace

// The call goes through the virtual method, so a derived class's own HitAnimEnd answers the event.
ArcherControl::ArcherControl() {
    RegisterAnimationEvent("HitAnimEnd", [this] { HitAnimEnd(); });
}

void ArcherControl::Awake() {
    engine::Animator* anim = Anim();
    if (anim != nullptr) {
        anim->SetEnabled(false);
    }
    // The string can only be put to rest after this has worked out where its rest is.
    ComputeDrawPositions();
    SetString(_defaultBowlinePos);
    if (anim != nullptr) {
        anim->SetEnabled(true);
    }
}

// From the pose the template draws: the string's middle as drawn is the full draw, the straight string
// its rest, and the arrow and the drawing hand go back by the same distance.
void ArcherControl::ComputeDrawPositions() {
    const ArcherRole* archer = Archer();
    if (archer == nullptr) {
        return;
    }
    if (archer->WeaponTrans) {
        _defaultWeaponPos = archer->WeaponTrans->GetTransform().LocalPosition();
    }
    if (archer->ArmTrans) {
        _defaultArmPos = archer->ArmTrans->GetTransform().LocalPosition();
    }
    if (archer->ArmTrans2) {
        _defaultArmPos2 = archer->ArmTrans2->GetTransform().LocalPosition();
    }
    _armStartPos = _defaultArmPos;
    _armStartPos2 = _defaultArmPos2;
    // The rest positions of arrow and hands are stored by now; only the string and the full-draw
    // positions need the line.
    if (!archer->BowLine || archer->BowLine->PositionCount() <= StringMiddle) {
        return;
    }
    _finalBowlinePos = archer->BowLine->GetPosition(StringMiddle);
    const Vec3 stringEnd = archer->BowLine->GetPosition(0);
    // Taking the x of the string's end puts the middle in line with it, which makes the string
    // straight.
    _defaultBowlinePos = {stringEnd.x, _finalBowlinePos.y, 0};
    // The pull as a signed distance: with the end at x -10 and the drawn middle at -40 it is -30,
    // so an arrow resting at 20 is at -10 when fully drawn.
    const float d = _finalBowlinePos.x - stringEnd.x;
    _finalWeaponPos = {_defaultWeaponPos.x + d, _defaultWeaponPos.y, 0};
    _finalArmPos = {_armStartPos.x + d, _armStartPos.y, 0};
}

void ArcherControl::Start() {
    Invoke("DelayStart", DelayStartSeconds, [this] { DelayStart(); });
}

void ArcherControl::DelayStart() {
    if (!HasTarget() || !CanResume()) {
        return;
    }
    _zeroAngle = 0;
    SetLocal(Archer()->ArmTrans, _armStartPos);
    SetLocal(Archer()->ArmTrans2, _armStartPos2);
    ReadHitRate();
    // After a hit in the first 1.5 s the cycle belongs to HitAnimEnd; starting here as well would
    // throw away a wait already running.
    if (!_isHitBeforeFirstShoot) {
        StartShooting();
    }
}

// Running routines are stopped first, so a restart replaces the pending wait instead of adding a
// second one.
void ArcherControl::StartShooting() {
    _isStartShoot = true;
    StopAllRoutines();
    StartRoutine(Shooting());
}

engine::Routine ArcherControl::Shooting() {
    // Leaving here schedules nothing, so the cycle rests until StartShooting is called again.
    if (EnemyAimContext::Current().IsShowGuideAttack()) {
        co_return;
    }
    const float t = WaitUnit();
    // With a unit of 0.5 the wait falls between 0.5 and 1 s.
    co_await engine::WaitForSeconds{engine::Random::Shared().Range(t, 2 * t)};
    FindAngleAndPower();
}

// The role's own limits are first narrowed by the angle of the enemy in front, and the hit or miss
// range is then taken from what is left. The role must exist, as it is read unchecked.
EnemyAimSolver::Range ArcherControl::AngleRange(bool isHit) {
    const RoleBase* role = Role();
    const float f = EnemyAimContext::Current().EnemyAngleInFront(GetTransform().LocalPosition());
    const EnemyAimSolver::Range limits =
        EnemyAimSolver::NarrowForArcher({role->MinEulerAngle, role->MaxEulerAngle}, f);
    return EnemyAimSolver::HitOrMissRange(limits, _zeroAngle, isHit);
}

bool ArcherControl::IsBelowLine(float dip, float slope) const {
    return EnemyAimSolver::IsArrowBelowLine(dip, slope);
}

// Settles on one more angle from the range without testing it against the line, where
// CasterControl goes back to its zero angle.
bool ArcherControl::GiveUpLowShots(const EnemyAimSolver::Range& range) {
    ApplyAngle(DrawAngle(range));
    return false;
}

// The animator stays off until Loose or a hit turns it on again, because it could write over the
// positions that the draw sets by hand.
void ArcherControl::BeginAim() {
    ArcherRole* archer = Archer();
    if (engine::Animator* anim = Anim()) {
        anim->SetEnabled(false);
    }
    if (archer->WeaponTrans) {
        // HideArrow switched the arrow off after the previous shot.
        archer->WeaponTrans->SetActive(true);
    }
    // The solve reads the arrow where it leaves the bow.
    SetLocal(archer->WeaponTrans, _finalWeaponPos);
}

// One k, the share of the draw that is done, moves hand, arrow and string, which keeps them
// together: with a pull of -30, k 0.5 puts each 15 back. It also takes the arrow out of the full
// draw that BeginAim gave it for the solve.
void ArcherControl::TurnFrame(float k) {
    ArcherRole* archer = Archer();
    SetLocal(archer->ArmTrans, engine::Mathf::Lerp(_armStartPos, _finalArmPos, k));
    SetLocal(archer->WeaponTrans, engine::Mathf::Lerp(_defaultWeaponPos, _finalWeaponPos, k));
    SetString(engine::Mathf::Lerp(_defaultBowlinePos, _finalBowlinePos, k));
}

void ArcherControl::LaunchWeapon() {
    Loose();
    // The restart comes after 0.35 s, later than HideArrow at 0.05 s, so that call cannot hide the
    // arrow of the next draw. CanResume is asked when the time is up, as the archer's state may
    // have changed by then.
    Invoke("StartShooting", HideArrowDelay + RestartDelay, [this] {
        if (CanResume()) {
            StartShooting();
        }
    });
}

void ArcherControl::Loose() {
    ArcherRole* archer = Archer();
    SetString(_defaultBowlinePos);
    SetLocal(archer->ArmTrans, _armStartPos);
    // String and hand are back at rest, but the arrow is not moved: the launcher gets it as it
    // stands in the draw.
    archer->Attack(false, _power);
    RaiseHitRate();
    if (engine::Animator* anim = Anim()) {
        anim->SetEnabled(true);
    }
    // The role is looked up and checked again because the archer may die in the meantime; its
    // arrow then stays visible.
    Invoke("HideArrow", HideArrowDelay, [this] {
        if (ArcherRole* held = Archer(); held != nullptr && !held->IsDead && held->WeaponTrans) {
            held->WeaponTrans->SetActive(false);
        }
    });
}

void ArcherControl::HitAction() {
    RoleControlBase::HitAction();
    StopAllRoutines();
    // The restart is a timed call and not a routine, so it is cancelled separately; otherwise it
    // could begin a draw during the hit animation.
    CancelInvoke("StartShooting");
    _isHitBeforeFirstShoot = true;
    engine::Animator* anim = Anim();
    if (anim != nullptr) {
        // A hit in the middle of a draw finds the animator switched off by BeginAim, and the
        // flinch needs it running.
        anim->SetEnabled(true);
    }
    // The end of a stun reacts without a flinch, so no hit animation will end it: go on at once.
    if (anim == nullptr || !anim->GetTrigger("hit")) {
        HitAnimEnd();
    }
}

void ArcherControl::HitAnimEnd() {
    if (CanResume()) {
        StartShooting();
    }
}

// Uses the places measured in Awake, so it must not run earlier.
void ArcherControl::ResetPose() {
    ArcherRole* archer = Archer();
    if (archer == nullptr) {
        return;
    }
    SetLocal(archer->ArmTrans, _defaultArmPos);
    SetLocal(archer->ArmTrans2, _defaultArmPos2);
    LevelFoot(archer->FootTrans);
    LevelFoot(archer->FootTrans2);
}

void ArcherControl::RoleDeadAction() {
    ResetPose();
    EnemyAimControl::RoleDeadAction();
}

void ArcherControl::GameFailAction() {
    ResetPose();
    if (ArcherRole* archer = Archer()) {
        archer->SetUpperBodyAngle(0);
    }
    EnemyAimControl::GameFailAction();
}

ArcherRole* ArcherControl::Archer() const {
    return GetGameObject().GetComponent<ArcherRole>();
}

void ArcherControl::SetString(Vec3 middle) {
    ArcherRole* archer = Archer();
    if (archer != nullptr && archer->BowLine && archer->BowLine->PositionCount() > StringMiddle) {
        archer->BowLine->SetPosition(StringMiddle, middle);
    }
}
