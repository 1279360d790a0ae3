/*
 * Keeps track of the feedback in force: installing null brings back the built-in default, and
 * Install returns the previous one for restoring.
 */
#include "game/roles/RoleFeedback.h"

#include "game/roles/GameRoleFeedback.h"

RoleFeedback& RoleFeedback::Current() {
    static GameRoleFeedback game;
    return _installed != nullptr ? *_installed : game;
}

RoleFeedback* RoleFeedback::Install(RoleFeedback* feedback) {
    RoleFeedback* previous = _installed;
    _installed = feedback;
    return previous;
}
