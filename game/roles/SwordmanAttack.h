#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

class PlayerControl;
class RoleBase;
class SwordmanRole;

// The cutting edge of a sword-bearing enemy's blade: a trigger that the swing arms for one hit. It strikes
// only the player (a swing through an ally does nothing): a cover of light or a shield takes the blow
// first, otherwise the player loses 80 hit points (90 to a wolfman) and, on a lethal blow, the level.
// The blade has a kinematic body of its own, simulated while its owner lives: the held weapon it sits on
// stays out of the simulation, and a collider on a body that is not simulated meets nothing.
class SwordmanAttack : public engine::Component {
public:
    static constexpr int Damage = 80;
    static constexpr int WolfmanDamage = 90;
    // The push a lethal blow gives the part it struck, leftwards, for one step.
    static constexpr float KillPushForce = 10000;
    // The blade's layer, which touches only the player's side (the battlefield sets the rule).
    static constexpr const char* BladeLayer = "EnemyBlade";

    engine::Ref<SwordmanRole> Role;
    engine::Ref<engine::Collider2D> Collider2d;
    // One hit is allowed.
    bool IsCanAttck = false;

    // The swing reached the moment it can cut: the edge is live for one hit.
    void Arm();
    // No hit until the next Arm; at the owner's death the edge also leaves the physics.
    void Disarm(bool isOwnerDead = false);

    void Awake() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    void Strike(engine::Collider2D& other, RoleBase& player);
};
