#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "game/screens/HeadShotCombo.h"

namespace engine {
class Label;
}

// The headshot combo of the battle's top bar: each headshot the player scores shows it again with its pop
// and the combo size ("X2", "X3" ...); it hides once no headshot has come for five seconds. Its count is
// the combo the rest of the game reads: the gold rate of a headshot kill and the player's combo aura. Each
// headshot is reported to the daily tasks, with the combo size.
class StartViewHeadShot2 : public engine::SceneInstance<StartViewHeadShot2>, public engine::Component {
public:
    // Set on the template.
    engine::Ref<engine::Label> TipTxt;
    // Each showing pops in from this scale back to 1.
    float PopScale = 1.6f;
    float PopSeconds = 0.3f;

    void Show();
    void Hide();
    int Count() const { return _combo.Count(); }

    // Registers as the scene's combo display and starts hidden.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    HeadShotCombo _combo;
};
