/*
 * Records an object's path as timed points in LateUpdate and turns them into a screen-space ribbon
 * in BuildGeometry. Both read the same clock, and Strength turns a point's age into the factor
 * that thins and fades it. Drawing works on a copy of the points, so the recorded path changes
 * only in LateUpdate and Clear.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/GeometryBuilder.h"

namespace engine {

float TrailRenderer::Strength(double age) const {
    // The negated test also catches a NaN time and keeps the division below away from zero.
    if (!(_time > 0)) {
        return 0;
    }
    // With _time at 0.2, an age of 0.05 gives 0.75.
    return 1 - Mathf::Clamp01(static_cast<float>(age / _time));
}

void TrailRenderer::Clear() {
    _points.clear();
    // Otherwise an object reactivated near its last recorded spot would add no point until it had
    // moved _minVertexDistance.
    _lastRecorded.reset();
}

void TrailRenderer::LateUpdate() {
    const double now = Clock().Time();
    Forget(now);
    const Vec2 here = GetTransform().Position().XY();
    if (!_lastRecorded || Vec2::Distance(*_lastRecorded, here) >= _minVertexDistance) {
        _points.push_back({here, now});
        _lastRecorded = here;
    }
}

void TrailRenderer::Forget(double now) {
    std::erase_if(_points, [this, now](const Point& p) { return now - p.time >= _time; });
}

void TrailRenderer::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    if (_points.empty()) {
        return;
    }
    const double now = Clock().Time();
    // The trail stays joined to its object between points.
    std::vector<Point> path = _points;
    const Vec2 here = GetTransform().Position().XY();
    if (path.back().position != here) {
        path.push_back({here, now});
    }
    std::vector<GeometryBuilder::RibbonPoint> ribbon;
    ribbon.reserve(path.size());
    // At least 1, so a path of one point divides 0 by 1.
    const auto last = static_cast<float>(std::max<std::size_t>(path.size() - 1, 1));
    for (const Point& p : path) {
        // Pointed at its old end however young it is, and fading as its points age.
        const float along = static_cast<float>(ribbon.size()) / last;
        const float strength = Strength(now - p.time);
        Color color = _color;
        color.a *= strength;
        // The smaller factor wins: the middle of five points has along 0.5, so it gets half the
        // width even at strength 0.9.
        const float width = _width * std::min(along, strength) * view.pixelsPerUnit;
        ribbon.push_back({view.worldToScreen.Apply(p.position), width, color});
    }
    builder.Ribbon(ribbon);
}

} // namespace engine
