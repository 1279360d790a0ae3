#pragma once

#include "engine/core/Vector.h"
#include "game/roles/RoleControlBase.h"

// Stand-in behaviour of the kinds that enter beyond the right edge (swordmen, wolfman, zombie, horse archer),
// until their own controllers come: walks left from the entry point to a stop line drawn in StopRangeX and
// stands there to be hit; it stops for good when the body dies or the player has lost. No attack.
class EnemyWalkInControl : public RoleControlBase {
public:
    // Units per second along x; negative walks left.
    float MoveSpeed = -360;
    // The stop line is drawn between these local x values when the walk starts.
    engine::Vec2 StopRangeX{-30, 534};

    float StopPosX() const { return _stopPosX; }
    bool IsArrived() const { return _isArrived; }

    void Start() override;
    void Update() override;

private:
    float _stopPosX = 0;
    bool _isArrived = false;
};
