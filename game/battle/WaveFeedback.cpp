/*
 * Resolves the current wave feedback to the installed one, or to a default built at Current's
 * first call while none is installed.
 */
#include "game/battle/WaveFeedback.h"

#include "game/battle/GameWaveFeedback.h"

WaveFeedback& WaveFeedback::Current() {
    static GameWaveFeedback game;
    return _installed != nullptr ? *_installed : game;
}

WaveFeedback* WaveFeedback::Install(WaveFeedback* feedback) {
    WaveFeedback* previous = _installed;
    _installed = feedback;
    return previous;
}
