#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of the given size around the offset, in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);

protected:
    void AppendShapes(std::vector<ColliderShape>& shapes) const override;

private:
    Vec2 _size{1, 1};
};

} // namespace engine
