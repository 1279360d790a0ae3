#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A ring inside its rectangle, drawn for a share of the full turn: clockwise from twelve o'clock, so a
// countdown that lowers the share empties it the way a clock hand goes. The ring's outer edge touches the
// shorter side of the rectangle.
class RadialFill : public Graphic {
public:
    // 0 to 1; values outside are clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Design units, from the outer edge inwards.
    float Thickness() const { return _thickness; }
    void SetThickness(float thickness) { _thickness = thickness; }

    // The ring's middle line in the object's own space, from twelve o'clock clockwise, one point per
    // segment end; empty when nothing is filled.
    std::vector<Vec2> ArcPoints(int segmentsPerTurn) const;

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    float _fillAmount = 1;
    float _thickness = 20;
};

} // namespace engine
