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

} // namespace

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
        return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    }
    // Counter-clockwise from the bottom right corner's lower end.
    const Vec2 centres[4] = {{r.max.x - radius, r.min.y + radius},
                             {r.max.x - radius, r.max.y - radius},
                             {r.min.x + radius, r.max.y - radius},
                             {r.min.x + radius, r.min.y + radius}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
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
    const int pointsPerCorner = std::max(
        2, GeometryBuilder::CircleSegments(_cornerRadius * GeometryBuilder::LargestScale(localToScreen)) / 4 +
               1);
    std::vector<Vec2> contour = Contour(pointsPerCorner);
    ApplyToAll(contour, localToScreen);
    builder.FillConvex(contour, tint);
    if (_outlineColor && _outlineWidth > 0) {
        Color outline = *_outlineColor;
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
    const engine::Rect target = Rect()->LocalRect();
    const Vec2 spriteSize = bounds->max - bounds->min;
    const Vec2 targetSize = target.max - target.min;
    float sx = spriteSize.x > 0 ? targetSize.x / spriteSize.x : 1;
    float sy = spriteSize.y > 0 ? targetSize.y / spriteSize.y : 1;
    if (_preserveAspect) {
        sx = sy = std::min(sx, sy);
    }
    const Vec2 from = (bounds->min + bounds->max) * 0.5f;
    const Vec2 to = (target.min + target.max) * 0.5f;
    const Affine2 fit{sx, 0, 0, sy, to.x - from.x * sx, to.y - from.y * sy};
    const Affine2 toScreen = localToScreen * fit;
    builder.DrawSprite(*_sprite, toScreen, tint);
}

} // namespace engine
