#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws every collider and joint of the physics world over the scene (--debug-physics): triggers yellow,
// sleeping bodies grey, dynamic bodies green, the others cyan; joints as red anchors joined by a line.
class PhysicsDebugOverlay : public Renderer {
public:
    PhysicsDebugOverlay();
    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;
};

} // namespace engine
