#include "engine/physics/Ballistics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Below this cosine the launch goes straight up: no horizontal reach to solve for.
constexpr float MinCosine = 1e-3f;

} // namespace

Vec2 Ballistics::WorldGravity() {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    return world != nullptr ? world->Gravity() : PhysicsWorld::DefaultGravity;
}

Vec2 Ballistics::GravityForce(float gravityScale, float mass) {
    return WorldGravity() * (gravityScale * mass);
}

Vec2 Ballistics::LaunchForce(Vec2 direction, float force, float gravityScale, float mass) {
    return direction.Normalized() * force - GravityForce(gravityScale, mass);
}

Vec2 Ballistics::FlightPoint(Vec2 from, float angleDegrees, float speed, float gravity, float t) {
    const float radians = angleDegrees * Mathf::Deg2Rad;
    const float x = from.x + std::cos(radians) * speed * t;
    const float y = from.y + std::sin(radians) * speed * t - gravity * (t * t - t * StepSeconds) * 0.5f;
    return {x, y};
}

// With t = dx / (v cos a), the height at the target, dy = dx tan a - g (t^2 - t dt) / 2, is a quadratic in
// w = 1 / v: A w^2 - B w + C = 0 with A = g dx^2 / (2 cos^2 a), B = g dt dx / (2 cos a), C = dy - dx tan a.
// A target below the launch line (C < 0) has one positive root.
std::optional<float> Ballistics::SpeedThrough(Vec2 from, float angleDegrees, Vec2 target, float gravity) {
    const float radians = angleDegrees * Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    if (!(cosine > MinCosine) || !(dx > 0) || !(gravity > 0)) {
        return std::nullopt;
    }
    const float a = gravity * dx * dx / (2 * cosine * cosine);
    const float b = gravity * StepSeconds * dx / (2 * cosine);
    const float c = dy - dx * std::tan(radians);
    if (!(c < 0)) {
        return std::nullopt;
    }
    const float w = (b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
    const float speed = 1 / w;
    if (!std::isfinite(speed) || !(speed > 0)) {
        return std::nullopt;
    }
    return speed;
}

// Point i is point i - 1 plus the launch velocity's step and i steps of the acceleration's.
std::vector<Vec2> Ballistics::SteppedPath(Vec2 from, Vec2 velocity, Vec2 acceleration, float stepSeconds,
                                          int steps) {
    const Vec2 step = velocity * stepSeconds;
    const Vec2 fall = acceleration * stepSeconds * stepSeconds;
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(std::max(steps, 0)));
    Vec2 point = from;
    for (int i = 1; i <= steps; ++i) {
        point = point + step + fall * static_cast<float>(i);
        points.push_back(point);
    }
    return points;
}

} // namespace engine
