/*
 * Rebuilds, on each Scan, a flat list of the fixtures on non-dynamic bodies, then gives each
 * trigger up to two tests: overlap with that list if its body is static or kinematic, and a ray
 * from its previous centre if its body can move. Both tests filter pairs through Counts and report
 * hits to the ContactTracker with AddTouch. The four edge vectors run parallel to _still, so one
 * index means the same fixture in all five. The list is complete before the first trigger is
 * tested, which lets triggers find each other whatever their order.
 */
#include "engine/physics/TriggerScanner.h"

#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace box2dconvert;

namespace {

class RayCollector final : public b2RayCastCallback {
public:
    explicit RayCollector(std::vector<b2Fixture*>& found) : _found(found) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
        _found.push_back(fixture);
        // Returning 1 leaves the ray at full length, so the cast goes on and reports every fixture
        // on the line; returning the hit fraction would cut it short at the nearest one.
        return 1.0f;
    }

private:
    std::vector<b2Fixture*>& _found;
};

const b2PolygonShape& AsPolygon(const b2Fixture& fixture) {
    return *static_cast<const b2PolygonShape*>(fixture.GetShape());
}
const b2CircleShape& AsCircle(const b2Fixture& fixture) {
    return *static_cast<const b2CircleShape*>(fixture.GetShape());
}

// How far polygon b stands clear of polygon a along a's edge normals (negative when they overlap along
// every one).
float Separation(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b,
                 const b2Transform& xfB) {
    // With b brought into a's frame, a's stored normals and vertices can be used as they are.
    b2Transform bInA = b2MulT(xfA, xfB);
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (int32 j = 0; j < b.m_count; ++j) {
        vertices[j] = b2Mul(bInA, b.m_vertices[j]);
    }
    float largest = -b2_maxFloat;
    for (int32 i = 0; i < a.m_count; ++i) {
        float nearest = b2_maxFloat;
        for (int32 j = 0; j < b.m_count; ++j) {
            // The vertex of b deepest behind this edge decides. For two unit squares with centres
            // 1.2 apart in x, the right edge of a gives 0.7 - 0.5 = 0.2 and its other edges give
            // negative values, so the result is 0.2.
            nearest = b2Min(nearest, b2Dot(a.m_normals[i], vertices[j] - a.m_vertices[i]));
        }
        largest = b2Max(largest, nearest);
    }
    return largest;
}

// Whether two fixtures touch, by the measure of Box2D's contacts: convex shapes closer than their skins.
// Polygons are told apart by their separating axes alone, without the clipping a contact manifold needs.
bool Touch(const b2Fixture& a, const b2Transform& xfA, const b2Fixture& b, const b2Transform& xfB) {
    b2Shape::Type ta = a.GetType();
    b2Shape::Type tb = b.GetType();
    if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        const b2PolygonShape& pa = AsPolygon(a);
        const b2PolygonShape& pb = AsPolygon(b);
        float skins = pa.m_radius + pb.m_radius;
        // A separating axis may belong to either polygon, so both orders must fail to find a gap
        // wider than the skins.
        return Separation(pa, xfA, pb, xfB) <= skins && Separation(pb, xfB, pa, xfA) <= skins;
    }
    // Not initialised here: both collide functions set pointCount to 0 before they look for a
    // contact point.
    b2Manifold manifold;
    if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&manifold, &AsPolygon(a), xfA, &AsCircle(b), xfB);
    } else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
        // Box2D wants the polygon first. Swapping the two does no harm, since only the number of
        // points is read and not the direction of the normal.
        b2CollidePolygonAndCircle(&manifold, &AsPolygon(b), xfB, &AsCircle(a), xfA);
    } else if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        b2CollideCircles(&manifold, &AsCircle(a), xfA, &AsCircle(b), xfB);
    } else {
        return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, xfA, xfB);
    }
    return manifold.pointCount > 0;
}

} // namespace

bool TriggerScanner::Counts(const Collider2D& trigger, const Collider2D& other, const PhysicsWorld& physics) {
    return &other != &trigger && other.IsInWorld() && physics.LayersCollide(trigger._layer, other._layer);
}

void TriggerScanner::Scan(b2World& world, const std::vector<Collider2D*>& colliders,
                          const PhysicsWorld& physics, ContactTracker& contacts) {
    _still.clear();
    _triggers.clear();
    for (std::vector<float>* edges : {&_lowX, &_lowY, &_highX, &_highY}) {
        edges->clear();
    }
    for (Collider2D* collider : colliders) {
        if (!collider->IsInWorld()) {
            // Forgets the old centre, so a trigger that returns to the world elsewhere is not
            // swept across the gap.
            collider->_hasSweepFrom = false;
            continue;
        }
        // Relies on a collider in the world having at least one fixture, and on its fixtures
        // sharing one body.
        const b2Body* body = collider->_fixtures.front()->GetBody();
        if (body->GetType() != b2_dynamicBody) {
            for (b2Fixture* fixture : collider->_fixtures) {
                const b2AABB& bounds = fixture->GetAABB(0);
                _lowX.push_back(bounds.lowerBound.x);
                _lowY.push_back(bounds.lowerBound.y);
                _highX.push_back(bounds.upperBound.x);
                _highY.push_back(bounds.upperBound.y);
                _still.push_back({fixture, collider, body, body->GetType() == b2_staticBody});
            }
        }
        if (collider->_isTrigger) {
            _triggers.push_back(collider);
        }
    }
    // A kinematic trigger takes both tests, a static one only the first and a dynamic one only the
    // second.
    for (Collider2D* trigger : _triggers) {
        b2BodyType type = trigger->_fixtures.front()->GetBody()->GetType();
        if (type != b2_dynamicBody) {
            TouchStill(*trigger, physics, contacts);
        }
        if (type != b2_staticBody) {
            Sweep(world, *trigger, physics, contacts);
        }
    }
}

void TriggerScanner::TouchStill(Collider2D& trigger, const PhysicsWorld& physics, ContactTracker& contacts) {
    const b2Body& body = *trigger._fixtures.front()->GetBody();
    // Box2D itself reports every pair with a dynamic body; two static colliders never touch.
    bool staticTrigger = body.GetType() == b2_staticBody;
    std::size_t count = _still.size();
    // Sized for the worst case, because the loop below writes a slot for each fixture, hit or not.
    _overlapping.resize(count);
    for (b2Fixture* fixture : trigger._fixtures) {
        // Bounds first, without branches: most of the list is far away.
        const b2AABB& bounds = fixture->GetAABB(0);
        std::size_t found = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Written first and kept only if found moves on. If fixtures 1 and 3 of four overlap,
            // 0 is overwritten by 1 and 2 by 3, leaving {1, 3} and found = 2.
            _overlapping[found] = i;
            found += static_cast<std::size_t>(
                (_lowX[i] <= bounds.upperBound.x) & (_lowY[i] <= bounds.upperBound.y) &
                (_highX[i] >= bounds.lowerBound.x) & (_highY[i] >= bounds.lowerBound.y));
        }
        for (std::size_t k = 0; k < found; ++k) {
            const StillFixture& candidate = _still[_overlapping[k]];
            if (candidate.body == &body || (staticTrigger && candidate.isStatic)) {
                continue;
            }
            Collider2D& other = *candidate.collider;
            // Two still triggers find each other twice; the second need not test again.
            if (!Counts(trigger, other, physics) ||
                (other._isTrigger && contacts.TouchedThisStep(trigger, other))) {
                continue;
            }
            if (Touch(*fixture, body.GetTransform(), *candidate.fixture, candidate.body->GetTransform())) {
                // A pair can be reported several times in one scan when more than one of its
                // fixtures meet.
                contacts.AddTouch(trigger, other);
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
    // Stored before any early return, so the next scan measures from this step's centre even if
    // nothing is swept now.
    trigger._sweepFrom = centre;
    trigger._hasSweepFrom = true;
    if (!hadFrom) {
        return;
    }
    Vec2 travel = centre - from;
    float distance = travel.Length();
    // Written this way round so that NaN is turned away along with zero, before the division
    // below.
    if (!(distance > 0.0f)) {
        return;
    }
    // The trigger's own length along its path, measured in its body's frame.
    b2Vec2 along = b2MulT(body.GetTransform().q, b2Vec2(travel.x / distance, travel.y / distance));
    Vec2 size = trigger._boundsMax - trigger._boundsMin;
    // For a 2 by 0.5 box this is 2 when moving along its x axis, 0.5 along y and about 1.77 at 45
    // degrees. It is compared with distance, so both stay in engine units; metres appear only in
    // the ray cast.
    float ownLength = std::fabs(along.x) * size.x + std::fabs(along.y) * size.y;
    if (distance <= ownLength) {
        return;
    }
    _found.clear();
    RayCollector collector(_found);
    world.RayCast(&collector, ToMetres(from), ToMetres(centre));
    for (b2Fixture* candidate : _found) {
        Collider2D* other = Collider2D::FromFixture(candidate);
        // The ray takes no account of layers and can hit the trigger's own body, so the filtering
        // is done here.
        if (candidate->GetBody() == &body || other == nullptr || !Counts(trigger, *other, physics)) {
            continue;
        }
        contacts.AddTouch(trigger, *other);
    }
}

} // namespace engine
