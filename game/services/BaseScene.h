#pragma once

#include "game/services/EnumSceneID.h"

// A logical scene: switching calls Exit on the old one and Enter on the new one; nothing is loaded.
class BaseScene {
public:
    virtual ~BaseScene() = default;
    virtual EnumSceneID SceneType() const = 0;
    virtual void Init() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};
