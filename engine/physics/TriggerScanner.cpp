#include "engine/physics/TriggerScanner.h"

#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace box2dconvert;

namespace {

class AabbCollector final : public b2QueryCallback {
public:
    explicit AabbCollector(std::vector<b2Fixture*>& found) : _found(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        _found.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& _found;
};

class RayCollector final : public b2RayCastCallback {
public:
    explicit RayCollector(std::vector<b2Fixture*>& found) : _found(found) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
        _found.push_back(fixture);
        return 1.0f;
    }

private:
    std::vector<b2Fixture*>& _found;
};

} // namespace

bool TriggerScanner::Counts(const Collider2D& trigger, const Collider2D& other, const PhysicsWorld& physics) {
    return &other != &trigger && other.IsInWorld() && physics.LayersCollide(trigger._layer, other._layer);
}

void TriggerScanner::Scan(b2World& world, const std::vector<Collider2D*>& colliders,
                          const PhysicsWorld& physics, ContactTracker& contacts) {
    for (Collider2D* collider : colliders) {
        if (!collider->_isTrigger || !collider->IsInWorld()) {
            collider->_hasSweepFrom = false;
            continue;
        }
        b2BodyType type = collider->_fixtures.front()->GetBody()->GetType();
        if (type != b2_dynamicBody) {
            TouchStill(world, *collider, physics, contacts);
        }
        if (type != b2_staticBody) {
            Sweep(world, *collider, physics, contacts);
        }
    }
}

void TriggerScanner::TouchStill(b2World& world, Collider2D& trigger, const PhysicsWorld& physics,
                                ContactTracker& contacts) {
    const b2Body& body = *trigger._fixtures.front()->GetBody();
    bool staticTrigger = body.GetType() == b2_staticBody;
    for (b2Fixture* fixture : trigger._fixtures) {
        _found.clear();
        AabbCollector collector(_found);
        world.QueryAABB(&collector, fixture->GetAABB(0));
        for (b2Fixture* candidate : _found) {
            const b2Body& otherBody = *candidate->GetBody();
            // Box2D itself reports every pair with a dynamic body; two static colliders never touch.
            if (&otherBody == &body || otherBody.GetType() == b2_dynamicBody ||
                (staticTrigger && otherBody.GetType() == b2_staticBody)) {
                continue;
            }
            Collider2D* other = Collider2D::FromFixture(candidate);
            if (other == nullptr || !Counts(trigger, *other, physics) ||
                contacts.TouchedThisStep(trigger, *other)) {
                continue;
            }
            if (b2TestOverlap(fixture->GetShape(), 0, candidate->GetShape(), 0, body.GetTransform(),
                              otherBody.GetTransform())) {
                contacts.AddTouch(trigger, *other);
            }
        }
    }
}

void TriggerScanner::Sweep(b2World& world, Collider2D& trigger, const PhysicsWorld& physics,
                           ContactTracker& contacts) {
    const b2Body& body = *trigger._fixtures.front()->GetBody();
    Vec2 centre = trigger.WorldCentre();
    Vec2 from = trigger._sweepFrom;
    bool hadFrom = trigger._hasSweepFrom;
    trigger._sweepFrom = centre;
    trigger._hasSweepFrom = true;
    if (!hadFrom) {
        return;
    }
    Vec2 travel = centre - from;
    float distance = travel.Length();
    if (!(distance > 0.0f)) {
        return;
    }
    // The trigger's own length along its path, measured in its body's frame.
    b2Vec2 along = b2MulT(body.GetTransform().q, b2Vec2(travel.x / distance, travel.y / distance));
    Vec2 size = trigger._boundsMax - trigger._boundsMin;
    float ownLength = std::fabs(along.x) * size.x + std::fabs(along.y) * size.y;
    if (distance <= ownLength) {
        return;
    }
    _found.clear();
    RayCollector collector(_found);
    world.RayCast(&collector, ToMetres(from), ToMetres(centre));
    for (b2Fixture* candidate : _found) {
        Collider2D* other = Collider2D::FromFixture(candidate);
        if (candidate->GetBody() == &body || other == nullptr || !Counts(trigger, *other, physics)) {
            continue;
        }
        contacts.AddTouch(trigger, *other);
    }
}

} // namespace engine
