/*
 * Walks a swordsman to the striking line and then triggers its attack animation. Start and Update
 * only forward to the virtual OnStart and OnUpdate, so variants can replace a step without losing
 * the setup of _anim and _role. A hit raises _isHitStop, and DoMove stays idle until the delayed
 * HitDelayCanMove lowers it.
 */
#include "game/roles/SwordmanControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/roles/MeleeFeedback.h"
#include "game/roles/RoleBase.h"

void SwordmanControl::Start() {
    _anim = GetGameObject().GetComponent<engine::Animator>();
    _role = GetGameObject().GetComponent<RoleBase>();
    OnStart();
}

void SwordmanControl::Update() {
    OnUpdate();
}

void SwordmanControl::OnStart() {
    StartMove();
}

void SwordmanControl::StartMove() {
    // The position is read only here and then advanced in _curPos, so code that moves the object
    // elsewhere must call StartMove again or the next step overwrites the move.
    _curPos = GetTransform().LocalPosition();
    _finalPosX = MeleeFeedback::Current().StrikingLineX();
    _moveSpeed = _moveSpeedDefault;
    SetWalking(true);
}

void SwordmanControl::SetWalking(bool isWalking) {
    _isStopMove = !isWalking;
    if (_anim) {
        _anim->SetInteger("move", isWalking ? 1 : 0);
    }
}

void SwordmanControl::OnUpdate() {
    DoMove();
}

bool SwordmanControl::CanWalk() const {
    return !_isStopMove && _role && !_role->IsDead && !_isHitStop && !_isStunned && !_isPlaySuccessAction;
}

void SwordmanControl::DoMove() {
    if (!CanWalk()) {
        return;
    }
    const float factor = _isSpeedDown ? SlowedMoveFactor : 1.0f;
    // The speed is negative, so max keeps the step from passing the line: at -360 and 1/60 s a
    // step is 6 units, or 3 when slowed, and from 102 with the line at 100 it ends on 100, not 96.
    _curPos.x = std::max(_curPos.x + _moveSpeed * engine::Clock().DeltaTime() * factor, _finalPosX);
    GetTransform().SetLocalPosition(_curPos);
    if (_curPos.x <= _finalPosX) {
        // Standing makes CanWalk() false, so the trigger fires once per arrival.
        SetWalking(false);
        if (_anim) {
            _anim->SetTrigger("attack");
        }
    }
}

void SwordmanControl::HitAction() {
    _isHitStop = true;
    // If a stun is on when the pause ends, the flag stays up, and the HitAction at the stun's end
    // starts a new pause that clears it: a helmet lost at 0 s means walking again at 2.3 s.
    PauseAfterHit(HitPauseSeconds, [this] { HitDelayCanMove(); });
}

void SwordmanControl::HitDelayCanMove() {
    _isHitStop = false;
}

void SwordmanControl::GameFailAction() {
    SetWalking(false);
    RoleControlBase::GameFailAction();
}
