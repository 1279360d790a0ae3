#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the shop data is built.
class ShopDataManager : public engine::SceneService<ShopDataManager> {
public:
    void Init() {}
    // Whether the player bought the removal of advertisements; nothing sells it yet.
    bool IsRemovedAds() const { return false; }
};
