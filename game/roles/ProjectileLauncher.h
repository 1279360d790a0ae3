#pragma once

#include <string_view>

#include "engine/core/SceneService.h"

namespace engine {
class GameObject;
}

class RoleBase;

// How a character's throw becomes a projectile: the weapons' factory, which the boot code installs. The
// characters only say what leaves which hand with what force.
class ProjectileLauncher : public engine::InstalledInterface<ProjectileLauncher> {
public:
    // The thrown weapon of that id (-1: an enemy's spear) from the pose of the held weapon, templateTrans.
    virtual engine::GameObject* CreateSpear(const engine::GameObject& templateTrans, float force,
                                            bool isPlayer, RoleBase* role, int weaponId) = 0;
    // The projectile of that name in the projectile table, from the pose of the held weapon.
    virtual engine::GameObject* CreateProjectile(std::string_view projectile,
                                                 const engine::GameObject& templateTrans, float force,
                                                 bool isPlayer, RoleBase* role) = 0;
    // How much faster than the world's gravity a spear falls (the aim's dots follow it).
    virtual float SpearGravityScale() const = 0;
    // The same for the projectile of that name in the projectile table.
    virtual float GravityScale(std::string_view projectile) const = 0;

protected:
    ~ProjectileLauncher() = default;
};
