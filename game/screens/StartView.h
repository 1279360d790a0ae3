#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneService.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
class RectTransform;
} // namespace engine

// The start screen and, during a battle, the top bar: the game's title, the gold counter, the level panel
// with its progress bar, and the start button. This is its first part; the menu buttons, the count-ups and
// prompts, the battle entry animation, the boss bar and the headshot combo come with the rest of the screen.
class StartView : public engine::SceneInstance<StartView>, public engine::Component {
public:
    // Elements set on the view's template.
    engine::Ref<engine::GameObject> TitleTrans;
    engine::Ref<engine::GameObject> StartBtnShadow;
    engine::Ref<engine::Label> GoldTxt;
    engine::Ref<engine::GameObject> LevelTrans;
    engine::Ref<engine::Label> CurLevelTxt;
    engine::Ref<engine::Label> NextLevelTxt;
    engine::Ref<engine::RectTransform> LevelProgressTrans;
    engine::Ref<engine::Button> StartBtn;

    void Show();
    void Hide();
    // Start screen (false) or battle (true): the title and the start button show only on the start screen.
    void InOrLeavingGame(bool isIn);
    // The gold counter shows the player's gold (the count-up from oldGold comes later).
    void RefreshGold(int oldGold, int addGold);
    // Level numbers from the progress store, the bar back to empty.
    void RefreshLevel();
    void RefreshLevelProgress(float progress);
    // The start button: the click sound, then the battle.
    void StartGame();

    // Registers as the scene's start view, listens to the gold, binds the start button and hides the view
    // until a scene shows it.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _goldChanged;
    float _progressFullWidth = 0;
    bool _progressMeasured = false;

public:
    // The start screen's menus moving in (false) or out; they come with the rest of the screen.
    void EnterOrExitGame(bool isEnter);
    // The second group of the screen's children, hidden while the equipment screen is open in battle; it
    // comes with the rest of the screen.
    void ShowOrHideChildren2(bool isShow);
};
