#pragma once

#include <memory>
#include <optional>

#include "engine/render/VectorSprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture filling its rectangle: a vector sprite scaled into it (keeping its proportions unless told
// otherwise), or without a sprite a plain rectangle with rounded corners and an optional outline. The
// colour tints the sprite or fills the rectangle.
class Image : public Graphic {
public:
    const std::shared_ptr<const VectorSprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const VectorSprite> sprite) { _sprite = std::move(sprite); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // Design units; clamped to half the shorter side, which makes a pill or a circle.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    const std::optional<Color>& OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(std::optional<Color> color, float width);

    // The rectangle's outline in the object's own space, corners rounded with this many points each.
    std::vector<Vec2> Contour(int pointsPerCorner) const;

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    void BuildSprite(GeometryBuilder& builder, const Affine2& localToScreen, Color tint) const;
    void BuildRectangle(GeometryBuilder& builder, const Affine2& localToScreen, Color tint) const;

    std::shared_ptr<const VectorSprite> _sprite;
    bool _preserveAspect = true;
    float _cornerRadius = 0;
    std::optional<Color> _outlineColor;
    float _outlineWidth = 0;
};

} // namespace engine
