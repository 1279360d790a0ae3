#pragma once

#include "game/weapons/EquipmentBase.h"

// A shield on the free hand's attachment point. It absorbs hits until its last one, which breaks it loose;
// the hit reaction of the earlier ones is the projectile's to play. Its break callback tells the wearer.
class Shield : public EquipmentBase {
public:
    static constexpr float PlayerForceFactor = 10;
    static constexpr float EnemyLift = 2000;
    static constexpr float EnemyForceFactor = 10;
    static constexpr float TorqueFactor = 0.2f;

    void HitFly(engine::Vec2 direct) override;
};
