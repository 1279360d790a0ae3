/*
 * Makes the logical scenes by id and hands their ownership to the caller.
 */
#pragma once

#include <memory>

#include "game/services/BaseScene.h"

class ISceneFactory {
public:
    virtual ~ISceneFactory() = default;
    virtual std::unique_ptr<BaseScene> Create(EnumSceneID sceneId) = 0;
};
