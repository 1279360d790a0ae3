#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GeometryBuilder;

// Where a renderer's coordinates live: in the world, seen through the main camera (and shaken with it), or
// in the overlay, design units fitted to the screen with the origin at its centre, which no camera moves.
enum class RenderSpace { World, Overlay };

// Base of every component that draws. The render system draws the active ones each frame, sorted by sorting
// layer, then order in layer, then creation (earlier first), so equal keys keep a stable order.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::string_view SortingLayer() const;
    // An unknown name is refused with a warning; the renderer keeps its layer.
    bool SetSortingLayer(std::string_view name);
    int SortingLayerIndex() const { return _sortingLayer; }
    int OrderInLayer() const { return _orderInLayer; }
    void SetOrderInLayer(int order) { _orderInLayer = order; }
    std::uint64_t CreationIndex() const { return _creationIndex; }

    RenderSpace Space() const { return _space; }
    void SetSpace(RenderSpace space) { _space = space; }

    // Draws only inside this rectangle of its own space (a mask for scrolling lists); none by default.
    const std::optional<Rect>& ClipRect() const { return _clipRect; }
    void SetClipRect(std::optional<Rect> rect) { _clipRect = rect; }

    // Appends this frame's triangles, in screen pixels.
    virtual void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const = 0;

    // Every renderer that exists, in creation order, active or not.
    static const std::vector<Renderer*>& All();

protected:
    // The object's local space to screen pixels.
    Affine2 LocalToScreen(const RenderView& view) const;

private:
    int _sortingLayer;
    int _orderInLayer = 0;
    std::uint64_t _creationIndex;
    RenderSpace _space = RenderSpace::World;
    std::optional<Rect> _clipRect;
};

} // namespace engine
