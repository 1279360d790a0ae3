/*
 * Connects the enemy waves to the player's health, the start screen, the advertisement banner, the
 * daily tasks and the enemy manager. Banner and health bar requests are skipped when no start
 * screen exists.
 */
#include "game/boot/GameWaveFeedback.h"

#include "engine/core/Log.h"
#include "game/battle/EnemyManager.h"
#include "game/data/DailyTaskManager.h"
#include "game/roles/PlayerControl.h"
#include "game/screens/StartView.h"
#include "game/services/AdsManager.h"

bool GameWaveFeedback::IsPlayerFullHp() {
    // A missing player counts as full health, so callers get true and need no null test of their
    // own.
    return PlayerControl::Instance() == nullptr || PlayerControl::Instance()->IsFullHp();
}

void GameWaveFeedback::ShowBossBanner(const std::string& name) {
    engine::Log::Debug("boss enters: {}", name);
    if (StartView* view = StartView::Instance()) {
        view->EnterBossStatus(name);
    }
}

void GameWaveFeedback::HideBossHp() {
    if (StartView* view = StartView::Instance()) {
        view->HideBossHpObj();
    }
}

void GameWaveFeedback::HideAdBanner() {
    AdsManager::Instance().HideBanner();
}

void GameWaveFeedback::CountKill(bool isPlayer) {
    // Kills not credited to the player leave the daily task untouched.
    if (isPlayer) {
        DailyTaskManager::Instance().ChangeTaskStats(DailyTaskTypeEnum::Kill, -1);
    }
}

void GameWaveFeedback::EnterSuperBoss() {
    engine::Log::Info("the dragon is not built yet; the level's boss comes in its place");
    EnemyManager::Instance().EnterBossStatus();
}
