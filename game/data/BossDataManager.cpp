/*
 * Loads the boss table and picks the entry for the current level. Before Init has filled the list,
 * the lookup returns null.
 */
#include "game/data/BossDataManager.h"

#include "engine/assets/TableReader.h"
#include "game/data/DataManager.h"

void BossDataManager::Init() {
    _configDataList = engine::TableReader::ReadRequired(
        "Config/boss", 4,
        [](const engine::TableRow& row) {
            return BossConfigData{row.Int(0), row.String(1), row.Int(2), row.Int(3)};
        },
        "BOSS数据为空");
}

const BossConfigData* BossDataManager::GetCurLevelBossData() const {
    if (_configDataList.empty()) {
        return nullptr;
    }
    // The last entry is kept for gold levels. A single entry also returns here, as cycle would be
    // 0 below and the remainder undefined.
    if (DataManager::Instance().IsGoldLevel() || _configDataList.size() == 1) {
        return &_configDataList.back();
    }
    long long level = DataManager::Instance().Level();
    long long cycle = static_cast<long long>(_configDataList.size()) - 1;
    // With five entries cycle is 4: levels 2 and 6 both give index 0. Adding cycle keeps level 1
    // in range, turning -1 into 3.
    long long index = ((level - 2) % cycle + cycle) % cycle;
    return &_configDataList[static_cast<std::size_t>(index)];
}
