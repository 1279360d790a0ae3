#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class RoleBase;
class SuperBossBase;

// A burning effect on a character or the super boss: a tick a second for five seconds, each taking hit
// points while the level runs, and then it goes. A character killed by the fire dies as if struck by the
// player: gold of kind 1 and a defeat counted (or the level lost, for the player).
class WeaponEffect2Poison : public engine::Component {
public:
    // The burning effect of a template made under parent at a world position; null (logged, nothing left)
    // when the template is missing or carries no WeaponEffect2Poison.
    static WeaponEffect2Poison* Create(const std::string& templateName, engine::GameObject& parent,
                                       engine::Vec3 position);

    static constexpr double TickSeconds = 1;
    // Ticks until the fire goes.
    static constexpr int TickCount = 5;
    // Hit points a tick takes from a character, and from the super boss.
    static constexpr int RoleDamage = 10;
    static constexpr int SuperBossDamage = 2;

    // Starts burning the target; the first tick comes a second later.
    void SetEffect(RoleBase& role);
    void SetEffect(SuperBossBase& boss);

    void Update() override;

private:
    void Begin();
    void Tick();
    void BurnRole(RoleBase& role);
    void BurnSuperBoss(SuperBossBase& boss);
    static void KillByFire(RoleBase& role);

    engine::Ref<RoleBase> _role;
    engine::Ref<SuperBossBase> _boss;
    double _nextTickTime = 0;
    int _ticksDone = 0;
    bool _isRunning = false;
};
