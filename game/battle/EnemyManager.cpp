#include "game/battle/EnemyManager.h"

#include "engine/core/Log.h"
#include "game/battle/EnemyFactory.h"
#include "game/data/DataManager.h"

void EnemyManager::Init(engine::GameObject* enemyParent) {
    EnemyFactory::Instance().Init(enemyParent);
}

engine::Routine EnemyManager::StartGame(bool isReset) {
    engine::Log::Info("wave routine started (reset {}); enemy waves are not built yet", isReset);
    co_return;
}

bool EnemyManager::IsGoldLevel() const {
    int level = DataManager::Instance().Level();
    return level > 1 && (level - 1) % 5 == 0;
}
