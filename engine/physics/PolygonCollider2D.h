#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// Any simple outline, convex or not, of any number of vertices; it is split into the convex pieces of at
// most 8 vertices that the solver takes.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void AppendShapes(std::vector<ColliderShape>& shapes) const override;

private:
    // A unit-sized square until points are set, like a new box.
    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine
