#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the effects are built.
class EffectManager : public engine::Singleton<EffectManager> {
public:
    void Init() {}
};
