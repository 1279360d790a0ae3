#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/WaveFixture.h"
#include "game/data/BossDataManager.h"
#include "game/data/DataManager.h"
#include "game/effects/AddGoldPrompt.h"
#include "game/screens/StartView.h"

namespace {

// The real game with its own wave feedback, so the waves reach the start screen's top bar.
class StartViewTest : public WaveFixture {
protected:
    static StartView& View() { return *StartView::Instance(); }
    static int GoldPrompts() {
        int count = 0;
        for (engine::GameObject* child : View().GoldAddTrans->Children()) {
            count += child->GetComponent<AddGoldPrompt>() != nullptr && !child->IsDestroyRequested() ? 1 : 0;
        }
        return count;
    }
    static float BossBarWidth() { return View().BossHpImg->Size().x; }
};

} // namespace

TEST_F(StartViewTest, AGoldGainShowsAtOnceAndItsPromptFollowsTheGapRule) {
    StartLevelWithGameFeedback(1);
    StartView& view = View();
    ASSERT_TRUE(view.GoldAddTrans);
    const int before = DataManager::Instance().Gold();

    DataManager::Instance().ChangeGold(20);
    EXPECT_EQ(view.GoldTxt->Text(), std::to_string(before + 20));
    EXPECT_EQ(GoldPrompts(), 1) << "the first prompt comes at once";
    EXPECT_EQ(view.GoldAddTrans->Children().back()->GetComponent<AddGoldPrompt>()->GoldTxt->Text(), "+20");

    // 0.05 s later: within 0.1 s of the last prompt, so this one waits 0.3 s.
    RunGameSeconds(0.05);
    DataManager::Instance().ChangeGold(5);
    EXPECT_EQ(GoldPrompts(), 1);
    RunGameSeconds(0.28);
    EXPECT_EQ(GoldPrompts(), 1);
    RunGameSeconds(0.04);
    EXPECT_EQ(GoldPrompts(), 2);

    // Long after the second gain but just after the second prompt: the gap runs from the prompt.
    RunGameSeconds(0.03);
    DataManager::Instance().ChangeGold(7);
    EXPECT_EQ(GoldPrompts(), 2);
    RunGameSeconds(0.32);
    EXPECT_EQ(GoldPrompts(), 3);

    // Spending shows at once and raises no prompt.
    RunGameSeconds(2);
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
    boss->Hit(maxHp / 4, {});
    EXPECT_NEAR(view.BossHpFill(), 0.75f, 1e-3);
    EXPECT_NEAR(BossBarWidth(), fullWidth * 0.75f, 0.1f);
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
    const float fullWidth = BossBarWidth();
    for (auto [asked, shown] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        view.ChangeBossHp(asked);
        EXPECT_FLOAT_EQ(view.BossHpFill(), shown);
        EXPECT_NEAR(BossBarWidth(), fullWidth * shown, 0.01f);
    }
    view.LeaveBossStatus();
    EXPECT_FALSE(view.BossHpObj->ActiveSelf());
    EXPECT_TRUE(view.LevelTrans->ActiveSelf());
}
