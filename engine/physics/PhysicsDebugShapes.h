#pragma once

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

// What a debug overlay draws of the physics world, in world units: every collider piece and every joint.
struct PhysicsDebugShapes {
    struct Shape {
        // A circle has a centre and radius; a polygon its corners, counter-clockwise.
        bool circle = false;
        Vec2 centre;
        float radius = 0;
        std::vector<Vec2> points;
        bool trigger = false;
        bool dynamic = false;
        bool awake = false;
    };
    struct Joint {
        // Where each body holds the joint; they drift apart while the solver pulls them together.
        Vec2 anchor;
        Vec2 connectedAnchor;
    };

    std::vector<Shape> shapes;
    std::vector<Joint> joints;
};

} // namespace engine
