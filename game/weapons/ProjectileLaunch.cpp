#include "game/weapons/ProjectileLaunch.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

engine::Vec2 ProjectileLaunch::GravityForce(const engine::Rigidbody2D& body, float gravityScale) {
    return engine::PhysicsWorld::Get().Gravity() * (gravityScale * body.Mass());
}

void ProjectileLaunch::Launch(engine::Rigidbody2D& body, engine::Vec2 direction, float force,
                              float gravityScale) {
    _launched = true;
    _launchStep = engine::PhysicsWorld::Get().StepCount();
    body.SetGravityScale(gravityScale);
    body.AddForce(direction * force - GravityForce(body, gravityScale));
}

void ProjectileLaunch::ChangeGravityScale(engine::Rigidbody2D& body, float gravityScale) {
    if (IsLaunchStepPending()) {
        // Swap the cancelling force of the old scale for that of the new one.
        body.AddForce(GravityForce(body, body.GravityScale()) - GravityForce(body, gravityScale));
    }
    body.SetGravityScale(gravityScale);
}

bool ProjectileLaunch::IsLaunchStepPending() const {
    return _launched && engine::PhysicsWorld::Get().StepCount() == _launchStep;
}

bool ProjectileLaunch::HasLaunched() const {
    return _launched && engine::PhysicsWorld::Get().StepCount() > _launchStep;
}
