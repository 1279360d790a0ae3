/*
 * Drives GameControl through a level's life: start, success, failure, revive, leaving and the
 * waits before a boss. Launch builds the battle scene with recording views in place of the game's
 * own, and the tests then call the control directly and advance the clock. Delays count game time,
 * so the time scale that Fail lowers also stretches them in frames. Several tests break off such a
 * delay halfway and run on past its end, to show that nothing of it is left over.
 */
#include "game/battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/BattleViews.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/DataManager.h"
#include "game/services/SceneMgr.h"
#include "game/support/GameFixture.h"

using engine::Prefs;

// Counts the panels the level flow asks for.
class RecordingBattleViews : public BattleViews {
public:
    int FailPanels = 0;

    // The other requests are accepted and dropped; only the number of fail panels matters to these
    // tests.
    void ShowOrHidePauseBtn(bool /*isShow*/) override {}
    void ShowSuccess() override {}
    void ShowFail() override { ++FailPanels; }
    void RefreshLevel() override {}
    void RefreshLevelProgress(float /*progress*/) override {}
};

class GameControlTest : public GameFixture {
protected:
    GameControl& Launch(int level = 2) {
        // Stored before the scene is built, so the game comes up on this level.
        Prefs::SetInt("Level", level);
        engine::Engine& engine = StartEngine();
        // Before the scene is built, so the game's own views do not take its place.
        BattleViews::Install(_views);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        return *GameControl::Instance();
    }
    // A level running on the battle scene, so that leaving it has somewhere to go back from.
    GameControl& StartLevelOnThePlayScene() {
        GameControl& control = Launch();
        SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
        control.StartGame(true, false);
        return control;
    }
    float TimeScale() { return _engine->Clock().TimeScale(); }
    static EnumSceneID CurrentScene() { return SceneMgr::Instance().CurrentScene()->SceneType(); }

    // The installed views are this very object, so it must live as long as the scene uses it;
    // being a member of the fixture, it lasts for the whole test.
    RecordingBattleViews _views;
};

TEST_F(GameControlTest, SuccessRaisesTheLevelOnlyWhileALevelRuns) {
    GameControl& control = Launch();
    control.Success();
    EXPECT_EQ(DataManager::Instance().Level(), 2) << "no level was running";

    control.StartGame(true, false);
    EXPECT_TRUE(control.IsStart());
    control.Success();
    EXPECT_FALSE(control.IsStart());
    EXPECT_TRUE(control.IsSuccess());
    EXPECT_EQ(DataManager::Instance().Level(), 3);
    EXPECT_EQ(CountEvent("stats", "WeaponUse01"), 1);
    // The level is no longer running, so a repeated success must not raise it to 4.
    control.Success();
    EXPECT_EQ(DataManager::Instance().Level(), 3);
}

TEST_F(GameControlTest, FailRunsOneGameSecondOfSlowMotion) {
    GameControl& control = Launch();
    control.StartGame(true, false);
    control.Fail();
    EXPECT_FALSE(control.IsStart());
    EXPECT_FLOAT_EQ(TimeScale(), 0.7f);
    EXPECT_EQ(CountEvent("stats", "GameFailLevel002"), 1);

    double realStart = _engine->Clock().RealTime();
    int frames = 0;
    // The frame limit keeps the test from hanging if the speed is never restored.
    while (TimeScale() != 1.0f && frames < 1000) {
        RunFrames(1);
        ++frames;
    }
    // 1 s of game time at 0.7 is 1/0.7 = 1.43 s of real time: 86 frames at 60 per second.
    EXPECT_EQ(frames, 86);
    EXPECT_NEAR(_engine->Clock().RealTime() - realStart, 1.0 / 0.7, 1.0 / 60);

    control.Fail();
    EXPECT_EQ(CountEvent("stats", "GameFailLevel002"), 1) << "a second lethal hit changes nothing";
}

TEST_F(GameControlTest, FailDuringSlowMotionIsIgnored) {
    GameControl& control = Launch();
    control.StartGame(true, false);
    control.Fail();
    RunFrames(20);
    control.Fail();
    // The slow motion takes 86 frames, and 90 have run by the end of this step. Had the second
    // failure started it anew at frame 20, it would last until frame 106 and the scale would still
    // be 0.7.
    RunFrames(70);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(CountEvent("stats", "GameFailLevel002"), 1);
}

TEST_F(GameControlTest, FailShowsItsPanelAfterTheSlowMotion) {
    GameControl& control = Launch();
    control.StartGame(true, false);
    control.Fail();
    // The panel is due when the one second of game time ends, so it is looked for at 0.9 s and
    // again at 1.1 s.
    RunGameSeconds(0.9);
    EXPECT_EQ(_views.FailPanels, 0);
    RunGameSeconds(0.2);
    EXPECT_EQ(_views.FailPanels, 1);
}

TEST_F(GameControlTest, ARestartDuringTheSlowMotionLeavesNothingOfTheFailedLevel) {
    GameControl& control = Launch();
    control.StartGame(true, false);
    control.Fail();
    RunGameSeconds(0.5);
    // A new start in the middle of the slow motion has to restore the speed and drop the waiting
    // panel.
    control.StartGame(true, false);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    // Runs well past the moment at which the old delay would have ended and shown the panel.
    RunGameSeconds(2);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(_views.FailPanels, 0);
    EXPECT_TRUE(control.IsStart());
}

TEST_F(GameControlTest, LeavingDuringTheSlowMotionGoesHomeAtFullSpeedWithoutAPanel) {
    GameControl& control = StartLevelOnThePlayScene();
    control.Fail();
    RunGameSeconds(0.5);
    // Leaving has to undo the same two things as a restart, and also go back to the start scene.
    control.ExitGame();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    RunGameSeconds(2);
    EXPECT_EQ(_views.FailPanels, 0);
    EXPECT_EQ(CurrentScene(), EnumSceneID::START);
}

TEST_F(GameControlTest, AStartRightAfterLeavingStaysInTheBattle) {
    GameControl& control = StartLevelOnThePlayScene();
    control.ExitGame();
    // The switch to the start scene comes more than 0.5 s after leaving, so it is still pending
    // here and the new start must cancel it.
    RunGameSeconds(0.3);
    control.StartGame(true, false);
    RunGameSeconds(2);
    EXPECT_EQ(CurrentScene(), EnumSceneID::PLAY);
    EXPECT_TRUE(control.IsStart());
}

TEST_F(GameControlTest, GoldLevelIsPlayedOnceThenSkipped) {
    GameControl& control = Launch(6);
    control.StartGame(true, false);
    // Starting a gold level stores its key at once, before the level is won or lost.
    EXPECT_EQ(Prefs::GetInt(GameControl::GoldLevelKey(6), 0), 1);
    EXPECT_EQ(DataManager::Instance().Level(), 6);

    control.Fail();
    RunGameSeconds(1.2);
    // A fresh start finds the key set and moves on to level 7, even though level 6 was lost.
    control.StartGame(true, false);
    EXPECT_EQ(DataManager::Instance().Level(), 7);
    EXPECT_TRUE(control.IsStart());
}

TEST_F(GameControlTest, RevivedGoldLevelGoesOn) {
    GameControl& control = Launch(11);
    control.StartGame(true, false);
    control.Fail();
    RunGameSeconds(1.2);
    // The key of level 11 is already set, but a revive does not look for a level to skip, so the
    // player stays on it. The one counted restart comes from the first start.
    control.StartGame(false, false);
    EXPECT_EQ(DataManager::Instance().Level(), 11);
    EXPECT_EQ(CountEvent("stats", "GameRestart"), 1) << "a revive is not a restart";
}

TEST_F(GameControlTest, BossEntersOnceAfterOneGameSecond) {
    GameControl& control = Launch();
    control.StartGame(true, false);
    int entries = 0;
    control.DelayEnterBoss([&entries] { ++entries; });
    RunGameSeconds(0.9);
    EXPECT_EQ(entries, 0);
    RunGameSeconds(0.2);
    EXPECT_EQ(entries, 1);
    // Twice the delay again, so a callback that repeated itself would be counted a second time.
    RunGameSeconds(2);
    EXPECT_EQ(entries, 1);
}

TEST_F(GameControlTest, SuperBossWaitsTwoSecondsAndStretchesUnderSlowMotion) {
    GameControl& control = Launch();
    control.StartGame(true, false);
    int entries = 0;
    control.DelayEnterSuperBoss([&entries] { ++entries; });
    // At 60 frames per second and half speed, 200 frames give 1.67 s and 250 give 2.08 s. Measured
    // in real time, the wait would already be over after 120 frames.
    _engine->Clock().SetTimeScale(0.5f);
    RunFrames(200);
    EXPECT_EQ(entries, 0) << "200 frames at half speed are 1.67 s of game time";
    RunFrames(50);
    EXPECT_EQ(entries, 1);
}

TEST_F(GameControlTest, ExitDuringBossEntryWaitCancelsTheBossAndReturnsToStart) {
    GameControl& control = Launch();
    SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
    int entries = 0;
    control.DelayEnterBoss([&entries] { ++entries; });
    // Leaves halfway through the boss's one-second wait, so the callback is still pending when
    // ExitGame is called.
    RunGameSeconds(0.5);
    control.ExitGame();
    EXPECT_FALSE(control.IsStart());
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::PLAY);
    RunGameSeconds(0.5);
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::PLAY);
    // The way back to the start scene takes between 0.5 and 0.7 s of game time after leaving.
    RunGameSeconds(0.2);
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::START);
    RunGameSeconds(2);
    EXPECT_EQ(entries, 0);
}

TEST_F(GameControlTest, BossDeathMarksTheLevelWon) {
    GameControl& control = Launch();
    control.StartGame(true, false);
    // Showing the box marks the level as won but keeps it running, so the later Success still
    // finds a running level and raises it to 3.
    control.ShowBossBox({10, 20, 0}, false);
    EXPECT_TRUE(control.IsSuccess());
    EXPECT_TRUE(control.IsStart());
    control.Success();
    EXPECT_EQ(DataManager::Instance().Level(), 3);
}

TEST_F(GameControlTest, AttackTutorialIsDueOnlyOnLevelOneBeforeItIsDone) {
    GameControl& control = Launch(1);
    EXPECT_TRUE(control.IsShowGuideAttack());
    Prefs::SetInt("GuideAttack", 1);
    EXPECT_FALSE(control.IsShowGuideAttack());
    Prefs::SetInt("GuideAttack", 0);
    // Raises the level to 2 with the tutorial still stored as not done, so here the level alone
    // makes it no longer due.
    DataManager::Instance().ChangeLevel();
    EXPECT_FALSE(control.IsShowGuideAttack());
}

TEST_F(GameControlTest, TheBattlefieldKeepsTheFightersOfOneSideApartFromTheStart) {
    Launch();
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const int player = engine::Layers::NameToLayer("Player");
    const int enemy = engine::Layers::NameToLayer("Enemy");
    // Both names must give a real layer, or the collision checks below would say nothing about the
    // fighters.
    ASSERT_GE(player, 0);
    ASSERT_GE(enemy, 0);
    EXPECT_FALSE(world.LayersCollide(enemy, enemy)) << "an enemy's ragdoll would push itself apart";
    EXPECT_FALSE(world.LayersCollide(player, player));
    EXPECT_TRUE(world.LayersCollide(player, enemy));
    EXPECT_TRUE(world.LayersCollide(enemy, engine::Layers::Default)) << "bodies land on the ground";
}
