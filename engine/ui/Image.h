#pragma once

#include <memory>
#include <optional>

#include "engine/render/VectorSprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// How a sprite fills the rectangle: Simple scales the whole drawing into it; Sliced keeps the parts of the
// drawing within SliceBorder of its edges at their own size (corners and rims of a frame) and stretches
// only what lies between them.
enum class ImageType { Simple, Sliced };

// A picture filling its rectangle: a vector sprite scaled into it (keeping its proportions unless told
// otherwise), or without a sprite a plain rectangle with rounded corners and an optional outline. The
// colour tints the sprite or fills the rectangle.
class Image : public Graphic {
public:
    const std::shared_ptr<const VectorSprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const VectorSprite> sprite) { _sprite = std::move(sprite); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    // Sprite units from each edge that a sliced image keeps unstretched.
    float SliceBorder() const { return _sliceBorder; }
    void SetSliceBorder(float border) { _sliceBorder = border; }

    // The size of the sprite's drawing in design units; nullopt without a sprite or shapes.
    std::optional<Vec2> NativeSize() const;
    // Gives the rectangle the sprite's native size; nothing without one.
    void SetNativeSize();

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
    void BuildSlicedSprite(GeometryBuilder& builder, const Affine2& localToScreen, Color tint,
                           const engine::Rect& bounds) const;
    void BuildRectangle(GeometryBuilder& builder, const Affine2& localToScreen, Color tint) const;

    std::shared_ptr<const VectorSprite> _sprite;
    bool _preserveAspect = true;
    ImageType _type = ImageType::Simple;
    float _sliceBorder = 0;
    float _cornerRadius = 0;
    std::optional<Color> _outlineColor;
    float _outlineWidth = 0;
};

} // namespace engine
