#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the shop data is built.
class ShopDataManager : public engine::SceneService<ShopDataManager> {
public:
    void Init() {}
};
