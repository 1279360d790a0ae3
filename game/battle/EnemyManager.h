#pragma once

#include "engine/core/Singleton.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
}

// Enemy waves. Placeholder until the waves are built: the selection tables load and the gold-level rule is
// real, but the wave routine sends no enemy, so a level started now never ends by itself.
class EnemyManager : public engine::Singleton<EnemyManager> {
public:
    void Init(engine::GameObject* enemyParent);
    engine::Routine StartGame(bool isReset);
    void GameFailAction() {}
    void Reset() {}
    // Every fifth level from 6 on: a level above 1 with (level - 1) mod 5 = 0.
    bool IsGoldLevel() const;
};
