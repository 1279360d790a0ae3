#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace engine {

// Fits the 1080 x 1920 portrait design area into a screen of W x H pixels without distortion: the side
// that has room to spare grows, so a taller screen shows more above and below, a wider one more at the
// sides. Design units have their origin at the centre of the screen, y up; screen pixels have theirs at
// the top left, y down.
class ScreenFit {
public:
    static constexpr float DesignWidth = 1080;
    static constexpr float DesignHeight = 1920;

    // A screen without area is treated as one of the design size.
    ScreenFit(int screenWidth, int screenHeight);
    // The fit of the current screen (Screen::Width() x Screen::Height()).
    static ScreenFit Current();

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // The visible area in design units; one side equals the design size, the other is at least as large.
    Vec2 FittedSize() const { return _fitted; }
    float PixelsPerUnit() const;
    // How far each edge moved outward, in design units; at most one of them is above zero.
    Vec2 OffsetHalf() const;

    Affine2 DesignToScreen() const;
    Vec2 DesignToScreenPoint(Vec2 design) const;
    Vec2 ScreenToDesignPoint(Vec2 screen) const;

private:
    int _screenWidth;
    int _screenHeight;
    Vec2 _fitted;
};

} // namespace engine
