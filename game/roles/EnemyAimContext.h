#pragma once

#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

// What an enemy needs to know of the battle around it: whom it attacks (every controller asks through
// RoleControlBase::Target), where its allies stand and whether the first level's attack tutorial still holds
// the fight. The boot code installs the game's own, GameEnemyAimContext.
class EnemyAimContext : public engine::InstalledInterface<EnemyAimContext> {
public:
    virtual ~EnemyAimContext() = default;

    // The player's root object; null when there is no player.
    virtual engine::GameObject* Target() = 0;
    // The angle from straight left to the ally on the next column towards the player, in degrees, negative
    // when it stands higher; 360 when none.
    virtual float EnemyAngleInFront(engine::Vec3 localPosition) = 0;
    virtual bool IsShowGuideAttack() = 0;
};
