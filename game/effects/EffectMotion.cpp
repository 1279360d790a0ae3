/*
 * Moves, turns, pulses and fades one node each frame from the values its template set. Start
 * records the resting scale and alpha, and Update works from these and the age.
 */
#include "game/effects/EffectMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"

void EffectMotion::Start() {
    _baseScale = GetTransform().LocalScale();
    if (const auto* sprite = GetGameObject().GetComponent<engine::SpriteRenderer>()) {
        _baseAlpha = sprite->Alpha();
    }
}

void EffectMotion::Update() {
    const float delta = engine::Clock().DeltaTime();
    _age += delta;
    engine::Transform& transform = GetTransform();
    if (Velocity.x != 0 || Velocity.y != 0) {
        // Drift is added to the current position.
        transform.SetLocalPosition(transform.LocalPosition() + engine::Vec3(Velocity * delta));
    }
    if (Spin != 0) {
        transform.Rotate(Spin * delta);
    }
    if (Pulse != 0) {
        // Computed from the base scale, so the swing never builds up: Pulse 0.1 at PulseRate 2
        // peaks at 1.1 times after 0.125 s and repeats every 0.5 s.
        const auto swing = static_cast<float>(1 + Pulse * std::sin(_age * PulseRate * 2 * engine::Mathf::Pi));
        transform.SetLocalScale(_baseScale * swing);
    }
    if (FadeTime > 0) {
        auto* sprite = GetGameObject().GetComponent<engine::SpriteRenderer>();
        // Clamping holds full alpha during the delay and zero after the fade: with FadeDelay 1 and
        // FadeTime 2, an age of 2 gives half.
        const auto left = static_cast<float>(1 - std::clamp((_age - FadeDelay) / FadeTime, 0.0, 1.0));
        if (sprite != nullptr) {
            sprite->SetAlpha(_baseAlpha * left);
        }
    }
}
