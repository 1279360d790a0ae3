#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

// Draws a vector sprite at its object's transform. The colour multiplies every shape's colours (its alpha
// fades the whole sprite, and is what fade tweens drive); flips mirror the sprite about the object's origin.
// A flash mixes the fills toward another colour for a moment of game time, over whatever the colour is.
class SpriteRenderer : public Renderer, public AlphaTarget {
public:
    const std::shared_ptr<const VectorSprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const VectorSprite> sprite) { _sprite = std::move(sprite); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // Fills are drawn mixed toward color's rgb, by its alpha at first and falling linearly to nothing over
    // seconds of game time; a new flash replaces the one showing. The sprite's own colour is left alone.
    void Flash(Color color, float seconds);
    // The flash showing now: its alpha is how far fills are mixed toward it, 0 once it is over.
    Color CurrentFlash() const;

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    std::shared_ptr<const VectorSprite> _sprite;
    Color _color{1, 1, 1, 1};
    bool _flipX = false;
    bool _flipY = false;
    Color _flashColor{1, 1, 1, 0};
    float _flashSeconds = 0;
    double _flashStart = 0;
};

} // namespace engine
