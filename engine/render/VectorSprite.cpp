/*
 * Keeps a sprite's shapes in drawing order, finds them by name and merges their extents into one
 * box.
 */
#include "engine/render/VectorSprite.h"

#include <algorithm>

namespace engine {

VectorSprite::VectorSprite(std::string name, std::vector<VectorShape> shapes)
    : _name(std::move(name)), _shapes(std::move(shapes)) {}

VectorSprite& VectorSprite::Add(VectorShape shape) {
    _shapes.push_back(std::move(shape));
    return *this;
}

// The first match wins when names repeat. The pointer refers into _shapes, so a later Add may
// reallocate the vector and leave it dangling.
const VectorShape* VectorSprite::FindShape(std::string_view name) const {
    auto it =
        std::find_if(_shapes.begin(), _shapes.end(), [name](const VectorShape& s) { return s.name == name; });
    return it == _shapes.end() ? nullptr : &*it;
}

std::optional<Rect> VectorSprite::Bounds() const {
    std::optional<Rect> bounds;
    for (const VectorShape& shape : _shapes) {
        bool round = shape.kind == ShapeKind::Circle || shape.kind == ShapeKind::Capsule;
        // Half of the outline's width counts as outside the shape: radius 10 with an outline of 4
        // grows the centre point by 12.
        float grow = (round ? shape.radius : 0.0f) + (shape.outline ? shape.outlineWidth * 0.5f : 0.0f);
        for (Vec2 p : shape.points) {
            Rect r{{p.x - grow, p.y - grow}, {p.x + grow, p.y + grow}};
            if (!bounds) {
                // Seeding from the first point keeps (0, 0) out of the box unless a shape reaches
                // it.
                bounds = r;
                continue;
            }
            bounds->min = {std::min(bounds->min.x, r.min.x), std::min(bounds->min.y, r.min.y)};
            bounds->max = {std::max(bounds->max.x, r.max.x), std::max(bounds->max.y, r.max.y)};
        }
    }
    return bounds;
}

} // namespace engine
