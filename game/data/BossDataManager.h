#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the boss table is built.
class BossDataManager : public engine::Singleton<BossDataManager> {
public:
    void Init() {}
};
