/*
 * Plays real battles frame by frame and checks what a blow does to hit points, to a cover, to a
 * shield and to the gold. Most tests begin with StartAgainst, which fills the enemy stream with
 * one type, installs the feedbacks, builds the scene and starts the level. They then run frames
 * until a watched value changes, with a limit in game time so that a blow that never comes ends
 * the wait. The shield feedback is a member of the fixture, so a test can switch it on or off in
 * the middle of a battle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
#include "game/boot/GamePlayerFeedback.h"
#include "game/data/DataManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/PlayerFeedback.h"
#include "game/roles/SwordmanAttack.h"
#include "game/roles/SwordmanGoldControl.h"
#include "game/roles/SwordmanRole.h"
#include "game/roles/SwordmanShieldControl.h"
#include "game/weapons/EquipmentBase.h"

namespace {

// A player's shield as the equipment will have it: it takes every blow while it is on.
class ShieldedPlayerFeedback : public GamePlayerFeedback {
public:
    // The battle asks this while it runs, so changing isWorn takes effect for later blows without
    // another installation.
    bool IsHasShield(PlayerControl& /*player*/) override { return isWorn; }
    // Only counts the blow. This shield never wears out; a test takes it off by clearing isWorn.
    void HitShield(PlayerControl& /*player*/) override { ++blows; }

    bool isWorn = false;
    int blows = 0;
};

// Real battles against one kind of sword bearer, the player standing at its battle spot.
class MeleeStrikeTest : public WaveFixture {
protected:
    // Looked up again on each call and dereferenced without a check, so a battle must have been
    // started first.
    static RoleBase& Player() { return *PlayerMgr::Instance().PlayerContrl()->CasterRole; }

    void StartAgainst(EnemyType type) {
        // The second number of the second table is the enemy type, taken from the enum's value, so
        // the stream holds no other type.
        UseEnemyTables("0,1\n", "1," + std::to_string(static_cast<int>(type)) + "\n");
        engine::Prefs::SetInt("Level", 3);
        engine::Prefs::SetInt("GuideAttack", 1);
        engine::Engine& engine = StartEngine();
        // Both feedbacks go in before the scene is built, so the battle finds them from its first
        // frame.
        WaveFeedback::Install(_feedback);
        PlayerFeedback::Install(shield);
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        GameControl::Instance()->StartGame(true, false);
        PlayerMgr::Instance().ScalePlayerNoProcess(true);
        RunFrames(2);
    }
    // Runs until the player's hit points change, at most maxSeconds; the hit points then.
    int RunUntilPlayerIsHit(double maxSeconds) {
        const int before = Player().Hp();
        const double start = _engine->Clock().Time();
        // Ends on any change of the hit points, not only on a loss. When the time runs out the
        // value returned is the old one, which a caller can recognise by comparing it with what it
        // read before the call.
        while (Player().Hp() == before && _engine->Clock().Time() - start < maxSeconds) {
            RunFrames(1);
        }
        return Player().Hp();
    }

    ShieldedPlayerFeedback shield;
};

struct StrikeCase {
    EnemyType type;
    int damage;
};

// The base fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class MeleeStrikeKindTest : public MeleeStrikeTest, public testing::WithParamInterface<StrikeCase> {};

TEST_P(MeleeStrikeKindTest, OneSwingAtTheStrikingLineCostsThePlayerTheBladesDamage) {
    StartAgainst(GetParam().type);
    // Full hit points are the base of the subtraction below: 300 less 80 leaves 220, and the
    // Wolfman's 90 leaves 210.
    ASSERT_EQ(Player().Hp(), PlayerControl::PlayerHp);
    EXPECT_EQ(RunUntilPlayerIsHit(30), PlayerControl::PlayerHp - GetParam().damage);
    // Zombies come four at a time.
    const std::vector<RoleBase*> enemies = LivingRoles();
    // One bearer on the line is enough, since the others of a group may still be walking. The
    // positions are compared exactly, so stopping just short of the line does not count.
    EXPECT_TRUE(std::any_of(enemies.begin(), enemies.end(), [](const RoleBase* enemy) {
        return enemy->GetTransform().LocalPosition().x == Waves().SwordmanFinalPos.x;
    })) << "it struck from the line";
    // Each swing hits once: the next blow comes with the next swing, not from the same cut.
    RunGameSeconds(0.3);
    EXPECT_EQ(Player().Hp(), PlayerControl::PlayerHp - GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeleeStrikeKindTest,
                         testing::Values(StrikeCase{EnemyType::Swordman, 80},
                                         StrikeCase{EnemyType::Wolfman, 90},
                                         StrikeCase{EnemyType::SwordmanShield, 80},
                                         StrikeCase{EnemyType::Zombie, 80}));

// The shield bearer carries a real shield: it takes two blows, flies off, and the bearer walks at full speed.
TEST_F(MeleeStrikeTest, TheShieldBearersShieldTakesTwoBlowsAndFliesOff) {
    StartAgainst(EnemyType::SwordmanShield);
    RunFrames(2);
    ASSERT_EQ(Living(), 1);
    RoleBase& bearer = *LivingRoles().front();
    auto* control = dynamic_cast<SwordmanShieldControl*>(bearer.Control());
    ASSERT_NE(control, nullptr);
    auto* shieldItem = bearer.GetGameObject().GetComponentInChildren<EquipmentBase>();
    ASSERT_NE(shieldItem, nullptr) << "the template's shield is an item the blows can break";
    EXPECT_EQ(shieldItem->HitCount(), 2);
    // The slow speed is checked while the shield is still on, so that the faster one at the end is
    // shown to be a change.
    EXPECT_FLOAT_EQ(control->MoveSpeed(), SwordmanShieldControl::_moveSpeedDefaultSlow);

    // The blows are dealt to the item directly, with no throw involved. The count starts at 2, so
    // the first call leaves one hit and the item whole, and the second uses up the last.
    shieldItem->HitFly({-900, 0});
    EXPECT_FALSE(shieldItem->IsDestroy());
    shieldItem->HitFly({-900, 0});
    RunFrames(1);
    EXPECT_TRUE(shieldItem->IsDestroy());
    EXPECT_FLOAT_EQ(control->MoveSpeed(), SwordmanControl::_moveSpeedDefault);
}

TEST_F(MeleeStrikeTest, SwingsGoOnUntilTheLethalOneFailsTheLevel) {
    StartAgainst(EnemyType::Swordman);
    int swings = 0;
    // The limit of five lets a player who never dies end the loop, and the count of 4 below then
    // fails.
    while (!Player().IsDead && swings < 5) {
        const int before = Player().Hp();
        // Unchanged hit points mean that 30 seconds passed without a blow, which must not be
        // counted as a swing.
        if (RunUntilPlayerIsHit(30) == before) {
            break;
        }
        ++swings;
    }
    // The hit points go 300, 220, 140, 60, and the fourth blow of 80 is more than what is left.
    EXPECT_EQ(swings, 4) << "300 hit points take four blows of 80";
    EXPECT_TRUE(Player().IsDead);
    EXPECT_FALSE(GameControl::Instance()->IsStart()) << "the level is lost";
    EXPECT_EQ(GameControl::Instance()->FailCause(), "killed by Swordman's blade");
    ASSERT_EQ(Living(), 1);
    EXPECT_TRUE(LivingRoles().front()->Control()->IsPlaySuccessAction()) << "the swordsman cheers";
}

TEST_F(MeleeStrikeTest, ACoverTakesTheFirstSwingOnlyAndTheShieldTheNext) {
    StartAgainst(EnemyType::Swordman);
    PlayerControl& player = *PlayerMgr::Instance().PlayerContrl();
    player.CreateProtectiveCover();
    // Cover and shield are on together, so the test shows which one is used first.
    shield.isWorn = true;
    ASSERT_TRUE(player.IsHasProtectiveCover());
    const double start = _engine->Clock().Time();
    // The start time is shared with the next loop, so both blows have to come within the same 30
    // seconds.
    while (player.IsHasProtectiveCover() && _engine->Clock().Time() - start < 30) {
        RunFrames(1);
    }
    EXPECT_FALSE(player.IsHasProtectiveCover());
    // A blow that broke the cover and also reached the shield would already have been counted
    // here.
    EXPECT_EQ(shield.blows, 0) << "the swing that broke the cover did nothing else";
    while (shield.blows == 0 && _engine->Clock().Time() - start < 30) {
        RunFrames(1);
    }
    EXPECT_EQ(shield.blows, 1);
    EXPECT_EQ(Player().Hp(), PlayerControl::PlayerHp) << "cover and shield took the blows";
    // With neither protection left, the next swing has to reach the hit points, and the shield's
    // count must stay at 1.
    shield.isWorn = false;
    EXPECT_EQ(RunUntilPlayerIsHit(30), PlayerControl::PlayerHp - SwordmanAttack::Damage);
    EXPECT_EQ(shield.blows, 1);
}

TEST_F(MeleeStrikeTest, OnAGoldLevelAHitOnAGoldRunnerPaysIntoTheGold) {
    StartLevel(6);
    RunUntilLivingChanges(10);
    ASSERT_GE(Living(), 1);
    RoleBase& runner = *LivingRoles().front();
    const int carried = runner.GetGameObject().GetComponent<SwordmanGoldControl>()->OwnGold();
    // A runner may carry either amount, so the expected payment below is chosen by what this one
    // has.
    ASSERT_TRUE(carried == 10 || carried == 20) << carried;
    // The gold may not start at zero, so only the difference is compared.
    const int before = DataManager::Instance().Gold();
    // With 34 hit points taken, a runner with 10 owes 3.4 and one with 20 owes 6.8, before
    // rounding.
    runner.Hit(34, {.IsPlayer = true, .isPlayHitAction = true});
    // A third and a bit of 10 rounds up to 4, of 20 to 7.
    EXPECT_EQ(DataManager::Instance().Gold() - before, carried == 10 ? 4 : 7);
}

TEST_F(MeleeStrikeTest, ADeadSwordsmansBladeCutsNoMore) {
    StartAgainst(EnemyType::Swordman);
    // One blow has to land first, which proves that this blade could cut while its bearer lived.
    RunUntilPlayerIsHit(30);
    auto* swordsman = dynamic_cast<SwordmanRole*>(LivingRoles().front());
    ASSERT_NE(swordsman, nullptr);
    // The pointer is taken while the role is still in the living list and is used after the death,
    // so the object has to outlast it by the seconds run below.
    Kill(swordsman);
    const int hp = Player().Hp();
    // Asks the dead role for a swing directly, instead of trusting that none would be started.
    swordsman->StartAttack();
    RunGameSeconds(3);
    EXPECT_EQ(Player().Hp(), hp);
    ASSERT_NE(swordsman->Blade(), nullptr);
    // The blade still exists, but it is barred in two ways: its own flag is off and its body is
    // out of the simulation.
    EXPECT_FALSE(swordsman->Blade()->IsCanAttck);
    EXPECT_FALSE(swordsman->Blade()->GetGameObject().GetComponent<engine::Rigidbody2D>()->Simulated());
}

} // namespace
