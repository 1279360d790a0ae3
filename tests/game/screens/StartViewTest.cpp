/*
 * Drives the start screen inside the running game and reads the result from its widgets. A test
 * enters either through StartLevelWithGameFeedback, which goes into a level, or through
 * OnStartScreen, which stays at the menus. It then changes gold, hits a boss, reports a headshot
 * or calls a button's handler, and lets game time pass, because prompts, count-ups, combos and
 * transitions run over time. Tests that launch several times in a loop stop the engine at the end
 * of a pass, and stored values are written before the launch that has to show them.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BgControl.h"
#include "game/battle/WaveFixture.h"
#include "game/data/BossDataManager.h"
#include "game/data/DailyTaskManager.h"
#include "game/data/DataManager.h"
#include "game/effects/AddGoldPrompt.h"
#include "game/screens/PlayView.h"
#include "game/screens/SkinManager.h"
#include "game/screens/StartView.h"
#include "game/screens/StartViewHeadShot.h"
#include "game/screens/StartViewHeadShot2.h"
#include "game/services/AdjustScreenControl.h"
#include "game/weapons/WeaponFeedback.h"

namespace {

// The real game with its own wave feedback, so the waves reach the start screen's top bar.
class StartViewTest : public WaveFixture {
protected:
    static StartView& View() { return *StartView::Instance(); }
    static int GoldPrompts() {
        int count = 0;
        for (engine::GameObject* child : View().GoldAddTrans->Children()) {
            // A prompt whose destruction has been requested is left out, even if it is still among
            // the children.
            count += child->GetComponent<AddGoldPrompt>() != nullptr && !child->IsDestroyRequested() ? 1 : 0;
        }
        return count;
    }
    static float BossBarWidth() { return View().BossHpImg->Size().x; }
    static std::string ShownGold() { return View().GoldTxt->Text(); }
    static engine::Vec3 LocalPosition(const engine::GameObject& object) {
        return object.GetTransform().LocalPosition();
    }
    static float Scale(const engine::GameObject& object) { return object.GetTransform().LocalScale().x; }
    static int LevelAttempts() { return CountEvent("stats", "level_attempt"); }
    static int Occurrences(const std::string& text) {
        const std::string& log = engine::Log::Recent();
        int count = 0;
        // The search goes on one character after a match, so overlapping matches would count too:
        // "aa" is found twice in "aaa".
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            ++count;
        }
        return count;
    }
    // The start screen as a player sees it after launch, at this level.
    StartView& OnStartScreen(int level) {
        Launch(level);
        RunFrames(2);
        return View();
    }
};

} // namespace

TEST_F(StartViewTest, AGoldGainShowsAtOnceAndItsPromptFollowsTheGapRule) {
    StartLevelWithGameFeedback(1);
    StartView& view = View();
    ASSERT_TRUE(view.GoldAddTrans);
    const int before = DataManager::Instance().Gold();

    DataManager::Instance().ChangeGold(20);
    EXPECT_EQ(view.GoldTxt->Text(), std::to_string(before)) << "the count-up starts from the old gold";
    EXPECT_EQ(GoldPrompts(), 1) << "the first prompt comes at once";
    // New prompts are appended, so the last child is the one just raised.
    EXPECT_EQ(view.GoldAddTrans->Children().back()->GetComponent<AddGoldPrompt>()->GoldTxt->Text(), "+20");

    // 0.05 s later: within 0.1 s of the last prompt, so this one waits 0.3 s.
    RunGameSeconds(0.05);
    DataManager::Instance().ChangeGold(5);
    EXPECT_EQ(GoldPrompts(), 1);
    // 0.28 s is just short of the 0.3 s wait; the further 0.04 s below brings it to 0.32 s and the
    // prompt appears.
    RunGameSeconds(0.28);
    EXPECT_EQ(GoldPrompts(), 1);
    RunGameSeconds(0.04);
    EXPECT_EQ(GoldPrompts(), 2);

    // Long after the second gain but just after the second prompt: the gap runs from the prompt.
    RunGameSeconds(0.03);
    // The second gain is now 0.35 s old, but its prompt came about 0.3 s after it and is only some
    // 0.05 s old. That is inside the 0.1 s gap, so this gain has to wait as well.
    DataManager::Instance().ChangeGold(7);
    EXPECT_EQ(GoldPrompts(), 2);
    RunGameSeconds(0.32);
    EXPECT_EQ(GoldPrompts(), 3);

    // Spending shows at once and raises no prompt.
    RunGameSeconds(2);
    // Taken just before the spending, so a prompt left over from the gains is not mistaken for a
    // new one.
    const int promptsBefore = GoldPrompts();
    DataManager::Instance().ChangeGold(-10);
    EXPECT_EQ(view.GoldTxt->Text(), std::to_string(before + 20 + 5 + 7 - 10));
    RunGameSeconds(0.5);
    EXPECT_EQ(GoldPrompts(), promptsBefore);
}

TEST_F(StartViewTest, TheBossBarTakesTheLevelPanelsPlaceAndFollowsTheBossesHitPoints) {
    UseArchersOnly();
    GameControl& control = StartLevelWithGameFeedback(2);
    StartView& view = View();
    EXPECT_FALSE(view.BossHpObj->ActiveSelf());
    const float fullWidth = BossBarWidth();
    for (int wave = 0; wave < 3; ++wave) {
        // Takes the first living role, so there must be one at the start of each pass; the wait
        // below brings the next change before the loop goes on.
        Kill(LivingRoles()[0]);
        RunUntilLivingChanges(10);
    }
    RunGameSeconds(1.5);
    RoleBase* boss = Boss();
    ASSERT_NE(boss, nullptr);

    EXPECT_TRUE(view.BossHpObj->ActiveSelf());
    EXPECT_FALSE(view.LevelTrans->ActiveSelf());
    EXPECT_EQ(view.BossNameTxt->Text(), BossDataManager::Instance().ConfigDataList().front().Name);
    EXPECT_FLOAT_EQ(view.BossHpFill(), 1);

    const int maxHp = boss->MaxHp();
    // The division drops the remainder, hence the tolerance below: with 1001 hit points the hit is
    // 250, which leaves 751 and a fill of about 0.7502.
    boss->Hit(maxHp / 4, {});
    EXPECT_NEAR(view.BossHpFill(), 0.75f, 1e-3);
    EXPECT_NEAR(BossBarWidth(), fullWidth * 0.75f, 0.1f);
    // A quarter is already gone, so a hit of the full amount goes past zero; the fill must stop at
    // 0 and not reach -0.25.
    boss->Hit(maxHp, {});
    EXPECT_FLOAT_EQ(view.BossHpFill(), 0);
    EXPECT_FLOAT_EQ(BossBarWidth(), 0);

    Kill(boss);
    EXPECT_TRUE(control.IsSuccess());
    EXPECT_FALSE(view.BossHpObj->ActiveSelf()) << "the bar goes with its boss";

    view.InOrLeavingGame(false);
    EXPECT_TRUE(view.LevelTrans->ActiveSelf()) << "leaving the battle leaves the boss status first";
}

TEST_F(StartViewTest, TheBossBarsFillStaysWithinEmptyAndFull) {
    StartLevelWithGameFeedback(1);
    StartView& view = View();
    view.EnterBossStatus("Ogre");
    // Read before the first ChangeBossHp, while the bar is still full, and used as the scale for
    // the three cases.
    const float fullWidth = BossBarWidth();
    // 1.5 is cut to 1 and -0.2 is raised to 0, while 0.4 lies in range and passes unchanged,
    // giving 40% of the full width.
    for (auto [asked, shown] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        view.ChangeBossHp(asked);
        EXPECT_FLOAT_EQ(view.BossHpFill(), shown);
        EXPECT_NEAR(BossBarWidth(), fullWidth * shown, 0.01f);
    }
    view.LeaveBossStatus();
    EXPECT_FALSE(view.BossHpObj->ActiveSelf());
    EXPECT_TRUE(view.LevelTrans->ActiveSelf());
}

TEST_F(StartViewTest, AGoldGainCountsUpOverHalfASecondAndEndsOnTheNewGoldExactly) {
    // A starting gold and a gain. The second case ends at 16777333, just past 2^24 = 16777216, and
    // the third at 2147483600, 47 below the largest 32-bit int, so a count-up that rounds or
    // overflows shows a wrong final number.
    struct Case {
        int start;
        int add;
    };
    // Past 2^24 a float can no longer hold every whole number; near the top of int the sum still fits.
    for (Case c : {Case{0, 20}, Case{16777000, 333}, Case{2147480000, 3600}}) {
        // Stored before the launch, so the screen opens with this gold.
        engine::Prefs::SetInt("Gold", c.start);
        StartView& view = OnStartScreen(1);
        ASSERT_EQ(ShownGold(), std::to_string(c.start));
        DataManager::Instance().ChangeGold(c.add);
        EXPECT_EQ(ShownGold(), std::to_string(c.start)) << c.start;
        RunGameSeconds(0.25);
        // The exact halfway value is left open; it has to lie strictly between the old and the new
        // gold. For 0 and 20 that means 1 to 19. The bounds are compared in 64 bits, so the sum in
        // the test cannot overflow.
        const std::int64_t halfway = std::stoll(ShownGold());
        EXPECT_GT(halfway, c.start) << c.start;
        EXPECT_LT(halfway, static_cast<std::int64_t>(c.start) + c.add) << c.start;
        // Together with the 0.25 s above this makes 0.52 s, just past the half second of the
        // count-up.
        RunGameSeconds(0.27);
        EXPECT_EQ(ShownGold(), std::to_string(static_cast<std::int64_t>(c.start) + c.add)) << c.start;
        EXPECT_FALSE(view.IsGoldCounting()) << "the count-up ends once it shows the new gold";
        // The next pass launches the game again, so this one has to be stopped first.
        StopEngine();
    }
}

TEST_F(StartViewTest, SpendingDuringACountUpShowsTheGoldAtOnceAndEndsTheCount) {
    engine::Prefs::SetInt("Gold", 500);
    StartView& view = OnStartScreen(1);
    DataManager::Instance().ChangeGold(100);
    RunGameSeconds(0.1);
    DataManager::Instance().ChangeGold(-300);
    // 500 + 100 - 300 = 300, shown without a frame in between, although the count-up was still on
    // its way to 600.
    EXPECT_EQ(ShownGold(), "300");
    EXPECT_FALSE(view.IsGoldCounting());
    // Longer than a whole count-up, so one still running would have written 600 by now.
    RunGameSeconds(1);
    EXPECT_EQ(ShownGold(), "300") << "the stopped count-up does not come back to its old target";
}

TEST_F(StartViewTest, HeadshotsWithinFiveSecondsMakeACombo) {
    StartLevelWithGameFeedback(1);
    // The view's first frame, which starts it with its combos hidden.
    RunFrames(1);
    StartView& view = View();
    ASSERT_TRUE(view.HeadShot2 && view.HeadShot);
    StartViewHeadShot2& combo = *view.HeadShot2;
    const DailyTaskManager& tasks = DailyTaskManager::Instance();
    // Reports made before this point are subtracted at the end, which leaves the four made by the
    // steps.
    const int headshotsBefore = tasks.Reported(DailyTaskTypeEnum::Headshot).Calls;

    // Three headshots 4 s apart, then a fourth 6 s after the third.
    struct Step {
        double wait;
        const char* label;
        int count;
    };
    // The five seconds run from the latest headshot, not from the first: the third comes 8 s after
    // the first and still makes X3. The fourth comes 6 s after the third, so the combo has run out
    // and starts again at 1, which has an empty label.
    for (Step step : {Step{0, "", 1}, Step{4, "X2", 2}, Step{4, "X3", 3}, Step{6, "", 1}}) {
        RunGameSeconds(step.wait);
        view.ShowHeadShot();
        EXPECT_EQ(combo.TipTxt->Text(), step.label) << "after " << step.wait << " s";
        EXPECT_EQ(combo.Count(), step.count);
        EXPECT_TRUE(combo.GetGameObject().ActiveSelf());
        // The length of the combo is reported along with the headshot, so the values go 1, 2, 3
        // and back to 1.
        EXPECT_EQ(tasks.Reported(DailyTaskTypeEnum::HeadshotContinue).LastCount, step.count);
        // The second display writes both its labels, but stays hidden; hidden, its combo never runs out.
        EXPECT_EQ(view.HeadShot->TipTxt2->Text(), view.HeadShot->TipTxt->Text());
        EXPECT_FALSE(view.HeadShot->GetGameObject().ActiveSelf());
    }
    // The 6 s gap did not end the hidden display's combo, so it has counted straight through to
    // four.
    EXPECT_EQ(view.HeadShot->Count(), 4);
    EXPECT_EQ(view.HeadShot->TipTxt->Text(), "X4");
    EXPECT_EQ(tasks.Reported(DailyTaskTypeEnum::Headshot).Calls - headshotsBefore, 4);
    EXPECT_EQ(tasks.Reported(DailyTaskTypeEnum::Headshot).LastCount, -1) << "each report adds one headshot";

    // 4.9 s after the fourth headshot the combo still stands; the next 0.2 s takes it to 5.1 s,
    // past the limit.
    RunGameSeconds(4.9);
    EXPECT_TRUE(combo.GetGameObject().ActiveSelf());
    RunGameSeconds(0.2);
    EXPECT_FALSE(combo.GetGameObject().ActiveSelf());
    EXPECT_EQ(combo.Count(), 0);

    // Two headshots with no time between them build a combo, so the zeros below come from
    // RefreshLevel and not from a timeout.
    view.ShowHeadShot();
    view.ShowHeadShot();
    view.RefreshLevel();
    EXPECT_EQ(combo.Count(), 0) << "a new level ends the combo";
    EXPECT_EQ(view.HeadShot->Count(), 0);
}

TEST_F(StartViewTest, AHeadshotKillPaysTheComboTimesTheBaseRate) {
    StartLevelWithGameFeedback(1);
    RunFrames(1);
    WeaponFeedback& feedback = WeaponFeedback::Current();
    DataManager& data = DataManager::Instance();
    constexpr int HeadHit = 3;
    for (int headshot = 1; headshot <= 3; ++headshot) {
        const int before = data.Gold();
        // Has to come before the payment, because it raises the streak that HitDeadAddGold is
        // given; the other way round the first kill would be paid on a streak of 0.
        feedback.ShowHeadShot();
        EXPECT_EQ(feedback.HeadShotStreak(), headshot);
        data.HitDeadAddGold(HeadHit, feedback.HeadShotStreak());
        // The base is 5 gold, so the three kills pay 5, 10 and 15. No game time passes between
        // them, and the combo cannot run out.
        EXPECT_EQ(data.Gold() - before, 5 * headshot) << "headshot " << headshot;
    }
    RunGameSeconds(5.1);
    EXPECT_EQ(feedback.HeadShotStreak(), 0) << "a combo that ran out pays the base rate again";
}

TEST_F(StartViewTest, TheStartTransitionRunsOncePerVisitOfTheStartScreen) {
    StartView& view = OnStartScreen(1);
    ASSERT_TRUE(view.IsMenuReady());
    // The level_attempt events stand for battles started, and the counts below are relative to
    // this value.
    const int attempts = LevelAttempts();
    view.StartGame();
    EXPECT_FALSE(view.StartBtn->Interactable());
    // Puts the second StartGame and the equipment click in the middle of the transition, where
    // neither may have an effect.
    RunGameSeconds(0.3);
    view.StartGame();
    view.OnClickEquip();
    EXPECT_TRUE(view.ChildObj1->ActiveSelf()) << "the equipment button does nothing during the transition";
    // 0.7 s after the first StartGame the battle has begun, with one attempt logged despite the
    // two calls.
    RunGameSeconds(0.4);
    EXPECT_EQ(LevelAttempts() - attempts, 1);
    ASSERT_TRUE(GameControl::Instance()->IsStart());
    view.StartGame();
    RunGameSeconds(1);
    EXPECT_EQ(LevelAttempts() - attempts, 1) << "no tap in battle starts another";

    PlayView::Instance()->OnClickReturn();
    RunGameSeconds(1);
    ASSERT_TRUE(view.IsMenuReady()) << "back on the start screen";
    EXPECT_TRUE(view.StartBtn->Interactable());
    // Coming back made the menu ready again, so this call is accepted while the earlier repeats
    // were not.
    view.StartGame();
    RunGameSeconds(0.7);
    EXPECT_EQ(LevelAttempts() - attempts, 2) << "the next visit starts again";
}

TEST_F(StartViewTest, TheMenusTurnIntoTheTopBarAndBack) {
    StartView& view = OnStartScreen(1);
    // Positions are measured from the screen's centre, so an edge lies half a size away. On a
    // screen 720 wide, the gold panel 70 from the left edge sits at 70 - 360 = -290, and at -222
    // when it is 138 from the edge on the menu.
    const float halfW = AdjustScreenControl::TrueWidth() / 2;
    const float halfH = AdjustScreenControl::TrueHeight() / 2;
    engine::GameObject& gold = view.GoldTrans->GetGameObject();
    const float titleY = LocalPosition(*view.TitleTrans).y;
    engine::Button* firstButton = view.EquipBtn.Get();
    // The checks on firstButton speak for the group's first child, so the equipment button has to
    // be that child.
    ASSERT_EQ(view.RightBottomTrans->Children().front(), &firstButton->GetGameObject());
    BgControl& bg = *BgControl::Instance();

    view.StartGame();
    // No frame has run since StartGame, so the button must be switched off inside the call itself.
    EXPECT_FALSE(firstButton->Interactable()) << "the first button of the bottom-right group is off at once";
    RunGameSeconds(0.7);
    EXPECT_NEAR(LocalPosition(gold).x, 70 - halfW, 0.5f);
    EXPECT_NEAR(LocalPosition(gold).y, halfH - 70, 0.5f);
    EXPECT_NEAR(Scale(gold), 0.72f, 1e-3);
    EXPECT_NEAR(Scale(*view.LevelTrans), 0.72f, 1e-3);
    EXPECT_NEAR(LocalPosition(*view.SkinBtnTrans).y, halfH - 70, 0.5f);
    // These groups leave by shrinking, so their scale is checked rather than their active flag.
    for (const engine::GameObject* menu : {view.RightBottomTrans.Get(), view.DailyTaskTrans.Get(),
                                           view.MoreBtnTrans.Get(), view.SetBtnobj.Get()}) {
        EXPECT_NEAR(Scale(*menu), 0, 1e-3) << menu->Name();
    }
    EXPECT_FALSE(view.TitleTrans->ActiveSelf());
    EXPECT_TRUE(view.TopMiddleTrans->ActiveSelf());
    EXPECT_FALSE(view.AdsBtnParentObj->ActiveSelf());
    EXPECT_FALSE(view.GDPRTipParentObj->ActiveSelf());
    EXPECT_FALSE(bg.BgMainObj->ActiveSelf()) << "the level's own background";

    PlayView::Instance()->OnClickReturn();
    // Halfway through the return: the button is still off here and is on again after another 0.3
    // s, when the positions are back too.
    RunGameSeconds(0.3);
    EXPECT_FALSE(firstButton->Interactable()) << "off until the group is back";
    RunGameSeconds(0.3);
    EXPECT_TRUE(firstButton->Interactable());
    EXPECT_NEAR(LocalPosition(gold).x, 138 - halfW, 0.5f);
    EXPECT_NEAR(LocalPosition(gold).y, halfH - 138, 0.5f);
    EXPECT_NEAR(Scale(gold), 1, 1e-3);
    EXPECT_NEAR(LocalPosition(*view.TitleTrans).y, titleY, 0.5f);
    EXPECT_NEAR(LocalPosition(*view.SkinBtnTrans).y, halfH - 138, 0.5f);
    EXPECT_FALSE(view.TopMiddleTrans->ActiveSelf());
    EXPECT_TRUE(bg.BgMainObj->ActiveSelf()) << "the menu background comes back with the menus";
    // The title and GDPRTipParentObj are checked later than the positions, about 1.1 s after the
    // return began.
    RunGameSeconds(0.5);
    EXPECT_TRUE(view.TitleTrans->ActiveSelf());
    EXPECT_TRUE(view.GDPRTipParentObj->ActiveSelf());
}

TEST_F(StartViewTest, TheBestScoreLineShowsOnlyOnceThereIsAScore) {
    for (auto [stored, shown] : {std::pair{0, false}, {250, true}}) {
        engine::Prefs::SetInt("MaxScore", stored);
        StartView& view = OnStartScreen(1);
        EXPECT_EQ(view.MaxScoreTxt->GetGameObject().ActiveSelf(), shown) << stored;
        // The text is written in both cases, so a stored 0 gives "MAX SCORE:0" on a hidden line.
        EXPECT_EQ(view.MaxScoreTxt->Text(), "MAX SCORE:" + std::to_string(stored));
        StopEngine();
    }
}

TEST_F(StartViewTest, TheEquipmentScreenHidesTheStartScreensGroupsAndTheBattleOnlyTheFirstTwo) {
    StartView& view = OnStartScreen(1);
    // Holds pointers to the view's own references, so a check reads the object the view refers to
    // at that moment. The list must not outlive the view. ChildObj2 is left out because it is
    // expected to stay.
    const std::vector<const engine::Ref<engine::GameObject>*> startGroups{
        &view.ChildObj1,      &view.ChildObj3,       &view.ChildObj4,  &view.ChildObj5,
        &view.ChildObj6,      &view.AdsBtnParentObj, &view.TitleTrans, &view.GDPRTipParentObj,
        &view.DailyTaskTrans, &view.MoreBtnTrans};
    view.OnClickEquip();
    for (const auto* group : startGroups) {
        EXPECT_FALSE((*group)->ActiveSelf()) << (*group)->Name();
    }
    EXPECT_TRUE(view.ChildObj2->ActiveSelf()) << "the level panel stays";
    // Undoes what opening the equipment screen hid, so the next call starts with the groups shown.
    view.ShowOrHideChildren(true);
    for (const auto* group : startGroups) {
        EXPECT_TRUE((*group)->ActiveSelf()) << (*group)->Name();
    }
    view.ShowOrHideChildren2(false);
    EXPECT_FALSE(view.ChildObj1->ActiveSelf());
    EXPECT_FALSE(view.ChildObj2->ActiveSelf());
    // Stands for the groups after the first two, which ShowOrHideChildren2 leaves alone.
    EXPECT_TRUE(view.ChildObj3->ActiveSelf());
}

TEST_F(StartViewTest, MenuButtonsOfScreensStillToComeSayItOnceAndChangeNothing) {
    StartView& view = OnStartScreen(1);
    // Drops what the launch logged, so the counts below come from the handlers.
    engine::Log::ClearRecent();
    struct Case {
        // A pointer to a member function lets one loop run the five handlers against the same
        // view.
        void (StartView::*handler)();
        const char* line;
    };
    for (Case c : {Case{&StartView::OnClickShop, "shop: the shop view comes"},
                   Case{&StartView::OnClickSet, "settings: the settings view comes"},
                   Case{&StartView::OnClickDailyTask, "daily tasks: the task view comes"},
                   Case{&StartView::OnClickDailyGift, "daily gift: the gift view comes"},
                   Case{&StartView::OnClickStarterGift, "starter gifts: the gift view comes"}}) {
        (view.*c.handler)();
        (view.*c.handler)();
        // The handler has been called twice by now, so the second call must add no line.
        EXPECT_EQ(Occurrences(c.line), 1) << c.line;
        EXPECT_TRUE(view.IsMenuReady()) << c.line;
        EXPECT_TRUE(view.ChildObj1->ActiveSelf()) << c.line;
    }
    EXPECT_FALSE(view.DailyGiftObj->ActiveSelf()) << "no daily gift yet";
    EXPECT_FALSE(view.GDPRTipObj->ActiveSelf()) << "no consent to ask for yet";
    EXPECT_TRUE(view.AdsBtnObj->ActiveSelf()) << "the advertisements are not removed";
}

TEST_F(StartViewTest, TheSkinButtonSwitchesTheLookButNotTheBackgroundAndWaitsOutTheStartTransition) {
    StartView& view = OnStartScreen(1);
    SkinManager& skins = *SkinManager::Instance();
    BgControl& background = *BgControl::Instance();
    // Takes a snapshot with the main background first and then one entry per theme. Comparing
    // whole snapshots catches a background switched on as well as one switched off.
    const auto shownBackgrounds = [&background] {
        std::vector<bool> shown{background.BgMainObj->ActiveSelf()};
        for (int theme = 0; theme < BgControl::ThemeCount; ++theme) {
            engine::GameObject* bg = background.ThemeBg(theme);
            // A theme without a background object counts as not shown.
            shown.push_back(bg != nullptr && bg->ActiveSelf());
        }
        return shown;
    };
    const std::vector<bool> before = shownBackgrounds();
    engine::Button& skinButton = *view.SkinBtnTrans->GetComponent<engine::Button>();

    skinButton.Click();
    // The two clicks go to skin 1 and back to skin 2, so the button toggles between them.
    EXPECT_EQ(skins.SkinId(), 1);
    EXPECT_EQ(shownBackgrounds(), before);
    skinButton.Click();
    EXPECT_EQ(skins.SkinId(), 2);

    view.StartGame();
    RunGameSeconds(0.3);
    skinButton.Click();
    // A click that got through would have made this 1.
    EXPECT_EQ(skins.SkinId(), 2) << "the menu buttons do nothing during the start transition";
}
