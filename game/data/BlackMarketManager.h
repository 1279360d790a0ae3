#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the black market is built.
class BlackMarketManager : public engine::Singleton<BlackMarketManager> {
public:
    void Init() {}
};
