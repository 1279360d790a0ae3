#pragma once

#include "engine/core/Component.h"

// On the mountain at the right edge: on a screen wider than the design it moves right with that edge.
class AdjustRightMountain : public engine::Component {
public:
    void Start() override;
};
