#pragma once

#include <vector>

#include "engine/core/SceneService.h"

// What opening the boss box brings up: the full-screen reward box of the screens above, which presents the
// weapon pieces already granted and ends a boss level when taken. The boot code installs the game's own.
class BoxRewardPresenter : public engine::InstalledInterface<BoxRewardPresenter> {
public:
    virtual ~BoxRewardPresenter() = default;

    virtual void Show(const std::vector<int>& idList, bool isBoss, bool isBetter) = 0;
};
