#include "game/screens/UiComponentTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BoxRewardAnimator.h"
#include "game/screens/BoxRewardCell.h"
#include "game/screens/BoxRewardControl.h"
#include "game/screens/BoxRewardIcon.h"
#include "game/screens/BoxRewardOpen.h"
#include "game/screens/ExitGameTipView.h"
#include "game/screens/NoNetworkTipView.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"
#include "game/screens/StartViewHeadShot.h"
#include "game/screens/StartViewHeadShot2.h"
#include "game/services/AutoActiveFalse.h"

namespace {

std::string CheckNotNegative(float seconds) {
    return seconds >= 0 ? "" : "expected seconds, 0 or more";
}

std::string CheckBoxRewardAnimation(const std::string& name) {
    return BoxRewardAnimator::Find(name) != nullptr ? "" : "no reward box animation controller named " + name;
}

void RegisterBoxRewardTypes(engine::ComponentRegistry& registry) {
    registry.Add<BoxRewardAnimator>("BoxRewardAnimator")
        .Base<engine::Animator>()
        .Field("Controller", &BoxRewardAnimator::SetControllerName, CheckBoxRewardAnimation);
    registry.Add<BoxRewardOpen>("BoxRewardOpen");
    registry.Add<BoxRewardCell>("BoxRewardCell");
    registry.Add<BoxRewardIcon>("BoxRewardIcon")
        .Field("IconSprite", &BoxRewardIcon::IconSprite)
        .Field("BgSprite", &BoxRewardIcon::BgSprite)
        .Field("LightTrans", &BoxRewardIcon::LightTrans);
    registry.Add<BoxRewardControl>("BoxRewardControl")
        .Field("ContentObj", &BoxRewardControl::ContentObj)
        .Field("CellObj", &BoxRewardControl::CellObj)
        .Field("CellIcon", &BoxRewardControl::CellIcon)
        .Field("CellDownParent", &BoxRewardControl::CellDownParent)
        .Field("Collider2D", &BoxRewardControl::Collider2D)
        .Field("BtnObj", &BoxRewardControl::BtnObj)
        .Field("OneBtnTrans", &BoxRewardControl::OneBtnTrans)
        .Field("DoubleBtnObj", &BoxRewardControl::DoubleBtnObj)
        .Field("DoubleBtnBc2D", &BoxRewardControl::DoubleBtnBc2D)
        .Field("DoubleBtnCoverObj", &BoxRewardControl::DoubleBtnCoverObj)
        .Field("DoubleBtnAnim", &BoxRewardControl::DoubleBtnAnim)
        .Field("TipObj", &BoxRewardControl::TipObj)
        .Field("TipSr1", &BoxRewardControl::TipSr1)
        .Field("TipTxt1", &BoxRewardControl::TipTxt1)
        .Field("TipSr2", &BoxRewardControl::TipSr2)
        .Field("TipTxt2", &BoxRewardControl::TipTxt2)
        .Field("BoxSr1", &BoxRewardControl::BoxSr1)
        .Field("BoxSr2", &BoxRewardControl::BoxSr2)
        .Field("BoxBetterSr1", &BoxRewardControl::BoxBetterSr1)
        .Field("BoxBetterSr2", &BoxRewardControl::BoxBetterSr2)
        .Field("BoxAnim", &BoxRewardControl::BoxAnim)
        .Field("CellAnim", &BoxRewardControl::CellAnim);
}

} // namespace

void RegisterUiComponentTypes(engine::ComponentRegistry& registry) {
    registry.Add<AutoActiveFalse>("AutoActiveFalse")
        .Field("AutoTime", &AutoActiveFalse::AutoTime, CheckNotNegative);
    RegisterBoxRewardTypes(registry);
    registry.Add<ExitGameTipView>("ExitGameTipView");
    registry.Add<NoNetworkTipView>("NoNetworkTipView");
    registry.Add<PlayView>("PlayView")
        .Field("SuccessImg", &PlayView::SuccessImg)
        .Field("SuccessBtnObj", &PlayView::SuccessBtnObj)
        .Field("SuccessEquipTagNewObj", &PlayView::SuccessEquipTagNewObj)
        .Field("SuccessEquipTagLevelUpObj", &PlayView::SuccessEquipTagLevelUpObj)
        .Field("SettlementViewObj", &PlayView::SettlementViewObj)
        .Field("ProgressTrans", &PlayView::ProgressTrans)
        .Field("ProgressTxt", &PlayView::ProgressTxt)
        .Field("ContinueBtnObj", &PlayView::ContinueBtnObj)
        .Field("ContinueCircleImg", &PlayView::ContinueCircleImg)
        .Field("ContinueCountDownTxt", &PlayView::ContinueCountDownTxt)
        .Field("ContinueBtnMaskObj", &PlayView::ContinueBtnMaskObj)
        .Field("RestartBtnObj", &PlayView::RestartBtnObj)
        .Field("RestartBtnObj2", &PlayView::RestartBtnObj2)
        .Field("RestartTipTxt", &PlayView::RestartTipTxt)
        .Field("PauseViewObj", &PlayView::PauseViewObj)
        .Field("ChildObj1", &PlayView::ChildObj1)
        .Field("ChildObj2", &PlayView::ChildObj2)
        .Field("GuideObj", &PlayView::GuideObj)
        .Field("GuideObj2", &PlayView::GuideObj2)
        .Field("NextBtn", &PlayView::NextBtn)
        .Field("EquipBtn", &PlayView::EquipBtn)
        .Field("ResumeBtn", &PlayView::ResumeBtn)
        .Field("PauseRestartBtn", &PlayView::PauseRestartBtn)
        .Field("HomeBtn", &PlayView::HomeBtn);
    registry.Add<StartView>("StartView")
        .Field("GoldTrans", &StartView::GoldTrans)
        .Field("GoldTxt", &StartView::GoldTxt)
        .Field("GoldAddTrans", &StartView::GoldAddTrans)
        .Field("TopMiddleTrans", &StartView::TopMiddleTrans)
        .Field("TitleTrans", &StartView::TitleTrans)
        .Field("LevelTrans", &StartView::LevelTrans)
        .Field("CurLevelTxt", &StartView::CurLevelTxt)
        .Field("NextLevelTxt", &StartView::NextLevelTxt)
        .Field("LevelProgressTrans", &StartView::LevelProgressTrans)
        .Field("MaxScoreTxt", &StartView::MaxScoreTxt)
        .Field("CurScoreTxt", &StartView::CurScoreTxt)
        .Field("HeadShot", &StartView::HeadShot)
        .Field("HeadShot2", &StartView::HeadShot2)
        .Field("RightBottomTrans", &StartView::RightBottomTrans)
        .Field("SkinBtnTrans", &StartView::SkinBtnTrans)
        .Field("BossHpObj", &StartView::BossHpObj)
        .Field("BossHpImg", &StartView::BossHpImg)
        .Field("BossNameTxt", &StartView::BossNameTxt)
        .Field("AdsBtnParentObj", &StartView::AdsBtnParentObj)
        .Field("AdsBtnObj", &StartView::AdsBtnObj)
        .Field("ChildObj1", &StartView::ChildObj1)
        .Field("ChildObj2", &StartView::ChildObj2)
        .Field("ChildObj3", &StartView::ChildObj3)
        .Field("ChildObj4", &StartView::ChildObj4)
        .Field("ChildObj5", &StartView::ChildObj5)
        .Field("ChildObj6", &StartView::ChildObj6)
        .Field("SetBtnobj", &StartView::SetBtnobj)
        .Field("EquipmentBtnTagLevelUpObj", &StartView::EquipmentBtnTagLevelUpObj)
        .Field("EquipmentBtnTagNewObj", &StartView::EquipmentBtnTagNewObj)
        .Field("DailyGiftObj", &StartView::DailyGiftObj)
        .Field("DailyTaskTrans", &StartView::DailyTaskTrans)
        .Field("GDPRTipParentObj", &StartView::GDPRTipParentObj)
        .Field("GDPRTipObj", &StartView::GDPRTipObj)
        .Field("GDPRBtnObj", &StartView::GDPRBtnObj)
        .Field("MoreBtnTrans", &StartView::MoreBtnTrans)
        .Field("StartBtn", &StartView::StartBtn)
        .Field("EquipBtn", &StartView::EquipBtn)
        .Field("ShopBtn", &StartView::ShopBtn)
        .Field("StarterGiftBtn", &StartView::StarterGiftBtn);
    registry.Add<StartViewHeadShot2>("StartViewHeadShot2")
        .Field("TipTxt", &StartViewHeadShot2::TipTxt)
        .Field("PopScale", &StartViewHeadShot2::PopScale)
        .Field("PopSeconds", &StartViewHeadShot2::PopSeconds, CheckNotNegative);
    registry.Add<StartViewHeadShot>("StartViewHeadShot")
        .Field("TipTxt", &StartViewHeadShot::TipTxt)
        .Field("TipTxt2", &StartViewHeadShot::TipTxt2);
}
