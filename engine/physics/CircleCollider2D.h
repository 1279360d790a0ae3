#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset. Under a non-uniform scale it takes the larger of the two scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void AppendShapes(std::vector<ColliderShape>& shapes) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
