#pragma once

#include <vector>

#include "engine/render/GeometryBuilder.h"

namespace engine {

class RenderBackend;
class Renderer;

// Draws a frame: collects the active renderers, sorts them (sorting layer, order in layer, creation), turns
// them into triangles through the main camera (world renderers) or the screen fit (overlay renderers)
// and hands those to the backend. Without an active camera only overlay renderers are drawn.
class RenderSystem {
public:
    explicit RenderSystem(RenderBackend& backend) : _backend(backend) {}

    void RenderFrame();

    // Work that must run right before any frame is drawn, by whichever render system draws it: the
    // interface lays out here, after the frame's tweens and destroys, so that a run drawing no frames never
    // pays for it. A hook added again is not added twice.
    static void AddBeforeDrawHook(void (*hook)());

    // The active and enabled renderers in drawing order.
    static std::vector<Renderer*> SortedRenderers();
    std::size_t LastTriangleCount() const { return _builder.TriangleCount(); }

private:
    RenderBackend& _backend;
    GeometryBuilder _builder;
};

} // namespace engine
