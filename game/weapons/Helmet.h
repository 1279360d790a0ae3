#pragma once

#include "game/weapons/EquipmentBase.h"

// A helmet on the head's attachment point. While it holds, projectiles meet the helmet instead of the head:
// its collider is on and the head's is off. Each hit but the last makes the wearer flinch; the last one
// knocks it off, and an enemy knocked bare is stunned one time in five.
class Helmet : public EquipmentBase {
public:
    // Rolls of 0 to 99 from this one up stun an enemy.
    static constexpr int StunRollFrom = 80;
    static constexpr float PlayerForceFactor = 30;
    static constexpr float EnemyLift = 1100;
    static constexpr float EnemyForceFactor = 18;

    void SetHitCount(int count, bool isPlayer) override;
    void HitFly(engine::Vec2 direct) override;

    // The collider of the head that carries the attachment point (the helmet's grandparent), or null.
    engine::Collider2D* HeadCollider() const;
    // Lets the head be hit again: a helmet taken off or knocked off no longer covers it.
    void UncoverHead();

private:
    engine::GameObject* Head() const;
    void StunWearer();
};
