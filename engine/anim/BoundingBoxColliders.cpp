/*
 * Puts trigger polygon colliders on an object or on a new named child, and later replaces their
 * points only when these differ.
 */
#include "engine/anim/BoundingBoxColliders.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void BoundingBoxColliders::SetPoints(PolygonCollider2D& collider, const std::vector<Vec2>& points) {
    // Vectors compare by length, then point by point in order, so the same outline listed from
    // another corner counts as changed.
    if (collider.Points() != points) {
        collider.SetPoints(points);
    }
}

PolygonCollider2D& BoundingBoxColliders::AddTo(GameObject& object, const std::vector<Vec2>& points) {
    auto* collider = object.AddComponent<PolygonCollider2D>();
    collider->SetTrigger(true);
    collider->SetPoints(points);
    return *collider;
}

PolygonCollider2D& BoundingBoxColliders::CreateChild(GameObject& parent, std::string_view attachmentName,
                                                     const std::vector<Vec2>& points) {
    // An attachment named "head" gets a child named "[BoundingBox]head".
    GameObject* child =
        parent.GetScene().CreateObject(std::string(ChildPrefix) + std::string(attachmentName), &parent);
    return AddTo(*child, points);
}

} // namespace engine
