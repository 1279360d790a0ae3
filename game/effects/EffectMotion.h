#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// The motion an effect's template gives a node, on game time: a drift, a spin, a pulse of its scale, and a
// fade of its sprite after a delay. The effects are art; this is what makes their pieces move.
class EffectMotion : public engine::Component {
public:
    // Units per second in the parent's space.
    engine::Vec2 Velocity;
    // Degrees per second.
    float Spin = 0;
    // The scale swings by this share of itself, this many times a second.
    float Pulse = 0;
    float PulseRate = 2;
    // The sprite fades to nothing over FadeTime once FadeDelay has passed; no fade when FadeTime is 0.
    float FadeDelay = 0;
    float FadeTime = 0;

    void Start() override;
    void Update() override;

private:
    double _age = 0;
    engine::Vec3 _baseScale{1, 1, 1};
    float _baseAlpha = 1;
};
