/*
 * Hands out the installed feedback, or the game's own when none is installed.
 */
#include "game/weapons/WeaponFeedback.h"

#include "game/weapons/GameWeaponFeedback.h"

WeaponFeedback& WeaponFeedback::Current() {
    static GameWeaponFeedback game;
    return _installed != nullptr ? *_installed : game;
}

// Installing null brings the game's own back.
WeaponFeedback* WeaponFeedback::Install(WeaponFeedback* feedback) {
    WeaponFeedback* previous = _installed;
    _installed = feedback;
    return previous;
}
