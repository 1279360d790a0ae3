/*
 * Runs the equipment panel: its slides, tabs, refreshes and lessons. Show and Hide flip _isShow at
 * once and start a slide whose completion handler does the rest, with _fromView deciding which
 * opener is told. Data events and Show lead to the Refresh methods, which redraw the lists, while
 * Update lets the lists judge which cells are seen. A lesson turns on the mask and the hand and
 * moves one real button under the mask's object. The _lifted fields remember a single button, so
 * PutLiftedBack has to run before another one is lifted.
 */
#include "game/screens/EquipmentView.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/GuideManager.h"
#include "game/data/StarterGiftManager.h"
#include "game/screens/EquipmentCellBase.h"
#include "game/screens/EquipmentUi.h"
#include "game/screens/GiftView.h"
#include "game/screens/HelmetCell.h"
#include "game/screens/HelmetView.h"
#include "game/screens/PlayView.h"
#include "game/screens/ShieldCell.h"
#include "game/screens/ShieldView.h"
#include "game/screens/StartView.h"
#include "game/screens/WeaponCell.h"
#include "game/screens/WeaponView.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AdsManager.h"
#include "game/services/StatsManager.h"

namespace {

// The weapon the level-3 lesson introduces: the other hero's.
int GuideWeaponId() {
    const EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    for (int id = 1; id <= equipment.TotalWeaponCount(); ++id) {
        if (DataManager::IsWeaponGuideEquip(id)) {
            return id;
        }
    }
    // 0 lies outside the ids tried, which run from 1 to TotalWeaponCount, so it tells the caller
    // that no weapon matched.
    return 0;
}

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

void EquipmentView::Awake() {
    RegisterInstance();
    DataManager& data = DataManager::Instance();
    // The handlers capture this, so their subscriptions are kept in members that OnDestroy resets
    // before the view goes.
    _weaponChanged = data.WeaponChanged.Subscribe([this](int, int) { RefreshWeaponView(); });
    _helmetChanged = data.HelmetChanged.Subscribe([this](int) { RefreshHelmetView(); });
    _shieldChanged = data.ShieldChanged.Subscribe([this](int) { RefreshShieldView(); });
    _levelUpTried = EquipmentDataManager::Instance().LevelUpTried.Subscribe([this] { RefreshGold(); });
    // Gold won or spent elsewhere while the screen is open changes what its price buttons allow.
    _goldChanged = data.GoldChanged.Subscribe([this](int, int) {
        // A closed screen can skip this, because Show calls RefreshGold itself and catches up on
        // what changed meanwhile.
        if (_isShow) {
            RefreshGold();
        }
    });
    BindButtons();
    ShowGuide(false);
    // Parks the panel beyond the right edge and inactive, so that the first Show has a place to
    // slide in from.
    if (engine::GameObject* panel = ContentTrans.Get()) {
        panel->GetTransform().SetLocalPosition({PanelX(HiddenOffset), 0, 0});
        panel->SetActive(false);
    }
}

void EquipmentView::OnDestroy() {
    _weaponChanged.Reset();
    _helmetChanged.Reset();
    _shieldChanged.Reset();
    _levelUpTried.Reset();
    _goldChanged.Reset();
    UnregisterInstance();
}

void EquipmentView::BindButtons() {
    for (std::size_t i = 0; i < ToggleBtnArray.size(); ++i) {
        if (ToggleBtnArray[i]) {
            // The button's place in the array is passed on as the tab index, so the array has to
            // follow the order of the Tab enum. The index is captured by value because the loop is
            // long over when a click comes.
            ToggleBtnArray[i]->AddListener([this, i] { OnToggleClick(static_cast<int>(i)); });
        }
    }
    if (auto* close = CloseBtnTrans ? CloseBtnTrans->GetComponent<engine::Button>() : nullptr) {
        close->AddListener([this] {
            if (_closeTap.Take()) {
                Hide();
            }
        });
    }
    if (auto* skin = SkinBtnObj ? SkinBtnObj->GetComponentInChildren<engine::Button>(true) : nullptr) {
        skin->AddListener([this] { OnClickChangeSkin(); });
    }
}

// The first frame: the lists are built once and the weapon tab is chosen, without a sound.
void EquipmentView::Start() {
    Build();
}

// Start and Show both call this, and whichever comes first does the work. The lists are
// initialised before SelectTab, which shows one of them. As later calls return early, a screen
// that is opened again keeps the tab it was left on.
void EquipmentView::Build() {
    if (_isBuilt) {
        return;
    }
    _isBuilt = true;
    if (WeaponTab) {
        WeaponTab->Init();
    }
    if (ShieldTab) {
        ShieldTab->Init();
    }
    if (HelmetTab) {
        HelmetTab->Init();
    }
    if (GiftTab) {
        GiftTab->Init();
    }
    SelectTab(WeaponTabIndex);
}

// Half the width is the right edge when x counts from the middle. With a width of 1920 the shown
// panel stands at 960 - 860 = 100 and the hidden one at 960 + 130 = 1090, past the edge.
float EquipmentView::PanelX(float offset) const {
    return AdjustScreenControl::TrueWidth() / 2 + offset;
}

void EquipmentView::Show(int fromView) {
    // A second call while the screen is open is ignored, so _fromView keeps naming the opener that
    // Hide has to answer to.
    if (_isShow) {
        return;
    }
    Build();
    _fromView = fromView;
    _isShow = true;
    if (CloseBtnTrans) {
        // The close button starts at no size and grows only in OnSlideInDone, when the panel has
        // arrived.
        CloseBtnTrans->GetTransform().SetLocalScale({0, 0, 1});
    }
    if (engine::GameObject* panel = ContentTrans.Get()) {
        panel->SetActive(true);
        // A slide out may still be running if the screen is reopened quickly; left alive, it would
        // pull the panel against the new slide.
        engine::Tweens::Kill(panel);
        // The completion handler holds a Ref and tests it, since the view may be destroyed before
        // the slide ends.
        engine::Tweens::DoLocalMove(panel, {PanelX(ShownOffset), 0, 0}, SlideSeconds)
            .OnComplete([self = engine::Ref<EquipmentView>(this)] {
                if (self) {
                    self->OnSlideInDone();
                }
            });
    }
    RefreshGold();
    // Showing the open list again clears its seen marks, so its cells are judged afresh at each
    // opening.
    if (WeaponTab && WeaponTab->IsShown()) {
        WeaponTab->Show();
    } else if (HelmetTab && HelmetTab->IsShown()) {
        HelmetTab->Show();
    }
    RefreshTags();
    if (fromView == FromStart) {
        AdsManager::Instance().HideCrossBanner();
    }
    EquipmentUi::SetActive(SkinBtnObj, StarterGiftManager::Instance().IsBuy());
}

// Lessons start here and not in Show, because the hand and the lifted button are placed from world
// positions, which would be out of date if read while the panel was still moving. The close button
// swells to 1.2 and then settles at 1.
void EquipmentView::OnSlideInDone() {
    if (engine::GameObject* close = CloseBtnTrans.Get()) {
        engine::Tweens::DoScale(close, CloseGrowScale, CloseGrowSeconds)
            .OnComplete([target = engine::Ref<engine::GameObject>(close)] {
                if (target) {
                    engine::Tweens::DoScale(target.Get(), 1, CloseGrowSeconds);
                }
            });
    }
    const DataManager& data = DataManager::Instance();
    // This lesson needs all three: the screen opened from battle, level 3, and a player who does
    // not already carry a weapon that the lesson accepts.
    if (_fromView == FromBattle && data.Level() == WeaponGuideLevel &&
        !DataManager::IsWeaponGuideEquip(data.WeaponId())) {
        ShowWeaponGuide();
    } else if (_fromView == FromGuide && GuideManager::Instance().IsGuidingEquipHelemtShield()) {
        ShowHelmetGuide();
    }
}

void EquipmentView::Hide() {
    if (!_isShow) {
        return;
    }
    EquipmentUi::PlayClick();
    _isShow = false;
    // The button goes home before the mask is hidden; otherwise it would vanish with the mask and
    // be missing from its cell at the next opening.
    PutLiftedBack();
    ShowGuide(false);
    if (engine::GameObject* panel = ContentTrans.Get()) {
        engine::Tweens::Kill(panel);
        engine::Tweens::DoLocalMove(panel, {PanelX(HiddenOffset), 0, 0}, SlideSeconds)
            .OnComplete([self = engine::Ref<EquipmentView>(this)] {
                if (self) {
                    self->OnSlideOutDone();
                }
            });
    }
    // The guide and the battle screen hear of the closing twice: here as the slide begins and
    // again in OnSlideOutDone when it ends. The start screen is told only at the end.
    if (_fromView == FromGuide) {
        GuideManager::Instance().GuideEndEquipHelemtShield();
    } else if (_fromView == FromBattle) {
        if (PlayView* play = PlayView::Instance()) {
            play->EquipmentViewHideStart();
        }
    }
}

void EquipmentView::OnSlideOutDone() {
    // Show may have reopened the screen during the slide out, and the panel must then stay active.
    if (_isShow) {
        return;
    }
    EquipmentUi::SetActive(ContentTrans, false);
    if (_fromView == FromStart) {
        if (StartView* start = StartView::Instance()) {
            start->ShowOrHideChildren(true);
        }
        AdsManager::Instance().ShowCrossBanner();
    } else if (_fromView == FromBattle) {
        if (PlayView* play = PlayView::Instance()) {
            play->EquipmentViewHideEnd();
        }
    } else {
        // Any opener other than FromStart and FromBattle ends up here, FromGuide among them.
        GuideManager::Instance().GuideEndEquipHelemtShield2();
    }
}

void EquipmentView::OnToggleClick(int index) {
    // The click sound is played here and not in SelectTab, so that Build and the lessons can
    // change tabs silently.
    EquipmentUi::PlayClick();
    SelectTab(index);
}

void EquipmentView::SelectTab(int index) {
    if (index < 0 || index >= TabCount) {
        engine::Log::Warning("no equipment tab {}", index);
        return;
    }
    _selectedTab = index;
    for (int i = 0; i < TabCount; ++i) {
        // The template fills these arrays and may leave them shorter than TabCount, so each is
        // checked against its own size.
        if (i < static_cast<int>(ToggleSelectObjArray.size())) {
            EquipmentUi::SetActive(ToggleSelectObjArray[i], i == index);
        }
        if (i < static_cast<int>(ToggleUnSelectObjArray.size())) {
            EquipmentUi::SetActive(ToggleUnSelectObjArray[i], i != index);
        }
    }
    // In tab order: helmets, weapons, shields.
    EquipmentListView* lists[] = {HelmetTab.Get(), WeaponTab.Get(), ShieldTab.Get()};
    // The gift tab's index, 3, matches no entry here, so choosing it hides all three lists;
    // GiftTab is not an EquipmentListView and is switched separately below.
    for (int i = 0; i < static_cast<int>(std::size(lists)); ++i) {
        if (lists[i] == nullptr) {
            continue;
        }
        if (i == index) {
            lists[i]->Show();
        } else {
            lists[i]->Hide();
        }
    }
    if (GiftTab) {
        if (index == GiftTabIndex) {
            GiftTab->Show();
        } else {
            GiftTab->Hide();
        }
    }
    // Opening the shield tab is a step of the helmet and shield lesson: the lifted tab button
    // returns to its place and the hand moves on to the equip button of the first shield.
    if (index == ShieldTabIndex && GuideManager::Instance().IsGuidingEquipHelemtShield()) {
        PutLiftedBack();
        if (ShieldCell* first = ShieldTab ? ShieldTab->GetShieldCell(0) : nullptr; first && first->EquipBtn) {
            PointGuideAt(*first->EquipBtn);
        }
    }
}

void EquipmentView::RefreshGold() {
    if (GoldTxt) {
        GoldTxt->SetText(fmt::format("{}", DataManager::Instance().Gold()));
    }
    // All three lists are redrawn, not just the chosen one, so a tab opened later does not show
    // prices judged against old gold.
    RefreshWeaponView();
    RefreshHelmetView();
    RefreshShieldView();
}

void EquipmentView::RefreshWeaponView() {
    if (WeaponTab) {
        WeaponTab->RefreshView();
    }
}

void EquipmentView::RefreshHelmetView() {
    if (HelmetTab) {
        HelmetTab->RefreshView();
    }
}

void EquipmentView::RefreshShieldView() {
    if (ShieldTab) {
        ShieldTab->RefreshView();
    }
}

void EquipmentView::RefreshGoldOrCell(EquipmentCellBase& cell) {
    if (EquipmentView* view = Instance()) {
        view->RefreshGold();
    } else {
        cell.RefreshView();
    }
}

void EquipmentView::LogItemEquip(const std::string& itemName) {
    StatsManager::Instance().LogEventFacebook(
        "item_equip", {{"level", std::to_string(DataManager::Instance().Level())}, {"item_name", itemName}});
}

void EquipmentView::Update() {
    if (!_isShow) {
        return;
    }
    if (WeaponTab) {
        WeaponTab->FrameUpdate();
    }
    if (HelmetTab) {
        HelmetTab->FrameUpdate();
    }
    if (GiftTab) {
        GiftTab->FrameUpdate();
    }
    // The badges are read after the lists have judged their cells, so a tag changed by a cell
    // coming into view counts in the same frame.
    RefreshTags();
}

// The "new" badge takes the place of the level-up one.
void EquipmentView::RefreshTags() {
    const EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const bool isNewWeapon = equipment.IsShowNewTagWeapon();
    EquipmentUi::SetActive(WeaponTagNewObj, isNewWeapon);
    EquipmentUi::SetActive(WeaponTagLevelUpObj, !isNewWeapon && equipment.IsShowCanLevelUpTag());
    EquipmentUi::SetActive(HelmetTagNewObj, equipment.IsShowNewTagHelmet());
}

void EquipmentView::OnClickChangeSkin() {
    EquipmentUi::PlayClick();
    PlayerMgr::Instance().ChangeSkin(-1);
}

bool EquipmentView::IsGuideShown() const {
    // One object answers for both, as ShowGuide always switches the mask and the hand together.
    return GuideObj && GuideObj->ActiveSelf();
}

void EquipmentView::ShowGuide(bool isShow) {
    EquipmentUi::SetActive(GuideObj, isShow);
    EquipmentUi::SetActive(GuideObj2, isShow);
}

// The lesson points at the equip button of the other hero's weapon, wherever the sort put its cell.
void EquipmentView::ShowWeaponGuide() {
    SelectTab(WeaponTabIndex);
    if (!WeaponTab) {
        return;
    }
    WeaponTab->SetStartPos();
    // IndexOf gives -1 when the weapon has no cell. That value passes through ScrollToCell and
    // GetWeaponCell before the cell is tested, so both have to accept it.
    const int index = WeaponTab->IndexOf(GuideWeaponId());
    WeaponTab->ScrollToCell(index);
    WeaponCell* cell = WeaponTab->GetWeaponCell(index);
    // Without the weapon there is no button to press, and the mask would hold the screen shut.
    if (cell == nullptr || !cell->EquipBtn || cell->StateNow() != EquipmentCellBase::Owned) {
        engine::Log::Warning("the weapon lesson finds no equip button for weapon {}", GuideWeaponId());
        return;
    }
    PointGuideAt(*cell->EquipBtn);
}

void EquipmentView::ShowHelmetGuide() {
    SelectTab(HelmetTabIndex);
    if (!HelmetTab) {
        return;
    }
    HelmetTab->SetStartPos();
    // After SetStartPos the first cell stands at the top of the window, so no further scrolling is
    // needed to bring its button into view.
    HelmetCell* cell = HelmetTab->GetHelmetCell(0);
    if (cell != nullptr && cell->EquipBtn) {
        PointGuideAt(*cell->EquipBtn);
    }
}

// Order matters: the guide objects are activated, the canvases brought up to date, the button
// lifted, and only then is the hand placed from the button's final rectangle.
void EquipmentView::PointGuideAt(engine::Button& button) {
    ShowGuide(true);
    // The callers may just have switched tabs or scrolled; without this update the world centres
    // read below could still be the old ones.
    engine::Canvas::UpdateAll();
    LiftAboveGuide(button);
    auto* buttonRect = button.GetGameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* hand = RectOf(GuideObj2);
    engine::RectTransform* panel = RectOf(ContentTrans);
    if (buttonRect != nullptr && hand != nullptr && panel != nullptr) {
        // With both anchors in the parent's middle, the anchored position counts from there. A
        // button centred (300, 50) from the panel's centre puts the hand at (300 - 170, 50 + 0) =
        // (130, 50), to its left.
        hand->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        hand->SetAnchoredPosition(buttonRect->WorldCenter() - panel->WorldCenter() + GuideHandOffset);
    }
}

// The button moves under the mask's object, in front of the mask, where it stood on the screen; it no
// longer follows its list's scroll or clip.
void EquipmentView::LiftAboveGuide(engine::Button& button) {
    engine::GameObject& object = button.GetGameObject();
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::RectTransform* mask = RectOf(GuideObj);
    // A button already under the mask is left alone, since saving it again would replace its true
    // parent and layout with the temporary ones, and it could not be put back.
    if (rect == nullptr || mask == nullptr || object.Parent() == GuideObj.Get()) {
        return;
    }
    // Centre and size are taken before SetParent, because the rectangle is worked out from the
    // parent and would change with it.
    const engine::Vec2 center = rect->WorldCenter();
    const engine::Vec2 size = rect->Size();
    _liftedButton = &button;
    _liftedParent = object.Parent();
    _liftedAnchorMin = rect->AnchorMin();
    _liftedAnchorMax = rect->AnchorMax();
    _liftedPivot = rect->Pivot();
    _liftedPosition = rect->AnchoredPosition();
    // The size delta is saved, not the size, because the two differ when the old anchors are
    // stretched. Under the mask the anchors coincide, so there the plain size serves as the delta.
    _liftedSize = rect->SizeDelta();
    object.SetParent(GuideObj.Get(), false);
    // Anchors and pivot all sit in the middle, so the position is the distance between the two
    // centres: a button at (500, 200) under a mask centred at (100, 50) goes to (400, 150).
    rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center - mask->WorldCenter(), size);
    for (engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetClipRect(std::nullopt);
    }
}

// Does nothing when no button is lifted, so callers need not ask first. The button reference is
// cleared before the test, so a button destroyed in the meantime is forgotten as well.
void EquipmentView::PutLiftedBack() {
    engine::Button* button = _liftedButton.Get();
    _liftedButton.Reset();
    if (button == nullptr || !_liftedParent) {
        return;
    }
    engine::GameObject& object = button->GetGameObject();
    // The parent is restored first, as the saved anchors and position only have meaning relative
    // to it.
    object.SetParent(_liftedParent.Get(), false);
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->Place(_liftedAnchorMin, _liftedAnchorMax, _liftedPivot, _liftedPosition, _liftedSize);
    }
    _liftedParent.Reset();
}

void EquipmentView::JudgeHideGuide() {
    // Outside the weapon lesson's setting nothing is touched, so equipping a weapon cannot take
    // down the guide of the helmet and shield lesson.
    if (_fromView != FromBattle || DataManager::Instance().Level() != WeaponGuideLevel) {
        return;
    }
    PutLiftedBack();
    ShowGuide(false);
}

// The lesson runs in steps: equipping a helmet sends the hand to the shield tab's button, opening
// that tab sends it to the first shield through SelectTab, and equipping a shield takes the guide
// down.
void EquipmentView::OnHelmetEquipped(HelmetCell& /*cell*/) {
    if (GuideManager::Instance().IsGuidingEquipHelemtShield()) {
        GuideEquipHelmetShieldHelmetEnd();
    }
}

void EquipmentView::OnShieldEquipped(ShieldCell& /*cell*/) {
    if (GuideManager::Instance().IsGuidingEquipHelemtShield()) {
        GuideEquipHelmetShieldShieldEnd();
    }
}

// The hand moves on to the shield tab's button, lifted above the mask.
void EquipmentView::GuideEquipHelmetShieldHelmetEnd() {
    // The helmet's button has to go back first, because lifting the tab button overwrites the only
    // saved place.
    PutLiftedBack();
    if (ShieldTabIndex < static_cast<int>(ToggleBtnArray.size()) && ToggleBtnArray[ShieldTabIndex]) {
        PointGuideAt(*ToggleBtnArray[ShieldTabIndex]);
    }
}

// Removes the guide but leaves the screen open; GuideManager is told of the end only when the
// player closes it, from Hide and OnSlideOutDone.
void EquipmentView::GuideEquipHelmetShieldShieldEnd() {
    PutLiftedBack();
    ShowGuide(false);
}
