/*
 * Plays the reward box through whole shows in a launched game. Show sends the weapons flying; the
 * last landing brings in the buttons, or first a hint, and starts a timer after which a tap takes
 * the reward. A tap on the double button plays a rewarded video, and watching it to the end grants
 * the weapons again and flies the copies in. Tests wait for a state where the length of a flight
 * does not matter and count game seconds where a timer does. Several start a new show while a
 * timer, a fade or a video of the last one is pending, to check that it cannot reach the new one.
 */
#include "game/screens/BoxRewardControl.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/platform/DemoAdProvider.h"
#include "engine/platform/DemoAdvertisementView.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/GameControl.h"
#include "game/data/DataManager.h"
#include "game/data/StatsDataManager.h"
#include "game/screens/BoxRewardIcon.h"
#include "game/screens/UIManager.h"
#include "game/services/AdMedUnit.h"
#include "game/support/BoxFixture.h"

using engine::Vec3;

namespace {

class BoxRewardControlTest : public BoxFixture {
protected:
    // Dereferences the instance unchecked, so a test must call Launch before using any helper that
    // goes through it.
    static BoxRewardControl& Box() { return *BoxRewardControl::Instance(); }
    static engine::DemoAdProvider& Demo() {
        // Casting to a reference throws if another provider is current, so a wrong setup fails
        // here at once.
        return dynamic_cast<engine::DemoAdProvider&>(engine::AdProvider::Current());
    }
    // Also serves as the sign that the last weapon has landed, which is what most tests wait for.
    static bool ButtonsShown() { return Box().BtnObj->ActiveSelf(); }
    static float TakeButtonScale() { return Box().OneBtnTrans->GetTransform().LocalScale().x; }
    static Vec3 DoubleButton() { return Box().DoubleBtnObj->GetTransform().Position(); }
    // A tap off the double button takes the reward, when it can be taken.
    static Vec3 TakeButton() { return Box().OneBtnTrans->GetTransform().Position(); }
    static bool CoverShown() { return UIManager::Instance()->AllCover->ActiveSelf(); }

    // Shows the list and runs until its last weapon has landed (the buttons come then).
    void ShowAndLand(const std::vector<int>& idList, bool isBoss = false) {
        Box().Show(idList, isBoss, false);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(RunUntil(ButtonsShown)) << "the weapons never landed";
    }
    // Where the landed icons lie once their row has settled.
    std::vector<Vec3> SettledIconPositions() {
        // This wait also counts towards the box's own timers, so tests that check them afterwards
        // have already used up 0.3 s.
        RunGameSeconds(0.3);
        std::vector<Vec3> positions;
        for (BoxRewardIcon* icon : Box().ShownIcons()) {
            positions.push_back(icon->GetGameObject().GetTransform().LocalPosition());
        }
        return positions;
    }
    // The advertisement wrappers have a rewarded video loaded.
    void WaitForAdvertisements() {
        // Has to run before a test taps the double button, which needs a loaded video.
        RunGameSeconds(AdMedUnit::FirstLoadDelay + 0.5);
        ASSERT_TRUE(Demo().IsReady(engine::AdFormat::RewardedVideo));
    }
    void WatchAdvertisementToTheEnd() {
        // Converts the video's length to frames at sixty a second. The cast drops any fraction,
        // and the extra frames make sure the end is passed.
        RunFrames(static_cast<int>(engine::DemoAdvertisementView::Duration * 60) + 2);
        ASSERT_EQ(Demo().Showing(), nullptr);
    }
    void CloseAdvertisementEarly() {
        RunFrames(static_cast<int>(engine::DemoAdvertisementView::CloseButtonDelay * 60) + 1);
        // Checked before the next line uses the view; the video must have run long enough to offer
        // its close button but not have ended.
        ASSERT_NE(Demo().Showing(), nullptr);
        Demo().Showing()->CloseEarly();
        RunFrames(2);
    }
};

TEST_F(BoxRewardControlTest, OneWeaponLandsAtTheCentreAndCanBeTakenThreeSecondsLater) {
    Launch(5);
    Box().Show({3}, false, false);
    EXPECT_TRUE(Box().IsShown());
    EXPECT_TRUE(CoverShown());
    EXPECT_TRUE(Box().Collider2D->Enabled());
    ASSERT_TRUE(RunUntil(ButtonsShown));
    EXPECT_TRUE(Box().DoubleBtnObj->ActiveSelf()) << "the double button shows at once";
    EXPECT_FLOAT_EQ(TakeButtonScale(), 0);
    ASSERT_EQ(SettledIconPositions(), (std::vector<Vec3>{{0, 0, 0}}));
    EXPECT_EQ(Box().ShownIcons()[0]->Id(), 3);

    // With the 0.3 s spent settling the row this makes 2.8 s since the landing, just short of the
    // 3 s timer. The 0.3 s run further down brings it to 3.1 s.
    RunGameSeconds(2.5);
    Tap(TakeButton());
    EXPECT_TRUE(Box().IsShown()) << "a tap before 3 s after the landing does nothing";
    EXPECT_FALSE(Box().IsPlayEnd());
    RunGameSeconds(0.3);
    EXPECT_TRUE(Box().IsPlayEnd());
    // Gives the take button time to grow from 0 to full size, after the box has already become
    // closable.
    RunGameSeconds(0.6);
    EXPECT_FLOAT_EQ(TakeButtonScale(), 1) << "the take button has grown in after 3 s";
    Tap(TakeButton());
    EXPECT_FALSE(Box().IsShown());
    EXPECT_FALSE(CoverShown());
    EXPECT_FALSE(Box().Collider2D->Enabled());
}

TEST_F(BoxRewardControlTest, TwelveWeaponsFillACentredRowOfTenAndStartASecondRowAtTheLeft) {
    Launch(5);
    ShowAndLand({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<Vec3> positions = SettledIconPositions();
    ASSERT_EQ(positions.size(), 12u);
    for (std::size_t i = 0; i < 10; ++i) {
        // Ten icons 100 apart and centred start at -(10 - 1) * 100 / 2 = -450 and end at 450.
        EXPECT_NEAR(positions[i].x, 100.0f * static_cast<float>(i) - 450, 0.01f) << "icon " << i;
        EXPECT_FLOAT_EQ(positions[i].y, 0) << "icon " << i;
    }
    // The second row lies 100 lower and starts under the first icon of the row above; its two
    // icons are not centred on their own.
    EXPECT_EQ(positions[10], (Vec3{-450, -100, 0}));
    EXPECT_EQ(positions[11], (Vec3{-350, -100, 0}));
    // Each icon shows its weapon on its rarity's colour; the rarer ones (above 2) get the turning light.
    const std::vector<BoxRewardIcon*> icons = Box().ShownIcons();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        EXPECT_EQ(icons[i]->Id(), id);
        const int rare = EquipmentDataManager::Instance().GetWeaponConfigData(id)->Rare;
        EXPECT_EQ(icons[i]->LightTrans->ActiveSelf(), rare > 2) << "weapon " << id;
        EXPECT_EQ(icons[i]->BgSprite->GetColor(), EquipmentDataManager::Instance().GetWeaponColor(id));
    }
}

// The landed icons of one show are hidden and reused by the next.
TEST_F(BoxRewardControlTest, ASecondShowReusesTheIconsOfTheFirst) {
    Launch(5);
    ShowAndLand({1, 2, 3});
    const std::vector<BoxRewardIcon*> first = Box().ShownIcons();
    ShowAndLand({4, 5});
    const std::vector<BoxRewardIcon*> second = Box().ShownIcons();
    ASSERT_EQ(second.size(), 2u);
    // Only two of the three old icons are needed, and which two is left open, so each is just
    // looked for among the first ones.
    for (BoxRewardIcon* icon : second) {
        EXPECT_NE(std::find(first.begin(), first.end(), icon), first.end());
    }
    std::vector<Vec3> positions = SettledIconPositions();
    // Reused icons may come back in any order, so the positions are sorted before they are
    // compared. A centred pair stands at -50 and 50.
    std::sort(positions.begin(), positions.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
    EXPECT_EQ(positions, (std::vector<Vec3>{{-50, 0, 0}, {50, 0, 0}}));
}

TEST_F(BoxRewardControlTest, ADoubleGrantsEveryWeaponOnceMoreAndTheCopiesFlyToo) {
    Launch(5);
    WaitForAdvertisements();
    // Weapon 4 is listed twice on purpose, to show that a double works per entry and not per
    // different weapon.
    ShowAndLand({2, 4, 4});
    Tap(DoubleButton());
    ASSERT_TRUE(Box().IsAdPending());
    // The double button's touch area is re-enabled every frame; a second tap while the video runs is
    // refused all the same.
    Tap(DoubleButton());
    WatchAdvertisementToTheEnd();
    EXPECT_FALSE(Box().IsAdPending());
    // Showing a box grants nothing by itself, so these pieces come from the double alone: one for
    // the single 2, two for the pair of 4s.
    EXPECT_EQ(PiecesOf(2), 1);
    EXPECT_EQ(PiecesOf(4), 2);
    EXPECT_TRUE(Box().IsUseDouble());
    EXPECT_EQ(Box().IdList(), (std::vector<int>{2, 4, 4, 2, 4, 4}));
    EXPECT_EQ(CountEvent("stats", "AdsShowRewardedBoxRewardDouble"), 1);

    ASSERT_TRUE(RunUntil(ButtonsShown));
    // Originals and copies form one centred row: six icons start at -(6 - 1) * 100 / 2 = -250.
    EXPECT_EQ(
        SettledIconPositions(),
        (std::vector<Vec3>{{-250, 0, 0}, {-150, 0, 0}, {-50, 0, 0}, {50, 0, 0}, {150, 0, 0}, {250, 0, 0}}));
    EXPECT_FALSE(Box().DoubleBtnObj->ActiveSelf()) << "a box is doubled once";
    EXPECT_EQ(Box().OneBtnTrans->GetTransform().LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(Box().IsPlayEnd());
    // Together with the 0.3 s spent settling the row this makes 0.55 s since the last landing,
    // just past the 0.5 s that applies after a double.
    RunGameSeconds(0.25);
    EXPECT_TRUE(Box().IsPlayEnd()) << "closable 0.5 s after a double's last landing";
    Tap(TakeButton());
    EXPECT_FALSE(Box().IsShown());
}

// Before a double, a 3 s timer runs from the last landing; it must not make the box closable while the
// copies fly.
TEST_F(BoxRewardControlTest, ADoubleCancelsTheTimerOfTheFirstLanding) {
    Launch(5);
    WaitForAdvertisements();
    ShowAndLand({6, 7});
    RunGameSeconds(1);
    Tap(DoubleButton());
    WatchAdvertisementToTheEnd();
    ASSERT_TRUE(Box().IsUseDouble());
    // Looks at each frame of the flight, because a timer left over from the first landing could
    // fire on any of them.
    while (!ButtonsShown()) {
        ASSERT_FALSE(Box().IsPlayEnd()) << "closable while the copies fly";
        RunFrames(1);
    }
}

// The 3 s timer of a show's last landing must not make the next show closable while its weapons fly.
TEST_F(BoxRewardControlTest, ANewShowCancelsTheTimerOfTheOneBefore) {
    Launch(5);
    ShowAndLand({1});
    // Leaves about 2 s of the first show's timer to run when the next show begins.
    RunGameSeconds(1);
    Box().Show({2, 3}, false, false);
    while (!ButtonsShown()) {
        ASSERT_FALSE(Box().IsPlayEnd()) << "closable while the weapons fly";
        RunFrames(1);
    }
}

TEST_F(BoxRewardControlTest, AnAdvertisementClosedEarlyGrantsNothingAndLeavesTheBoxClosable) {
    Launch(5);
    WaitForAdvertisements();
    ShowAndLand({5});
    Tap(DoubleButton());
    CloseAdvertisementEarly();
    EXPECT_FALSE(Box().IsAdPending());
    // The box is left as it was before the tap: no pieces, one weapon in the list, not doubled.
    // The player can then still take the plain reward.
    EXPECT_EQ(PiecesOf(5), 0);
    EXPECT_FALSE(Box().IsUseDouble());
    EXPECT_TRUE(Box().IsPlayEnd());
    EXPECT_EQ(Box().IdList().size(), 1u);
    Tap(TakeButton());
    EXPECT_FALSE(Box().IsShown());
}

// A show made while the video of the one before still runs gets nothing from its result.
TEST_F(BoxRewardControlTest, AnAdvertisementsResultReachesOnlyTheShowThatAskedForIt) {
    Launch(5);
    WaitForAdvertisements();
    ShowAndLand({8});
    Tap(DoubleButton());
    ASSERT_TRUE(Box().IsAdPending());
    // A second show begins while the first one's video is still on the screen.
    Box().Show({9}, false, false);
    WatchAdvertisementToTheEnd();
    // The video was watched to the end, yet the show that asked for it is gone, so neither weapon
    // is granted a piece.
    EXPECT_EQ(PiecesOf(8), 0);
    EXPECT_EQ(PiecesOf(9), 0);
    EXPECT_EQ(Box().IdList(), std::vector<int>{9});
    EXPECT_FALSE(Box().IsUseDouble());
}

TEST_F(BoxRewardControlTest, TheFirstBossBoxExplainsThePiecesBeforeTheButtons) {
    // At level 2 a boss box stops at the hint before its buttons. The level 7 boss boxes further
    // down go straight to them.
    Launch(2);
    GameControl::Instance()->StartGame(true, false);
    Box().Show({15}, true, false);
    ASSERT_TRUE(RunUntil([] { return Box().IsTipShown(); }));
    EXPECT_FALSE(ButtonsShown());
    RunGameSeconds(0.5);
    EXPECT_FLOAT_EQ(Box().TipSr1->GetColor().a, 1);
    EXPECT_FLOAT_EQ(Box().TipSr2->GetColor().a, 1);

    // A tap well away from the buttons. It only starts the hint's fade-out, which is over by the
    // end of the 0.25 s run below, and does not take the reward.
    Tap(Vec3{0, 300, 0});
    EXPECT_TRUE(Box().IsTipShown()) << "the hint fades first";
    EXPECT_FALSE(Box().IsPlayEnd());
    RunGameSeconds(0.25);
    EXPECT_FALSE(Box().IsTipShown());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(Box().IsShown());
}

// The hint's fade-out brings the buttons in; a show that comes meanwhile keeps them away until its own
// weapons have landed.
TEST_F(BoxRewardControlTest, ANewShowDuringTheHintsFadeKeepsTheButtonsAway) {
    Launch(2);
    GameControl::Instance()->StartGame(true, false);
    Box().Show({15}, true, false);
    ASSERT_TRUE(RunUntil([] { return Box().IsTipShown(); }));
    Tap(Vec3{0, 300, 0});
    Box().Show({3}, false, false);
    // Long enough for the old fade to end and for anything tied to its end to happen. The check
    // relies on the new weapon still being in the air after 0.5 s, since its own landing would
    // bring the buttons in.
    RunGameSeconds(0.5);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(Box().IsTipShown());
}

// Taking a boss box's reward wins the level.
TEST_F(BoxRewardControlTest, TakingABossBoxWinsTheLevel) {
    Launch(7);
    GameControl::Instance()->StartGame(true, false);
    ShowAndLand({3}, true);
    // Just past the 3 s timer that starts at the landing; an earlier tap would be ignored.
    RunGameSeconds(3.1);
    Tap(TakeButton());
    EXPECT_FALSE(Box().IsShown());
    EXPECT_FALSE(GameControl::Instance()->IsStart());
    // Launch was given level 7, and the win moves it on by one.
    EXPECT_EQ(DataManager::Instance().Level(), 8);
}

TEST_F(BoxRewardControlTest, AnEmptyListEndsAsATakeWould) {
    Launch(7);
    GameControl::Instance()->StartGame(true, false);
    // With no weapon there is no landing to bring in the buttons, so Show itself has to finish the
    // box. No frame runs before the checks: the box is closed, the cover is gone and the level is
    // won by the time the call returns.
    Box().Show({}, true, false);
    EXPECT_FALSE(Box().IsShown());
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(DataManager::Instance().Level(), 8);
}

TEST_F(BoxRewardControlTest, ADoubledBossBoxIsRecordedForTheBattlesStatistics) {
    Launch(7);
    WaitForAdvertisements();
    StatsDataManager::Instance().ItemName = "烈焰矛";
    ShowAndLand({2}, true);
    Tap(DoubleButton());
    WatchAdvertisementToTheEnd();
    EXPECT_TRUE(StatsDataManager::Instance().ItemIsRewarded);
    // A double repeats the recorded name after a comma, so the text lists both copies.
    EXPECT_EQ(StatsDataManager::Instance().ItemName, "烈焰矛,烈焰矛");
}

} // namespace
