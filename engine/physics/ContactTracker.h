#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

// Which colliders touch, and the enter and exit callbacks that follow from it. Touches come from two
// sources: Box2D's contacts (recorded as they begin and end, also outside the step when fixtures are
// rebuilt or bodies change type) and the wrapper's own tests for the pairs Box2D does not make (added for
// the current step only). After each step every pair whose touches changed is compared with what it last
// reported, so a fixture that is rebuilt and touches again within the step raises nothing. Callbacks run in
// a fixed order (by the colliders' creation order) once the step is over, so handlers may create, move or
// destroy bodies.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactTracker(const PhysicsWorld& world) : _world(world) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Starts a step: the wrapper's own touches from the previous step lapse unless found again.
    void BeginStep();
    void AddTouch(Collider2D& a, Collider2D& b);
    bool TouchedThisStep(const Collider2D& a, const Collider2D& b) const;
    // After the step: turns changed touches into enter and exit events, then runs their callbacks.
    void Evaluate();
    void Deliver();
    // The collider leaves the world (disabled, destroyed, its body no longer simulated): it gets nothing
    // more, and every collider it was reported touching gets its exit now.
    void Forget(Collider2D& collider);

private:
    struct Pair {
        std::uint64_t key;
        Collider2D* first;
        Collider2D* second;
        int box2dTouches = 0;
        std::uint64_t ownStep = 0;
        bool touching = false;
        bool trigger = false;
        bool dirty = false;
    };
    struct Event {
        Ref<Collider2D> first;
        Ref<Collider2D> second;
        std::uint32_t firstGeneration;
        std::uint32_t secondGeneration;
        std::uint64_t order;
        bool enter;
        bool trigger;
    };

    static std::uint64_t KeyOf(const Collider2D& a, const Collider2D& b);
    static bool Live(const Collider2D* collider, std::uint32_t generation);
    Pair& PairOf(Collider2D& a, Collider2D& b);
    void MarkDirty(Pair& pair);
    void Queue(const Pair& pair, bool enter, bool trigger);
    void DeliverEnter(const Event& event);
    void DeliverExit(Collider2D* self, std::uint32_t selfGeneration, Collider2D* other,
                     std::uint32_t otherGeneration);
    static void Notify(Collider2D& self, Collider2D& other, bool enter, bool trigger);

    const PhysicsWorld& _world;
    // Pairs stay where the map put them until erased, so the lists below hold them directly; Forget takes
    // its pairs out of the lists before erasing them.
    std::unordered_map<std::uint64_t, Pair> _pairs;
    std::vector<Pair*> _dirty;
    std::vector<Pair*> _ownTouched;
    std::vector<Event> _events;
    std::uint64_t _step = 0;
};

} // namespace engine
