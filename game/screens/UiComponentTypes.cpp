/*
 * Fills the component registry with the UI component types and the fields that can be set on them
 * by name. RegisterUiComponentTypes is the only function here visible outside; it hands the same
 * registry to a helper for each of the reward box, equipment and skin groups and adds the
 * remaining types itself. Each Add ties a type to a name and gives a builder, and each Field on
 * that builder ties a field name to a member or a setter, in some cases with a check of the value.
 * Field lists shared by several types sit in two templates that take the builder.
 */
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
#include "game/screens/EquipmentCellBase.h"
#include "game/screens/EquipmentGetCell.h"
#include "game/screens/EquipmentGetView.h"
#include "game/screens/EquipmentView.h"
#include "game/screens/ExitGameTipView.h"
#include "game/screens/GiftView.h"
#include "game/screens/HelmetCell.h"
#include "game/screens/HelmetView.h"
#include "game/screens/NoNetworkTipView.h"
#include "game/screens/PlayView.h"
#include "game/screens/ScrollContent.h"
#include "game/screens/ShieldCell.h"
#include "game/screens/ShieldView.h"
#include "game/screens/SkinButton.h"
#include "game/screens/SkinImage.h"
#include "game/screens/SkinManager.h"
#include "game/screens/SkinSprite.h"
#include "game/screens/SkinText.h"
#include "game/screens/SkinTextColorPos.h"
#include "game/screens/StartView.h"
#include "game/screens/StartViewHeadShot.h"
#include "game/screens/StartViewHeadShot2.h"
#include "game/screens/TextLabelPropertyChange.h"
#include "game/screens/WeaponCell.h"
#include "game/screens/WeaponLevelUpView.h"
#include "game/screens/WeaponView.h"
#include "game/services/AutoActiveFalse.h"

namespace {

std::string CheckNotNegative(float seconds) {
    return seconds >= 0 ? "" : "expected seconds, 0 or more";
}

// The name is looked up among the controllers BoxRewardAnimator knows, and the message repeats the
// name that was not found, so the bad entry can be traced.
std::string CheckBoxRewardAnimation(const std::string& name) {
    return BoxRewardAnimator::Find(name) != nullptr ? "" : "no reward box animation controller named " + name;
}

// The Field calls chain on one builder, so a new field goes before the semicolon that ends its
// type. The compiler checks the member pointer but not the text beside it: a misspelt string still
// builds and just ties the member to another name.
void RegisterBoxRewardTypes(engine::ComponentRegistry& registry) {
    // Base names engine::Animator as the type this one extends. Controller is tied to
    // SetControllerName, so the value is a controller's name and not a reference to an object, and
    // CheckBoxRewardAnimation judges that same name.
    registry.Add<BoxRewardAnimator>("BoxRewardAnimator")
        .Base<engine::Animator>()
        .Field("Controller", &BoxRewardAnimator::SetControllerName, CheckBoxRewardAnimation);
    // An Add without Field calls makes the type known by its name alone; no value can be set on it
    // by name through this entry.
    registry.Add<BoxRewardOpen>("BoxRewardOpen");
    registry.Add<BoxRewardCell>("BoxRewardCell");
    registry.Add<BoxRewardIcon>("BoxRewardIcon")
        .Field("IconSprite", &BoxRewardIcon::IconSprite)
        .Field("BgSprite", &BoxRewardIcon::BgSprite)
        .Field("LightTrans", &BoxRewardIcon::LightTrans);
    // Members that differ only by a closing number, such as TipSr1 and TipSr2, are separate
    // fields. If a string were paired with its neighbour's pointer, both would still compile when
    // the types match, and the two elements would be swapped.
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

// The elements every equipment cell has.
template <typename T> void AddCellFields(engine::ComponentTypeBuilder<T>& builder) {
    // The word template is needed because the builder's type depends on T; without it the compiler
    // would read the < after Base as a comparison. The member pointers go through T, so they work
    // for members T declares itself and for inherited ones, and a cell type lacking one of them
    // fails to compile here.
    builder.template Base<EquipmentCellBase>()
        .Field("BgImg", &T::BgImg)
        .Field("IconBgImg", &T::IconBgImg)
        .Field("IconImg", &T::IconImg)
        .Field("FrameObj1", &T::FrameObj1)
        .Field("FrameObj2", &T::FrameObj2)
        .Field("FrameObj3", &T::FrameObj3)
        .Field("NameTxt", &T::NameTxt)
        .Field("DescTxt", &T::DescTxt)
        .Field("EffectTxt", &T::EffectTxt)
        .Field("LockBtnObj", &T::LockBtnObj)
        .Field("BuyBtn", &T::BuyBtn)
        .Field("BuyPriceTxt", &T::BuyPriceTxt)
        .Field("BuyCoinObj", &T::BuyCoinObj)
        .Field("BuyCoinGreyObj", &T::BuyCoinGreyObj)
        .Field("EquipBtn", &T::EquipBtn)
        .Field("EquipNoBtn", &T::EquipNoBtn)
        .Field("EquipedObj", &T::EquipedObj)
        .Field("NewTagObj", &T::NewTagObj);
}

// For the tabs that list cells: T must have both CellTemplate and ContentTrans. Unlike
// AddCellFields this declares no base type.
template <typename T> void AddListFields(engine::ComponentTypeBuilder<T>& builder) {
    builder.Field("CellTemplate", &T::CellTemplate).Field("ContentTrans", &T::ContentTrans);
}

void RegisterEquipmentTypes(engine::ComponentRegistry& registry) {
    // The builder is held in a named variable because AddCellFields takes it by non-const
    // reference, which a temporary cannot bind to. T is deduced from it, so this call works on
    // HelmetCell and the next ones on ShieldCell and WeaponCell.
    auto helmetCell = registry.Add<HelmetCell>("HelmetCell");
    AddCellFields(helmetCell);
    auto shieldCell = registry.Add<ShieldCell>("ShieldCell");
    AddCellFields(shieldCell);
    auto weaponCell = registry.Add<WeaponCell>("WeaponCell");
    AddCellFields(weaponCell);
    // Goes on with the builder that already carries the shared cell fields, adding the level and
    // piece elements that helmet and shield cells do not register.
    weaponCell.Field("LevelGroupObj", &WeaponCell::LevelGroupObj)
        .Field("LevelTxt", &WeaponCell::LevelTxt)
        .Field("LevelMarkArray", &WeaponCell::LevelMarkArray)
        .Field("PieceTxt", &WeaponCell::PieceTxt)
        .Field("LevelUpGroupObj", &WeaponCell::LevelUpGroupObj)
        .Field("LevelUpBtn", &WeaponCell::LevelUpBtn)
        .Field("LevelUpEffectObj", &WeaponCell::LevelUpEffectObj)
        .Field("LevelUpTagObj", &WeaponCell::LevelUpTagObj);
    auto helmets = registry.Add<HelmetView>("HelmetView");
    AddListFields(helmets);
    auto shields = registry.Add<ShieldView>("ShieldView");
    AddListFields(shields);
    // The shield tab alone among the three lists registers this extra object on top of the shared
    // pair.
    shields.Field("RandomCellObj", &ShieldView::RandomCellObj);
    auto weapons = registry.Add<WeaponView>("WeaponView");
    AddListFields(weapons);
    registry.Add<GiftView>("GiftView");
    registry.Add<ScrollContent>("ScrollContent").Field("Content", &ScrollContent::Content);
    // ContentTrans is also a field name on the list tabs. Field names belong to the type whose
    // builder they were added to, so the same string on two types does not clash; within one type
    // each string has to be different.
    registry.Add<EquipmentView>("EquipmentView")
        .Field("ContentTrans", &EquipmentView::ContentTrans)
        .Field("HelmetTab", &EquipmentView::HelmetTab)
        .Field("WeaponTab", &EquipmentView::WeaponTab)
        .Field("ShieldTab", &EquipmentView::ShieldTab)
        .Field("GiftTab", &EquipmentView::GiftTab)
        .Field("GoldTxt", &EquipmentView::GoldTxt)
        .Field("ToggleSelectObjArray", &EquipmentView::ToggleSelectObjArray)
        .Field("ToggleUnSelectObjArray", &EquipmentView::ToggleUnSelectObjArray)
        .Field("ToggleBtnArray", &EquipmentView::ToggleBtnArray)
        .Field("WeaponTagLevelUpObj", &EquipmentView::WeaponTagLevelUpObj)
        .Field("WeaponTagNewObj", &EquipmentView::WeaponTagNewObj)
        .Field("HelmetTagNewObj", &EquipmentView::HelmetTagNewObj)
        .Field("CloseBtnTrans", &EquipmentView::CloseBtnTrans)
        .Field("GuideObj", &EquipmentView::GuideObj)
        .Field("GuideObj2", &EquipmentView::GuideObj2)
        .Field("SkinBtnObj", &EquipmentView::SkinBtnObj);
    // Several names match those of the equipment cells, but this view is not registered with
    // EquipmentCellBase as its base and has no use for the whole cell list, so its fields are
    // written out here. A change in AddCellFields does not reach it.
    registry.Add<WeaponLevelUpView>("WeaponLevelUpView")
        .Field("PanelTrans", &WeaponLevelUpView::PanelTrans)
        .Field("IconImg", &WeaponLevelUpView::IconImg)
        .Field("IconBgImg", &WeaponLevelUpView::IconBgImg)
        .Field("NameTxt", &WeaponLevelUpView::NameTxt)
        .Field("LevelTxt", &WeaponLevelUpView::LevelTxt)
        .Field("AttackTxt", &WeaponLevelUpView::AttackTxt)
        .Field("EffectTxt", &WeaponLevelUpView::EffectTxt)
        .Field("PieceTxt", &WeaponLevelUpView::PieceTxt)
        .Field("PieceBarTrans", &WeaponLevelUpView::PieceBarTrans)
        .Field("PriceObj", &WeaponLevelUpView::PriceObj)
        .Field("PriceTxt", &WeaponLevelUpView::PriceTxt)
        .Field("HintTxt", &WeaponLevelUpView::HintTxt)
        .Field("LevelUpBtn", &WeaponLevelUpView::LevelUpBtn)
        .Field("CloseBtn", &WeaponLevelUpView::CloseBtn);
    registry.Add<EquipmentGetCell>("EquipmentGetCell")
        .Field("IconImg", &EquipmentGetCell::IconImg)
        .Field("BgImg", &EquipmentGetCell::BgImg)
        .Field("LightTrans", &EquipmentGetCell::LightTrans);
    registry.Add<EquipmentGetView>("EquipmentGetView")
        .Field("PanelTrans", &EquipmentGetView::PanelTrans)
        .Field("Cell1", &EquipmentGetView::Cell1)
        .Field("Cell2", &EquipmentGetView::Cell2);
}

// Apart from the label setting at the end, the types here carry their values in numbered sets, 1
// and 2. A new value for one set needs its partner in the other, as Sprite1 has Sprite2.
void RegisterSkinTypes(engine::ComponentRegistry& registry) {
    registry.Add<SkinManager>("SkinManager")
        .Field("UIParentTrans", &SkinManager::UIParentTrans)
        .Field("GameParentTrans", &SkinManager::GameParentTrans)
        .Field("BgObj1", &SkinManager::BgObj1)
        .Field("BgObj2", &SkinManager::BgObj2);
    // The colours go through small setters that take an engine::Color and assign it. The value
    // read is then a plain colour, and the member only has to accept one by assignment, whatever
    // its own declared type.
    registry.Add<SkinImage>("SkinImage")
        .Field("Sprite1", &SkinImage::Sprite1)
        .Field("Sprite2", &SkinImage::Sprite2)
        .Field("Color1", [](SkinImage& s, engine::Color c) { s.Color1 = c; })
        .Field("Color2", [](SkinImage& s, engine::Color c) { s.Color2 = c; });
    // Each set has two sprites here, so set 1 is Sprite1 with SpriteNo1 and Color1, and set 2 is
    // Sprite2 with SpriteNo2 and Color2.
    registry.Add<SkinButton>("SkinButton")
        .Field("Sprite1", &SkinButton::Sprite1)
        .Field("SpriteNo1", &SkinButton::SpriteNo1)
        .Field("Sprite2", &SkinButton::Sprite2)
        .Field("SpriteNo2", &SkinButton::SpriteNo2)
        .Field("Color1", [](SkinButton& s, engine::Color c) { s.Color1 = c; })
        .Field("Color2", [](SkinButton& s, engine::Color c) { s.Color2 = c; });
    registry.Add<SkinSprite>("SkinSprite")
        .Field("Sprite1", &SkinSprite::Sprite1)
        .Field("Sprite2", &SkinSprite::Sprite2);
    // The font colours are tied straight to their members, unlike the colours of SkinImage and
    // SkinButton, which go through setters.
    registry.Add<SkinText>("SkinText")
        .Field("FontAsset1", &SkinText::FontAsset1)
        .Field("FontMaterial1", &SkinText::FontMaterial1)
        .Field("FontColor1", &SkinText::FontColor1)
        .Field("FontAsset2", &SkinText::FontAsset2)
        .Field("FontMaterial2", &SkinText::FontMaterial2)
        .Field("FontColor2", &SkinText::FontColor2);
    registry.Add<SkinTextColorPos>("SkinTextColorPos")
        .Field("Pos1", &SkinTextColorPos::Pos1)
        .Field("FontColor1", &SkinTextColorPos::FontColor1)
        .Field("Pos2", &SkinTextColorPos::Pos2)
        .Field("FontColor2", &SkinTextColorPos::FontColor2);
    // The component passes this value to the label in Start and does not look at it again, so it
    // has to be set before then. Left out, it stays false and the label takes no touches.
    registry.Add<TextLabelPropertyChange>("TextLabelPropertyChange")
        .Field("RaycastTarget", &TextLabelPropertyChange::RaycastTarget);
}

} // namespace

// Fills the caller's registry in place and returns nothing. A component type added to one of the
// groups belongs in that group's helper; the others are added directly below.
void RegisterUiComponentTypes(engine::ComponentRegistry& registry) {
    // AutoTime goes through CheckNotNegative, so 0 is accepted and a negative time is answered
    // with the message.
    registry.Add<AutoActiveFalse>("AutoActiveFalse")
        .Field("AutoTime", &AutoActiveFalse::AutoTime, CheckNotNegative);
    RegisterBoxRewardTypes(registry);
    RegisterEquipmentTypes(registry);
    RegisterSkinTypes(registry);
    // UIManager makes this view and the next from templates with the same names and then fetches
    // the component by its C++ type. There the string picks a template, here it names a component
    // type, so changing one does not change the other.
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
    // HeadShot and HeadShot2 point to component types that are added further down, so their names
    // are known to the registry only once this function has finished. SetBtnobj has a small o in
    // the member and in the string alike; the string has to stay as the templates write it.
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
    // Fields that are not set keep the defaults of 1.6 and 0.3, a pop from 1.6 times the size back
    // to 1 in 0.3 seconds. Only the time is checked: 0 passes and -0.3 is refused, while PopScale
    // takes any number.
    registry.Add<StartViewHeadShot2>("StartViewHeadShot2")
        .Field("TipTxt", &StartViewHeadShot2::TipTxt)
        .Field("PopScale", &StartViewHeadShot2::PopScale)
        .Field("PopSeconds", &StartViewHeadShot2::PopSeconds, CheckNotNegative);
    // Both labels get the same combo text, and either may be left unset, since the component tests
    // each one before using it.
    registry.Add<StartViewHeadShot>("StartViewHeadShot")
        .Field("TipTxt", &StartViewHeadShot::TipTxt)
        .Field("TipTxt2", &StartViewHeadShot::TipTxt2);
}
