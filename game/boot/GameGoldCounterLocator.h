#pragma once

#include "game/effects/GoldCounterLocator.h"

// The gold counter of the start screen's top bar, seen from the world through the main camera; the world's
// origin when the screen or the camera is not there.
class GameGoldCounterLocator : public GoldCounterLocator {
public:
    engine::Vec3 GoldTransPosition() override;
};
