/*
 * Hands out the installed feedback, or a GamePlayerFeedback built on first use when none is
 * installed.
 */
#include "game/roles/PlayerFeedback.h"

#include "game/roles/GamePlayerFeedback.h"

PlayerFeedback& PlayerFeedback::Current() {
    static GamePlayerFeedback game;
    return _installed != nullptr ? *_installed : game;
}

PlayerFeedback* PlayerFeedback::Install(PlayerFeedback* feedback) {
    PlayerFeedback* previous = _installed;
    _installed = feedback;
    return previous;
}
