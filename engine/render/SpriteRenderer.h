#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

// Draws a vector sprite at its object's transform. The colour multiplies every shape's colours (its alpha
// fades the whole sprite, and is what fade tweens drive); flips mirror the sprite about the object's origin.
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

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    std::shared_ptr<const VectorSprite> _sprite;
    Color _color{1, 1, 1, 1};
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace engine
