/*
 * Hands the reward to the reward box if there is one; otherwise it logs an error and the reward is
 * not shown.
 */
#include "game/boot/GameBoxRewardPresenter.h"

#include "engine/core/Log.h"
#include "game/screens/BoxRewardControl.h"

void GameBoxRewardPresenter::Show(const std::vector<int>& idList, bool isBoss, bool isBetter) {
    BoxRewardControl* box = BoxRewardControl::Instance();
    if (box == nullptr) {
        engine::Log::Error("no reward box to show the boss box's reward");
        return;
    }
    box->Show(idList, isBoss, isBetter);
}
