#pragma once

#include <vector>

#include "engine/core/SceneService.h"
#include "game/services/SeamNotice.h"

// Placeholder until the starter gifts are built. Showing them opens no view in any case.
class StarterGiftManager : public engine::SceneService<StarterGiftManager> {
public:
    void Init() {}
    bool IsAllBuy() const { return false; }
    // Some pack owned: more skins than the first.
    bool IsBuy() const { return BuyIdList().size() > 1; }
    // The owned skins: only the first, always owned, while no pack can be bought.
    std::vector<int> BuyIdList() const { return {0}; }
    void ShowView() {
        _showView.Write("starter gifts: the gift view comes with the starter gifts; nothing to show");
    }

private:
    SeamNotice _showView;
};
