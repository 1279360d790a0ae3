#pragma once

#include <string>

#include "engine/core/SceneService.h"

// The record of one battle, kept in memory for the analytics of its end. Only what the boss box and the
// reward box write is kept yet; the counters come with the battle statistics.
class StatsDataManager : public engine::SceneService<StatsDataManager> {
public:
    // What the boss box gave: the number of pieces, their weapon names joined by ",", and whether the reward
    // box doubled them for an advertisement.
    int ItemCount = 0;
    std::string ItemName;
    bool ItemIsRewarded = false;

    void StartGame(bool /*isContinue*/) {
        ItemCount = 0;
        ItemName.clear();
        ItemIsRewarded = false;
    }
};
