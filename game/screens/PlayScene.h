#pragma once

#include "game/services/BaseScene.h"

// The battle: entering it starts the current level afresh.
class PlayScene : public BaseScene {
public:
    EnumSceneID SceneType() const override { return EnumSceneID::PLAY; }
    void Init() override {}
    void Enter() override;
    void Exit() override {}
};
