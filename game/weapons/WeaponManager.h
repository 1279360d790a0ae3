#pragma once

#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
}

// Placeholder until the projectile factory is built: no projectile exists to remove.
class WeaponManager : public engine::Singleton<WeaponManager> {
public:
    void Init(engine::GameObject* /*parent*/) {}
    void Reset() {}
};
