/*
 * Checks what EnemyFactory builds: the template, parent and role of the enemy kinds, their aim
 * limits and projectiles, and how often they are given helmets and shields. The fixture launches
 * level 2, and the tests then ask the factory for enemies directly instead of waiting for a wave.
 * Equipment is drawn at random, so Create makes many enemies of one kind and returns counts, which
 * the tests compare with the expected share within a tolerance.
 */
#include "engine/core/Scene.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/WaveFixture.h"
#include "game/roles/SwordmanShieldHigherControl.h"
#include "game/weapons/EnemyEquipmentControl.h"
#include "game/weapons/WeaponManager.h"

class EnemyCreateTest : public WaveFixture {
protected:
    void SetUp() override {
        WaveFixture::SetUp();
        Launch(2);
    }

    struct Equipment {
        int helmets = 0;
        int shields = 0;
        // An enemy with both pieces is counted here and in the two fields above as well.
        int both = 0;
    };
    // Makes count enemies of one kind at one index and counts the equipment each was given.
    Equipment Create(int index, EnemyType type, int count) {
        Equipment found;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* enemy = EnemyFactory::Instance().CreateEnemy(index, type);
            // Enemies without this component add nothing, so a kind that lacks it ends with counts
            // of 0.
            if (auto* equipment = enemy->GetComponent<EnemyEquipmentControl>()) {
                bool helmet = equipment->CurrentHelmet() != nullptr;
                bool shield = equipment->CurrentShield() != nullptr;
                found.helmets += helmet ? 1 : 0;
                found.shields += shield ? 1 : 0;
                found.both += helmet && shield ? 1 : 0;
            }
            // Each enemy is destroyed and a frame run before the next is made, so that 1500 draws
            // do not gather 1500 enemies on the field.
            enemy->GetScene().Destroy(enemy);
            RunFrames(1);
        }
        return found;
    }
};

TEST_F(EnemyCreateTest, EveryKindIsMadeFromItsTemplateUnderTheEnemyParent) {
    engine::GameObject* parent = GameControl::Instance()->EnemyParentTrans.Get();
    // The kinds are numbered 1 to 23 without gaps; a kind added after them is tested only once
    // this bound is raised.
    for (int value = 1; value <= 23; ++value) {
        auto type = static_cast<EnemyType>(value);
        engine::GameObject* enemy = EnemyFactory::Instance().CreateEnemy(3, type);
        ASSERT_NE(enemy, nullptr) << EnemyFactory::Instance().TemplateName(type);
        EXPECT_EQ(enemy->Parent(), parent);
        EXPECT_EQ(enemy->Name(), EnemyFactory::Instance().TemplateName(type));
        auto* role = enemy->GetComponent<RoleBase>();
        ASSERT_NE(role, nullptr) << enemy->Name();
        // The fire mage's template serves both fire kinds; its body says Fireball.
        EnemyType expected = type == EnemyType::FireballFlicker ? EnemyType::Fireball : type;
        EXPECT_EQ(role->EnemyType, expected) << enemy->Name();
        EXPECT_EQ(role->Hp(), 100) << enemy->Name();
        EXPECT_NE(role->Control(), nullptr) << enemy->Name() << " has something that reacts to hits";
        enemy->GetScene().Destroy(enemy);
    }
    RunFrames(1);
}

struct ThrowerCase {
    EnemyType type;
    float min;
    float max;
    const char* thrown;
};

// Deriving from EnemyCreateTest brings its launched level along; WithParamInterface adds just the
// parameter, since the base is already a test fixture.
class EnemyThrowerTest : public EnemyCreateTest, public testing::WithParamInterface<ThrowerCase> {};

TEST_P(EnemyThrowerTest, AKindAimsWithinItsLimitsAndThrowsItsProjectile) {
    const ThrowerCase& c = GetParam();
    engine::GameObject* enemy = EnemyFactory::Instance().CreateEnemy(0, c.type);
    auto* role = enemy->GetComponent<RoleBase>();
    EXPECT_FLOAT_EQ(role->MinEulerAngle, c.min);
    EXPECT_FLOAT_EQ(role->MaxEulerAngle, c.max);
    RunFrames(1);
    role->Attack(false, 60000);
    const auto& thrown = WeaponManager::Instance().WeaponList();
    ASSERT_FALSE(thrown.empty());
    // The newest weapon is expected at the back of the list.
    EXPECT_EQ(thrown.back()->Name(), c.thrown);
}

// The last row uses 99, a number outside the known kinds, to cover the archer that such numbers
// fall back to, with limits of -45 to 45 and an arrow.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyThrowerTest,
                         testing::Values(ThrowerCase{EnemyType::Axeman, -10, 78, "axemanspear"},
                                         ThrowerCase{EnemyType::Grenader, -10, 78, "grenade"},
                                         ThrowerCase{EnemyType::Headless, -40, 48, "headlessspear"},
                                         ThrowerCase{EnemyType::Paraboy, -40, 48, "paraboyspear"},
                                         ThrowerCase{EnemyType::Fisherman, -40, 48, "fishermanspear"},
                                         ThrowerCase{EnemyType::Caster, -40, 48, "spear"},
                                         ThrowerCase{static_cast<EnemyType>(99), -45, 45, "arrow"}));

TEST_F(EnemyCreateTest, UnknownKindsAreArchers) {
    engine::GameObject* enemy = EnemyFactory::Instance().CreateEnemy(0, static_cast<EnemyType>(99));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Name(), "EnemyArcher");
    // 0 lies just below the first kind and 99 far above the last; both end up with the archer's
    // template.
    EXPECT_EQ(EnemyFactory::Instance().TemplateName(static_cast<EnemyType>(0)), "EnemyArcher");
}

TEST_F(EnemyCreateTest, KindsThatMayBeEquippedCarryTheirAnchors) {
    for (EnemyType type : {EnemyType::Archer, EnemyType::Caster, EnemyType::Headless}) {
        engine::GameObject* enemy = EnemyFactory::Instance().CreateEnemy(0, type);
        auto* equipment = enemy->GetComponent<EnemyEquipmentControl>();
        ASSERT_NE(equipment, nullptr) << enemy->Name();
        EXPECT_TRUE(equipment->HelmetTrans) << enemy->Name();
        // The shield anchor is required even on archers and headless enemies, which are given
        // helmets only.
        EXPECT_TRUE(equipment->ShieldTrans) << enemy->Name();
    }
}

TEST_F(EnemyCreateTest, FirstArcherNeverWearsAHelmet) {
    // The chance in percent follows the index, so at index 0 it is 0 and none of the 300 may carry
    // anything.
    Equipment archers = Create(0, EnemyType::Archer, 300);
    EXPECT_EQ(archers.helmets, 0);
    EXPECT_EQ(archers.shields, 0);
}

TEST_F(EnemyCreateTest, CasterAtIndexSixDrawsHelmetAndShieldIndependently) {
    constexpr int Count = 1500;
    Equipment casters = Create(6, EnemyType::Caster, Count);
    // Index 6 means 6 percent, or 90 of 1500; the tolerance accepts 65 to 115.
    EXPECT_NEAR(casters.helmets / double(Count), 0.06, 0.017);
    EXPECT_NEAR(casters.shields / double(Count), 0.06, 0.017);
    // Independent draws: about 0.36 % carry both (5.4 of 1500), neither always nor never together.
    EXPECT_GE(casters.both, 1);
    EXPECT_LE(casters.both, 16);
}

TEST_F(EnemyCreateTest, EquipmentChanceIsCappedAtFifty) {
    constexpr int Count = 600;
    Equipment archers = Create(80, EnemyType::Archer, Count);
    // Without the cap, index 80 would equip about 480 of the 600. The cap makes it about 300, and
    // 258 to 342 pass.
    EXPECT_NEAR(archers.helmets / double(Count), 0.5, 0.07);
    EXPECT_EQ(archers.shields, 0) << "archers get helmets only";
}

TEST_F(EnemyCreateTest, HeadlessGetsHelmetsOnlyAndGunnersNothing) {
    Equipment headless = Create(40, EnemyType::Headless, 300);
    // Index 40 is below the cap, so 40 percent applies: about 120 of 300, with 93 to 147 accepted.
    EXPECT_NEAR(headless.helmets / 300.0, 0.4, 0.09);
    EXPECT_EQ(headless.shields, 0);
    Equipment gunners = Create(40, EnemyType::Gunner, 100);
    // Counts cannot be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(gunners.helmets + gunners.shields, 0);
}

TEST_F(EnemyCreateTest, OnlyTheFlickeringFireMageKeepsItsFlickerArea) {
    engine::GameObject* fireball = EnemyFactory::Instance().CreateEnemy(2, EnemyType::Fireball);
    engine::GameObject* flicker = EnemyFactory::Instance().CreateEnemy(2, EnemyType::FireballFlicker);
    // Both kinds come from one template, so both must have the child; what tells them apart is
    // whether it is active.
    ASSERT_NE(fireball->FindChild("FlickerArea"), nullptr);
    ASSERT_NE(flicker->FindChild("FlickerArea"), nullptr);
    EXPECT_FALSE(fireball->FindChild("FlickerArea")->ActiveSelf());
    EXPECT_TRUE(flicker->FindChild("FlickerArea")->ActiveSelf());
}

TEST_F(EnemyCreateTest, ShieldGuardFallsBackToTheWalkersGround) {
    engine::GameObject* guard = EnemyFactory::Instance().CreateEnemy(2, EnemyType::SwordmanShieldHigher);
    auto* control = guard->GetComponent<SwordmanShieldHigherControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_FLOAT_EQ(control->FallBackPosY(), EnemyManager::Instance().SwordmanStartPos.y);
}
