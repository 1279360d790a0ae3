#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class GameObject;
class PolygonCollider2D;

// Trigger polygons for a skeleton's bounding boxes, on the objects that follow their bones.
class BoundingBoxColliders {
public:
    // The name of the child that carries an attachment's collider.
    static constexpr std::string_view ChildPrefix = "[BoundingBox]";

    // New points for a collider; its object's tag and layer and what it touches stay. Equal points change
    // nothing, so a collider is rebuilt only when its outline moved.
    static void SetPoints(PolygonCollider2D& collider, const std::vector<Vec2>& points);
    // A trigger polygon added to an object.
    static PolygonCollider2D& AddTo(GameObject& object, const std::vector<Vec2>& points);
    // A child named ChildPrefix + the attachment's name, with a trigger polygon, at the parent's origin.
    static PolygonCollider2D& CreateChild(GameObject& parent, std::string_view attachmentName,
                                          const std::vector<Vec2>& points);
};

} // namespace engine
