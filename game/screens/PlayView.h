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
    static constexpr double SuccessGrowSeconds = 0.5;
    static constexpr double ProgressGrowSeconds = 0.3;
    static constexpr double ProgressCountSeconds = 2;
    // The restart caption while the super boss is in the field (the level is skipped), and otherwise.
    static constexpr const char* SkipCaption = "点击跳过";
    static constexpr const char* RetryCaption = "点击重来";

    // Elements set on the view's template.
    engine::Ref<engine::Image> SuccessImg;
    engine::Ref<engine::GameObject> SuccessBtnObj;
    engine::Ref<engine::GameObject> SuccessEquipTagNewObj;
    engine::Ref<engine::GameObject> SuccessEquipTagLevelUpObj;
    engine::Ref<engine::GameObject> SettlementViewObj;
    engine::Ref<engine::GameObject> ProgressTrans;
    engine::Ref<engine::Label> ProgressTxt;
    engine::Ref<engine::GameObject> ContinueBtnObj;
    engine::Ref<engine::RadialFill> ContinueCircleImg;
    engine::Ref<engine::Label> ContinueCountDownTxt;
    engine::Ref<engine::GameObject> ContinueBtnMaskObj;
    engine::Ref<engine::GameObject> RestartBtnObj;
    engine::Ref<engine::GameObject> RestartBtnObj2;
    engine::Ref<engine::Label> RestartTipTxt;
    engine::Ref<engine::GameObject> PauseViewObj;
    engine::Ref<engine::GameObject> ChildObj1;
    engine::Ref<engine::GameObject> ChildObj2;
    engine::Ref<engine::GameObject> GuideObj;
    engine::Ref<engine::GameObject> GuideObj2;
    // The buttons, bound to their handlers when the view is made.
    engine::Ref<engine::Button> NextBtn;
    engine::Ref<engine::Button> EquipBtn;
    engine::Ref<engine::Button> ResumeBtn;
    engine::Ref<engine::Button> PauseRestartBtn;
    engine::Ref<engine::Button> HomeBtn;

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
