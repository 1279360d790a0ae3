#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

class RectTransform;

// Base of what an interface node draws (images, labels, covers). A graphic lives in the overlay on the
// "UI" sorting layer, fills its object's RectTransform (added on Awake when missing) and takes part in the
// input hit test unless RaycastTarget is off. Its canvas gives it its place in the drawing order: the
// hierarchy order, later siblings in front. The colour's alpha is the one fade tweens drive.
class Graphic : public Renderer, public AlphaTarget {
public:
    Graphic();
    ~Graphic() override;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Multiplies the colour as drawn without changing it (a button's pressed and disabled looks).
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }

    // Null only before Awake on an object created inactive without one.
    RectTransform* Rect() const;
    // Colour x state tint, with the alpha of every enclosing canvas group.
    Color DrawColor() const;
    // Whether input at this world point (design units) lands on the graphic: active, a raycast target,
    // not under a canvas group that lets input through, and inside the rectangle as drawn.
    bool IsRaycastHit(Vec2 world) const;

    // Every graphic that exists, in creation order.
    static const std::vector<Graphic*>& All();

    void Awake() override;

private:
    Color _color{1, 1, 1, 1};
    Color _stateTint{1, 1, 1, 1};
    bool _raycastTarget = true;
};

} // namespace engine
