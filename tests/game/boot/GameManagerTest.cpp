/*
 * Launches the whole game at a chosen clock time and checks start-up, relaunches, the entry into
 * battle, the camera shake and the clean stop. Launch only builds the scene, so a test must run
 * frames itself before start-up is complete. Prefs outlive a stop, which makes a second Launch a
 * later session of the same install. The analytics log carries over as well, so event counts add
 * up across launches unless a test clears them.
 */
#include "game/boot/GameManager.h"
#include "engine/core/Engine.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/DataManager.h"
#include "game/roles/PlayerControl.h"
#include "game/screens/StartView.h"
#include "game/services/SceneMgr.h"
#include "game/support/GameFixture.h"
#include "game/weapons/WeaponManager.h"

using engine::Prefs;

class GameManagerTest : public GameFixture {
protected:
    void Launch(const char* now) {
        StopEngine();
        // The clock is set while no engine runs, so the new game sees only the new time.
        SetNow(now);
        engine::Engine& engine = StartEngine();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
    }
};

TEST_F(GameManagerTest, StartUpEntersTheStartSceneWithEveryManagerInPlace) {
    Launch("2026-12-01 10:00:00");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(CountEvent("stats", "af_login"), 0) << "start-up finished before the packages were in";
    EXPECT_EQ(CountEvent("attrib", "APP_START"), 0);
    RunFrames(1);
    EXPECT_EQ(CountEvent("attrib", "APP_START"), 1);
    // The second frame takes the sprite package, the last one, and start-up finishes.
    RunFrames(1);
    ASSERT_NE(GameControl::Instance(), nullptr);
    ASSERT_NE(SceneMgr::Instance().CurrentScene(), nullptr);
    EXPECT_EQ(SceneMgr::Instance().CurrentScene()->SceneType(), EnumSceneID::START);
    EXPECT_FALSE(GameControl::Instance()->IsStart());
    EXPECT_EQ(CountEvent("stats", "af_login"), 1);
}

TEST_F(GameManagerTest, FirstLevelEventIsSentFiveSecondsAfterAFreshStartAndOnlyOnce) {
    Launch("2026-12-01 10:00:00");
    // 4.9 s and then 0.2 s more put the two checks on either side of the five-second mark.
    RunGameSeconds(4.9);
    EXPECT_EQ(CountEvent("stats", "Level001"), 0);
    EXPECT_EQ(Prefs::GetInt("IsRecordLevelOne", 0), 0);
    RunGameSeconds(0.2);
    EXPECT_EQ(CountEvent("stats", "Level001"), 1);
    EXPECT_EQ(CountEvent("tally", "Level_Archive"), 1);
    EXPECT_EQ(Prefs::GetInt("IsRecordLevelOne", 0), 1);

    // The level is still 1 and six seconds pass, so only the saved IsRecordLevelOne flag holds
    // back a second event.
    Launch("2026-12-01 11:00:00");
    RunGameSeconds(6);
    EXPECT_EQ(CountEvent("stats", "Level001"), 1);
}

TEST_F(GameManagerTest, NoFirstLevelEventAboveLevelOne) {
    Prefs::SetInt("Level", 2);
    Launch("2026-12-01 10:00:00");
    RunGameSeconds(6);
    EXPECT_EQ(CountEvent("stats", "Level001"), 0);
}

TEST_F(GameManagerTest, RetentionEventsFollowTheHoursSinceInstall) {
    struct Case {
        const char* relaunch;
        int day1;
        int day1Full;
    };
    // Counted from 10:00, the relaunches come after 5 h 59 min, exactly 6 h and exactly 24 h, so
    // both thresholds are met on the hour and the first is missed by one minute.
    const Case cases[] = {
        {"2026-12-01 15:59:00", 0, 0},
        {"2026-12-01 16:00:00", 1, 0},
        {"2026-12-02 10:00:00", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relaunch);
        // Wiping the store makes each case a new install, dated by the launch that follows.
        Prefs::DeleteAll();
        Launch("2026-12-01 10:00:00");
        RunFrames(3);
        // Drops the events of the first launch, so the counts below belong to the relaunch alone.
        engine::AnalyticsLog::ClearLines();
        Launch(c.relaunch);
        RunFrames(1);
        EXPECT_EQ(CountEvent("tally", "day1_retention"), 0) << "sent on the first frame already";
        RunFrames(1);
        EXPECT_EQ(CountEvent("tally", "day1_retention"), c.day1);
        EXPECT_EQ(CountEvent("logsdk", "day1_retention"), c.day1);
        EXPECT_EQ(CountEvent("tally", "day1_retention_24h"), c.day1Full);
        EXPECT_EQ(CountEvent("logsdk", "day1_retention_24h"), c.day1Full);
        // The saved flags must agree with what was sent, since they are what a later launch has to
        // go by.
        EXPECT_EQ(Prefs::GetInt("LogOffsetHour6", 0), c.day1);
        EXPECT_EQ(Prefs::GetInt("LogOffsetHour24", 0), c.day1Full);
    }
}

// The later launches come 7, 47 and 191 hours after the install. The first of them is due only the
// six-hour event, the next the 24-hour one, and the last is past both and must add nothing. The
// log is not cleared, so each count covers all four launches.
TEST_F(GameManagerTest, EachRetentionEventIsSentOncePerInstall) {
    Launch("2026-12-01 10:00:00");
    RunFrames(2);
    Launch("2026-12-01 17:00:00");
    RunFrames(2);
    Launch("2026-12-03 09:00:00");
    RunFrames(2);
    Launch("2026-12-09 09:00:00");
    RunFrames(2);
    EXPECT_EQ(CountEvent("tally", "day1_retention"), 1);
    EXPECT_EQ(CountEvent("tally", "day1_retention_24h"), 1);
}

TEST_F(GameManagerTest, EnteringBattleStartsTheLevel) {
    Launch("2026-12-01 10:00:00");
    RunFrames(2);
    // No frame runs between the switch and the checks, so the level must start within the call
    // itself.
    SceneMgr::Instance().SwitchToScene(EnumSceneID::PLAY);
    EXPECT_TRUE(GameControl::Instance()->IsStart());
    EXPECT_EQ(CountEvent("stats", "GameRestart"), 1);
    EXPECT_EQ(CountEvent("stats", "level_attempt"), 1);
}

TEST_F(GameManagerTest, CameraShakeRestartsAroundTheDisplacedPosition) {
    Launch("2026-12-01 10:00:00");
    engine::GameObject* camera = GameManager::Instance()->CameraMain.Get();
    ASSERT_NE(camera, nullptr);
    GameManager::Instance()->CameraShake();
    // Seven frames leave the first shake unfinished, so the second one begins with the camera away
    // from its resting place.
    RunFrames(7);
    engine::Vec3 displaced = camera->GetTransform().Position();
    GameManager::Instance()->CameraShakeSmall();
    RunGameSeconds(0.3);
    EXPECT_LE(engine::Vec3::Distance(camera->GetTransform().Position(), displaced), 6.5f + 1e-3f);
    RunGameSeconds(0.4);
    engine::Vec3 rest = camera->GetTransform().Position();
    // The second shake has to settle where it began, not where the camera stood before the first.
    EXPECT_NEAR(rest.x, displaced.x, 1e-3f);
    EXPECT_NEAR(rest.y, displaced.y, 1e-3f);
}

// Everything a game makes belongs to its engine: once it stops, no object, manager or view is left, and the
// next game in the same process starts from the saved progress alone.
TEST_F(GameManagerTest, AGameStoppedAndStartedAgainInOneProcessKeepsNothingButTheSavedProgress) {
    // Taken before the first launch, so that the count after the stop can be compared with it.
    const std::size_t objectsBefore = engine::Object::LiveCount();
    Prefs::SetInt("GuideAttack", 1);
    Prefs::SetInt("Level", 3);
    Launch("2026-12-01 10:00:00");
    RunFrames(2);
    DataManager::Instance().ChangeGold(25);
    GameControl::Instance()->StartGame(true, false);
    RunGameSeconds(3);
    // Without living enemies and a running battle the checks after the stop would prove little.
    ASSERT_GT(EnemyManager::Instance().LivingCount(), 0);
    ASSERT_TRUE(GameControl::Instance()->IsStart());

    StopEngine();
    EXPECT_EQ(engine::Object::LiveCount(), objectsBefore);
    EXPECT_EQ(GameControl::Instance(), nullptr);
    EXPECT_EQ(PlayerControl::Instance(), nullptr);
    EXPECT_EQ(StartView::Instance(), nullptr);

    engine::Engine& second = StartEngine();
    // Read before BuildScene, while the new game has not yet had a chance to register anything.
    EXPECT_EQ(second.GetScene().Services().Count(), 0u);
    GameBootstrap::BuildScene(second, engine::AppOptions{});
    RunFrames(2);
    EXPECT_FALSE(GameControl::Instance()->IsStart());
    EXPECT_TRUE(EnemyManager::Instance().RoleList().empty());
    EXPECT_TRUE(WeaponManager::Instance().WeaponList().empty());
    // Level 3 and the 25 gold can only come from Prefs, as the first game's objects are gone.
    EXPECT_EQ(DataManager::Instance().Level(), 3);
    EXPECT_EQ(DataManager::Instance().Gold(), 25);
}
