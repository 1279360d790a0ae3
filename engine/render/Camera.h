#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace engine {

class ScreenFit;

// Orthographic camera that shows the design area fitted to the screen (ScreenFit): one world unit is one
// design unit, a taller or wider screen shows more world and never distorts it. The camera looks from its
// object's position and rotation; moving it (a shake tween) moves the whole world view. Screen points are
// pixels with the origin at the top left, y down; z passes through unchanged.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first active camera in creation order; null when there is none.
    static Camera* Main();

    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    // The visible world in units, and half its height (the orthographic size), for the current screen.
    Vec2 ViewSize() const;
    float OrthographicSize() const;
    float PixelsPerUnit() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Affine2 WorldToScreenMatrix() const;
    // The same for an output of another size than the current screen.
    Affine2 WorldToScreenMatrix(const ScreenFit& fit) const;

private:
    Color _background{0, 0, 0, 1};
};

} // namespace engine
