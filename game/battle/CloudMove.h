#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// Drifts a cloud band to the right at a steady speed. The band's art repeats every WrapLength units, so
// jumping back by that length when it has gone past it is invisible.
class CloudMove : public engine::Component {
public:
    static constexpr float WrapLength = 2048;

    // Units per second of game time.
    float SpeedX = 100;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 _pos;
};
