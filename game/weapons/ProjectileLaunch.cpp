/*
 * Launches a projectile with a single force and remembers the physics step count at that moment,
 * so that later calls can tell whether the launch step has run. While it is pending, a change of
 * gravity scale must also correct the force already applied; afterwards the scale alone is enough.
 */
#include "game/weapons/ProjectileLaunch.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Ballistics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Ballistics;

void ProjectileLaunch::Launch(engine::Rigidbody2D& body, engine::Vec2 direction, float force,
                              float gravityScale) {
    _launched = true;
    // With a count of 41 stored here, the launch is pending while the world still counts 41 and
    // has happened from 42 on.
    _launchStep = engine::PhysicsWorld::Get().StepCount();
    body.SetGravityScale(gravityScale);
    body.AddForce(Ballistics::LaunchForce(direction, Capped(force), gravityScale, body.Mass()));
}

float ProjectileLaunch::Capped(float force) {
    // Tested before the cap, because not-a-number compares false with MaxForce and would pass
    // through; infinity is refused here too.
    if (!std::isfinite(force)) {
        engine::Log::Warning("a projectile was launched with a force that is not a number; it gets no push");
        return 0;
    }
    if (std::fabs(force) > MaxForce) {
        engine::Log::Warning("a projectile was launched with a force of {}; cut to {}", force, MaxForce);
        // Keeps the sign, so a negative force beyond the limit becomes -MaxForce.
        return std::copysign(MaxForce, force);
    }
    return force;
}

void ProjectileLaunch::ChangeGravityScale(engine::Rigidbody2D& body, float gravityScale) {
    if (IsLaunchStepPending()) {
        // Swap the cancelling force of the old scale for that of the new one.
        body.AddForce(Ballistics::GravityForce(body.GravityScale(), body.Mass()) -
                      Ballistics::GravityForce(gravityScale, body.Mass()));
    }
    // Set last, because the swap above reads the old scale from the body.
    body.SetGravityScale(gravityScale);
}

bool ProjectileLaunch::IsLaunchStepPending() const {
    return _launched && engine::PhysicsWorld::Get().StepCount() == _launchStep;
}

bool ProjectileLaunch::HasLaunched() const {
    return _launched && engine::PhysicsWorld::Get().StepCount() > _launchStep;
}
