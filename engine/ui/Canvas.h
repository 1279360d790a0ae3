#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GameObject;

// The root of an interface: a rectangle of the design area fitted to the window (ScreenFit), centred on
// the screen, drawn as an overlay after the world. Keep the canvas object at the origin, unrotated and
// unscaled: its world units are then design units.
//
// Laying out walks the active nodes in hierarchy order: each list arranges its children, each rectangle
// writes its position, and each graphic takes the next place in the drawing order, so later siblings draw
// (and take input) in front. The frame loop lays out before the interface handles input and, when the
// frame is drawn, again just before drawing (after the tweens); UpdateAll does it at once for code that
// needs fresh rectangles.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    // Canvases draw in this order (lower first), then in creation order.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // The canvas size in design units: the fitted size of the current screen.
    static Vec2 ScreenSize();

    // The active root canvases in drawing order.
    static std::vector<Canvas*> Active();
    static void UpdateAll();

    void Awake() override;

private:
    void FitToScreen();
    // Lays out one subtree within its parent's rectangle; `order` counts the graphics placed so far.
    static void LayoutNode(GameObject& node, const Rect& parentRect, int& order);
    void Layout(int& order);

    int _sortOrder = 0;
};

} // namespace engine
