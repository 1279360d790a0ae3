/*
 * Supplies a box collider's outline as one four-corner polygon around the offset, and marks the
 * shape for rebuilding when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (!size.IsFinite()) {
        Log::Warning("ignored a non-finite box size on '{}'", Name());
        return;
    }
    // The signs are dropped: {-3, 2} is stored as {3, 2}.
    _size = {std::fabs(size.x), std::fabs(size.y)};
    MarkShapeChanged();
}

void BoxCollider2D::AppendShapes(std::vector<ColliderShape>& shapes) const {
    Vec2 half = _size * 0.5f;
    Vec2 c = Offset();
    shapes.push_back(ColliderShape::Polygon({c + Vec2{-half.x, -half.y}, c + Vec2{half.x, -half.y},
                                             c + Vec2{half.x, half.y}, c + Vec2{-half.x, half.y}}));
}

} // namespace engine
