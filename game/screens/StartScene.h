#pragma once

#include "game/services/BaseScene.h"

// The menus. The start view stays up in both scenes: it carries the battle displays as well.
class StartScene : public BaseScene {
public:
    EnumSceneID SceneType() const override { return EnumSceneID::START; }
    void Init() override {}
    void Enter() override;
    void Exit() override {}
};
