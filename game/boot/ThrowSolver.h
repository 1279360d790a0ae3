#pragma once

#include <optional>

#include "engine/core/Vector.h"

// Solves the throw that reaches a point, with the projectile's own ballistics (engine::Ballistics). The
// thrower's arm turns about a pivot, so the launch point and direction follow the turning angle; the angle
// and the speed each lie within limits.
class ThrowSolver {
public:
    // Angles tried on the way from the lowest to the highest, in degrees.
    static constexpr float AngleStep = 0.5f;

    // The arm as measured now: its turning angle (degrees), the pivot it turns about, and the weapon's
    // launch point and direction (degrees) at that angle.
    struct Pose {
        float turnAngle = 0;
        engine::Vec2 pivot;
        engine::Vec2 launchPoint;
        float launchAngle = 0;
    };

    struct Limits {
        float minTurnAngle = 0;
        float maxTurnAngle = 0;
        float minSpeed = 0;
        float maxSpeed = 0;
        // Downward acceleration, units/s^2 (positive).
        float gravity = 0;
    };

    struct Solution {
        float turnAngle = 0;
        float speed = 0;
        float flightTime = 0;
        engine::Vec2 launchPoint;
        float launchAngle = 0;
    };

    // The launch point and direction of the arm turned to turnAngle.
    static Pose Turned(const Pose& measured, float turnAngle);
    // Of the throws within the limits that reach target, the quickest to arrive; none when no turn and
    // speed within the limits reach it, or when an input is not finite.
    static std::optional<Solution> Solve(const Pose& measured, const Limits& limits, engine::Vec2 target);

private:
    static std::optional<Solution> SolveAt(const Pose& measured, float turnAngle, engine::Vec2 target,
                                           float gravity);
    // The turn between low and high (where the speed needed crosses speed) at which exactly speed is needed.
    static std::optional<Solution> CrossingAt(const Pose& measured, float low, float high, float speed,
                                              engine::Vec2 target, float gravity);
};
