/*
 * Carries a body through walk, jump and fall, with one mover for each. Update calls all three
 * every frame, and each returns at once unless its own flag lets it act. Walk ends by triggering
 * the jump animation, but the leap starts only when that animation calls JumpStart; Jump then
 * hands over to Fall. They share _curPos, the kept local position.
 */
#include "game/roles/ZombieControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/roles/MeleeFeedback.h"
#include "game/roles/RoleBase.h"

ZombieControl::ZombieControl() {
    RegisterAnimationEvent("JumpStart", [this] { JumpStart(); });
}

void ZombieControl::Start() {
    _anim = GetGameObject().GetComponent<engine::Animator>();
    _role = GetGameObject().GetComponent<RoleBase>();
    MeleeFeedback& feedback = MeleeFeedback::Current();
    _jumpFinalPosX = feedback.StrikingLineX();
    // With the line at -500 the walk ends at -400, and the jump covers the last 100 units.
    _moveFinalPosX = _jumpFinalPosX + WalkStopBeforeLine;
    _fallFinalPosY = feedback.GroundY();
    _curPos = GetTransform().LocalPosition();
    SetWalking(true);
}

void ZombieControl::SetWalking(bool isWalking) {
    _isStopMove = !isWalking;
    if (_anim) {
        _anim->SetInteger("move", isWalking ? 1 : 0);
    }
}

bool ZombieControl::IsAlive() const {
    return _role && !_role->IsDead;
}

float ZombieControl::SlowFactor() const {
    return _isSpeedDown ? SlowedMoveFactor : 1.0f;
}

void ZombieControl::Update() {
    const float deltaTime = engine::Clock().DeltaTime();
    Walk(deltaTime);
    Jump(deltaTime);
    Fall(deltaTime);
}

void ZombieControl::Walk(float deltaTime) {
    if (_isStopMove || !IsAlive() || _isHitStop || _isStunned || _isPlaySuccessAction) {
        return;
    }
    // The speed is negative, so max holds the step at the target: from -395 a step of -18 would
    // reach -413 and is held at -400.
    _curPos.x = std::max(_curPos.x + _moveSpeed * SlowFactor() * deltaTime, _moveFinalPosX);
    GetTransform().SetLocalPosition(_curPos);
    if (_curPos.x <= _moveFinalPosX) {
        // Without this the next frame would trigger the jump again.
        SetWalking(false);
        SetTrigger("jump");
    }
}

void ZombieControl::JumpStart() {
    // A second event in the air would start the jump over.
    if (!IsAlive() || _isInJump || _isInFall) {
        return;
    }
    _curPos = GetTransform().LocalPosition();
    _isInJump = true;
    LeaveFloorBehind();
    // A ledge in the air with nobody on it goes soon after the jump.
    if (_role->FloorObj) {
        engine::Destroy(_role->FloorObj.Get(), LedgeLingerSeconds);
    }
}

void ZombieControl::Jump(float deltaTime) {
    if (!_isInJump || !IsAlive()) {
        return;
    }
    _curPos.x = std::max(_curPos.x + _jumpSpeed * SlowFactor() * deltaTime, _jumpFinalPosX);
    GetTransform().SetLocalPosition(_curPos);
    if (_curPos.x <= _jumpFinalPosX) {
        _isInJump = false;
        // Fall runs after Jump in Update, so its first step comes in this same frame.
        _isInFall = true;
        SetTrigger("fall");
    }
}

void ZombieControl::Fall(float deltaTime) {
    if (!_isInFall || !IsAlive()) {
        return;
    }
    // Speed changes before position: a first step of 0.1 s goes from -180 to -278 and lowers y by
    // 27.8.
    _fallSpeed += Gravity * deltaTime;
    _curPos.y = std::max(_curPos.y + _fallSpeed * deltaTime, _fallFinalPosY);
    GetTransform().SetLocalPosition(_curPos);
    if (_curPos.y <= _fallFinalPosY) {
        _isInFall = false;
        SetTrigger("getup");
    }
}

void ZombieControl::HitAction() {
    _isHitStop = true;
    PauseAfterHit(HitPauseSeconds, [this] { _isHitStop = false; });
}

void ZombieControl::GameFailAction() {
    SetWalking(false);
    RoleControlBase::GameFailAction();
}

void ZombieControl::SetTrigger(const char* name) {
    if (_anim) {
        _anim->SetTrigger(name);
    }
}
