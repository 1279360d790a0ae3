/*
 * Runs the start screen and the top displays it shares with the battle. Awake subscribes to gold
 * changes, binds the buttons and hides the view; Start measures the layout that the bars and title
 * moves are later worked out from. StartGame plays the way out of the menus and schedules the
 * scene switch, EnterOrExitGame(false) plays the way back, and InOrLeavingGame sets which of the
 * two states the view is in. Update advances the gold count and, outside the battle, the equipment
 * badges.
 */
#include "game/screens/StartView.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BgControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DailyGiftManager.h"
#include "game/data/DailyTaskManager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/ShopDataManager.h"
#include "game/data/StarterGiftManager.h"
#include "game/effects/PromptManager.h"
#include "game/screens/EquipmentView.h"
#include "game/screens/GDPRView.h"
#include "game/screens/PlayView.h"
#include "game/screens/SetView.h"
#include "game/screens/ShopViewNew.h"
#include "game/screens/SkinManager.h"
#include "game/screens/StartViewHeadShot.h"
#include "game/screens/StartViewHeadShot2.h"
#include "game/screens/ViewCalls.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AdsManager.h"
#include "game/services/SceneMgr.h"

namespace {

using ViewCalls::AddListener;
using ViewCalls::ButtonOf;
using ViewCalls::PlayClick;
using ViewCalls::SetActive;

// The equipment screen opened from the start screen.
constexpr int EquipmentStartMode = 0;

engine::GameObject* ObjectOf(const engine::Ref<engine::Button>& button) {
    return button ? &button->GetGameObject() : nullptr;
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

// The first button of the bottom-right group: the one the battle keeps switched off until the group is
// back.
engine::Button* FirstButtonOf(const engine::Ref<engine::GameObject>& group) {
    // An empty group has no front child to ask, so it is ruled out before front() is called below.
    if (!group || group->Children().empty()) {
        return nullptr;
    }
    return group->Children().front()->GetComponentInChildren<engine::Button>(true);
}

engine::Tween ScaleTo(engine::GameObject* object, float scale, double seconds) {
    if (object == nullptr) {
        return {};
    }
    // Stops the object's running tweens, moves included, so that an old scale does not fight the
    // new one. On the same object ScaleTo therefore has to come before MoveLocalTo, or it would
    // stop the move just started.
    engine::Tweens::Kill(object);
    return engine::Tweens::DoScale(object, scale, seconds);
}

engine::Tween MoveLocalTo(engine::GameObject* object, engine::Vec2 position, double seconds) {
    if (object == nullptr) {
        return {};
    }
    // Running tweens are left alone here, which lets a move join a scale on the same object. The
    // depth is read now and kept as the target's z.
    const float z = object->GetTransform().LocalPosition().z;
    return engine::Tweens::DoLocalMove(object, {position.x, position.y, z}, seconds);
}

float LocalX(const engine::GameObject& object) {
    return object.GetTransform().LocalPosition().x;
}

} // namespace

void StartView::Awake() {
    RegisterInstance();
    // The callback holds this view, so OnDestroy has to reset the subscription before the view is
    // gone.
    _goldChanged = DataManager::Instance().GoldChanged.Subscribe(
        [this](int oldGold, int addGold) { RefreshGold(oldGold, addGold); });
    BindButtons();
    SetActive(TopMiddleTrans, false);
    Hide();
}

void StartView::OnDestroy() {
    _goldChanged.Reset();
    UnregisterInstance();
}

void StartView::BindButtons() {
    // The listeners hold a plain pointer to this view, so the buttons must not outlive it.
    AddListener(StartBtn.Get(), [this] { StartGame(); });
    AddListener(EquipBtn.Get(), [this] { OnClickEquip(); });
    AddListener(ShopBtn.Get(), [this] { OnClickShop(); });
    AddListener(ButtonOf(SetBtnobj), [this] { OnClickSet(); });
    AddListener(ButtonOf(DailyGiftObj), [this] { OnClickDailyGift(); });
    AddListener(ButtonOf(DailyTaskTrans), [this] { OnClickDailyTask(); });
    AddListener(ButtonOf(SkinBtnTrans), [this] { ChangeSkin(); });
    AddListener(ButtonOf(AdsBtnObj), [this] { OnClickAds(); });
    AddListener(ButtonOf(GDPRBtnObj), [this] { OnClickGDPRTip(); });
    AddListener(ButtonOf(MoreBtnTrans), [this] { OnClickMoreBtn(); });
    AddListener(StarterGiftBtn.Get(), [this] { OnClickStarterGift(); });
}

void StartView::Show() {
    GetGameObject().SetActive(true);
}

void StartView::Hide() {
    GetGameObject().SetActive(false);
}

// The bar's width and the title's resting height are read before any tween or progress changes them; the
// title's layout is applied first, so the height is the laid-out one even on the first frame.
void StartView::Start() {
    SetGoldText(DataManager::Instance().Gold());
    if (LevelProgressTrans) {
        _progressFullWidth = LevelProgressTrans->Size().x;
        _progressMeasured = true;
    }
    MeasureBossHp();
    // Has to follow the measuring above: it sets the progress to 0, which shrinks the bar, and
    // would do nothing to a bar not yet measured.
    RefreshLevel();
    RefreshMaxScore();
    if (CurScoreTxt) {
        CurScoreTxt->SetText("");
    }
    // These texts only display, so they must not catch taps meant for what lies beneath them.
    for (engine::Label* label :
         {GoldTxt.Get(), CurLevelTxt.Get(), NextLevelTxt.Get(), MaxScoreTxt.Get(), CurScoreTxt.Get()}) {
        if (label != nullptr) {
            label->SetRaycastTarget(false);
        }
    }
    SetActive(AdsBtnObj, !ShopDataManager::Instance().IsRemovedAds());
    RefreshDailyGiftActive();
    JudgeGDPRShow();
    ReadLayout();
}

void StartView::ReadLayout() {
    if (TitleTrans) {
        if (auto* rect = TitleTrans->GetComponent<engine::RectTransform>()) {
            rect->Apply();
        }
        // The resting height from which both title flights are worked out. Read later, during a
        // flight, it would be some height on the way.
        _defaultTitlePosY = TitleTrans->GetTransform().LocalPosition().y;
    }
    _isLayoutRead = true;
}

void StartView::Update() {
    UpdateGoldCount();
    const PlayView* battle = PlayView::Instance();
    // The badges belong to the start screen's equipment button, so they are not worked out while
    // the battle view is active.
    if (battle == nullptr || !battle->GetGameObject().ActiveSelf()) {
        UpdateEquipmentBadges();
    }
}

// The "new" badge takes precedence over the level-up one.
void StartView::UpdateEquipmentBadges() {
    const EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const bool isNew = equipment.IsShowNewTag();
    SetActive(EquipmentBtnTagNewObj, isNew);
    if (!isNew) {
        SetActive(EquipmentBtnTagLevelUpObj, equipment.IsShowCanLevelUpTag());
    }
}

void StartView::InOrLeavingGame(bool isIn) {
    // Runs in both directions, so a battle left in the middle of a boss fight does not leave the
    // boss bar up and the level hidden.
    LeaveBossStatus();
    _isInStartScreen = !isIn;
    SetActive(TitleTrans, !isIn);
    if (StartBtn) {
        StartBtn->GetGameObject().SetActive(!isIn);
    }
    if (isIn) {
        if (CurScoreTxt) {
            CurScoreTxt->SetText("");
        }
        HideHeadShots();
    } else {
        RefreshMaxScore();
        // Brings back what EnterOrExitGame(true) switched off; EnterOrExitGame(false) does not do
        // it.
        SetActive(AdsBtnParentObj, true);
    }
}

// Nothing stores a best score yet, so the line stays hidden until one exists.
void StartView::RefreshMaxScore() {
    if (!MaxScoreTxt) {
        return;
    }
    const int maxScore = DataManager::Instance().MaxScore();
    // Also restores the line after a battle, as EnterOrExitGame(true) blanks its text.
    MaxScoreTxt->SetText(fmt::format("{}{}", MaxScorePrefix, maxScore));
    MaxScoreTxt->GetGameObject().SetActive(maxScore != 0);
}

void StartView::StartGame() {
    if (!ClickMenu()) {
        return;
    }
    // One start per visit of the start screen: the next comes after the battle.
    _isInStartScreen = false;
    EnterOrExitGame(true);
    // Delayed so that the transition just started can be seen before the scene changes.
    Invoke("SwitchToPlayScene", StartSwitchDelay,
           [] { SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY); });
}

// Plays the transition between menus and battle. The branches mirror each other, so a part put
// away in one has to be brought back by the other; the ads group and the best score are the
// exceptions, restored by InOrLeavingGame(false). The start-screen flag is not touched here but by
// StartGame and InOrLeavingGame.
void StartView::EnterOrExitGame(bool isEnter) {
    if (isEnter) {
        EnterTopBar();
        FlyTitleAway();
        ShrinkMenus();
        if (MaxScoreTxt) {
            MaxScoreTxt->SetText("");
        }
        SetActive(AdsBtnParentObj, false);
        AdsManager::Instance().HideCrossPromo();
        SetActive(GDPRTipParentObj, false);
    } else {
        LeaveTopBar();
        DropTitleIn();
        GrowMenus();
        if (CurScoreTxt) {
            CurScoreTxt->SetText("");
        }
        HideHeadShots();
        AdsManager::Instance().ShowCrossBanner();
        SetActive(GDPRTipParentObj, true);
    }
    PlayerMgr::Instance().EnterOrExitGame(isEnter);
}

// W and H are the fitted screen's; the view's origin is its centre.
void StartView::EnterTopBar() {
    const float halfW = AdjustScreenControl::TrueWidth() / 2;
    const float halfH = AdjustScreenControl::TrueHeight() / 2;
    engine::GameObject* gold = GoldTrans ? &GoldTrans->GetGameObject() : nullptr;
    ScaleTo(gold, BattleScale, ShrinkSeconds);
    // The target is the same inset from the left and top edges. On a screen of 1080 by 1920 the
    // halves are 540 and 960, so an inset of 100 would give (-440, 860).
    MoveLocalTo(gold, {BattleCornerOffset - halfW, halfH - BattleCornerOffset}, ShrinkSeconds);
    ScaleTo(LevelTrans.Get(), BattleScale, ShrinkSeconds);
    ScaleTo(SkinBtnTrans.Get(), BattleScale, ShrinkSeconds);
    if (SkinBtnTrans) {
        // Only the height changes: x is read from where the button stands now.
        MoveLocalTo(SkinBtnTrans.Get(), {LocalX(*SkinBtnTrans), halfH - BattleCornerOffset}, ShrinkSeconds);
    }
}

void StartView::LeaveTopBar() {
    const float halfW = AdjustScreenControl::TrueWidth() / 2;
    const float halfH = AdjustScreenControl::TrueHeight() / 2;
    engine::GameObject* gold = GoldTrans ? &GoldTrans->GetGameObject() : nullptr;
    ScaleTo(gold, 1, ShrinkSeconds);
    // The same corner as in EnterTopBar, with the menu's inset in place of the battle's.
    MoveLocalTo(gold, {MenuCornerOffset - halfW, halfH - MenuCornerOffset}, ShrinkSeconds);
    ScaleTo(LevelTrans.Get(), 1, ShrinkSeconds);
    ScaleTo(SkinBtnTrans.Get(), 1, ShrinkSeconds);
    if (SkinBtnTrans) {
        MoveLocalTo(SkinBtnTrans.Get(), {LocalX(*SkinBtnTrans), halfH - MenuCornerOffset}, ShrinkSeconds);
    }
}

// The start button and the first button of the bottom-right group are off at once, so that the start
// transition runs once and nothing in the shrinking menus answers a tap.
void StartView::ShrinkMenus() {
    SetInteractable(StartBtn.Get(), false);
    SetInteractable(FirstButtonOf(RightBottomTrans), false);
    ScaleTo(ObjectOf(StartBtn), 0, ShrinkSeconds);
    ScaleTo(RightBottomTrans.Get(), 0, ShrinkSeconds);
    // A gift button that is not showing is left out here and in GrowMenus alike, so a change to
    // one test belongs in the other too.
    if (DailyGiftObj && DailyGiftObj->ActiveSelf()) {
        ScaleTo(DailyGiftObj.Get(), 0, ShrinkSeconds);
    }
    for (engine::GameObject* menu :
         {DailyTaskTrans.Get(), MoreBtnTrans.Get(), SetBtnobj.Get(), ObjectOf(StarterGiftBtn)}) {
        ScaleTo(menu, 0, ShrinkSeconds);
    }
}

void StartView::GrowMenus() {
    if (StartBtn) {
        // InOrLeavingGame(true) switches the button's object off, so it has to be on again for its
        // growth to be seen.
        StartBtn->GetGameObject().SetActive(true);
        // Taps count again only at full size, undoing ShrinkMenus. The reference is tested because
        // the view may be gone by the time the tween ends.
        ScaleTo(ObjectOf(StartBtn), 1, ShrinkSeconds).OnComplete([self = engine::Ref<StartView>(this)] {
            if (self) {
                SetInteractable(self->StartBtn.Get(), true);
            }
        });
    }
    ScaleTo(RightBottomTrans.Get(), 1, ShrinkSeconds).OnComplete([self = engine::Ref<StartView>(this)] {
        if (self) {
            SetInteractable(FirstButtonOf(self->RightBottomTrans), true);
        }
    });
    if (DailyGiftObj && DailyGiftObj->ActiveSelf()) {
        ScaleTo(DailyGiftObj.Get(), 1, ShrinkSeconds);
    }
    for (engine::GameObject* menu : {MoreBtnTrans.Get(), SetBtnobj.Get(), ObjectOf(StarterGiftBtn)}) {
        ScaleTo(menu, 1, ShrinkSeconds);
    }
    // The menu's background comes back with the last of the menus.
    ScaleTo(DailyTaskTrans.Get(), 1, ShrinkSeconds).OnComplete([] {
        if (BgControl* bg = BgControl::Instance()) {
            bg->ShowMainBg();
        }
        DailyTaskManager& tasks = DailyTaskManager::Instance();
        // An award still waiting opens the task view by itself, once the menus are back.
        if (tasks.IsHasUnclaimedAward()) {
            tasks.ShowView();
        }
    });
}

// Once out of the way the title hides, and the battle's own top group shows. Each step follows the one
// before, so stopping the title's tweens stops the whole flight.
void StartView::FlyTitleAway() {
    if (!TitleTrans) {
        // With no title there is no flight to wait for, so the battle's group shows at once.
        SetActive(TopMiddleTrans, true);
        return;
    }
    engine::GameObject* title = TitleTrans.Get();
    engine::Tweens::Kill(title);
    const float x = LocalX(*title);
    // Both heights count from the resting one, not from where the title is now. Resting at 600,
    // with a hop of 50 and a flight of 400, it goes to 550 and then to 1000, even if it was caught
    // halfway through its drop.
    MoveLocalTo(title, {x, _defaultTitlePosY - TitleHopDown}, TitleHopSeconds)
        .OnComplete([self = engine::Ref<StartView>(this), title, x] {
            MoveLocalTo(title, {x, self->_defaultTitlePosY + TitleFlyUp}, TitleFlySeconds).OnComplete([self] {
                SetActive(self->TitleTrans, false);
                SetActive(self->TopMiddleTrans, true);
            });
        });
}

void StartView::DropTitleIn() {
    SetActive(TopMiddleTrans, false);
    if (!TitleTrans) {
        return;
    }
    engine::GameObject* title = TitleTrans.Get();
    // Stops a flight still under way; its last step would otherwise hide the title again and show
    // the battle's group over the menus.
    engine::Tweens::Kill(title);
    // A finished flight has left the title hidden, so it is shown before it moves.
    title->SetActive(true);
    const float x = LocalX(*title);
    // Falls past the resting height first and then rises back to it: with a rest of 600 and an
    // overshoot of 30 it goes to 570, then 600.
    MoveLocalTo(title, {x, _defaultTitlePosY - TitleOvershoot}, TitleDropSeconds)
        .OnComplete([self = engine::Ref<StartView>(this), title, x] {
            MoveLocalTo(title, {x, self->_defaultTitlePosY}, TitleSettleSeconds);
        });
}

void StartView::SetGoldText(std::int64_t gold) {
    _shownGold = gold;
    if (GoldTxt) {
        GoldTxt->SetText(fmt::format("{}", gold));
    }
}

void StartView::RefreshGold(int oldGold, int addGold) {
    // Spending is not counted down: the current total shows at once, and the -1 ends any count
    // still running.
    if (addGold <= 0) {
        SetGoldText(DataManager::Instance().Gold());
        _newGold = -1;
        return;
    }
    // A gain starts the count afresh from its own old value, even during another count. With 100
    // gold and 50 added, the text goes to 100 and the target is 150.
    _oldGold = oldGold;
    // Widened before the addition, so a sum beyond the int range does not overflow.
    _newGold = static_cast<std::int64_t>(oldGold) + addGold;
    _goldChangeTime = engine::Clock().Time();
    SetGoldText(_oldGold);
    // A hidden counter raises no prompt.
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(ShowGoldPrompt(addGold));
    }
}

// Whole numbers in 64 bits, so the count ends on the new gold exactly, however large.
void StartView::UpdateGoldCount() {
    // A negative target means that no count is running.
    if (_newGold < 0) {
        return;
    }
    // The share of the count done so far, from 0 to 1: the seconds since the gain times
    // GoldCountRate.
    const double factor = engine::Mathf::Clamp01(
        static_cast<float>((engine::Clock().Time() - _goldChangeTime) * GoldCountRate));
    // The part added is cut to a whole number: from 100 to 150, a factor of 0.5 shows 125 and 0.99
    // shows 149. At 1 the target is taken as it is, with no rounding through double.
    const std::int64_t shown =
        factor >= 1 ? _newGold
                    : _oldGold + static_cast<std::int64_t>(static_cast<double>(_newGold - _oldGold) * factor);
    SetGoldText(shown);
    if (shown == _newGold) {
        _newGold = -1;
    }
}

// Prompts that follow each other closely come 0.3 s apart, counted from the last one shown.
engine::Routine StartView::ShowGoldPrompt(int addGold) {
    if (engine::Clock().Time() - _goldTime <= GoldPromptGap) {
        co_await engine::WaitForSeconds{GoldPromptWait};
    }
    if (GoldAddTrans) {
        PromptManager::Instance().CreateAddGold(*GoldAddTrans, addGold);
    }
    // Stamped after any wait, so the next prompt measures its gap from this one's showing and not
    // from its request.
    _goldTime = engine::Clock().Time();
}

void StartView::RefreshLevel() {
    const int level = DataManager::Instance().Level();
    if (CurLevelTxt) {
        CurLevelTxt->SetText(fmt::format("{}", level));
    }
    if (NextLevelTxt) {
        NextLevelTxt->SetText(fmt::format("{}", level + 1));
    }
    // More than a change of numbers: the bar is emptied and the head shots are hidden, so calling
    // this in mid-level would lose the progress shown.
    RefreshLevelProgress(0);
    HideHeadShots();
}

void StartView::RefreshLevelProgress(float progress) {
    if (!LevelProgressTrans || !_progressMeasured) {
        return;
    }
    const engine::Vec2 size = LevelProgressTrans->Size();
    // A progress of 0.25 on a bar measured at 400 gives a width of 100. The value is not clamped
    // here, so callers keep it between 0 and 1.
    LevelProgressTrans->SetSize({_progressFullWidth * progress, size.y});
}

void StartView::MeasureBossHp() {
    // Measured once, before the first resize; a second reading could take a shortened bar for the
    // full one. Start and ChangeBossHp both call this, and whichever comes first does the
    // measuring.
    if (BossHpImg && !_bossHpMeasured) {
        _bossHpFullWidth = BossHpImg->Size().x;
        _bossHpMeasured = true;
    }
}

// Puts the boss bar in place of the level display and the score; LeaveBossStatus undoes it.
void StartView::EnterBossStatus(const std::string& nameStr) {
    SetActive(LevelTrans, false);
    if (CurScoreTxt) {
        CurScoreTxt->GetGameObject().SetActive(false);
    }
    SetActive(BossHpObj, true);
    // Fills the bar again, as it may still have the width the last boss left.
    ChangeBossHp(1);
    if (BossNameTxt) {
        BossNameTxt->SetText(nameStr);
    }
}

void StartView::ChangeBossHp(float progress) {
    // Out-of-range values stop at the ends: 1.2 fills the bar and -0.1 empties it. On a bar 500
    // wide, 0.3 gives 150.
    _bossHpFill = engine::Mathf::Clamp01(progress);
    MeasureBossHp();
    if (BossHpImg && _bossHpMeasured) {
        BossHpImg->SetSize({_bossHpFullWidth * _bossHpFill, BossHpImg->Size().y});
    }
}

// InOrLeavingGame calls this whether or not there was a boss, so it has to do no harm when the bar
// is already hidden.
void StartView::LeaveBossStatus() {
    SetActive(LevelTrans, true);
    if (CurScoreTxt) {
        CurScoreTxt->GetGameObject().SetActive(true);
    }
    HideBossHpObj();
}

void StartView::HideBossHpObj() {
    SetActive(BossHpObj, false);
}

void StartView::ShowHeadShot() {
    if (HeadShot2) {
        HeadShot2->Show();
    }
    if (HeadShot) {
        HeadShot->Show();
    }
}

void StartView::HideHeadShots() {
    if (HeadShot2) {
        HeadShot2->Hide();
    }
    if (HeadShot) {
        HeadShot->Hide();
    }
}

void StartView::ShowOrHideChildren(bool isShow) {
    // ChildObj2 is not in this list; ShowOrHideChildren2 handles it. Showing switches on every
    // group listed, whatever its state was before hiding, so a group that should stay off has to
    // be hidden again afterwards.
    for (const engine::Ref<engine::GameObject>* group :
         {&ChildObj1, &ChildObj3, &ChildObj4, &ChildObj5, &ChildObj6, &AdsBtnParentObj, &TitleTrans,
          &GDPRTipParentObj, &DailyTaskTrans, &MoreBtnTrans}) {
        SetActive(*group, isShow);
    }
}

void StartView::ShowOrHideChildren2(bool isShow) {
    // ChildObj1 is in both lists, so the later of the two calls decides whether it shows.
    SetActive(ChildObj1, isShow);
    SetActive(ChildObj2, isShow);
}

void StartView::RefreshDailyGiftActive() {
    SetActive(DailyGiftObj, DailyGiftManager::Instance().IsShowDailyGift());
}

void StartView::JudgeGDPRShow() {
    SetActive(GDPRTipObj, GDPRView::Instance().IsShowTipView());
}

bool StartView::ClickMenu() {
    // A tap that comes too early gets neither sound nor action: callers go on only when this
    // returns true.
    if (!IsMenuReady()) {
        return false;
    }
    PlayClick();
    return true;
}

void StartView::OnClickEquip() {
    if (!ClickMenu()) {
        return;
    }
    if (EquipmentView* equipment = EquipmentView::Instance()) {
        equipment->Show(EquipmentStartMode);
    }
    // Clears the menus away for the equipment screen; they stay hidden until
    // ShowOrHideChildren(true) is called.
    ShowOrHideChildren(false);
}

void StartView::OnClickShop() {
    if (ClickMenu()) {
        ShopViewNew::Instance().Show();
    }
}

void StartView::OnClickSet() {
    if (ClickMenu()) {
        SetView::Instance().Show();
    }
}

void StartView::OnClickDailyGift() {
    if (ClickMenu()) {
        DailyGiftManager::Instance().ShowView(nullptr);
    }
}

void StartView::OnClickDailyTask() {
    if (ClickMenu()) {
        DailyTaskManager::Instance().ShowView();
    }
}

// The other interface look; no sound, as the look itself answers the tap.
void StartView::ChangeSkin() {
    if (SkinManager* skins = SkinManager::Instance(); skins != nullptr && IsMenuReady()) {
        skins->ChangeSkin();
    }
}

void StartView::OnClickAds() {
    PlayClick();
}

void StartView::OnClickGDPRTip() {
    PlayClick();
}

void StartView::OnClickMoreBtn() {
    PlayClick();
}

void StartView::OnClickStarterGift() {
    // Asks IsMenuReady directly instead of going through ClickMenu, so no click sound is played
    // here.
    if (IsMenuReady()) {
        StarterGiftManager::Instance().ShowView();
    }
}
