/*
 * Draws a list of points as one stroke or as a row of dots. Both ways start from WorldPoints,
 * which brings local points into world units, and BuildGeometry then maps the result to screen
 * pixels. Dot spacing is therefore measured before the view's scale, and dots keep their places on
 * the path when the zoom changes.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/GeometryBuilder.h"

namespace engine {

namespace {
// Lets a dot land on the last point despite rounding in the summed lengths.
constexpr float LengthSlack = 1e-3f;
} // namespace

void LineRenderer::SetPositionCount(int count) {
    _positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return {};
    }
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount()) {
        _positions[static_cast<std::size_t>(index)] = position;
    }
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> points;
    points.reserve(_positions.size());
    if (_useWorldSpace) {
        for (Vec3 p : _positions) {
            points.push_back(p.XY());
        }
        return points;
    }
    const Affine2 toWorld = GetTransform().LocalToWorld();
    for (Vec3 p : _positions) {
        points.push_back(toWorld.Apply(p.XY()));
    }
    return points;
}

std::vector<Vec2> LineRenderer::DotCentres() const {
    std::vector<Vec2> points = WorldPoints();
    // The closing stretch gets dots too. With two points it would only run back over the same
    // segment.
    if (_loop && points.size() > 2) {
        points.push_back(points.front());
    }
    const float spacing = _dotSpacing > 0 ? _dotSpacing : _width;
    std::vector<Vec2> dots;
    // The negated test also turns away NaN. A spacing of 0 would never move nextDot on and would
    // pile up MaxDots dots at one place.
    if (points.empty() || !(spacing > 0)) {
        return dots;
    }
    dots.push_back(points.front());
    float nextDot = spacing; // distance from the start of the path
    float travelled = 0;
    for (std::size_t i = 1; i < points.size() && dots.size() < MaxDots; ++i) {
        Vec2 from = points[i - 1];
        Vec2 step = points[i] - from;
        float length = step.Length();
        // Both distances run on across corners, so a bend does not restart the spacing. With
        // spacing 30 and two segments of 50, dots fall at 0, 30, 60 and 90; the one at 60 lies 10
        // into the second segment, so t is 0.2.
        while (nextDot <= travelled + length + LengthSlack && dots.size() < MaxDots) {
            // Repeated points give a length of 0, which must not be divided by; the cap stops the
            // slack from placing a dot beyond the segment's end.
            float t = length > 0 ? std::min(1.0f, (nextDot - travelled) / length) : 1.0f;
            dots.push_back(from + step * t);
            nextDot += spacing;
        }
        travelled += length;
    }
    return dots;
}

void LineRenderer::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    const float widthPixels = _width * view.pixelsPerUnit;
    if (_dotted) {
        for (Vec2 dot : DotCentres()) {
            builder.FillCircle(view.worldToScreen.Apply(dot), widthPixels * 0.5f, _color);
        }
        return;
    }
    std::vector<Vec2> points = WorldPoints();
    for (Vec2& p : points) {
        p = view.worldToScreen.Apply(p);
    }
    builder.Stroke(points, _loop, widthPixels, _color);
}

} // namespace engine
