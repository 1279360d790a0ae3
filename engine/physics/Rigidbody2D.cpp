/*
 * Wraps a Box2D body, converting between design units and degrees outside and metres and radians
 * inside. Settings are kept in fields, so they can be set before the body exists; CreateBody
 * copies them in, and later setters update both field and body. Velocities differ: once the body
 * exists Box2D holds the current value and the fields are only starting values. Mass is reapplied
 * through ApplyMass after each change here that makes Box2D recompute it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace box2dconvert;

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

bool Finite(float v) {
    return std::isfinite(v);
}

} // namespace

// Hands the flag back so that a setter can test and log in one condition; on false the setter
// returns with the old value untouched.
bool Rigidbody2D::Accepts(const char* what, bool finite) const {
    if (!finite) {
        Log::Warning("ignored a non-finite {} on '{}'", what, Name());
    }
    return finite;
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    // The world may already be gone when the component is disabled, so it is looked up without
    // assuming it exists.
    if (PhysicsWorld* world = PhysicsWorld::TryGet(); world != nullptr && _body != nullptr) {
        world->RemoveBody(*this);
    }
}

void Rigidbody2D::CreateBody(b2World& world) {
    const Transform& transform = GetTransform();
    b2BodyDef def;
    def.type = ToBox2D(_type);
    def.position = ToMetres(transform.Position().XY());
    def.angle = ToRadians(transform.EulerZ());
    def.linearVelocity = ToMetres(_velocity);
    def.angularVelocity = ToRadians(_angularVelocity);
    def.gravityScale = _gravityScale;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.fixedRotation = _freezeRotation;
    def.allowSleep = _type != RigidbodyType2D::Kinematic;
    def.enabled = _simulated;
    _body = world.CreateBody(&def);
    // A new body has no fixtures yet, so this gives it the fallback inertia until ApplyMass runs
    // again with fixtures attached.
    ApplyMass();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _type) {
        return;
    }
    _type = type;
    if (_body != nullptr) {
        _body->SetType(ToBox2D(type));
        // Kinematic parts are posed by animation and never moved by the solver: asleep, their contacts
        // would stop being updated.
        _body->SetSleepingAllowed(type != RigidbodyType2D::Kinematic);
        // SetType makes Box2D recompute the mass from the fixtures, which would replace the given
        // one.
        ApplyMass();
    }
}

void Rigidbody2D::SetMass(float mass) {
    if (!Accepts("mass", Finite(mass))) {
        return;
    }
    // Zero and negative masses become MinMass, since a dynamic body needs a positive mass to
    // respond to forces.
    _mass = std::max(mass, MinMass);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Accepts("gravity scale", Finite(scale))) {
        return;
    }
    _gravityScale = scale;
    if (_body != nullptr) {
        _body->SetGravityScale(scale);
        // Box2D applies no gravity to a sleeping body, so one at rest would ignore the new scale
        // until something woke it.
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    if (!Accepts("drag", Finite(drag))) {
        return;
    }
    // Negative damping would speed the body up, so it is raised to zero.
    _drag = std::max(drag, 0.0f);
    if (_body != nullptr) {
        _body->SetLinearDamping(_drag);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!Accepts("angular drag", Finite(drag))) {
        return;
    }
    _angularDrag = std::max(drag, 0.0f);
    if (_body != nullptr) {
        _body->SetAngularDamping(_angularDrag);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (_body != nullptr) {
        _body->SetFixedRotation(freeze);
        // SetFixedRotation also recomputes the mass from the fixtures, so the given mass has to be
        // put back.
        ApplyMass();
    }
}

Vec2 Rigidbody2D::Velocity() const {
    return _body != nullptr ? ToUnits(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!Accepts("velocity", velocity.IsFinite())) {
        return;
    }
    if (_body != nullptr) {
        _body->SetLinearVelocity(ToMetres(velocity));
    } else {
        _velocity = velocity;
    }
}

float Rigidbody2D::AngularVelocity() const {
    return _body != nullptr ? ToDegrees(_body->GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Accepts("angular velocity", Finite(degreesPerSecond))) {
        return;
    }
    if (_body != nullptr) {
        _body->SetAngularVelocity(ToRadians(degreesPerSecond));
    } else {
        _angularVelocity = degreesPerSecond;
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not stored for later as a velocity would be.
    if (!Accepts("force", force.IsFinite()) || _body == nullptr) {
        return;
    }
    // Mass is the same in both unit systems; only the length converts.
    if (mode == ForceMode2D::Force) {
        _body->ApplyForceToCenter(ToMetres(force), true);
    } else {
        // An impulse of 200 on a mass of 2 becomes 2 in metres and adds 1 metre per second, which
        // is 100 units per second, the same as 200 / 2.
        _body->ApplyLinearImpulseToCenter(ToMetres(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Accepts("torque", Finite(torque)) || _body == nullptr) {
        return;
    }
    // Torque contains length squared, so it is divided by the square of the units per metre: at
    // 100 units per metre, 10000 becomes 1.
    float metric = torque / UnitsPerMetreSquared;
    if (mode == ForceMode2D::Force) {
        _body->ApplyTorque(metric, true);
    } else {
        _body->ApplyAngularImpulse(metric, true);
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == _simulated) {
        return;
    }
    _simulated = simulated;
    // Without a body the flag simply waits for CreateBody, which passes it on as enabled.
    if (_body != nullptr) {
        PhysicsWorld::Get().SetBodySimulated(*this, simulated);
    }
}

bool Rigidbody2D::IsAwake() const {
    // A parked kinematic body is asleep only to Box2D's solver: it still follows its transform and meets
    // what comes near.
    return _body != nullptr && (_body->IsAwake() || (_type == RigidbodyType2D::Kinematic && _simulated));
}

Vec2 Rigidbody2D::Position() const {
    return _body != nullptr ? ToUnits(_body->GetPosition()) : GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    // Box2D's angle keeps counting past a full turn, so 370 degrees is reported as 10.
    return _body != nullptr ? Mathf::NormalizeAngle(ToDegrees(_body->GetAngle())) : GetTransform().EulerZ();
}

// Box2D derives mass from the fixtures' area; here the mass is given and the fixtures only shape the
// inertia, so a launch speed does not depend on how large a projectile's collider is.
void Rigidbody2D::ApplyMass() {
    if (_body == nullptr || _body->GetType() != b2_dynamicBody) {
        return;
    }
    // Starts again from the fixtures' own mass and inertia; otherwise the values set by the
    // previous call would be read back and scaled.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    if (data.mass > 0.0f) {
        // Inertia is proportional to mass: fixtures giving mass 4 and inertia 8 with a given mass
        // of 1 yield 8 * 1 / 4 = 2.
        data.I *= _mass / data.mass;
    } else {
        data.center.SetZero();
        // With no inertia Box2D would not turn the body under torque. The constant is in square
        // units, hence the division to square metres.
        data.I = _mass * InertiaWithoutColliders / UnitsPerMetreSquared;
    }
    data.mass = _mass;
    _body->SetMassData(&data);
}

} // namespace engine
