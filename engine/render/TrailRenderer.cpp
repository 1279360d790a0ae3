#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/GeometryBuilder.h"

namespace engine {

float TrailRenderer::Strength(double age) const {
    if (!(_time > 0)) {
        return 0;
    }
    return 1 - Mathf::Clamp01(static_cast<float>(age / _time));
}

void TrailRenderer::Clear() {
    _points.clear();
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
    std::vector<GeometryBuilder::RibbonPoint> ribbon;
    ribbon.reserve(_points.size() + 1);
    auto add = [&](Vec2 position, double age) {
        const float strength = Strength(age);
        Color color = _color;
        color.a *= strength;
        ribbon.push_back({view.worldToScreen.Apply(position), _width * strength * view.pixelsPerUnit, color});
    };
    for (const Point& p : _points) {
        add(p.position, now - p.time);
    }
    // The trail stays joined to its object between points.
    add(GetTransform().Position().XY(), 0);
    builder.Ribbon(ribbon);
}

} // namespace engine
