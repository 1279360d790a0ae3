/*
 * Checks the fire that weapon 2 leaves on what it strikes: a WeaponEffect2Poison below the struck
 * part that hurts its victim once a second, TickCount times, and then goes. Tests throw a spear
 * whose effect is on, push it into a part with Touch, and run the game clock to just before or
 * just after a tick. Damage is read from hit points, from the super boss's recorded hits and from
 * the feedback's prompts.
 */
#include "game/weapons/WeaponEffect2.h"

#include <gtest/gtest.h>

#include "game/weapons/WeaponEffect2KeepRotate.h"
#include "game/weapons/WeaponEffect2Poison.h"
#include "game/weapons/WeaponEffectFixture.h"

namespace {

class WeaponEffect2Test : public WeaponEffectFixture {
protected:
    // An enemy struck in the body by a burning spear, left with hpAfterHit.
    TestRig BurningEnemy(int hpAfterHit) {
        TestRig enemy = Rig("Enemy", {0, 0, 0});
        WeaponSpear* spear = ThrowFiring(2);
        // The hit is worked out beforehand with the body's ratio, HurtRatio.y, and added to the
        // starting hit points. If it takes 80, BurningEnemy(500) starts at 580 and the fire begins
        // at exactly 500.
        const int hit = HitZone::ScaledDamage(spear->Damage(), enemy.role->HurtRatio.y);
        enemy.role->SetHp(hpAfterHit + hit);
        Touch(*spear, *enemy.body, {1000, 0});
        EXPECT_EQ(enemy.role->Hp(), hpAfterHit);
        return enemy;
    }
    // Searches the struck part and its children, and gives null when nothing burns there.
    static WeaponEffect2Poison* BurningOn(engine::Collider2D& part) {
        return part.GetGameObject().GetComponentInChildren<WeaponEffect2Poison>();
    }
    int Gold() const { return DataManager::Instance().Gold(); }
    static int Defeats() { return DataManager::Instance().EnemyCountDefeat(); }
};

TEST_F(WeaponEffect2Test, ABurningEnemyLosesTenASecondForFiveSecondsAndTheFireGoes) {
    TestRig enemy = BurningEnemy(500);
    // A Ref turns false once its object is destroyed, so it can be tested after the fire has gone;
    // a plain pointer would dangle.
    engine::Ref<WeaponEffect2Poison> burning = BurningOn(*enemy.body);
    ASSERT_TRUE(burning);
    EXPECT_TRUE(feedback.Has("audio:SkillHitBurn"));
    EXPECT_EQ(FiredLines(2), 1);

    // Stopping 0.05 short of the first tick puts the later checks at 1.95, 2.95 and so on up to
    // 5.95, well clear of the moments when ticks fall.
    RunGameSeconds(0.95);
    EXPECT_EQ(enemy.role->Hp(), 500) << "the first tick comes a second after the hit";
    for (int tick = 1; tick <= WeaponEffect2Poison::TickCount; ++tick) {
        RunGameSeconds(1);
        EXPECT_EQ(enemy.role->Hp(), 500 - 10 * tick) << "tick " << tick;
    }
    RunGameSeconds(0.1);
    EXPECT_FALSE(burning) << "the fire goes after its fifth tick";
    RunGameSeconds(2);
    EXPECT_EQ(enemy.role->Hp(), 450);
    EXPECT_EQ(feedback.Count("hp:10"), WeaponEffect2Poison::TickCount);
}

TEST_F(WeaponEffect2Test, AKillByFirePaysTheBodyGoldAndCountsADefeatOnce) {
    feedback.streak = 3;
    TestRig enemy = BurningEnemy(15);
    const int gold = Gold();
    const int defeats = Defeats();

    // From 15 hit points the first tick leaves 5 and the second kills, just before 2.05 seconds.
    // Both prompts still read 10, though only 5 were left for the second.
    RunGameSeconds(2.05);
    EXPECT_TRUE(enemy.role->IsDead);
    EXPECT_EQ(Gold() - gold, 2) << "gold of kind 1, whatever the streak";
    EXPECT_EQ(Defeats() - defeats, 1);
    EXPECT_EQ(feedback.Count("dead"), 1);

    // Runs past the times of the three remaining ticks, which must neither hurt nor pay again.
    RunGameSeconds(4);
    EXPECT_EQ(feedback.Count("hp:10"), 2) << "a dead body burns no more";
    EXPECT_EQ(feedback.Count("dead"), 1);
}

TEST_F(WeaponEffect2Test, TicksOutsideARunningLevelHurtNobodyButStillCount) {
    TestRig enemy = BurningEnemy(500);
    engine::Ref<WeaponEffect2Poison> burning = BurningOn(*enemy.body);
    feedback.running = false;
    // Ticks one to three pass while the level is not running. The next 2.1 seconds bring four and
    // five, so 500 drops by 20, and the fire ends on time because the lost ticks were counted.
    RunGameSeconds(3.05);
    EXPECT_EQ(enemy.role->Hp(), 500);
    feedback.running = true;
    RunGameSeconds(2.1);
    EXPECT_EQ(enemy.role->Hp(), 480) << "only the last two ticks came in a running level";
    EXPECT_FALSE(burning);
}

TEST_F(WeaponEffect2Test, TheSuperBossBurnsTwoATickFromTheHitPart) {
    BossRig boss = Boss({0, 0, 0});
    WeaponSpear* spear = ThrowFiring(2);
    Touch(*spear, *boss.weakness, {1000, 0});
    ASSERT_NE(BurningOn(*boss.weakness), nullptr);
    RunGameSeconds(5.1);
    // One hit by the spear itself, then one for each tick; the loop below starts at 1 to skip the
    // spear's.
    ASSERT_EQ(boss.boss->hits.size(), 1u + WeaponEffect2Poison::TickCount);
    for (std::size_t tick = 1; tick < boss.boss->hits.size(); ++tick) {
        EXPECT_EQ(boss.boss->hits[tick].damage, WeaponEffect2Poison::SuperBossDamage);
        EXPECT_FALSE(boss.boss->hits[tick].isHead);
    }
    EXPECT_EQ(feedback.Count("hp:2"), WeaponEffect2Poison::TickCount);
}

TEST_F(WeaponEffect2Test, ASpearWhoseRollMissedSetsNothingBurning) {
    TestRig enemy = Rig("Enemy", {0, 0, 0});
    enemy.role->SetHp(1000);
    WeaponSpear* spear = ThrowFiring(2);
    spear->GetGameObject().GetComponent<WeaponEffectBase>()->SetNotEffect();
    Touch(*spear, *enemy.body, {1000, 0});
    EXPECT_EQ(BurningOn(*enemy.body), nullptr);
    EXPECT_EQ(FiredLines(2), 0);
}

// The flames stand upright on a part that turns.
TEST_F(WeaponEffect2Test, TheFlamesKeepTheirWorldRotationOnATurningPart) {
    TestRig enemy = BurningEnemy(500);
    WeaponEffect2Poison* burning = BurningOn(*enemy.body);
    ASSERT_NE(burning->GetGameObject().GetComponent<WeaponEffect2KeepRotate>(), nullptr);
    // The fire hangs below this part and would turn by 70 degrees with it. One frame has to run
    // before its rotation is put right again.
    enemy.body->GetGameObject().GetTransform().SetLocalEulerZ(70);
    RunFrames(1);
    EXPECT_NEAR(burning->GetTransform().EulerZ(), 0, 1e-3);
}

// The fire starts where the spear's head went in, not at the spear's origin further back on the shaft.
TEST_F(WeaponEffect2Test, TheFireStartsAtTheSpearsHead) {
    TestRig enemy = Rig("Enemy", {0, 0, 0});
    enemy.role->SetHp(1000);
    WeaponSpear* spear = ThrowFiring(2);
    Touch(*spear, *enemy.body, {1000, 0});
    // The collider's offset is in the spear's own space, hence TransformPoint below. The step
    // taken back lies along x because Touch gave the spear a velocity of 1000 along x.
    const auto* head = spear->GetGameObject().GetComponent<engine::Collider2D>();
    // The spear has gone on one step of its flight into the body since.
    const engine::Vec3 tip = spear->GetTransform().TransformPoint({head->Offset().x, head->Offset().y, 0}) -
                             engine::Vec3{1000 * WeaponSpear::StickStepSeconds, 0, 0};
    const engine::Vec3 fire = BurningOn(*enemy.body)->GetTransform().Position();
    EXPECT_NEAR(fire.x, tip.x, 1e-3);
    EXPECT_NEAR(fire.y, tip.y, 1e-3);
    // Without this distance the two checks above would also pass for a fire that started at the
    // spear's origin.
    EXPECT_GT((spear->GetTransform().Position() - tip).Length(), 50)
        << "the head is well ahead of the origin";
}

} // namespace
