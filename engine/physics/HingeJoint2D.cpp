/*
 * Holds a hinge's settings and has the physics world make the joint again when one of them
 * changes. Each setter stores its value and calls Rebuild, which does nothing while the component
 * is not registered, so values set then just stay in the fields. Enabling hands the component to
 * the world and disabling takes it out.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void HingeJoint2D::OnEnable() {
    PhysicsWorld::Get().AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
    // TryGet can give null, so disabling without a world does nothing.
    if (PhysicsWorld* world = PhysicsWorld::TryGet(); world != nullptr && _registered) {
        world->RemoveJoint(*this);
    }
}

void HingeJoint2D::Rebuild() {
    if (_registered) {
        PhysicsWorld::Get().RebuildJoint(*this);
    }
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    _connected = body;
    // Remembers that a body was asked for even if the reference later yields none.
    _hasConnectedBody = body != nullptr;
    Rebuild();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
    if (!anchor.IsFinite()) {
        Log::Warning("ignored a non-finite joint anchor on '{}'", Name());
        return;
    }
    _anchor = anchor;
    Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
    if (!anchor.IsFinite()) {
        Log::Warning("ignored a non-finite joint anchor on '{}'", Name());
        return;
    }
    _connectedAnchor = anchor;
    Rebuild();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigure = automatic;
    Rebuild();
}

void HingeJoint2D::SetUseLimits(bool use) {
    _useLimits = use;
    Rebuild();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) {
        Log::Warning("ignored non-finite joint limits on '{}'", Name());
        return;
    }
    // Limits may come in either order: (30, -10) is stored as lower -10, upper 30.
    _lowerAngle = std::min(lowerDegrees, upperDegrees);
    _upperAngle = std::max(lowerDegrees, upperDegrees);
    Rebuild();
}

void HingeJoint2D::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Rebuild();
}

float HingeJoint2D::JointAngle() const {
    if (_joint == nullptr) {
        return 0.0f;
    }
    // The cast is valid only while _joint points to a revolute joint.
    return box2dconvert::ToDegrees(static_cast<const b2RevoluteJoint*>(_joint)->GetJointAngle());
}

} // namespace engine
