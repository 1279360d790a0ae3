#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the black market is built.
class BlackMarketManager : public engine::SceneService<BlackMarketManager> {
public:
    void Init() {}
};
