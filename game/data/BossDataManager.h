#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneService.h"

// One row of the boss table; the boss's template is "Boss" followed by Id.
struct BossConfigData {
    int Id = 0;
    std::string Name;
    int Hp = 0;
    int Type = 0;
};

// The level bosses, in table order. The last row is the boss of gold levels.
class BossDataManager : public engine::SceneService<BossDataManager> {
public:
    // A missing, empty or damaged boss table is a FatalError naming the file (and the line).
    void Init();

    const std::vector<BossConfigData>& ConfigDataList() const { return _configDataList; }
    // The boss row of the current level; null before Init. Levels below 2 have no boss.
    const BossConfigData* GetCurLevelBossData() const;

private:
    std::vector<BossConfigData> _configDataList;
};
