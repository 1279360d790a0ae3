#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

enum class ShapeKind {
    Polygon,  // points: the corners, either winding, convex or not
    Circle,   // points: the centre; radius
    Capsule,  // points: the centres of the two round ends; radius
    Polyline, // points: an open line drawn with the outline colour and width (a mouth, a brow)
};

// One named shape of a vector sprite, in the sprite's own units (world units at scale 1, around the
// object's origin).
struct VectorShape {
    std::string name;
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;
    float radius = 0;
    std::optional<Color> fill;
    std::optional<Color> outline;
    float outlineWidth = 0;
    bool visible = true;

    static VectorShape Polygon(std::string name, std::vector<Vec2> corners, Color fill);
    static VectorShape Circle(std::string name, Vec2 centre, float radius, Color fill);
    static VectorShape Capsule(std::string name, Vec2 a, Vec2 b, float radius, Color fill);
    static VectorShape Polyline(std::string name, std::vector<Vec2> points, float width, Color color);
    VectorShape&& WithOutline(Color color, float width) &&;

    bool IsClosed() const { return kind != ShapeKind::Polyline; }
    // The outline as points around the shape; round parts get `segments` points per full turn.
    std::vector<Vec2> Contour(int segments) const;
};

} // namespace engine
