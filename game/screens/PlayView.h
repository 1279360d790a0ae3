#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

namespace engine {
class Button;
class Image;
class Label;
class RadialFill;
} // namespace engine

// The overlay over the battlefield during a level: the pause button and pause panel, the success banner
// with its next-level and equipment buttons, and the failure panel with the completion readout, the
// nine-second offer to continue by watching a rewarded video, and the restart buttons. It turns the
// player's choices into calls on the level flow, the player's character and the advertisements.
class PlayView : public engine::SceneInstance<PlayView>, public engine::Component {
public:
    // The continue offer's length in seconds.
    static constexpr int _totalTime = 9;
    // The first restart button shows once this much of the offer has passed.
    static constexpr float RestartBtnDelay = 2;

    // Elements set on the view's template. The success banner, its buttons (the next-level button with the
    // equipment button) and the equipment button's badges for new equipment and an affordable level-up:
    engine::Ref<engine::Image> SuccessImg;
    engine::Ref<engine::GameObject> SuccessBtnObj, SuccessEquipTagNewObj, SuccessEquipTagLevelUpObj;
    // The failure panel and its completion readout:
    engine::Ref<engine::GameObject> SettlementViewObj, ProgressTrans;
    engine::Ref<engine::Label> ProgressTxt;
    // The continue button and the cover over it while no video is loaded, its radial countdown and the
    // whole seconds left:
    engine::Ref<engine::GameObject> ContinueBtnObj, ContinueBtnMaskObj;
    engine::Ref<engine::RadialFill> ContinueCircleImg;
    engine::Ref<engine::Label> ContinueCountDownTxt;
    // The restart button 2 s into the offer, the one in the continue button's place once it is over, and
    // the first one's caption:
    engine::Ref<engine::GameObject> RestartBtnObj, RestartBtnObj2;
    engine::Ref<engine::Label> RestartTipTxt;
    // The pause panel, the pause button, and the overlay's other controls (hidden while the equipment screen
    // is open):
    engine::Ref<engine::GameObject> PauseViewObj, ChildObj1, ChildObj2;
    // The pointers that ask the player to change the weapon:
    engine::Ref<engine::GameObject> GuideObj, GuideObj2;
    // The buttons, bound to their handlers when the view is made:
    engine::Ref<engine::Button> NextBtn, EquipBtn, ResumeBtn, PauseRestartBtn, HomeBtn;

    void Show();
    void Hide();
    void ShowSuccess();
    void ShowFail();
    void ShowOrHidePauseBtn(bool isShow);
    void EquipmentViewHideStart();
    void EquipmentViewHideEnd();

    // Button handlers.
    void ShowPauseView();
    void HidePauseView();
    void ResetCurLevel();
    void OnClickReturn();
    void OnClickNext();
    void OnClickEquip();
    // True from the continue button, false from the two restart buttons.
    void ReEnterLevel(bool isContinue);
    // The result of the continue offer's video. It acts once, and only while the failure panel that asked
    // for it is up; a late or repeated result is logged and ignored.
    void ContinueCallBack(bool isAward);

    // Seconds left of the continue offer; below zero once it has run out.
    float ContinueRestTime() const { return _continueRestTime; }
    bool IsFailPanelShown() const;
    bool IsPauseViewShown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void DoHidePauseView();
    void ExitGame();
    void HideSuccess();
    void OnSuccessGrown();
    void JudgeSuccessBtnTag();
    void ShowProgress();
    void SetProgressText(int percent);
    void UpdateContinueOffer();
    void ShowOrHideGuide(bool isShow);
    // A fresh character and the level started anew, the start screen's level panel back to its start.
    void RestartLevel();

    float _continueRestTime = 0;
    // Each failure panel gets its own number, so that a video result can tell whether its panel is still
    // the one up.
    int _failCount = 0;
    bool _isContinuePending = false;
};
