/*
 * Counts headshots against a countdown that each Add refills; the owner passes elapsed time to
 * IsOverAfter and must call Close itself once that returns true.
 */
#include "game/screens/HeadShotCombo.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/battle/PlayerMgr.h"
#include "game/roles/PlayerControl.h"

void HeadShotCombo::Add() {
    _restTime = _totalTime;
    ++_count;
}

std::string HeadShotCombo::Text() const {
    return _count >= 2 ? fmt::format("X{}", _count) : std::string();
}

bool HeadShotCombo::IsOverAfter(float seconds) {
    _restTime -= seconds;
    // Exactly 5 seconds leaves 0, which still counts as open.
    return _restTime < 0;
}

void HeadShotCombo::Close(engine::GameObject& display) {
    _count = 0;
    display.SetActive(false);
    if (PlayerControl* player = PlayerMgr::Instance().PlayerContrl()) {
        player->HideHeadShotEffect();
    }
}
