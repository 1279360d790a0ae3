#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the prompts are built.
class PromptManager : public engine::SceneService<PromptManager> {
public:
    void Init() {}
};
