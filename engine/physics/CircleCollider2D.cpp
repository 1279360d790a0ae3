/*
 * Supplies a circle collider's single shape, centred on the offset, and marks it for rebuilding
 * when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warning("ignored a non-finite circle radius on '{}'", Name());
        return;
    }
    // A negative radius counts as its positive value.
    _radius = std::fabs(radius);
    MarkShapeChanged();
}

void CircleCollider2D::AppendShapes(std::vector<ColliderShape>& shapes) const {
    shapes.push_back(ColliderShape::Circle(Offset(), _radius));
}

} // namespace engine
