#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/SceneService.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "engine/time/Routine.h"

namespace engine {
class Button;
class Label;
class RectTransform;
} // namespace engine

// The start screen and, during a battle, the top bar: the game's title, the gold counter with its gold
// prompts, the level panel with its progress bar, the boss bar that takes the level panel's place while a
// boss fights, and the start button. The menu buttons, the gold count-up, the battle entry animation and the
// headshot combo come with the rest of the screen.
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
    engine::Ref<engine::RectTransform> GoldTrans;
    engine::Ref<engine::GameObject> GoldAddTrans;
    engine::Ref<engine::GameObject> BossHpObj;
    engine::Ref<engine::RectTransform> BossHpImg;
    engine::Ref<engine::Label> BossNameTxt;

    // A gold prompt comes at once unless the last one came less than this long ago; then it waits.
    static constexpr double GoldPromptGap = 0.1;
    static constexpr double GoldPromptWait = 0.3;

    void Show();
    void Hide();
    // Start screen (false) or battle (true), after leaving any boss status: the title and the start button
    // show only on the start screen.
    void InOrLeavingGame(bool isIn);
    // The gold counter shows the player's gold (the count-up from oldGold comes later); a gain also raises
    // a gold prompt on the counter.
    void RefreshGold(int oldGold, int addGold);
    // Level numbers from the progress store, the bar back to empty.
    void RefreshLevel();
    void RefreshLevelProgress(float progress);
    // The boss bar in the level panel's place, full, with the boss's name.
    void EnterBossStatus(const std::string& nameStr);
    // The bar's fill, clamped to 0 to 1.
    void ChangeBossHp(float progress);
    // The level panel back, the bar hidden.
    void LeaveBossStatus();
    void HideBossHpObj();
    // The boss bar's fill now, 0 to 1.
    float BossHpFill() const { return _bossHpFill; }
    // The start button: the click sound, then the battle.
    void StartGame();

    // Registers as the scene's start view, listens to the gold, binds the start button and hides the view
    // until a scene shows it.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowGoldPrompt(int addGold);
    // The bar's full width, read once before anything shortens it.
    void MeasureBossHp();

    engine::Subscription _goldChanged;
    double _goldTime = -1;
    float _bossHpFullWidth = 0;
    bool _bossHpMeasured = false;
    float _bossHpFill = 1;
    float _progressFullWidth = 0;
    bool _progressMeasured = false;

public:
    // The start screen's menus moving in (false) or out; they come with the rest of the screen.
    void EnterOrExitGame(bool isEnter);
    // The second group of the screen's children, hidden while the equipment screen is open in battle; it
    // comes with the rest of the screen.
    void ShowOrHideChildren2(bool isShow);
    // The screen's menus, hidden while the equipment screen is open from it; they come with the rest of
    // the screen.
    void ShowOrHideChildren(bool isShow);
};
