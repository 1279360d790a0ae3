#pragma once

#include <vector>

#include "engine/core/SceneService.h"

// Placeholder until skins are built: no skin exists, so none is left to try and the offer never shows.
class StarterGiftOnTrialManager : public engine::SceneService<StarterGiftOnTrialManager> {
public:
    // The player model shows a skin other than the saved one; set by PlayerMgr::CreatePlayer.
    bool IsSkinOnTrial = false;

    std::vector<int> GetSkinIdListNoOnTrial() const { return {}; }
    void ShowView() {}
};
