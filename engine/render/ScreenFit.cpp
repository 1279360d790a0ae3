/*
 * Works out the visible design area once, at construction, and derives the scale and both mappings
 * from it; a fit does not follow later resizes.
 */
#include "engine/render/ScreenFit.h"

#include "engine/render/Screen.h"

namespace engine {

ScreenFit::ScreenFit(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        screenWidth = static_cast<int>(DesignWidth);
        screenHeight = static_cast<int>(DesignHeight);
    }
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    float w = static_cast<float>(screenWidth);
    float h = static_cast<float>(screenHeight);
    // The side needing more design units per pixel sets the scale: 540 x 1200 compares 2 with 1.6
    // and gives 1080 x 2400, while 1000 x 1000 gives 1920 x 1920.
    if (DesignWidth / w > DesignHeight / h) {
        _fitted = {DesignWidth, DesignWidth / w * h};
    } else {
        _fitted = {DesignHeight / h * w, DesignHeight};
    }
}

ScreenFit ScreenFit::Current() {
    return ScreenFit(Screen::Width(), Screen::Height());
}

float ScreenFit::PixelsPerUnit() const {
    return static_cast<float>(_screenHeight) / _fitted.y;
}

Vec2 ScreenFit::OffsetHalf() const {
    return {(_fitted.x - DesignWidth) * 0.5f, (_fitted.y - DesignHeight) * 0.5f};
}

Affine2 ScreenFit::DesignToScreen() const {
    float ppu = PixelsPerUnit();
    // The negative y scale turns y up into y down; the offset puts design (0, 0) at mid-screen.
    return {
        ppu, 0, 0, -ppu, static_cast<float>(_screenWidth) * 0.5f, static_cast<float>(_screenHeight) * 0.5f};
}

Vec2 ScreenFit::DesignToScreenPoint(Vec2 design) const {
    return DesignToScreen().Apply(design);
}

Vec2 ScreenFit::ScreenToDesignPoint(Vec2 screen) const {
    return DesignToScreen().Inverse().Apply(screen);
}

} // namespace engine
