/*
 * Moves the body back with a tween at each hit and lets the end of that tween, RecoilEnd, resume
 * the walk. Death and a lost game kill the tween before the base class acts.
 */
#include "game/roles/WolfmanControl.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/roles/RoleBase.h"

void WolfmanControl::OnStart() {
    SwordmanControl::OnStart();
    // A wolfman boss keeps the hit points of its boss row.
    if (_role && !_role->IsBoss) {
        _role->SetHp(WolfmanHp);
    }
}

void WolfmanControl::HitAction() {
    SwordmanControl::HitAction();
    _recoil.Kill();
    engine::Transform& transform = GetTransform();
    // Measured from where the body is now, so hits add up: struck at 0 and again at 150, it ends
    // at 550, not 400.
    const float to = transform.LocalPosition().x + RecoilDistance;
    _recoil = engine::Tweens::To<float>(
                  this, [&transform] { return transform.LocalPosition().x; },
                  [&transform](float x) {
                      engine::Vec3 pos = transform.LocalPosition();
                      pos.x = x;
                      transform.SetLocalPosition(pos);
                  },
                  to, RecoilSeconds)
                  .OnComplete([this] { RecoilEnd(); });
}

void WolfmanControl::RecoilEnd() {
    // The tween writes only the transform, so the kept position is brought up to date even if the
    // walk may not resume.
    _curPos = GetTransform().LocalPosition();
    if (!CanResume()) {
        return;
    }
    _isHitStop = false;
    if (_isStopMove) {
        SetWalking(true);
    }
}

void WolfmanControl::RoleDeadAction() {
    _recoil.Kill();
    SwordmanControl::RoleDeadAction();
}

void WolfmanControl::GameFailAction() {
    _recoil.Kill();
    SwordmanControl::GameFailAction();
}
