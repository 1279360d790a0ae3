#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/RaycastHit2D.h"

class b2Fixture;
class b2Shape;
class b2World;

namespace engine {

class Collider2D;

// Queries on the running engine's physics world, in world units. Layer masks have one bit per layer (see
// Layers::GetMask). Triggers are found like any collider; disabled colliders and bodies that are not
// simulated are not. Bodies and colliders catch up with their transforms first.
class Physics2D {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // Every collider that overlaps the circle, confirmed by an exact shape test, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius,
                                                     std::uint32_t layerMask = AllLayers);

    // Everything a ray from origin along direction meets within distance, nearest first (one hit per
    // collider); the first of them, or an empty hit.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask = AllLayers);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                                std::uint32_t layerMask = AllLayers);

    // The same for a circle moved along direction.
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   std::uint32_t layerMask = AllLayers);
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   std::uint32_t layerMask = AllLayers);

private:
    // The collider of a fixture, if it is in the world and on a layer of the mask.
    static Collider2D* Selected(const b2Fixture* fixture, std::uint32_t layerMask);
    // Colliders that already hold the start of a cast are hit at once, facing back along it.
    static void AddStartHits(b2World& world, const b2Shape& probe, Vec2 origin, Vec2 direction,
                             std::uint32_t layerMask, std::vector<RaycastHit2D>& hits);
};

} // namespace engine
