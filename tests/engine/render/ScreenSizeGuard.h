#pragma once

#include "engine/render/Screen.h"

// Sets the screen size for one test and puts the previous one back afterwards.
class ScreenSizeGuard {
public:
    ScreenSizeGuard(int width, int height)
        : _previousWidth(engine::Screen::Width()), _previousHeight(engine::Screen::Height()) {
        engine::Screen::SetSize(width, height);
    }
    ~ScreenSizeGuard() { engine::Screen::SetSize(_previousWidth, _previousHeight); }
    ScreenSizeGuard(const ScreenSizeGuard&) = delete;
    ScreenSizeGuard& operator=(const ScreenSizeGuard&) = delete;

private:
    int _previousWidth;
    int _previousHeight;
};
