#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// The beam of the charged laser throw: it shoots out along its x axis from nothing, holds a moment, fades
// and goes.
class WeaponEffect13Special : public engine::Component {
public:
    static constexpr double GrowSeconds = 0.1;
    static constexpr double FadeDelay = 0.5;
    static constexpr double FadeSeconds = 1;

    // From the template: the beam's picture; the first sprite below the object when not set.
    engine::Ref<engine::SpriteRenderer> Sr;

    void Awake() override;
};
