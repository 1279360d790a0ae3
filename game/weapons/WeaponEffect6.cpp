/*
 * Lets the base draw the throw's effect, then enlarges the weapon if it fired.
 */
#include "game/weapons/WeaponEffect6.h"

#include "engine/core/GameObject.h"

void WeaponEffect6::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (!_isEffect) {
        return;
    }
    // The x scale sets all three axes: 0.5 becomes 1.5.
    const float size = GiantFactor * GetTransform().LocalScale().x;
    GetTransform().SetLocalScale({size, size, size});
    LogFired();
}
