#pragma once

#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"

// Where the start screen's gold counter is, for coins that fly to it. The screens sit above the effects,
// so the boot code installs the game's own (GameGoldCounterLocator).
class GoldCounterLocator : public engine::InstalledInterface<GoldCounterLocator> {
public:
    virtual ~GoldCounterLocator() = default;

    // The counter's position in the world, where the camera shows it now.
    virtual engine::Vec3 GoldTransPosition() = 0;
};
