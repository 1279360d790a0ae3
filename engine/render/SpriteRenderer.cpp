/*
 * Draws a sprite with a tint and a fading flash; Flash only notes colour, length and start time,
 * and each build works out the strength from the clock.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/render/GeometryBuilder.h"

namespace engine {

void SpriteRenderer::Flash(Color color, float seconds) {
    _flashColor = color;
    _flashSeconds = seconds;
    _flashStart = Clock().Time();
}

Color SpriteRenderer::CurrentFlash() const {
    // Most sprites never flash: they read no clock.
    if (!(_flashSeconds > 0)) {
        return {_flashColor.r, _flashColor.g, _flashColor.b, 0};
    }
    const auto elapsed = static_cast<float>(Clock().Time() - _flashStart);
    // Falls from 1 to 0: 0.1 s into a 0.4 s flash leaves 0.75, and a finished flash stays at 0.
    const float left = 1 - Mathf::Clamp01(elapsed / _flashSeconds);
    return {_flashColor.r, _flashColor.g, _flashColor.b, _flashColor.a * left};
}

void SpriteRenderer::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    if (!_sprite) {
        return;
    }
    const Affine2 flip{_flipX ? -1.0f : 1.0f, 0, 0, _flipY ? -1.0f : 1.0f, 0, 0};
    // The flip stands on the right, so it mirrors the sprite about its local origin before the
    // object is placed.
    const Affine2 toScreen = LocalToScreen(view) * flip;
    builder.DrawSprite(*_sprite, toScreen, _color, CurrentFlash());
}

} // namespace engine
