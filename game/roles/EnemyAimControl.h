#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/roles/EnemyAimSolver.h"
#include "game/roles/RoleControlBase.h"

namespace engine {
class Animator;
}

class RoleBase;

// The shooting cycle shared by the enemies that solve their shots (archers, bow riders and the spear
// throwers): a dice roll for hit or miss, an angle drawn from a range the subclass gives, draws repeated
// while the held projectile points below the straight line to the player, the force of the exact parabola
// through the player, then a 0.3 s turn to the angle, a 0.3 s hold and the launch. The hit rate starts at
// the level's figure and sharpens by 5 points a shot.
class EnemyAimControl : public RoleControlBase {
public:
    static constexpr float TurnSeconds = 0.3f;
    static constexpr float HoldSeconds = 0.3f;

    float HitRate() const { return _hitRate; }
    // The force of the shot being aimed, and the upper-body angle it was solved for.
    float Power() const { return _power; }
    float Angle() const { return _angle; }
    float ZeroAngle() const { return _zeroAngle; }

    // The flight direction the force was solved for.
    float SolvedFlightDirection() const { return _solvedFlightDirection; }

    // Rolls the dice against the hit rate and aims the next shot.
    bool FindAngleAndPower();
    // Draws and solves a hit or a miss and starts the turn towards it; false (no shot) when the body is
    // dead or there is no one to shoot at.
    bool Aim(bool isHit);

protected:
    EnemyAimControl() = default;

    // The angle range of this shot; the hit halves and the ally in front are the subclass's rules.
    virtual EnemyAimSolver::Range AngleRange(bool isHit) = 0;
    virtual bool IsBelowLine(float dip, float slope) const = 0;
    // Eleven draws in a row pointed too low: true when the force is still to be solved for the angle the
    // subclass settles on, false when the shot goes with the fallback force.
    virtual bool GiveUpLowShots(const EnemyAimSolver::Range& range) = 0;
    // The projectile in the hand and whether it leaves along its drawn x axis or against it.
    virtual engine::GameObject* HeldProjectile() const;
    virtual bool LaunchesBackward() const { return false; }
    // Before the first draw of a shot.
    virtual void BeginAim() {}
    // Each frame of the turn, k from 0 to 1 (exactly 1 on the last).
    virtual void TurnFrame(float /*k*/) {}
    virtual void LaunchWeapon() = 0;

    // Turns the upper body to the angle (the role converts it to its own rig) and remembers it.
    void ApplyAngle(float angle);
    float DrawAngle(const EnemyAimSolver::Range& range) const;
    // The start of waits between shots: 0.5 s while down to half the hit points, else 1 s.
    float WaitUnit() const;
    // Reads the starting hit rate of the level and the kind.
    void ReadHitRate();
    void RaiseHitRate();
    // The world angle the held projectile would leave along now.
    float FlightDirection() const;
    RoleBase* Role() const;
    engine::Animator* Anim() const;
    bool HasTarget() const { return Target() != nullptr; }

    float _power = 0;
    float _angle = 0;
    double _startTime = 0;
    float _previousAngle = 0;
    float _zeroAngle = 0;
    float _hitRate = 0;
    bool _isStartShoot = false;

private:
    engine::Routine Rotate();
    float Slope() const;
    float SolvedPower(bool isHit) const;

    float _solvedFlightDirection = 0;
};
