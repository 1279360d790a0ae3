/*
 * Finds the blade among the children and passes it the two things it must know: the swing's
 * cutting moment and a change between alive and dead.
 */
#include "game/roles/SwordmanRole.h"

#include "engine/core/GameObject.h"
#include "game/roles/SwordmanAttack.h"

SwordmanRole::SwordmanRole() {
    RegisterAnimationEvent("StartAttack", [this] { StartAttack(); });
}

void SwordmanRole::Awake() {
    _swordmanAttack = GetGameObject().GetComponentInChildren<SwordmanAttack>(true);
    if (_swordmanAttack) {
        _swordmanAttack->Role = this;
    }
    SetHp(DefaultHp);
    // Comes after the blade is found, since SetStatus passes the state on to it.
    SetStatus(false);
}

void SwordmanRole::SetStatus(bool isDead) {
    RoleBase::SetStatus(isDead);
    if (_swordmanAttack) {
        _swordmanAttack->Disarm(isDead);
    }
}

SwordmanAttack* SwordmanRole::Blade() const {
    return _swordmanAttack.Get();
}

void SwordmanRole::StartAttack() {
    if (!IsDead && _swordmanAttack) {
        _swordmanAttack->Arm();
    }
}
