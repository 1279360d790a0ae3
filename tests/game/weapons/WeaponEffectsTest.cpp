/*
 * Tests the effects of weapons 3, 5, 6 and 7: healing, gold, size and splitting. Spears are thrown
 * with their effect forced on, then either handed a contact or left to fly for some game time.
 * Outcomes are read from HP, gold, scale and the list of live player spears, and several tests
 * also count the effect's log lines to see that it fired once or not at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

#include "game/weapons/WeaponEffect6.h"
#include "game/weapons/WeaponEffect7.h"
#include "game/weapons/WeaponEffectFixture.h"

namespace {

class WeaponEffectsTest : public WeaponEffectFixture {
protected:
    int Gold() const { return DataManager::Instance().Gold(); }
    TestRig SturdyEnemy(engine::Vec3 at = {0, 0, 0}) {
        TestRig enemy = Rig("Enemy", at);
        // Enough HP that a single blow counts as a hit and not as a kill.
        enemy.role->SetHp(100000);
        return enemy;
    }
};

// ---- 3: life steal ----

TEST_F(WeaponEffectsTest, LifeStealOnACharacterHealsTheThrowerFully) {
    // Far from the enemy at the origin, so the thrower takes no part in the contact.
    TestRig player = Rig("Player", {-3000, 0, 0}, true);
    player.role->SetHp(7);
    TestRig enemy = SturdyEnemy();
    WeaponSpear* spear = ThrowFiring(3, player.role);
    Touch(*spear, *enemy.body, {1000, 0});
    EXPECT_EQ(player.role->Hp(), player.role->MaxHp());
    EXPECT_EQ(FiredLines(3), 1);
}

TEST_F(WeaponEffectsTest, LifeStealOnTheSuperBossHealsWhatTheBossTook) {
    TestRig player = Rig("Player", {-3000, 0, 0}, true);
    player.role->SetHp(7);
    BossRig boss = Boss({0, 0, 0});
    WeaponSpear* spear = ThrowFiring(3, player.role);
    Touch(*spear, *boss.weakness, {1000, 0});
    ASSERT_EQ(boss.boss->hits.size(), 1u);
    // The test boss records the full damage but returns half as taken, and the healing follows the
    // returned value. A recorded 40 would heal 20, taking the player from 7 to 27 unless the
    // maximum is lower.
    const int taken = boss.boss->hits[0].damage / 2;
    EXPECT_EQ(player.role->Hp(), std::min(7 + taken, player.role->MaxHp()));
}

TEST_F(WeaponEffectsTest, LifeStealWithoutTheEffectHealsNothing) {
    TestRig player = Rig("Player", {-3000, 0, 0}, true);
    player.role->SetHp(7);
    TestRig enemy = SturdyEnemy();
    WeaponSpear* spear = ThrowFiring(3, player.role);
    // ThrowFiring turns the effect on, so it has to be cleared after the throw and before the
    // contact.
    spear->GetGameObject().GetComponent<WeaponEffectBase>()->SetNotEffect();
    Touch(*spear, *enemy.body, {1000, 0});
    EXPECT_EQ(player.role->Hp(), 7);
}

// ---- 5: gold ----

TEST_F(WeaponEffectsTest, AGoldHitPaysTwoWithItsSoundOnceAndTheMarkerGoes) {
    TestRig enemy = SturdyEnemy();
    WeaponSpear* spear = ThrowFiring(5);
    auto* effect = spear->GetGameObject().GetComponent<WeaponEffectBase>();
    ASSERT_TRUE(effect->EffectHasObj->ActiveSelf());
    // Read after the throw, so only what the hit pays is measured.
    const int gold = Gold();
    Touch(*spear, *enemy.body, {1000, 0});
    EXPECT_EQ(Gold() - gold, 2);
    EXPECT_EQ(feedback.Count("audio:SkillHitGold"), 1);
    EXPECT_FALSE(effect->EffectHasObj->ActiveSelf());
    EXPECT_EQ(FiredLines(5), 1);
}

// ---- 6: giant ----

// The fixture's hand has the container's size, so a spear of its own size has local scale 1.
TEST_F(WeaponEffectsTest, AGiantSpearFliesAtThreeTimesItsSize) {
    WeaponSpear* giant = ThrowFiring(6);
    const engine::Vec3 scale = giant->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, WeaponEffect6::GiantFactor, 1e-4);
    EXPECT_NEAR(scale.y, WeaponEffect6::GiantFactor, 1e-4);
    EXPECT_EQ(FiredLines(6), 1);
}

// ---- 7: triple split ----

TEST_F(WeaponEffectsTest, TheTripleSplitMakesTwoTurnedCopiesThatNeverFireAfterAFifthOfASecond) {
    WeaponSpear* spear = ThrowFiring(7);
    RunGameSeconds(WeaponEffect7::SplitDelay - 0.05);
    ASSERT_EQ(PlayerSpears().size(), 1u);
    // Advances one frame at a time and stops on the frame of the split, before further flight can
    // alter the copies' angles. The clock limit ends the loop if no split comes.
    while (PlayerSpears().size() == 1 && engine::Engine::Get().Clock().Time() < 1) {
        RunFrames(1);
    }
    std::vector<WeaponSpear*> spears = PlayerSpears();
    ASSERT_EQ(spears.size(), 3u);
    const float angle = spear->GetTransform().EulerZ();
    std::vector<float> turns;
    // The list keeps the original spear first, so the copies are entries 1 and 2.
    for (WeaponSpear* copy : {spears[1], spears[2]}) {
        EXPECT_FALSE(copy->GetGameObject().GetComponent<WeaponEffectBase>()->IsEffect());
        EXPECT_EQ(copy->Role(), spear->Role());
        turns.push_back(copy->GetTransform().EulerZ() - angle);
    }
    // Taking the larger and smaller turn makes the check independent of which copy was made first.
    EXPECT_NEAR(std::max(turns[0], turns[1]), WeaponEffect7::SplitDegrees, 1e-3);
    EXPECT_NEAR(std::min(turns[0], turns[1]), -WeaponEffect7::SplitDegrees, 1e-3);
    EXPECT_EQ(FiredLines(7), 1);
    RunGameSeconds(1);
    // Had both copies split in turn, there would be 3 + 4 = 7 spears.
    EXPECT_EQ(PlayerSpears().size(), 3u) << "copies never split";
}

TEST_F(WeaponEffectsTest, ASpearThatHitBeforeTheSplitDoesNotSplit) {
    TestRig enemy = SturdyEnemy();
    WeaponSpear* spear = ThrowFiring(7);
    // The contact comes before any game time has passed, so the split is still pending when the
    // spear hits.
    Touch(*spear, *enemy.body, {1000, 0});
    RunGameSeconds(0.5);
    EXPECT_EQ(PlayerSpears().size(), 1u);
    // Zero lines after a firing throw: weapon 7 logs when it splits, not when it is thrown.
    EXPECT_EQ(FiredLines(7), 0);
}

TEST_F(WeaponEffectsTest, ClearingTheEffectCancelsTheScheduledSplit) {
    WeaponSpear* spear = ThrowFiring(7);
    // Here the spear has hit nothing; clearing the effect alone must stop the pending split.
    spear->GetGameObject().GetComponent<WeaponEffectBase>()->SetNotEffect();
    RunGameSeconds(0.5);
    EXPECT_EQ(PlayerSpears().size(), 1u);
}

} // namespace
