/*
 * Draws a vector sprite fitted into the object's rectangle or, without one, a filled contour with
 * an optional stroke. BuildGeometry decides whether there is something to draw, then hands the
 * tint and the local-to-screen transform to the build method that applies. Positions are worked
 * out in the object's own space and taken to the screen last. A sliced sprite has its points
 * remapped by two SliceAxis values, one for each axis.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void ApplyToAll(std::vector<Vec2>& points, const Affine2& m) {
    for (Vec2& p : points) {
        p = m.Apply(p);
    }
}

// One axis of a sliced image: the sprite's band [min, min + border] lands on the target's first border,
// [max - border, max] on its last, and what lies between stretches over the rest. A target shorter than
// both borders shrinks them alike.
struct SliceAxis {
    float from0, from1, to0, to1, border, targetBorder;

    // The border is held to half the sprite and then to half the target, so the two bands can meet
    // but not overlap. A sprite from 0 to 100 with border 20 on a target 30 long gets a target
    // border of 15 and a border scale of 0.75.
    SliceAxis(float spriteMin, float spriteMax, float targetMin, float targetMax, float sliceBorder)
        : from0(spriteMin), from1(spriteMax), to0(targetMin), to1(targetMax) {
        border = std::clamp(sliceBorder, 0.0f, (spriteMax - spriteMin) * 0.5f);
        targetBorder = std::min(border, (targetMax - targetMin) * 0.5f);
    }
    float BorderScale() const { return border > 0 ? targetBorder / border : 1; }
    float Map(float v) const {
        if (v <= from0 + border) {
            return to0 + (v - from0) * BorderScale();
        }
        if (v >= from1 - border) {
            return to1 - (from1 - v) * BorderScale();
        }
        // Only points between the two bands get here. With sprite 0 to 100, border 20 and target 0
        // to 300, v = 35 gives t = 0.25 and lands on 20 + 260 * 0.25 = 85.
        const float middle = (from1 - from0) - 2 * border;
        const float t = (v - from0 - border) / middle;
        return Mathf::Lerp(to0 + targetBorder, to1 - targetBorder, t);
    }
};

} // namespace

std::optional<Vec2> Image::NativeSize() const {
    if (!_sprite) {
        return std::nullopt;
    }
    const std::optional<engine::Rect> bounds = _sprite->Bounds();
    if (!bounds) {
        return std::nullopt;
    }
    return bounds->max - bounds->min;
}

void Image::SetNativeSize() {
    RectTransform* rect = Rect();
    // SetSize makes up for the anchors' share: stretched over a parent 400 wide, a native width of
    // 100 becomes a size delta of -300.
    if (const std::optional<Vec2> size = NativeSize(); size && rect != nullptr) {
        rect->SetSize(*size);
    }
}

void Image::SetOutline(std::optional<Color> color, float width) {
    _outlineColor = color;
    _outlineWidth = width;
}

std::vector<Vec2> Image::Contour(int pointsPerCorner) const {
    const RectTransform* rect = Rect();
    if (rect == nullptr) {
        return {};
    }
    const engine::Rect r = rect->LocalRect();
    const float radius =
        std::clamp(_cornerRadius, 0.0f, std::min(r.max.x - r.min.x, r.max.y - r.min.y) * 0.5f);
    if (radius <= 0 || pointsPerCorner < 2) {
        // Square corners; this also keeps a single point per corner from dividing by zero below.
        return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    }
    // Counter-clockwise from the bottom right corner's lower end.
    const Vec2 centres[4] = {{r.max.x - radius, r.min.y + radius},
                             {r.max.x - radius, r.max.y - radius},
                             {r.min.x + radius, r.max.y - radius},
                             {r.min.x + radius, r.min.y + radius}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        // A corner takes a quarter turn with both ends included: three points on the first one lie
        // at -90, -45 and 0 degrees.
        const float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i < pointsPerCorner; ++i) {
            float degrees = start + 90.0f * static_cast<float>(i) / static_cast<float>(pointsPerCorner - 1);
            float rad = degrees * Mathf::Deg2Rad;
            points.push_back(centres[corner] + Vec2{std::cos(rad), std::sin(rad)} * radius);
        }
    }
    return points;
}

void Image::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    const Color tint = DrawColor();
    // BuildSprite and BuildSlicedSprite use Rect() unchecked, so null has to stop here.
    if (tint.a <= 0 || Rect() == nullptr) {
        return;
    }
    const Affine2 localToScreen = LocalToScreen(view);
    if (_sprite) {
        BuildSprite(builder, localToScreen, tint);
    } else {
        BuildRectangle(builder, localToScreen, tint);
    }
}

void Image::BuildRectangle(GeometryBuilder& builder, const Affine2& localToScreen, Color tint) const {
    // A quarter of a full circle's segments, plus one since n segments have n + 1 ends: 32
    // segments give 9 points.
    const int pointsPerCorner = std::max(
        2, GeometryBuilder::CircleSegments(_cornerRadius * GeometryBuilder::LargestScale(localToScreen)) / 4 +
               1);
    std::vector<Vec2> contour = Contour(pointsPerCorner);
    ApplyToAll(contour, localToScreen);
    builder.FillConvex(contour, tint);
    if (_outlineColor && _outlineWidth > 0) {
        Color outline = *_outlineColor;
        // The outline fades with the fill: alpha 0.5 under a tint of 0.5 is drawn at 0.25.
        outline.a *= tint.a;
        builder.Stroke(contour, true, _outlineWidth * GeometryBuilder::MeanScale(localToScreen), outline);
    }
}

// The sprite's own units are scaled so that its bounds fill the rectangle, centred.
void Image::BuildSprite(GeometryBuilder& builder, const Affine2& localToScreen, Color tint) const {
    const std::optional<engine::Rect> bounds = _sprite->Bounds();
    if (!bounds) {
        return;
    }
    if (_type == ImageType::Sliced) {
        BuildSlicedSprite(builder, localToScreen, tint, *bounds);
        return;
    }
    const engine::Rect target = Rect()->LocalRect();
    const Vec2 spriteSize = bounds->max - bounds->min;
    const Vec2 targetSize = target.max - target.min;
    // An axis without extent keeps scale 1 instead of dividing by zero.
    float sx = spriteSize.x > 0 ? targetSize.x / spriteSize.x : 1;
    float sy = spriteSize.y > 0 ? targetSize.y / spriteSize.y : 1;
    if (_preserveAspect) {
        // The smaller scale fits both ways: 100 x 50 in 200 x 200 gives 2 and 4, so it is drawn
        // 200 x 100.
        sx = sy = std::min(sx, sy);
    }
    const Vec2 from = (bounds->min + bounds->max) * 0.5f;
    const Vec2 to = (target.min + target.max) * 0.5f;
    const Affine2 fit{sx, 0, 0, sy, to.x - from.x * sx, to.y - from.y * sy};
    const Affine2 toScreen = localToScreen * fit;
    builder.DrawSprite(*_sprite, toScreen, tint);
}

// The points of a copy of the sprite are moved axis by axis; round parts and outlines keep the borders'
// scale, so a frame's corners look the same on every size of rectangle.
void Image::BuildSlicedSprite(GeometryBuilder& builder, const Affine2& localToScreen, Color tint,
                              const engine::Rect& bounds) const {
    const engine::Rect target = Rect()->LocalRect();
    const SliceAxis x{bounds.min.x, bounds.max.x, target.min.x, target.max.x, _sliceBorder};
    const SliceAxis y{bounds.min.y, bounds.max.y, target.min.y, target.max.y, _sliceBorder};
    // A radius has one scale for both axes; the smaller keeps round parts from outgrowing the
    // tighter border.
    const float roundScale = std::min(x.BorderScale(), y.BorderScale());
    VectorSprite sliced{_sprite->Name()};
    for (VectorShape shape : _sprite->Shapes()) {
        for (Vec2& p : shape.points) {
            p = {x.Map(p.x), y.Map(p.y)};
        }
        shape.radius *= roundScale;
        shape.outlineWidth *= roundScale;
        sliced.Add(std::move(shape));
    }
    builder.DrawSprite(sliced, localToScreen, tint);
}

} // namespace engine
