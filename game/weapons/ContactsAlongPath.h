#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Collider2D;
class Component;
} // namespace engine

// The contacts a projectile met in a physics step, handed out in the order its path met them, nearest where
// it was at the start of the step first. The physics layer delivers a step's contacts in an order of its
// own (by the colliders' creation), so a fast projectile that touches a shield and the trunk behind it in
// one step could otherwise strike the trunk first. A projectile queues its contacts as they come and takes
// them once the step's deliveries are over.
class ContactsAlongPath {
public:
    struct Contact {
        engine::Collider2D& collider;
        // Where the path met the collider.
        engine::Vec2 point;
        // The projectile's velocity when the contact came.
        engine::Vec2 velocity;
    };
    // Takes one contact; false when the projectile is done with its path (it struck, or it was sent back
    // and never reaches what lay further along).
    using Take = std::function<bool(const Contact&)>;

    // Where a projectile's path runs: the centre of its trigger, which may lie well ahead of its object's
    // origin (a spear's point); the origin when it has none.
    static engine::Vec2 PathPoint(const engine::Component& projectile, const engine::Collider2D* trigger);

    // Queues a contact; true when it is the first since the last TakeAll.
    bool Add(engine::Collider2D& other, engine::Vec2 velocity);
    // Hands the queued contacts to take in order until it declines, and drops the rest. The path is the
    // step that ended at now with velocity (the physics moves a body by its velocity at the end of the
    // step). A collider gone meanwhile is skipped.
    void TakeAll(engine::Vec2 now, engine::Vec2 velocity, const Take& take);

private:
    struct Queued {
        engine::Ref<engine::Collider2D> collider;
        engine::Vec2 velocity;
        float distance = 0;
    };

    // Measures how far along the path from start each queued collider was met, and sorts them so.
    static void Measure(std::vector<Queued>& queued, engine::Vec2 start, engine::Vec2 direction,
                        float length);

    std::vector<Queued> _queued;
};
