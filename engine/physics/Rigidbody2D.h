#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    // Acts over the next step: a body of mass m gains force x 0.02 / m.
    Force,
    // Changes the velocity at once, by impulse / m.
    Impulse
};

// A physics body on its object. Dynamic bodies move under gravity, forces and contacts and write their
// world pose back to the object; kinematic and static bodies follow the object's transform (an animation or
// code moves them), and a kinematic body with a velocity of its own moves by it. A kinematic body near a
// dynamic one (or joined to one) whose transform moved a little (up to 100 units and 45 degrees) travels
// there during the next step, so what it strikes feels its speed; a longer jump, or a body nothing dynamic
// is near, is placed at once. Colliders on the object and on children without
// a body of their own move with it. Units are design units (100 per metre), angles degrees.
class Rigidbody2D : public Component {
public:
    static constexpr float DefaultMass = 1.0f;
    static constexpr float MinMass = 0.0001f;
    // Inertia per unit of mass of a body without colliders: its mass one unit from the centre.
    static constexpr float InertiaWithoutColliders = 1.0f;

    RigidbodyType2D BodyType() const { return _type; }
    // Velocity, mass and colliders stay; a dynamic body becomes the mass it was given again.
    void SetBodyType(RigidbodyType2D type);

    // Explicit: colliders shape the inertia, never the mass.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // Units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Only a dynamic body in the world takes forces. Non-finite values are dropped with a log line.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // A body that is not simulated takes no part in physics at all: no motion, no contacts, no queries.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    // Dynamic bodies sleep once they come to rest; a simulated kinematic body never does.
    bool IsAwake() const;

    // The body's pose in the world, as physics has it.
    Vec2 Position() const;
    float Rotation() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    bool Accepts(const char* what, bool finite) const;
    // Enters the world at the object's current pose.
    void CreateBody(b2World& world);
    void ApplyMass();

    b2Body* _body = nullptr;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _mass = DefaultMass;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _simulated = true;
    // Motion set while the body is not in the world, given to it when it enters.
    Vec2 _velocity;
    float _angularVelocity = 0.0f;
    int _node = -1;
    std::vector<Collider2D*> _colliders;
};

} // namespace engine
