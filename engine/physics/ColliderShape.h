#pragma once

#include <utility>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

// One piece of a collider's outline in its object's local space, before scale, minimum size and convex
// splitting are applied: a circle, or a polygon of any winding that may be concave.
struct ColliderShape {
    enum class Kind { Circle, Polygon };

    Kind kind = Kind::Polygon;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> points;

    static ColliderShape Circle(Vec2 centre, float radius) { return {Kind::Circle, centre, radius, {}}; }
    static ColliderShape Polygon(std::vector<Vec2> points) {
        return {Kind::Polygon, {}, 0, std::move(points)};
    }
};

} // namespace engine
