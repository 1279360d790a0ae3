#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/JointLossListener.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace box2dconvert;

namespace {

PhysicsWorld* g_current = nullptr;
// Game time arrives as float frame times; a step is not lost to their rounding.
constexpr double StepEpsilon = 1e-9;
// A kinematic body moves to its transform over the step only within these; further is a jump, placed at
// once (Box2D also caps a step's motion at 2 m and a quarter turn).
constexpr float MaxMoveOverStep = 100.0f;
constexpr float MaxTurnOverStep = 45.0f;

Vec2 PositionOf(const TransformTracker::Node& node) {
    return {node.world.tx, node.world.ty};
}

bool WritesBack(const b2Body& body, bool disturbed) {
    switch (body.GetType()) {
    case b2_dynamicBody:
        // A sleeping body whose parent moved keeps its place in the world.
        return body.IsAwake() || disturbed;
    case b2_kinematicBody:
        return body.GetLinearVelocity() != b2Vec2_zero || body.GetAngularVelocity() != 0.0f;
    case b2_staticBody:
        break;
    }
    return false;
}

} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    if (g_current != nullptr) {
        return *g_current;
    }
    Engine& engine = Engine::Get();
    // The engine's stage handler owns the world, so it goes with the engine, after the scene.
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld());
    engine.AddStageHandler(FrameStage::Physics,
                           [world, &engine] { world->Advance(engine.Clock().DeltaTime()); });
    return *world;
}

PhysicsWorld* PhysicsWorld::TryGet() {
    return g_current;
}

PhysicsWorld::PhysicsWorld()
    : _contacts(std::make_unique<ContactTracker>(*this)),
      _jointLoss(std::make_unique<JointLossListener>([this](b2Joint* joint) { OnJointLost(joint); })),
      _world(std::make_unique<b2World>(ToMetres(DefaultGravity))) {
    _world->SetContactListener(_contacts.get());
    _world->SetContactFilter(_contacts.get());
    _world->SetDestructionListener(_jointLoss.get());
    // No time-of-impact pass: fast triggers are swept by the wrapper itself, and solid bodies only fall onto
    // floors thicker than they travel in a step. It was an eighth of a busy battle's frame.
    _world->SetContinuousPhysics(false);
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
    _collisionMasks.fill(0xFFFFFFFFu);
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (!_bodies.empty() || !_colliders.empty() || !_joints.empty()) {
        Log::Error("physics world ends with {} bodies, {} colliders and {} joints still in it",
                   _bodies.size(), _colliders.size(), _joints.size());
    }
    for (Rigidbody2D* body : _bodies) {
        body->_body = nullptr;
    }
    for (Collider2D* collider : _colliders) {
        collider->_fixtures.clear();
        collider->_ownBody = nullptr;
        collider->_registered = false;
    }
    for (HingeJoint2D* joint : _joints) {
        joint->_joint = nullptr;
        joint->_registered = false;
    }
    _world.reset();
    g_current = nullptr;
}

Vec2 PhysicsWorld::Gravity() const {
    return ToUnits(_world->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!gravity.IsFinite()) {
        Log::Warning("ignored a non-finite gravity");
        return;
    }
    _world->SetGravity(ToMetres(gravity));
    for (Rigidbody2D* body : _bodies) {
        body->_body->SetAwake(true);
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        Log::Warning("layer collision between {} and {} ignored: no such layer", a, b);
        return;
    }
    if (collide) {
        _collisionMasks[static_cast<std::size_t>(a)] |= Layers::Bit(b);
        _collisionMasks[static_cast<std::size_t>(b)] |= Layers::Bit(a);
    } else {
        _collisionMasks[static_cast<std::size_t>(a)] &= ~Layers::Bit(b);
        _collisionMasks[static_cast<std::size_t>(b)] &= ~Layers::Bit(a);
    }
    // Box2D filters a contact when it is made: the ones already made are filtered again.
    for (Collider2D* collider : _colliders) {
        for (b2Fixture* fixture : collider->_fixtures) {
            fixture->Refilter();
        }
    }
}

bool PhysicsWorld::SetLayerCollision(std::string_view a, std::string_view b, bool collide) {
    int first = Layers::NameToLayer(a);
    int second = Layers::NameToLayer(b);
    if (first < 0 || second < 0) {
        Log::Warning("layer collision between '{}' and '{}' ignored: unknown layer", a, b);
        return false;
    }
    SetLayerCollision(first, second, collide);
    return true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return (_collisionMasks[static_cast<std::size_t>(Layers::Clamp(a))] & Layers::Bit(b)) != 0;
}

void PhysicsWorld::Advance(double gameSeconds) {
    if (!(gameSeconds > 0.0)) {
        return;
    }
    _accumulator += gameSeconds;
    while (_accumulator + StepEpsilon >= StepSeconds) {
        _accumulator = std::max(_accumulator - StepSeconds, 0.0);
        Step();
    }
}

void PhysicsWorld::Step() {
    Sync(Catchup::Move);
    _contacts->BeginStep();
    _world->Step(static_cast<float>(StepSeconds), VelocityIterations, PositionIterations);
    ++_stepCount;
    for (b2Body* body : _catchingUp) {
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0.0f);
    }
    _catchingUp.clear();
    WriteBack();
    _scanner.Scan(*_world, _colliders, *this, *_contacts);
    _contacts->Evaluate();
    DeliverContacts();
}

void PhysicsWorld::DeliverContacts() {
    _isDelivering = true;
    _contacts->Deliver();
    _isDelivering = false;
    // Taken out first: a call may ask for another, which then runs at once.
    std::vector<AfterContactsCall> calls;
    calls.swap(_afterContacts);
    for (AfterContactsCall& after : calls) {
        if (Component* owner = after.owner.Get()) {
            ErrorReporter::GuardCall(owner, "AfterContacts", after.call);
        }
    }
}

void PhysicsWorld::AfterContacts(Component& owner, std::function<void()> call) {
    if (_isDelivering) {
        _afterContacts.push_back({&owner, std::move(call)});
    } else {
        call();
    }
}

void PhysicsWorld::SyncTransforms() {
    Sync(Catchup::Place);
}

void PhysicsWorld::Sync(Catchup catchup) {
    if (_topologyDirty) {
        RebuildTopology();
    }
    if (!_poses.Refresh()) {
        RebuildTopology();
        _poses.Refresh();
    }
    if (_attachmentDirty) {
        Reattach();
    }
    FollowTransforms(catchup);
    UpdateColliders();
    CreatePendingJoints();
}

// ---- registration ----

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    body.CreateBody(*_world);
    _bodies.push_back(&body);
    _topologyDirty = true;
    _attachmentDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    // Its colliders find another body (or stand still) at the next update, unless they go too.
    std::vector<Collider2D*> attached = body._colliders;
    for (Collider2D* collider : attached) {
        Detach(*collider);
    }
    _world->DestroyBody(body._body);
    body._body = nullptr;
    body._node = -1;
    body._velocity = {};
    body._angularVelocity = 0.0f;
    std::erase(_bodies, &body);
    _topologyDirty = true;
    _attachmentDirty = true;
}

void PhysicsWorld::SetBodySimulated(Rigidbody2D& body, bool simulated) {
    body._body->SetEnabled(simulated);
    if (!simulated) {
        for (Collider2D* collider : std::vector<Collider2D*>(body._colliders)) {
            _contacts->Forget(*collider);
        }
        return;
    }
    // While it was out of the world its object may have been carried anywhere.
    const Transform& transform = body.GetTransform();
    Teleport(*body._body, transform.Position().XY(), transform.EulerZ());
    RestartSweeps(body);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    collider._registered = true;
    collider._layer = Layers::Clamp(collider.GetGameObject().Layer());
    collider._shapeDirty = true;
    _colliders.push_back(&collider);
    _topologyDirty = true;
    _attachmentDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    collider._registered = false;
    Detach(collider);
    std::erase(_colliders, &collider);
    collider._node = -1;
    collider._bodyNode = -1;
    _topologyDirty = true;
    // Last, with the world in order again: the colliders it touched hear of it now.
    _contacts->Forget(collider);
}

void PhysicsWorld::AddJoint(HingeJoint2D& joint) {
    joint._registered = true;
    _joints.push_back(&joint);
    _pendingJoints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D& joint) {
    if (joint._joint != nullptr) {
        _world->DestroyJoint(joint._joint);
        joint._joint = nullptr;
    }
    joint._registered = false;
    std::erase(_joints, &joint);
    std::erase(_pendingJoints, &joint);
}

void PhysicsWorld::RebuildJoint(HingeJoint2D& joint) {
    if (joint._joint != nullptr) {
        _world->DestroyJoint(joint._joint);
        joint._joint = nullptr;
    }
    if (std::find(_pendingJoints.begin(), _pendingJoints.end(), &joint) == _pendingJoints.end()) {
        _pendingJoints.push_back(&joint);
    }
}

void PhysicsWorld::OnJointLost(b2Joint* lost) {
    auto* joint = reinterpret_cast<HingeJoint2D*>(lost->GetUserData().pointer);
    if (joint == nullptr) {
        return;
    }
    joint->_joint = nullptr;
    // One of its bodies left the world; the joint is made again once both are back.
    if (joint->_registered &&
        std::find(_pendingJoints.begin(), _pendingJoints.end(), joint) == _pendingJoints.end()) {
        _pendingJoints.push_back(joint);
    }
}

// ---- following the transforms ----

void PhysicsWorld::RebuildTopology() {
    std::vector<GameObject*> objects;
    objects.reserve(_bodies.size() + _colliders.size());
    for (Rigidbody2D* body : _bodies) {
        objects.push_back(&body->GetGameObject());
    }
    for (Collider2D* collider : _colliders) {
        objects.push_back(&collider->GetGameObject());
    }
    std::vector<int> nodes = _poses.Rebuild(objects);
    std::size_t next = 0;
    for (Rigidbody2D* body : _bodies) {
        body->_node = nodes[next++];
        TransformTracker::Node& node = _poses.At(body->_node);
        if (node.body == nullptr) {
            node.body = body;
        }
    }
    for (Collider2D* collider : _colliders) {
        collider->_node = nodes[next++];
    }
    _topologyDirty = false;
    // A re-parented collider may belong to another body now.
    _attachmentDirty = true;
}

// The tracked tree holds every collider's ancestors, and the body of each object that has one.
void PhysicsWorld::Reattach() {
    for (Collider2D* collider : _colliders) {
        Rigidbody2D* nearest = nullptr;
        for (int i = collider->_node; i >= 0 && nearest == nullptr; i = _poses.At(i).parent) {
            nearest = _poses.At(i).body;
        }
        bool attached = nearest != nullptr ? collider->_attached == nearest : collider->_ownBody != nullptr;
        if (!attached) {
            Detach(*collider);
            Attach(*collider, nearest);
        }
        collider->_bodyNode = nearest != nullptr ? nearest->_node : collider->_node;
    }
    _attachmentDirty = false;
}

void PhysicsWorld::Attach(Collider2D& collider, Rigidbody2D* body) {
    collider._attached = body;
    if (body != nullptr) {
        body->_colliders.push_back(&collider);
    } else {
        const TransformTracker::Node& node = _poses.At(collider._node);
        b2BodyDef def;
        def.position = ToMetres(PositionOf(node));
        def.angle = ToRadians(node.worldEulerZ);
        collider._ownBody = _world->CreateBody(&def);
        _standalone.push_back(&collider);
    }
    collider._shapeDirty = true;
}

void PhysicsWorld::Detach(Collider2D& collider) {
    collider.DestroyFixtures();
    if (collider._attached != nullptr) {
        std::erase(collider._attached->_colliders, &collider);
        collider._attached->ApplyMass();
        collider._attached = nullptr;
    }
    if (collider._ownBody != nullptr) {
        _world->DestroyBody(collider._ownBody);
        collider._ownBody = nullptr;
        std::erase(_standalone, &collider);
    }
    collider._shapeDirty = true;
    collider._hasSweepFrom = false;
}

void PhysicsWorld::FollowTransforms(Catchup catchup) {
    for (Rigidbody2D* body : _bodies) {
        const TransformTracker::Node& node = _poses.At(body->_node);
        if (!body->_simulated) {
            continue;
        }
        if (catchup == Catchup::Move && body->_type == RigidbodyType2D::Kinematic) {
            FollowAnimation(*body, node);
            continue;
        }
        if (!node.moved) {
            continue;
        }
        Teleport(*body->_body, PositionOf(node), node.worldEulerZ);
        // Placed, not moved: a dynamic trigger does not sweep across the jump. Kinematic parts move this
        // way too, and do sweep.
        if (body->_type == RigidbodyType2D::Dynamic) {
            RestartSweeps(*body);
        }
    }
    for (Collider2D* collider : _standalone) {
        const TransformTracker::Node& node = _poses.At(collider->_node);
        if (node.moved) {
            Teleport(*collider->_ownBody, PositionOf(node), node.worldEulerZ);
        }
    }
}

// A kinematic part that nothing dynamic is near, and that has no motion of its own, is parked: asleep in
// Box2D, so the solver gives it no island of its own (a busy battle has dozens of animated parts), while it
// is still placed where its transform is, found by queries and met by what comes near (a body asleep that
// it is carried into is met a step later, once it wakes for it). Once a dynamic body is near or joined to it,
// it is awake and moves to its pose during the step, like a body driven by the solver: Box2D updates its
// bounds once, and what it strikes feels its speed. One about to be joined is placed, so that the joint is
// made from where it is.
void PhysicsWorld::FollowAnimation(Rigidbody2D& body, const TransformTracker::Node& node) {
    b2Body& box2d = *body._body;
    bool ownMotion = box2d.GetLinearVelocity() != b2Vec2_zero || box2d.GetAngularVelocity() != 0.0f;
    if (!ownMotion && !NearDynamic(box2d)) {
        if (node.moved) {
            Teleport(box2d, PositionOf(node), node.worldEulerZ);
        }
        if (box2d.IsAwake()) {
            box2d.SetAwake(false);
        }
        return;
    }
    box2d.SetAwake(true);
    if (node.moved && (AboutToBeJoined(body) || !MoveOverStep(box2d, PositionOf(node), node.worldEulerZ))) {
        Teleport(box2d, PositionOf(node), node.worldEulerZ);
    }
}

// Box2D keeps a contact for every pair whose bounds overlap, touching or not, and a joint edge per joint.
bool PhysicsWorld::NearDynamic(const b2Body& body) {
    for (const b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        if (edge->other->GetType() == b2_dynamicBody) {
            return true;
        }
    }
    for (const b2JointEdge* edge = body.GetJointList(); edge != nullptr; edge = edge->next) {
        if (edge->other->GetType() == b2_dynamicBody) {
            return true;
        }
    }
    return false;
}

bool PhysicsWorld::AboutToBeJoined(const Rigidbody2D& body) const {
    return std::any_of(_pendingJoints.begin(), _pendingJoints.end(), [&](const HingeJoint2D* joint) {
        return joint->_connected.Get() == &body || &joint->GetGameObject() == &body.GetGameObject();
    });
}

bool PhysicsWorld::MoveOverStep(b2Body& body, Vec2 position, float eulerZ) {
    // A body with a velocity of its own keeps it, and is placed.
    if (body.GetLinearVelocity() != b2Vec2_zero || body.GetAngularVelocity() != 0.0f ||
        !position.IsFinite() || !std::isfinite(eulerZ)) {
        return false;
    }
    Vec2 travel = position - ToUnits(body.GetPosition());
    float turn = Mathf::DeltaAngle(ToDegrees(body.GetAngle()), eulerZ);
    if (travel.Length() > MaxMoveOverStep || std::fabs(turn) > MaxTurnOverStep) {
        return false;
    }
    auto seconds = static_cast<float>(StepSeconds);
    body.SetLinearVelocity(ToMetres(travel / seconds));
    body.SetAngularVelocity(ToRadians(turn) / seconds);
    _catchingUp.push_back(&body);
    return true;
}

void PhysicsWorld::Teleport(b2Body& body, Vec2 position, float eulerZ) {
    if (!position.IsFinite() || !std::isfinite(eulerZ)) {
        Log::Warning("ignored a non-finite pose for a physics body");
        return;
    }
    // Keep the angle continuous: a turn of a whole circle would throw joint limits off.
    float current = body.GetAngle();
    float angle = current + ToRadians(Mathf::DeltaAngle(ToDegrees(current), eulerZ));
    b2Vec2 target = ToMetres(position);
    if (target == body.GetPosition() && angle == current) {
        return;
    }
    body.SetTransform(target, angle);
}

void PhysicsWorld::RestartSweeps(Rigidbody2D& body) {
    for (Collider2D* collider : body._colliders) {
        if (collider->_isTrigger && !collider->_fixtures.empty()) {
            collider->_sweepFrom = collider->WorldCentre();
            collider->_hasSweepFrom = true;
        }
    }
}

void PhysicsWorld::UpdateColliders() {
    for (Collider2D* collider : _colliders) {
        int layer = Layers::Clamp(_poses.At(collider->_node).layer);
        if (layer != collider->_layer) {
            collider->_layer = layer;
            for (b2Fixture* fixture : collider->_fixtures) {
                fixture->Refilter();
            }
        }
        if (collider->_shapeDirty || ShapeMoved(*collider)) {
            BuildCollider(*collider);
        }
    }
}

// The fixtures sit in the body's frame: they are rebuilt when something between the collider's object and
// the body's moved, or a scale on the way changed.
bool PhysicsWorld::ShapeMoved(const Collider2D& collider) const {
    const TransformTracker::Node& own = _poses.At(collider._node);
    if (own.scaleProduct != collider._builtScale) {
        return true;
    }
    for (int i = collider._node; i >= 0 && i != collider._bodyNode; i = _poses.At(i).parent) {
        if (_poses.At(i).reshaped) {
            return true;
        }
    }
    return false;
}

void PhysicsWorld::BuildCollider(Collider2D& collider) {
    b2Body* body = collider._attached != nullptr ? collider._attached->_body : collider._ownBody;
    if (body == nullptr) {
        return;
    }
    // The body's frame as its object has it (the same as Box2D's once the body follows its transform).
    const TransformTracker::Node& bodyNode = _poses.At(collider._bodyNode);
    const TransformTracker::Node& own = _poses.At(collider._node);
    Affine2 bodyFrame = Affine2::FromTrs(PositionOf(bodyNode), bodyNode.worldEulerZ, {1, 1});
    collider.Build(*body, bodyFrame.Inverse() * own.world);
    collider._builtScale = own.scaleProduct;
    if (collider._attached != nullptr) {
        collider._attached->ApplyMass();
    }
}

void PhysicsWorld::CreatePendingJoints() {
    for (std::size_t i = 0; i < _pendingJoints.size();) {
        if (CreateJoint(*_pendingJoints[i])) {
            _pendingJoints.erase(_pendingJoints.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool PhysicsWorld::CreateJoint(HingeJoint2D& joint) {
    Rigidbody2D* own = joint.GetGameObject().GetComponent<Rigidbody2D>();
    if (own == nullptr || own->_body == nullptr) {
        return false;
    }
    b2Body* other = _ground;
    const TransformTracker::Node* connectedNode = nullptr;
    if (joint._hasConnectedBody) {
        Rigidbody2D* connected = joint._connected.Get();
        if (connected == nullptr || connected->_body == nullptr || connected == own) {
            return false;
        }
        other = connected->_body;
        connectedNode = &_poses.At(connected->_node);
    }
    Vec2 anchor = _poses.At(own->_node).world.Apply(joint._anchor);
    Vec2 connectedAnchor;
    if (joint._autoConfigure) {
        connectedAnchor = anchor;
        joint._connectedAnchor =
            connectedNode != nullptr ? connectedNode->world.Inverse().Apply(anchor) : anchor;
    } else {
        connectedAnchor = connectedNode != nullptr ? connectedNode->world.Apply(joint._connectedAnchor)
                                                   : joint._connectedAnchor;
    }
    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = own->_body;
    def.localAnchorA = other->GetLocalPoint(ToMetres(connectedAnchor));
    def.localAnchorB = own->_body->GetLocalPoint(ToMetres(anchor));
    def.referenceAngle = own->_body->GetAngle() - other->GetAngle();
    def.enableLimit = joint._useLimits;
    def.lowerAngle = ToRadians(joint._lowerAngle);
    def.upperAngle = ToRadians(joint._upperAngle);
    def.collideConnected = joint._enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&joint);
    joint._joint = _world->CreateJoint(&def);
    return true;
}

// ---- after the step ----

// Parents before children: a body written back moves its children's transforms with it, so each child
// below is either written too (dynamic: it keeps its own pose) or follows (kinematic and static bodies go
// where their transforms now put them).
void PhysicsWorld::WriteBack() {
    for (std::size_t i = 0; i < _poses.Size(); ++i) {
        int index = static_cast<int>(i);
        TransformTracker::Node& node = _poses.At(index);
        node.rewritten = false;
        bool disturbed = node.parent >= 0 && _poses.At(node.parent).rewritten;
        Rigidbody2D* body = node.body;
        bool simulated = body != nullptr && body->_body != nullptr && body->_simulated;
        if (simulated && WritesBack(*body->_body, disturbed)) {
            const b2Transform& pose = body->_body->GetTransform();
            _poses.WriteWorldPose(index, ToUnits(pose.p), ToDegrees(body->_body->GetAngle()), pose.q.c,
                                  pose.q.s);
            continue;
        }
        if (disturbed) {
            _poses.FollowParent(index);
            if (simulated) {
                Teleport(*body->_body, PositionOf(node), node.worldEulerZ);
            }
        }
    }
}

PhysicsDebugShapes PhysicsWorld::DebugShapes() {
    SyncTransforms();
    PhysicsDebugShapes out;
    for (const Collider2D* collider : _colliders) {
        for (const b2Fixture* fixture : collider->_fixtures) {
            const b2Body& body = *fixture->GetBody();
            const b2Transform& xf = body.GetTransform();
            PhysicsDebugShapes::Shape shape;
            shape.trigger = fixture->IsSensor();
            shape.dynamic = body.GetType() == b2_dynamicBody;
            shape.awake = body.IsAwake();
            if (fixture->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
                shape.circle = true;
                shape.centre = ToUnits(b2Mul(xf, circle->m_p));
                shape.radius = ToUnits(circle->m_radius);
            } else {
                const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
                shape.centre = ToUnits(b2Mul(xf, polygon->m_centroid));
                for (int32 v = 0; v < polygon->m_count; ++v) {
                    shape.points.push_back(ToUnits(b2Mul(xf, polygon->m_vertices[v])));
                }
            }
            out.shapes.push_back(std::move(shape));
        }
    }
    for (const HingeJoint2D* joint : _joints) {
        if (joint->_joint != nullptr) {
            out.joints.push_back(
                {ToUnits(joint->_joint->GetAnchorB()), ToUnits(joint->_joint->GetAnchorA())});
        }
    }
    return out;
}

} // namespace engine
