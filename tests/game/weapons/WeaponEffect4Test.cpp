#include "game/weapons/WeaponEffect4.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/weapons/WeaponEffectFixture.h"

namespace {

class WeaponEffect4Test : public WeaponEffectFixture {
protected:
    // The spear made last, when it is not the one given.
    WeaponSpear* NewestSpearBesides(const WeaponSpear* spear) const {
        std::vector<WeaponSpear*> spears = PlayerSpears();
        return !spears.empty() && spears.back() != spear ? spears.back() : nullptr;
    }
    static int CopiesOfThrow(WeaponSpear& spear) {
        return spear.GetGameObject().GetComponent<WeaponEffect4>()->CopiesOfThrow();
    }
};

// The spear is already stuck in the turned arm when it splits: the copy's heading is taken in the
// battlefield's space, and the stuck spear keeps its pose.
TEST_F(WeaponEffect4Test, ACopyFromAStuckSpearHeadsWithinFortyFiveDegreesOfTheBattlefieldsXAxis) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Shared().Seed(seed);
        TestRig enemy = Rig("Enemy", {0, 0, 0});
        enemy.role->SetHp(100000);
        enemy.arm->GetGameObject().GetTransform().SetLocalEulerZ(120);
        WeaponSpear* spear = ThrowFiring(4);
        Touch(*spear, *enemy.arm, {3000, -400});
        const float stuckAngle = spear->GetTransform().EulerZ();

        WeaponSpear* copy = NewestSpearBesides(spear);
        ASSERT_NE(copy, nullptr) << "seed " << seed;
        Step();
        const engine::Vec2 v = copy->Body()->Velocity();
        const float heading = std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
        EXPECT_GE(heading, -WeaponEffect4::MaxTurn - 0.5f) << "seed " << seed;
        EXPECT_LT(heading, WeaponEffect4::MaxTurn - 0.5f) << "seed " << seed;
        EXPECT_NEAR(v.Length(), WeaponEffect4::MaxSpeed, 1) << "the copy's speed is capped";
        EXPECT_EQ(copy->Role(), enemy.role) << "the copy is the struck character's, so it spares it";
        EXPECT_NEAR(spear->GetTransform().EulerZ(), stuckAngle, 1e-3) << "the stuck spear is not turned";
        engine::Destroy(enemy.root);
        engine::Destroy(&copy->GetGameObject());
        RunFrames(1);
    }
}

// A chain of copies, each forced to split again: none strikes a character an earlier spear of the throw
// struck, and the chain stops at the bound, logged once.
TEST_F(WeaponEffect4Test, CopiesSpareWhatTheThrowStruckAndStopAtTheBound) {
    std::vector<TestRig> enemies;
    for (int i = 0; i <= WeaponEffect4::MaxCopiesPerThrow + 1; ++i) {
        enemies.push_back(Rig("Enemy", {static_cast<float>(i) * 400, 0, 0}));
        enemies.back().role->SetHp(100000);
    }
    WeaponSpear* spear = ThrowFiring(4);
    Touch(*spear, *enemies[0].body, {1000, 0});
    for (int i = 1; i <= WeaponEffect4::MaxCopiesPerThrow; ++i) {
        WeaponSpear* copy = NewestSpearBesides(spear);
        ASSERT_NE(copy, nullptr) << "copy " << i;
        for (int struck = 0; struck < i; ++struck) {
            const int hp = enemies[struck].role->Hp();
            Touch(*copy, *enemies[struck].head, {1000, 0});
            EXPECT_EQ(enemies[struck].role->Hp(), hp) << "copy " << i << " spares enemy " << struck;
        }
        MakeFire(*copy);
        Touch(*copy, *enemies[i].body, {1000, 0});
        spear = copy;
    }
    EXPECT_EQ(CopiesOfThrow(*spear), WeaponEffect4::MaxCopiesPerThrow);
    EXPECT_EQ(NewestSpearBesides(spear), nullptr) << "the last spear made no copy";
    EXPECT_EQ(FiredLines(4), WeaponEffect4::MaxCopiesPerThrow);
    const std::string& log = engine::Log::Recent();
    const std::string bound = "one throw made 16 copies";
    EXPECT_NE(log.find(bound), std::string::npos);
    EXPECT_EQ(log.find(bound), log.rfind(bound)) << "the bound is logged once";
}

// A copy born inside the boss spares it: it must not hit it and split again without end.
TEST_F(WeaponEffect4Test, ACopyMadeInTheSuperBossNeverStrikesItAgain) {
    BossRig boss = Boss({0, 0, 0});
    WeaponSpear* spear = ThrowFiring(4);
    Touch(*spear, *boss.weakness, {1000, 0});
    WeaponSpear* copy = NewestSpearBesides(spear);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Role(), spear->Role());
    MakeFire(*copy);
    Touch(*copy, *boss.weakness, {1000, 0});
    EXPECT_EQ(boss.boss->hits.size(), 1u);
    EXPECT_EQ(NewestSpearBesides(copy), nullptr);
}

} // namespace
