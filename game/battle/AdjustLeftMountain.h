#pragma once

#include "engine/core/Component.h"

// On the nearer of the two mountains behind the enemy side: on a screen wider than the design it moves
// right by half the widening, so it keeps its place at three quarters of the view's width.
class AdjustLeftMountain : public engine::Component {
public:
    void Start() override;
};
