#pragma once

#include "engine/core/SceneService.h"

// What the level flow and the waves show on the screens above them: the pause button, the success and
// failure panels, and the level panel of the top bar. The boot code installs the game's own,
// GameBattleViews.
class BattleViews : public engine::InstalledInterface<BattleViews> {
public:
    virtual ~BattleViews() = default;

    virtual void ShowOrHidePauseBtn(bool isShow) = 0;
    virtual void ShowSuccess() = 0;
    virtual void ShowFail() = 0;
    // Level numbers from the progress store, the progress bar back to empty.
    virtual void RefreshLevel() = 0;
    // The share of the level's enemies dealt with, 0 to 1.
    virtual void RefreshLevelProgress(float progress) = 0;
};
