#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// One weapon landed in the reward box's row: its icon on its rarity's colour, and a turning light behind the
// rare ones.
class BoxRewardIcon : public engine::Component {
public:
    // A weapon above this rarity gets the light.
    static constexpr int LightRare = 2;
    static constexpr double LightTurnSeconds = 5;
    static constexpr float LightTurnDegrees = 180;

    engine::Ref<engine::SpriteRenderer> IconSprite;
    engine::Ref<engine::SpriteRenderer> BgSprite;
    // Optional.
    engine::Ref<engine::GameObject> LightTrans;

    void SetIcon(int id);
    int Id() const { return _id; }

    void Awake() override;

private:
    void ShowLight(bool isShow);

    int _id = 0;
};
