#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/Rigidbody2D.h"

class b2Joint;

namespace engine {

// Pins the body on this object to a connected body (or, without one, to a point in the world) so that
// both turn about a shared anchor, within angle limits if asked. Disabling the component takes the joint
// out of the world, so the part comes off; enabling it again joins the bodies where they are now. The joint
// is made before the next step, once the bodies have taken up their objects' poses.
class HingeJoint2D : public Component {
public:
    Rigidbody2D* ConnectedBody() const { return _connected.Get(); }
    // Null pins the body to the world.
    void SetConnectedBody(Rigidbody2D* body);
    // In this object's local space.
    Vec2 Anchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor);
    // In the connected object's local space (in the world without a connected body). While auto-configured,
    // it is worked out from the anchor each time the joint is made.
    Vec2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    bool AutoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    // Limits on JointAngle, in degrees.
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    float LowerAngle() const { return _lowerAngle; }
    float UpperAngle() const { return _upperAngle; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    // Whether the two joined bodies still collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    // This body's turn relative to the connected one since the joint was made, in degrees; 0 without a joint.
    float JointAngle() const;
    // The joint is in the world and holds the bodies.
    bool IsJoined() const { return _joint != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    void Rebuild();

    b2Joint* _joint = nullptr;
    Ref<Rigidbody2D> _connected;
    bool _hasConnectedBody = false;
    Vec2 _anchor;
    Vec2 _connectedAnchor;
    bool _autoConfigure = true;
    bool _useLimits = false;
    float _lowerAngle = 0.0f;
    float _upperAngle = 0.0f;
    bool _enableCollision = false;
    bool _registered = false;
};

} // namespace engine
