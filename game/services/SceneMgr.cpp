/*
 * Keeps one scene per id and runs the change between them. SwitchToScene gets the target from
 * SceneFor, which makes and initialises it on first use, then leaves the current scene and enters
 * the target. Init must supply a factory before the first switch.
 */
#include "game/services/SceneMgr.h"

#include <stdexcept>

#include "engine/core/Log.h"

// Scenes belong to the factory that made them: a new factory starts with no scene.
void SceneMgr::Init(std::unique_ptr<ISceneFactory> sceneFactory) {
    // These pointers do not own their scenes, so they are reset before the map destroys them. Exit
    // is not called on the scene dropped.
    _currentScene = nullptr;
    _lastScent = nullptr;
    _scenesDic.clear();
    _sceneFactory = std::move(sceneFactory);
}

BaseScene& SceneMgr::SceneFor(EnumSceneID sceneId) {
    auto found = _scenesDic.find(sceneId);
    if (found != _scenesDic.end()) {
        return *found->second;
    }
    if (!_sceneFactory) {
        throw std::logic_error("scene switch before the scene factory was set");
    }
    std::unique_ptr<BaseScene> scene;
    try {
        scene = _sceneFactory->Create(sceneId);
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        throw;
    }
    // The reference is taken before ownership moves into the map; the scene itself stays where it
    // is, so the reference remains valid.
    BaseScene& made = *scene;
    _scenesDic.emplace(sceneId, std::move(scene));
    made.Init();
    return made;
}

void SceneMgr::SwitchToScene(EnumSceneID sceneId) {
    // Fetched before Exit, so a failed creation leaves the current scene untouched. Switching to
    // the current scene runs its Exit and then its Enter.
    BaseScene& next = SceneFor(sceneId);
    if (_currentScene != nullptr) {
        _currentScene->Exit();
    }
    _lastScent = _currentScene;
    _currentScene = &next;
    _currentScene->Enter();
}
