/*
 * Switches piercing on once the base draw has fired.
 */
#include "game/weapons/WeaponEffect9.h"

void WeaponEffect9::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (_isEffect) {
        _isThrough = true;
        LogFired();
    }
}
