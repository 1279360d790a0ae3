/*
 * Answers overlap and cast queries by letting Box2D's tree offer fixtures and then filtering them
 * by collider and layer. Each query checks its arguments and syncs the world's transforms before
 * it reads any fixture. Casts first gather the colliders already touching the start, then those
 * met on the way, and merge the fixtures of a collider into one hit. The results are sorted, so
 * the single-hit casts just take the front of the list.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace box2dconvert;

namespace {

// A circle cast is looked up in stretches of this length (metres), and in at most this many.
constexpr float CastPieceLength = 1.0f;
// A float because it bounds the piece count before that is converted to int.
constexpr float MaxCastPieces = 64.0f;

// Gathers fixtures whose bounds in the tree meet a box. Those bounds are looser than the shapes,
// so callers still need an exact test. One collector may serve several queries, and then it can
// hold the same fixture more than once.
class FixtureCollector final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

// Gathers every fixture along a ray, in whatever order Box2D visits them.
class RayHitCollector final : public b2RayCastCallback {
public:
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        hits.push_back({fixture, point, normal, fraction});
        // Returning 1 leaves the ray at full length; returning the fraction would clip it there
        // and lose the colliders behind.
        return 1.0f;
    }
    std::vector<Hit> hits;
};

// A negative radius is refused too, but a zero or negative distance passes: such a cast reports
// only what touches its start.
bool ValidCast(Vec2 origin, Vec2 direction, float distance, float radius) {
    bool valid = origin.IsFinite() && direction.IsFinite() && std::isfinite(distance) &&
                 std::isfinite(radius) && radius >= 0.0f;
    if (!valid) {
        Log::Warning("ignored a physics query with non-finite arguments");
    }
    return valid;
}

// Keeps the nearest hit of each collider, nearest first, creation order on ties.
void KeepNearest(std::vector<RaycastHit2D>& hits, const RaycastHit2D& hit) {
    // A collider may own several fixtures, so a later one can replace the hit kept so far, but
    // only if strictly nearer. A start hit has distance 0 and therefore stays.
    for (RaycastHit2D& kept : hits) {
        if (kept.collider == hit.collider) {
            if (hit.distance < kept.distance) {
                kept = hit;
            }
            return;
        }
    }
    hits.push_back(hit);
}

// The fixtures a circle of that radius may meet on its way from start over travel (in metres): those whose
// bounds touch the box around a stretch of the way, the way cut into equal stretches (of CastPieceLength
// or less, unless the way is very long). The box around a long cast across the field would hold most of
// the world.
std::vector<b2Fixture*> CastCandidates(const b2World& world, b2Vec2 start, b2Vec2 travel, float radius) {
    // A way of 2.5 m is cut into 3 stretches of about 0.83 m, one of 200 m into 64 of 3.125 m, and
    // no travel still gives one. Clamping before the cast keeps a huge length from overflowing the
    // int.
    const auto pieces =
        static_cast<int>(std::clamp(std::ceil(travel.Length() / CastPieceLength), 1.0f, MaxCastPieces));
    const b2Vec2 margin(radius, radius);
    FixtureCollector collector;
    for (int piece = 0; piece < pieces; ++piece) {
        const b2Vec2 from = start + (static_cast<float>(piece) / static_cast<float>(pieces)) * travel;
        // The end of one stretch is the start of the next, so the boxes leave no gap along the
        // way.
        const b2Vec2 to = start + (static_cast<float>(piece + 1) / static_cast<float>(pieces)) * travel;
        b2AABB box;
        box.lowerBound = b2Min(from, to) - margin;
        box.upperBound = b2Max(from, to) + margin;
        world.QueryAABB(&collector, box);
    }
    std::vector<b2Fixture*> unique;
    unique.reserve(collector.found.size());
    // A fixture reaching into several stretches was found once for each; dropping repeats saves
    // casting against it again.
    for (b2Fixture* fixture : collector.found) {
        if (std::find(unique.begin(), unique.end(), fixture) == unique.end()) {
            unique.push_back(fixture);
        }
    }
    return unique;
}

void SortByDistance(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // The tie-break makes the order independent of how Box2D's tree visits fixtures.
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->CreationIndex() < b.collider->CreationIndex();
    });
}

} // namespace

Collider2D* Physics2D::Selected(const b2Fixture* fixture, std::uint32_t layerMask) {
    Collider2D* collider = Collider2D::FromFixture(fixture);
    // Layer 3 has bit 8, so a mask of 10 selects it and a mask of 5 does not; a mask of 0 selects
    // nothing.
    if (collider == nullptr || !collider->IsInWorld() || (Layers::Bit(collider->Layer()) & layerMask) == 0) {
        return nullptr;
    }
    return collider;
}

void Physics2D::AddStartHits(b2World& world, const b2Shape& probe, Vec2 origin, Vec2 direction,
                             std::uint32_t layerMask, std::vector<RaycastHit2D>& hits) {
    // The probe is placed unrotated at the origin in metres, the same space as the fixtures' body
    // transforms.
    b2Transform at(ToMetres(origin), b2Rot(0.0f));
    b2AABB box;
    probe.ComputeAABB(&box, at, 0);
    FixtureCollector collector;
    world.QueryAABB(&collector, box);
    for (b2Fixture* fixture : collector.found) {
        Collider2D* collider = Selected(fixture, layerMask);
        // Needed beside the cast itself, because Box2D's ray cast does not report a shape that
        // already contains the ray's start. Child index 0 suffices for circles and polygons, which
        // have a single child.
        if (collider != nullptr &&
            b2TestOverlap(&probe, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform())) {
            KeepNearest(hits, {collider, origin, -direction, 0.0f, 0.0f});
        }
    }
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, std::uint32_t layerMask) {
    if (!ValidCast(centre, {}, 0.0f, radius)) {
        return {};
    }
    PhysicsWorld& physics = PhysicsWorld::Get();
    // Must come before the tree query and the reads of body transforms, or both would use old
    // poses.
    physics.SyncTransforms();
    b2CircleShape circle;
    circle.m_radius = ToMetres(radius);
    b2Transform at(ToMetres(centre), b2Rot(0.0f));
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    FixtureCollector collector;
    physics.Box2D().QueryAABB(&collector, box);
    std::vector<Collider2D*> result;
    for (b2Fixture* fixture : collector.found) {
        Collider2D* collider = Selected(fixture, layerMask);
        // One overlapping fixture is enough for a collider. If its first fixture fails the exact
        // test, its others still get their turn.
        if (collider == nullptr || std::find(result.begin(), result.end(), collider) != result.end()) {
            continue;
        }
        if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform())) {
            result.push_back(collider);
        }
    }
    std::sort(result.begin(), result.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->CreationIndex() < b->CreationIndex();
    });
    return result;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask) {
    if (!ValidCast(origin, direction, distance, 0.0f)) {
        return {};
    }
    // Unit length makes distance the true length of the ray, so a fraction of 0.25 over a distance
    // of 8 is a hit at 2.
    Vec2 unit = direction.Normalized();
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncTransforms();
    std::vector<RaycastHit2D> hits;
    // A point: the smallest circle Box2D accepts stands in for it.
    b2CircleShape point;
    point.m_radius = b2_epsilon;
    AddStartHits(physics.Box2D(), point, origin, unit, layerMask, hits);
    // Without movement there is no ray to cast, and the start hits are the whole answer.
    if (distance > 0.0f && unit != Vec2{}) {
        RayHitCollector collector;
        physics.Box2D().RayCast(&collector, ToMetres(origin), ToMetres(origin + unit * distance));
        for (const RayHitCollector::Hit& hit : collector.hits) {
            if (Collider2D* collider = Selected(hit.fixture, layerMask)) {
                KeepNearest(hits, {collider,
                                   ToUnits(hit.point),
                                   {hit.normal.x, hit.normal.y},
                                   hit.fraction * distance,
                                   hit.fraction});
            }
        }
    }
    SortByDistance(hits);
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    // The front is the nearest hit because RaycastAll sorts; stopping at Box2D's first report
    // would not do, as its order is arbitrary.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   std::uint32_t layerMask) {
    if (!ValidCast(origin, direction, distance, radius)) {
        return {};
    }
    Vec2 unit = direction.Normalized();
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncTransforms();
    b2CircleShape circle;
    // The added epsilon keeps the radius above zero when the caller passes 0. The candidate boxes
    // below are widened by this same radius.
    circle.m_radius = ToMetres(std::max(radius, 0.0f)) + b2_epsilon;
    std::vector<RaycastHit2D> hits;
    AddStartHits(physics.Box2D(), circle, origin, unit, layerMask, hits);
    if (distance > 0.0f && unit != Vec2{}) {
        b2Vec2 start = ToMetres(origin);
        b2Vec2 travel = ToMetres(unit * distance);
        for (b2Fixture* fixture : CastCandidates(physics.Box2D(), start, travel, circle.m_radius)) {
            Collider2D* collider = Selected(fixture, layerMask);
            if (collider == nullptr) {
                continue;
            }
            b2ShapeCastInput input;
            // The fixture stands still as proxy A while the circle, proxy B, is moved by
            // translationB. Both transforms and the travel are in metres.
            input.proxyA.Set(fixture->GetShape(), 0);
            input.proxyB.Set(&circle, 0);
            input.transformA = fixture->GetBody()->GetTransform();
            input.transformB = b2Transform(start, b2Rot(0.0f));
            input.translationB = travel;
            b2ShapeCastOutput output;
            // True only if the circle meets the shape on its way, which sorts out candidates whose
            // bounds alone were near. Lambda is the fraction of the travel covered at contact: 0.5
            // over a distance of 6 gives 3.
            if (b2ShapeCast(&output, &input)) {
                KeepNearest(hits, {collider,
                                   ToUnits(output.point),
                                   {output.normal.x, output.normal.y},
                                   output.lambda * distance,
                                   output.lambda});
            }
        }
    }
    SortByDistance(hits);
    return hits;
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   std::uint32_t layerMask) {
    std::vector<RaycastHit2D> hits = CircleCastAll(origin, radius, direction, distance, layerMask);
    // An empty hit stands for both a miss and refused arguments.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

} // namespace engine
