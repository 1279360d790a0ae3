#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GeometryBuilder.h"

namespace engine {

namespace {

// Pixels per sprite unit along the more stretched axis (how finely round parts must be cut) and on
// average (how wide an outline becomes).
float LargestScale(const Affine2& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

float MeanScale(const Affine2& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

} // namespace

void SpriteRenderer::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    if (!_sprite) {
        return;
    }
    const Affine2 flip{_flipX ? -1.0f : 1.0f, 0, 0, _flipY ? -1.0f : 1.0f, 0, 0};
    const Affine2 toScreen = LocalToScreen(view) * flip;
    const float largestScale = LargestScale(toScreen);
    const float meanScale = MeanScale(toScreen);
    std::vector<Vec2> contour;
    for (const VectorShape& shape : _sprite->Shapes()) {
        if (!shape.visible) {
            continue;
        }
        contour = shape.Contour(GeometryBuilder::CircleSegments(shape.radius * largestScale));
        for (Vec2& p : contour) {
            p = toScreen.Apply(p);
        }
        if (shape.fill && shape.IsClosed()) {
            Color fill = MultiplyColor(*shape.fill, _color);
            if (shape.kind == ShapeKind::Polygon) {
                builder.FillPolygon(contour, fill);
            } else {
                builder.FillConvex(contour, fill);
            }
        }
        if (shape.outline && shape.outlineWidth > 0) {
            auto cap = shape.IsClosed() ? GeometryBuilder::LineCap::Butt : GeometryBuilder::LineCap::Round;
            builder.Stroke(contour, shape.IsClosed(), shape.outlineWidth * meanScale,
                           MultiplyColor(*shape.outline, _color), cap);
        }
    }
}

} // namespace engine
