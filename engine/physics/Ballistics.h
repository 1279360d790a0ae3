#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Projectile math on the physics layer's own constants, so that launching, previewing and solving a throw
// share one model: a projectile of mass 1 is launched by one force applied for one fixed step, during
// which gravity is held off, and then falls under the world's gravity times its gravity scale, integrated
// semi-implicitly at the fixed step.
class Ballistics {
public:
    static constexpr float StepSeconds = static_cast<float>(PhysicsWorld::StepSeconds);
    // A force applied for one step gives a body of mass 1 the speed force / ForcePerSpeed (50).
    static constexpr float ForcePerSpeed = static_cast<float>(1.0 / PhysicsWorld::StepSeconds);

    static constexpr float SpeedOfForce(float force) { return force / ForcePerSpeed; }
    static constexpr float ForceOfSpeed(float speed) { return speed * ForcePerSpeed; }

    // The gravity of the physics world (its default before the world is made).
    static Vec2 WorldGravity();
    // The force that holds gravity off a body of that mass and gravity scale for one step.
    static Vec2 GravityForce(float gravityScale, float mass);
    // The one-step force that sends a body of that mass and gravity scale along direction (normalized here;
    // zero for no push) at SpeedOfForce(force) / mass, with gravity held off for that step.
    static Vec2 LaunchForce(Vec2 direction, float force, float gravityScale, float mass);

    // Where a launched projectile is t seconds after its launch step began (exact at whole steps):
    // gravity (downward, positive) acts from the second step on.
    static Vec2 FlightPoint(Vec2 from, float angleDegrees, float speed, float gravity, float t);
    // The closed form of that flight: the launch speed that passes through target from `from` at
    // angleDegrees; none when the target lies behind, straight above, or on or above the launch line.
    static std::optional<float> SpeedThrough(Vec2 from, float angleDegrees, Vec2 target, float gravity);

    // The points after each of `steps` semi-implicit steps of stepSeconds of a body leaving `from` with
    // velocity under acceleration, which acts from the first step on.
    static std::vector<Vec2> SteppedPath(Vec2 from, Vec2 velocity, Vec2 acceleration, float stepSeconds,
                                         int steps);
};

} // namespace engine
