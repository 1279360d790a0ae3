/*
 * Fills its parent's rectangle with one flat quad in the draw colour, and builds no geometry while
 * that colour is clear.
 */
#include "engine/ui/InputCover.h"

#include <array>

#include "engine/render/GeometryBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

InputCover::InputCover() {
    SetColor({0, 0, 0, 0});
}

void InputCover::Awake() {
    // The base adds a missing RectTransform, so it must run before Rect() is used.
    Graphic::Awake();
    Rect()->Stretch();
}

void InputCover::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    const Color color = DrawColor();
    if (color.a <= 0) {
        return;
    }
    const engine::Rect r = Rect()->LocalRect();
    const Affine2 toScreen = LocalToScreen(view);
    const std::array<Vec2, 4> corners = {toScreen.Apply(r.min), toScreen.Apply({r.max.x, r.min.y}),
                                         toScreen.Apply(r.max), toScreen.Apply({r.min.x, r.max.y})};
    builder.FillConvex(corners, color);
}

} // namespace engine
