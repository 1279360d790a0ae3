#pragma once

#include "game/battle/BoxRewardPresenter.h"

// The boss box's reward goes to the reward box the start-up made.
class GameBoxRewardPresenter : public BoxRewardPresenter {
public:
    void Show(const std::vector<int>& idList, bool isBoss, bool isBetter) override;
};
