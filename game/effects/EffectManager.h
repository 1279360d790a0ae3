#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the effects are built.
class EffectManager : public engine::SceneService<EffectManager> {
public:
    void Init() {}
};
