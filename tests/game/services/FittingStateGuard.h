#pragma once

#include "game/services/AdjustScreenControl.h"

// The fitting is published in statics that outlive a launch; this puts back what was there before a test
// that fits to another screen.
class FittingStateGuard {
public:
    FittingStateGuard()
        : _width(AdjustScreenControl::TrueWidth), _height(AdjustScreenControl::TrueHeight),
          _offsetWidth(AdjustScreenControl::OffsetWidthHalf),
          _offsetHeight(AdjustScreenControl::OffsetHeightHalf) {}
    ~FittingStateGuard() {
        AdjustScreenControl::TrueWidth = _width;
        AdjustScreenControl::TrueHeight = _height;
        AdjustScreenControl::OffsetWidthHalf = _offsetWidth;
        AdjustScreenControl::OffsetHeightHalf = _offsetHeight;
    }
    FittingStateGuard(const FittingStateGuard&) = delete;
    FittingStateGuard& operator=(const FittingStateGuard&) = delete;

private:
    float _width;
    float _height;
    float _offsetWidth;
    float _offsetHeight;
};
