#pragma once

#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class PhysicsWorld;

// The trigger contacts Box2D does not find, looked for after each step. Box2D makes no contact between two
// bodies that are not dynamic, yet living characters and held weapons are kinematic: a trigger on such a
// body is tested against every non-dynamic collider its bounds overlap (static against static excepted).
// And Box2D's sensors have no continuous collision: a trigger that moved further than its own length
// during the step is also tested along the line from its previous centre, so it cannot pass through thin
// colliders unseen.
class TriggerScanner {
public:
    void Scan(b2World& world, const std::vector<Collider2D*>& colliders, const PhysicsWorld& physics,
              ContactTracker& contacts);

private:
    struct StillFixture {
        b2Fixture* fixture;
        Collider2D* collider;
        const b2Body* body;
        bool isStatic;
    };

    void TouchStill(Collider2D& trigger, const PhysicsWorld& physics, ContactTracker& contacts);
    void Sweep(b2World& world, Collider2D& trigger, const PhysicsWorld& physics, ContactTracker& contacts);
    static bool Counts(const Collider2D& trigger, const Collider2D& other, const PhysicsWorld& physics);

    // The fixtures of every collider on a body that is not dynamic, and their bounds edge by edge. Few
    // triggers meet few such fixtures: a flat list is cheaper than querying Box2D's tree, whose bounds are
    // enlarged.
    std::vector<StillFixture> _still;
    std::vector<float> _lowX;
    std::vector<float> _lowY;
    std::vector<float> _highX;
    std::vector<float> _highY;
    std::vector<std::size_t> _overlapping;
    std::vector<Collider2D*> _triggers;
    std::vector<b2Fixture*> _found;
};

} // namespace engine
