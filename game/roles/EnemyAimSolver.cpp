/*
 * Holds the stateless arithmetic of a shot. The dip taken from a flight direction feeds both the
 * low-shot tests and SolvePower, whose NaN for an impossible flight lasts through MissPower until
 * Finite replaces it.
 */
#include "game/roles/EnemyAimSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Mathf.h"
#include "engine/physics/Ballistics.h"

// At f = 20 the maximum drops by 30; at f = -30 the minimum is set 20 below the maximum; from 41
// up the limits stay as given.
EnemyAimSolver::Range EnemyAimSolver::NarrowForArcher(Range limits, float f) {
    if (f > -10 && f < 41) {
        limits.max -= 50 - f;
    } else if (f <= -10) {
        limits.min = limits.max - (-10 - f);
    }
    return limits;
}

// At f = 4 the maximum drops by 10 and at -10 by 27; at -50 only the top 15 degrees remain.
EnemyAimSolver::Range EnemyAimSolver::NarrowForThrower(Range limits, float f) {
    if (f > -5 && f < 14) {
        limits.max -= 14 - f;
    } else if (f > -35 && f <= -5) {
        limits.max -= 14 - f + 3;
    } else if (f <= -35) {
        limits.min = limits.max - (-35 - f);
    }
    return limits;
}

EnemyAimSolver::Range EnemyAimSolver::HitOrMissRange(Range limits, float zeroAngle, bool isHit) {
    if (zeroAngle < limits.min || zeroAngle > limits.max) {
        return limits;
    }
    return isHit ? Range{zeroAngle, limits.max} : Range{limits.min, zeroAngle};
}

float EnemyAimSolver::Dip(float flightDegrees) {
    // A flight along 170 points 10 degrees above level-left: it normalises to 350 and comes out as
    // -10.
    float dip = engine::Mathf::NormalizeAngle(flightDegrees - 180);
    return dip > 180 ? dip - 360 : dip;
}

bool EnemyAimSolver::IsArrowBelowLine(float dip, float slope) {
    return dip != 0 && std::tan(dip * engine::Mathf::Deg2Rad) >= slope;
}

bool EnemyAimSolver::IsThrowBelowLine(float dip, float slope) {
    return dip > 0 && std::tan(dip * engine::Mathf::Deg2Rad) >= slope;
}

// The parabola of the physics as it steps (gravity from the second step on, semi-implicit steps), so that a
// long throw lands where it was solved for. The engine solves throws to the right: the shot is mirrored.
float EnemyAimSolver::SolvePower(float dip, engine::Vec2 from, engine::Vec2 target, float gravity) {
    const std::optional<float> speed =
        engine::Ballistics::SpeedThrough({-from.x, from.y}, -dip, {-target.x, target.y}, std::fabs(gravity));
    return speed ? engine::Ballistics::ForceOfSpeed(*speed) : std::numeric_limits<float>::quiet_NaN();
}

float EnemyAimSolver::MissPower(float power, float factor, bool isBelowHalfHp) {
    power *= factor;
    // Below half, 40000 doubles to 80000 and is raised to 100000, while 60000 becomes 120000.
    return isBelowHalfHp ? std::max(power * 2, FallbackPower) : power;
}

float EnemyAimSolver::Finite(float power) {
    return std::isfinite(power) ? power : FallbackPower;
}
