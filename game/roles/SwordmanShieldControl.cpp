/*
 * Starts the walk slowed and gives the shield item a callback for its fall.
 */
#include "game/roles/SwordmanShieldControl.h"

#include "engine/anim/Animator.h"
#include "game/roles/MeleeFeedback.h"

void SwordmanShieldControl::OnStart() {
    SwordmanControl::OnStart();
    _moveSpeed = _moveSpeedDefaultSlow;
    if (ShieldOwn) {
        MeleeFeedback::Current().ArmShield(*ShieldOwn, ShieldHitCount, [this] { ShieldFallDown(); });
    }
}

// Virtual, so the callback from OnStart reaches a subclass's override, which may put off the walk.
void SwordmanShieldControl::ShieldFallDown() {
    WalkUnshielded();
}

void SwordmanShieldControl::WalkUnshielded() {
    _moveSpeed = _moveSpeedDefault;
    if (_anim) {
        _anim->SetInteger("shield", 1);
    }
}
