#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/physics/ColliderShape.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

// Base of the collider shapes. A collider moves with the Rigidbody2D on its object or on its nearest parent;
// without one it stands still in the world wherever its transform puts it. Contacts go to the components of
// the collider's object after each step: OnTriggerEnter / OnTriggerExit when either collider is a trigger,
// OnCollisionEnter / OnCollisionExit otherwise. A trigger touches any collider whatever the two bodies are,
// kinematic and static included. A collider that is disabled, destroyed or whose body stops being simulated
// gets no further contacts; the colliders it touched are told the contact ended.
class Collider2D : public Component {
public:
    // Smallest width, height or diameter of any collider, whatever its size and scale.
    static constexpr float MinSize = 1.0f;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);

    // The object's tag and layer.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    int Layer() const;

    Rigidbody2D* AttachedRigidbody() const { return _attached; }
    // Order of creation, which overlap queries and contact delivery follow.
    std::uint32_t CreationIndex() const { return _creationIndex; }
    // Enabled on an active object, built, and its body simulated.
    bool IsInWorld() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D();
    // The outline in the object's local space, offset included.
    virtual void AppendShapes(std::vector<ColliderShape>& shapes) const = 0;
    // A size or outline changed: the collider is rebuilt before the next step or query, which raises no
    // new contact for what it still touches.
    void MarkShapeChanged() { _shapeDirty = true; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class TriggerScanner;
    friend class Physics2D;

    struct Touch {
        Ref<Collider2D> other;
        std::uint32_t otherGeneration;
        bool trigger;
    };

    static Collider2D* FromFixture(const b2Fixture* fixture);
    // Recreates the fixtures on the body; toBody maps the object's local space to the body's frame in
    // units.
    void Build(b2Body& body, const Affine2& toBody);
    void DestroyFixtures();
    // Centre of the collider's bounds in the world, in units; needs fixtures.
    Vec2 WorldCentre() const;
    void AddFixture(b2Body& body, const b2Shape& shape);
    void Include(Vec2 point, float radius);
    // What this collider has been told it touches; exits are only given for these.
    void AddTouch(Collider2D& other, std::uint32_t otherGeneration, bool trigger);
    std::optional<bool> RemoveTouch(const Collider2D& other, std::uint32_t otherGeneration);

    bool _isTrigger = false;
    Vec2 _offset;
    std::uint32_t _creationIndex;
    bool _registered = false;
    bool _shapeDirty = true;
    std::vector<b2Fixture*> _fixtures;
    Rigidbody2D* _attached = nullptr;
    // The static body of a collider without a Rigidbody2D.
    b2Body* _ownBody = nullptr;
    int _node = -1;
    int _bodyNode = -1;
    int _layer = 0;
    Vec2 _builtScale;
    // Bumped whenever the collider leaves the world, so contacts found before are recognised as stale.
    std::uint32_t _generation = 0;
    // Bounds of the collider in its body's frame, in units, for sweeps.
    Vec2 _boundsMin;
    Vec2 _boundsMax;
    // World centre at the end of the previous step, where a fast trigger's sweep starts.
    Vec2 _sweepFrom;
    bool _hasSweepFrom = false;
    std::vector<Touch> _touching;
};

} // namespace engine
