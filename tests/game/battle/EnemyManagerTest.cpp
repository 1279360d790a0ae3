/*
 * Checks how the enemy stream releases, spaces, places and buries enemies, and how the last death
 * leads to a boss or to the level's end. Tests of the stream start a level through the fixture,
 * advance simulated time and kill enemies, then read the lists behind Waves(), the state of
 * GameControl and the calls recorded in _feedback. Tests of a single enemy's entry use Launch and
 * call ReleaseEnemy by hand, then take the newcomer from the back of LivingRoles(). Forcing
 * archers keeps the random choice of kinds out of tests about timing and counting. Timings are
 * checked from both sides, just before and just after the expected moment.
 */
#include <algorithm>
#include <set>

#include "engine/core/Mathf.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/WaveFixture.h"
#include "game/data/BossDataManager.h"
#include "game/data/EnemyKindTable.h"
#include "game/roles/SwordmanShieldHigherControl.h"
#include "game/services/AdjustScreenControl.h"

using engine::Prefs;
using engine::Vec3;

class EnemyManagerTest : public WaveFixture {
protected:
    // Releases enemies of this kind until one carries its apple (31 in 100 each).
    static RoleBase* ReleaseAppleCarrier(EnemyType type) {
        // The player must be below full health, or no enemy gets an apple and the search ends with
        // null. At 31 in 100, the chance that a hundred releases all miss is 0.69 to the power
        // 100, below 1 in 10^16, so a null result points to a broken rule and not to bad luck.
        for (int attempt = 0; attempt < 100; ++attempt) {
            Waves().ReleaseEnemy(0, type);
            RoleBase* role = LivingRoles().back();
            // An apple object can be present but inactive, which counts as carrying none.
            if (role->AppleObj && role->AppleObj->ActiveSelf()) {
                return role;
            }
            // Clears the rejected enemy, so its column is free again and the caller receives a
            // field with just the carrier on it.
            Waves().Reset();
        }
        return nullptr;
    }
};

TEST(EnemyManagerRules, SpacingShrinksToTwoAndAHalfSeconds) {
    // The delay falls by 0.4 s per index from 4.0. Index 4 would give 2.4, so the floor of 2.5
    // takes over from there.
    const double expected[] = {4.0, 3.6, 3.2, 2.8, 2.5, 2.5, 2.5};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(EnemyManager::SpacingDelay(i), expected[i], 1e-9) << "index " << i;
    }
}

TEST(EnemyManagerRules, ColumnsSpanTheEnemyArea) {
    // Neighbouring columns are 188 apart, for example -218 + 188 = -30. The loop runs to
    // ColumnCount, so a larger count needs more entries here.
    const float expected[] = {-218, -30, 158, 346, 534};
    for (int k = 0; k < EnemyManager::ColumnCount; ++k) {
        EXPECT_EQ(EnemyManager::ColumnX(k), expected[k]);
    }
}

TEST(EnemyManagerRules, GroupAndAppleKinds) {
    const EnemyKindTable kinds = EnemyKindTable::Load();
    // The two bounds split the kinds: values 19 to 23 come as groups, values 1 to 5 may carry an
    // apple, and 6 to 18 do neither.
    for (int value = 1; value <= 23; ++value) {
        const EnemyKind* kind = kinds.Find(static_cast<EnemyType>(value));
        ASSERT_NE(kind, nullptr) << value;
        EXPECT_EQ(kind->IsGroup, value >= 19) << value;
        EXPECT_EQ(kind->Apple != EnemyKind::AppleRule::None, value <= 5) << value;
    }
}

TEST_F(EnemyManagerTest, LevelOneStreamWaitsForTheFirstDeathThenSpacesTheRest) {
    UseArchersOnly();
    GameControl& control = StartLevel(1);
    ASSERT_EQ(Waves().TotalEnemy(), 3);
    EXPECT_EQ(Living(), 1) << "enemy 0 enters at once";

    // Ten seconds is well past the first spacing delay of 4.0 s, so only the wait for the first
    // death can still hold enemy 1 back.
    RunGameSeconds(10);
    EXPECT_EQ(Living(), 1) << "the first enemy fights alone";
    Kill(LivingRoles()[0]);
    // The delay for index 0 runs from the death and not from the first entry, which was over ten
    // seconds ago.
    EXPECT_NEAR(RunUntilLivingChanges(10), 4.0, 0.1);
    EXPECT_NEAR(RunUntilLivingChanges(10), 3.6, 0.1) << "enemy 2 comes while enemy 1 still stands";
    EXPECT_EQ(Living(), 2);
    // The stream ends a little after its last release, not in the same step, so it needs this time
    // before IsCreateEnd is true.
    RunGameSeconds(1);
    EXPECT_TRUE(Waves().IsCreateEnd());

    KillAll();
    EXPECT_FALSE(control.IsStart());
    EXPECT_TRUE(control.IsSuccess());
    EXPECT_EQ(DataManager::Instance().Level(), 2) << "level 1 ends without a boss";
    // Three seconds outlast both the 1 s wait of a table boss and the 2 s wait of a super boss, so
    // a boss sent by mistake would be standing here.
    RunGameSeconds(3);
    EXPECT_EQ(Living(), 0);
    EXPECT_TRUE(_feedback.BossBanners.empty());
    EXPECT_EQ(_feedback.PlayerKills, 3);
}

TEST_F(EnemyManagerTest, AtMostFourAliveAndSevenPlaces) {
    UseArchersOnly();
    StartLevel(30);
    EXPECT_EQ(Waves().TotalEnemy(), EnemyManager::MaxEnemyCount);
    // Ends the first enemy's lone fight; without this death the stream would stay at one enemy.
    Kill(LivingRoles()[0]);

    // The six delays between seven enemies add up to 4 + 3.6 + 3.2 + 2.8 + 2.5 + 2.5 = 18.6 s.
    // After 40 s only the limit on living enemies can explain that some are still to come.
    RunGameSeconds(40);
    EXPECT_EQ(Living(), EnemyManager::MaxAliveCount);
    std::set<float> columns;
    for (RoleBase* role : LivingRoles()) {
        columns.insert(role->GetTransform().LocalPosition().x);
    }
    EXPECT_EQ(columns.size(), 4u) << "no column is shared while a free one exists";
    EXPECT_EQ(Waves().RecordXIndexList().size(), 4u);

    RoleBase* dying = LivingRoles()[1];
    // Read before the kill, while the enemy still holds its column.
    float freedX = dying->GetTransform().LocalPosition().x;
    Kill(dying);
    EXPECT_EQ(Waves().RecordXIndexList().size(), 3u) << "a dead enemy's column is free at its death";
    for (int column : Waves().RecordXIndexList()) {
        EXPECT_NE(EnemyManager::ColumnX(column), freedX);
    }
    // Enemies 1 to 4 have entered, so the next delay is SpacingDelay(4) = 2.5 s. It is counted
    // from the death that made room.
    EXPECT_NEAR(RunUntilLivingChanges(10), 2.5, 0.1) << "enemy 5 waits for fewer than four alive";

    KillUntilStreamEnds(60);
    KillAll();
    EXPECT_EQ(Waves().CurDeadEnemy(), 7) << "seven enemies came, each once";
    // No game time is run after the last deaths, so the boss is still in its one-second wait.
    EXPECT_EQ(Boss(), nullptr);
}

TEST_F(EnemyManagerTest, GroupWaitsForAnEmptyFieldAndTakesFourPlaces) {
    // The tables give archers for the first five indexes and axemen after them, so the group falls
    // on index 5.
    UseEnemyTables(ArchersThenAxemenLimits, ArchersThenAxemenWeights);
    GameControl& control = StartLevel(30);
    Kill(LivingRoles()[0]);
    RunGameSeconds(40);
    ASSERT_EQ(Living(), 4) << "archers 1 to 4";
    for (RoleBase* role : LivingRoles()) {
        ASSERT_EQ(role->EnemyType, EnemyType::Archer);
    }
    // Four are alive at this point, so this wait alone would not tell a group from a single enemy.
    // The difference shows in the steps below, where the members enter one after another.
    RunGameSeconds(10);
    EXPECT_EQ(Living(), 4) << "the group at index 5 waits for an empty field";

    KillAll();
    // Once the field is empty the group still waits the spacing delay of the index before it, 2.5
    // s, and then only its first member enters.
    EXPECT_NEAR(RunUntilLivingChanges(5), EnemyManager::SpacingDelay(4), 0.1);
    ASSERT_EQ(Living(), 1);
    EXPECT_EQ(LivingRoles()[0]->EnemyType, EnemyType::Axeman);
    // The first member is already in, so the count starts at the second. Members follow at the
    // shorter group spacing and do not wait for deaths.
    for (int member = 2; member <= EnemyManager::GroupSize; ++member) {
        EXPECT_NEAR(RunUntilLivingChanges(3), EnemyManager::GroupSpacingSeconds, 0.05);
        EXPECT_EQ(Living(), member);
    }
    EXPECT_TRUE(Waves().IsCreateEnd()) << "5 + 4 passes the level's 7 places";
    std::set<int> columns(Waves().RecordXIndexList().begin(), Waves().RecordXIndexList().end());
    EXPECT_EQ(columns.size(), 4u) << "the group starts from free columns";
    // Time enough for another spacing delay of 2.5 s, so an enemy released beyond the group would
    // show up as a fifth.
    RunGameSeconds(5);
    EXPECT_EQ(Living(), 4);

    KillAll();
    // On a level with a boss the last death does not end the level; it starts the boss's
    // one-second wait.
    EXPECT_TRUE(control.IsStart());
    RunGameSeconds(1.1);
    EXPECT_NE(Boss(), nullptr);
}

TEST_F(EnemyManagerTest, LastEnemyDyingWhileTheStreamWaitsEndsTheLevelOnce) {
    UseArchersOnly();
    GameControl& control = StartLevel(1);
    Kill(LivingRoles()[0]);
    // Enemy 1 enters here and enemy 2, the last of level 1, at the second call. Both return as
    // soon as the number of the living changes, which leaves the stream in its wait after the
    // release.
    RunUntilLivingChanges(10);
    Kill(LivingRoles()[0]);
    RunUntilLivingChanges(10);
    ASSERT_EQ(Living(), 1);
    // The last enemy dies while the stream still waits after releasing it (held here by a pause).
    control.SetIsPause(true);
    Kill(LivingRoles()[0]);
    EXPECT_FALSE(Waves().IsCreateEnd());
    EXPECT_TRUE(control.IsStart()) << "its death found the stream unfinished";

    RunGameSeconds(2);
    EXPECT_TRUE(control.IsStart()) << "the stream holds while paused";
    control.SetIsPause(false);
    // The death could not end the level because the stream was unfinished. The stream therefore
    // has to notice, when it finishes, that nobody is left, and end the level itself.
    RunFrames(2);
    EXPECT_TRUE(Waves().IsCreateEnd());
    EXPECT_FALSE(control.IsStart());
    EXPECT_EQ(DataManager::Instance().Level(), 2);
    // Both the death and the end of the stream can close a level. If both did, the level would
    // rise to 3 in this time.
    RunGameSeconds(5);
    EXPECT_EQ(DataManager::Instance().Level(), 2) << "the level ends once";
    EXPECT_EQ(Living(), 0);
}

TEST_F(EnemyManagerTest, LastEnemyDyingWhileTheStreamWaitsBringsTheBossOnce) {
    UseArchersOnly();
    GameControl& control = StartLevel(2);
    Kill(LivingRoles()[0]);
    RunUntilLivingChanges(10);
    Kill(LivingRoles()[0]);
    RunUntilLivingChanges(10);
    Kill(LivingRoles()[0]);
    // No frame runs between the last release and this death, so the stream is still unfinished.
    EXPECT_FALSE(Waves().IsCreateEnd());
    // Covers the rest of the stream's wait as well as the boss's one second.
    RunGameSeconds(1.2);
    ASSERT_NE(Boss(), nullptr);
    // A second boss, sent by the death as well as by the stream's end, would have entered within
    // these three seconds.
    RunGameSeconds(3);
    EXPECT_EQ(Living(), 1) << "one boss";
    EXPECT_EQ(_feedback.BossBanners.size(), 1u);
    EXPECT_TRUE(control.IsStart());
}

TEST_F(EnemyManagerTest, LastDeathOnALaterLevelBringsTheTableBossAfterTheCover) {
    UseArchersOnly();
    GameControl& control = StartLevel(2);
    Kill(LivingRoles()[0]);
    RunUntilLivingChanges(10);
    Kill(LivingRoles()[0]);
    RunUntilLivingChanges(10);
    // Lets the stream finish first, so here the last death itself calls the boss, unlike in the
    // two tests before.
    RunGameSeconds(0.5);
    ASSERT_TRUE(Waves().IsCreateEnd());
    Kill(LivingRoles()[0]);
    EXPECT_TRUE(control.IsStart());
    RunGameSeconds(0.9);
    EXPECT_EQ(Boss(), nullptr) << "the boss waits 1 s behind the cover";
    RunGameSeconds(0.2);

    RoleBase* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // Level 2 takes the first row of the boss table, while the gold level below takes the last.
    const BossConfigData& row = BossDataManager::Instance().ConfigDataList().front();
    EXPECT_EQ(boss->GetGameObject().Name(), "boss");
    EXPECT_EQ(boss->MaxHp(), row.Hp);
    EXPECT_EQ(boss->Hp(), row.Hp);
    // The sign of x only tells which way the boss faces, so the size is compared without it.
    EXPECT_FLOAT_EQ(std::abs(boss->GetTransform().LocalScale().x), EnemyManager::EnemyScale);
    ASSERT_EQ(_feedback.BossBanners.size(), 1u);
    EXPECT_EQ(_feedback.BossBanners[0], row.Name);
    if (boss->AppleObj) {
        EXPECT_FALSE(boss->AppleObj->ActiveSelf());
    }

    // Killing this boss marks the level as won but leaves it running at level 2, until the box is
    // opened.
    Kill(boss);
    EXPECT_TRUE(control.IsSuccess()) << "the boss box shows";
    EXPECT_TRUE(control.IsStart()) << "the level waits for the box to be opened";
    EXPECT_EQ(DataManager::Instance().Level(), 2);
    // The boss fills the last place: three enemies and the boss make 4 of 4.
    EXPECT_FLOAT_EQ(Waves().Progress(), 1.0f);
}

TEST_F(EnemyManagerTest, GoldLevelReleasesWithoutWaitingAndItsBossWinsDirectly) {
    StartLevel(6);
    // Only the spacing delays: the first runner does not fight alone, though it takes 5 s or more to cross.
    double spacing = 0;
    // A delay lies between two releases, so n enemies have n - 1 of them and the loop stops one
    // short. For seven enemies the sum would be 18.6 s.
    for (int i = 0; i + 1 < Waves().TotalEnemy(); ++i) {
        spacing += EnemyManager::SpacingDelay(i);
    }
    RunGameSeconds(spacing + 0.1);
    EXPECT_TRUE(Waves().IsCreateEnd()) << "no wait for deaths or for fewer than four";
    ASSERT_GT(Living(), 0);
    // A runner that leaves the field counts as dead, which keeps the sum equal to the total
    // however many have crossed by now.
    EXPECT_EQ(Living() + Waves().CurDeadEnemy(), Waves().TotalEnemy()) << "the others ran off the field";
    for (RoleBase* role : LivingRoles()) {
        EXPECT_EQ(role->EnemyType, EnemyType::SwordmanGold);
    }

    KillAll();
    RunGameSeconds(1.1);
    RoleBase* boss = Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->MaxHp(), BossDataManager::Instance().ConfigDataList().back().Hp);
    Kill(boss);
    // A gold level's boss ends the level at its death, with no box to wait for, so the level has
    // already risen to 7.
    EXPECT_FALSE(GameControl::Instance()->IsStart());
    EXPECT_EQ(DataManager::Instance().Level(), 7);
}

TEST_F(EnemyManagerTest, SuperBossLevelSendsTheDragonTwoSecondsAfterTheLastDeath) {
    UseArchersOnly();
    StartLevel(80);
    ASSERT_EQ(Waves().TotalEnemy(), 7);
    KillUntilStreamEnds(80);
    KillAll();
    // The super boss is due 2 s after the last death; 1.9 s is still too early and the next step
    // passes it at 2.1 s.
    RunGameSeconds(1.9);
    EXPECT_EQ(_feedback.SuperBossEntries, 0);
    RunGameSeconds(0.2);
    EXPECT_EQ(_feedback.SuperBossEntries, 1);
    EXPECT_EQ(Boss(), nullptr) << "no table boss on a super boss level";
    EXPECT_TRUE(_feedback.BossBanners.empty());
}

// The super boss is in the field from its entry until the field is cleared.
TEST_F(EnemyManagerTest, InSuperBossFromTheDragonsEntryUntilTheFieldIsCleared) {
    UseArchersOnly();
    StartLevel(80);
    KillUntilStreamEnds(80);
    KillAll();
    RunGameSeconds(1.9);
    EXPECT_FALSE(Waves().IsInSuperBoss()) << "the dragon is still on its way";
    RunGameSeconds(0.2);
    EXPECT_TRUE(Waves().IsInSuperBoss());
    // Clearing the field also clears the super boss state, so a later level does not begin with it
    // set.
    Waves().Reset();
    EXPECT_FALSE(Waves().IsInSuperBoss());
}

TEST_F(EnemyManagerTest, ReviveGoesOnFromTheDeadCount) {
    UseArchersOnly();
    GameControl& control = StartLevel(2);
    Kill(LivingRoles()[0]);
    RunUntilLivingChanges(10);
    Kill(LivingRoles()[0]);
    control.Fail();
    // Outlasts the one second of slow motion after the failure, so the revive starts from a
    // settled state.
    RunGameSeconds(1.5);

    // With false as its first argument StartGame revives: the deaths so far are kept. Two of the
    // three enemies are dead, so only index 2 is left to come, and it enters at once.
    control.StartGame(false, false);
    EXPECT_EQ(Waves().CurDeadEnemy(), 2);
    EXPECT_EQ(Living(), 1) << "the stream starts again at index 2";
    RunGameSeconds(2);
    EXPECT_TRUE(Waves().IsCreateEnd());
    KillAll();
    // The player dies during the boss's wait: the revive sends the boss at once.
    control.Fail();
    // The boss's wait of one second would be over by now, but the failure has cancelled it.
    RunGameSeconds(1.5);
    EXPECT_EQ(Boss(), nullptr);
    control.StartGame(false, false);
    EXPECT_NE(Boss(), nullptr);
    EXPECT_TRUE(Waves().IsCreateEnd());
}

TEST_F(EnemyManagerTest, ProgressCountsTheBossAsOneMorePlace) {
    UseArchersOnly();
    StartLevel(30);
    // Level 30 has seven enemies and a boss, eight places in all, so the first death gives 1/8 =
    // 0.125 and the fourth 4/8 = 0.5.
    for (int dead = 1; dead <= 4; ++dead) {
        // Each kill empties the field, so frames must run until the next enemy has entered.
        while (Living() == 0) {
            RunFrames(1);
        }
        Kill(LivingRoles()[0]);
        EXPECT_FLOAT_EQ(Waves().Progress(), dead / 8.0f);
    }
    EXPECT_FLOAT_EQ(Waves().Progress(), 0.5f);
}

TEST_F(EnemyManagerTest, DeathsTwiceOrAfterTheEndAreIgnored) {
    UseArchersOnly();
    GameControl& control = StartLevel(2);
    RoleBase* first = LivingRoles()[0];
    Kill(first, false);
    // Reports the same enemy dead once more, now with other flags. Neither the dead count, nor the
    // kill reports, nor the list of bodies may change.
    Waves().Dead(first, true, true);
    EXPECT_EQ(Waves().CurDeadEnemy(), 1);
    EXPECT_EQ(_feedback.OtherKills, 1);
    EXPECT_EQ(_feedback.PlayerKills, 0);
    EXPECT_EQ(Waves().RoleDestroyList().size(), 1u);

    RunUntilLivingChanges(10);
    // Once the level has failed a death is not taken in: the count stays at 1 and the enemy stays
    // among the living.
    control.Fail();
    Kill(LivingRoles()[0]);
    EXPECT_EQ(Waves().CurDeadEnemy(), 1);
    EXPECT_EQ(Living(), 1);
}

TEST_F(EnemyManagerTest, DeadBodiesLieForEightSecondsAndTheirFloorForOne) {
    UseArchersOnly();
    StartLevel(2);
    RoleBase* role = LivingRoles()[0];
    ASSERT_TRUE(role->FloorObj) << "a column enemy stands on its own floor piece";
    // These references turn false when their object is destroyed, so they can be tested after that
    // moment, when a plain pointer could not.
    engine::Ref<engine::GameObject> floor = role->FloorObj;
    engine::Ref<RoleBase> body = role;
    Kill(role);
    RunGameSeconds(0.9);
    EXPECT_TRUE(floor);
    RunGameSeconds(0.2);
    EXPECT_FALSE(floor);
    // The steps add up to 7.8 s here and 8.1 s after the next one, on either side of the eight
    // seconds.
    RunGameSeconds(6.7);
    EXPECT_TRUE(body);
    RunGameSeconds(0.3);
    EXPECT_FALSE(body);
}

TEST_F(EnemyManagerTest, ResetClearsTheFieldButKeepsTheDeathCount) {
    UseArchersOnly();
    StartLevel(30);
    Kill(LivingRoles()[0]);
    // Enemies 1 to 3 enter 4.0, 7.6 and 10.8 s after the kill, so both living enemies and a dead
    // body are there to be cleared.
    RunGameSeconds(12);
    ASSERT_GE(Living(), 2);
    // Copied before Reset empties the lists, since afterwards nothing else would lead to these
    // enemies.
    std::vector<engine::Ref<RoleBase>> everyone(Waves().RoleList().begin(), Waves().RoleList().end());
    everyone.insert(everyone.end(), Waves().RoleDestroyList().begin(), Waves().RoleDestroyList().end());

    Waves().Reset();
    RunFrames(1);
    EXPECT_TRUE(Waves().RoleList().empty());
    EXPECT_TRUE(Waves().RoleDestroyList().empty());
    EXPECT_TRUE(Waves().RecordXIndexList().empty());
    // The count outlives the clearing because a revive goes on from it.
    EXPECT_EQ(Waves().CurDeadEnemy(), 1);
    for (const engine::Ref<RoleBase>& role : everyone) {
        EXPECT_FALSE(role);
    }
}

TEST_F(EnemyManagerTest, EntryPointsFollowTheKind) {
    Launch(2);
    const Vec3 start = Waves().SwordmanStartPos;
    for (EnemyType type : {EnemyType::Swordman, EnemyType::SwordmanShield, EnemyType::Wolfman}) {
        Waves().ReleaseEnemy(0, type);
        EXPECT_EQ(LivingRoles().back()->GetTransform().LocalPosition(), start) << static_cast<int>(type);
    }
    // These kinds share the walkers' x but may enter at any height within the enemy area.
    for (EnemyType type : {EnemyType::SwordmanGold, EnemyType::Zombie}) {
        Waves().ReleaseEnemy(0, type);
        Vec3 pos = LivingRoles().back()->GetTransform().LocalPosition();
        EXPECT_EQ(pos.x, start.x);
        EXPECT_GE(pos.y, EnemyManager::AreaMinY);
        EXPECT_LE(pos.y, EnemyManager::AreaMaxY);
    }
    EXPECT_TRUE(Waves().RecordXIndexList().empty()) << "walkers take no column";

    std::set<float> rows;
    // The rows lie 120 apart. Four riders giving four different heights means that no row was used
    // twice.
    for (int rider = 0; rider < 4; ++rider) {
        Waves().ReleaseEnemy(0, EnemyType::BowRider);
        Vec3 pos = LivingRoles().back()->GetTransform().LocalPosition();
        EXPECT_EQ(pos.x, start.x);
        rows.insert(pos.y);
    }
    EXPECT_EQ(rows, (std::set<float>{-92, 28, 148, 268})) << "a group of riders takes every row once";

    Waves().ReleaseEnemy(0, EnemyType::Gunner);
    Vec3 gunner = LivingRoles().back()->GetTransform().LocalPosition();
    EXPECT_EQ(Waves().RecordXIndexList().size(), 1u);
    // The list holds column indexes, not positions. Walkers and riders added nothing to it, so its
    // first entry belongs to the gunner.
    EXPECT_EQ(gunner.x, EnemyManager::ColumnX(Waves().RecordXIndexList()[0]));
    for (RoleBase* role : LivingRoles()) {
        EXPECT_FLOAT_EQ(role->GetTransform().LocalScale().y, EnemyManager::EnemyScale);
        EXPECT_FLOAT_EQ(role->GetTransform().LocalScale().x, -EnemyManager::EnemyScale)
            << "mirrored to face the player";
    }
}

TEST_F(EnemyManagerTest, ShieldGuardStandsInFrontOfAnArcherOrCaster) {
    Launch(2);
    int casterColumn = 0;
    RoleBase* caster = nullptr;
    // The guard stands one column nearer the player than the caster, and column 0 has none before
    // it. The release is repeated until the caster lands on column 1 or higher.
    for (int tries = 0; tries < 50 && casterColumn == 0; ++tries) {
        Waves().Reset();
        Waves().ReleaseEnemy(0, EnemyType::Caster);
        caster = LivingRoles().back();
        casterColumn = Waves().RecordXIndexList().back();
    }
    ASSERT_GT(casterColumn, 0);

    Waves().ReleaseEnemy(0, EnemyType::SwordmanShieldHigher);
    RoleBase* guard = LivingRoles().back();
    auto* control = guard->GetGameObject().GetComponent<SwordmanShieldHigherControl>();
    ASSERT_NE(control, nullptr);
    Vec3 pos = guard->GetTransform().LocalPosition();
    // With the caster on column 3 at x = 346, for example, the guard stands on column 2 at x =
    // 158.
    EXPECT_EQ(pos.x, EnemyManager::ColumnX(casterColumn - 1));
    EXPECT_EQ(pos.y, caster->GetTransform().LocalPosition().y);
    EXPECT_EQ(control->RoleProtected(), caster);
    EXPECT_FLOAT_EQ(control->FallBackPosY(), Waves().SwordmanStartPos.y);
    EXPECT_EQ(Waves().RecordXIndexList().back(), casterColumn - 1);
}

TEST_F(EnemyManagerTest, ShieldGuardWithNobodyToGuardTakesAColumn) {
    Launch(2);
    // A gunner is not a kind that gets a guard, so the guard is placed on a column of its own, the
    // second in the list.
    Waves().ReleaseEnemy(0, EnemyType::Gunner);
    Waves().ReleaseEnemy(0, EnemyType::SwordmanShieldHigher);
    RoleBase* guard = LivingRoles().back();
    EXPECT_EQ(guard->GetGameObject().GetComponent<SwordmanShieldHigherControl>()->RoleProtected(), nullptr);
    EXPECT_EQ(Waves().RecordXIndexList().size(), 2u);
    EXPECT_EQ(guard->GetTransform().LocalPosition().x, EnemyManager::ColumnX(Waves().RecordXIndexList()[1]));
}

TEST_F(EnemyManagerTest, AttackTutorialEnemiesStandAtItsSpotAndTheFirstKillEndsIt) {
    engine::Prefs::SetInt("Level", 1);
    engine::Engine& engine = StartEngine();
    GameBootstrap::BuildScene(engine, engine::AppOptions{});
    RunFrames(2);
    ASSERT_TRUE(GameControl::IsShowGuideAttack());
    GameControl::Instance()->StartGame(true, false);
    // Longer than the first spacing delay of 4.0 s, so the single enemy shows that the tutorial
    // also waits for the first death.
    RunGameSeconds(5);
    ASSERT_EQ(Living(), 1);
    RoleBase* first = LivingRoles()[0];
    EXPECT_EQ(first->EnemyType, EnemyType::Archer);
    EXPECT_EQ(first->GetTransform().LocalPosition(), EnemyManager::GuideAttackPos);
    Kill(first);
    // The kill stores the tutorial as done, which is what turns IsShowGuideAttack false while the
    // level is still 1.
    EXPECT_EQ(Prefs::GetInt("GuideAttack", 0), 1);
    EXPECT_FALSE(GameControl::IsShowGuideAttack());
}

TEST_F(EnemyManagerTest, ApplesComeOnlyToAHurtPlayerAndOnlyOnTheirKinds) {
    Launch(2);
    // Releases one enemy at a time and clears the field after it, so the newest role is the one
    // just released and columns never run out over hundreds of rounds.
    auto applesOf = [this](EnemyType type, int count) {
        int apples = 0;
        for (int i = 0; i < count; ++i) {
            Waves().ReleaseEnemy(0, type);
            RoleBase* role = LivingRoles().back();
            engine::GameObject* apple = role->AppleObj.Get();
            if (apple != nullptr && apple->ActiveSelf()) {
                ++apples;
                engine::GameObject* spot = apple->Parent();
                EXPECT_TRUE(spot == role->ApplePosTrans1.Get() || spot == role->ApplePosTrans2.Get());
                // A kinematic body is not moved by gravity or by collisions, so the apple follows
                // the head until it is let go.
                auto* body = apple->GetComponent<engine::Rigidbody2D>();
                EXPECT_TRUE(body != nullptr && body->BodyType() == engine::RigidbodyType2D::Kinematic)
                    << "a carried apple rides its carrier's head";
            }
            Waves().Reset();
            RunFrames(1);
        }
        return apples;
    };
    EXPECT_EQ(applesOf(EnemyType::Archer, 100), 0) << "a player at full health gets no apples";
    _feedback.PlayerFullHp = false;
    int archerApples = applesOf(EnemyType::Archer, 600);
    // The tolerance allows 150 to 222 apples out of 600. The standard deviation at 0.31 is about
    // 0.019, so 0.06 is a little over three of them.
    EXPECT_NEAR(archerApples / 600.0, 0.31, 0.06);
    EXPECT_GT(applesOf(EnemyType::Swordman, 60), 0);
    EXPECT_EQ(applesOf(EnemyType::Gunner, 100), 0);
}

TEST_F(EnemyManagerTest, ACarriedAppleStaysOnTheLivingHeadAndFallsWithTheDead) {
    Launch(2);
    _feedback.PlayerFullHp = false;
    const EnemyKindTable kinds = EnemyKindTable::Load();
    for (const EnemyKind& kind : kinds.Kinds()) {
        if (kind.Apple == EnemyKind::AppleRule::None) {
            continue;
        }
        SCOPED_TRACE(kind.Name);
        RoleBase* carrier = ReleaseAppleCarrier(kind.Type);
        ASSERT_NE(carrier, nullptr);
        // Held as a reference because the apple may be destroyed during the run; the loop below
        // stops when that happens.
        engine::Ref<engine::GameObject> apple = carrier->AppleObj;
        // The spot is remembered from the start, so the distance is still measured to the head if
        // the apple is given another parent.
        const engine::GameObject* spot = apple->Parent();
        float drift = 0;
        for (double start = _engine->Clock().Time(); _engine->Clock().Time() - start < 3 && apple;) {
            RunFrames(1);
            // Keeps the largest distance over three seconds, so an apple that left its spot and
            // came back would still be caught.
            drift = std::max(
                drift, Vec3::Distance(apple->GetTransform().Position(), spot->GetTransform().Position()));
        }
        ASSERT_TRUE(apple) << "nothing hit the apple";
        EXPECT_FALSE(carrier->IsDead);
        EXPECT_LT(drift, 1.0f) << "the apple left its spot on the living head";

        // Taken before the kill, as the height from which the fall is measured.
        const float onHead = apple->GetTransform().Position().y;
        Kill(carrier);
        RunGameSeconds(1);
        EXPECT_LT(apple->GetTransform().Position().y, onHead - 50) << "the dead drop their apple";
        Waves().Reset();
        RunFrames(1);
    }
}

TEST_F(EnemyManagerTest, AngleInFrontLooksAtTheNextColumnTowardsThePlayer) {
    Launch(2);
    Waves().ReleaseEnemy(0, EnemyType::Archer);
    Waves().ReleaseEnemy(0, EnemyType::Archer);
    RoleBase* back = LivingRoles()[0];
    RoleBase* front = LivingRoles()[1];
    // Set by hand, because the columns handed out at release are not fixed.
    back->GetTransform().SetLocalPosition({EnemyManager::ColumnX(2), 0, 0});
    front->GetTransform().SetLocalPosition({EnemyManager::ColumnX(1), 100, 0});

    // The columns are 188 apart and the heights differ by 100, which gives about 28 degrees. The
    // sign is turned, so a higher enemy in front gives -28 and a lower one +28.
    float expected = std::atan2(100.0f, 188.0f) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(Waves().GetEnemyAngleInFront(back->GetTransform().LocalPosition()), -expected, 1e-3)
        << "negative when the enemy in front stands higher";
    front->GetTransform().SetLocalPosition({EnemyManager::ColumnX(1), -100, 0});
    EXPECT_NEAR(Waves().GetEnemyAngleInFront(back->GetTransform().LocalPosition()), expected, 1e-3);

    EXPECT_EQ(Waves().GetEnemyAngleInFront(front->GetTransform().LocalPosition()),
              EnemyManager::NoEnemyInFront)
        << "column 1 with nobody on column 0";
    // Column 0 is the nearest to the player, so there is no column in front of it to look at.
    EXPECT_EQ(Waves().GetEnemyAngleInFront({EnemyManager::ColumnX(0), 0, 0}), EnemyManager::NoEnemyInFront);
    EXPECT_EQ(Waves().GetEnemyAngleInFront({EnemyManager::ColumnX(3) + 5, 0, 0}),
              EnemyManager::NoEnemyInFront)
        << "off every column";
}

TEST_F(EnemyManagerTest, EntryPointsAreFittedToTheScreenOncePerInit) {
    Launch(2);
    AdjustScreenControl& fitting = *AdjustScreenControl::Instance();
    fitting.SetOffsets(180, 0);
    engine::GameObject* parent = GameControl::Instance()->EnemyParentTrans.Get();
    Waves().Init(parent);
    // The second Init must start again from the unfitted points. If the offsets piled up, x would
    // be 1092 + 360 = 1452 instead of 1272.
    Waves().Init(parent);
    EXPECT_EQ(Waves().SwordmanStartPos, (Vec3{1092 + 180, -221, 0}));
    EXPECT_EQ(Waves().SwordmanFinalPos.x, -590 - 180);
    fitting.SetOffsets(0, 210);
    Waves().Init(parent);
    // The new offsets replace the old ones: x is back at 1092 and y drops to -431.
    EXPECT_EQ(Waves().SwordmanStartPos, (Vec3{1092, -221 - 210, 0}));
}
