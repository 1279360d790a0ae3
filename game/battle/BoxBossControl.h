#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// Placeholder until the boss box is built.
class BoxBossControl : public engine::Component {
public:
    void Show(engine::Vec3 /*pos*/, bool /*isBetter*/) {}
    void Hide() {}
};
