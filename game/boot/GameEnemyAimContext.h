#pragma once

#include "game/roles/EnemyAimContext.h"

// The aim context the game runs with: the player from the player setup, the allies from the waves and
// the tutorial from the level flow.
class GameEnemyAimContext : public EnemyAimContext {
public:
    engine::GameObject* Target() override;
    float EnemyAngleInFront(engine::Vec3 localPosition) override;
    bool IsShowGuideAttack() override;
};
