/*
 * Drives the helmet, shield and weapon cells of the equipment screen in the running game and
 * checks what they show and what they change. A test first writes its counters, gold and owned
 * items to Prefs, then calls Boot and Open, because the game starts from the store as it stands at
 * that moment. It then clicks a button or calls the click handler directly, and compares the
 * cell's state, texts and colours with the gold, the catalogue and the recorded events. The table
 * of background colours is checked separately, with no game started.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/screens/EquipmentFixture.h"
#include "game/screens/HelmetCell.h"
#include "game/screens/ShieldCell.h"
#include "game/screens/WeaponCell.h"

namespace {

using State = EquipmentCellBase::State;

class EquipmentCellTest : public EquipmentFixture {
protected:
    // Helmet and shield cells stand in id order, so the index is the id less one: helmet 5 is cell
    // 4. Weapon cells are sorted by rarity, so their position has to be looked up with IndexOf.
    static HelmetCell& Helmet(int id) { return *Helmets().GetHelmetCell(id - 1); }
    static ShieldCell& Shield(int id) { return *Shields().GetShieldCell(id - 1); }
    static WeaponCell& Weapon(int id) { return *Weapons().GetWeaponCell(Weapons().IndexOf(id)); }
    // An unset reference counts as not shown. EXPECT_FALSE(Shown(...)) therefore passes for a
    // missing object as well as for a hidden one; a matching EXPECT_TRUE elsewhere is what proves
    // that the reference is set.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    template <typename T> static bool Shown(const engine::Ref<T>& element) {
        return element && element->GetGameObject().ActiveSelf();
    }
    static int Gold() { return DataManager::Instance().Gold(); }
    static EquipmentDataManager& Catalogue() { return EquipmentDataManager::Instance(); }
};

struct StateCase {
    int state;
    engine::Color color;
};

class EquipmentCellColourTest : public testing::TestWithParam<StateCase> {};

TEST_P(EquipmentCellColourTest, EachStateHasItsBackground) {
    EXPECT_EQ(EquipmentCellBase::StateColor(GetParam().state), GetParam().color);
}

// Locked and ForSale share one grey, so the background cannot tell them apart. The cell tests look
// at the lock and the buy button for that.
INSTANTIATE_TEST_SUITE_P(
    States, EquipmentCellColourTest,
    testing::Values(StateCase{State::Locked, engine::Color::FromRgba(105, 105, 105, 255)},
                    StateCase{State::Owned, engine::Color::FromRgba(78, 108, 159, 255)},
                    StateCase{State::Equipped, engine::Color::FromRgba(21, 192, 77, 255)},
                    StateCase{State::ForSale, engine::Color::FromRgba(105, 105, 105, 255)}));

} // namespace

// Helmet 5 unlocks at 80 defeats.
TEST_F(EquipmentCellTest, AHelmetTurnsFromLockedToForSaleWhenItsCounterIsReached) {
    // One defeat short of the condition, so the single AddEnemyCountDefeat below takes the counter
    // from 79 to exactly 80.
    engine::Prefs::SetInt("EnemyCountDefeat", 79);
    engine::Prefs::SetInt("Gold", 1000);
    Boot();
    Open();
    HelmetCell& cell = Helmet(5);
    EXPECT_EQ(cell.CurrentState(), State::Locked);
    EXPECT_EQ(cell.DescTxt->Text(), "击杀79/80个敌人");
    EXPECT_TRUE(Shown(cell.LockBtnObj));
    EXPECT_FALSE(Shown(cell.BuyBtn));
    EXPECT_EQ(cell.BgImg->GetColor(), EquipmentCellBase::StateColor(State::Locked));
    // The other kinds of lock text: a headshot counter with its target, a daily reward, and a gift
    // pack, which has no counter to show.
    EXPECT_EQ(Helmet(3).DescTxt->Text(), "累积0/15次爆头");
    EXPECT_EQ(Helmet(10).DescTxt->Text(), "每日奖励中获得");
    EXPECT_EQ(Helmet(12).DescTxt->Text(), "购买孙悟空礼包获得");

    DataManager::Instance().AddEnemyCountDefeat();
    // The cell is read again after a refresh of the view. The test does not expect the raised
    // counter to reach the cell without it.
    View().RefreshGold();
    EXPECT_EQ(cell.CurrentState(), State::ForSale);
    EXPECT_TRUE(Shown(cell.BuyBtn));
    EXPECT_FALSE(Shown(cell.LockBtnObj));
    EXPECT_EQ(cell.DescTxt->Text(), "抵挡4次伤害");
    EXPECT_EQ(cell.BuyPriceTxt->Text(), "1200");
    EXPECT_FALSE(cell.BuyBtn->Interactable()) << "1000 gold does not reach 1200";
    EXPECT_EQ(cell.BuyPriceTxt->GetColor(), EquipmentCellBase::PriceShortColor);
    EXPECT_TRUE(Shown(cell.BuyCoinGreyObj));

    // 1000 + 200 is exactly the price of 1200, so this also checks that having just enough gold is
    // enough. No RefreshGold is called here: the gold change itself has to update the button.
    DataManager::Instance().ChangeGold(200);
    EXPECT_TRUE(cell.BuyBtn->Interactable()) << "a gold change refreshes the price button";
    EXPECT_EQ(cell.BuyPriceTxt->GetColor(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(EquipmentCellTest, TheGoldHelmetIsNeverForSaleAndItsBuyButtonChangesNothing) {
    // Both counters are far above the 80 defeats and 15 headshots other helmets ask for, yet still
    // fit a 32-bit int. With 5000 gold as well, neither a counter nor the price can be what keeps
    // this helmet locked.
    engine::Prefs::SetInt("EnemyCountDefeat", 2000000000);
    engine::Prefs::SetInt("EnemyCountHeatshot", 2000000000);
    engine::Prefs::SetInt("Gold", 5000);
    Boot();
    Open();
    HelmetCell& gold = Helmet(HelmetCell::GoldHelmetId);
    EXPECT_EQ(gold.CurrentState(), State::Locked);
    EXPECT_EQ(gold.DescTxt->Text(), "购买超级礼包获得\n<size=24>特殊效果：击杀敌人获得金币翻倍</size>");
    gold.OnClickBuy();
    EXPECT_FALSE(Catalogue().GetHelmetData(HelmetCell::GoldHelmetId)->IsOwned());
    EXPECT_EQ(Gold(), 5000);
}

// Helmet 2 costs 300. After the first tap 400 gold is left, enough to pay again, so a second
// payment would show as 100 and could not be hidden by a lack of gold.
TEST_F(EquipmentCellTest, BuyingAHelmetPaysOnceEvenForTwoTapsInOneFrame) {
    engine::Prefs::SetInt("EnemyCountDefeat", 20);
    engine::Prefs::SetInt("Gold", 700);
    Boot();
    Open();
    View().OnToggleClick(EquipmentView::HelmetTabIndex);
    HelmetCell& cell = Helmet(2);
    ASSERT_EQ(cell.CurrentState(), State::ForSale);
    cell.BuyBtn->Click();
    cell.BuyBtn->Click();
    EXPECT_EQ(Gold(), 400);
    EXPECT_EQ(Catalogue().GetHelmetData(2)->Count, 0);
    EXPECT_EQ(cell.CurrentState(), State::Owned);
    EXPECT_EQ(CountEvent("stats", "af_spent_credits"), 1);
    // A new frame lifts the guard against repeated taps, so the call that follows tests ownership
    // instead.
    RunFrames(1);
    cell.OnClickBuy();
    EXPECT_EQ(Gold(), 400) << "an owned helmet is not bought again";
}

// 299 is one gold short of the price of 300. The handler is called directly, so the check for
// enough gold must be in the handler too and not just in the button's interactable state.
TEST_F(EquipmentCellTest, APurchaseWithoutEnoughGoldChangesOnlyThePriceButton) {
    engine::Prefs::SetInt("EnemyCountDefeat", 20);
    engine::Prefs::SetInt("Gold", 299);
    Boot();
    Open();
    HelmetCell& cell = Helmet(2);
    cell.OnClickBuy();
    EXPECT_EQ(Gold(), 299);
    EXPECT_FALSE(Catalogue().GetHelmetData(2)->IsOwned());
    EXPECT_EQ(cell.CurrentState(), State::ForSale);
    EXPECT_EQ(CountEvent("stats", "af_spent_credits"), 0);
}

TEST_F(EquipmentCellTest, WearingAHelmetMovesTheEquippedStateAndTakingItOffWearsNone) {
    // A helmet listed with Count 0 is owned. Helmets 1 and 2 are both in the store, so wearing one
    // leaves the other at Owned and not at Locked.
    engine::Prefs::SetString("HelmetData", "{\"DataList\":[{\"Id\":1,\"Count\":0},{\"Id\":2,\"Count\":0}]}");
    engine::Prefs::SetInt("EquipedHelmetId", 1);
    Boot();
    Open();
    ASSERT_EQ(Helmet(1).CurrentState(), State::Equipped);
    Helmet(2).EquipBtn->Click();
    EXPECT_EQ(DataManager::Instance().HelmetId(), 2);
    EXPECT_EQ(Helmet(1).CurrentState(), State::Owned);
    EXPECT_EQ(Helmet(2).CurrentState(), State::Equipped);
    EXPECT_TRUE(Shown(Helmet(2).EquipNoBtn));
    EXPECT_EQ(Helmet(2).BgImg->GetColor(), EquipmentCellBase::StateColor(State::Equipped));
    EXPECT_EQ(CountEvent("stats", "item_equip"), 1);

    // A helmet that is not worn has nothing to take off.
    Helmet(1).OnClickEquipNo();
    EXPECT_EQ(DataManager::Instance().HelmetId(), 2);
    // Helmet 2 was put on in this same frame, so this click is dropped. The same click works after
    // RunFrames(1).
    Helmet(2).EquipNoBtn->Click();
    EXPECT_EQ(DataManager::Instance().HelmetId(), 2) << "the cell acted in this frame already";
    RunFrames(1);
    Helmet(2).EquipNoBtn->Click();
    EXPECT_EQ(DataManager::Instance().HelmetId(), 0);
    // Helmet id 0 means none is worn. The default of -1 tells a stored 0 from a key that was never
    // written.
    EXPECT_EQ(engine::Prefs::GetInt("EquipedHelmetId", -1), 0);
    EXPECT_EQ(Helmet(2).CurrentState(), State::Owned);
    // One not owned is not worn.
    Helmet(3).OnClickEquip();
    EXPECT_EQ(DataManager::Instance().HelmetId(), 0);
}

TEST_F(EquipmentCellTest, TheRewardShieldsShowTheLockAndAreNeverSold) {
    // Enough gold for any price tested here, so shields 7 and 8 stay unsold because of what they
    // are, not because of the gold.
    engine::Prefs::SetInt("Gold", 100000);
    Boot();
    Open();
    for (int id : {7, 8}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Shield(id).CurrentState(), State::Locked);
        EXPECT_TRUE(Shown(Shield(id).LockBtnObj));
        EXPECT_FALSE(Shown(Shield(id).BuyBtn));
        Shield(id).OnClickBuy();
        EXPECT_FALSE(Catalogue().GetShieldData(id)->IsOwned());
    }
    EXPECT_EQ(Gold(), 100000);
    ShieldCell& round = Shield(2);
    EXPECT_TRUE(Shown(round.BuyBtn));
    EXPECT_FALSE(Shown(round.LockBtnObj));
    // The purchase and the equip click below fall in one frame and both must take effect, unlike
    // putting a helmet on and taking it off again within a frame.
    round.OnClickBuy();
    EXPECT_EQ(Gold(), 100000 - 400);
    EXPECT_EQ(round.CurrentState(), State::Owned);
    round.EquipBtn->Click();
    EXPECT_EQ(DataManager::Instance().ShieldId(), 2);
    EXPECT_EQ(Shield(1).CurrentState(), State::Owned);
}

TEST_F(EquipmentCellTest, AWeaponCellShowsItsLevelPiecesAndWhetherItCanBeLevelledUp) {
    // Each pair is level and pieces. Weapon 4 has the 4 pieces level 2 asks for, weapon 5 is at
    // the top level, and weapon 13 has no next level even at level 1. Weapon 6 is left out, which
    // StoreWeapons writes as Count -1, not owned.
    StoreWeapons({{1, {1, 0}}, {4, {2, 4}}, {5, {5, 3}}, {13, {1, 2}}});
    engine::Prefs::SetInt("Gold", 200);
    Boot();
    Open();
    WeaponCell& split = Weapon(4);
    EXPECT_EQ(split.CurrentState(), State::Owned);
    EXPECT_EQ(split.LevelTxt->Text(), "等级2");
    EXPECT_EQ(split.PieceTxt->Text(), "4/4");
    EXPECT_EQ(split.DescTxt->Text(), "攻击力：55");
    EXPECT_EQ(split.EffectTxt->Text(), "命中后分裂出新的长矛，触发几率<b>14%</b>");
    EXPECT_TRUE(Shown(split.LevelUpGroupObj));
    EXPECT_EQ(split.IconBgImg->GetColor(), WeaponCell::LevelUpIconBgColor);
    // The mark's index is the level less one, and the mark of the lower level is not lit along
    // with it.
    EXPECT_TRUE(Shown(split.LevelMarkArray[1]));
    EXPECT_FALSE(Shown(split.LevelMarkArray[0]));

    WeaponCell& gold = Weapon(5);
    EXPECT_EQ(gold.PieceTxt->Text(), "3/") << "the top level has no target";
    EXPECT_FALSE(Shown(gold.LevelUpGroupObj));
    // Without a level-up on offer the icon keeps the weapon's own colour; LevelUpIconBgColor
    // replaces it while one is possible, as for weapon 4 above.
    EXPECT_EQ(gold.IconBgImg->GetColor(), Catalogue().GetWeaponColor(5));
    EXPECT_EQ(Weapon(13).PieceTxt->Text(), "2/");

    WeaponCell& locked = Weapon(6);
    // A locked weapon hides its level but still shows its attack, so the player can see what it
    // would bring.
    EXPECT_EQ(locked.CurrentState(), State::Locked);
    EXPECT_FALSE(Shown(locked.LevelGroupObj));
    EXPECT_EQ(locked.LevelTxt->Text(), "");
    EXPECT_EQ(locked.DescTxt->Text(), "攻击力：55");
    EXPECT_TRUE(Shown(locked.LockBtnObj));
    EXPECT_EQ(Weapon(1).CurrentState(), State::Equipped);
    EXPECT_TRUE(Shown(Weapon(1).EquipedObj));
    EXPECT_EQ(Weapon(1).EffectTxt->Text(), "") << "the plain spear has no effect line";

    locked.OnClickEquip();
    EXPECT_EQ(DataManager::Instance().WeaponId(), 1) << "a weapon not owned is not equipped";
    split.EquipBtn->Click();
    EXPECT_EQ(DataManager::Instance().WeaponId(), 4);
    EXPECT_EQ(split.CurrentState(), State::Equipped);
    EXPECT_EQ(Weapon(1).CurrentState(), State::Owned);
}

TEST_F(EquipmentCellTest, WeaponsAreListedByRarityAndThoseOfOneRarityKeepTheirIdOrder) {
    Boot();
    const std::vector<int> ids = WeaponView::SortedIds();
    ASSERT_EQ(ids.size(), EquipmentDataManager::WeaponRows);
    // Comparing neighbours is enough to prove the whole order. Equal rarity demands a strictly
    // rising id, so an id listed twice in a row fails as well.
    for (std::size_t i = 1; i < ids.size(); ++i) {
        const int rarePrevious = EquipmentDataManager::Instance().GetWeaponConfigData(ids[i - 1])->Rare;
        const int rare = EquipmentDataManager::Instance().GetWeaponConfigData(ids[i])->Rare;
        EXPECT_TRUE(rarePrevious < rare || (rarePrevious == rare && ids[i - 1] < ids[i]))
            << ids[i - 1] << " before " << ids[i];
    }
    Open();
    for (int i = 0; i < Weapons().CellCount(); ++i) {
        EXPECT_EQ(Weapons().CellAt(i)->Id(), ids[i]) << "the cells stand in the sorted order";
    }
}
