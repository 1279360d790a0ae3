#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the tutorial is built: it never takes over a failure.
class GuideManager : public engine::Singleton<GuideManager> {
public:
    void Init() {}
    bool GameFail() { return false; }
    void DoEquipHelmetOrShield() {}
};
