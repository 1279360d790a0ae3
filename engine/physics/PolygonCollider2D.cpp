/*
 * Keeps a polygon outline and adds it to the physics shapes as one polygon, shifted by the
 * collider's offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    // One NaN or infinite coordinate rejects the whole list and the previous outline stays; an
    // empty list passes.
    if (!std::all_of(points.begin(), points.end(), [](Vec2 p) { return p.IsFinite(); })) {
        Log::Warning("ignored non-finite polygon points on '{}'", Name());
        return;
    }
    _points = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::AppendShapes(std::vector<ColliderShape>& shapes) const {
    std::vector<Vec2> points;
    points.reserve(_points.size());
    for (Vec2 p : _points) {
        points.push_back(p + Offset());
    }
    shapes.push_back(ColliderShape::Polygon(std::move(points)));
}

} // namespace engine
