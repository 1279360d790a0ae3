/*
 * Turns a capsule's size and direction into simple shapes for the collider build: two circles and
 * a rectangle, or one circle when no straight part is left.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
    if (!size.IsFinite()) {
        Log::Warning("ignored a non-finite capsule size on '{}'", Name());
        return;
    }
    _size = {std::fabs(size.x), std::fabs(size.y)};
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    _direction = direction;
    MarkShapeChanged();
}

void CapsuleCollider2D::AppendShapes(std::vector<ColliderShape>& shapes) const {
    bool vertical = _direction == CapsuleDirection2D::Vertical;
    float width = vertical ? _size.x : _size.y;
    float length = vertical ? _size.y : _size.x;
    float radius = width * 0.5f;
    Vec2 c = Offset();
    // Half the length of the straight part: a vertical 2 by 6 capsule has radius 1 and straight 2,
    // so its end circles reach 3 above and below the offset.
    float straight = length * 0.5f - radius;
    // The circle takes the larger side as its diameter: a vertical 4 by 2 size gives radius 2.
    if (straight <= 0.0f) {
        shapes.push_back(ColliderShape::Circle(c, std::max(width, length) * 0.5f));
        return;
    }
    // Along the capsule's axis: a round end at each side of the straight middle part.
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 across = vertical ? Vec2{1, 0} : Vec2{0, 1};
    shapes.push_back(ColliderShape::Circle(c + axis * straight, radius));
    shapes.push_back(ColliderShape::Circle(c - axis * straight, radius));
    shapes.push_back(ColliderShape::Polygon(
        {c - axis * straight - across * radius, c - axis * straight + across * radius,
         c + axis * straight + across * radius, c + axis * straight - across * radius}));
}

} // namespace engine
