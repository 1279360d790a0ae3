#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the battle statistics are built: nothing is counted yet.
class StatsDataManager : public engine::SceneService<StatsDataManager> {
public:
    void StartGame(bool /*isContinue*/) {}
};
