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

    // The active and enabled renderers in drawing order.
    static std::vector<Renderer*> SortedRenderers();
    std::size_t LastTriangleCount() const { return _builder.TriangleCount(); }

private:
    RenderBackend& _backend;
    GeometryBuilder _builder;
};

} // namespace engine
