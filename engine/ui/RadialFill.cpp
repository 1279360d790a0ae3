/*
 * Strokes an arc along the middle of the ring at the ring's thickness. ArcPoints works in the
 * object's own space; BuildGeometry picks the segment count from the size on screen and moves the
 * points there.
 */
#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RadialFill::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vec2> RadialFill::ArcPoints(int segmentsPerTurn) const {
    const RectTransform* rect = Rect();
    if (rect == nullptr || _fillAmount <= 0 || segmentsPerTurn < 1) {
        return {};
    }
    const engine::Rect r = rect->LocalRect();
    const Vec2 centre = (r.min + r.max) * 0.5f;
    const float outer = std::min(r.max.x - r.min.x, r.max.y - r.min.y) * 0.5f;
    // Half the thickness inside the edge: a 100 x 100 rectangle with thickness 20 gives radius 40,
    // so the stroke covers 30 to 50.
    const float radius = std::max(0.0f, outer - _thickness * 0.5f);
    // Rounded up, so a small share still gets a segment: 0.3 of 24 is 7.2, which makes 8.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(_fillAmount * static_cast<float>(segmentsPerTurn))));
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float turn = _fillAmount * static_cast<float>(i) / static_cast<float>(segments);
        // A share of 0.25 ends at 90 - 90 = 0 degrees, three o'clock.
        const float rad = (90.0f - 360.0f * turn) * Mathf::Deg2Rad;
        points.push_back(centre + Vec2{std::cos(rad), std::sin(rad)} * radius);
    }
    return points;
}

void RadialFill::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    const Color tint = DrawColor();
    if (tint.a <= 0 || Rect() == nullptr) {
        return;
    }
    const Affine2 localToScreen = LocalToScreen(view);
    const RectTransform& rect = *Rect();
    const engine::Rect r = rect.LocalRect();
    const float outer = std::min(r.max.x - r.min.x, r.max.y - r.min.y) * 0.5f;
    std::vector<Vec2> points = ArcPoints(
        std::max(24, GeometryBuilder::CircleSegments(outer * GeometryBuilder::LargestScale(localToScreen))));
    if (points.size() < 2) {
        return;
    }
    for (Vec2& p : points) {
        p = localToScreen.Apply(p);
    }
    const bool closed = _fillAmount >= 1;
    if (closed) {
        // On a full turn the last point repeats the first, and the closed stroke joins them
        // itself.
        points.pop_back();
    }
    builder.Stroke(points, closed, _thickness * GeometryBuilder::MeanScale(localToScreen), tint);
}

} // namespace engine
