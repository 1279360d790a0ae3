#pragma once

#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
}

// Placeholder until the player setup is built: no player model is made yet.
class PlayerMgr : public engine::Singleton<PlayerMgr> {
public:
    void Init(engine::GameObject* /*playerParent*/) {}
    void CreatePlayer(int /*skinId*/) {}
    void ScalePlayerNoProcess(bool /*isProcess*/) {}
};
