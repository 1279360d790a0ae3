#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/time/Routine.h"
#include "game/services/SeamNotice.h"

namespace engine {
class Button;
class Label;
class RectTransform;
} // namespace engine

class StartViewHeadShot;
class StartViewHeadShot2;

// The start screen and, during a battle, the top bar. Before a battle: the title, the gold counter, the
// level panel, the best score and the menu buttons (start, equipment, shop, settings, daily gift, daily
// tasks, skin and the smaller ones). The start button shrinks the menus away and turns the gold and level
// panels into the battle's top bar: gold with its count-up and gold prompts, level with its progress bar,
// the boss bar in the level panel's place while a boss fights, and the headshot combo.
class StartView : public engine::SceneInstance<StartView>, public engine::Component {
public:
    // Elements set on the view's template.
    engine::Ref<engine::RectTransform> GoldTrans;
    engine::Ref<engine::Label> GoldTxt;
    engine::Ref<engine::GameObject> GoldAddTrans;
    engine::Ref<engine::GameObject> TopMiddleTrans;
    engine::Ref<engine::GameObject> TitleTrans;
    engine::Ref<engine::GameObject> LevelTrans;
    engine::Ref<engine::Label> CurLevelTxt;
    engine::Ref<engine::Label> NextLevelTxt;
    engine::Ref<engine::RectTransform> LevelProgressTrans;
    engine::Ref<engine::Label> MaxScoreTxt;
    engine::Ref<engine::Label> CurScoreTxt;
    engine::Ref<StartViewHeadShot> HeadShot;
    engine::Ref<StartViewHeadShot2> HeadShot2;
    engine::Ref<engine::GameObject> RightBottomTrans;
    engine::Ref<engine::GameObject> SkinBtnTrans;
    engine::Ref<engine::GameObject> BossHpObj;
    engine::Ref<engine::RectTransform> BossHpImg;
    engine::Ref<engine::Label> BossNameTxt;
    engine::Ref<engine::GameObject> AdsBtnParentObj;
    engine::Ref<engine::GameObject> AdsBtnObj;
    engine::Ref<engine::GameObject> ChildObj1;
    engine::Ref<engine::GameObject> ChildObj2;
    engine::Ref<engine::GameObject> ChildObj3;
    engine::Ref<engine::GameObject> ChildObj4;
    engine::Ref<engine::GameObject> ChildObj5;
    engine::Ref<engine::GameObject> ChildObj6;
    engine::Ref<engine::GameObject> SetBtnobj;
    engine::Ref<engine::GameObject> EquipmentBtnTagLevelUpObj;
    engine::Ref<engine::GameObject> EquipmentBtnTagNewObj;
    engine::Ref<engine::GameObject> DailyGiftObj;
    engine::Ref<engine::GameObject> DailyTaskTrans;
    engine::Ref<engine::GameObject> GDPRTipParentObj;
    engine::Ref<engine::GameObject> GDPRTipObj;
    engine::Ref<engine::GameObject> GDPRBtnObj;
    engine::Ref<engine::GameObject> MoreBtnTrans;
    engine::Ref<engine::Button> StartBtn;
    engine::Ref<engine::Button> EquipBtn;
    engine::Ref<engine::Button> ShopBtn;
    engine::Ref<engine::Button> StarterGiftBtn;

    // A gold prompt comes at once unless the last one came less than this long ago; then it waits.
    static constexpr double GoldPromptGap = 0.1;
    static constexpr double GoldPromptWait = 0.3;
    // The count-up runs at this many times its length per second: half a second.
    static constexpr double GoldCountRate = 2;
    // From the start tap to the battle.
    static constexpr double StartSwitchDelay = 0.6;
    static constexpr double ShrinkSeconds = 0.5;
    // The top bar's size and its distance from the screen's top-left corner in battle, and on the menu.
    static constexpr float BattleScale = 0.72f;
    static constexpr float BattleCornerOffset = 70;
    static constexpr float MenuCornerOffset = 138;
    // The title hops down, then flies up out of the way; coming back it overshoots a little.
    static constexpr float TitleHopDown = 100;
    static constexpr double TitleHopSeconds = 0.2;
    static constexpr float TitleFlyUp = 450;
    static constexpr double TitleFlySeconds = 0.1;
    static constexpr float TitleOvershoot = 30;
    static constexpr double TitleDropSeconds = 0.3;
    static constexpr double TitleSettleSeconds = 0.2;
    static constexpr const char* MaxScorePrefix = "MAX SCORE:";

    void Show();
    void Hide();
    // The scene enter steps: the battle (true) or the start screen (false), after leaving any boss status.
    void InOrLeavingGame(bool isIn);
    // The battle entry (true) or exit animation: menus shrink away or come back, the gold and level panels
    // turn into the top bar or back.
    void EnterOrExitGame(bool isEnter);
    // A gain counts the gold up from oldGold over half a second and raises a gold prompt; spending shows at
    // once.
    void RefreshGold(int oldGold, int addGold);
    // Level numbers from the progress store, the bar back to empty, the combos hidden.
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
    // Every headshot the player's projectiles score.
    void ShowHeadShot();
    // The start screen's groups, hidden while the equipment screen opened from it is up.
    void ShowOrHideChildren(bool isShow);
    // The first two groups, hidden while the equipment screen opened in battle is up.
    void ShowOrHideChildren2(bool isShow);
    void RefreshDailyGiftActive();
    void JudgeGDPRShow();

    // Button handlers.
    void StartGame();
    void OnClickEquip();
    void OnClickShop();
    void OnClickSet();
    void OnClickDailyGift();
    void OnClickDailyTask();
    void ChangeSkin();
    void OnClickAds();
    void OnClickGDPRTip();
    void OnClickMoreBtn();
    void OnClickStarterGift();

    // Whether the menu buttons act: on the start screen, once its layout is read, and not while the start
    // transition runs.
    bool IsMenuReady() const { return _isInStartScreen && _isLayoutRead; }
    // The number the gold counter shows.
    std::int64_t ShownGold() const { return _shownGold; }
    bool IsGoldCounting() const { return _newGold >= 0; }

    // Registers as the scene's start view, listens to the gold, binds the buttons and hides the view until
    // a scene shows it.
    void Awake() override;
    // The first frame shown: reads the layout and fills the labels.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void ReadLayout();
    void SetGoldText(std::int64_t gold);
    void UpdateGoldCount();
    void UpdateEquipmentBadges();
    engine::Routine ShowGoldPrompt(int addGold);
    // The bar's full width, read once before anything shortens it.
    void MeasureBossHp();
    void HideHeadShots();
    void RefreshMaxScore();
    void EnterTopBar();
    void LeaveTopBar();
    void ShrinkMenus();
    void GrowMenus();
    void FlyTitleAway();
    void DropTitleIn();
    // Plays the click cue and tells whether a menu button may act now.
    bool ClickMenu();

    engine::Subscription _goldChanged;
    std::int64_t _oldGold = 0;
    std::int64_t _newGold = -1;
    std::int64_t _shownGold = 0;
    double _goldChangeTime = 0;
    double _goldTime = -1;
    float _progressFullWidth = 0;
    bool _progressMeasured = false;
    float _bossHpFullWidth = 0;
    bool _bossHpMeasured = false;
    float _bossHpFill = 1;
    float _defaultTitlePosY = 0;
    bool _isLayoutRead = false;
    bool _isInStartScreen = false;
};
