#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A line through a list of points, in world space (the default) or in its object's local space. Its width is
// in world units. Dotted, it draws round dots of the line's width every DotSpacing units along the path,
// starting at the first point, as an aim preview does.
class LineRenderer : public Renderer {
public:
    // Dots along one line never exceed this count, however small the spacing.
    static constexpr std::size_t MaxDots = 4096;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    // Out-of-range indexes are ignored.
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }

    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool worldSpace) { _useWorldSpace = worldSpace; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    bool Dotted() const { return _dotted; }
    void SetDotted(bool dotted) { _dotted = dotted; }
    float DotSpacing() const { return _dotSpacing; }
    void SetDotSpacing(float spacing) { _dotSpacing = spacing; }

    // The points in world units (for an overlay line, in overlay design units).
    std::vector<Vec2> WorldPoints() const;
    // Centres of the dots, in the same units; spacing that is not positive places dots a width apart.
    std::vector<Vec2> DotCentres() const;

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    std::vector<Vec3> _positions;
    bool _useWorldSpace = true;
    float _width = 10;
    Color _color{1, 1, 1, 1};
    bool _loop = false;
    bool _dotted = false;
    float _dotSpacing = 30;
};

} // namespace engine
