#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class WorldText;
} // namespace engine

// A gold gain in the world ("+N" beside a coin): it rises a little and fades.
class AddGoldPrompt2 : public engine::Component {
public:
    static constexpr float Rise = 30;
    static constexpr double RiseTime = 0.3;
    static constexpr double FadeTime = 1;

    // Set on the template.
    engine::Ref<engine::WorldText> GoldTxt;
    engine::Ref<engine::SpriteRenderer> GoldSr;

    void Init(int gold);
};
