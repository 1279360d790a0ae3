/*
 * Turns the outlines from AppendShapes into Box2D fixtures on a body, and keeps the bounds and the
 * touch list that go with them. Enabling registers the collider with the PhysicsWorld; the setters
 * only mark the shape dirty, and Build replaces the fixtures and clears the mark. Sizes and bounds
 * stay in design units in the body's frame, and become metres only on their way into Box2D.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonDecomposer.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace box2dconvert;

namespace {

// The default material of the genre's engines: some friction, no bounce. Density 1 only shapes the
// inertia; bodies carry their mass explicitly.
constexpr float Friction = 0.4f;
constexpr float Density = 1.0f;
// Box2D merges vertices closer than a quarter unit; ours are merged a little earlier so it never has to.
constexpr float WeldDistance = 0.5f;

std::uint32_t g_nextCreationIndex = 1;

// A circle cannot become an ellipse, so the larger scale wins: with scales 2 and 3, radius 1
// becomes 3.
float AxisScale(const Affine2& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// An outline too thin or too small in either direction becomes a box of at least the minimum size around it.
bool TooSmall(const std::vector<Vec2>& points) {
    Vec2 lo = points.front();
    Vec2 hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // One short side is enough: a 50 by 0.5 outline counts as too small.
    return hi.x - lo.x < Collider2D::MinSize || hi.y - lo.y < Collider2D::MinSize;
}

std::vector<Vec2> MinimumBox(const std::vector<Vec2>& points) {
    Vec2 lo = points.front();
    Vec2 hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 centre = (lo + hi) * 0.5f;
    // Only a short side grows: 50 by 0.5 becomes 50 by 1 around the same centre.
    float hx = std::max((hi.x - lo.x) * 0.5f, Collider2D::MinSize * 0.5f);
    float hy = std::max((hi.y - lo.y) * 0.5f, Collider2D::MinSize * 0.5f);
    return {centre + Vec2{-hx, -hy}, centre + Vec2{hx, -hy}, centre + Vec2{hx, hy}, centre + Vec2{-hx, hy}};
}

} // namespace

Collider2D::Collider2D() : _creationIndex(g_nextCreationIndex++) {}

const std::string& Collider2D::Tag() const {
    return GetGameObject().Tag();
}

bool Collider2D::CompareTag(std::string_view tag) const {
    return GetGameObject().CompareTag(tag);
}

int Collider2D::Layer() const {
    return GetGameObject().Layer();
}

bool Collider2D::IsInWorld() const {
    // Without a Rigidbody2D, registration and fixtures are enough. A collider whose outlines were
    // all refused has no fixtures and so is not in the world.
    return _registered && !_fixtures.empty() && (_attached == nullptr || _attached->Simulated());
}

void Collider2D::SetTrigger(bool trigger) {
    // The sensor flag is given to a fixture when it is made, so a change needs a rebuild; setting
    // the same value again costs none.
    if (trigger != _isTrigger) {
        _isTrigger = trigger;
        MarkShapeChanged();
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!offset.IsFinite()) {
        Log::Warning("ignored a non-finite collider offset on '{}'", Name());
        return;
    }
    _offset = offset;
    MarkShapeChanged();
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider2D::OnDisable() {
    // TryGet does not insist on a world: with none, or when this collider was not registered,
    // there is nothing to leave.
    if (PhysicsWorld* world = PhysicsWorld::TryGet(); world != nullptr && _registered) {
        world->RemoveCollider(*this);
    }
}

// Reads back the pointer AddFixture stored, so it holds only for fixtures made there.
Collider2D* Collider2D::FromFixture(const b2Fixture* fixture) {
    // Box2D 2.4 offers the user data of a fixture only through a mutable reference.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void Collider2D::Build(b2Body& body, const Affine2& toBody) {
    DestroyFixtures();
    std::vector<ColliderShape> shapes;
    AppendShapes(shapes);
    // Inverted infinite bounds let the first Include set both corners without a special case.
    _boundsMin = {INFINITY, INFINITY};
    _boundsMax = {-INFINITY, -INFINITY};
    for (const ColliderShape& shape : shapes) {
        if (shape.kind == ColliderShape::Kind::Circle) {
            Vec2 centre = toBody.Apply(shape.centre);
            // Radius 0.2 at scale 2 gives 0.4, which is raised to 0.5. A NaN product passes
            // through std::max as its first argument, so the check below still catches it.
            float radius = std::max(std::fabs(shape.radius) * AxisScale(toBody), MinSize * 0.5f);
            if (!centre.IsFinite() || !std::isfinite(radius)) {
                Log::Warning("ignored a non-finite circle on '{}'", Name());
                continue;
            }
            b2CircleShape circle;
            circle.m_p = ToMetres(centre);
            circle.m_radius = ToMetres(radius);
            AddFixture(body, circle);
            Include(centre, radius);
            continue;
        }
        std::vector<Vec2> points;
        for (Vec2 p : shape.points) {
            points.push_back(toBody.Apply(p));
        }
        if (points.empty() ||
            !std::all_of(points.begin(), points.end(), [](Vec2 p) { return p.IsFinite(); })) {
            Log::Warning("ignored an empty or non-finite outline on '{}'", Name());
            continue;
        }
        std::vector<std::vector<Vec2>> pieces;
        if (!TooSmall(points)) {
            pieces = PolygonDecomposer::Split(points, WeldDistance);
        }
        // Reached when the outline was too small or Split gave no piece, so every finite outline
        // that has points still yields a fixture.
        if (pieces.empty()) {
            pieces.push_back(MinimumBox(points));
        }
        for (const std::vector<Vec2>& piece : pieces) {
            // Relies on each piece having at most b2_maxPolygonVertices points, as the copy below
            // does not check.
            b2Vec2 vertices[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < piece.size(); ++i) {
                vertices[i] = ToMetres(piece[i]);
                Include(piece[i], 0.0f);
            }
            b2PolygonShape polygon;
            polygon.Set(vertices, static_cast<int32>(piece.size()));
            AddFixture(body, polygon);
        }
    }
    _shapeDirty = false;
}

void Collider2D::AddFixture(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = Density;
    def.friction = Friction;
    def.isSensor = _isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture clones the shape, so the caller's local shape may go out of scope afterwards.
    _fixtures.push_back(body.CreateFixture(&def));
}

// Grows the bounds by a circle, or by a bare point when radius is 0: centre x 3 with radius 2
// covers x from 1 to 5.
void Collider2D::Include(Vec2 point, float radius) {
    _boundsMin = {std::min(_boundsMin.x, point.x - radius), std::min(_boundsMin.y, point.y - radius)};
    _boundsMax = {std::max(_boundsMax.x, point.x + radius), std::max(_boundsMax.y, point.y + radius)};
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* fixture : _fixtures) {
        // Goes through the fixture's own body, so the caller need not know which body holds it.
        fixture->GetBody()->DestroyFixture(fixture);
    }
    _fixtures.clear();
}

Vec2 Collider2D::WorldCentre() const {
    Vec2 local = (_boundsMin + _boundsMax) * 0.5f;
    // The bounds are in units but the body's transform is in metres, so the point is converted
    // before b2Mul and back after it.
    return ToUnits(b2Mul(_fixtures.front()->GetBody()->GetTransform(), ToMetres(local)));
}

void Collider2D::AddTouch(Collider2D& other, std::uint32_t otherGeneration, bool trigger) {
    _touching.push_back({&other, otherGeneration, trigger});
}

// Forgets one recorded touch and returns the trigger flag stored with it, so an exit can match its
// enter even if SetTrigger was called in between. Both the collider and its generation must match;
// nullopt means no such touch was recorded.
std::optional<bool> Collider2D::RemoveTouch(const Collider2D& other, std::uint32_t otherGeneration) {
    for (auto it = _touching.begin(); it != _touching.end(); ++it) {
        if (it->other.Get() == &other && it->otherGeneration == otherGeneration) {
            bool trigger = it->trigger;
            _touching.erase(it);
            return trigger;
        }
    }
    return std::nullopt;
}

} // namespace engine
