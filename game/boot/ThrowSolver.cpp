/*
 * Searches the arm's turning range for the throw that arrives soonest. Solve steps through the
 * angles; for each, SolveAt turns the measured pose and asks the ballistics for the speed needed
 * to pass through the target. Where that speed crosses the upper limit between two steps,
 * CrossingAt narrows down the angle. All functions work on their arguments alone, so no call
 * depends on an earlier one.
 */
#include "game/boot/ThrowSolver.h"

#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/physics/Ballistics.h"

namespace {

// Halves the half-degree step to well under a thousandth of a degree.
constexpr int CrossingIterations = 20;

bool IsFinite(float value) {
    return std::isfinite(value);
}

bool IsFinite(const ThrowSolver::Pose& pose) {
    return IsFinite(pose.turnAngle) && pose.pivot.IsFinite() && pose.launchPoint.IsFinite() &&
           IsFinite(pose.launchAngle);
}

// The speed needed at a turn, or infinity when none reaches the target.
float NeededSpeed(const std::optional<ThrowSolver::Solution>& solution) {
    // Infinity lets an unreachable angle compare as needing more than a finite speed limit, so the
    // crossing search needs no separate case for it.
    return solution ? solution->speed : std::numeric_limits<float>::infinity();
}

} // namespace

ThrowSolver::Pose ThrowSolver::Turned(const Pose& measured, float turnAngle) {
    // The turn is relative to the measured angle: measured at 10 degrees and asked for 30, the arm
    // rotates by 20, and a launch angle of 45 becomes 65.
    const float delta = turnAngle - measured.turnAngle;
    const float radians = delta * engine::Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Rotation must be about the pivot, so the launch point is first taken relative to it and the
    // pivot is added back afterwards.
    const engine::Vec2 arm = measured.launchPoint - measured.pivot;
    Pose turned = measured;
    turned.turnAngle = turnAngle;
    turned.launchPoint =
        measured.pivot + engine::Vec2{arm.x * cosine - arm.y * sine, arm.x * sine + arm.y * cosine};
    turned.launchAngle = measured.launchAngle + delta;
    return turned;
}

std::optional<ThrowSolver::Solution> ThrowSolver::SolveAt(const Pose& measured, float turnAngle,
                                                          engine::Vec2 target, float gravity) {
    const Pose pose = Turned(measured, turnAngle);
    const std::optional<float> speed =
        engine::Ballistics::SpeedThrough(pose.launchPoint, pose.launchAngle, target, gravity);
    if (!speed) {
        return std::nullopt;
    }
    const float cosine = std::cos(pose.launchAngle * engine::Mathf::Deg2Rad);
    // Gravity leaves the horizontal speed unchanged, so time is horizontal distance over
    // horizontal speed: 10 units at speed 20 and 60 degrees take 10 / (20 * 0.5) = 1 second.
    const float flightTime = (target.x - pose.launchPoint.x) / (*speed * cosine);
    return Solution{turnAngle, *speed, flightTime, pose.launchPoint, pose.launchAngle};
}

std::optional<ThrowSolver::Solution> ThrowSolver::CrossingAt(const Pose& measured, float low, float high,
                                                             float speed, engine::Vec2 target,
                                                             float gravity) {
    // Remembers which end needs more than the given speed. Each halving replaces the end that lies
    // on the same side as the middle, so the crossing stays between low and high.
    const bool lowNeedsMore = NeededSpeed(SolveAt(measured, low, target, gravity)) > speed;
    for (int i = 0; i < CrossingIterations; ++i) {
        const float middle = (low + high) * 0.5f;
        const bool middleNeedsMore = NeededSpeed(SolveAt(measured, middle, target, gravity)) > speed;
        (middleNeedsMore == lowNeedsMore ? low : high) = middle;
    }
    // The side of the crossing that the speed reaches.
    return SolveAt(measured, lowNeedsMore ? high : low, target, gravity);
}

std::optional<ThrowSolver::Solution> ThrowSolver::Solve(const Pose& measured, const Limits& limits,
                                                        engine::Vec2 target) {
    // The negated comparisons are also true for NaN, so a NaN speed limit is rejected here along
    // with limits in reverse order.
    if (!IsFinite(measured) || !target.IsFinite() || !IsFinite(limits.minTurnAngle) ||
        !IsFinite(limits.maxTurnAngle) || !(limits.minTurnAngle <= limits.maxTurnAngle) ||
        !(limits.minSpeed <= limits.maxSpeed)) {
        return std::nullopt;
    }
    std::optional<Solution> best;
    auto consider = [&](const std::optional<Solution>& candidate) {
        // The small margins absorb rounding: with a maximum of 20, a speed up to about 20.002
        // passes and is returned unclamped. On equal flight times the earlier candidate stays.
        if (candidate && candidate->speed >= limits.minSpeed * 0.9999f &&
            candidate->speed <= limits.maxSpeed * 1.0001f &&
            (!best || candidate->flightTime < best->flightTime)) {
            best = candidate;
        }
    };
    float previousAngle = limits.minTurnAngle;
    float previousSpeed = NeededSpeed(SolveAt(measured, previousAngle, target, limits.gravity));
    consider(SolveAt(measured, previousAngle, target, limits.gravity));
    // Testing the previous angle lets the clamped last step run: limits 0 and 1.2 try 0, 0.5, 1
    // and 1.2. Equal limits try just the one angle above.
    for (float angle = limits.minTurnAngle + AngleStep; previousAngle < limits.maxTurnAngle;
         angle += AngleStep) {
        angle = std::fmin(angle, limits.maxTurnAngle);
        const std::optional<Solution> here = SolveAt(measured, angle, target, limits.gravity);
        const float speed = NeededSpeed(here);
        consider(here);
        // The quickest throws are at the full speed: find where the speed needed crosses it.
        if ((previousSpeed > limits.maxSpeed) != (speed > limits.maxSpeed)) {
            consider(CrossingAt(measured, previousAngle, angle, limits.maxSpeed, target, limits.gravity));
        }
        previousAngle = angle;
        previousSpeed = speed;
    }
    return best;
}
