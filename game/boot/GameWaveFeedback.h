#pragma once

#include "game/battle/WaveFeedback.h"

// The wave feedback the game runs with. The player's health and the daily kill task reach their managers,
// the boss banner and bar the start screen; the banner advertisement, the skin trial, the kill statistics
// and the super boss are seams that do nothing until their managers land, except that a super boss level
// brings the level's table boss in the dragon's place so that the level can still end.
class GameWaveFeedback : public WaveFeedback {
public:
    bool IsPlayerFullHp() override;
    void ShowBossBanner(const std::string& name) override;
    void HideBossHp() override;
    void HideAdBanner() override;
    void EndSkinTrial() override {}
    void CountKill(bool isPlayer) override;
    void InitSuperBoss(engine::GameObject* /*parent*/) override {}
    void EnterSuperBoss() override;
    void ClearSuperBoss() override {}
};
