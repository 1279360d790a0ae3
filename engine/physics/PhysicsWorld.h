#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/PhysicsDebugShapes.h"
#include "engine/physics/TransformTracker.h"
#include "engine/physics/TriggerScanner.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Collider2D;
class Component;
class ContactTracker;
class HingeJoint2D;
class JointLossListener;
class Rigidbody2D;

// The physics world of the running engine, on Box2D. It is made on first use (by the first body, collider,
// joint or query) and lives as long as the engine: it steps from the engine's physics stage, at a fixed
// 0.02 s of game time, as many steps as the frame's game time makes due. Each step:
//   1. bodies and colliders catch up with their transforms (what animation or code moved since);
//   2. joints switched on since are made from the current pose;
//   3. Box2D steps;
//   4. dynamic bodies write their world pose back to their objects;
//   5. the trigger contacts Box2D cannot find are looked for;
//   6. contact callbacks run, in a fixed order.
// Everything here is in design units (100 per metre) and degrees; gravity is (0, -981) units/s^2.
class PhysicsWorld {
public:
    static constexpr double StepSeconds = 0.02;
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;
    static constexpr Vec2 DefaultGravity{0, -981};

    static PhysicsWorld& Get();
    static PhysicsWorld* TryGet();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // The layer collision matrix: whether colliders on two layers make contacts. All pairs do at first.
    // Queries use their own layer masks instead.
    void SetLayerCollision(int a, int b, bool collide);
    // False (and nothing changed) when a name is not a defined layer.
    bool SetLayerCollision(std::string_view a, std::string_view b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Adds game time and runs the steps now due.
    void Advance(double gameSeconds);
    // One step and its contact callbacks, at once.
    void Step();
    // Runs call for owner once every contact callback of the step being delivered has run, or at once when
    // none is being delivered: a handler that must see all of a step's contacts before it acts waits so.
    // Nothing runs for an owner destroyed meanwhile.
    void AfterContacts(Component& owner, std::function<void()> call);
    // Brings bodies and colliders up to date with their transforms; steps and queries do it themselves.
    void SyncTransforms();
    std::uint64_t StepCount() const { return _stepCount; }

    PhysicsDebugShapes DebugShapes();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class Physics2D;

    PhysicsWorld();

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void SetBodySimulated(Rigidbody2D& body, bool simulated);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);
    void RebuildJoint(HingeJoint2D& joint);
    void OnJointLost(b2Joint* joint);
    b2World& Box2D() { return *_world; }

    void RebuildTopology();
    void Reattach();
    void Attach(Collider2D& collider, Rigidbody2D* body);
    void Detach(Collider2D& collider);
    // How kinematic bodies catch up with their transforms: placed at once (for queries), or given the
    // velocity that carries them there over the coming step.
    enum class Catchup { Place, Move };
    void Sync(Catchup catchup);
    void FollowTransforms(Catchup catchup);
    void FollowAnimation(Rigidbody2D& body, const TransformTracker::Node& node);
    static bool NearDynamic(const b2Body& body);
    bool AboutToBeJoined(const Rigidbody2D& body) const;
    bool MoveOverStep(b2Body& body, Vec2 position, float eulerZ);
    void Teleport(b2Body& body, Vec2 position, float eulerZ);
    void RestartSweeps(Rigidbody2D& body);
    void UpdateColliders();
    bool ShapeMoved(const Collider2D& collider) const;
    void BuildCollider(Collider2D& collider);
    void CreatePendingJoints();
    bool CreateJoint(HingeJoint2D& joint);
    void WriteBack();
    void DeliverContacts();

    std::unique_ptr<ContactTracker> _contacts;
    std::unique_ptr<JointLossListener> _jointLoss;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    TransformTracker _poses;
    TriggerScanner _scanner;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    // Colliders without a Rigidbody2D, each on a static body of its own.
    std::vector<Collider2D*> _standalone;
    std::vector<HingeJoint2D*> _joints;
    std::vector<HingeJoint2D*> _pendingJoints;
    // Kinematic bodies moving to their transforms during the current step; they stop after it.
    std::vector<b2Body*> _catchingUp;
    std::array<std::uint32_t, 32> _collisionMasks;
    double _accumulator = 0;
    std::uint64_t _stepCount = 0;
    struct AfterContactsCall {
        Ref<Component> owner;
        std::function<void()> call;
    };
    std::vector<AfterContactsCall> _afterContacts;
    bool _isDelivering = false;
    bool _topologyDirty = true;
    bool _attachmentDirty = true;
};

} // namespace engine
