#pragma once

#include <span>
#include <vector>

#include "engine/render/BackdropTexture.h"
#include "engine/render/GeometryBuilder.h"

namespace engine {

class RenderBackend;
class Renderer;

// Draws a frame: collects the active renderers, sorts them (sorting layer, order in layer, creation), turns
// them into triangles through the main camera (world renderers) or the screen fit (overlay renderers)
// and hands those to the backend. Without an active camera only overlay renderers are drawn. With an active
// BackdropCache, the renderers it holds come from its texture.
class RenderSystem {
public:
    explicit RenderSystem(RenderBackend& backend) : _backend(backend), _backdrop(backend) {}

    void RenderFrame();

    // Work that must run right before any frame is drawn, by whichever render system draws it: the
    // interface lays out here, after the frame's tweens and destroys, so that a run drawing no frames never
    // pays for it. A hook added again is not added twice.
    static void AddBeforeDrawHook(void (*hook)());

    // The active and enabled renderers in drawing order.
    static std::vector<Renderer*> SortedRenderers();
    std::size_t LastTriangleCount() const { return _builder.TriangleCount(); }

private:
    struct Views;

    // The triangles of the renderers, each in its space; world ones only with a camera.
    static void Build(GeometryBuilder& builder, std::span<Renderer* const> renderers, const Views& views);
    // Into the frame, the copy of the backdrop; false when there is none to copy.
    bool CopyBackdrop(std::span<Renderer* const> held, const Views& views, Color clearColor);

    RenderBackend& _backend;
    GeometryBuilder _builder;
    GeometryBuilder _backdropBuilder;
    BackdropTexture _backdrop;
};

} // namespace engine
