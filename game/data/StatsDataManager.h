#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the battle statistics are built: nothing is counted yet.
class StatsDataManager : public engine::Singleton<StatsDataManager> {
public:
    void StartGame(bool /*isContinue*/) {}
};
