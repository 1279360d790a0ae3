#include "game/screens/UiComponentTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ExitGameTipView.h"
#include "game/screens/NoNetworkTipView.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"
#include "game/services/AutoActiveFalse.h"

namespace {

std::string CheckNotNegative(float seconds) {
    return seconds >= 0 ? "" : "expected seconds, 0 or more";
}

} // namespace

void RegisterUiComponentTypes(engine::ComponentRegistry& registry) {
    registry.Add<AutoActiveFalse>("AutoActiveFalse")
        .Field("AutoTime", &AutoActiveFalse::AutoTime, CheckNotNegative);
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
        .Field("TitleTrans", &StartView::TitleTrans)
        .Field("StartBtnShadow", &StartView::StartBtnShadow)
        .Field("GoldTxt", &StartView::GoldTxt)
        .Field("LevelTrans", &StartView::LevelTrans)
        .Field("CurLevelTxt", &StartView::CurLevelTxt)
        .Field("NextLevelTxt", &StartView::NextLevelTxt)
        .Field("LevelProgressTrans", &StartView::LevelProgressTrans)
        .Field("StartBtn", &StartView::StartBtn)
        .Field("GoldTrans", &StartView::GoldTrans)
        .Field("GoldAddTrans", &StartView::GoldAddTrans)
        .Field("BossHpObj", &StartView::BossHpObj)
        .Field("BossHpImg", &StartView::BossHpImg)
        .Field("BossNameTxt", &StartView::BossNameTxt);
}
