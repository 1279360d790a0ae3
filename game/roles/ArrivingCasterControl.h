#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Vector.h"
#include "game/roles/CasterControl.h"

// A spear thrower that first comes onto the field from beyond an edge (the axeman walks in, the fisherman
// rises, the paraboy drops) to the place the waves gave it, at 360 units a second, and starts throwing
// when the arrival animation ends ("MoveEndHandler"). Until then a hit does not start its throws.
class ArrivingCasterControl : public CasterControl, public engine::AnimationEventReceiver {
public:
    static constexpr float MoveSpeed = 360;

    bool IsStopMove() const { return _isStopMove; }
    bool IsCanAttack() const override { return _isCanAttack; }

    void Start() override;
    void Update() override;
    void HitAction() override;
    // The end of the arrival animation.
    virtual void MoveEndHandler();

protected:
    ArrivingCasterControl();

    // Where it comes from, for the place the waves gave it.
    virtual engine::Vec3 StartPosition(engine::Vec3 finalPos) const = 0;
    // The animation trigger fired on arrival.
    virtual const char* ArrivalTrigger() const { return "moveend"; }
    // How long a hit stops the arrival (0: it does not).
    virtual float HitPauseSeconds() const { return 0; }
    // Called when arrived and ready: the axeman and fisherman throw at once after 0.05 s, the paraboy waits.
    void AllowAttacks(bool isImmediate);

    engine::Vec3 _curPos;
    engine::Vec3 _finalPos;
    bool _isStopMove = true;
    bool _isCanAttack = false;

private:
    double _pausedUntil = 0;
};
