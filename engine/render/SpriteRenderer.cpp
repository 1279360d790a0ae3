#include "engine/render/SpriteRenderer.h"

#include "engine/render/GeometryBuilder.h"

namespace engine {

void SpriteRenderer::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    if (!_sprite) {
        return;
    }
    const Affine2 flip{_flipX ? -1.0f : 1.0f, 0, 0, _flipY ? -1.0f : 1.0f, 0, 0};
    const Affine2 toScreen = LocalToScreen(view) * flip;
    builder.DrawSprite(*_sprite, toScreen, _color);
}

} // namespace engine
