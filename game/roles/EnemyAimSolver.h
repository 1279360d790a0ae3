#pragma once

#include "engine/core/Vector.h"

// The arithmetic of an enemy's solved shot: the angle range it draws from, the test that rejects a shot
// pointing below the straight line to its target, and the force that sends its projectile through the
// target. The controllers run the draws; everything here is a plain function of its arguments.
//
// Angles are those of a left-facing thrower: an upper-body angle that grows turns the projectile's nose
// down. A flight direction is the world angle the projectile will leave along, in degrees; its dip is how
// far it points below level-left (negative: above).
class EnemyAimSolver {
public:
    // The force of a shot that has no better answer: a failed search for an angle, or a flight that cannot
    // pass through the target.
    static constexpr float FallbackPower = 100000;
    // Rejected draws in a row before the search gives up.
    static constexpr int MaxLowShotTests = 11;
    static constexpr const char* LowShotLog = "连续取值角度都不对!!!";
    static constexpr float MissFactorMin = 1.1f;
    static constexpr float MissFactorMax = 1.5f;

    struct Range {
        float min = 0;
        float max = 0;
        bool operator==(const Range&) const = default;
    };

    // The ally in front of an archer keeps its arrows from flying low: f is the angle to that ally.
    static Range NarrowForArcher(Range limits, float f);
    // The same for a spear thrower, whose limits narrow by steps.
    static Range NarrowForThrower(Range limits, float f);
    // A hit draws from zeroAngle up to the maximum (nose down towards the target), a miss from the minimum
    // up to zeroAngle; a zeroAngle outside the limits leaves the whole range to both.
    static Range HitOrMissRange(Range limits, float zeroAngle, bool isHit);

    static float Dip(float flightDegrees);
    // The archer's test: any dip but a level one whose tangent reaches the slope to the target is too low.
    static bool IsArrowBelowLine(float dip, float slope);
    // The spear thrower's test: only a shot pointing below level can be too low.
    static bool IsThrowBelowLine(float dip, float slope);

    // The launch force along a flight of that dip from `from` through `target` under that gravity: the exact
    // parabola of the physics' own flight, the force being 50 times the launch speed. Not a number when no
    // such parabola exists (the target on or above the line of the shot, or straight below).
    static float SolvePower(float dip, engine::Vec2 from, engine::Vec2 target, float gravity);
    // A miss throws too far: the force times factor; from a thrower down to half its hit points, at least
    // twice that and never under the fallback.
    static float MissPower(float power, float factor, bool isBelowHalfHp);
    // A force that is not finite becomes the fallback.
    static float Finite(float power);
};
