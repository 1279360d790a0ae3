#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the tutorial is built: it never takes over a failure.
class GuideManager : public engine::SceneService<GuideManager> {
public:
    void Init() {}
    bool GameFail() { return false; }
    void DoEquipHelmetOrShield() {}
    // The helmet-and-shield lesson never runs yet.
    bool IsGuidingEquipHelemtShield() const { return false; }
    void GuideEndEquipHelemtShield() {}
    void GuideEndEquipHelemtShield2() {}
};
