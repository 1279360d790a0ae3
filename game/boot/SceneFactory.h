#pragma once

#include "game/services/ISceneFactory.h"

class SceneFactory : public ISceneFactory {
public:
    // An unknown id raises an error whose message is the id followed by "不存在的场景".
    std::unique_ptr<BaseScene> Create(EnumSceneID sceneId) override;
};
