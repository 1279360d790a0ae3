#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "game/screens/HeadShotCombo.h"

namespace engine {
class Label;
}

// The second headshot combo display of the top bar: it counts and writes its two labels as the shown one
// does, but stays hidden and reports nothing; its labels are there for a look that shows them.
class StartViewHeadShot : public engine::SceneInstance<StartViewHeadShot>, public engine::Component {
public:
    // Set on the template.
    engine::Ref<engine::Label> TipTxt;
    engine::Ref<engine::Label> TipTxt2;

    void Show();
    void Hide();
    int Count() const { return _combo.Count(); }

    // Registers as the scene's second combo display and starts hidden.
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTexts(const std::string& text);

    HeadShotCombo _combo;
};
