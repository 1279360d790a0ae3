/*
 * Plays several kinds of melee enemy from the shipped templates in game time and checks where they
 * stand, how fast they move and what they report. Each enemy comes from the fixture's Make, which
 * leaves role pointing at the last one made, so X(), Y() and Travel() read that one. Starting
 * position, boss flag and ally are set before the enemy's first frame on the field, so that it
 * starts from them. Shields, payments, coin bursts and deaths are read back from the recorders
 * melee and feedback.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/roles/MeleeFixture.h"
#include "game/roles/SwordmanGoldControl.h"
#include "game/roles/SwordmanShieldHigherControl.h"
#include "game/roles/WolfmanControl.h"
#include "game/roles/ZombieControl.h"

namespace {

using rolestest::MeleeFixture;
using Guard = SwordmanShieldHigherControl;

// ---- the guard on its raised spot ----

class GuardTest : public MeleeFixture {
protected:
    static constexpr float PostY = 200;

    // A guard on a field (scaled as the battle's) in front of an archer, dropping to the ground at -221.
    Guard& Post() {
        // The half scale makes local and world units differ. X(), Y() and melee.groundY are local
        // to the field, so they can be compared directly.
        field = Scene().CreateObject("Field");
        field->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        ally = Instantiate("EnemyArcher")->GetComponent<RoleBase>();
        ally->GetGameObject().SetParent(field, false);
        Guard& guard = Make<Guard>("EnemySwordmanShieldHigher");
        role->GetGameObject().SetParent(field, false);
        role->GetTransform().SetLocalPosition({158, PostY, 0});
        role->GetTransform().SetLocalScale({-0.35f, 0.35f, 1});
        // Ally and ground height are handed over before the frame below, so the guard already
        // knows whom it guards and how far it can drop.
        guard.SetRole(ally);
        guard.SetFallBackPosY(melee.groundY);
        RunFrames(1);
        return guard;
    }
    float Y() const { return role->GetTransform().LocalPosition().y; }

    engine::GameObject* field = nullptr;
    RoleBase* ally = nullptr;
};

TEST_F(GuardTest, StandsGuardAndKeepsTheColumnItTookItsPostOn) {
    Guard& guard = Post();
    EXPECT_FLOAT_EQ(guard.RecordStartPosX(), 158);
    EXPECT_FLOAT_EQ(Travel(5), 0);
    EXPECT_FLOAT_EQ(Y(), PostY);
    EXPECT_EQ(guard.GuardStatus(), Guard::Guarding);
}

// The column's sprite hangs down from its position, so its foot is that position less the sprite's
// height in world units. The ground is converted to world units for the comparison.
TEST_F(GuardTest, ItsColumnReachesDownToTheGround) {
    Guard& guard = Post();
    engine::GameObject* support = guard.SupportTrans.Get();
    ASSERT_NE(support, nullptr);
    EXPECT_TRUE(support->ActiveSelf());
    const float ground = field->GetTransform().TransformPoint({0, melee.groundY, 0}).y;
    const float height = Guard::SupportSpriteHeight * support->GetTransform().LossyScale().y;
    EXPECT_NEAR(support->GetTransform().Position().y - height, ground, 0.01f);
}

// Counted from the ally's death, the guard still stands at 9.9 s, is halfway through the
// two-second drop at 11 s and has landed at 12.1 s. The 0.1 s margins absorb frame rounding.
TEST_F(GuardTest, TenSecondsAfterItsAllyDiesItDropsOverTwoSecondsAndWalksSlowlyWithItsShield) {
    Guard& guard = Post();
    ally->SetStatus(true);
    RunGameSeconds(9.9);
    EXPECT_FLOAT_EQ(Y(), PostY);
    EXPECT_FALSE(guard.IsInFallDown());
    RunGameSeconds(1.1);
    EXPECT_TRUE(guard.IsInFallDown());
    EXPECT_LT(Y(), PostY);
    EXPECT_GT(Y(), melee.groundY);
    EXPECT_FLOAT_EQ(X(), 158) << "straight down";
    RunGameSeconds(1.1);
    EXPECT_FALSE(guard.IsInFallDown());
    EXPECT_FLOAT_EQ(Y(), melee.groundY) << "exactly on the ground";
    EXPECT_EQ(guard.GuardStatus(), Guard::AllyGone);
    EXPECT_EQ(role->Anim()->GetInteger("status"), Guard::AllyGone);
    EXPECT_FLOAT_EQ(guard.MoveSpeed(), SwordmanShieldControl::_moveSpeedDefaultSlow);
    EXPECT_LT(Travel(0.5), -80);
    EXPECT_NE(role->FloorObj->Parent(), &role->GetGameObject()) << "the raised spot stays where it was";
}

// The recorded callback is called to knock the shield off. The drop begins at 0.5 s, so 0.45 s is
// too early, 0.55 s is in it, and at 2.6 s it is over.
TEST_F(GuardTest, WhenItsShieldFliesOffWhileGuardingItDropsHalfASecondLaterAndWalksAtFullSpeed) {
    Guard& guard = Post();
    ASSERT_EQ(melee.shields.size(), 1u);
    melee.shields[0].onFlyOff();
    RunGameSeconds(0.45);
    EXPECT_FALSE(guard.IsInFallDown());
    RunGameSeconds(0.1);
    EXPECT_TRUE(guard.IsInFallDown());
    RunGameSeconds(2.05);
    EXPECT_FLOAT_EQ(Y(), melee.groundY);
    EXPECT_EQ(guard.GuardStatus(), Guard::ShieldGone);
    EXPECT_FLOAT_EQ(guard.MoveSpeed(), SwordmanControl::_moveSpeedDefault);
}

// The shield goes at 11 s, in the middle of the drop begun for the ally. ShieldGone has to replace
// AllyGone, which would mean the slow walk.
TEST_F(GuardTest, AShieldLostWhileDroppingForItsAllyMakesItWalkAtFullSpeed) {
    Guard& guard = Post();
    ally->SetStatus(true);
    RunGameSeconds(11);
    ASSERT_TRUE(guard.IsInFallDown());
    melee.shields[0].onFlyOff();
    RunGameSeconds(1.1);
    EXPECT_EQ(guard.GuardStatus(), Guard::ShieldGone);
    EXPECT_FLOAT_EQ(guard.MoveSpeed(), SwordmanControl::_moveSpeedDefault);
}

TEST_F(GuardTest, OnceThePlayerHasLostNothingStartsAnyMore) {
    Guard& guard = Post();
    // The ally dies before the loss and the shield flies off after it, which covers a countdown
    // already running as well as a new trigger. The 13 s outlast wait and drop together.
    ally->SetStatus(true);
    guard.GameFailAction();
    melee.shields[0].onFlyOff();
    RunGameSeconds(13);
    EXPECT_FLOAT_EQ(Y(), PostY);
    EXPECT_FLOAT_EQ(X(), 158);
    EXPECT_EQ(guard.GuardStatus(), Guard::Guarding);
}

// ---- the wolfman ----

using WolfmanTest = MeleeFixture;

TEST_F(WolfmanTest, HasThreeHundredHitPointsUnlessItIsABossWhichKeepsItsTableValue) {
    Make<WolfmanControl>("EnemyWolfman");
    // Kept because the second Make moves role on. The boss gets its flag and hit points before the
    // frame that gives the ordinary wolfman WolfmanHp.
    RoleBase* ordinary = role;
    Make<WolfmanControl>("EnemyWolfman");
    role->IsBoss = true;
    role->SetHp(1100);
    RunFrames(1);
    EXPECT_EQ(ordinary->MaxHp(), WolfmanControl::WolfmanHp);
    EXPECT_EQ(role->MaxHp(), 1100);
}

TEST_F(WolfmanTest, AHitAtTheLineThrowsItBack400AndItWalksBackToSwing) {
    WolfmanControl& wolfman = Make<WolfmanControl>("EnemyWolfman");
    RunGameSeconds(2);
    ASSERT_FLOAT_EQ(X(), melee.strikingLineX);
    role->HitAction();
    RunGameSeconds(0.3);
    EXPECT_TRUE(wolfman.IsRecoiling());
    EXPECT_TRUE(wolfman.IsHitStop());
    float farthest = X();
    // A fixed wait could miss the turning point, so the highest x is tracked frame by frame, the
    // last one included. From the line at -590 a recoil of 400 peaks at -190.
    while (wolfman.IsRecoiling()) {
        RunFrames(1);
        farthest = std::max(farthest, X());
    }
    EXPECT_FLOAT_EQ(farthest, melee.strikingLineX + WolfmanControl::RecoilDistance);
    EXPECT_FALSE(wolfman.IsHitStop());
    EXPECT_FALSE(wolfman.IsStopMove()) << "it walks again";
    EXPECT_LT(Travel(0.5), -150);
    RunGameSeconds(1);
    EXPECT_FLOAT_EQ(X(), melee.strikingLineX);
}

TEST_F(WolfmanTest, DeathOrTheLossOfTheLevelStopsTheRecoilWhereItIs) {
    WolfmanControl& dying = Make<WolfmanControl>("EnemyWolfman");
    // The next Make moves role on, so the first wolfman's role is kept for its hit and death. X()
    // below follows cheering.
    SwordmanRole* dyingRole = role;
    WolfmanControl& cheering = Make<WolfmanControl>("EnemyWolfman");
    RunGameSeconds(2);
    dyingRole->HitAction();
    role->HitAction();
    RunGameSeconds(0.2);
    dyingRole->SetStatus(true);
    cheering.GameFailAction();
    EXPECT_FALSE(dying.IsRecoiling());
    EXPECT_FALSE(cheering.IsRecoiling());
    const float stoppedAt = X();
    RunGameSeconds(2);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    EXPECT_TRUE(cheering.IsStopMove());
}

// ---- the zombie ----

class ZombieTest : public MeleeFixture {
protected:
    static constexpr float LedgeY = 200;

    ZombieControl& Enter() {
        ZombieControl& zombie = Make<ZombieControl>("EnemyZombie");
        role->GetTransform().SetLocalPosition({0, LedgeY, 0});
        RunFrames(1);
        return zombie;
    }
    // Game seconds until done() holds, at most 10.
    template <typename Done> double SecondsUntil(Done done) {
        // Polls once a frame, so the result can be a frame late. After 10 s it gives up without
        // failing, and the caller has to check the state itself.
        const double start = _engine->Clock().Time();
        while (!done() && _engine->Clock().Time() - start < 10) {
            RunFrames(1);
        }
        return _engine->Clock().Time() - start;
    }
    float Y() const { return role->GetTransform().LocalPosition().y; }
};

TEST_F(ZombieTest, WalksAlongItsLedgeJumpsOntoTheLineFallsToTheGroundAndGetsUpToSwing) {
    ZombieControl& zombie = Enter();
    const double walk = SecondsUntil([&] { return zombie.IsInJump(); });
    // The walk ends 100 short of the line at -590: 490 units at 180 a second take about 2.72 s,
    // and the take-off follows before IsInJump() holds.
    EXPECT_NEAR(walk, 490.0 / 180.0 + HumanoidAnimations::TakeOffTime, 0.05);
    EXPECT_FLOAT_EQ(X(), melee.strikingLineX + ZombieControl::WalkStopBeforeLine);
    engine::Ref<engine::GameObject> ledge = role->FloorObj;
    ASSERT_TRUE(ledge);
    const float ledgeX = ledge->GetTransform().Position().x;
    SecondsUntil([&] { return zombie.IsInFall(); });
    EXPECT_FLOAT_EQ(X(), melee.strikingLineX);
    ASSERT_TRUE(ledge);
    EXPECT_FLOAT_EQ(ledge->GetTransform().Position().x, ledgeX) << "the ledge stays behind";
    EXPECT_NEAR(Y(), LedgeY, 4) << "the jump goes across; the fall begins in its last frame";
    SecondsUntil([&] { return !zombie.IsInFall(); });
    EXPECT_FLOAT_EQ(Y(), melee.groundY);
    SecondsUntil([&] { return role->Anim()->IsInState("Attack"); });
    EXPECT_TRUE(role->Anim()->IsInState("Attack"));
    EXPECT_FALSE(ledge) << "and goes once nobody stands on it";
}

TEST_F(ZombieTest, SlowedItWalksAndJumpsAtHalfSpeedButFallsAtFullSpeed) {
    ZombieControl& normal = Enter();
    ZombieControl& slowed = Enter();
    slowed.BuffChange(true);
    // When each zombie took off, reached the line and landed.
    struct Times {
        double jump = -1, fall = -1, landed = -1;
    };
    // Notes the first frame each stage is seen; -1 means not yet. IsInFall() is also false before
    // the fall, so landed waits until fall is set.
    const auto note = [&](const ZombieControl& zombie, Times& times, double now) {
        if (times.jump < 0 && zombie.IsInJump()) {
            times.jump = now;
        }
        if (times.fall < 0 && zombie.IsInFall()) {
            times.fall = now;
        }
        if (times.fall >= 0 && times.landed < 0 && !zombie.IsInFall()) {
            times.landed = now;
        }
    };
    Times normalTimes, slowedTimes;
    const double start = _engine->Clock().Time();
    while (slowedTimes.landed < 0 && _engine->Clock().Time() - start < 10) {
        RunFrames(1);
        const double now = _engine->Clock().Time() - start;
        note(normal, normalTimes, now);
        note(slowed, slowedTimes, now);
    }
    EXPECT_NEAR(slowedTimes.jump, 2 * normalTimes.jump, 0.05) << "walk and take-off at half speed";
    EXPECT_NEAR(slowedTimes.fall - slowedTimes.jump, 2 * (normalTimes.fall - normalTimes.jump), 0.05);
    EXPECT_NEAR(slowedTimes.landed - slowedTimes.fall, normalTimes.landed - normalTimes.fall, 0.02)
        << "the fall at full speed";
    // From -180 under 980 units per second squared, the drop of 421.
    const double drop = LedgeY - melee.groundY;
    // For the drop of 421 the root is about 926, so the fall takes (926 - 180) / 980, about 0.76
    // s.
    EXPECT_NEAR(normalTimes.landed - normalTimes.fall,
                (-180 + std::sqrt(180.0 * 180.0 + 2 * 980 * drop)) / 980, 0.04);
}

TEST_F(ZombieTest, AHitPausesOnlyTheWalk) {
    ZombieControl& zombie = Enter();
    RunGameSeconds(1);
    zombie.HitAction();
    EXPECT_FLOAT_EQ(Travel(0.25), 0);
    SecondsUntil([&] { return zombie.IsInJump(); });
    zombie.HitAction();
    EXPECT_LT(Travel(0.1), -20) << "the jump goes on";
}

// ---- the gold runner ----

class GoldRunnerTest : public MeleeFixture {
protected:
    static constexpr float EntryX = 1092;

    // A runner that carries gold, drawn with the seed that gives it.
    SwordmanGoldControl& Runner(int gold) {
        // The gold is drawn from the shared generator, so seeds are tried from 1 until one gives
        // the wanted sum, which keeps the result repeatable. Nothing bounds the search: a sum that
        // is never drawn would loop forever.
        for (unsigned seed = 1;; ++seed) {
            engine::Random::Shared().Seed(seed);
            SwordmanGoldControl& runner = Make<SwordmanGoldControl>("EnemySwordmanGold");
            role->GetTransform().SetLocalPosition({EntryX, 100, 0});
            RunFrames(1);
            if (runner.OwnGold() == gold) {
                return runner;
            }
            Scene().Destroy(&role->GetGameObject());
        }
    }
    // A hit taking share of its hit points, reported as the body reports it.
    void HitFor(SwordmanGoldControl& runner, int damage) {
        // Cleared first so that gold[0] belongs to this hit. A failed ASSERT leaves HitFor but not
        // the test that called it.
        feedback.gold.clear();
        role->Hit(damage, {});
        ASSERT_EQ(feedback.gold.size(), 1u);
        runner.GiveGold(feedback.gold[0]);
    }
};

struct PayoutCase {
    int gold;
    std::vector<int> damages;
    std::vector<int> paid;
};

class GoldPayoutTest : public GoldRunnerTest, public testing::WithParamInterface<PayoutCase> {};

// After each hit the total due is gold x lost / maximum, rounded up, and the payment is that total
// less what was paid before. With 10 gold and 100 hit points, 33 lost gives 3.3, so 4; 66 gives
// 6.6, so 7, which pays 3 more; 100 gives 10, which pays the last 3.
TEST_P(GoldPayoutTest, PaysItsShareOfTheHitPointsLostSoFarRoundedUpAndNeverMoreThanItCarries) {
    const PayoutCase& c = GetParam();
    SwordmanGoldControl& runner = Runner(c.gold);
    for (int damage : c.damages) {
        HitFor(runner, damage);
    }
    EXPECT_EQ(melee.goldPaid, c.paid);
    EXPECT_EQ(melee.coinBursts.size(), c.paid.size());
}

// With hits of 1, 1, 1 and 200, the first rounds 0.1 up to 1, the next two stay within that 1 and
// leave no entry, and the last, far beyond the hit points left, pays the remaining 9.
INSTANTIATE_TEST_SUITE_P(Payouts, GoldPayoutTest,
                         testing::Values(PayoutCase{10, {33}, {4}}, PayoutCase{10, {33, 33, 34}, {4, 3, 3}},
                                         PayoutCase{10, {34, 33, 33}, {4, 3, 3}},
                                         PayoutCase{20, {50, 50}, {10, 10}},
                                         PayoutCase{10, {1, 1, 1, 200}, {1, 9}},
                                         PayoutCase{20, {100}, {20}}));

TEST_F(GoldRunnerTest, ThreeHitsOfAThirdPayTheTenItCarries) {
    SwordmanGoldControl& runner = Runner(10);
    role->SetHp(300);
    for (int i = 0; i < 3; ++i) {
        HitFor(runner, 100);
    }
    EXPECT_EQ(runner.PaidGold(), 10);
}

TEST_F(GoldRunnerTest, TenGoldShowsOneBagTwentyBothAndABossCarriesAHundred) {
    SwordmanGoldControl& poor = Runner(10);
    EXPECT_NE(poor.GoldTrans1->ActiveSelf(), poor.GoldTrans2->ActiveSelf());
    SwordmanGoldControl& rich = Runner(20);
    EXPECT_TRUE(rich.GoldTrans1->ActiveSelf() && rich.GoldTrans2->ActiveSelf());
    SwordmanGoldControl& boss = Make<SwordmanGoldControl>("EnemySwordmanGold");
    role->IsBoss = true;
    RunFrames(1);
    EXPECT_EQ(boss.OwnGold(), SwordmanGoldControl::BossGold);
    HitFor(boss, 10);
    EXPECT_EQ(melee.coinBursts.back(), SwordmanGoldControl::BossCoinCount);
}

// The run goes from 1092 to -1092, so half its time puts the runner near 0. A handle follows the
// object, because it is gone one frame after the run is reported.
TEST_F(GoldRunnerTest, NeverKilledItCrossesToTheMirrorPointAndLeavesWithoutADeathSound) {
    SwordmanGoldControl& runner = Runner(10);
    EXPECT_GE(runner.TotalTime(), SwordmanGoldControl::MinRunSeconds);
    EXPECT_LE(runner.TotalTime(), SwordmanGoldControl::MaxRunSeconds);
    engine::Ref<engine::GameObject> object(&role->GetGameObject());
    RunGameSeconds(runner.TotalTime() / 2);
    EXPECT_NEAR(X(), 0, 12);
    RunGameSeconds(runner.TotalTime() / 2 + 0.05);
    EXPECT_EQ(melee.calls, std::vector<std::string>{"dead:other:silent"});
    RunFrames(1);
    EXPECT_FALSE(object) << "removed from the field";
}

TEST_F(GoldRunnerTest, AHitPausesTheRunWhichThenGoesOnFromWhereItStopped) {
    SwordmanGoldControl& runner = Runner(10);
    RunGameSeconds(1);
    role->HitAction();
    EXPECT_FLOAT_EQ(Travel(0.25), 0);
    // The pause outlasts 0.25 s and is over 0.1 s later. The next second must cover one second's
    // share of the 2184 units; a run timed by the clock alone would also make up the distance
    // lost.
    RunGameSeconds(0.1);
    const float speed = 2 * EntryX / runner.TotalTime();
    EXPECT_NEAR(Travel(1), -speed, 2 * speed / 60) << "no jump ahead after the pause";
}

TEST_F(GoldRunnerTest, ItsBagsHangUprightWhateverTheBodyDoes) {
    SwordmanGoldControl& runner = Runner(20);
    role->Body(0)->GetTransform().SetLocalEulerZ(40);
    RunFrames(1);
    EXPECT_NEAR(runner.GoldTrans1->GetTransform().EulerZ(), 0, 0.01f);
    EXPECT_NEAR(runner.GoldTrans2->GetTransform().EulerZ(), 0, 0.01f);
}

} // namespace
