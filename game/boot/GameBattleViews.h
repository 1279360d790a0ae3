#pragma once

#include "game/battle/BattleViews.h"

// The battle's views as the game runs them: the battle screen's panels and the start screen's level panel,
// each skipped while its view does not exist.
class GameBattleViews : public BattleViews {
public:
    void ShowOrHidePauseBtn(bool isShow) override;
    void ShowSuccess() override;
    void ShowFail() override;
    void RefreshLevel() override;
    void RefreshLevelProgress(float progress) override;
};
