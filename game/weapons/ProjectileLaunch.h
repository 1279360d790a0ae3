#pragma once

#include <cstdint>

#include "engine/core/Vector.h"

namespace engine {
class Rigidbody2D;
}

// The launch of a projectile by the engine's ballistics (engine::Ballistics): one force for one physics
// step, during which gravity does not act, and the body's own gravity scale from the next step on.
//
// Gravity is held off for the launch step by a force that cancels it in that step alone, so the scale is
// in force from the very next step whatever the frame rate, and the flight matches the predicted path.
class ProjectileLaunch {
public:
    // Five times the strongest throw: a solved force beyond it is an aiming fault, and is cut to it. A force
    // that is not a number pushes nothing.
    static constexpr float MaxForce = 500000;

    // Pushes body along direction (a unit vector, or zero for no push) with force, with gravity scale
    // gravityScale from now on.
    void Launch(engine::Rigidbody2D& body, engine::Vec2 direction, float force, float gravityScale);
    // The gravity scale changes; while the launch step is still to come it keeps gravity off.
    void ChangeGravityScale(engine::Rigidbody2D& body, float gravityScale);
    // Launched and the launch step has run.
    bool HasLaunched() const;
    bool IsLaunchStepPending() const;

private:
    static float Capped(float force);

    bool _launched = false;
    std::uint64_t _launchStep = 0;
};
