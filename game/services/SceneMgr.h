#pragma once

#include <map>
#include <memory>

#include "engine/core/SceneService.h"
#include "game/services/BaseScene.h"
#include "game/services/ISceneFactory.h"

// Switches between the logical scenes. Scenes are made once, on first use, and reused.
class SceneMgr : public engine::SceneService<SceneMgr> {
public:
    void Init(std::unique_ptr<ISceneFactory> sceneFactory);
    // An unknown id is refused before anything changes: the error is logged and raised, and the current
    // scene stays current.
    void SwitchToScene(EnumSceneID sceneId);

    BaseScene* CurrentScene() const { return _currentScene; }
    BaseScene* LastScene() const { return _lastScent; }

private:
    BaseScene& SceneFor(EnumSceneID sceneId);

    std::map<EnumSceneID, std::unique_ptr<BaseScene>> _scenesDic;
    BaseScene* _currentScene = nullptr;
    BaseScene* _lastScent = nullptr;
    std::unique_ptr<ISceneFactory> _sceneFactory;
};
