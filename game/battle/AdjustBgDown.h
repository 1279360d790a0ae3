#pragma once

#include "engine/core/Component.h"

// On the ground: on a screen taller than the design it moves down with the bottom edge.
class AdjustBgDown : public engine::Component {
public:
    void Start() override;
};
