/*
 * Builds the four kinds of vector shape and turns each into a list of contour points. The
 * factories put their geometry into the same points vector, whose meaning depends on kind, and
 * Contour reads it back by that convention. Closed shapes start with a fill and no outline, while
 * a polyline has only an outline colour and width.
 */
#include "engine/render/VectorShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Two steps per half turn give a capsule's round end a point at its tip; one step would flatten it
// to a straight edge.
constexpr int MinArcSteps = 2;

// Points of an arc around centre from angle `from` over `sweep` radians, both ends included.
void AppendArc(std::vector<Vec2>& out, Vec2 centre, float radius, float from, float sweep, int steps) {
    // Appends steps + 1 points; steps must be above 0 because the sweep is divided by it.
    for (int i = 0; i <= steps; ++i) {
        float angle = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
}

} // namespace

VectorShape VectorShape::Polygon(std::string name, std::vector<Vec2> corners, Color fill) {
    VectorShape shape;
    shape.name = std::move(name);
    shape.kind = ShapeKind::Polygon;
    shape.points = std::move(corners);
    shape.fill = fill;
    return shape;
}

VectorShape VectorShape::Circle(std::string name, Vec2 centre, float radius, Color fill) {
    VectorShape shape;
    shape.name = std::move(name);
    shape.kind = ShapeKind::Circle;
    shape.points = {centre};
    shape.radius = radius;
    shape.fill = fill;
    return shape;
}

VectorShape VectorShape::Capsule(std::string name, Vec2 a, Vec2 b, float radius, Color fill) {
    VectorShape shape;
    shape.name = std::move(name);
    shape.kind = ShapeKind::Capsule;
    shape.points = {a, b};
    shape.radius = radius;
    shape.fill = fill;
    return shape;
}

VectorShape VectorShape::Polyline(std::string name, std::vector<Vec2> points, float width, Color color) {
    VectorShape shape;
    shape.name = std::move(name);
    shape.kind = ShapeKind::Polyline;
    shape.points = std::move(points);
    shape.outline = color;
    shape.outlineWidth = width;
    return shape;
}

// Works on a temporary and returns a reference to that same object, so the result has to be stored
// in a shape before the full expression ends.
VectorShape&& VectorShape::WithOutline(Color color, float width) && {
    outline = color;
    outlineWidth = width;
    return std::move(*this);
}

std::vector<Vec2> VectorShape::Contour(int segments) const {
    segments = std::max(segments, 2 * MinArcSteps);
    switch (kind) {
    case ShapeKind::Polygon:
    case ShapeKind::Polyline:
        return points;
    case ShapeKind::Circle: {
        if (points.empty()) {
            return {};
        }
        std::vector<Vec2> contour;
        AppendArc(contour, points[0], radius, 0, 2 * Mathf::Pi, segments);
        contour.pop_back(); // the last point repeats the first
        return contour;
    }
    case ShapeKind::Capsule: {
        if (points.size() < 2) {
            return {};
        }
        Vec2 a = points[0];
        Vec2 b = points[1];
        // Two equal centres give a heading of 0, and the half turns below then make up a full
        // circle.
        float heading = std::atan2(b.y - a.y, b.x - a.x);
        int steps = std::max(MinArcSteps, segments / 2);
        std::vector<Vec2> contour;
        // Each end is a half turn, and the straight sides are just the gaps between them. With a
        // at (0, 0), b at (10, 0), radius 2 and two steps, the points run (10, -2), (12, 0), (10,
        // 2), then (0, 2), (-2, 0), (0, -2).
        AppendArc(contour, b, radius, heading - Mathf::Pi / 2, Mathf::Pi, steps);
        AppendArc(contour, a, radius, heading + Mathf::Pi / 2, Mathf::Pi, steps);
        return contour;
    }
    }
    return {};
}

} // namespace engine
