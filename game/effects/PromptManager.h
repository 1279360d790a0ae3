#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the prompts are built.
class PromptManager : public engine::Singleton<PromptManager> {
public:
    void Init() {}
};
