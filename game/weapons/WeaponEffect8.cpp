/*
 * After the base draw, asks the thrower's player control for a cover; a missing thrower or one
 * under another kind of control gets none.
 */
#include "game/weapons/WeaponEffect8.h"

#include "game/roles/PlayerControl.h"
#include "game/roles/RoleBase.h"

void WeaponEffect8::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    RoleBase* thrower = Thrower();
    auto* player = thrower != nullptr ? dynamic_cast<PlayerControl*>(thrower->Control()) : nullptr;
    if (!_isEffect || player == nullptr) {
        return;
    }
    player->CreateProtectiveCover();
    LogFired();
}
