/*
 * Runs a posted guard through three stages: guarding, dropping, and the ordinary walk. The ally's
 * end, seen by WatchAlly, and the loss of the shield both lead to the drop through
 * StatusChangeFallDown. _status keeps the reason while _isInFallDown marks the drop itself, so
 * OnUpdate tests the flag first.
 */
#include "game/roles/SwordmanShieldHigherControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void SwordmanShieldHigherControl::OnStart() {
    SwordmanShieldControl::OnStart();
    SetWalking(false);
    _recordStartPosX = GetTransform().LocalPosition().x;
    ReachSupportToGround();
}

void SwordmanShieldHigherControl::ReachSupportToGround() {
    engine::Transform* field = GetTransform().Parent();
    engine::Transform* floor = SupportTrans ? SupportTrans->GetTransform().Parent() : nullptr;
    if (field == nullptr || floor == nullptr) {
        return;
    }
    engine::Transform& support = SupportTrans->GetTransform();
    const float ground = field->TransformPoint({0, _posY, 0}).y;
    const float depth = support.Position().y - ground;
    const float unit = SupportSpriteHeight * floor->LossyScale().y;
    // The heights are compared in world space: a support at 250 over ground at -50 has depth 300,
    // which over a unit of 100 gives a y scale of 3. Without a positive depth the column is hidden
    // instead of turned over.
    SupportTrans->SetActive(depth > 0 && unit > 0);
    if (depth > 0 && unit > 0) {
        engine::Vec3 scale = support.LocalScale();
        scale.y = depth / unit;
        support.SetLocalScale(scale);
    }
}

void SwordmanShieldHigherControl::OnUpdate() {
    if (_isInFallDown) {
        FallDown();
    } else if (_status == Guarding) {
        WatchAlly();
    } else {
        DoMove();
    }
}

void SwordmanShieldHigherControl::WatchAlly() {
    const double now = engine::Clock().Time();
    if (!_isRoleDeadOrNull && (!_roleProtected || _roleProtected->IsDead)) {
        _isRoleDeadOrNull = true;
        // Taken once, so the 10 s count from the first frame that misses the ally.
        _startTime = now;
    }
    if (_isRoleDeadOrNull && now - _startTime >= AllyGoneWaitSeconds) {
        StatusChangeFallDown(AllyGone);
    }
}

bool SwordmanShieldHigherControl::CanChangeStatus() const {
    return _role && !_role->IsDead && !_isEnd;
}

void SwordmanShieldHigherControl::ShieldFallDown() {
    if (!CanChangeStatus()) {
        return;
    }
    if (_isInFallDown) {
        // The landing reads the reason, so it then skips the slow speed.
        _status = ShieldGone;
    } else if (_status == Guarding) {
        // _status stays Guarding during this wait, so the ally's timer may start the drop first.
        // The drop lasts 2 s, so this call then only changes the reason.
        Invoke("ShieldGoneFallDown", ShieldGoneWaitSeconds, [this] { StatusChangeFallDown(ShieldGone); });
    } else {
        WalkUnshielded();
    }
}

void SwordmanShieldHigherControl::StatusChangeFallDown(int status) {
    if (!CanChangeStatus()) {
        return;
    }
    _status = status;
    if (_isInFallDown) {
        return;
    }
    _isInFallDown = true;
    _fallDownTime = engine::Clock().Time();
    _fallDownPos = GetTransform().LocalPosition();
    _fallDownStartPosY = _fallDownPos.y;
    LeaveFloorBehind();
}

void SwordmanShieldHigherControl::FallDown() {
    if (!CanChangeStatus()) {
        return;
    }
    const auto k =
        static_cast<float>(std::clamp((engine::Clock().Time() - _fallDownTime) * FallDownRate, 0.0, 1.0));
    // One second in, k is 0.5: a drop from 300 to 0 stands at 150.
    _fallDownPos.y = _fallDownStartPosY + (_posY - _fallDownStartPosY) * k;
    GetTransform().SetLocalPosition(_fallDownPos);
    if (k < 1) {
        return;
    }
    _isInFallDown = false;
    StartMove();
    if (_status == AllyGone) {
        _moveSpeed = _moveSpeedDefaultSlow;
    }
    if (_anim) {
        _anim->SetInteger("status", _status);
    }
}

void SwordmanShieldHigherControl::GameFailAction() {
    SwordmanShieldControl::GameFailAction();
    _isEnd = true;
}
