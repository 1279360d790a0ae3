/*
 * Plays the equipment screen as a whole: the scrolling lists, the level-up popup, the weapon
 * lesson, the popup for items received, and the way from a won level through the screen into the
 * next one. Tests prepare the store, then call Boot and mostly Open, and act through button
 * clicks, direct handler calls or pointer events aimed at element paths. Frames matter throughout:
 * a second tap in one frame is ignored, slides and popups need game time before they can be
 * pressed, and the attack number rolls by frame. SeenRange is checked by itself with a table.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/PlayerControl.h"
#include "game/screens/EquipmentFixture.h"
#include "game/screens/EquipmentGetCell.h"
#include "game/screens/EquipmentGetView.h"
#include "game/screens/PlayView.h"
#include "game/screens/ScrollContent.h"
#include "game/screens/UIManager.h"
#include "game/screens/WeaponCell.h"
#include "game/screens/WeaponLevelUpView.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/SceneMgr.h"

namespace {

// Common start of the paths given to Tap; it ends with a slash so that an element's path can
// follow directly.
constexpr const char* Panel = "EquipmentView/ContentTrans/";

class EquipmentViewTest : public EquipmentFixture {
protected:
    // Weapon ids are not list positions, since the list is sorted by rarity; IndexOf translates.
    static WeaponCell& Weapon(int id) { return *Weapons().GetWeaponCell(Weapons().IndexOf(id)); }
    static WeaponLevelUpView& Popup() { return *WeaponLevelUpView::Instance(); }
    static int Gold() { return DataManager::Instance().Gold(); }
    // Returns a reference into the live data, so reading it after a click gives the new level and
    // pieces.
    static const WeaponData& Data(int id) { return *EquipmentDataManager::Instance().GetWeaponData(id); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    // The index is the position in the list, not an id: CellPath("HelmetView", 1, "BuyBtn") gives
    // EquipmentView/ContentTrans/HelmetView/Viewport/Content/Cell1/BuyBtn, which belongs to helmet
    // 2.
    static std::string CellPath(const char* list, int index, const char* element) {
        return fmt::format("{}{}/Viewport/Content/Cell{}/{}", Panel, list, index, element);
    }
};

// The expected range is half-open: first is the first cell seen and last is one past the final
// one, so equal values mean that no cell is seen.
struct SeenCase {
    float scroll;
    float windowHeight;
    int first;
    int last;
};

class SeenRangeTest : public testing::TestWithParam<SeenCase> {};

TEST_P(SeenRangeTest, TheSeenCellsFollowTheScrollAndStayInsideTheList) {
    const auto [first, last] = EquipmentListView::SeenRange(GetParam().scroll, GetParam().windowHeight, 15);
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(last, GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SeenRangeTest,
                         testing::Values(SeenCase{0, 1613, 0, 7}, SeenCase{232, 1613, 1, 8},
                                         SeenCase{300, 1613, 1, 9}, SeenCase{0, 2093, 0, 10},
                                         // Overscroll past either end.
                                         SeenCase{-500, 1613, 0, 5}, SeenCase{-5000, 1613, 0, 0},
                                         SeenCase{3000, 1613, 12, 15}, SeenCase{90000, 1613, 15, 15}));

} // namespace

TEST_F(EquipmentViewTest, ALevelUpAtLevelFourPaysEightHundredShowsTheTopAndRollsTheAttack) {
    // 16 pieces and 800 gold are exactly what level 4 asks for, so both must end at 0 and a limit
    // that is off by one would refuse the level-up.
    StoreWeapons({{1, {1, 0}}, {4, {4, 16}}});
    engine::Prefs::SetInt("Gold", 800);
    Boot();
    Open();
    WeaponCell& cell = Weapon(4);
    cell.LevelUpBtn->Click();
    // Gives the popup time to open before its contents are read.
    RunGameSeconds(0.2);
    WeaponLevelUpView& popup = Popup();
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_TRUE(Shown(popup.PriceObj));
    EXPECT_EQ(popup.PriceTxt->Text(), "800");
    EXPECT_TRUE(popup.LevelUpBtn->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup.AttackTxt->Text(), "攻击力：65<#ff0000>(+5)</color>");
    EXPECT_EQ(popup.EffectTxt->Text(),
              "命中后分裂出新的长矛，触发几率<b>18%</b><b><#ff0000>(+2%)</color></b>");

    // The level is passed in, so this is the damage at level 4 whatever level the weapon has at
    // the time of the call.
    const int before = EquipmentDataManager::Instance().GetOneWeaponDamage(4, 4);
    popup.LevelUpBtn->Click();
    EXPECT_EQ(Data(4).Level, 5);
    EXPECT_EQ(Data(4).Count, 0);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(popup.HintTxt->Text(), "满级");
    EXPECT_FALSE(popup.LevelUpBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shown(popup.PriceObj));
    EXPECT_EQ(CountEvent("stats", "item_upgrade"), 1);
    EXPECT_EQ(CountEvent("stats", "af_spent_credits"), 1);

    // 65 to 70 in twelve steps of 5/12: whole parts, then exactly 70 on the twelfth frame.
    const int after = EquipmentDataManager::Instance().GetOneWeaponDamage(4, 5);
    ASSERT_EQ(before, 65);
    ASSERT_EQ(after, 70);
    std::vector<int> shown;
    // No frame may run between the level-up click and this loop, or the first value of the roll is
    // missed. One value is taken after each frame.
    for (int frame = 0; frame < WeaponCell::RollFrames; ++frame) {
        RunFrames(1);
        shown.push_back(cell.ShownDamage());
    }
    std::vector<int> expected;
    // Cutting off the fractions gives 65, 65, 66, 66, 67, 67, 67, 68, 68, 69, 69 for steps 1 to
    // 11. The last value is added apart as exactly 70, so rounding cannot leave it at 69. The
    // divisor 12.0 has to match RollFrames if that is ever changed.
    for (int step = 1; step < WeaponCell::RollFrames; ++step) {
        expected.push_back(static_cast<int>(before + (after - before) * step / 12.0));
    }
    expected.push_back(after);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(cell.DescTxt->Text(), "攻击力：70");
    EXPECT_FALSE(cell.IsRolling());
    // At the top level the piece count has no target after the slash.
    EXPECT_EQ(cell.PieceTxt->Text(), "0/");
}

TEST_F(EquipmentViewTest, MissingPiecesAreCountedAndNoLevelUpIsOffered) {
    // Level 3 asks for 8 pieces, so 5 leave 3 missing. Gold is plentiful, which makes the pieces
    // the one thing in the way.
    StoreWeapons({{1, {3, 5}}});
    engine::Prefs::SetInt("Gold", 5000);
    Boot();
    Open();
    Popup().Show(1, nullptr, {0, 0, 0});
    EXPECT_EQ(Popup().HintTxt->Text(), "还需要3把\n升级");
    EXPECT_EQ(Popup().PieceTxt->Text(), "5/8");
    EXPECT_FALSE(Popup().LevelUpBtn->GetGameObject().ActiveSelf());
    EXPECT_EQ(Popup().EffectTxt->Text(), "") << "the plain spear has no effect to raise";
    // The button is hidden, so the handler is called directly to show that it refuses by itself
    // and takes no gold.
    Popup().OnClickLevelUp();
    EXPECT_EQ(Data(1).Level, 3);
    EXPECT_EQ(Gold(), 5000);
}

TEST_F(EquipmentViewTest, TwoLevelUpTapsInOneFrameLevelOnceAndTheSpecialWeaponsNever) {
    // The first level-up costs 2 pieces and 50 gold, leaving 4 pieces and 4950 gold. Level 2 asks
    // for 4 pieces, so the second tap could be paid for: just the one-tap-per-frame rule holds it
    // back, and the tap in the next frame does reach level 3.
    StoreWeapons({{1, {1, 6}}, {13, {1, 40}}, {14, {3, 40}}});
    engine::Prefs::SetInt("Gold", 5000);
    Boot();
    Open();
    Popup().Show(1, nullptr, {0, 0, 0});
    Popup().LevelUpBtn->Click();
    Popup().LevelUpBtn->Click();
    EXPECT_EQ(Data(1).Level, 2);
    EXPECT_EQ(Data(1).Count, 4);
    EXPECT_EQ(Gold(), 4950);
    RunFrames(1);
    Popup().OnClickLevelUp();
    EXPECT_EQ(Data(1).Level, 3) << "the next frame's tap is a new one";

    for (int id : {13, 14}) {
        SCOPED_TRACE(id);
        const int level = Data(id).Level;
        Popup().Show(id, nullptr, {0, 0, 0});
        // Starts a new frame before the tap. Otherwise the tap could be dropped for coming too
        // soon, and the unchanged level would prove nothing about weapons 13 and 14.
        RunFrames(1);
        Popup().OnClickLevelUp();
        EXPECT_EQ(Data(id).Level, level);
        EXPECT_EQ(Data(id).Count, 40);
        // These two read as fully levelled at levels 1 and 3, with 40 pieces in hand.
        EXPECT_EQ(Popup().HintTxt->Text(), "满级");
    }
}

TEST_F(EquipmentViewTest, ANewWeaponsMarkShowsOnceWhenItsCellIsScrolledIntoView) {
    StoreWeapons({{1, {1, 0}}, {12, {1, 0}}});
    // One entry per weapon in id order, so weapon 12 is the twelfth, at index 11. 1 marks a new
    // weapon whose cell has not been seen yet, and 2, checked below, one whose cell has.
    engine::Prefs::SetString("NewWeaponTag", "0,0,0,0,0,0,0,0,0,0,0,1,0,0,0");
    Boot();
    Open();
    WeaponCell& cell = Weapon(12);
    const int index = Weapons().IndexOf(12);
    const auto [first, last] =
        EquipmentListView::SeenRange(0, Weapons().WindowHeight(), Weapons().CellCount());
    // Precondition for the rest: last is one past the seen cells, so an index equal to it is
    // already out of view. If the list or the window changes so that weapon 12 is visible at once,
    // the test stops here.
    ASSERT_GE(index, last) << "weapon 12 starts out of view";
    EXPECT_FALSE(Shown(cell.NewTagObj));
    EXPECT_TRUE(Shown(View().WeaponTagNewObj));
    EXPECT_EQ(EquipmentDataManager::Instance().NewWeaponTags()[11], 1);

    // Drag the list up by the cell's distance below the window.
    const engine::Vec2 middle = Weapons()
                                    .ContentTrans->GetGameObject()
                                    .Parent()
                                    ->GetComponent<engine::RectTransform>()
                                    ->WorldCenter();
    // One step more than index - last would make the cell the last one seen; the second extra step
    // is a margin. If index equals last, the drag is two cells long.
    Drag(middle, EquipmentListView::CellStep * static_cast<float>(index - last + 2));
    EXPECT_GT(Weapons().ContentTrans->AnchoredPosition().y, 0);
    // The stored tag becomes 2 as soon as the cell is seen, while the mark itself stays visible
    // until the screen is opened again.
    EXPECT_TRUE(Shown(cell.NewTagObj));
    EXPECT_EQ(EquipmentDataManager::Instance().NewWeaponTags()[11], 2);
    EXPECT_EQ(engine::Prefs::GetString("NewWeaponTag", ""), "0,0,0,0,0,0,0,0,0,0,0,2,0,0,0");
    RunFrames(2);
    EXPECT_FALSE(Shown(View().WeaponTagNewObj));

    // The screen is closed, given time to slide out, and opened again. The cell is then brought
    // back into view, so a missing mark comes from the stored 2 and not from the scroll position.
    View().Hide();
    RunGameSeconds(0.8);
    Open();
    Weapons().ScrollToCell(index);
    RunFrames(2);
    EXPECT_FALSE(Shown(cell.NewTagObj)) << "seen once, the mark is gone";
}

TEST_F(EquipmentViewTest, ScrollingStopsAtBothEndsOfTheList) {
    Boot();
    Open();
    auto* scroll = Weapons().ContentTrans->GetGameObject().Parent()->GetComponent<ScrollContent>();
    ASSERT_NE(scroll, nullptr);
    const engine::Vec2 middle = Weapons()
                                    .ContentTrans->GetGameObject()
                                    .Parent()
                                    ->GetComponent<engine::RectTransform>()
                                    ->WorldCenter();
    // The list already stands at its top, so pulling it down must leave the offset at 0. The drag
    // of 20000 then goes far past the other end and must stop at MaxOffset.
    Drag(middle, -600);
    EXPECT_FLOAT_EQ(Weapons().ContentTrans->AnchoredPosition().y, 0);
    Drag(middle, 20000);
    EXPECT_FLOAT_EQ(Weapons().ContentTrans->AnchoredPosition().y, scroll->MaxOffset());
    // Guards the comparison above: with a MaxOffset of 0 the list could not scroll and both limits
    // would be the same.
    EXPECT_GT(scroll->MaxOffset(), 0);
    EXPECT_EQ(DataManager::Instance().WeaponId(), 1) << "a drag over an equip button presses nothing";
}

TEST_F(EquipmentViewTest, TheWeaponLessonPointsAtTheOtherHerosWeaponScrolledIntoView) {
    StoreWeapons({{1, {1, 0}}, {15, {1, 0}}});
    // The lesson is tested with three conditions met: this level, the screen opened from battle,
    // and weapon 15 owned. The next test drops just the last and expects no lesson.
    engine::Prefs::SetInt("Level", EquipmentView::WeaponGuideLevel);
    Boot();
    Open(EquipmentView::FromBattle);
    ASSERT_TRUE(View().IsGuideShown());
    WeaponCell& cell = Weapon(15);
    ASSERT_NE(View().GuidedButton(), nullptr);
    EXPECT_EQ(View().GuidedButton(), cell.EquipBtn.Get());
    const int index = Weapons().IndexOf(15);
    // Uses the offset the list has now, not 0, because the lesson itself must have scrolled the
    // cell into the window.
    const auto [first, last] = EquipmentListView::SeenRange(Weapons().ContentTrans->AnchoredPosition().y,
                                                            Weapons().WindowHeight(), Weapons().CellCount());
    EXPECT_GE(index, first);
    EXPECT_LT(index, last) << "its cell stands in the window";

    // Tapped where it shows, the button equips the weapon and the lesson ends.
    Tap("GuideObj/EquipBtn");
    EXPECT_EQ(DataManager::Instance().WeaponId(), 15);
    EXPECT_FALSE(View().IsGuideShown());
    EXPECT_EQ(View().GuidedButton(), nullptr);
    EXPECT_EQ(cell.EquipBtn->GetGameObject().Parent(), &cell.GetGameObject())
        << "the button is back in its cell";
}

TEST_F(EquipmentViewTest, WithoutTheOtherHerosWeaponTheLessonDoesNotHoldTheScreen) {
    engine::Prefs::SetInt("Level", EquipmentView::WeaponGuideLevel);
    Boot();
    Open(EquipmentView::FromBattle);
    EXPECT_FALSE(View().IsGuideShown());
    // The close button is pressed through the pointer, so an invisible lesson layer still catching
    // input would make this fail.
    Tap(std::string(Panel) + "Header/CloseBtn");
    RunGameSeconds(0.8);
    EXPECT_FALSE(View().IsShow());
}

TEST_F(EquipmentViewTest, AHelmetChangedInTheFrameOfAModelSwapIsWornByTheNewCharacter) {
    StoreWeapons({{1, {1, 0}}, {15, {1, 0}}});
    engine::Prefs::SetString("HelmetData", "{\"DataList\":[{\"Id\":1,\"Count\":0},{\"Id\":2,\"Count\":0}]}");
    Boot();
    // All three changes are made with no frame between them. The weapon comes first because weapon
    // 15 belongs to the other hero and brings the model swap, so the helmet is changed while that
    // swap is in progress and must reach the new character.
    DataManager::Instance().ChangeWeapon(15);
    DataManager::Instance().ChangeHelmet(2);
    DataManager::Instance().ChangeShield(1);
    RunFrames(2);
    PlayerControl* live = PlayerMgr::Instance().PlayerContrl();
    ASSERT_NE(live, nullptr);
    // The manager and the singleton must both point to the new character; a stale pointer in
    // either would let later changes go to the old one.
    EXPECT_EQ(live, PlayerControl::Instance());
    EXPECT_EQ(live->HelmetId(), 2);
    EXPECT_EQ(engine::Prefs::GetInt("EquipedHelmetId", 0), 2);
}

TEST_F(EquipmentViewTest, ASecondShowOfTheGetPopupRestartsItsHideAndTurnsTheLightOnce) {
    Boot();
    engine::GameObject* object = ResArchiveManager::Instance()->InstantiateTemplate(
        "EquipmentGetView", UIManager::Instance()->ContentParentTrans.Get());
    ASSERT_NE(object, nullptr);
    auto& popup = *object->GetComponent<EquipmentGetView>();
    // The -1 values leave the second cell unused, so it is hidden. The next Show fills it, and the
    // first cell moves left of the centre to make room.
    popup.Show(3, 12, -1, -1);
    EXPECT_FALSE(popup.Cell2->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup.Cell1->BgImg->GetColor(), EquipmentDataManager::Instance().GetWeaponColor(12));
    RunGameSeconds(1.0);
    popup.Show(4, 9, 5, 3);
    EXPECT_TRUE(popup.Cell2->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup.Cell1->BgImg->GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_LT(popup.Cell1->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().x, 0);
    // The popup stays for more than 1 s and is gone by about 1.63 s after its Show. If the first
    // Show's hide were still pending, it would have closed the popup by now, 2 s after that Show.
    RunGameSeconds(1.0);
    EXPECT_TRUE(popup.IsShowing()) << "2 s after the first Show, 1 s after the second";

    engine::GameObject& light = *popup.Cell1->LightTrans;
    const float from = light.GetTransform().LocalEulerZ();
    RunGameSeconds(1.0 / 3);
    // A third of a second at 36 degrees a second is 12 degrees. Had the second Show started
    // another turn on top of the first, it would be about 24, far outside the tolerance of 0.5.
    const float turned = engine::Mathf::DeltaAngle(from, light.GetTransform().LocalEulerZ());
    EXPECT_NEAR(turned, EquipmentGetCell::LightTurnDegrees / EquipmentGetCell::LightTurnSeconds / 3, 0.5f)
        << "one turn at 36 degrees a second, not two stacked";
    RunGameSeconds(0.3);
    EXPECT_FALSE(popup.IsShowing());
}

// The whole road through the pointer: a level won, the success panel's equipment button, a helmet bought
// and worn, the spear levelled up, the screen closed and the next level started, each change in the store.
TEST_F(EquipmentViewTest, ThePlayerBuysAndWearsAHelmetLevelsTheSpearAndStartsTheNextLevel) {
    UseArchersOnly();
    engine::Prefs::SetInt("Gold", 500);
    engine::Prefs::SetInt("EnemyCountDefeat", 20); // helmet 2's condition
    // Two pieces are exactly what the spear needs for level 2, so its stored count ends at 0.
    StoreWeapons({{1, {1, 2}}});
    engine::Prefs::SetInt("Level", 1);
    Boot();
    SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
    RunFrames(2);
    // Clears the level by removing one enemy a frame. The count is checked first because between
    // waves there may be none, and the cap of 3000 frames ends the loop if the level never
    // finishes.
    for (int frame = 0; frame < 3000 && GameControl::Instance()->IsStart(); ++frame) {
        if (Living() > 0) {
            Kill(LivingRoles()[0]);
        }
        RunFrames(1);
    }
    RunGameSeconds(1);
    ASSERT_TRUE(PlayView::Instance()->SuccessBtnObj->ActiveSelf());
    // Read after the win, so gold earned in the level is included and the final check can subtract
    // just the two purchases.
    const int gold = Gold();

    Tap("PlayView/Controls/SuccessBtn/EquipBtn");
    // Lets the screen slide in; Tap looks up where an element is at that moment, so a press during
    // the slide could miss.
    RunGameSeconds(0.8);
    ASSERT_TRUE(View().IsShow());
    Tap(std::string(Panel) + "Header/Tab0");
    // Each Tap takes two frames, press and release, so buying and then wearing the helmet do not
    // fall into one frame. Cell1 is helmet 2, which costs 300.
    Tap(CellPath("HelmetView", 1, "BuyBtn"));
    Tap(CellPath("HelmetView", 1, "EquipBtn"));
    Tap(std::string(Panel) + "Header/Tab1");
    // Position 0 of the list sorted by rarity, where the test expects weapon 1, the spear.
    Tap(CellPath("WeaponView", 0, "LevelUpGroup/LevelUpBtn"));
    RunGameSeconds(0.2);
    Tap("WeaponLevelUpView/Panel/LevelUpBtn");
    Tap("WeaponLevelUpView/Panel/CloseBtn");
    RunGameSeconds(0.2);
    Tap(std::string(Panel) + "Header/CloseBtn");
    RunGameSeconds(0.8);
    EXPECT_FALSE(View().IsShow());
    Tap("PlayView/Controls/SuccessBtn/NextBtn");
    RunFrames(2);

    EXPECT_TRUE(GameControl::Instance()->IsStart());
    // 300 for helmet 2 and 50 for the spear's step from level 1 to 2.
    EXPECT_EQ(engine::Prefs::GetInt("Gold", 0), gold - 300 - 50);
    EXPECT_EQ(engine::Prefs::GetInt("EquipedHelmetId", 0), 2);
    // Searches the stored text for the entry as written, so it depends on the order of the keys
    // and on there being no spaces.
    EXPECT_NE(engine::Prefs::GetString("HelmetData", "").find("{\"Id\":2,\"Count\":0}"), std::string::npos);
    EXPECT_NE(engine::Prefs::GetString("WeaponData", "").find("{\"Id\":1,\"Level\":2,\"Count\":0}"),
              std::string::npos);
    // The next level has started by now, so this checks that its character wears the helmet,
    // beyond the id being stored.
    ASSERT_NE(PlayerMgr::Instance().PlayerContrl(), nullptr);
    EXPECT_EQ(PlayerMgr::Instance().PlayerContrl()->HelmetId(), 2);
}
