/*
 * Turns button presses during a level into calls on the player manager, the level control, the
 * start view and the advertisements. A win grows a banner, then offers the next level or the
 * equipment screen; a failure opens a panel whose continue offer Update counts down. Restart,
 * continue and next level each create the character before they start the level. The continue
 * video answers later, so its result has to match the failure number and the pending flag before
 * it acts. Pausing stops the global time scale, and DoHidePauseView starts it again.
 */
#include "game/screens/PlayView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RadialFill.h"
#include "game/battle/BgControl.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/PlayerControl.h"
#include "game/screens/EquipmentView.h"
#include "game/screens/StartView.h"
#include "game/screens/ViewCalls.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/StatsManager.h"

namespace {

using ViewCalls::AddListener;
using ViewCalls::ButtonOf;
using ViewCalls::IsActive;
using ViewCalls::PlayClick;
using ViewCalls::SetActive;

// The level whose success panel teaches changing the weapon: the one reached by winning level 2.
constexpr int WeaponGuideLevel = 3;
// The equipment screen's battle mode.
constexpr int EquipmentBattleMode = 1;
// The success banner grows in; the failure panel's readout pops in while its number counts up.
constexpr double SuccessGrowSeconds = 0.5;
constexpr double ProgressGrowSeconds = 0.3;
constexpr double ProgressCountSeconds = 2;
// The restart caption while the super boss is in the field (the level is skipped), and otherwise.
constexpr const char* SkipCaption = "点击跳过";
constexpr const char* RetryCaption = "点击重来";

void HideSceneryCover() {
    if (BgControl* bg = BgControl::Instance()) {
        bg->HideCover();
    }
}

void RefreshStartViewLevel() {
    if (StartView* view = StartView::Instance()) {
        view->RefreshLevel();
    }
}

// A new attempt or the way home ends the top bar's boss display of the level before.
void LeaveStartViewBossStatus() {
    if (StartView* view = StartView::Instance()) {
        view->LeaveBossStatus();
    }
}

GameControl* Game() {
    return GameControl::Instance();
}

} // namespace

void PlayView::Awake() {
    RegisterInstance();
    BindButtons();
    // The instance is registered although the object is switched off, so that PlayScene can find
    // the hidden view and show it.
    GetGameObject().SetActive(false);
}

void PlayView::OnDestroy() {
    UnregisterInstance();
}

void PlayView::BindButtons() {
    AddListener(ButtonOf(ChildObj1), [this] { ShowPauseView(); });
    AddListener(NextBtn.Get(), [this] { OnClickNext(); });
    AddListener(EquipBtn.Get(), [this] { OnClickEquip(); });
    AddListener(ResumeBtn.Get(), [this] { HidePauseView(); });
    AddListener(PauseRestartBtn.Get(), [this] { ResetCurLevel(); });
    AddListener(HomeBtn.Get(), [this] { OnClickReturn(); });
    AddListener(ButtonOf(RestartBtnObj), [this] { ReEnterLevel(false); });
    AddListener(ButtonOf(RestartBtnObj2), [this] { ReEnterLevel(false); });
    AddListener(ButtonOf(ContinueBtnObj), [this] { ReEnterLevel(true); });
}

// Also clears what an earlier level left behind: the success banner, the failure panel and a
// pause, whose time scale of 0 would otherwise carry over.
void PlayView::Show() {
    GetGameObject().SetActive(true);
    HideSuccess();
    SetActive(SettlementViewObj, false);
    DoHidePauseView();
}

void PlayView::Hide() {
    GetGameObject().SetActive(false);
}

bool PlayView::IsFailPanelShown() const {
    // Hide switches off the view's object but not the panel, so the panel's state alone would not
    // tell whether it is up.
    return GetGameObject().ActiveSelf() && IsActive(SettlementViewObj);
}

bool PlayView::IsPauseViewShown() const {
    return GetGameObject().ActiveSelf() && IsActive(PauseViewObj);
}

void PlayView::ShowOrHidePauseBtn(bool isShow) {
    SetActive(ChildObj1, isShow);
}

// The banner grows from nothing; its buttons come once it is full size.
void PlayView::ShowSuccess() {
    SetActive(SuccessBtnObj, false);
    if (SuccessImg) {
        engine::GameObject& banner = SuccessImg->GetGameObject();
        // An earlier growth is stopped before the scale returns to 0, so that two tweens do not
        // drive the banner at once.
        engine::Tweens::Kill(&banner);
        banner.SetActive(true);
        banner.GetTransform().SetLocalScale({0, 0, 1});
        SuccessImg->SetColor({1, 1, 1, 1});
        // The callback holds a Ref and tests it, because the view can be gone before the half
        // second is over.
        engine::Tweens::DoScale(&banner, 1, SuccessGrowSeconds)
            .OnComplete([self = engine::Ref<PlayView>(this)] {
                if (self) {
                    self->OnSuccessGrown();
                }
            });
    } else {
        // With no banner to grow, the buttons come at once; otherwise the player could not go on.
        OnSuccessGrown();
    }
    ShowOrHidePauseBtn(false);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(AudioPlayType::Success);
    }
}

void PlayView::OnSuccessGrown() {
    SetActive(SuccessBtnObj, true);
    JudgeSuccessBtnTag();
    const bool isWeaponGuide = DataManager::Instance().Level() == WeaponGuideLevel;
    // Called with false as well, which clears pointers still showing from an earlier win.
    ShowOrHideGuide(isWeaponGuide);
    if (isWeaponGuide) {
        StatsManager::Instance().LogEventFacebook("tutorial_attempt", {{"content", "HowToChangeWeapon"}});
    }
}

// The "new" badge takes precedence over the level-up one.
void PlayView::JudgeSuccessBtnTag() {
    const EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const bool isNew = equipment.IsShowNewTag();
    SetActive(SuccessEquipTagNewObj, isNew);
    SetActive(SuccessEquipTagLevelUpObj, !isNew && equipment.IsShowCanLevelUpTag());
}

void PlayView::HideSuccess() {
    if (SuccessImg) {
        // A banner hidden while still growing would otherwise finish its tween and bring the
        // buttons back.
        engine::Tweens::Kill(&SuccessImg->GetGameObject());
        SuccessImg->GetGameObject().SetActive(false);
    }
    SetActive(SuccessBtnObj, false);
}

void PlayView::ShowOrHideGuide(bool isShow) {
    SetActive(GuideObj, isShow);
    SetActive(GuideObj2, isShow);
}

void PlayView::ShowFail() {
    // The new number makes any video result still due for an earlier failure out of date.
    ++_failCount;
    _isContinuePending = false;
    SetActive(SettlementViewObj, true);
    ShowProgress();
    SetActive(ContinueBtnObj, true);
    // Both restart buttons start hidden; UpdateContinueOffer brings the first after 2 s and the
    // second when the offer runs out.
    SetActive(RestartBtnObj, false);
    SetActive(RestartBtnObj2, false);
    if (ContinueCircleImg) {
        ContinueCircleImg->SetFillAmount(1);
    }
    _continueRestTime = static_cast<float>(_totalTime);
    if (ContinueCountDownTxt) {
        ContinueCountDownTxt->SetText(fmt::format("{}", _totalTime));
    }
    AdsManager& ads = AdsManager::Instance();
    // The banner gives way to the cross promotion while the panel is up; a restart or a rewarded
    // continue swaps them back.
    ads.HideBanner();
    ads.ShowCrossPromo();
    if (RestartTipTxt) {
        RestartTipTxt->SetText(EnemyManager::Instance().IsInSuperBoss() ? SkipCaption : RetryCaption);
    }
}

// The readout pops in while its number counts up to the share of the level's enemies dealt with.
void PlayView::ShowProgress() {
    // The cast cuts the fraction off, so a progress of 0.996 reads 99%.
    const int percent = static_cast<int>(EnemyManager::Instance().Progress() * 100);
    if (ProgressTrans) {
        engine::Tweens::Kill(ProgressTrans.Get());
        ProgressTrans->GetTransform().SetLocalScale({0, 0, 1});
        engine::Tweens::DoScale(ProgressTrans.Get(), 1, ProgressGrowSeconds);
    }
    SetProgressText(0);
    // The count is keyed to the view and the pop-in to its own object, so this stops only an
    // earlier count, not the growth just begun.
    engine::Tweens::Kill(this);
    engine::Tweens::FromTo<float>(this, 0, static_cast<float>(percent), ProgressCountSeconds,
                                  [this](float value) { SetProgressText(static_cast<int>(value)); });
}

void PlayView::SetProgressText(int percent) {
    if (ProgressTxt) {
        ProgressTxt->SetText(fmt::format("完成度：{}%", percent));
    }
}

void PlayView::Update() {
    if (IsActive(SettlementViewObj)) {
        UpdateContinueOffer();
    }
    if (IsActive(SuccessBtnObj)) {
        // Judged every frame while the buttons are up, so the badges follow changes in the
        // equipment data.
        JudgeSuccessBtnTag();
    }
}

// The offer runs on game time and keeps counting below zero.
void PlayView::UpdateContinueOffer() {
    _continueRestTime -= engine::Clock().DeltaTime();
    // With 6.9 s left, 2.1 s have passed and the button shows. The test stands outside the
    // continue button's check, so the restart button also comes when continue was pressed within
    // the first 2 s.
    if (static_cast<float>(_totalTime) - _continueRestTime > RestartBtnDelay) {
        SetActive(RestartBtnObj, true);
    }
    if (IsActive(ContinueBtnObj)) {
        if (_continueRestTime >= 0) {
            if (ContinueCircleImg) {
                // With 8.2 s left the circle is filled to about 0.91 and the text, rounded up,
                // reads 9; it reaches 0 only when no time is left.
                ContinueCircleImg->SetFillAmount(_continueRestTime / static_cast<float>(_totalTime));
            }
            if (ContinueCountDownTxt) {
                ContinueCountDownTxt->SetText(
                    fmt::format("{}", static_cast<int>(std::ceil(_continueRestTime))));
            }
        } else {
            // Hiding the button also ends this branch, so the swap happens once per offer.
            SetActive(ContinueBtnObj, false);
            SetActive(RestartBtnObj2, true);
        }
    }
    // Checked every frame, since a video can finish loading while the panel is up.
    SetActive(ContinueBtnMaskObj, !AdsManager::Instance().IsLoadRewardedVideoComplete());
}

void PlayView::ReEnterLevel(bool isContinue) {
    if (isContinue) {
        // Hidden while the video runs, so a second press cannot ask for another.
        SetActive(ContinueBtnObj, false);
        // Set before the video is asked for, so that a result delivered during that call is still
        // accepted.
        _isContinuePending = true;
        AdsManager::Instance().ShowRewardedInterstitial(
            [self = engine::Ref<PlayView>(this), failNumber = _failCount](bool isAward) {
                if (!self) {
                    return;
                }
                // If failure 3 asks for a video and the player restarts and fails again, the
                // pending flag may by then belong to failure 4. Only the captured number tells the
                // two results apart.
                if (failNumber != self->_failCount) {
                    engine::Log::Warning("continue video result for an earlier failure ignored");
                    return;
                }
                self->ContinueCallBack(isAward);
            },
            "PlayFailContinue");
        return;
    }
    SetActive(SettlementViewObj, false);
    // A video result that arrives after the restart is then ignored.
    _isContinuePending = false;
    if (EnemyManager::Instance().IsInSuperBoss()) {
        // A lost super boss level is never replayed.
        DataManager::Instance().ChangeLevel();
        RefreshStartViewLevel();
    }
    // Comes after the level change above, so that a skipped super boss level is not the one
    // started.
    RestartLevel();
    AdsManager& ads = AdsManager::Instance();
    ads.ShowInterstitial();
    ads.HideCrossPromo();
    ads.ShowBanner();
    HideSceneryCover();
}

void PlayView::RestartLevel() {
    PlayerMgr::Instance().CreatePlayer(-1);
    if (GameControl* game = Game()) {
        game->StartGame(true, false);
    }
    if (StartView* view = StartView::Instance()) {
        // The progress shown belongs to the attempt just ended.
        view->RefreshLevelProgress(0);
        view->LeaveBossStatus();
    }
}

void PlayView::ContinueCallBack(bool isAward) {
    // The flag stops a repeated result. The panel check is needed besides, because Hide leaves the
    // flag set.
    if (!_isContinuePending || !IsFailPanelShown()) {
        engine::Log::Warning("continue video result ignored: its failure panel is no longer up");
        return;
    }
    _isContinuePending = false;
    if (!isAward) {
        // Without the award the panel stays up and the offer is not renewed; the first restart
        // button is the way on.
        SetActive(ContinueBtnObj, false);
        return;
    }
    SetActive(SettlementViewObj, false);
    PlayerMgr& players = PlayerMgr::Instance();
    players.CreatePlayer(-1);
    // The cover goes on the new character, so this has to follow CreatePlayer.
    if (PlayerControl* player = players.PlayerContrl()) {
        player->CreateProtectiveCover();
    }
    if (GameControl* game = Game()) {
        // The first argument is false only here; the other starts in this class pass true to begin
        // the level anew.
        game->StartGame(false, false);
    }
    StatsManager& stats = StatsManager::Instance();
    stats.LogEvent("AdsShowRewardedContinueTotal");
    // The padded level number gives each level its own event beside the total.
    stats.LogEvent("AdsShowRewardedContinue" +
                   engine::NumberText::PadNumber(DataManager::Instance().Level(), 3));
    AdsManager& ads = AdsManager::Instance();
    ads.HideCrossPromo();
    ads.ShowBanner();
}

// Does not change the level number: it starts whichever level is current by now and refreshes the
// start view to match.
void PlayView::OnClickNext() {
    PlayClick();
    HideSuccess();
    RefreshStartViewLevel();
    engine::Log::Debug("进入下一关");
    PlayerMgr::Instance().CreatePlayer(-1);
    if (GameControl* game = Game()) {
        game->StartGame(true, false);
    }
    LeaveStartViewBossStatus();
    AdsManager::Instance().ShowBanner();
}

void PlayView::ShowPauseView() {
    PlayClick();
    SetActive(PauseViewObj, true);
    // The scale is global and also halts the continue offer, which counts in game time.
    engine::Clock().SetTimeScale(0);
    AdsManager::Instance().HideBanner();
}

void PlayView::HidePauseView() {
    PlayClick();
    DoHidePauseView();
}

// Plays no click of its own: Show has no press behind it, and the handlers that call this play
// theirs.
void PlayView::DoHidePauseView() {
    SetActive(PauseViewObj, false);
    engine::Clock().SetTimeScale(1);
    AdsManager::Instance().ShowBanner();
}

void PlayView::ResetCurLevel() {
    PlayClick();
    // Time has to run again before the new attempt starts.
    DoHidePauseView();
    PlayerMgr::Instance().CreatePlayer(-1);
    if (GameControl* game = Game()) {
        game->StartGame(true, false);
    }
    // Also stops a banner that is still growing, so its buttons do not appear in the new attempt.
    HideSuccess();
    RefreshStartViewLevel();
    LeaveStartViewBossStatus();
    HideSceneryCover();
}

void PlayView::OnClickReturn() {
    ExitGame();
    // ShowSuccess hides the pause button and Show does not bring it back, so without this it could
    // be missing from the next game.
    ShowOrHidePauseBtn(true);
}

void PlayView::ExitGame() {
    PlayClick();
    PlayerMgr::Instance().CreatePlayer(-1);
    if (GameControl* game = Game()) {
        game->ExitGame();
    }
    if (StartView* view = StartView::Instance()) {
        view->EnterOrExitGame(false);
    }
    HideSuccess();
    RefreshStartViewLevel();
    LeaveStartViewBossStatus();
    // Leaving from the pause panel arrives here with the time scale at 0, which would otherwise
    // stay in force on the start screen.
    DoHidePauseView();
    Hide();
    HideSceneryCover();
}

void PlayView::OnClickEquip() {
    PlayClick();
    if (EquipmentView* equipment = EquipmentView::Instance()) {
        equipment->Show(EquipmentBattleMode);
    }
    // These controls and the start view's stay hidden until EquipmentViewHideEnd brings them back.
    SetActive(ChildObj2, false);
    if (StartView* view = StartView::Instance()) {
        view->ShowOrHideChildren2(false);
    }
    PlayerMgr::Instance().ScalePlayer(false);
    // Opening the equipment screen is what the pointers ask for, so they have done their work.
    if (DataManager::Instance().Level() == WeaponGuideLevel) {
        ShowOrHideGuide(false);
    }
}

// Closing comes in two steps: the character's scale is undone as the equipment screen starts to
// leave, and the controls return in EquipmentViewHideEnd once it has gone.
void PlayView::EquipmentViewHideStart() {
    PlayerMgr::Instance().ScalePlayer(true);
}

void PlayView::EquipmentViewHideEnd() {
    SetActive(ChildObj2, true);
    if (StartView* view = StartView::Instance()) {
        view->ShowOrHideChildren2(true);
    }
}
