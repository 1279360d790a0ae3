#pragma once

#include "engine/core/Vector.h"

namespace engine {

class Collider2D;

// One hit of a ray or circle cast, in world units. A cast that starts inside a collider hits it at
// distance 0, with the normal facing back along the cast.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    // Distance as a share of the cast's length.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
