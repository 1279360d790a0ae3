#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A rectangle with round ends, fitting in the given size: vertical capsules are rounded at the top and
// bottom, horizontal ones at the sides. One no longer than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    CapsuleDirection2D Direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void AppendShapes(std::vector<ColliderShape>& shapes) const override;

private:
    Vec2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

} // namespace engine
