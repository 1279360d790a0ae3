#pragma once

#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A fading trail behind a moving object. Each frame it notes where its object is (once it has moved
// MinVertexDistance from the last point) and forgets points older than Time seconds of game time; it draws
// them as a ribbon from the object back along its path, narrowing to a point at its old end and fading as
// its points age. An
// object that stops leaves its trail to fade away; a deactivated one forgets it, so a reused object starts
// a fresh trail instead of a streak from where it was.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec2 position;
        double time = 0;
    };

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // In world units, at the object; the trail narrows from it to 0.
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    // At the object; the trail fades from it to transparent.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

    // Oldest first, in world units.
    const std::vector<Point>& Points() const { return _points; }
    void Clear();
    // How much of the trail's width and alpha a point of that age keeps: 1 new, 0 at Time and beyond.
    float Strength(double age) const;

    void LateUpdate() override;
    void OnDisable() override { Clear(); }
    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    void Forget(double now);

    std::vector<Point> _points;
    // Where the last point was taken, kept after it is forgotten: an object standing still adds none.
    std::optional<Vec2> _lastRecorded;
    float _time = 0.2f;
    float _width = 20;
    Color _color{1, 1, 1, 1};
    float _minVertexDistance = 8;
};

} // namespace engine
